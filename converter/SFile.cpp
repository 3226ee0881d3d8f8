#include "converter/SFile.h"

#include "platform/DvTempFiles.h"

SFILE::~SFILE() {
  CloseFile();
}

bool SFILE::OpenFile(const std::string& path) {
  CloseFile();
  stream_.Clear();
  stream_.ResetFormat();
  if (path.empty()) return false;
  std::string temp = dv::makeTemporaryBeside(path);
  if (temp.empty()) return false;
  path_ = path;
  temp_ = temp;
  return true;
}

bool SFILE::CloseFile() {
  if (temp_.empty()) return true;
  bool ok = dv::writeFileContent(temp_, stream_.Text());
  if (ok)
    ok = dv::putTemporaryInPlace(temp_, path_);
  else
    dv::removeTemporaryFile(temp_);
  temp_.clear();
  stream_.Clear();
  return ok;
}
