#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"

#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"
#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"

namespace {

constexpr double kSpanTol = 1e-10;

// The knots as the polyline reads them: one per vertex, missing ones (after
// the knot array was given shorter) counted as the last present value.
double knotOr(const odGeKnots& k, int j) {
  if (j < k.length()) return k.valueAt(j);
  return k.length() > 0 ? k.valueAt(k.length() - 1) : 0.0;
}

}  // namespace

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGePoint3dArray& points) : m_vertices(points) {
  setArcLengthParameters();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(int count, const OdGePoint3d* points) {
  if (count < 0 || (count > 0 && !points)) {
    odGeErrorFunc(eInvalidInput);
    setArcLengthParameters();
    return;
  }
  m_vertices.reserve(static_cast<OdUInt32>(count));
  for (int i = 0; i < count; ++i) m_vertices.append(points[i]);
  setArcLengthParameters();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double deviation) {
  OdGeInterval range;
  curve.getInterval(range);
  if (!range.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  curve.getSamplePointsInRange(range.lowerBound(), range.upperBound(), deviation, m_vertices, nullptr);
  setArcLengthParameters();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const odGeKnots& knots, const OdGePoint3dArray& points) : m_vertices(points) {
  m_knots = knots;
}

void OdGePolyline3dImpl::setArcLengthParameters() {
  const int c = numControlPoints();
  OdGeDoubleArray k;
  k.reserve(static_cast<OdUInt32>(c));
  double sum = 0.0;
  for (int j = 0; j < c; ++j) {
    if (j > 0) sum += m_vertices[j].distanceTo(m_vertices[j - 1]);
    k.append(sum);
  }
  m_knots = odGeKnots(k, m_knots.tolerance());
  m_interval.set(0.0, sum);
  m_periodic = false;
}

bool OdGePolyline3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto* o = dynamic_cast<const OdGePolyline3dImpl*>(&other);
  if (!o || o->numKnots() != numKnots() || o->numControlPoints() != numControlPoints()) return false;
  for (int i = 0; i < numControlPoints(); ++i)
    if (!m_vertices[i].isEqualTo(o->m_vertices[i], tol)) return false;
  for (int i = 0; i < numKnots(); ++i)
    if (!(std::fabs(m_knots.valueAt(i) - o->m_knots.valueAt(i)) <= tol.pointTolerance())) return false;
  return true;
}

OdGePolyline3dImpl& OdGePolyline3dImpl::transformBy(const OdGeMatrix3d& xfm) {
  for (OdUInt32 i = 0; i < m_vertices.size(); ++i) m_vertices[i].transformBy(xfm);
  return *this;
}

OdGePolyline3dImpl& OdGePolyline3dImpl::reverseParam() {
  const int c = numControlPoints();
  const int nk = numKnots();
  if (nk >= 2) {
    const double a = m_knots.valueAt(0), b = m_knots.valueAt(nk - 1);
    OdGeDoubleArray old = m_knots.asArray();
    for (int j = 1; j < nk - 1; ++j) m_knots.at(j) = a + b - old[static_cast<OdUInt32>(nk - 1 - j)];
  }
  for (int j = 0; j < c / 2; ++j) std::swap(m_vertices[j], m_vertices[c - 1 - j]);
  return *this;
}

bool OdGePolyline3dImpl::setInterval(const OdGeInterval& range) {
  m_interval = range;
  return true;
}

void OdGePolyline3dImpl::evaluateWithSegment(double t, int n, OdGeVector3d* values, int& segment) const {
  const int c = numControlPoints();
  const double ptTol = odGeGlobalTolerance.pointTolerance();
  if (c == 0) {
    odGeErrorFunc(eDegenerateGeometry);
    // A returning callback: there is no point, the origin stands in.
    for (int i = 0; i <= n; ++i) values[i] = OdGeVector3d();
    segment = -1;
    return;
  }
  if (t < -ptTol && (c == 1 || std::fabs(knotOr(m_knots, 1) - knotOr(m_knots, 0)) <= kSpanTol))
    odGeErrorFunc(eInvalidInput);
  for (int i = 0; i <= n; ++i) values[i] = OdGeVector3d();
  double b = knotOr(m_knots, 0);
  double s = 0.0;
  for (int k = 0; k <= c - 2; ++k) {
    s = knotOr(m_knots, k + 1) - knotOr(m_knots, k);
    if (std::fabs(s) > kSpanTol && (t < b + s || k == c - 2)) {
      const double f = (t - b) / s;
      const OdGeVector3d d = m_vertices[k + 1] - m_vertices[k];
      values[0] = (m_vertices[k] + d * f).asVector();
      if (n > 0) values[1] = d / s;
      segment = k;
      return;
    }
    b += s;
  }
  if (t > b + ptTol && (c == 1 || std::fabs(s) <= kSpanTol)) odGeErrorFunc(eInvalidInput);
  segment = c - 2;
  values[0] = m_vertices[c - 1].asVector();
}

void OdGePolyline3dImpl::evaluate(double param, int n, OdGeVector3d* values) const {
  int segment = 0;
  evaluateWithSegment(param, n, values, segment);
}

bool OdGePolyline3dImpl::hasStartPoint(OdGePoint3d& point) const {
  if (m_vertices.isEmpty()) return false;
  point = m_vertices.first();
  return true;
}

bool OdGePolyline3dImpl::hasEndPoint(OdGePoint3d& point) const {
  if (m_vertices.isEmpty()) return false;
  point = m_vertices.last();
  return true;
}

double OdGePolyline3dImpl::lengthBetween(double fromParam, double toParam, double tol) const {
  if (fromParam > toParam + tol) odGeErrorFunc(eInvalidInput);
  return toParam - fromParam;
}

double OdGePolyline3dImpl::paramAtLength(double datumParam, double length, bool forward, double) const {
  return forward ? datumParam + length : datumParam - length;
}

void OdGePolyline3dImpl::appendSamplePoints(double from, double to, double, OdGePoint3dArray& points,
                                            OdGeDoubleArray* params) const {
  const int c = numControlPoints();
  double r = 0.0;
  // A `from` on an interior vertex lies in two segments: it is taken once.
  bool fromTaken = false;
  auto add = [&](const OdGePoint3d& p, double t) {
    points.append(p);
    if (params) params->append(t);
  };
  if (c >= 2) {
    for (int k = 0; k <= c - 2; ++k) {
      const double s = knotOr(m_knots, k + 1) - knotOr(m_knots, k);
      if (r <= from && from <= r + s) {
        if (!fromTaken) add(evalPoint(from), from);
        fromTaken = true;
      } else if (from <= r && r <= to) {
        add(m_vertices[k], r);
      }
      if (r < to && to < r + s) add(evalPoint(to), to);
      r += s;
    }
  }
  if (to >= r) {
    if (c == 0) throw OdError_InvalidIndex();
    add(m_vertices[c - 1], r);
  }
}

OdGePolyline2dImpl* OdGePolyline3dImpl::convertTo2d() const {
  OdGePoint2dArray pts;
  pts.reserve(m_vertices.size());
  for (const OdGePoint3d& p : m_vertices) pts.append(OdGePoint2d(p.x, p.y));
  return new OdGePolyline2dImpl(pts);
}

OdGePoint3d OdGePolyline3dImpl::controlPointAt(int index) const {
  if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
  return m_vertices[index];
}

OdGePolyline3dImpl& OdGePolyline3dImpl::setControlPointAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
  m_vertices[index] = point;
  return *this;
}

OdGePoint3d OdGePolyline3dImpl::getFitPointAt(int index) const {
  if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
  return m_vertices[index];
}

OdGePolyline3dImpl& OdGePolyline3dImpl::setFitPointAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numControlPoints()) {
    odGeErrorFunc(eInvalidInput);
    throw OdError_InvalidIndex();
  }
  m_vertices[index] = point;
  return *this;
}

// ---------------------------------------------------------------------------
// Queries

void OdGePolyline3dImpl::piecePoints(const OdGeInterval& range, OdGePoint3dArray& points) const {
  const int c = numControlPoints();
  const int nk = numKnots();
  if (nk > 0 && range.lowerBound() == m_knots.valueAt(0) && range.upperBound() == m_knots.valueAt(nk - 1)) {
    points = m_vertices;
    return;
  }
  OdGeVector3d v[2];
  int a = 0, b = 0;
  evaluateWithSegment(range.lowerBound(), 0, v, a);
  points.append(OdGePoint3d::kOrigin + v[0]);
  evaluateWithSegment(range.upperBound(), 0, v, b);
  points.append(OdGePoint3d::kOrigin + v[0]);
  for (int j = std::max(a + 1, 0); j <= b && j < c; ++j) points.append(m_vertices[j]);
}

OdGeExtents3d& OdGePolyline3dImpl::getGeomExtentsOverRange(OdGeExtents3d& extents, const OdGeInterval& range,
                                                           const OdGeMatrix3d* matrix, bool useRange) const {
  OdGeInterval R = range;
  // An open range has no ends to evaluate: its common part with the interval
  // is used instead.
  if (!useRange || !R.isBounded()) {
    if (!m_interval.boundedIntersectWith(range, R)) throw OdError(eInvalidInput);
  }
  OdGeMatrix3d inv;
  if (matrix && !matrix->inverseWithTolerance(inv, 1e-300)) odGeErrorFunc(eDegenerateGeometry);
  extents = OdGeExtents3d();
  OdGePoint3dArray pts;
  piecePoints(R, pts);
  for (OdGePoint3d p : pts) {
    if (matrix) p = odGeMatrixTimesPoint3d(inv, p);
    extents.addPoint(p);
  }
  return extents;
}

OdGeExtents3d& OdGePolyline3dImpl::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                                  const OdGeMatrix3d* matrix) const {
  return getGeomExtentsOverRange(extents, range, matrix, true);
}

OdGeBoundBlock3dImpl& OdGePolyline3dImpl::orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                                 const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  OdGeExtents3d ext;
  getGeomExtentsOverRange(ext, range, nullptr, false);
  block.setFromCorners(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

OdGeBoundBlock3dImpl& OdGePolyline3dImpl::boundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                            const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  OdGePoint3dArray pts;
  piecePoints(range, pts);
  OdGeVector3d axes[3];
  if (pts.isEmpty() || !OdGeDenseSolvers::principalAxes3d(pts.getPtr(), static_cast<int>(pts.size()), axes))
    return orthoBoundBlockInRange(block, range);
  OdGeBoundBlock3dImpl b(pts[0], axes[0] * 1e-30, axes[1] * 1e-30, axes[2] * 1e-30);
  for (OdUInt32 i = 1; i < pts.size(); ++i) b.extend(pts[i]);
  b.swell(1e-8);
  block = b;
  return block;
}

double OdGePolyline3dImpl::nearestParam(const OdGePoint3d& point, int first, const OdGePoint3d& from, int last,
                                        const OdGePoint3d& to, OdGePoint3d& nearest, const OdGeTolerance& tol) const {
  double best = std::numeric_limits<double>::max();
  int bestSeg = first;
  OdGePoint3d bestPoint = from;
  for (int k = first; k <= last; ++k) {
    const OdGePoint3d a = k == first ? from : m_vertices[k];
    const OdGePoint3d b = k == last ? to : m_vertices[k + 1];
    const OdGeLineSeg3dImpl seg(a, b);
    const OdGePoint3d x = seg.closestPointTo(nullptr, point, tol);
    const double d = (x - point).lengthSqrd();
    if (d < best) {
      best = d;
      bestSeg = k;
      bestPoint = x;
    }
  }
  nearest = bestPoint;
  const double u0 = knotOr(m_knots, bestSeg), u1 = knotOr(m_knots, bestSeg + 1);
  const double len = m_vertices[bestSeg + 1].distanceTo(m_vertices[bestSeg]);
  // A segment of zero length has one parameter: its start.
  if (!(len > 0.0)) return u0;
  return u0 + (u1 - u0) * bestPoint.distanceTo(m_vertices[bestSeg]) / len;
}

double OdGePolyline3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const int c = numControlPoints();
  if (c < 2) throw OdError_InvalidIndex();
  OdGePoint3d x;
  return nearestParam(point, 0, m_vertices[0], c - 2, m_vertices[c - 1], x, tol);
}

double OdGePolyline3dImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                                   const OdGeTolerance& tol) const {
  const int c = numControlPoints();
  if (c < 2) throw OdError_InvalidIndex();
  const OdGeInterval R = range ? *range : m_interval;
  int first = 0, last = c - 2;
  OdGePoint3d from = m_vertices[0], to = m_vertices[c - 1];
  if (range) {
    OdGeVector3d v[2];
    evaluateWithSegment(R.lowerBound(), 0, v, first);
    from = OdGePoint3d::kOrigin + v[0];
    evaluateWithSegment(R.upperBound(), 0, v, last);
    to = OdGePoint3d::kOrigin + v[0];
    first = std::clamp(first, 0, c - 2);
    last = std::clamp(last, 0, c - 2);
    // A reversed range has no segments of its own: the whole polyline is
    // searched and the clamping below decides.
    if (first > last) return paramOf(owner, point, tol);
  }
  OdGePoint3d x;
  double t = nearestParam(point, first, from, last, to, x, tol);
  if (R.isBoundedAbove() && !(t < R.upperBound())) t = R.upperBound();
  if (R.isBoundedBelow() && !(t > R.lowerBound())) t = R.lowerBound();
  return t;
}

bool OdGePolyline3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol) const {
  const int c = numControlPoints();
  if (c == 0) return false;
  OdGeVector3d S, N;
  double bestLen = 0.0;
  for (int k = 1; k <= c - 2; ++k) {
    S += (m_vertices[k] - m_vertices[k - 1]).crossProduct(m_vertices[k + 1] - m_vertices[k]);
    const double l = S.length();
    if (l > bestLen) {
      bestLen = l;
      N = S;
    }
  }
  const OdGePoint3d P0 = m_vertices[0];
  int status = 0;
  N.normalizeGetStatus(tol, status);
  if (status != 0) {
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    for (int k = 1; k < c; ++k) {
      if (!m_vertices[k].isEqualTo(P0, tol)) {
        normal = (m_vertices[k] - P0).perpVector();
        break;
      }
    }
    plane.set(P0, normal);
    return true;
  }
  plane.set(P0, N);
  for (int k = 1; k <= c - 2; ++k)
    if (!(std::fabs(N.dotProduct(m_vertices[k] - P0)) <= tol.pointTolerance())) return false;
  return true;
}

bool OdGePolyline3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol) const {
  const int c = numControlPoints();
  if (c == 0) throw OdError_InvalidIndex();
  const OdGePoint3d P0 = m_vertices[0];
  int far = 0;
  for (int k = c - 1; k > 0; --k) {
    if (!m_vertices[k].isEqualTo(P0)) {
      far = k;
      break;
    }
  }
  line.setFromPoints(P0, m_vertices[far]);
  for (int k = 1; k <= c - 2; ++k)
    if (!line.isOnLine(m_vertices[k], tol)) return false;
  return true;
}

bool OdGePolyline3dImpl::area(double fromParam, double toParam, double& value, const OdGeTolerance& tol) const {
  OdGePlaneImpl plane;
  if (!isPlanar(plane, tol)) return false;
  OdGePoint3dArray poly;
  const double upper = m_interval.upperBound();
  if (fromParam != toParam && !(fromParam == 0.0 && toParam == upper)) {
    poly.append(evalPoint(fromParam));
    for (int j = 0; j < numControlPoints(); ++j) {
      const double u = knotOr(m_knots, j);
      if (u > fromParam && u < toParam) poly.append(m_vertices[j]);
    }
    poly.append(evalPoint(toParam));
  } else {
    poly = m_vertices;
  }
  OdGeVector3d sum;
  for (OdUInt32 k = 1; k + 1 < poly.size(); ++k) sum += (poly[k] - poly[0]).crossProduct(poly[k + 1] - poly[0]);
  value = poly.size() < 3 ? 0.0 : 0.5 * sum.length();
  return true;
}

void OdGePolyline3dImpl::getSplitCurves(double t, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  const int c = numControlPoints();
  if (t <= 0.0) {
    piece2 = new OdGePolyline3dImpl(m_vertices);
    return;
  }
  OdGePoint3dArray list1, list2;
  if (c > 0) list1.append(m_vertices[0]);
  double m = 0.0;
  int stop = -1;
  double s = 0.0;
  for (int k = 0; k <= c - 2; ++k) {
    s = knotOr(m_knots, k + 1) - knotOr(m_knots, k);
    if (std::fabs(s) > kSpanTol && (m + s > t || (k == c - 2 && std::fabs(m + s - t) <= kSpanTol))) {
      stop = k;
      break;
    }
    m += s;
    list1.append(m_vertices[k + 1]);
  }
  if (stop < 0) {
    piece1 = new OdGePolyline3dImpl(m_vertices);
    return;
  }
  const int k = stop;
  const double d = t - m;
  if (std::fabs(d) <= kSpanTol) {
    for (int j = k; j < c; ++j) list2.append(m_vertices[j]);
  } else if (std::fabs(d - s) <= kSpanTol) {
    list1.append(m_vertices[k + 1]);
    for (int j = k + 1; j < c; ++j) list2.append(m_vertices[j]);
  } else {
    OdGeVector3d dir = m_vertices[k + 1] - m_vertices[k];
    int status = 0;
    dir.normalizeGetStatus(odGeGlobalTolerance, status);
    const OdGePoint3d X = m_vertices[k] + dir * d;
    list1.append(X);
    list2.append(X);
    for (int j = k + 1; j < c; ++j) list2.append(m_vertices[j]);
  }
  if (list1.size() >= 2) piece1 = new OdGePolyline3dImpl(list1);
  if (list2.size() >= 2) piece2 = new OdGePolyline3dImpl(list2);
}
