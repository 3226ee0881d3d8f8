// Per-class block pools of the geometry implementation objects.
//
// Each pooled implementation class draws its storage from a heap of its own
// that keeps released blocks on a free list and hands them out again. Setting
// the environment variable OD_GEHEAP_DISABLE to "true" or "1" (any letter case)
// before the first heap is made sends every request straight to the
// general-purpose heap instead.
//
// Heaps are created on first use and never destroyed: static geometry objects
// may still release their implementations while the process exits.
#pragma once

#include <cstddef>
#include <mutex>

class OdGeHeap {
public:
  // A heap serving blocks whose payload is blockSize bytes.
  explicit OdGeHeap(size_t blockSize);
  OdGeHeap(const OdGeHeap&) = delete;
  OdGeHeap& operator=(const OdGeHeap&) = delete;

  // The payload of a block. A request of size 0 gives null; any other size
  // must be the heap's block size (a larger subclass that inherits the pooled
  // allocation is refused with eInvalidInput). Out of memory: eOutOfMemory.
  void* allocate(size_t size);
  // Gives a block back (null does nothing).
  void release(void* payload);
  // Frees the cached free blocks; blocks in use stay valid.
  void releaseCachedBlocks();

  size_t blockSize() const { return m_blockSize; }
  int blocksInUse() const;
  int blocksCached() const;

  // Whether the heaps are disabled for this process (decided by the first heap).
  static bool isDisabled();
  // The rule applied to the variable's value: "true" or "1", any letter case.
  static bool disablingValue(const char* value);

private:
  struct Block;
  Block* m_inUse = nullptr;
  Block* m_free = nullptr;
  int m_nInUse = 0;
  int m_nFree = 0;
  size_t m_blockSize;
  mutable std::recursive_mutex m_lock;
};

// The heap of one pooled class, made on first use (thread-safe) and kept for
// the whole process.
template <class T>
OdGeHeap& odGeHeapFor() {
  static OdGeHeap* const heap = new OdGeHeap(sizeof(T));
  return *heap;
}

// Frees the cached blocks of every heap. Only while no other thread uses
// geometry (the database root module calls it when it shuts down).
void odGeHeapReleaseCachedBlocks();

// Allocation operators of a pooled implementation class.
#define ODGE_HEAP_OPERATORS(ClassName)              \
  static void* operator new(size_t size) {          \
    return odGeHeapFor<ClassName>().allocate(size); \
  }                                                 \
  static void operator delete(void* payload) {      \
    odGeHeapFor<ClassName>().release(payload);      \
  }                                                 \
  static void* operator new(size_t, void* place) {  \
    return place;                                   \
  }                                                 \
  static void operator delete(void*, void*) {}
