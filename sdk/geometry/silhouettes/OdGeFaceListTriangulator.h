// Triangulation of face lists with holes into fan triangles for shell output.
//
// Input face list: loops of 32-bit integers, each a count followed by that
// many vertex indices. A positive count starts a face with its outer loop; a
// negative count -n is a hole of n indices in the face before it.
// Output face list: 3 and three vertex indices per triangle.
#ifndef ODGEFACELISTTRIANGULATOR_H_INCLUDED
#define ODGEFACELISTTRIANGULATOR_H_INCLUDED

#include <cstdint>

#include "OdArray.h"
#include "OdGePoint3d.h"

// Triangulates the faces of [begin, end) over points. Every face is projected
// onto the plane of its outer loop (Newell normal) before tessellation, so
// faces of any orientation in space are handled. Answers true when every
// polygon the tessellator produced is clean. An empty input, and a malformed
// one (a count of 0 or past the end, a leading hole, an index outside the
// points), give false with an empty output.
bool odGeTriangulateFaceList(const OdGePoint3d* points, int pointCount, const int32_t* begin, const int32_t* end,
                             OdArray<int32_t>& faces, double tolerance);

// Empties the four lists of a renderer mesh record in their order (points,
// entries, vertex records, face list).
template <class A, class B, class C, class D>
void odGeResetMeshRecord(A& points, B& entries, C& vertices, D& faceList) {
  points.clear();
  entries.clear();
  vertices.clear();
  faceList.clear();
}

#endif  // ODGEFACELISTTRIANGULATOR_H_INCLUDED
