#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult runProgram(const std::string& args)
{
  RunResult r;
  std::string cmd = "bin/dv2023 " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

} // namespace

TEST(Program, NoArgumentPrintsUsageAndExitsWithOne)
{
  RunResult r = runProgram("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "usage: dv2023 <input file> <output file> <format> <parameters>\n\n");
}
