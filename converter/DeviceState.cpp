#include "converter/DeviceState.h"

#include "converter/FrontEndText.h"
#include "converter/RunContext.h"
#include "platform/DvCaseFold.h"

namespace devsvc {

static const AttributeRecord* FindRecord(const std::string& handle) {
  for (const auto& r : CurrentRun().engine.attributeStore)
    if (dv::equalsIgnoreCaseUtf8(r.handle, handle)) return &r;
  return nullptr;
}

bool FindAttributeValue(const std::string& handle, const WString& tag, std::string& value, int32_t& flag) {
  const AttributeRecord* r = FindRecord(handle);
  if (!r) return false;
  for (const auto& a : r->attributes) {
    if (dv::equalsIgnoreCase(a.tag, tag)) {
      value = ToUtf8(a.value);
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

}  // namespace devsvc
