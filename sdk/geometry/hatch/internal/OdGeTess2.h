// Polygon contour tessellation: a polygon with holes becomes convex pieces
// (bridging the holes into the outer ring, then cutting at reflex and nearly
// straight vertices), which callers emit as triangle fans.
//
// Why there is a second contour tessellator (OdGeTess): the two must
// give different pieces for the same polygon, so one cannot serve the other's
// callers. Here the outer ring and every piece run counter-clockwise, and the
// callers' fans inherit that winding; OdGeTess's run clockwise. The crossing
// tests here are exact parametric tests that exclude edges by ring node, and a
// hole bridged to another hole absorbs it and bridging restarts from the first
// hole, so the bridges and diagonals chosen differ from OdGeTess's. The records
// come from a caller's memory holder and are freed all at once. Failures are
// absorbed here (an unbridged hole is dropped with kWorkHoleNotBridged set, a
// piece that cannot be cut is returned whole); OdGeTess reports them so that
// its triangulating callers fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

namespace OdGeTess2 {

struct Contour;
class MemoryHolder;

struct Vertex {
  Contour* owner;
  Vertex* next;
  Vertex* prev;
  int32_t pointIndex;
  int32_t userValue;  // bridge and diagonal copies carry 0
};

// Work flag bits.
enum : uint32_t {
  kWorkDegenerateOrUnsplit = 0x1,  // outer contour degenerate / a vertex found no diagonal
  kWorkHoleNotBridged = 0x2        // set on the outer contour
};

struct Contour {
  MemoryHolder* holder;
  Vertex* firstVertex;
  Contour* nextContour;
  const void* points;         // OdGePoint2d (geometry flag bit 0) or OdGePoint3d
  uint32_t geometryFlags;     // bit 0: 2d points
  uint32_t orientationFlags;  // bit 0: counter-clockwise
  uint32_t workFlags;
  double tolerance;

  // Appends a vertex at the end of the ring (just before the first vertex).
  Vertex* addVertex(int32_t pointIndex, int32_t userValue);
  OdGePoint2d point(const Vertex* v) const;
  size_t vertexCount() const;
};

class MemoryHolder {
public:
  virtual Vertex* allocVertex() = 0;
  virtual void freeVertex(Vertex* v) = 0;
  virtual Contour* allocContour() = 0;
  virtual void freeContour(Contour* c) = 0;
  virtual ~MemoryHolder() = default;
};

// Block allocator whose free operations do nothing: everything goes with the
// holder. Blocks hold at least 16 records.
class OptimizedHolder : public MemoryHolder {
public:
  OptimizedHolder(size_t vertexBlock, size_t contourBlock);
  Vertex* allocVertex() override;
  void freeVertex(Vertex*) override {}
  Contour* allocContour() override;
  void freeContour(Contour*) override {}

private:
  template <class T>
  struct Pool {
    size_t blockSize = 16;
    size_t used = 0;
    std::vector<std::unique_ptr<T[]>> blocks;
    T* take() {
      if (blocks.empty() || used == blockSize) {
        blocks.emplace_back(new T[blockSize]());
        used = 0;
      }
      return &blocks.back()[used++];
    }
  };
  Pool<Vertex> m_vertices;
  Pool<Contour> m_contours;
};

// A new empty contour over the caller's points.
Contour* createContour(const void* points, bool points2d, MemoryHolder* holder);

// Links B's ring into A's ring through the bridge a-b; B is left empty.
void joinContours(Contour* a, Vertex* va, Contour* b, Vertex* vb);

// Flags bit 0: work on a copy of the list; bit 2: skip hole bridging.
// tolerance < 0: its absolute value; > 0: times the size of the outer contour;
// 0: 1e-9 times that size. Returns the first contour of the result list.
// Callers test kWorkHoleNotBridged on the first contour and
// kWorkDegenerateOrUnsplit on every piece: such a result is not a sound
// covering of the polygon.
Contour* tessellateContours(Contour* first, uint32_t flags, double tolerance);

}  // namespace OdGeTess2
