// Path helpers over Windows-style paths held in drawings (the backslash is
// the only separator; components compare code unit by code unit), and errors
// that carry a narrow message text.
#pragma once

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"

// Removes "\.\" and "\..\" components in place; false when a ".." has no
// component before it (the path is then left partly cleaned).
bool odNormalizePath(OdString& path);

// The directory target relative to base ("..\c\d\", ".\b\"); false, out
// untouched, when there is none (empty paths, different first components).
bool odRelativeDirectoryPath(const OdString& base, const OdString& target, OdString& out);

// An error whose description is the message and whose previous error is an
// OdError of the code.
OdError odErrorWithMessage(OdResult code, const char* message);
// The same with the message formatted printf-style.
OdError odErrorWithFormat(OdResult code, const char* format, ...);
