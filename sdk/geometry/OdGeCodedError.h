// Errors of the geometry helpers that carry both a result code and a fixed
// message text.
#ifndef ODGECODEDERROR_H_INCLUDED
#define ODGECODEDERROR_H_INCLUDED

#include "OdResult.h"
#include "OdString.h"

// Throws an OdError whose code is code and whose description is text.
[[noreturn]] void odGeThrowCodedError(OdResult code, const OdString& text);
[[noreturn]] void odGeThrowCodedError(OdResult code, const char* text);

#endif  // ODGECODEDERROR_H_INCLUDED
