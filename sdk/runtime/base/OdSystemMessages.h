// The system message table: 908 texts. Entries 0..503 are the messages of
// the result codes; the entries from 504 on are texts that other parts of the
// SDK format through the system services (reports, warnings, errors).
#pragma once

#include "sdk/runtime/base/DvCommon.h"

constexpr unsigned int kOdSystemMessageCount = 908;

// Message numbers named by the runtime.
constexpr unsigned int kOdMsgErrorUnloadingModule = 856;  // module name, error description

// The text of an entry (narrow, ASCII, printf-style placeholders with %ls for
// wide texts); null for a number of 908 or more, or for an entry whose text
// has not been filled in yet.
const char* odSystemMessage(unsigned int messageNumber);
