#include "converter/BlockAttributes.h"
#include "converter/FrontEndText.h"
#include "converter/RunContext.h"
#include "platform/DvCaseFold.h"

namespace {
// Same length and the same characters after lower-casing each one.
bool EqualsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && dv::equalsIgnoreCase(Utf8ToUtf16(a), Utf8ToUtf16(b));
}

const BlockAttributeRecord* FirstRecord(const std::string& blockName) {
  for (const BlockAttributeRecord& r : BlockAttributeTable())
    if (EqualsNoCase(r.name, blockName)) return &r;
  return nullptr;
}
}  // namespace

std::vector<BlockAttributeRecord>& BlockAttributeTable() {
  return CurrentRun().blockAttributes;
}

bool matchBlockAttribute(const BlockAttributeRecord& record, const std::string& blockName, const std::string& tag,
                         std::string& value, int& number) {
  if (!EqualsNoCase(record.name, blockName)) return false;
  std::u16string wanted = Utf8ToUtf16(tag);
  for (const BlockAttributeEntry& e : record.entries) {
    if (dv::equalsIgnoreCase(U16(e.tag), wanted)) {
      value = ToUtf8(e.value);
      number = e.number;
      return true;
    }
  }
  return true;
}

bool findBlockAttribute(const std::string& blockName, const std::string& tag, std::string& value, int& number) {
  for (const BlockAttributeRecord& r : BlockAttributeTable())
    if (matchBlockAttribute(r, blockName, tag, value, number)) return true;
  return false;
}

bool countBlockAttributes(const std::string& blockName, int& count) {
  count = 0;
  const BlockAttributeRecord* r = FirstRecord(blockName);
  if (!r) return false;
  count = static_cast<int>(r->entries.size());
  return true;
}

bool copyBlockAttributes(const std::string& blockName, BlockAttributeRecord& record) {
  const BlockAttributeRecord* r = FirstRecord(blockName);
  if (!r) return false;
  record = *r;
  return true;
}

void CornerBox2d::setFromCorners(double x1, double y1, double x2, double y2) {
  minX = x1 < x2 ? x1 : x2;
  maxX = x1 < x2 ? x2 : x1;
  minY = y1 < y2 ? y1 : y2;
  maxY = y1 < y2 ? y2 : y1;
  pointCount = 2;
}
