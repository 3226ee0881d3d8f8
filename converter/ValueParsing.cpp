#include "converter/ValueParsing.h"
#include "converter/RunContext.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

static bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static double ParseDouble(const std::string& text, size_t* consumed, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t numStart = i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    if (consumed) *consumed = 0;
    return 0.0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  double v = 0.0;
  auto r = std::from_chars(text.data() + numStart, text.data() + i, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    if (outOfRange) *outOfRange = true;
    v = 0.0;
  }
  (void)start;
  if (consumed) *consumed = i;
  return negative ? -v : v;
}

double ReadLeadingDouble(const std::string& text, size_t* consumed) {
  return ParseDouble(text, consumed, nullptr);
}

double ReadDecimalStrict(const std::string& text) {
  size_t used = 0;
  bool range = false;
  double v = ParseDouble(text, &used, &range);
  if (used == 0) throw std::invalid_argument("invalid stod argument");
  if (range) throw std::out_of_range("stod argument out of range");
  return v;
}

int ReadWholeNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') throw std::invalid_argument("invalid stoi argument");
  long long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) throw std::out_of_range("stoi argument out of range");
    ++i;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) throw std::out_of_range("stoi argument out of range");
  return static_cast<int>(v);
}

int ReadLeadingInt(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  long long v = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    v = v * 10 + (text[i] - u'0');
    if (v > 2147483648LL) v = 2147483648LL;
    ++i;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

int DinPaperSize(int number) {
  long long code = static_cast<long long>(number) + 6;
  return code > INT_MAX ? INT_MAX : static_cast<int>(code);
}

std::string FormatReal(double value) {
  int n = std::snprintf(nullptr, 0, "%f", value);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) std::snprintf(s.data(), s.size() + 1, "%f", value);
  return s;
}

void SplitNameValue(std::u16string text, std::u16string& name, std::u16string& value) {
  value.clear();
  size_t eq = text.find(u'=');
  if (eq == std::u16string::npos) {
    name = text;
    return;
  }
  name = text.substr(0, eq);
  value = text.substr(eq + 1);
}

static std::string ReplaceParagraphCodes(std::string s) {
  for (const char* from : {"/n", "/P"}) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
      s.replace(pos, 2, "\\P");
      pos += 2;
    }
  }
  return s;
}

bool FindVariable(std::string name, VARIABLE_ENTRY& entry) {
  for (const auto& v : CurrentRun().variables) {
    if (IEquals(v.name, name)) {
      entry.name = v.name;
      entry.number = v.number;
      entry.prefix = ReplaceParagraphCodes(v.prefix);
      entry.value = ReplaceParagraphCodes(v.value);
      return true;
    }
  }
  return false;
}
