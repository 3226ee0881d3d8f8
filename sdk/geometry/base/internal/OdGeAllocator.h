// Allocators of the geometry library's scratch memory: an abstract interface,
// a thin layer over the SDK heap, a heap layer whose blocks carry an array
// buffer header, and a stack-like arena with saved and restored states.
#pragma once

#include <cstddef>
#include <cstdint>

class OdGeAllocator {
public:
  virtual ~OdGeAllocator() = default;
  // A block of n bytes. Requests whose size cannot be represented (for example
  // a negative count converted to size_t) throw OdError eInvalidInput; heap
  // exhaustion throws OdError eOutOfMemory. Never null except where a class
  // says so for n = 0.
  virtual void* alloc(size_t n) = 0;
  virtual void free(void* p) = 0;
  virtual void freeAll() = 0;
  // alloc, then n zero bytes.
  void* allocZeroed(size_t n);
};

// The SDK heap. alloc(0) gives null; freeAll throws eNotApplicable
// "MallocAllocator does not support freeAll!".
class OdGeMallocAllocator : public OdGeAllocator {
public:
  void* alloc(size_t n) override;
  void free(void* p) override;
  void freeAll() override;
};

// The SDK heap with an array buffer header (reference count 1, grow length
// -50, physical length n in bytes, logical length 0) in front of every block,
// so that the block can become an array's buffer. The data is 16-aligned.
// freeAll throws eNotApplicable "ArrayBufferAllocator does not support freeAll!".
class OdGeArrayBufferAllocator : public OdGeAllocator {
public:
  // Size of the header in front of each block.
  static constexpr size_t kHeaderSize = 16;
  void* alloc(size_t n) override;
  void free(void* p) override;
  void freeAll() override;
};

extern OdGeMallocAllocator g_geMallocAllocator;
extern OdGeArrayBufferAllocator g_geArrayBufferAllocator;

// An arena: allocation bumps a pointer through a ring of blocks (the first
// usually a buffer lent by the caller), nothing is freed one by one, and the
// arena is rewound to a saved state or emptied at once. Requests too large for
// a block get heap blocks of their own, released on rewind.
class OdGeStackAllocator : public OdGeAllocator {
public:
  struct BlockHeader {
    int32_t size;  // of the whole block, header included; -1 for the sentinel
    bool owned;
    BlockHeader* newer;
    BlockHeader* older;
  };
  struct LargeHeader {
    LargeHeader* previous;
    int64_t size;
  };
  struct State {
    char* top;
    LargeHeader* largeHead;
  };
  static constexpr size_t kBlockHeaderSize = sizeof(BlockHeader);
  static constexpr size_t kLargeHeaderSize = sizeof(LargeHeader);

  OdGeStackAllocator();
  ~OdGeStackAllocator() override;
  OdGeStackAllocator(const OdGeStackAllocator&) = delete;
  OdGeStackAllocator& operator=(const OdGeStackAllocator&) = delete;

  // Lends a caller's buffer as the newest block. The header is placed at the
  // buffer rounded up to 16; a buffer too small for the header and one
  // aligned byte is ignored. The arena never frees it.
  void addBuffer(void* buffer, size_t size);
  void* alloc(size_t n) override { return allocAligned(n, 8); }
  // alignment: a power of two (at least 1).
  void* allocAligned(size_t n, size_t alignment);
  void free(void*) override {}
  // Releases the large allocations and rewinds to the oldest block.
  void freeAll() override;

  State getState() const { return State{m_top, m_largeHead}; }
  // Releases the large allocations made since s was taken and moves the top
  // back. A state that is no longer reachable (restored out of order) stops at
  // the empty list and the oldest block instead of running past them.
  void restoreState(const State& s);

  void setBlockSize(size_t size) { m_blockSize = size; }
  size_t blockSize() const { return m_blockSize; }
  int64_t heldCount() const { return m_heldCount; }
  int64_t heldBytes() const { return m_heldBytes; }
  char* top() const { return m_top; }

private:
  void* allocLarge(size_t request, size_t alignment, size_t headerAndSlack);
  void releaseLargeHead();
  void enterBlock(BlockHeader* block);

  BlockHeader m_sentinel;
  LargeHeader m_largeSentinel;
  LargeHeader* m_largeHead;
  BlockHeader* m_current;
  char* m_begin = nullptr;
  char* m_end = nullptr;
  char* m_top = nullptr;
  size_t m_blockSize = 16384;
  int64_t m_heldCount = 0;
  int64_t m_heldBytes = 0;
};

// Saves the arena's state on construction and restores it on every exit path.
class OdGeStackAllocatorScope {
public:
  explicit OdGeStackAllocatorScope(OdGeStackAllocator& arena) : m_arena(arena), m_state(arena.getState()) {}
  ~OdGeStackAllocatorScope() { m_arena.restoreState(m_state); }
  OdGeStackAllocatorScope(const OdGeStackAllocatorScope&) = delete;
  OdGeStackAllocatorScope& operator=(const OdGeStackAllocatorScope&) = delete;

private:
  OdGeStackAllocator& m_arena;
  OdGeStackAllocator::State m_state;
};
