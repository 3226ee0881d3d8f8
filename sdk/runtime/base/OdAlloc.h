// The SDK's heap: every runtime buffer (strings, arrays) comes from here.
#pragma once

#include <cstddef>

// A block of at least size bytes from the C heap; null when size is 0 or the
// heap is exhausted (no exception: callers turn null into eOutOfMemory).
void* odMemAlloc(size_t size);
// Resizes a block (oldSize is not used); a new size of 0 frees the block and
// returns null; null on failure, the old block then unchanged.
void* odMemRealloc(void* block, size_t newSize, size_t oldSize);
// Returns a block to the heap; null does nothing.
void odMemFree(void* block);
