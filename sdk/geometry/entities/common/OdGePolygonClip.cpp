// Polygon clipping and splitting, planar polygon predicates, polygon
// intersection through Clipper.
#include "sdk/geometry/entities/common/OdGePolygonClip.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"

namespace {
double cross2(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.x * b.y - a.y * b.x;
}

// Intersection of the segment p→q with the infinite line through l along dir:
// false when they are parallel (within vectorTolerance) or meet outside the
// segment (beyond pointTolerance).
bool segmentMeetsLine2d(const OdGePoint2d& p, const OdGePoint2d& q, const OdGePoint2d& l, const OdGeVector2d& dir,
                        const OdGeTolerance& tol, OdGePoint2d& x) {
  const OdGeVector2d d = q - p;
  const double ld = d.length(), ll = dir.length();
  if (ld == 0.0 || ll == 0.0) return false;
  const double denom = cross2(d, dir);
  if (!(std::fabs(denom) > tol.vectorTolerance() * ld * ll)) return false;
  const double t = cross2(l - p, dir) / denom;
  const double tp = tol.pointTolerance();
  if (!(t * ld >= -tp && (t - 1.0) * ld <= tp)) return false;
  x = p + d * t;
  return true;
}

template <class P>
void addPoint(OdArray<P>& out, const P& p, const OdGeTolerance& tol) {
  if (!out.isEmpty() && out.last().isEqualTo(p, tol)) return;
  out.append(p);
}

template <class P>
void closeRing(OdArray<P>& out, const OdGeTolerance& tol) {
  if (out.size() > 1 && out.last().isEqualTo(out.first(), tol)) out.removeLast();
}
}  // namespace

void odGeClipPolygon2dByHalfPlane(const OdGePoint2d* points, int count, OdGePoint2dArray& out, const OdGePoint2d& l,
                                  const OdGeVector2d& n, const OdGeTolerance& tol) {
  OdGePoint2dArray res;
  if (points && count > 0) {
    res.reserve(static_cast<unsigned int>(count) + 1);
    const OdGeVector2d dir(-n.y, n.x);
    for (int i = 0; i < count; ++i) {
      const OdGePoint2d& p = points[i];
      const OdGePoint2d& q = points[(i + 1) % count];
      const double dp = (p - l).dotProduct(n), dq = (q - l).dotProduct(n);
      const bool pin = dp >= 0.0, qin = dq >= 0.0;
      if (!pin && !qin) continue;
      if (pin && qin) {
        addPoint(res, p, tol);
        addPoint(res, q, tol);
        continue;
      }
      OdGePoint2d x;
      if (!segmentMeetsLine2d(p, q, l, dir, tol, x)) {
        // The ends straddle the line although the intersection service does
        // not find it: interpolate by the signed distances.
        x = p + (q - p) * (dp / (dp - dq));
      }
      if (pin) {
        addPoint(res, p, tol);
        addPoint(res, x, tol);
      } else {
        addPoint(res, x, tol);
        addPoint(res, q, tol);
      }
    }
    closeRing(res, tol);
  }
  out = res;
}

namespace {
// 0 kept whole, 1 shortened, 2 removed.
int clipSegment(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& q, const OdGeVector3d& n,
                const OdGeTolerance& tol) {
  const double t = tol.vectorTolerance();
  // Signed distances from the feet along the normal.
  const double nn = n.lengthSqrd();
  if (!(nn > 0.0)) return 0;
  const double ds = n.dotProduct(start - q) / std::sqrt(nn);
  const double de = n.dotProduct(end - q) / std::sqrt(nn);
  if (ds >= -t && de >= -t) return 0;
  if (ds <= t && de <= t) return 2;
  OdGePoint3d x;
  bool inPlane = false;
  if (!odGeIntersectLinePlane(q, n, start, end - start, inPlane, x, tol) || inPlane) {
    // The ends straddle the plane although the intersection service does not
    // find it: interpolate by the signed distances.
    x = start + (end - start) * (ds / (ds - de));
  }
  if (ds >= -1e-10)
    end = x;
  else if (de >= -1e-10)
    start = x;
  return 1;
}
}  // namespace

bool odGeClipSegmentByPlane(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& q, const OdGeVector3d& n,
                            const OdGeTolerance& tol) {
  return clipSegment(start, end, q, n, tol) != 0;
}

void odGeClipPolygon3dByPlane(const OdGePoint3dArray& points, OdGePoint3dArray& out, const OdGePoint3d& q,
                              const OdGeVector3d& n, const OdGeTolerance& tol) {
  OdGePoint3dArray res;
  const int count = static_cast<int>(points.size());
  if (count > 0) {
    res.reserve(static_cast<unsigned int>(count) + 1);
    for (int i = 0; i < count; ++i) {
      OdGePoint3d s = points[static_cast<unsigned int>(i)];
      OdGePoint3d e = points[static_cast<unsigned int>((i + 1) % count)];
      if (clipSegment(s, e, q, n, tol) == 2) continue;  // removed
      addPoint(res, s, tol);
      addPoint(res, e, tol);
    }
    closeRing(res, tol);
  }
  out = res;
}

namespace {
// The walk of the split, shared by the 2d and 3d forms. Traits supply the
// inside test and the edge crossing.
template <class P, class Traits>
bool splitPolygon(const OdArray<P>& poly, OdArray<OdArray<P>>& out, const Traits& tr, double tolV) {
  const int n = static_cast<int>(poly.size());
  out.clear();
  if (n == 0) return true;
  auto at = [&](int i) -> const P& { return poly[static_cast<unsigned int>(((i % n) + n) % n)]; };
  auto degenerate = [&](int g) { return at(g).isEqualTo(at(g + 1), odGeGlobalTolerance); };
  int first = -1;
  for (int g = 0; g < n && first < 0; ++g) {
    if (degenerate(g)) continue;
    P x;
    if (!tr.inside(at(g)) && tr.cross(at(g), at(g + 1), x)) first = g;
  }
  if (first < 0) {
    if (tr.inside(at(0))) {
      out.append(poly);
      return false;
    }
    return true;
  }
  bool inside = false;
  int current = -1;
  for (int step = 0; step < n; ++step) {
    const int g = first + step;
    if (degenerate(g)) continue;
    const P& pg = at(g);
    const P& ph = at(g + 1);
    P x;
    // An edge from a vertex on the boundary further into the kept side only
    // touches it: it neither leaves nor enters.
    if (tr.cross(pg, ph, x) && !(tr.inside(pg) && tr.inside(ph))) {
      if (!tr.inside(pg)) {
        OdArray<P> piece;
        if (!x.isEqualTo(ph, odGeGlobalTolerance)) piece.append(x);
        out.append(piece);
        current = static_cast<int>(out.size()) - 1;
        inside = true;
      } else {
        if (current >= 0) {
          OdArray<P>& piece = out[static_cast<unsigned int>(current)];
          piece.append(pg);
          if (!x.isEqualTo(pg, odGeGlobalTolerance)) piece.append(x);
        }
        inside = false;
        // Join the piece just closed to an earlier one it continues.
        if (current >= 0) {
          const OdArray<P> fresh = out[static_cast<unsigned int>(current)];
          for (int k = 0; k < current && !fresh.isEmpty(); ++k) {
            OdArray<P>& other = out[static_cast<unsigned int>(k)];
            if (other.isEmpty()) continue;
            const auto d = other.last() - fresh.last();
            const auto e = other.first() - fresh.first();
            if (d.dotProduct(e) < -tolV) {
              for (unsigned int m = 0; m < fresh.size(); ++m) other.append(fresh[m]);
              out.removeAt(static_cast<unsigned int>(current));
              break;
            }
          }
          current = -1;
        }
      }
    } else if (inside && current >= 0) {
      out[static_cast<unsigned int>(current)].append(pg);
    }
  }
  // A polygon that only touches the line along an edge or at a vertex leaves
  // pieces without area there: they are not pieces of the polygon.
  for (unsigned int k = out.size(); k-- > 0;)
    if (out[k].size() < 3) out.removeAt(k);
  return true;
}

struct Split2d {
  OdGePoint2d l;
  OdGeVector2d n;
  OdGeTolerance tol;
  bool inside(const OdGePoint2d& p) const { return (p - l).dotProduct(n) >= -tol.vectorTolerance(); }
  bool cross(const OdGePoint2d& p, const OdGePoint2d& q, OdGePoint2d& x) const {
    return segmentMeetsLine2d(p, q, l, OdGeVector2d(-n.y, n.x), tol, x);
  }
};

struct Split3d {
  OdGePoint3d q0;
  OdGeVector3d n;
  OdGeTolerance tol;
  bool inside(const OdGePoint3d& p) const { return (p - q0).dotProduct(n) >= -tol.vectorTolerance(); }
  bool cross(const OdGePoint3d& p, const OdGePoint3d& q, OdGePoint3d& x) const {
    bool inPlane = false;
    OdGePoint3d r;
    if (!odGeIntersectLinePlane(q0, n, p, q - p, inPlane, r, tol) || inPlane) return false;
    // Within the segment (pointTolerance along it).
    const OdGeVector3d d = q - p;
    const double l = d.length();
    const double t = l > 0.0 ? (r - p).dotProduct(d) / (l * l) : 0.0;
    if (!(t * l >= -tol.pointTolerance() && (t - 1.0) * l <= tol.pointTolerance())) return false;
    x = r;
    return true;
  }
};
}  // namespace

bool odGeSplitPolygon2dByLine(const OdGePoint2dArray& polygon, OdGePoint2dArrayArray& out, const OdGePoint2d& l,
                              const OdGeVector2d& n, const OdGeTolerance& tol) {
  return splitPolygon(polygon, out, Split2d{l, n, tol}, tol.vectorTolerance());
}

bool odGeSplitPolygon3dByPlane(const OdGePoint3dArray& polygon, OdGePoint3dArrayArray& out, const OdGePoint3d& q,
                               const OdGeVector3d& n, const OdGeTolerance& tol) {
  return splitPolygon(polygon, out, Split3d{q, n, tol}, tol.vectorTolerance());
}

bool odGeSplitPolygons2dByLine(const OdGePoint2dArrayArray& polygons, OdGePoint2dArrayArray& out, const OdGePoint2d& l,
                               const OdGeVector2d& n, const OdGeTolerance& tol) {
  bool any = false;
  for (unsigned int i = 0; i < polygons.size(); ++i) {
    OdGePoint2dArrayArray pieces;
    if (odGeSplitPolygon2dByLine(polygons[i], pieces, l, n, tol)) any = true;
    for (unsigned int k = 0; k < pieces.size(); ++k) out.append(pieces[k]);
  }
  return any;
}

bool odGeSplitPolygons3dByPlane(const OdGePoint3dArrayArray& polygons, OdGePoint3dArrayArray& out, const OdGePoint3d& q,
                                const OdGeVector3d& n, const OdGeTolerance& tol) {
  bool any = false;
  for (unsigned int i = 0; i < polygons.size(); ++i) {
    OdGePoint3dArrayArray pieces;
    if (odGeSplitPolygon3dByPlane(polygons[i], pieces, q, n, tol)) any = true;
    for (unsigned int k = 0; k < pieces.size(); ++k) out.append(pieces[k]);
  }
  return any;
}

void odGeProjectBoundaryOntoPlane(const OdGePoint2d* points, int count, OdGePoint2dArray& out,
                                  const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                  const OdGeMatrix3d& matrix) {
  out.clear();
  if (!points || count <= 0) return;
  OdGePoint2d box[4];
  const OdGePoint2d* src = points;
  if (count == 2) {
    const OdGePoint2d& mn = points[0];
    const OdGePoint2d& mx = points[1];
    box[0].set(mn.x, mn.y);
    box[1].set(mn.x, mx.y);
    box[2].set(mx.x, mx.y);
    box[3].set(mx.x, mn.y);
    src = box;
    count = 4;
  }
  for (int i = 0; i < count; ++i) {
    bool inPlane = false;
    OdGePoint3d x;
    // A plane containing the z direction has no single point above (x, y):
    // such points are left out.
    if (!odGeIntersectLinePlane(planePoint, planeNormal, OdGePoint3d(src[i].x, src[i].y, 0.0), OdGeVector3d::kZAxis,
                                inPlane, x, odGeGlobalTolerance) ||
        inPlane)
      continue;
    x.transformBy(matrix);
    out.append(OdGePoint2d(x.x, x.y));
  }
}

void odGeProjectAndClipBoundary(const OdGePoint2d* points, int count, OdGePoint2dArray& out,
                                const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                const OdGeMatrix3d& matrix, bool front, double frontZ, bool back, double backZ,
                                const OdGeTolerance& tol) {
  if (!front && !back) {
    odGeProjectBoundaryOntoPlane(points, count, out, planePoint, planeNormal, matrix);
    return;
  }
  if (planeNormal.isParallelTo(OdGeVector3d::kZAxis, odGeGlobalTolerance)) {
    const double z = planePoint.z;
    if ((front && frontZ > z) || (back && backZ < z)) {
      out.clear();
      return;
    }
    odGeProjectBoundaryOntoPlane(points, count, out, planePoint, planeNormal, matrix);
    return;
  }
  OdGePoint2dArray work;
  odGeProjectBoundaryOntoPlane(points, count, work, planePoint, planeNormal, matrix);
  const OdGeVector3d zt = odGeMatrixTimesVector3d(matrix, OdGeVector3d::kZAxis);
  const OdGeVector2d m(zt.x, zt.y);
  // A point of the line where the plane meets the plane z = h.
  auto linePoint = [&](double h, OdGePoint2d& l) {
    const OdGeVector3d dir = planeNormal.crossProduct(OdGeVector3d::kZAxis);
    // A direction within the plane across that line: its steepest slope.
    const OdGeVector3d slope = planeNormal.crossProduct(dir);
    bool inPlane = false;
    OdGePoint3d p;
    if (!odGeIntersectLinePlane(OdGePoint3d(0, 0, h), OdGeVector3d::kZAxis, planePoint, slope, inPlane, p,
                                odGeGlobalTolerance) ||
        inPlane)
      return false;
    p.transformBy(matrix);
    l.set(p.x, p.y);
    return true;
  };
  if (front) {
    OdGePoint2d l;
    if (linePoint(frontZ, l)) {
      OdGePoint2dArray clipped;
      odGeClipPolygon2dByHalfPlane(work.getPtr(), static_cast<int>(work.size()), clipped, l, m, tol);
      work = clipped;
    }
  }
  if (back) {
    OdGePoint2d l;
    if (linePoint(backZ, l)) {
      OdGePoint2dArray clipped;
      odGeClipPolygon2dByHalfPlane(work.getPtr(), static_cast<int>(work.size()), clipped, l, -m, tol);
      work = clipped;
    }
  }
  out = work;
}

// ---------------------------------------------------------------- predicates

namespace {
// Steps 1 to 3 of the segment test: box rejection and the parameter ranges.
bool segmentsPass(const OdGePoint2d& a1, const OdGePoint2d& a2, const OdGePoint2d& b1, const OdGePoint2d& b2, double t,
                  double& f, double& d) {
  const OdGeVector2d a = a2 - a1, b = b1 - b2, c = a1 - b1;
  for (int axis = 0; axis < 2; ++axis) {
    const unsigned int i = static_cast<unsigned int>(axis);
    double maxA, minA;
    if (a[i] < -t) {
      maxA = a1[i];
      minA = a2[i];
    } else {
      maxA = a2[i];
      minA = a1[i];
    }
    if (b[i] > t) {
      if (b2[i] - t > maxA || b1[i] < minA - t) return false;
    } else {
      if (b1[i] - t > maxA || b2[i] < minA - t) return false;
    }
  }
  f = a.y * b.x - b.y * a.x;
  d = c.x * b.y - c.y * b.x;
  const double e = c.y * a.x - c.x * a.y;
  if (f > t) {
    if (!(d >= -t && d <= f + t && e >= -t && e <= f + t)) return false;
  } else {
    if (!(d >= f - t && d <= t && e >= f - t && e <= t)) return false;
  }
  return true;
}

template <class P>
bool selfIntersecting(const P* pts, int count, const OdGeTolerance& tol) {
  if (!pts || count <= 3) return false;
  const double t = tol.pointTolerance();
  auto pt = [&](int i) { return OdGePoint2d(pts[i % count].x, pts[i % count].y); };
  for (int k = 0; k < count; ++k) {
    const int jFirst = k + 2;
    const int jLast = (k == 0) ? count - 2 : count - 1;
    for (int j = jFirst; j <= jLast; ++j) {
      double f = 0.0, d = 0.0;
      if (segmentsPass(pt(k), pt(k + 1), pt(j), pt(j + 1), t, f, d)) return true;
    }
  }
  return false;
}

int crossingCount(const OdGePoint2d& p, const OdGePoint2d& a0, const OdGePoint2d& b0, const OdGeTolerance& tol) {
  OdGePoint2d a = a0, b = b0;
  if (b.y < a.y) std::swap(a, b);
  const double dy = b.y - a.y;
  const double tv = tol.vectorTolerance(), tp = tol.pointTolerance();
  if (std::fabs(dy) > 1e-10 && a.y < p.y + tp && p.y + tp < b.y && dy * dy > tv * tv * (b - a).lengthSqrd()) {
    if (p.x > a.x + (p.y - a.y) * (b.x - a.x) / dy) return 1;
  }
  return 0;
}
}  // namespace

bool odGeSegmentsIntersect2d(const OdGePoint2d& a1, const OdGePoint2d& a2, const OdGePoint2d& b1, const OdGePoint2d& b2,
                             const OdGeTolerance& tol, OdGePoint2d* out) {
  const double t = tol.pointTolerance();
  double f = 0.0, d = 0.0;
  if (!segmentsPass(a1, a2, b1, b2, t, f, d)) return false;
  if (!out) return true;
  if (std::fabs(f) <= t) return false;  // parallel or overlapping
  const OdGeVector2d a = a2 - a1;
  out->set(a1.x + d * a.x / f, a1.y + d * a.y / f);
  return true;
}

bool odGeIsPolygonSelfIntersecting2d(const OdGePoint2d* points, int count, const OdGeTolerance& tol) {
  return selfIntersecting(points, count, tol);
}

bool odGeIsPolygonSelfIntersecting3d(const OdGePoint3d* points, int count, const OdGeTolerance& tol) {
  return selfIntersecting(points, count, tol);
}

int odGePointInPolygon2d(const OdGePoint2d& p, const OdGePoint2d* poly, int count, const OdGeTolerance& tol) {
  if (!poly || count <= 0) return 0;
  const double tv = tol.vectorTolerance(), tp = tol.pointTolerance();
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    OdGePoint2d a = poly[i], b = poly[(i + 1) % count];
    if (a.isEqualTo(b, odGeGlobalTolerance)) continue;
    if (b.y < a.y) std::swap(a, b);
    const OdGeVector2d ab = b - a;
    const double l = ab.lengthSqrd();
    double s = l <= tv * tv ? 0.0 : (p - a).dotProduct(ab) / l;
    if (s < 0.0) s = 0.0;
    if (s > 1.0) s = 1.0;
    if ((p - (a + ab * s)).lengthSqrd() <= tp * tp) return 2;
    crossings += crossingCount(p, a, b, tol);
  }
  return crossings % 2;
}

int odGePointInIndexedPolygon2d(const OdGePoint2d& p, const OdArray<int>& indices, const OdGePoint2dArray& points,
                                const OdGeTolerance& tol) {
  const int count = static_cast<int>(indices.size());
  const int np = static_cast<int>(points.size());
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const int ia = indices[static_cast<unsigned int>(i)], ib = indices[static_cast<unsigned int>((i + 1) % count)];
    if (ia < 0 || ia >= np || ib < 0 || ib >= np) throw OdError_InvalidIndex();
    const OdGePoint2d a = points[static_cast<unsigned int>(ia)], b = points[static_cast<unsigned int>(ib)];
    if (a.isEqualTo(b, odGeGlobalTolerance)) continue;
    const OdGeVector2d ab = b - a;
    const double lineDist = std::fabs(cross2(ab, p - a)) / ab.length();
    if (lineDist <= tol.pointTolerance() &&
        (p.isEqualTo(a, tol) || p.isEqualTo(b, tol) || (p - a).dotProduct(p - b) < 0.0))
      return 2;
    crossings += crossingCount(p, a, b, tol);
  }
  return crossings % 2;
}

namespace {
// Intersection of the segments p0→p1 and q0→q1 within their bounds
// (pointTolerance along each); false when parallel.
bool segmentsMeet2d(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& q0, const OdGePoint2d& q1,
                    const OdGeTolerance& tol, OdGePoint2d& x) {
  const OdGeVector2d d = p1 - p0, e = q1 - q0;
  const double ld = d.length(), le = e.length();
  if (ld == 0.0 || le == 0.0) return false;
  const double denom = cross2(d, e);
  if (!(std::fabs(denom) > tol.vectorTolerance() * ld * le)) return false;
  const double t = cross2(q0 - p0, e) / denom;
  const double u = cross2(q0 - p0, d) / denom;
  const double tp = tol.pointTolerance();
  if (!(t * ld >= -tp && (t - 1.0) * ld <= tp && u * le >= -tp && (u - 1.0) * le <= tp)) return false;
  x = p0 + d * t;
  return true;
}

double distanceToSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b, const OdGeTolerance& tol) {
  const OdGeVector2d ab = b - a;
  const double l = ab.lengthSqrd();
  const double tv = tol.vectorTolerance();
  double s = l <= tv * tv ? 0.0 : (p - a).dotProduct(ab) / l;
  if (s < 0.0) s = 0.0;
  if (s > 1.0) s = 1.0;
  return (p - (a + ab * s)).length();
}
}  // namespace

bool odGeClipSegmentByPolygon2d(const OdGePoint2d& s0, const OdGePoint2d& s1, const OdGePoint2d* poly, int count,
                                OdGePoint2dArray& out, const OdGeTolerance& tol) {
  out.clear();
  if (!poly || count <= 0) return true;
  const double tp = tol.pointTolerance();
  std::vector<OdGePoint2d> pts;
  for (int i = 0; i < count; ++i) {
    const OdGePoint2d& a = poly[i];
    const OdGePoint2d& b = poly[(i + 1) % count];
    OdGePoint2d x;
    if (segmentsMeet2d(a, b, s0, s1, odGeGlobalTolerance, x)) {
      pts.push_back(x);
      continue;
    }
    if (distanceToSegment(a, s0, s1, tol) <= tp) pts.push_back(a);
    if (distanceToSegment(b, s0, s1, tol) <= tp) pts.push_back(b);
    if (distanceToSegment(s0, a, b, tol) <= tp) pts.push_back(s0);
    if (distanceToSegment(s1, a, b, tol) <= tp) pts.push_back(s1);
  }
  const bool touched = !pts.empty();
  pts.push_back(s0);
  pts.push_back(s1);
  std::stable_sort(pts.begin(), pts.end(), [&](const OdGePoint2d& p, const OdGePoint2d& q) {
    return (p - s0).lengthSqrd() < (q - s0).lengthSqrd();
  });
  const int n = static_cast<int>(pts.size());
  auto runEnd = [&](int i) {
    while (i + 1 < n && (pts[i + 1] - pts[i]).length() <= tp) ++i;
    return i;
  };
  auto midOutside = [&](int i, int j) {
    const OdGePoint2d m((pts[i].x + pts[j].x) / 2.0, (pts[i].y + pts[j].y) / 2.0);
    return odGePointInPolygon2d(m, poly, count, tol) == 0;
  };
  int i = runEnd(0);
  int e = i;
  const int cls = odGePointInPolygon2d(pts[i], poly, count, tol);
  if (cls == 0) {
    e = i + 1;
    if (!touched) return true;  // wholly outside
  } else if (cls == 2) {
    if (i + 1 >= n) return touched;
    e = midOutside(i, i + 1) ? i + 1 : i;
  }
  while (e < n) {
    e = runEnd(e);
    int a = e + 1;
    if (a >= n) break;
    int runStart = a;
    a = runEnd(a);
    bool longRun = a > runStart;
    while (longRun) {
      if (a + 1 < n && !midOutside(a, a + 1)) {
        runStart = a + 1;
        a = runEnd(a + 1);
        longRun = a > runStart;
      } else {
        longRun = false;
      }
    }
    out.append(pts[e]);
    out.append(pts[a]);
    e = a + 1;
  }
  return touched;
}

int odGeInsertPolygonSelfCrossings(OdGePoint3dArray& points, int first, int count, const OdGeTolerance& tol,
                                   const OdGeVector3d& normalIn, bool computeNormal) {
  if (count <= 3) return count;
  if (first < 0 || static_cast<long long>(first) + count > static_cast<long long>(points.size()))
    throw OdError_InvalidIndex();
  OdGeVector3d normal = normalIn;
  if (computeNormal) {
    try {
      OdGeVector3d n;
      if (odGeNormalOfPoints(points.getPtr() + first, count, &n, odGeGlobalTolerance) == 0)
        normal = n;
      else
        normal = OdGeVector3d::kZAxis;
    } catch (const OdError&) {
      normal = OdGeVector3d::kZAxis;
    }
  }
  const bool flat = normal.isParallelTo(OdGeVector3d::kZAxis, odGeGlobalTolerance);
  OdGeMatrix3d toPlane, fromPlane;
  if (!flat) {
    const OdGeVector3d z = normal.normal(odGeGlobalTolerance);
    const OdGeVector3d x = z.perpVector();
    fromPlane.setCoordSystem(OdGePoint3d::kOrigin, x, z.crossProduct(x), z);
    toPlane = fromPlane.inverse();
    for (int i = 0; i < count; ++i) points[static_cast<unsigned int>(first + i)].transformBy(toPlane);
  }
  const int n0 = count;
  // Each insertion removes a crossing; a recomputed point could otherwise
  // trigger again, so the insertions are bounded.
  int budget = n0 * (n0 - 3) / 2;
  bool restart = true;
  while (restart && budget > 0) {
    restart = false;
    for (int k = 0; k < count && !restart; ++k) {
      for (int j = k + 2; j < count && !restart; ++j) {
        if (k == 0 && j == count - 1) continue;  // the closing edge is adjacent to edge 0
        auto at = [&](int i) {
          const OdGePoint3d& q = points[static_cast<unsigned int>(first + (i % count))];
          return OdGePoint2d(q.x, q.y);
        };
        const OdGePoint2d a1 = at(k), a2 = at(k + 1), b1 = at(j), b2 = at(j + 1);
        OdGePoint2d x;
        if (!odGeSegmentsIntersect2d(a1, a2, b1, b2, tol, &x)) continue;
        if (x.isEqualTo(a1, tol) || x.isEqualTo(a2, tol) || x.isEqualTo(b1, tol) || x.isEqualTo(b2, tol)) continue;
        const double z = points[static_cast<unsigned int>(first + k)].z;
        const OdGePoint3d xp(x.x, x.y, z);
        if (j == count - 1) {
          points.insertAt(static_cast<unsigned int>(first + k + 1), xp);
          points.insertAt(static_cast<unsigned int>(first), xp);
        } else {
          points.insertAt(static_cast<unsigned int>(first + j + 1), xp);
          points.insertAt(static_cast<unsigned int>(first + k + 1), xp);
        }
        count += 2;
        --budget;
        restart = true;
      }
    }
  }
  if (!flat) {
    for (int i = 0; i < count; ++i) points[static_cast<unsigned int>(first + i)].transformBy(fromPlane);
  }
  return count;
}

// ---------------------------------------------------------------- Clipper

namespace {
// A power-of-two scale that maps the largest coordinate to at most 2^50.
double clipperScale(const OdGePoint2d* a, int na, const OdGePoint2d* b, int nb) {
  double m = 0.0;
  for (int i = 0; i < na; ++i) m = std::max(m, std::max(std::fabs(a[i].x), std::fabs(a[i].y)));
  for (int i = 0; i < nb; ++i) m = std::max(m, std::max(std::fabs(b[i].x), std::fabs(b[i].y)));
  if (m == 0.0) return 1.0;
  int e = 0;
  std::frexp(m, &e);  // m < 2^e
  return std::ldexp(1.0, 50 - e);
}

bool finitePoints(const OdGePoint2d* p, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
  return true;
}

ClipperLib::Path toPath(const OdGePoint2d* p, int n, double s) {
  ClipperLib::Path path;
  path.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p[i].x * s)),
                      static_cast<ClipperLib::cInt>(std::llround(p[i].y * s)));
  return path;
}
}  // namespace

bool odGeIntersectPolygons2d(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB,
                             OdGePoint2dArray& out) {
  if (!a || !b || countA <= 2 || countB <= 2) return false;
  if (!finitePoints(a, countA) || !finitePoints(b, countB)) return false;
  const double s = clipperScale(a, countA, b, countB);
  ClipperLib::Clipper clipper;
  ClipperLib::Paths result;
  try {
    clipper.AddPath(toPath(a, countA, s), ClipperLib::ptSubject, true);
    clipper.AddPath(toPath(b, countB, s), ClipperLib::ptClip, true);
    if (!clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd))
      return false;
  } catch (const ClipperLib::clipperException&) {
    return false;
  }
  if (result.size() != 1 || result[0].size() <= 2) return false;
  OdGePoint2dArray res;
  res.reserve(static_cast<unsigned int>(result[0].size()));
  for (const ClipperLib::IntPoint& p : result[0])
    res.append(OdGePoint2d(static_cast<double>(p.X) / s, static_cast<double>(p.Y) / s));
  out = res;
  return true;
}
