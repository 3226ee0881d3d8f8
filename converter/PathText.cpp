#include "converter/PathText.h"

#include "converter/FrontEndText.h"

int32_t LastPathSeparator(const std::u16string& path) {
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] == u'/') return static_cast<int32_t>(i);
    if (path[i] == u'\\') {
      if (i + 2 < path.size() && (path[i + 1] == u'U' || path[i + 1] == u'u') && path[i + 2] == u'+') continue;
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

std::string FileExtension(const std::string& path) {
  size_t p = path.rfind('.');
  if (p == std::string::npos) return std::string();
  return path.substr(p);
}

std::string LowerCaseExtension(const std::string& text) {
  size_t p = text.rfind('.');
  if (p == std::string::npos) return std::string();
  return LowerAscii(text.substr(p));
}
