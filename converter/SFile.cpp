#include "converter/SFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

SFILE::~SFILE() {
  CloseFile();
}

bool SFILE::OpenFile(const std::string& path) {
  CloseFile();
  stream_.Clear();
  stream_.ResetFormat();
  if (path.empty()) return false;
  std::string temp;
  int fd = devsvc::CreateTempFileBeside(path, temp);
  if (fd < 0) return false;
  fchmod(fd, 0644);
  fd_ = fd;
  path_ = path;
  temp_ = temp;
  return true;
}

bool SFILE::CloseFile() {
  if (fd_ < 0) return true;
  const std::string& text = stream_.Text();
  bool ok = devsvc::WriteAllToFile(fd_, text);
  if (close(fd_) != 0) ok = false;
  fd_ = -1;
  if (ok && rename(temp_.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) unlink(temp_.c_str());
  stream_.Clear();
  return ok;
}
