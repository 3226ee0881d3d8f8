#include "sdk/runtime/base/OdError.h"

#include <atomic>

namespace {

std::atomic<OdErrorMessageSourceFn> g_messageSource{nullptr};

const OdChar kNotThatKindOfClassText[] = u"Object of class %ls can't be cast to %ls.";
const OdChar kUninitializedClass[] = u"uninitialized class";

OdString unknownMessage(unsigned int index) {
  OdString res;
  res.format(u"Unknown message (code: %d)", static_cast<int>(index));
  return res;
}

OdString className(const OdRxClass* cls) {
  if (!cls) return OdString(kUninitializedClass);
  return odrxClassName(cls);
}

}  // namespace

OdString odDefaultErrorMessageText(unsigned int index) {
  if (index < static_cast<unsigned int>(kOdResultCount)) return OdString(odResultMessage(static_cast<OdResult>(index)));
  if (index == kOdMsgNotThatKindOfClass) return OdString(kNotThatKindOfClassText);
  return unknownMessage(index);
}

void odSetErrorMessageSource(OdErrorMessageSourceFn source) {
  g_messageSource.store(source, std::memory_order_release);
}

OdString odErrorMessageText(unsigned int index) {
  if (index >= kOdMessageTableSize) return unknownMessage(index);
  OdErrorMessageSourceFn source = g_messageSource.load(std::memory_order_acquire);
  return source ? source(index) : odDefaultErrorMessageText(index);
}

// --- contexts --------------------------------------------------------------

OdString OdDefaultErrorContext::description() const {
  return odErrorMessageText(static_cast<unsigned int>(m_code));
}

OdString OdFileExceptionContext::description() const {
  // "%ls: \"%ls\". %ls"; an empty extra text (also one held only in narrow
  // form) gives an empty third part.
  OdString res = OdDefaultErrorContext::description();
  res += u": \"";
  res += m_fileName;
  res += u"\". ";
  if (!m_extraText.isEmpty()) res += m_extraText;
  return res;
}

OdString OdError_NotThatKindOfClassContext::description() const {
  OdString pattern = odErrorMessageText(kOdMsgNotThatKindOfClass);
  OdString res;
  res.format(pattern.c_str(), m_objectClassName.c_str(), m_wantedClassName.c_str());
  return res;
}

// --- OdError -----------------------------------------------------------------

OdError::OdError(OdResult code) : m_pContext(OdRxObjectImpl<OdDefaultErrorContext>::createObject(code)) {}

OdError::OdError(const OdString& description)
    : m_pContext(OdRxObjectImpl<OdUserErrorContext>::createObject(description)) {}

OdError::OdError(const OdString& description, const OdError& previousError)
    : m_pContext(OdRxObjectImpl<OdUserErrorContext>::createObject(description)) {
  m_pContext->setPreviousError(previousError.m_pContext.get());
}

OdError::OdError(OdErrorContext* context) : m_pContext(context) {}

OdError::~OdError() = default;

OdResult OdError::code() const {
  return m_pContext ? m_pContext->code() : eOk;
}

OdString OdError::description() const {
  if (!m_pContext) return OdString();
  OdString res = m_pContext->description();
  // The chain is walked with plain pointers: every link is held by the one
  // before it, and a cycle (a context linked to itself through the chain) is
  // cut after as many steps as there could be distinct contexts.
  const OdErrorContext* prev = m_pContext->getPreviousError();
  for (int guard = 0; prev && guard < 10000; ++guard) {
    res += u"\n Previous error: ";
    res += prev->description();
    prev = prev->getPreviousError();
    if (prev == m_pContext.get()) break;
  }
  return res;
}

void OdError::linkPreviousError(const OdError& other) {
  if (!m_pContext) return;
  // Linking an error to itself would make a reference cycle that is never
  // freed; such a request is ignored.
  if (other.m_pContext.get() == m_pContext.get()) return;
  m_pContext->setPreviousError(other.m_pContext.get());
}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass) {
  setContext(
      OdRxObjectImpl<OdError_NotThatKindOfClassContext>::createObject(className(objectClass), className(wantedClass)));
}

OdError_FileException::OdError_FileException(OdResult code, const OdString& fileName, const OdString& extraText) {
  setContext(OdRxObjectImpl<OdFileExceptionContext>::createObject(code, fileName, extraText));
}

void odThrowNotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass) {
  throw OdError_NotThatKindOfClass(objectClass, wantedClass);
}

void odThrowError(OdResult code) {
  throw OdError(code);
}
