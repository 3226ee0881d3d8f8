#include "converter/PathText.h"

#include "converter/FrontEndText.h"

namespace {
template <class Char>
bool SeparatorAt(std::basic_string_view<Char> path, size_t i) {
  if (path[i] == Char('/')) return true;
  if (path[i] != Char('\\')) return false;
  bool escape =
      i + 2 < path.size() &&
      (path[i + 1] == Char('U') || path[i + 1] == Char('u') || path[i + 1] == Char('M') || path[i + 1] == Char('m')) &&
      path[i + 2] == Char('+');
  return !escape;
}

template <class Char>
int LastSeparator(std::basic_string_view<Char> path) {
  for (size_t i = path.size(); i-- > 0;)
    if (SeparatorAt(path, i)) return static_cast<int>(i);
  return -1;
}

template <class Char>
bool Split(std::basic_string_view<Char> path, std::basic_string<Char>& folder, std::basic_string<Char>& stem,
           std::basic_string<Char>& extension) {
  const size_t nameStart = static_cast<size_t>(LastSeparator(path) + 1);
  folder.assign(path.substr(0, nameStart));
  std::basic_string_view<Char> name = path.substr(nameStart);
  size_t dot = name.rfind(Char('.'));
  if (dot == name.npos) {
    stem.assign(name);
    extension.clear();
    return false;
  }
  stem.assign(name.substr(0, dot));
  extension.assign(name.substr(dot + 1));
  return true;
}

// Index of the extension's "." : the last "." of the file name, never one in a folder
// name ("dir.old/plan" has none). -1 when there is none.
long long LastDotInFileName(std::u16string_view path) {
  size_t dot = path.rfind(u'.');
  if (dot == path.npos) return -1;
  if (static_cast<long long>(dot) < LastSeparator(path)) return -1;
  return static_cast<long long>(dot);
}
}  // namespace

bool IsPathSeparatorAt(std::u16string_view path, size_t index) {
  return index < path.size() && SeparatorAt(path, index);
}
bool IsPathSeparatorAt(std::string_view path, size_t index) {
  return index < path.size() && SeparatorAt(path, index);
}

int LastPathSeparator(std::u16string_view path) {
  return LastSeparator(path);
}
int LastPathSeparator(std::string_view path) {
  return LastSeparator(path);
}
int LastPathSeparator(const OdString& path) {
  return LastSeparator(path.view());
}

int FirstPathSeparator(std::u16string_view path) {
  for (size_t i = 0; i < path.size(); ++i)
    if (SeparatorAt(path, i)) return static_cast<int>(i);
  return -1;
}

bool SplitPath(std::u16string_view path, std::u16string& folder, std::u16string& stem, std::u16string& extension) {
  return Split(path, folder, stem, extension);
}
bool SplitPath(std::string_view path, std::string& folder, std::string& stem, std::string& extension) {
  return Split(path, folder, stem, extension);
}
bool SplitPath(const OdString& path, OdString& folder, OdString& stem, OdString& extension) {
  std::u16string f, s, e;
  bool hasExtension = Split(path.view(), f, s, e);
  folder = OdStr(f);
  stem = OdStr(s);
  extension = OdStr(e);
  return hasExtension;
}

std::string DottedExtension(std::string_view path) {
  std::string folder, stem, extension;
  if (!SplitPath(path, folder, stem, extension)) return std::string();
  return "." + extension;
}

std::string LowerCaseExtension(std::string_view path) {
  return LowerAscii(DottedExtension(path));
}

OdString GetFileExtension(const OdString& path) {
  std::u16string folder, stem, extension;
  if (!SplitPath(path.view(), folder, stem, extension)) return OdString();
  if (!extension.empty() && extension.back() == u'"') extension.pop_back();
  if (extension.size() >= 6) return OdString();
  return OdStr(extension);
}

OdString FileExtension(const OdString& path) {
  std::u16string_view p = path.view();
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  if (n - dot >= 6) return OdString();
  std::u16string ext(p.substr(static_cast<size_t>(dot + 1)));
  if (!ext.empty() && ext.back() == u'"') ext.pop_back();
  return OdStr(ext);
}

OdString FileStem(const OdString& path) {
  std::u16string_view p = path.view();
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  std::u16string stem;
  if (n - dot < 6 && dot > 0) stem = p.substr(0, static_cast<size_t>(dot));
  int s = LastSeparator(std::u16string_view(stem));
  if (s > 0) stem = stem.substr(static_cast<size_t>(s) + 1);
  return OdStr(stem);
}

std::string FileSystemPath(const std::string& utf8Path) {
  std::string r = utf8Path;
  for (auto& c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string FileSystemPath(const OdString& path) {
  return FileSystemPath(ToUtf8(path));
}
