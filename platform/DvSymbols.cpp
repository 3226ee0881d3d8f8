#include "platform/DvSymbols.h"

#include <dlfcn.h>

namespace dv {
void* loadedSymbol(const char* name) {
  if (!name || !*name) return nullptr;
  return ::dlsym(RTLD_DEFAULT, name);
}
}  // namespace dv
