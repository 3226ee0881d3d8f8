// Error reporting of the geometry library.
//
// Geometry code never throws directly for bad geometric input: it calls the
// process-wide callback odGeErrorFunc with a result code. The default callback
// throws an OdError carrying the code; a host may install one that returns, in
// which case every operation goes on with its documented fallback value.
#pragma once

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGe.h"
#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/base/OdString.h"

typedef void (*OdGeErrorFuncPtr)(OdResult code);

// The installed callback; starts as odGeDefaultErrorFunc.
extern OdGeErrorFuncPtr odGeErrorFunc;

// Throws an OdError with the code.
[[noreturn]] void odGeDefaultErrorFunc(OdResult code);

// The name of an entity kind ("kLine3d"), "???" outside 0..81.
OdString odGeEntityKindName(int kind);

// Context of a not-implemented error. The message keeps a leading "%s" that is
// replaced by the message text of its code (3) when the description is asked.
class OdGeNotImplementedAtErrorContext : public OdErrorContext {
public:
  explicit OdGeNotImplementedAtErrorContext(const OdString& message) : m_message(message) {}
  OdString description() const override;
  OdResult code() const override { return eNotImplementedYet; }
  const OdString& message() const { return m_message; }

private:
  OdString m_message;
};

// The error thrown for an operation an entity kind does not implement.
class OdError_GeNotImplemted : public OdError {
public:
  explicit OdError_GeNotImplemted(const OdString& message);
};

// The not-implemented protocol of the implementation classes: reports code 3
// through the callback; an OdError of code 3 coming back is replaced by
// OdError_GeNotImplemted whose text names the operation (for example
// "OdGeCurve3dImpl::getSplitCurves") and the entity kind; any other OdError is
// passed on. Returns when the callback returns; the caller then goes on with
// its fallback result.
void odGeReportNotImplemented(const char* qualifiedOperation, int entityKind);
