#include "sdk/runtime/base/OdAlloc.h"

#include <cstdlib>

void* odMemAlloc(size_t size) {
  return size ? std::malloc(size) : nullptr;
}

void* odMemRealloc(void* block, size_t newSize, size_t /*oldSize*/) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newSize);
}

void odMemFree(void* block) {
  std::free(block);
}
