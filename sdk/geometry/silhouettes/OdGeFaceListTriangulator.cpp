// Triangulation of face lists through the contour tessellator.
#include "silhouettes/OdGeFaceListTriangulator.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "OdGePoint2dArray.h"
#include "OdGeTess.h"
#include "OdGeVector3d.h"

namespace {

struct Loop {
  const int32_t* indices;
  int count;
  bool hole;
};

// Splits the input into loops; false on any malformed loop.
bool readLoops(const int32_t* begin, const int32_t* end, int pointCount, std::vector<Loop>& loops) {
  const int32_t* p = begin;
  while (p < end) {
    const int32_t c = *p++;
    if (c == 0 || c == INT32_MIN) return false;
    const bool hole = c < 0;
    const int64_t n = hole ? -static_cast<int64_t>(c) : c;
    if (hole && loops.empty()) return false;
    if (n > end - p) return false;
    for (int64_t i = 0; i < n; ++i)
      if (p[i] < 0 || p[i] >= pointCount) return false;
    loops.push_back(Loop{p, static_cast<int>(n), hole});
    p += n;
  }
  return true;
}

// The unit Newell normal of a loop, or zero for a degenerate one.
OdGeVector3d newellNormal(const OdGePoint3d* points, const Loop& loop) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  for (int i = 0; i < loop.count; ++i) {
    const OdGePoint3d& a = points[loop.indices[i]];
    const OdGePoint3d& b = points[loop.indices[(i + 1) % loop.count]];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0.0) || !std::isfinite(len)) return OdGeVector3d(0.0, 0.0, 0.0);
  return OdGeVector3d(nx / len, ny / len, nz / len);
}

}  // namespace

bool odGeTriangulateFaceList(const OdGePoint3d* points, int pointCount, const int32_t* begin, const int32_t* end,
                             OdArray<int32_t>& faces, double tolerance) {
  faces.clear();
  if (!begin || !end || begin >= end) return false;
  std::vector<Loop> loops;
  if (!points || pointCount <= 0 || !readLoops(begin, end, pointCount, loops)) return false;

  bool clean = true;
  OdIntPtr running = 1;
  size_t li = 0;
  std::vector<int32_t> localToGlobal;
  OdGePoint2dArray local;
  while (li < loops.size()) {
    size_t faceEnd = li + 1;
    while (faceEnd < loops.size() && loops[faceEnd].hole) ++faceEnd;

    // The face's own vertices, projected onto the plane of its outer loop.
    localToGlobal.clear();
    for (size_t k = li; k < faceEnd; ++k)
      for (int i = 0; i < loops[k].count; ++i) localToGlobal.push_back(loops[k].indices[i]);
    const OdGeVector3d n = newellNormal(points, loops[li]);
    OdGeVector3d u(1.0, 0.0, 0.0), v(0.0, 1.0, 0.0);
    if (n.x != 0.0 || n.y != 0.0 || n.z != 0.0) {
      // A reference axis least aligned with the normal gives a stable basis.
      const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
      const OdGeVector3d ref = (ax <= ay && ax <= az) ? OdGeVector3d(1, 0, 0)
                               : (ay <= az)           ? OdGeVector3d(0, 1, 0)
                                                      : OdGeVector3d(0, 0, 1);
      u = ref.crossProduct(n);
      u /= u.length();
      v = n.crossProduct(u);
    }
    const OdGePoint3d& o = points[localToGlobal.front()];
    local.clear();
    for (int32_t g : localToGlobal) {
      const OdGePoint3d& p = points[g];
      const OdGeVector3d d(p.x - o.x, p.y - o.y, p.z - o.z);
      local.append(OdGePoint2d(d.dotProduct(u), d.dotProduct(v)));
    }

    const int localCount = static_cast<int>(local.size());
    OdGeTess::ContourPtr chain, last;
    int next = 0;
    for (size_t k = li; k < faceEnd; ++k) {
      OdGeTess::ContourPtr c = OdGeTess::Contour::create(local.getPtr(), localCount);
      for (int i = 0; i < loops[k].count; ++i) c->appendVertex(next++, running++);
      if (last.isNull())
        chain = c;
      else
        last->setNext(c.get());
      last = c;
    }
    OdGeTess::ContourPtr result = OdGeTess::Contour::prepareContours(chain.get(), 0, tolerance);
    for (OdGeTess::Contour* c = result.get(); c; c = c->next()) {
      if (c->state() & 3) clean = false;
      OdGeTess::Vertex* h = c->head();
      if (!h || h->next == h || h->next->next == h) continue;
      for (OdGeTess::Vertex* a = h->next; a->next != h; a = a->next) {
        faces.append(3);
        faces.append(localToGlobal[static_cast<size_t>(h->index)]);
        faces.append(localToGlobal[static_cast<size_t>(a->index)]);
        faces.append(localToGlobal[static_cast<size_t>(a->next->index)]);
      }
    }
    li = faceEnd;
  }
  return clean;
}
