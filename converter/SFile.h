#pragma once
// The file output of the simple SVG writer and the extents report: a text stream
// opened by path. The text goes to a temporary file beside the target, which is
// renamed into place when the file is closed, so a failed run never leaves a
// half-written file under the requested name.

#include <string>

#include "converter/SvgMemoryFile.h"

class SFILE {
public:
  SFILE() = default;
  virtual ~SFILE();
  SFILE(const SFILE&) = delete;
  SFILE& operator=(const SFILE&) = delete;

  // False when the file cannot be created.
  bool OpenFile(const std::string& path);
  // Writes the text and renames it into place; false on any failure.
  bool CloseFile();
  DocStream& Stream() { return stream_; }

private:
  DocStream stream_;
  std::string path_;
  std::string temp_;  // the content waits here until the file is closed
};
