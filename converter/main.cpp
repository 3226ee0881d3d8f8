#include <cstdio>

#include "RunInfo.h"

int main(int argc, char** argv)
{
  (void)argv;
  if (argc < 2) {
    std::printf("%s\n\n", dv::kUsageLine);
    return 1;
  }
  std::printf("dv2023: drawing input is not supported by this build yet\n");
  return 2;
}
