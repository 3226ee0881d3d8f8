#include "sdk/runtime/base/OdAssertHook.h"

#include <atomic>

namespace {
void emptyAssertHandler(const char*, const char*, int) {}

std::atomic<OdAssertFuncPtr> g_assertHandler{&emptyAssertHandler};
}  // namespace

OdAssertFuncPtr odSetAssertCallback(OdAssertFuncPtr handler) {
  return g_assertHandler.exchange(handler ? handler : &emptyAssertHandler);
}

bool odIsEmptyCString(const char* text) {
  return text == nullptr || *text == '\0';
}
