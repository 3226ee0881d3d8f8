// The process-wide hook where a host installs its assertion handler, and a
// small test for empty narrow text.
#pragma once

#include "sdk/runtime/base/DvCommon.h"

// Handler: expression, file name, line number.
typedef void (*OdAssertFuncPtr)(const char* expression, const char* fileName, int lineNumber);

// Installs the handler (null installs the empty handler) and returns the one
// installed before. The hook only stores and exchanges the handler.
OdAssertFuncPtr odSetAssertCallback(OdAssertFuncPtr handler);

// True when the pointer is null or the text is empty.
bool odIsEmptyCString(const char* text);
