#include "sdk/runtime/base/OdCodePageText.h"

#include <cstring>
#include <string>

namespace {
template <typename T, typename S>
void toArray(const S& text, OdArray<T>& out) {
  out.resize(static_cast<typename OdArray<T>::size_type>(text.size() + 1));
  T* p = out.asArrayPtr();
  std::memcpy(p, text.data(), text.size() * sizeof(T));
  p[text.size()] = 0;
}

size_t lengthOf(int n) {
  return n > 0 ? static_cast<size_t>(n) : 0;
}
}  // namespace

void odCpNarrowToWide(OdCodePageId id, const char* bytes, int length, OdArray<OdChar>& units) {
  std::u16string s;
  odCpNarrowToWide(id, bytes, lengthOf(length), s);
  toArray(s, units);
}

void odCpWideToNarrow(OdCodePageId id, const OdChar* units, int length, OdArray<char>& bytes) {
  std::string s;
  odCpWideToNarrow(id, units, lengthOf(length), s);
  toArray(s, bytes);
}

bool odCpUtf8ToWide(const char* bytes, int length, OdArray<OdChar>& units) {
  std::u16string s;
  const bool ok = odCpUtf8ToWide(bytes, lengthOf(length), s);
  toArray(s, units);
  return ok;
}

void odCpWideToUtf8(const OdChar* units, int count, OdArray<char>& bytes) {
  std::string s;
  odCpWideToUtf8(units, lengthOf(count), s);
  toArray(s, bytes);
}

OdString odCpExpandEscapes(const OdString& text) {
  const std::u16string_view view = text.view();
  if (view.find(u"\\U+") == std::u16string_view::npos && view.find(u"\\M+") == std::u16string_view::npos) return text;
  const std::u16string expanded = odCpExpandEscapes(view);
  return OdString(std::u16string_view(expanded));
}

OdCodePageId odCpFromBigFont(const OdString& path) {
  return odCpFromBigFont(path.view());
}

double odTextChecksumNarrow(const OdAnsiString& text) {
  return odTextChecksumNarrow(text.c_str(), static_cast<size_t>(text.getLength()));
}

double odTextChecksumWide(const OdString& text) {
  return odTextChecksumWide(text.c_str(), static_cast<size_t>(text.getLength()));
}
