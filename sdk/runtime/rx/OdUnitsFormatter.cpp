#include "sdk/runtime/rx/OdUnitsFormatter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdNumberText.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdUnitsFormatter, OdRxObject)

namespace {
typedef std::u16string WText;

const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;

void appendAscii(WText& out, const std::string& text) {
  for (char c : text) out.push_back(char16_t(static_cast<unsigned char>(c)));
}

void appendInt(WText& out, long long value) {
  appendAscii(out, std::to_string(value));
}

double pow10(int p) {
  double result = 1.0;
  for (int i = 0; i < p; ++i) result *= 10.0;
  return result;
}

// Never asks for more than 16 significant digits.
int limitPrecision(double x, int precision) {
  const double magnitude = std::fabs(x);
  if (!(magnitude > 1e-16)) return std::min(precision, 15);
  const double l = std::log10(magnitude);
  int k = int(std::ceil(l));
  if (std::ceil(l) - l < 1e-16) ++k;
  if (k > 16) return 0;
  if (k + precision > 16) return 16 - k;
  return precision;
}

bool countsAsZero(double x, int precision) {
  return x < 0.5 / pow10(precision);
}

// Splits x >= 0 into whole units and a reduced fraction of denominator 2^p.
struct Fraction {
  long long whole = 0;
  long long numerator = 0;
  long long denominator = 1;
};

Fraction splitFraction(double x, int p) {
  Fraction f;
  const long long d = 1LL << p;
  double n = std::floor(double(d) * x + 0.5);
  if (n < 0) n = 0;
  const long long ni = (long long)n;
  f.whole = ni / d;
  f.numerator = ni - f.whole * d;
  f.denominator = d;
  while (f.numerator != 0 && f.numerator % 2 == 0) {
    f.numerator /= 2;
    f.denominator /= 2;
  }
  return f;
}

void appendFraction(WText& out, const Fraction& f) {
  appendInt(out, f.numerator);
  out.push_back(u'/');
  appendInt(out, f.denominator);
}

double dmsScale(int p) {
  if (p <= 0) return 1.0;
  if (p <= 2) return 60.0;
  if (p <= 4) return 3600.0;
  return 3600.0 * pow10(p - 4);
}

WText dmsText(double x, int p) {
  const double s = dmsScale(p);
  x = std::floor(s * x + 0.5) / s;
  const double degrees = std::floor(x);
  const double y = std::floor((x - degrees) * 60.0 * s + 0.5) / s;
  const double minutes = std::floor(y);
  const double seconds = (y - minutes) * 60.0;
  WText out;
  appendInt(out, (long long)degrees);
  out.push_back(u'd');
  if (p == 0) return out;
  appendInt(out, (long long)minutes);
  out.push_back(u'\'');
  if (p <= 2) return out;
  appendAscii(out, odFormatDoubleNarrow(seconds, 'f', std::max(p, 4) - 4, 0));
  out.push_back(u'"');
  return out;
}

OdString toOdString(const WText& text) {
  return OdString(text.c_str(), int(text.size()));
}
}  // namespace

OdString OdUnitsFormatter::formatDecimal(double value, int precision, int zeroSuppression,
                                         const OdChar* decimalSeparator, const OdChar* thousandsSeparator) {
  if (precision < 0) precision = 0;
  std::string digits = odFormatDoubleNarrow(std::fabs(value), 'f', precision, 0);
  if ((zeroSuppression & kSuppressTrailingZeros) && precision > 0 && digits.find('.') != std::string::npos) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  }
  if ((zeroSuppression & kSuppressLeadingZero) && value < 1.0 && digits.size() > 1 && digits[0] == '0')
    digits.erase(0, 1);
  const size_t point = std::min(digits.find('.'), digits.size());
  WText integral;
  appendAscii(integral, digits.substr(0, point));
  WText rest;
  if (point < digits.size()) {
    const std::u16string_view separator =
        decimalSeparator ? std::u16string_view(decimalSeparator) : std::u16string_view(u".");
    rest.append(separator);
    appendAscii(rest, digits.substr(point + 1));
  }
  if (thousandsSeparator && std::fabs(value) >= 1000.0 &&
      (!decimalSeparator || std::u16string_view(thousandsSeparator) != std::u16string_view(decimalSeparator))) {
    for (size_t i = integral.size(); i > 3;) {
      i -= 3;
      integral.insert(i, thousandsSeparator);
    }
  }
  WText out;
  if (value < 0) out.push_back(u'-');
  out += integral;
  out += rest;
  return toOdString(out);
}

OdString OdUnitsFormatter::formatLinear(double value, int units, int precision, int zeroSuppression, bool spaceFree,
                                        const OdChar* decimalSeparator, const OdChar* thousandsSeparator,
                                        bool roundToPrecision) {
  WText out;
  double magnitude = value;
  const bool negative = value < 0;
  if (negative) {
    out.push_back(u'-');
    magnitude = -value;
  }
  if (precision < 0) precision = 0;
  int style = (units >= kScientific && units <= kFractional) ? units : kDecimal;
  // The fraction denominator 2^precision: precision stays within 0..8.
  const int fractionPrecision = std::min(precision, 8);

  double limit = 9999999999999998.0;
  if (style == kEngineering)
    limit = 25769803775.0;
  else if (style == kArchitectural)
    limit = 25769803776.0 - 1.0 / double(1 << fractionPrecision);
  else if (style == kFractional)
    limit = 2147483647.0;
  if (!std::isfinite(magnitude) || magnitude > limit) style = kScientific;

  switch (style) {
    case kScientific: {
      const int p = std::min(precision, 15);
      std::string text = odFormatDoubleNarrow(magnitude, 'E', p, 0);
      const size_t e = text.find('E');
      if (e != std::string::npos && e + 2 < text.size() && text.size() - (e + 2) == 3 && text[e + 2] == '0')
        text.erase(e + 2, 1);
      if (p == 0) text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
      appendAscii(out, text);
      break;
    }
    case kEngineering: {
      const int p = std::min(precision, 15);
      const double m = pow10(p);
      const double v = std::floor(m * magnitude + 0.5) / m;
      const long long feet = (long long)(v / 12.0);
      const double inches = v - 12.0 * double(feet);
      const int inchPrecision = limitPrecision(inches, p);
      const bool feetWritten = feet > 0 || !(zeroSuppression & kSuppressZeroFeet);
      if (feetWritten) {
        appendInt(out, feet);
        out.push_back(u'\'');
      }
      if (countsAsZero(inches, inchPrecision)) {
        if (negative && feet == 0 && !out.empty() && out[0] == u'-') out.erase(0, 1);
        if (feetWritten && (zeroSuppression & kSuppressZeroInches)) break;
      }
      if (feetWritten && !spaceFree) out.push_back(u'-');
      out += formatDecimal(inches, inchPrecision, zeroSuppression, decimalSeparator, thousandsSeparator).c_str();
      out.push_back(u'"');
      break;
    }
    case kArchitectural: {
      const int p = fractionPrecision;
      double m = 1.0;
      for (int i = 0; i < p; ++i) m *= 12.0;
      const double v = std::floor(m * magnitude + 0.5) / m;
      long long feet = (long long)(v / 12.0);
      Fraction inches = splitFraction(magnitude - 12.0 * double(feet), p);
      if (inches.whole >= 12) {
        ++feet;
        inches.whole = 0;
      }
      out.clear();
      if (negative) out.push_back(u'-');
      const bool feetWritten = feet > 0 || !(zeroSuppression & kSuppressZeroFeet);
      if (feetWritten) {
        appendInt(out, feet);
        out.push_back(u'\'');
      }
      if (inches.whole == 0 && inches.numerator == 0) {
        if (feet == 0 && !out.empty() && out[0] == u'-') out.erase(0, 1);
        if (feetWritten && (zeroSuppression & kSuppressZeroInches)) break;
        if (feetWritten && !spaceFree) out.push_back(u'-');
        out += u"0\"";
        break;
      }
      if (feetWritten && !spaceFree) out.push_back(u'-');
      const bool wholeWritten = inches.whole != 0 || feetWritten || !(zeroSuppression & kSuppressZeroFeet);
      if (wholeWritten) appendInt(out, inches.whole);
      if (inches.numerator != 0) {
        if (feetWritten || wholeWritten) out.push_back(spaceFree ? u'-' : u' ');
        appendFraction(out, inches);
      }
      out.push_back(u'"');
      break;
    }
    case kFractional: {
      const Fraction f = splitFraction(magnitude, fractionPrecision);
      if (f.whole == 0 && f.numerator == 0) return OdString(u"0");
      if (f.whole != 0) appendInt(out, f.whole);
      if (f.numerator != 0) {
        if (f.whole != 0) out.push_back(spaceFree ? u'-' : u' ');
        appendFraction(out, f);
      }
      break;
    }
    default:  // decimal
    {
      int p = limitPrecision(magnitude, precision);
      if (roundToPrecision) {
        p = std::min(p, 15);
        const double scale = pow10(p);
        magnitude = std::floor(magnitude * scale + 0.5) / scale;
      }
      const OdString text = formatDecimal(magnitude, p, zeroSuppression, decimalSeparator, thousandsSeparator);
      if (countsAsZero(magnitude, p))
        out = text.c_str();
      else
        out += text.c_str();
      break;
    }
  }
  return toOdString(out);
}

OdString OdUnitsFormatter::formatAngle(double angle, int units, int precision, int zeroSuppression, bool spaceFree,
                                       const OdChar* decimalSeparator) {
  double turn = std::isfinite(angle) ? std::fmod(angle / kTwoPi, 1.0) : 0.0;
  if (turn < 0) turn += 1.0;
  if (turn >= 1.0) turn = 0.0;
  if (precision < 0) precision = 0;
  if (zeroSuppression < 4) zeroSuppression *= 4;

  WText out;
  switch (units) {
    case kDegMinSec:
      return toOdString(dmsText(turn * 360.0, std::min(precision, 18)));
    case kGrads:
    case kRadians: {
      const double x = turn * (units == kGrads ? 400.0 : kTwoPi);
      out = formatDecimal(x, limitPrecision(x, precision), zeroSuppression, decimalSeparator, nullptr).c_str();
      out.push_back(units == kGrads ? u'g' : u'r');
      return toOdString(out);
    }
    case kSurveyors: {
      const int p = std::min(precision, 18);
      const double s = dmsScale(p);
      const double g = std::floor(s * turn * 360.0 + 0.5) / s;
      const double t = 0.5 / s;
      if (std::fabs(g - 180.0) <= t) return OdString(p > 0 ? u"W" : u"S 90d W");
      if (std::fabs(g) <= t || std::fabs(g - 360.0) <= t) return OdString(p > 0 ? u"E" : u"N 90d E");
      const bool north = g < 180.0;
      const double axis = north ? 90.0 : 270.0;
      out.push_back(north ? u'N' : u'S');
      if (std::fabs(g - axis) <= t) {
        if (p == 0) out += u" 0d E";
        return toOdString(out);
      }
      double offset;
      char16_t direction;
      if (g < axis) {
        offset = axis - g;
        direction = north ? u'E' : u'W';
      } else {
        offset = g - axis;
        direction = north ? u'W' : u'E';
      }
      if (!spaceFree) out.push_back(u' ');
      out += dmsText(offset, p);
      if (!spaceFree) out.push_back(u' ');
      out.push_back(direction);
      return toOdString(out);
    }
    default: {
      const double x = turn * 360.0;
      return formatDecimal(x, limitPrecision(x, precision), zeroSuppression, decimalSeparator, nullptr);
    }
  }
}

// ---------------------------------------------------------------------------
// Reading

namespace {
[[noreturn]] void invalidInput() {
  throw OdError(eInvalidInput);
}

class TextReader {
public:
  explicit TextReader(WText text) : m_text(std::move(text)), m_end(m_text.size()) {}

  bool atEnd() const { return m_pos >= m_end; }
  char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos]; }
  void skip() { ++m_pos; }
  bool take(char16_t c) {
    if (peek() == c && !atEnd()) {
      ++m_pos;
      return true;
    }
    return false;
  }
  size_t end() const { return m_end; }
  void setEnd(size_t end) { m_end = end; }
  const WText& text() const { return m_text; }

  // A number: digits, an optional point with digits, an optional exponent.
  // False (nothing consumed) when no digit or point starts here.
  bool readNumber(double& value, bool& hasPoint) {
    const size_t start = m_pos;
    std::string digits;
    hasPoint = false;
    auto isDigit = [this] { return !atEnd() && peek() >= u'0' && peek() <= u'9'; };
    if (!isDigit() && peek() != u'.') return false;
    while (isDigit()) {
      digits.push_back(char(peek()));
      skip();
    }
    if (take(u'.')) {
      hasPoint = true;
      digits.push_back('.');
      while (isDigit()) {
        digits.push_back(char(peek()));
        skip();
      }
    }
    if (peek() == u'e' || peek() == u'E') {
      skip();
      std::string exponent = "e";
      if (take(u'+')) exponent.push_back('+');
      if (take(u'-')) exponent.push_back('-');
      bool any = false;
      while (isDigit()) {
        exponent.push_back(char(peek()));
        skip();
        any = true;
      }
      if (any) digits += exponent;
    }
    if (digits == "." || digits.empty())
      digits.assign(1, '0');
    else if (digits[0] == '.')
      digits.insert(digits.begin(), '0');
    value = odCharsToDouble(digits.c_str());
    (void)start;
    return true;
  }

private:
  WText m_text;
  size_t m_pos = 0;
  size_t m_end;
};

bool isIntegral(double x) {
  return std::isfinite(x) && x == std::floor(x);
}

// Numerator '/' denominator after the numerator was read.
double readFractionTail(TextReader& reader, double numerator, bool numeratorHasPoint, bool properOnly) {
  if (!reader.take(u'/')) invalidInput();
  double denominator;
  bool point;
  if (!reader.readNumber(denominator, point) || point || !isIntegral(denominator) || denominator == 0) invalidInput();
  if (numeratorHasPoint || !isIntegral(numerator)) invalidInput();
  if (properOnly && !(numerator < denominator)) invalidInput();
  return numerator / denominator;
}

void finishWithInchMark(TextReader& reader) {
  reader.take(u'"');
  if (!reader.atEnd()) invalidInput();
}
}  // namespace

double OdUnitsFormatter::unformatLinear(const OdString& text) {
  TextReader reader(WText(text.c_str(), size_t(text.getLength())));
  while (reader.take(u' ')) {}
  bool negative = false;
  if (reader.take(u'-'))
    negative = true;
  else
    reader.take(u'+');
  if (reader.atEnd()) invalidInput();
  double first;
  bool firstPoint;
  if (!reader.readNumber(first, firstPoint)) invalidInput();
  double result = 0;
  const char16_t next = reader.peek();
  if (reader.atEnd() || next == u'"') {
    finishWithInchMark(reader);
    result = first;
  } else if (next == u'\'') {
    reader.skip();
    if (!reader.take(u' ')) reader.take(u'-');
    double inches = 0;
    if (!reader.atEnd()) {
      double number;
      bool point;
      if (!reader.readNumber(number, point)) invalidInput();
      if (reader.peek() == u'/') {
        inches = readFractionTail(reader, number, point, true);
      } else if ((reader.peek() == u' ' || reader.peek() == u'-')) {
        reader.skip();
        if (point || !isIntegral(number) || !(number < 12)) invalidInput();
        double numerator;
        bool numeratorPoint;
        if (!reader.readNumber(numerator, numeratorPoint)) invalidInput();
        inches = number + readFractionTail(reader, numerator, numeratorPoint, true);
      } else {
        if (!(number < 12)) invalidInput();
        inches = number;
      }
      if (!isIntegral(first)) invalidInput();
    }
    finishWithInchMark(reader);
    result = 12.0 * first + inches;
  } else if (next == u'/') {
    result = readFractionTail(reader, first, firstPoint, false);
    finishWithInchMark(reader);
  } else if (next == u' ' || next == u'-') {
    reader.skip();
    double numerator;
    bool numeratorPoint;
    if (!reader.readNumber(numerator, numeratorPoint)) invalidInput();
    result = first + readFractionTail(reader, numerator, numeratorPoint, true);
    finishWithInchMark(reader);
  } else {
    invalidInput();
  }
  if (!std::isfinite(result)) invalidInput();
  return negative ? -result : result;
}

namespace {
bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

double readDms(TextReader& reader) {
  bool negative = false;
  if (reader.take(u'-'))
    negative = true;
  else
    reader.take(u'+');
  double degrees = 0, minutes = 0, seconds = 0;
  bool haveDegrees = false, haveMinutes = false, haveSeconds = false;
  int parts = 0;
  for (int i = 0; i < 3; ++i) {
    double number;
    bool point;
    if (!reader.readNumber(number, point)) break;
    const char16_t mark = reader.peek();
    if (!reader.atEnd() && (mark == u'd' || mark == u'D')) {
      if (haveDegrees || haveMinutes || haveSeconds) invalidInput();
      haveDegrees = true;
      degrees = number;
    } else if (!reader.atEnd() && mark == u'\'') {
      if (haveMinutes || haveSeconds) invalidInput();
      haveMinutes = true;
      minutes = number;
    } else if (!reader.atEnd() && mark == u'"') {
      if (haveSeconds) invalidInput();
      haveSeconds = true;
      seconds = number;
    } else {
      // A number without a mark is the whole value.
      if (parts != 0) invalidInput();
      ++parts;
      degrees = number;
      break;
    }
    reader.skip();
    ++parts;
  }
  if (parts == 0) invalidInput();
  const double value = degrees + minutes / 60.0 + seconds / 3600.0;
  return negative ? -value : value;
}
}  // namespace

double OdUnitsFormatter::unformatAngle(const OdString& text) {
  WText copy(text.c_str(), size_t(text.getLength()));
  size_t first = 0;
  size_t last = copy.size();
  while (first < last && isSpace(copy[first])) ++first;
  while (last > first && isSpace(copy[last - 1])) --last;
  bool negative = false;
  while (first < last && (copy[first] == u'-' || copy[first] == u'+' || copy[first] == u' ')) {
    if (copy[first] == u'-') negative = !negative;
    ++first;
  }
  copy = copy.substr(first, last - first);
  if (copy.empty()) invalidInput();
  TextReader reader(copy);
  double degrees = 0;
  const char16_t c = reader.peek();
  if (c == u'E' || c == u'e' || c == u'W' || c == u'w') {
    if (copy.size() != 1) invalidInput();
    reader.skip();
    degrees = (c == u'E' || c == u'e') ? 0.0 : 180.0;
  } else if (c == u'N' || c == u'n' || c == u'S' || c == u's') {
    const bool north = c == u'N' || c == u'n';
    reader.skip();
    degrees = north ? 90.0 : 270.0;
    if (!reader.atEnd()) {
      reader.take(u' ');
      const char16_t lastChar = copy.back();
      const bool hide = lastChar == u'E' || lastChar == u'e';
      if (hide) reader.setEnd(copy.size() - 1);
      const double value = readDms(reader);
      reader.setEnd(copy.size());
      if (!(std::fabs(value) <= 90.0)) invalidInput();
      reader.take(u' ');
      const char16_t direction = reader.peek();
      bool east;
      if (direction == u'E' || direction == u'e')
        east = true;
      else if (direction == u'W' || direction == u'w')
        east = false;
      else
        invalidInput();
      reader.skip();
      if (north)
        degrees = east ? 90.0 - value : 90.0 + value;
      else
        degrees = east ? 270.0 + value : 270.0 - value;
    }
  } else {
    degrees = readDms(reader);
  }
  reader.take(u' ');
  double radians;
  const char16_t unit = reader.peek();
  if (reader.atEnd() || unit == u'd' || unit == u'D')
    radians = degrees * kPi / 180.0;
  else if (unit == u'g' || unit == u'G')
    radians = degrees * kPi / 200.0;
  else if (unit == u'r' || unit == u'R')
    radians = degrees;
  else
    invalidInput();
  if (!reader.atEnd()) reader.skip();
  if (!reader.atEnd()) invalidInput();
  if (negative) radians = -radians;
  if (!std::isfinite(radians)) invalidInput();
  double result = std::fmod(radians / kTwoPi, 1.0) * kTwoPi;
  if (result < 0) result += kTwoPi;
  if (result >= kTwoPi) result = 0.0;
  return result;
}

int OdUnitsFormatter::unformatInt(const OdString& text, int minimum, int maximum) {
  const int length = text.getLength();
  const OdChar* chars = text.c_str();
  int i = 0;
  while (i < length && (chars[i] == u'+' || chars[i] == u'-')) ++i;
  const int signs = i;
  if (i == length) invalidInput();
  long long value = 0;
  for (; i < length; ++i) {
    if (chars[i] < u'0' || chars[i] > u'9') invalidInput();
    value = value * 10 + (chars[i] - u'0');
    if (value > 0x100000000LL) invalidInput();
  }
  // The base-10 conversion reads one sign; a second one stops it at 0.
  if (signs > 1)
    value = 0;
  else if (signs == 1 && chars[0] == u'-')
    value = -value;
  if (value < minimum || value > maximum) invalidInput();
  return int(value);
}
