// Preparation of polygons with holes for triangulation.
//
// A chain of contours over one shared vertex array: the first contour is the
// outer boundary, the following ones are holes. prepareContours removes
// repeated vertices, orients the outer contour and the holes oppositely
// (outer: A > 0 with A = ½ Σ (y_i·x_{i+1} − y_{i+1}·x_i), i.e. clockwise with y
// up), bridges every hole into a contour that sees it and cuts contours along
// diagonals until each can be fanned from its head vertex.
//
// Why there is a second contour tessellator (OdGeTess2): the two must
// give different pieces for the same polygon, so one cannot serve the other's
// callers. Here the outer ring and every piece run clockwise (y up), so the
// face-list triangulation emits its triangles with that winding; OdGeTess2's
// pieces run counter-clockwise. The crossing tests here are tolerance-aware (an
// edge start within the tolerance counts, its end does not) and exclude edges
// by vertex index, where OdGeTess2 uses exact parametric tests and excludes by
// ring node, so the chosen bridges and diagonals differ; a hole is merged into
// whichever contour owns the chosen vertex and bridging goes on with the next
// hole, where OdGeTess2 restarts from the first hole. Failures are reported
// here (state bits, and odGeTessTriangulate answers false) so that the caller
// can fail; OdGeTess2 absorbs them (an unbridged hole is dropped, a piece that
// cannot be cut is returned whole).
#pragma once

#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/runtime/base/RxObject.h"

namespace OdGeTess {

class Contour;
typedef OdSmartPtr<Contour> ContourPtr;

// A node of a contour's ring. value is carried with the edge that starts here.
struct Vertex {
  Contour* owner = nullptr;
  Vertex* next = nullptr;
  Vertex* prev = nullptr;
  int index = 0;
  OdIntPtr value = 0;
};

class Contour : public OdRxObject {
public:
  // State bits.
  enum { kDegenerate = 1, kHoleNotBridged = 2 };

  // Over 2d vertices or over 3d vertices (x and y used); the array must outlive
  // the chain.
  Contour(const OdGePoint2d* vertices, int count);
  Contour(const OdGePoint3d* vertices, int count);
  ~Contour() override;

  static ContourPtr create(const OdGePoint2d* vertices, int count);
  static ContourPtr create(const OdGePoint3d* vertices, int count);

  // A new node at the end of the ring (eInvalidIndex outside the array).
  void appendVertex(int index, OdIntPtr value = 0);
  // Reverses the ring; every edge keeps its value; toggles the orientation bit.
  void reverse();

  Vertex* head() const { return m_head; }
  Contour* next() const { return m_next.get(); }
  void setNext(Contour* next) { m_next = next; }
  double tolerance() const { return m_tolerance; }
  void setTolerance(double t) { m_tolerance = t; }
  OdUInt8 state() const { return m_state; }
  bool orientation() const { return (m_orientation & 1) != 0; }
  int vertexCount() const;

  bool isDegenerateRing() const { return !m_head || m_head->next == m_head->prev; }
  bool isTriangleRing() const { return m_head && m_head->next->next == m_head->prev; }

  OdGePoint2d point(int index) const;
  OdGePoint2d point(const Vertex* v) const { return point(v->index); }
  // A (absolute) or A with coordinates taken relative to the head vertex.
  double signedArea(bool relative) const;
  double areaTolerance(double x, bool relative) const;

  // Prepares the chain; returns the chain to triangulate (a deep copy when
  // flags bit 0 is set). tolerance < 0: −tolerance absolute; > 0: relative to
  // the first contour's size; 0: 1e-9 of the size. Flags bit 2 splits even when
  // the contours could not be normalised.
  static ContourPtr prepareContours(Contour* chain, int flags, double tolerance);

private:
  friend class ChainWorker;
  Vertex* m_head = nullptr;
  ContourPtr m_next;
  const OdGePoint2d* m_p2d = nullptr;
  const OdGePoint3d* m_p3d = nullptr;
  int m_count = 0;
  OdUInt8 m_flags = 0;
  OdUInt8 m_orientation = 0;
  OdUInt8 m_state = 0;
  double m_tolerance = 0.0;
};

}  // namespace OdGeTess

// Triangulates polygons with holes: each entry of contours lists the vertex
// indices of one contour, the outer boundary first, then its holes. The
// triangles (three vertex indices each) are appended to triangles. False when
// a contour could not be prepared (degenerate outer boundary, a hole that
// could not be bridged, a contour that could not be split).
bool odGeTessTriangulate(const OdGePoint2dArray& vertices, const OdArray<OdArray<int>>& contours,
                         OdArray<int>& triangles, double tolerance = 0.0);

// Triangulates a polygon (any self-crossings resolved even-odd): the output
// points are the triangles' vertices as (x, y, 0) transformed by the matrix, the
// face list holds 3 and the three point indices per triangle. Returns the
// number of triangles.
int odGeTriangulatePolygon2d(const OdGePoint2d* points, int count, OdArray<int>& faces, OdArray<OdGePoint3d>& out,
                             const class OdGeMatrix3d& matrix);
