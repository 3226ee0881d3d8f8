#include "sdk/geometry/base/internal/OdGeCodedError.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/RxObject.h"

namespace {

class CodedErrorContext : public OdErrorContext {
public:
  CodedErrorContext() = default;
  void set(OdResult code, const OdString& text) {
    m_code = code;
    m_text = text;
  }
  OdString description() const override { return m_text; }
  OdResult code() const override { return m_code; }

private:
  OdResult m_code = eOk;
  OdString m_text;
};

}  // namespace

OdErrorContextPtr odGeCodedErrorContext(OdResult code, const OdString& text) {
  OdSmartPtr<CodedErrorContext> ctx = OdRxObjectImpl<CodedErrorContext>::createObject();
  ctx->set(code, text);
  return OdErrorContextPtr(ctx.get());
}

void odGeThrowCodedError(OdResult code, const OdString& text) {
  throw OdError(odGeCodedErrorContext(code, text).get());
}

void odGeThrowCodedError(OdResult code, const char* text) {
  odGeThrowCodedError(code, OdString(text));
}
