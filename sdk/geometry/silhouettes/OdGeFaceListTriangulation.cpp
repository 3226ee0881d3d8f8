// Face-list triangulation through the contour tessellator.
#include "sdk/geometry/silhouettes/internal/OdGeFaceListTriangulation.h"

#include <cmath>
#include <vector>

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeTess.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

struct Loop {
  const int32_t* indices;
  int count;
};

// The face's points in the plane of its outer loop: the Newell normal of the
// outer loop and two axes perpendicular to it. Faces in any orientation (not
// only those facing z) tessellate the same way.
void projectFace(const OdGePoint3d* points, const Loop& outer, OdGeVector3d& xAxis, OdGeVector3d& yAxis) {
  OdGeVector3d n(0, 0, 0);
  for (int i = 0; i < outer.count; ++i) {
    const OdGePoint3d& a = points[outer.indices[i]];
    const OdGePoint3d& b = points[outer.indices[(i + 1) % outer.count]];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const double len = n.length();
  if (!(len > 0.0) || !std::isfinite(len)) {
    xAxis = OdGeVector3d(1, 0, 0);
    yAxis = OdGeVector3d(0, 1, 0);
    return;
  }
  n = n / len;
  // A stable perpendicular: cross with the axis least aligned with n.
  const OdGeVector3d ref = std::fabs(n.x) < 0.6 ? OdGeVector3d(1, 0, 0) : OdGeVector3d(0, 1, 0);
  xAxis = ref.crossProduct(n);
  xAxis = xAxis / xAxis.length();
  yAxis = n.crossProduct(xAxis);
}

}  // namespace

bool odGeTriangulateFaceList(const OdGePoint3d* points, int pointCount, const int32_t* begin, const int32_t* end,
                             OdArray<int32_t>& out, double tolerance) {
  out.clear();
  if (!begin || !end || begin >= end) return false;
  bool clean = true;
  const int32_t* cur = begin;
  std::vector<Loop> loops;
  std::vector<int32_t> globalOf;
  std::vector<OdGePoint2d> local;
  while (cur < end) {
    loops.clear();
    // Gather the face: an outer loop and the holes after it, checked against
    // the list's end and the point count before anything is read.
    bool first = true;
    while (cur < end) {
      const int32_t c = *cur;
      if (first ? c <= 0 : c >= 0) {
        if (first) return false;  // a leading hole or a zero count
        break;
      }
      if (c == INT32_MIN) return false;
      const int n = c > 0 ? c : -c;
      if (n > end - cur - 1) return false;
      for (int i = 1; i <= n; ++i)
        if (cur[i] < 0 || cur[i] >= pointCount) return false;
      loops.push_back(Loop{cur + 1, n});
      cur += n + 1;
      first = false;
    }
    OdGeVector3d xAxis, yAxis;
    projectFace(points, loops[0], xAxis, yAxis);
    local.clear();
    globalOf.clear();
    for (const Loop& l : loops) {
      for (int i = 0; i < l.count; ++i) {
        const OdGeVector3d p = points[l.indices[i]].asVector();
        local.push_back(OdGePoint2d(p.dotProduct(xAxis), p.dotProduct(yAxis)));
        globalOf.push_back(l.indices[i]);
      }
    }
    OdGeTess::ContourPtr chain, last;
    int next = 0;
    for (const Loop& l : loops) {
      OdGeTess::ContourPtr c = OdGeTess::Contour::create(local.data(), static_cast<int>(local.size()));
      for (int i = 0; i < l.count; ++i, ++next) c->appendVertex(next);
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
      if (!h || c->isDegenerateRing()) continue;
      for (OdGeTess::Vertex* v = h->next; v->next != h; v = v->next) {
        out.append(3);
        out.append(globalOf[h->index]);
        out.append(globalOf[v->index]);
        out.append(globalOf[v->next->index]);
      }
    }
  }
  return clean;
}
