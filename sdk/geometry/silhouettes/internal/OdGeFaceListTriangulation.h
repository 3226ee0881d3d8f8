// Triangulation of a face list with holes into fan triangles for shell output.
#pragma once

#include <cstdint>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint3d.h"

// The face list [begin, end) is made of loops: a count n > 0 and n vertex
// indices start a face (its outer loop); a count -n and n indices is a hole
// of the face before it. Each face is projected onto the plane of its outer
// loop (Newell normal), tessellated, and written to out as 3 and three point
// indices per triangle. True when every polygon the tessellator produced is
// clean; false for an empty list and for a malformed one (a count of 0 or
// running past the end, an index outside the points, a leading hole), in
// which case out holds the triangles of the faces before the fault.
bool odGeTriangulateFaceList(const OdGePoint3d* points, int pointCount, const int32_t* begin, const int32_t* end,
                             OdArray<int32_t>& out, double tolerance);
