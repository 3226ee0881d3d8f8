#include "converter/DeviceServices.h"

#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"
#include "platform/DvCaseFold.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"
#include "platform/DvText.h"
#include "sdk/runtime/base/OdFormat.h"

#include <FreeImage.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>

namespace devsvc {

// ---- attribute store -------------------------------------------------------------
static const AttributeRecord* FindRecord(const std::string& handle) {
  for (const auto& r : CurrentRun().engine.attributeStore)
    if (EqualsIgnoreCase(r.handle, handle)) return &r;
  return nullptr;
}

bool FindAttributeValue(const std::string& handle, const WString& tag, std::string& value, int32_t& flag) {
  const AttributeRecord* r = FindRecord(handle);
  if (!r) return false;
  for (const auto& a : r->attributes) {
    if (EqualsIgnoreCaseW(a.tag, tag)) {
      value = ToNarrow(a.value);
      flag = a.flag;
      break;
    }
  }
  return true;
}

bool CountAttributes(const std::string& handle, int32_t& count) {
  const AttributeRecord* r = FindRecord(handle);
  if (!r) {
    count = 0;
    return false;
  }
  count = static_cast<int32_t>(r->attributes.size());
  return true;
}

bool FindAttributeList(const std::string& handle, AttributeRecord& record) {
  const AttributeRecord* r = FindRecord(handle);
  if (!r) return false;
  record = *r;
  return true;
}

// ---- console ---------------------------------------------------------------------
// The front end's console: one line printer and one list of texts printed once.
void PrintLine(const std::string& text) {
  ::ConsoleLine(text);
}

void ReportOutputOpenError() {
  PrintLine("Output File Open Error");
  PrintLine("File May Be In Use By Another Program");
}

void PrintTrace(const std::string& text) {
  if (CurrentRun().verbose) PrintLine(text);
}

static bool RememberOnce(const std::string& line) {
  for (const auto& m : CurrentRun().printedMessages)
    if (m == line) return false;
  CurrentRun().printedMessages.push_back(line);
  return true;
}

void ReportErrorOnce(const std::string& message) {
  if (CurrentRun().debug)
    PrintLine(message);
  else if (RememberOnce(message))
    PrintLine(message);
}

void PrintLabelledOnce(const std::string& label, const WString& value) {
  std::string line = label + ": " + ToNarrow(value);
  if (RememberOnce(line)) PrintLine(line);
}

void PrintLabelledText(const std::string& value, const std::string& label) {
  ReportErrorOnce(label + ": " + value);
}

void PrintNumberMessage(const std::string& message, double value) {
  ReportErrorOnce(message + " " + FormatNumber(value, false, 6));
}

void PrintLabelledDebug(const std::string& label, const WString& value) {
  if (CurrentRun().verbose) PrintLine(label + ": " + ToNarrow(value));
}

void PrintLabelledTextDebug(const std::string& value, const std::string& label) {
  if (CurrentRun().verbose) PrintLine(label + ": " + value);
}

void PrintLabelledNumberDebug(const std::string& label, double value) {
  if (CurrentRun().verbose) PrintLine(label + ": " + FormatNumber(value, false, 6));
}

// ---- text ------------------------------------------------------------------------
std::string ToNarrow(const WString& text) {
  return dv::utf16ToUtf8(text);
}

WString ToWide(const std::string& text) {
  return dv::utf8ToUtf16(text);
}

static bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string EscapeUnicode(bool allowLatin1, const WString& text, const std::string& prefix, const std::string& suffix) {
  std::string out;
  const unsigned limit = allowLatin1 ? 255 : 127;
  for (char16_t ch : text) {
    if (ch < 32 || ch > limit) {
      out += prefix + FormatC("%04X", static_cast<unsigned>(ch)) + suffix;
    } else {
      out += static_cast<char>(ch);
    }
  }
  if (EqualsIgnoreCase(prefix, "&#x")) {
    // Drawing escapes "\U+XXXX" become character references; anything that is not a
    // valid escape stays as it is.
    std::string res;
    size_t i = 0;
    while (i < out.size()) {
      if (out[i] == '\\' && i + 6 < out.size() && out[i + 1] == 'U' && out[i + 2] == '+' && IsHex(out[i + 3]) &&
          IsHex(out[i + 4]) && IsHex(out[i + 5]) && IsHex(out[i + 6])) {
        res += prefix + out.substr(i + 3, 4) + suffix;
        i += 7;
      } else {
        res += out[i++];
      }
    }
    out.swap(res);
  }
  return out;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The system's one case-insensitive comparison (simple case folding).
bool EqualsIgnoreCaseW(const WString& a, const WString& b) {
  return dv::compareIgnoreCase(a, b) == 0;
}

void SplitList(const std::string& text, std::vector<std::string>& out) {
  if (text.empty()) return;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(';', start);
    if (p == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, p - start));
    start = p + 1;
  }
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
WString LowerW(WString text) {
  return dv::lowerCaseUtf16(text);
}
WString UpperW(WString text) {
  return dv::upperCaseUtf16(text);
}

std::string LowerCaseExtension(const std::string& text) {
  size_t p = text.rfind('.');
  if (p == std::string::npos) return std::string();
  return LowerAscii(text.substr(p));
}

std::string FileExtension(const std::string& path) {
  size_t p = path.rfind('.');
  if (p == std::string::npos) return std::string();
  return path.substr(p);
}

int ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
    ++count;
  }
  return count;
}

int ReplaceAllW(WString& text, const WString& from, const WString& to) {
  if (from.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != WString::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
    ++count;
  }
  return count;
}

static bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

WString TrimW(const WString& text) {
  size_t b = 0, e = text.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

int32_t LastPathSeparator(const WString& path) {
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] == u'/') return static_cast<int32_t>(i);
    if (path[i] == u'\\') {
      if (i + 2 < path.size() && (path[i + 1] == u'U' || path[i + 1] == u'u') && path[i + 2] == u'+') continue;
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// Through the system's one bounded formatter (the design's C library conventions).
std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  odFormatNarrowV(out, format, args);
  va_end(args);
  return out;
}

std::string FormatNumber(double value, bool fixed, int precision) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (precision < 0) precision = 6;
  if (precision > 40) precision = 40;
  return odFormatCDouble(value, fixed ? 'f' : 'g', precision);
}

// ---- output escaping ---------------------------------------------------------------
std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (unsigned char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (c < 32 && c != '\t' && c != '\n' && c != '\r')
          out += '_';
        else if (c < 32)
          out += FormatC("&#x%X;", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

std::string JsonEscape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 32)
          out += FormatC("\\u%04X", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

std::string JsonInXml(const WString& name) {
  WString t;
  for (char16_t c : name) {
    if (c == u'"' || c == u'\\') t += u'\\';
    t += c;
  }
  return XmlEscape(EscapeUnicode(false, t, "\\u", ""));
}

std::string JsonInXml(const std::string& narrow) {
  return JsonInXml(ToWide(narrow));
}

static bool IsHexDigitW(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::string SvgTextContent(const WString& text, bool simpleWriter) {
  std::string out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    char16_t c = text[i];
    if (c == u'\\') {
      if (i + 1 < n && text[i + 1] == u'\\') {
        out += simpleWriter ? "\\" : "\\\\";
        i += 2;
        continue;
      }
      if (simpleWriter && i + 1 < n && text[i + 1] == u'(') {
        out += "(";
        i += 2;
        continue;
      }
      size_t k = i + 1;
      if (k < n && (text[k] == u'u' || text[k] == u'U')) {
        size_t h = k + 1;
        if (text[k] == u'U' && h < n && text[h] == u'+') ++h;
        if (h + 4 <= n && IsHexDigitW(text[h]) && IsHexDigitW(text[h + 1]) && IsHexDigitW(text[h + 2]) &&
            IsHexDigitW(text[h + 3])) {
          unsigned v = static_cast<unsigned>(std::stoul(ToNarrow(text.substr(h, 4)), nullptr, 16));
          out += (v >= 0x20 && !(v >= 0xD800 && v <= 0xDFFF) && v < 0xFFFE) ? FormatC("&#x%04X;", v) : "_";
          i = h + 4;
          continue;
        }
      }
      out += "\\";
      ++i;
      continue;
    }
    if (c == u'&')
      out += "&amp;";
    else if (c == u'<')
      out += "&lt;";
    else if (c == u'>')
      out += "&gt;";
    else if (c == u'(' && !simpleWriter)
      out += "\\(";
    else if (c < 32)
      out += "_";
    else if (c < 128)
      out += static_cast<char>(c);
    else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += FormatC("&#x%X;", 0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE) {
      out += "_";
    } else {
      out += FormatC("&#x%04X;", static_cast<unsigned>(c));
    }
    ++i;
  }
  return out;
}

std::string JsEscape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '<':
        out += "\\x3C";
        break;
      case '>':
        out += "\\x3E";
        break;
      case '&':
        out += "\\x26";
        break;
      default:
        if (c < 32)
          out += FormatC("\\x%02X", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

std::string IdToken(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
      out += static_cast<char>(c);
    else
      out += FormatC("_%02X_", c);
  }
  return out;
}

std::string CommentSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '-' && ((!out.empty() && out.back() == '-') || i + 1 == text.size()))
      out += "&#x002D;";
    else
      out += c;
  }
  return out;
}

bool IsRelativeLink(const std::string& address) {
  if (address.empty()) return false;
  if (address.size() >= 2 && (address[0] == '/' || address[0] == '\\') && (address[1] == '/' || address[1] == '\\'))
    return false;  // network path or protocol-relative: would fetch a remote resource
  for (char c : address) {
    if (c == ':') return false;  // a scheme (or drive letter)
    if (c == '/' || c == '?' || c == '#' || c == '\\') break;
  }
  return true;
}

bool IsSafeLink(const std::string& address) {
  if (IsRelativeLink(address)) return true;
  std::string lower = LowerAscii(TrimBlanks(address));
  for (unsigned char c : lower)
    if (c < 32) return false;
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

std::string SanitizeFileComponent(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      out += '_';
    else
      out += static_cast<char>(c);
  }
  if (out.empty() || out == "." || out == "..") out = "_" + out;
  while (!out.empty() && out[0] == '.') out[0] = '_';
  return out;
}

// ---- files -------------------------------------------------------------------------
bool FileExists(const std::string& path, bool print) {
  bool exists = dv::pathExists(path);
  if (print) {
    if (!exists)
      PrintLine(path + " does not exist");
    else if (dv::isFolder(path))
      PrintLine(path + " is a directory");
    else
      PrintLine(path + " is a file");
  }
  return exists;
}

bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon) {
  bool inside = false;
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto& a = polygon[i];
    const auto& b = polygon[j];
    if (((a.second > y) != (b.second > y)) &&
        (x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first))
      inside = !inside;
  }
  return inside;
}

std::string Base64Encode(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  size_t i = 0;
  const size_t n = bytes.size();
  while (i + 2 < n) {
    uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    encoded += alphabet[(v >> 18) & 63];
    encoded += alphabet[(v >> 12) & 63];
    encoded += alphabet[(v >> 6) & 63];
    encoded += alphabet[v & 63];
    i += 3;
  }
  if (i < n) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < n) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    encoded += alphabet[(v >> 18) & 63];
    encoded += alphabet[(v >> 12) & 63];
    encoded += (i + 1 < n) ? alphabet[(v >> 6) & 63] : '=';
    encoded += '=';
  }
  std::string out;
  for (size_t p = 0; p < encoded.size(); p += 72) {
    out += encoded.substr(p, 72);
    out += '\n';
  }
  return out;
}

static std::once_flag gFreeImageOnce;

bool ReencodeAsPng(const std::string& path, std::string& pngBytes) {
  pngBytes.clear();
  if (!FileExists(path)) return false;
  std::call_once(gFreeImageOnce, [] { FreeImage_Initialise(FALSE); });
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return false;
  FIBITMAP* bitmap = FreeImage_Load(fif, path.c_str(), 0);
  if (!bitmap) return false;
  if (FreeImage_GetWidth(bitmap) == 0 || FreeImage_GetHeight(bitmap) == 0) {
    FreeImage_Unload(bitmap);
    return false;
  }
  FIBITMAP* converted = nullptr;
  if (FreeImage_GetImageType(bitmap) != FIT_BITMAP ||
      !FreeImage_FIFSupportsExportBPP(FIF_PNG, FreeImage_GetBPP(bitmap))) {
    converted = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    bitmap = converted;
    if (!bitmap) return false;
  }
  FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
  bool ok = memory && FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, 0);
  if (ok) {
    BYTE* data = nullptr;
    DWORD size = 0;
    ok = FreeImage_AcquireMemory(memory, &data, &size) && data && size > 0;
    if (ok) pngBytes.assign(reinterpret_cast<const char*>(data), size);
  }
  if (memory) FreeImage_CloseMemory(memory);
  FreeImage_Unload(bitmap);
  return ok;
}

bool FlipImageVertically(const std::string& path) {
  std::call_once(gFreeImageOnce, [] { FreeImage_Initialise(FALSE); });
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN) return false;
  FIBITMAP* bitmap = FreeImage_Load(fif, path.c_str(), 0);
  if (!bitmap) return false;
  FREE_IMAGE_FORMAT target = FreeImage_GetFIFFromFilename(path.c_str());
  if (target == FIF_UNKNOWN) target = fif;
  bool ok = FreeImage_FlipVertical(bitmap);
  std::string temp = ok ? dv::makeTemporaryBeside(path) : std::string();
  ok = ok && !temp.empty() && FreeImage_Save(target, bitmap, temp.c_str(), 0);
  FreeImage_Unload(bitmap);
  if (ok) return dv::putTemporaryInPlace(temp, path);
  dv::removeTemporaryFile(temp);
  return false;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return dv::writeFileReplacing(path, bytes);
}

std::string ReportDirectory() {
  std::string dir = CurrentRun().engine.programDirectory;
  if (dir.empty()) {
    std::string exe = dv::programPath();
    size_t p = exe.rfind('/');
    dir = p == std::string::npos ? std::string() : exe.substr(0, p + 1);
  }
  if (!dir.empty() && dv::canCreateFilesIn(dir)) return dir;
  std::string state;
  if (const char* xdg = getenv("XDG_STATE_HOME"); xdg && *xdg)
    state = std::string(xdg) + "/dv2023/";
  else if (const char* home = getenv("HOME"); home && *home)
    state = std::string(home) + "/.local/state/dv2023/";
  else
    return dir;
  // Create the folder chain when missing.
  for (size_t p = 1; p < state.size(); ++p) {
    if (state[p] == '/') {
      std::string part = state.substr(0, p);
      dv::makeFolder(part, 0755);
    }
  }
  return state;
}

}  // namespace devsvc
