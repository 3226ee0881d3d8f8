// The code-page conversions over the SDK's own containers: copy-on-write arrays
// that end in a NUL element, and wide and narrow strings.
#pragma once

#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdString.h"

// Fill the array with the converted text followed by a NUL element.
void odCpNarrowToWide(OdCodePageId id, const char* bytes, int length, OdArray<OdChar>& units);
void odCpWideToNarrow(OdCodePageId id, const OdChar* units, int length, OdArray<char>& bytes);
bool odCpUtf8ToWide(const char* bytes, int length, OdArray<OdChar>& units);
void odCpWideToUtf8(const OdChar* units, int count, OdArray<char>& bytes);

OdString odCpExpandEscapes(const OdString& text);
OdCodePageId odCpFromBigFont(const OdString& path);

double odTextChecksumNarrow(const OdAnsiString& text);
double odTextChecksumWide(const OdString& text);
