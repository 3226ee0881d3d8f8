// Errors of the geometry helpers that carry both a result code and a fixed
// message text.
#pragma once

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/base/OdString.h"

// Throws an OdError whose code is code and whose description is text.
[[noreturn]] void odGeThrowCodedError(OdResult code, const OdString& text);
[[noreturn]] void odGeThrowCodedError(OdResult code, const char* text);

// The context such an error carries, for error classes of their own that set
// it.
OdErrorContextPtr odGeCodedErrorContext(OdResult code, const OdString& text);
