#include "converter/OutputEscapes.h"

#include "converter/FrontEndText.h"
#include "platform/DvCaseFold.h"

namespace devsvc {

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
  if (dv::equalsIgnoreCaseUtf8(prefix, "&#x")) {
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
  return JsonInXml(Utf8ToUtf16(narrow));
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
          unsigned v = static_cast<unsigned>(std::stoul(ToUtf8(text.substr(h, 4)), nullptr, 16));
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

}  // namespace devsvc
