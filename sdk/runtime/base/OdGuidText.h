// Reading GUID texts back into GUID values.
#pragma once

#include "sdk/runtime/base/OdGUID.h"

// Removes '-', '{', '}', '(' and ')', folds to lower case and reads
// 32 hexadecimal digits as the parts in order (8, 4, 4 and eight times 2);
// parts the text does not supply stay zero, as a scan that stops early
// leaves them.
OdGUID odGuidFromString(const char* text);

// The null GUID.
const OdGUID& odNullGuid();
