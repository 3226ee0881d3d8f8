// Path tests, small file helpers and the drawing version detection.
#include <cerrno>
#include <cstring>
#include <fstream>

#include "converter/ConsoleOutput.h"
#include "converter/FrontEnd.h"
#include "platform/DvSystem.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

bool FileExists(const OdString& path) {
  return dv::pathExists(FileSystemPath(path));
}

bool DirectoryExists(const OdString& path) {
  return dv::isFolder(FileSystemPath(path));
}

bool PathExists(const std::string& path, int& errorNumber) {
  return dv::pathExists(FileSystemPath(path), &errorNumber);
}

bool CheckPath(const std::string& path, bool report) {
  bool exists = dv::pathExists(FileSystemPath(path));
  if (report) {
    std::string line = "FileName \"" + path + "\" ";
    if (!exists)
      line += "does not exist";
    else if (dv::isFolder(FileSystemPath(path)))
      line += "is a directory";
    else
      line += "is a file";
    ConsoleLine(line);
  }
  return exists;
}

bool IsRegularFile(const std::string& path) {
  return dv::isRegularFile(FileSystemPath(path));
}

int ReadTextFile(const std::string& path, std::string& text) {
  // Only regular files are read: a device or pipe could deliver without end or block.
  if (!IsRegularFile(path)) return 0;
  std::ifstream in(FileSystemPath(path), std::ios::in | std::ios::binary);
  if (!in) return 0;
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  if (length < 0) return 0;
  std::string data(static_cast<size_t>(length), '\0');
  in.read(data.data(), length);
  data.resize(static_cast<size_t>(in.gcount()));
  // A text-mode read delivers each line-end pair as a single line feed.
  std::string out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
    out.push_back(data[i]);
  }
  text = out;
  return static_cast<int>(length);
}

namespace {
struct VersionRow {
  const char* tag;
  int code;
  const char* release;
};
const VersionRow kVersions[] = {{"AC1003", 8, "AutoCAD Release 2.22"},
                                {"AC1004", 9, "AutoCAD Release 9"},
                                {"AC1006", 10, "AutoCAD Release 10"},
                                {"AC1009", 11, "AutoCAD Release 11/12"},
                                {"AC1012", 13, "AutoCAD Release 13"},
                                {"AC1014", 14, "AutoCAD Release 14"},
                                {"AC1015", 2000, "AutoCAD 2000/2000i/2002"},
                                {"AC1018", 2004, "AutoCAD 2004/2005/2006"},
                                {"AC1021", 2007, "AutoCAD 2007/2008/2009"},
                                {"AC1024", 2010, "AutoCAD 2010/2011/2012"},
                                {"AC1027", 2013, "AutoCAD 2013/2014/2015/2016/2017"},
                                {"AC1032", 2018, "AutoCAD 2018/2019/2020/2021/2022/2023"}};

// One line of at most 4096 bytes (no line of a DXF file is longer); false at
// the end of the stream or on a longer line.
bool ReadBoundedLine(std::istream& in, std::string& line) {
  line.clear();
  int c;
  while ((c = in.get()) != EOF) {
    if (c == '\n') return true;
    if (line.size() >= 4096) return false;
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Version of a binary DXF file: the sentinel, then group code / value pairs.
// $ACADVER is read from the header section (group 9 names, group 1 value).
std::string BinaryDxfVersion(std::ifstream& in) {
  // Group codes are 16-bit little-endian (R13 and later) or one byte (R12);
  // the header variable names and the version are NUL-terminated strings.
  std::string data;
  char buf[4096];
  size_t limit = 1 << 20;  // the header variable comes within the first megabyte
  while (data.size() < limit && in.read(buf, sizeof buf)) data.append(buf, sizeof buf);
  data.append(buf, static_cast<size_t>(in.gcount()));
  size_t pos = data.find(std::string("$ACADVER\0", 9));
  if (pos == std::string::npos) return std::string();
  pos += 9;
  // Skip the group code (one or two bytes, value 1) in front of the version.
  for (size_t k = 0; k < 3 && pos < data.size() && (data[pos] == '\1' || data[pos] == '\0'); ++k) ++pos;
  size_t end = data.find('\0', pos);
  if (end == std::string::npos || end - pos > 16) return std::string();
  return data.substr(pos, end - pos);
}
}  // namespace

int DetectDrawingVersion(const OdString& path) {
  std::u16string p = U16(path);
  std::string last = ToUtf8(p.size() >= 3 ? p.substr(p.size() - 3) : p);
  last = LowerAscii(last);
  if (last != "dwg" && last != "dxf") return -2;
  std::string fsPath = FileSystemPath(path);
  // Only a regular file is read: a folder, a device or a pipe is refused with its reason.
  std::string reason;
  std::ifstream in;
  int err = 0;
  if (!dv::pathExists(fsPath, &err))
    reason = std::strerror(err);
  else if (dv::isFolder(fsPath))
    reason = std::strerror(EISDIR);
  else if (!dv::isRegularFile(fsPath))
    reason = "Not a regular file";
  else {
    errno = 0;
    in.open(fsPath, std::ios::in | std::ios::binary);
    if (!in) reason = errno != 0 ? std::strerror(errno) : "Cannot be read";
  }
  if (!reason.empty()) {
    // The run ends here, so the reason is printed whatever the verbosity.
    ConsoleLine("Error: " + reason);
    PrintPathOnce("Unable to open file", path);
    return -10;
  }
  std::string version;
  if (last == "dwg") {
    // The version tag is the first six bytes of the file.
    char tag[6];
    in.read(tag, sizeof tag);
    version.assign(tag, static_cast<size_t>(in.gcount()));
    size_t lf = version.find('\n');
    if (lf != std::string::npos) version.resize(lf);
  } else {
    static const char kBinarySentinel[] = "AutoCAD Binary DXF";
    char head[sizeof kBinarySentinel - 1];
    in.read(head, sizeof head);
    if (in.gcount() == static_cast<std::streamsize>(sizeof head) &&
        std::memcmp(head, kBinarySentinel, sizeof head) == 0) {
      version = Upper(BinaryDxfVersion(in));
    } else {
      in.clear();
      in.seekg(0);
      // The header variable stands near the start: a file that does not name it
      // within its first megabytes is no drawing of ours.
      std::string line;
      std::streamoff scanned = 0;
      while (scanned < (16 << 20) && ReadBoundedLine(in, line)) {
        scanned += static_cast<std::streamoff>(line.size()) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Upper(line).find("$ACADVER") != std::string::npos) {
          std::string groupCode;
          if (ReadBoundedLine(in, groupCode) && ReadBoundedLine(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            version = Upper(line);
          }
          break;
        }
      }
    }
  }
  in.close();
  for (const auto& row : kVersions) {
    if (version.find(row.tag) != std::string::npos) {
      PrintVerbose(row.release);
      return row.code;
    }
  }
  if (version.find("AC10") != std::string::npos)
    PrintUnsupportedVersion(FromUtf8(version));
  else
    PrintPathOnce("Input File is not a DWG File", path);
  return -999;
}
