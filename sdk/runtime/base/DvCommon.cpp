#include "sdk/runtime/base/DvCommon.h"

#include <cstdio>

void OdAssert(const char* expression, const char* fileName, int lineNumber) {
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression ? expression : "",
               fileName ? fileName : "", lineNumber);
}

void OdAssertGroup(const char* group, const char* expression, const char* fileName, int lineNumber) {
  std::fprintf(stderr, "Assertion failed [%s]: %s, file %s, line %d\n", group ? group : "",
               expression ? expression : "", fileName ? fileName : "", lineNumber);
}
