// Boxes of point sets and sampled entities, and parameter interval helpers.
#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 6.283185307179586;
// Open ends of sampled ranges.
constexpr double kSampleOpen = 1000.0;

OdGeInterval bounded(double lower, double upper) {
  OdGeInterval r(lower, upper);
  r.setTolerance(1e-12);
  return r;
}

struct Frame {
  explicit Frame(const OdGeMatrix3d* m) : matrix(m) {
    if (m) {
      t = m->getCsOrigin();
      c0 = m->getCsXAxis();
      c1 = m->getCsYAxis();
      c2 = m->getCsZAxis();
    }
  }
  OdGePoint3d measure(const OdGePoint3d& p) const {
    if (!matrix) return p;
    const OdGeVector3d d(p.x - t.x, p.y - t.y, p.z - t.z);
    return OdGePoint3d(d.dotProduct(c0), d.dotProduct(c1), d.dotProduct(c2));
  }
  const OdGeMatrix3d* matrix;
  OdGePoint3d t;
  OdGeVector3d c0, c1, c2;
};

double lowerOrOpen(const OdGeInterval& i) {
  return i.isBoundedBelow() ? i.lowerBound() : -kSampleOpen;
}
double upperOrOpen(const OdGeInterval& i) {
  return i.isBoundedAbove() ? i.upperBound() : kSampleOpen;
}

// The common part of a requested range and an entity's own; open ends take
// the sampling defaults. eInvalidInput when they do not meet.
void commonRange(const OdGeInterval& requested, const OdGeInterval& own, double& lo, double& hi) {
  lo = std::max(lowerOrOpen(requested), lowerOrOpen(own));
  hi = std::min(upperOrOpen(requested), upperOrOpen(own));
  if (!(lo <= hi)) throw OdError(eInvalidInput);
}

// The inverse of the matrix for sampled extents (null for none).
bool inverseOf(const OdGeMatrix3d* matrix, OdGeMatrix3d& inv) {
  if (!matrix) return false;
  inv = matrix->inverse();
  return true;
}

// Length of a closed direction's own range; 0 when it is unbounded or empty.
double periodOf(const OdGeInterval& own) {
  if (!own.isBounded()) return 0.0;
  const double len = own.length();
  return (len > 0.0 && std::isfinite(len)) ? len : 0.0;
}

// value moved by whole periods into [low, low + period); a value within tol
// below the upper end (a seam point reported at the far end) becomes low.
double intoSeamWindow(double value, double low, double period, double tol) {
  const double w = odGeReduceToPeriod(value, low + 0.5 * period, period);
  if (w >= low + period - tol || (w < low && w >= low - tol)) return low;
  return w;
}

// Whether a path from p that ends at p again goes anywhere in between: any of
// its points at a quarter, half and three quarters differs from p. A range
// of zero length (or a line that is a pole) stands still and does not close.
template <class At>
bool leavesPoint(const OdGePoint3d& p, At at, const OdGeTolerance& tol) {
  for (double f : {0.25, 0.5, 0.75})
    if (!at(f).isEqualTo(p, tol)) return true;
  return false;
}

}  // namespace

OdGeExtents2d& odGePointsExtents2dInFrame(OdGeExtents2d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix) {
  out = OdGeExtents2d();
  const Frame f(matrix);
  for (int i = 0; points && i < count; ++i) {
    const OdGePoint3d p = f.measure(points[i]);
    out.addPoint(OdGePoint2d(p.x, p.y));
  }
  return out;
}

OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix) {
  out = OdGeExtents3d();
  const Frame f(matrix);
  for (int i = 0; points && i < count; ++i) out.addPoint(f.measure(points[i]));
  return out;
}

OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3dArray& points,
                                          const OdGeMatrix3d* matrix) {
  return odGePointsExtents3dInFrame(out, points.getPtr(), static_cast<int>(points.size()), matrix);
}

OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3dArray& points, int offset, int count,
                                          const OdGeMatrix3d* matrix) {
  if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > static_cast<int64_t>(points.size()))
    throw OdError(eInvalidIndex);
  return odGePointsExtents3dInFrame(out, count ? points.getPtr() + offset : nullptr, count, matrix);
}

OdGeExtents3d& odGeGridExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* grid, int rowStride, int firstRow,
                                        int firstColumn, int rowCount, int columnCount, const OdGeMatrix3d* matrix) {
  out = OdGeExtents3d();
  if (!grid || rowCount <= 0 || columnCount <= 0) return out;
  if (firstRow < 0 || firstColumn < 0 || rowStride < firstColumn + static_cast<int64_t>(columnCount))
    throw OdError(eInvalidIndex);
  const Frame f(matrix);
  for (int r = 0; r < rowCount; ++r) {
    const OdGePoint3d* row = grid + (static_cast<int64_t>(firstRow) + r) * rowStride + firstColumn;
    for (int c = 0; c < columnCount; ++c) out.addPoint(f.measure(row[c]));
  }
  return out;
}

OdGeInterval& odGeClampInterval(OdGeInterval& out, const OdGeInterval& inner, const OdGeInterval& outer) {
  if (!inner.isBounded()) {
    out = outer;
    return out;
  }
  auto clamp = [&outer](double x) {
    if (outer.isBoundedBelow()) x = std::max(x, outer.lowerBound());
    if (outer.isBoundedAbove()) x = std::min(x, outer.upperBound());
    return x;
  };
  out = bounded(clamp(inner.lowerBound()), clamp(inner.upperBound()));
  return out;
}

OdGeUvBox& odGeClampUvBox(OdGeUvBox& out, const OdGeUvBox& inner, const OdGeUvBox& outer) {
  OdGeUvBox r;
  odGeClampInterval(r.intervals[0], inner.intervals[0], outer.intervals[0]);
  odGeClampInterval(r.intervals[1], inner.intervals[1], outer.intervals[1]);
  out = r;
  return out;
}

OdGeInterval& odGeWidenInterval(OdGeInterval& out, const OdGeInterval& interval, const OdGeInterval& limits, double x) {
  if (!interval.isBounded() || !(interval.length() < x)) {
    out = interval;
    return out;
  }
  const double b = interval.lowerBound(), a = interval.upperBound();
  // An open end of the limits restricts nothing.
  const double c = limits.isBoundedBelow() ? limits.lowerBound() : -kInf;
  const double d = limits.isBoundedAbove() ? limits.upperBound() : kInf;
  if (c > b - x / 2)
    out = bounded(c, std::min(c + x, d));
  else if (d < a + x / 2)
    out = bounded(std::max(d - x, c), d);
  else
    out = bounded(b - x / 2, a + x / 2);
  return out;
}

OdGeUvBox& odGeWidenUvBox(OdGeUvBox& out, const OdGeUvBox& box, const OdGeUvBox& limits, double minLengthU,
                          double minLengthV) {
  if (!box.isBounded()) {
    out = box;
    return out;
  }
  OdGeUvBox r;
  odGeWidenInterval(r.intervals[0], box.intervals[0], limits.intervals[0], minLengthU);
  odGeWidenInterval(r.intervals[1], box.intervals[1], limits.intervals[1], minLengthV);
  out = r;
  return out;
}

OdGeInterval& odGeFillIntervalBounds(OdGeInterval& interval, const OdGeInterval& source, double defaultLower,
                                     double defaultUpper) {
  const double lo = interval.isBoundedBelow() ? interval.lowerBound()
                    : source.isBoundedBelow() ? source.lowerBound()
                                              : defaultLower;
  const double hi = interval.isBoundedAbove() ? interval.upperBound()
                    : source.isBoundedAbove() ? source.upperBound()
                                              : defaultUpper;
  const double tol = interval.tolerance();
  interval = OdGeInterval(lo, hi);
  interval.setTolerance(tol);
  return interval;
}

OdGeUvBox& odGeFillUvBoxBounds(OdGeUvBox& box, const OdGeUvBox& source, double lowerU, double upperU, double lowerV,
                               double upperV) {
  odGeFillIntervalBounds(box.intervals[0], source.intervals[0], lowerU, upperU);
  odGeFillIntervalBounds(box.intervals[1], source.intervals[1], lowerV, upperV);
  return box;
}

OdGeInterval& odGeMapRangeToCurve(OdGeInterval& out, const OdGeCurve3d& source, const OdGeInterval& range,
                                  const OdGeCurve3d& target, const OdGeTolerance& tol) {
  const OdGePoint3d p0 = source.evalPoint(range.lowerBound());
  const OdGePoint3d p1 = source.evalPoint(range.upperBound());
  double t0 = target.paramOf(p0, tol);
  double t1 = target.paramOf(p1, tol);
  if (target.isClosed(tol)) {
    OdGeInterval own;
    target.getInterval(own);
    const double period = periodOf(own);
    const double a = range.lowerBound(), b = range.upperBound();
    if (p0.isEqualTo(p1, tol) && leavesPoint(
                                     p0, [&](double f) { return source.evalPoint(a + f * (b - a)); }, tol)) {
      // Once round the target, from the start moved into its own interval.
      if (period > 0.0) t0 = intoSeamWindow(t0, own.lowerBound(), period, tol.pointTolerance());
      t1 = t0 + (period > 0.0 ? period : -1.0);
    } else if (period > 0.0) {
      // A point on the target's seam may come back at either end of its
      // interval: both ends are taken on the turn around the range's middle.
      const double middle = target.paramOf(source.evalPoint(0.5 * (a + b)), tol);
      t0 = odGeReduceToPeriod(t0, middle, period);
      t1 = odGeReduceToPeriod(t1, middle, period);
    }
  }
  out = bounded(std::min(t0, t1), std::max(t0, t1));
  return out;
}

OdGeUvBox& odGeMapUvBoxToSurface(OdGeUvBox& out, const OdGeSurfaceImpl& source, const OdGeUvBox& box,
                                 const OdGeSurfaceImpl& target, const OdGeTolerance& tol) {
  const OdGeInterval& bu = box.intervals[0];
  const OdGeInterval& bv = box.intervals[1];
  const double lo[2] = {bu.lowerBound(), bv.lowerBound()};
  const double hi[2] = {bu.upperBound(), bv.upperBound()};
  const double mid[2] = {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1])};
  // Corners: [0] lower u lower v, [1] lower u upper v, [2] upper u lower v,
  // [3] upper u upper v.
  const OdGePoint2d corner[4] = {OdGePoint2d(lo[0], lo[1]), OdGePoint2d(lo[0], hi[1]), OdGePoint2d(hi[0], lo[1]),
                                 OdGePoint2d(hi[0], hi[1])};
  OdGePoint3d p[4];
  double uv[4][2];
  for (int i = 0; i < 4; ++i) {
    p[i] = source.evalPoint(corner[i]);
    const OdGePoint2d t = target.paramOf(nullptr, p[i], tol);
    uv[i][0] = t.x;
    uv[i][1] = t.y;
  }
  OdGeInterval env[2];
  target.getEnvelope(env[0], env[1]);
  const bool closed[2] = {target.isClosedInU(tol), target.isClosedInV(tol)};
  // Per direction d: the corners at the lower and upper end of d, paired
  // across the box (same other parameter).
  static constexpr int kLower[2][2] = {{0, 1}, {0, 2}};
  static constexpr int kUpper[2][2] = {{2, 3}, {1, 3}};
  OdGePoint2d centre;
  bool haveCentre = false;
  for (int d = 0; d < 2; ++d) {
    if (!closed[d]) continue;
    const int o = 1 - d;
    const double period = periodOf(env[d]);
    const bool cornersMeet =
        p[kLower[d][0]].isEqualTo(p[kUpper[d][0]], tol) || p[kLower[d][1]].isEqualTo(p[kUpper[d][1]], tol);
    // The line across the box at the middle of the other direction: it must
    // end where it starts (the box closes round the surface, not only its
    // corners at a pole) and go somewhere on the way (the box is not flat).
    const auto across = [&](double f) {
      OdGePoint2d q;
      q[d] = lo[d] + f * (hi[d] - lo[d]);
      q[o] = mid[o];
      return source.evalPoint(q);
    };
    OdGePoint3d edgeLower;
    bool closes = false;
    if (cornersMeet) {
      edgeLower = across(0.0);
      closes = edgeLower.isEqualTo(across(1.0), tol) && leavesPoint(edgeLower, across, tol);
    }
    if (closes) {
      // One whole range from a start common to both lower corners, moved
      // into the target's own range (a seam value at its upper end counts as
      // its lower end).
      double start = target.paramOf(nullptr, edgeLower, tol)[d];
      if (period > 0.0) start = intoSeamWindow(start, env[d].lowerBound(), period, tol.pointTolerance());
      const double end = start + (period > 0.0 ? period : -1.0);
      uv[kLower[d][0]][d] = uv[kLower[d][1]][d] = start;
      uv[kUpper[d][0]][d] = uv[kUpper[d][1]][d] = end;
    } else if (period > 0.0) {
      // A corner on the target's seam may come back at either end of its
      // range: every corner is taken on the turn around the box's centre.
      if (!haveCentre) {
        centre = target.paramOf(nullptr, source.evalPoint(OdGePoint2d(mid[0], mid[1])), tol);
        haveCentre = true;
      }
      for (auto& c : uv) c[d] = odGeReduceToPeriod(c[d], centre[d], period);
    }
  }
  double u0 = uv[0][0], u1 = uv[0][0], v0 = uv[0][1], v1 = uv[0][1];
  for (int i = 1; i < 4; ++i) {
    u0 = std::min(u0, uv[i][0]);
    u1 = std::max(u1, uv[i][0]);
    v0 = std::min(v0, uv[i][1]);
    v1 = std::max(v1, uv[i][1]);
  }
  out = OdGeUvBox(bounded(u0, u1), bounded(v0, v1));
  return out;
}

bool odGePlaneBoxUvBox(OdGePlaneBoxUvBoxData& data) {
  if (!data.plane || !data.box.isValidExtents()) return false;
  const OdGePlanarEntImpl& plane = *data.plane;
  OdGeVector3d grid[4];
  OdGeVector3d ignored;
  plane.evaluate(OdGePoint2d(0.0, 0.0), 1, grid, &ignored);
  // The normal of the plane's two axes (d/du is entry 2, d/dv entry 1).
  OdGeVector3d normal = grid[2].crossProduct(grid[1]);
  normal.normalize();
  const OdGePoint3d origin = plane.evalPoint(OdGePoint2d(0.0, 0.0));
  const OdGePoint3d lo = data.box.minPoint(), hi = data.box.maxPoint();
  auto corner = [&](int i) { return OdGePoint3d((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z); };
  double u0 = kInf, u1 = -kInf, v0 = kInf, v1 = -kInf;
  bool any = false;
  auto add = [&](const OdGePoint3d& q) {
    const OdGePoint2d uv = plane.paramOf(nullptr, q, data.tol);
    u0 = std::min(u0, uv.x);
    u1 = std::max(u1, uv.x);
    v0 = std::min(v0, uv.y);
    v1 = std::max(v1, uv.y);
    any = true;
  };
  const double eps = data.tol.pointTolerance();
  // The 12 edges join corners whose indices differ in one bit.
  for (int a = 0; a < 8; ++a)
    for (int bit = 1; bit < 8; bit <<= 1) {
      if (a & bit) continue;
      const OdGePoint3d s = corner(a), e = corner(a | bit);
      const OdGeVector3d d = e - s;
      const double len = d.length();
      bool inPlane = false;
      OdGePoint3d x;
      if (!odGeIntersectLinePlane(origin, normal, s, d, inPlane, x, data.tol)) continue;
      if (inPlane) {
        add(s);
        add(e);
        continue;
      }
      // The crossing must lie on the edge extended by the point tolerance.
      const double t = (x - s).dotProduct(d) / (len * len);
      if (t * len >= -eps && t * len <= len + eps) add(x);
    }
  if (!any) return false;
  data.uvBox = OdGeUvBox(bounded(u0, u1), bounded(v0, v1));
  return true;
}

// Moves a bounded range by whole periods so that its middle lies in the period
// window centred on the middle of the curve's interval (period 0: unchanged).
static void shiftIntoPeriodWindow(OdGeInterval& requested, const OdGeInterval& own, double period) {
  if (!(period > 0.0) || !requested.isBounded()) return;
  const double mid = 0.5 * (requested.lowerBound() + requested.upperBound());
  const double centre = 0.5 * (lowerOrOpen(own) + upperOrOpen(own));
  const double k = std::floor((mid - (centre - period / 2)) / period);
  if (std::isfinite(k) && std::fabs(k) < 1e15) {
    const double shift = k * period;
    requested = bounded(requested.lowerBound() - shift, requested.upperBound() - shift);
  }
}

OdGeExtents2d& odGeCurve2dSampledExtents(OdGeExtents2d& out, const OdGeCurve2d& curve, const OdGeInterval& range,
                                         const OdGeMatrix2d* matrix) {
  OdGeInterval own;
  curve.getInterval(own);
  OdGeInterval requested = range;
  double period = 0.0;
  const bool arc = curve.type() == OdGe::kCircArc2d || curve.type() == OdGe::kEllipArc2d;
  if (arc)
    period = kTwoPi;
  else if (!curve.isPeriodic(period) || !(period > 0.0) || !std::isfinite(period))
    period = 0.0;
  shiftIntoPeriodWindow(requested, own, period);
  double lo = 0.0, hi = 0.0;
  commonRange(requested, own, lo, hi);
  OdGePoint2dArray points;
  curve.getSamplePoints(lo, hi, 1e-5, points);
  OdGeMatrix2d inv;
  if (matrix) inv = matrix->inverse();
  out = OdGeExtents2d();
  for (unsigned i = 0; i < points.size(); ++i) {
    OdGePoint2d p = points[i];
    if (matrix) p.transformBy(inv);
    out.addPoint(p);
  }
  return out;
}

OdGeExtents3d& odGeCurve3dSampledExtents(OdGeExtents3d& out, const OdGeCurve3d& curve, const OdGeInterval& range,
                                         const OdGeMatrix3d* matrix) {
  OdGeInterval own;
  curve.getInterval(own);
  OdGeInterval requested = range;
  double period = 0.0;
  const bool arc = curve.type() == OdGe::kCircArc3d || curve.type() == OdGe::kEllipArc3d;
  if (arc)
    period = kTwoPi;
  else if (!curve.isPeriodic(period) || !(period > 0.0) || !std::isfinite(period))
    period = 0.0;
  shiftIntoPeriodWindow(requested, own, period);
  double lo = 0.0, hi = 0.0;
  commonRange(requested, own, lo, hi);
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  curve.getSamplePoints(lo, hi, 1e-5, points, params);
  OdGeMatrix3d inv;
  const bool transform = inverseOf(matrix, inv);
  out = OdGeExtents3d();
  for (unsigned i = 0; i < points.size(); ++i) {
    OdGePoint3d p = points[i];
    if (transform) p.transformBy(inv);
    out.addPoint(p);
  }
  return out;
}

OdGeExtents3d& odGeSurfaceSampledExtents(OdGeExtents3d& out, const OdGeSurfaceImpl& surface, const OdGeUvBox& box,
                                         const OdGeMatrix3d* matrix) {
  OdGeInterval env[2];
  surface.getEnvelope(env[0], env[1]);
  const OdGeSurfaceImplAccess access(surface);
  double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
  for (int d = 0; d < 2; ++d) {
    double period = 0.0;
    if (odGeSurfacePeriodIn(d == 0, &access, 1e-12, &period) && period > 0.0 && std::isfinite(period)) {
      // The request meets the envelope modulo the period.
      OdGeInterval fitted;
      if (!odGeFitIntervalToPeriod(env[d], period, box.intervals[d], fitted)) throw OdError(eInvalidInput);
      commonRange(fitted, fitted, lo[d], hi[d]);
    } else {
      commonRange(box.intervals[d], env[d], lo[d], hi[d]);
    }
  }
  const double u0 = lo[0], u1 = hi[0], v0 = lo[1], v1 = hi[1];
  OdGeMatrix3d inv;
  const bool transform = inverseOf(matrix, inv);
  out = OdGeExtents3d();
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const OdGePoint2d uv(u0 + (i / 10.0) * (u1 - u0), v0 + (j / 10.0) * (v1 - v0));
      OdGePoint3d p = surface.evalPoint(uv);
      if (transform) p.transformBy(inv);
      out.addPoint(p);
    }
  return out;
}

bool odGeSurfaceNormalReversedBySampling(const OdGeSurfaceImpl& surface) {
  static const double kSamples[5][2] = {{0.61695324047886, 0.42991253516824},
                                        {0.49538134002008, 0.458926038553608},
                                        {0.588252313691587, 0.720884815828878},
                                        {0.484376226056007, 0.720667761924444},
                                        {0.498524688421029, 0.383856774569213}};
  OdGeInterval envU, envV;
  surface.getEnvelope(envU, envV);
  auto map = [](const OdGeInterval& r, double f) {
    return r.isBounded() ? r.lowerBound() + f * (r.upperBound() - r.lowerBound()) : f;
  };
  double best = -1.0;
  bool reversed = false;
  for (const auto& s : kSamples) {
    const OdGePoint2d uv(map(envU, s[0]), map(envV, s[1]));
    OdGeVector3d grid[4];
    OdGeVector3d normal;
    surface.evaluate(uv, 1, grid, &normal);
    OdGeVector3d n = grid[2].crossProduct(grid[1]);  // d/du x d/dv (entry i*(n+1)+j: 2 is u, 1 is v)
    const double len = n.length();
    if (len > 0.0) n /= len;
    const double w = n.dotProduct(n) * normal.dotProduct(normal);
    if (w > best) {
      best = w;
      reversed = n.dotProduct(normal) < 0.0;
    }
  }
  return reversed;
}
