#include "sdk/runtime/base/OdGuidText.h"

#include <string>

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

OdGUID odGuidFromString(const char* text) {
  std::string cleaned;
  for (const char* p = text ? text : ""; *p; ++p) {
    const char c = *p;
    if (c == '-' || c == '{' || c == '}' || c == '(' || c == ')') continue;
    cleaned.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  }
  // The widths of the eleven fields; a field reads up to its width and
  // needs at least one digit, and the first field without one ends the scan.
  static const int kWidths[11] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
  OdUInt32 values[11] = {};
  size_t pos = 0;
  for (int field = 0; field < 11; ++field) {
    while (pos < cleaned.size() && (cleaned[pos] == ' ' || cleaned[pos] == '\t' || cleaned[pos] == '\n')) ++pos;
    int digits = 0;
    OdUInt32 value = 0;
    while (digits < kWidths[field] && pos < cleaned.size() && hexValue(cleaned[pos]) >= 0) {
      value = value * 16 + OdUInt32(hexValue(cleaned[pos]));
      ++pos;
      ++digits;
    }
    if (digits == 0) break;
    values[field] = value;
  }
  OdUInt8 data4[8];
  for (int i = 0; i < 8; ++i) data4[i] = OdUInt8(values[3 + i]);
  return odGuidFromParts(values[0], OdUInt16(values[1]), OdUInt16(values[2]), data4);
}

const OdGUID& odNullGuid() {
  static const OdGUID nullGuid = odGuidFromString("00000000-0000-0000-0000-000000000000");
  return nullGuid;
}
