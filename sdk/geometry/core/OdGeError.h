// Error reporting of the geometry library.
//
// Geometry code never throws directly for bad geometric input: it calls the
// process-wide callback odGeErrorFunc with a result code. The default callback
// throws an OdError carrying the code; a host may install one that returns, in
// which case every operation goes on with its documented fallback value.
#ifndef ODGEERROR_H_INCLUDED
#define ODGEERROR_H_INCLUDED

#include "OdGe.h"
#include "OdResult.h"

typedef void (*OdGeErrorFuncPtr)(OdResult code);

// The installed callback; starts as odGeDefaultErrorFunc.
extern OdGeErrorFuncPtr odGeErrorFunc;

// Throws an OdError with the code.
[[noreturn]] void odGeDefaultErrorFunc(OdResult code);

// Reports a code through the installed callback (reads the pointer once).
inline void odGeReportError(OdResult code) { odGeErrorFunc(code); }

#endif  // ODGEERROR_H_INCLUDED
