#include "sdk/runtime/base/OdPathHelpers.h"

#include <cstdarg>
#include <string>

#include "platform/DvText.h"
#include "sdk/runtime/base/OdFormat.h"

bool odNormalizePath(OdString& path) {
  path.replace(u"\\.\\", u"\\");
  int start = 0;
  for (;;) {
    const int found = path.find(u"\\..\\", start);
    if (found < 0) return true;
    const int previous = found > 0 ? path.reverseFind(u'\\', found - 1) : -1;
    if (previous < 0) return false;
    // From that backslash up to and including the two dots.
    path.deleteChars(previous, found + 3 - previous);
    start = previous;
  }
}

namespace {
// The length of the component that starts at pos (up to the next backslash
// or the end; 0 at the end of the text).
int componentLength(const OdString& path, int pos) {
  if (pos >= path.getLength()) return 0;
  const int end = path.find(u'\\', pos);
  return (end < 0 ? path.getLength() : end) - pos;
}

bool sameComponent(const OdString& a, int pa, const OdString& b, int pb) {
  const int la = componentLength(a, pa);
  if (la != componentLength(b, pb)) return false;
  for (int i = 0; i < la; ++i) {
    if (a.c_str()[pa + i] != b.c_str()[pb + i]) return false;
  }
  return true;
}

int separatorFrom(const OdString& path, int pos) {
  return pos < path.getLength() ? path.find(u'\\', pos) : -1;
}
}  // namespace

bool odRelativeDirectoryPath(const OdString& base, const OdString& target, OdString& out) {
  if (base.isEmpty() || target.isEmpty()) return false;
  int pb = 0;
  int pt = 0;
  int rb;
  int rt;
  for (;;) {
    if (!sameComponent(base, pb, target, pt)) {
      rb = pb;
      rt = pt;
      break;
    }
    const int nb = separatorFrom(base, pb);
    const int nt = separatorFrom(target, pt);
    if (nb < 0 || nt < 0) {
      rb = nb;
      rt = nt;
      break;
    }
    pb = nb + 1;
    pt = nt + 1;
  }
  if (rb == 0 && rt == 0) return false;
  OdString result;
  if (rb >= 0) {
    int p = rb;
    while (p < base.getLength() - 1) {
      p = separatorFrom(base, p + 1);
      result += u"..\\";
      if (p < 0) break;
    }
  }
  if (result.isEmpty()) result = u".\\";
  if (rt >= 0 && rt < target.getLength()) {
    int from = rt;
    if (target.c_str()[from] == u'\\') ++from;
    result += target.mid(from);
  }
  if (result.c_str()[result.getLength() - 1] != u'\\') result += u"\\";
  out = result;
  return true;
}

OdError odErrorWithMessage(OdResult code, const char* message) {
  const std::u16string wide = dv::utf8ToUtf16(message ? message : "");
  return OdError(OdString(wide.c_str(), int(wide.size())), OdError(code));
}
OdError odErrorWithFormat(OdResult code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  odFormatNarrowV(text, format, args);
  va_end(args);
  return odErrorWithMessage(code, text.c_str());
}
