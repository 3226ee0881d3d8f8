#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

namespace {

OdGeCurve2dImpl* copyCurve(const OdGeCurve2dImpl& c) {
  OdGeEntity2dImpl* e = c.copy();
  OdGeCurve2dImpl* r = dynamic_cast<OdGeCurve2dImpl*>(e);
  if (!r) {
    delete e;
    throw OdError(eNullPtr);
  }
  return r;
}

OdGeSurfaceImpl* copySurface(const OdGeSurfaceImpl& s) {
  OdGeEntity3dImpl* e = s.copy();
  OdGeSurfaceImpl* r = dynamic_cast<OdGeSurfaceImpl*>(e);
  if (!r) {
    delete e;
    throw OdError(eNullPtr);
  }
  return r;
}

}  // namespace

OdGeSurfaceCurve2dTo3dImpl::OdGeSurfaceCurve2dTo3dImpl(const OdGeCurve2dImpl& curve, const OdGeSurfaceImpl& surface) {
  m_curve = copyCurve(curve);
  m_ownsCurve = true;
  try {
    m_surface = copySurface(surface);
  } catch (...) {
    delete m_curve;
    throw;
  }
  m_ownsSurface = true;
}

OdGeSurfaceCurve2dTo3dImpl::OdGeSurfaceCurve2dTo3dImpl(OdGeCurve2dImpl* curve, OdGeSurfaceImpl* surface, int mode) {
  const int cm = mode & 3, sm = mode & 12;
  auto fail = [&](OdResult code) {
    if (cm == kAdoptCurve) delete curve;
    if (sm == kAdoptSurface) delete surface;
    throw OdError(code);
  };
  if (!curve || !surface) fail(eNullPtr);
  if (cm == 0 || sm == 0) fail(eInvalidInput);
  OdGeCurve2dImpl* c = nullptr;
  try {
    c = cm == kCopyCurve ? copyCurve(*curve) : curve;
    m_surface = sm == kCopySurface ? copySurface(*surface) : surface;
  } catch (...) {
    if (cm == kCopyCurve) delete c;
    if (cm == kAdoptCurve) delete curve;
    if (sm == kAdoptSurface) delete surface;
    throw;
  }
  m_curve = c;
  m_ownsCurve = cm != kReferCurve;
  m_ownsSurface = sm != kReferSurface;
}

OdGeSurfaceCurve2dTo3dImpl::OdGeSurfaceCurve2dTo3dImpl(const OdGeSurfaceCurve2dTo3dImpl& source)
    : OdGeSurfaceCurve2dTo3dImpl(*source.m_curve, *source.m_surface) {}

OdGeSurfaceCurve2dTo3dImpl::~OdGeSurfaceCurve2dTo3dImpl() {
  if (m_ownsCurve) delete m_curve;
  if (m_ownsSurface) delete m_surface;
}

OdGeEntity3dImpl* OdGeSurfaceCurve2dTo3dImpl::copy() const {
  return new OdGeSurfaceCurve2dTo3dImpl(*this);
}

OdGeSurfaceCurve2dTo3dImpl& OdGeSurfaceCurve2dTo3dImpl::transformBy(const OdGeMatrix3d& xfm) {
  m_surface->transformBy(xfm);
  return *this;
}

void OdGeSurfaceCurve2dTo3dImpl::getInterval(OdGeInterval& range) const {
  m_curve->getInterval(range);
}

OdGeSurfaceCurve2dTo3dImpl& OdGeSurfaceCurve2dTo3dImpl::reverseParam() {
  m_curve->reverseParam();
  return *this;
}

bool OdGeSurfaceCurve2dTo3dImpl::setInterval(const OdGeInterval& range) {
  return m_curve->setInterval(range);
}

bool OdGeSurfaceCurve2dTo3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto* o = dynamic_cast<const OdGeSurfaceCurve2dTo3dImpl*>(&other);
  if (o == nullptr) return false;
  const bool curves = m_curve && o->m_curve ? m_curve->isEqualTo(*o->m_curve, tol) : m_curve == o->m_curve;
  if (!curves) return false;
  return m_surface && o->m_surface ? m_surface->isEqualTo(*o->m_surface, tol) : m_surface == o->m_surface;
}

bool OdGeSurfaceCurve2dTo3dImpl::isClosed(const OdGeTolerance& tol) const {
  OdGeInterval range;
  m_curve->getInterval(range);
  if (!range.isBounded()) return false;
  const OdGePoint3d a = m_surface->evalPoint(m_curve->evalPoint(range.lowerBound()));
  const OdGePoint3d b = m_surface->evalPoint(m_curve->evalPoint(range.upperBound()));
  return a.isEqualTo(b, tol);
}

bool OdGeSurfaceCurve2dTo3dImpl::isPeriodic(double& period) const {
  return m_curve->isPeriodic(period);
}

void OdGeSurfaceCurve2dTo3dImpl::evaluate(double param, int n, OdGeVector3d* out) const {
  if (!out) return;
  if (n >= 4 || n < 0) {
    odGeErrorFunc(eNotImplementedYet);
    return;
  }
  OdGeVector2d c[4];
  m_curve->evaluate(param, n, c);
  const OdGePoint2d uv(c[0].x, c[0].y);
  OdGeVector3d g[16];
  m_surface->evaluate(uv, n, g, nullptr);
  const int w = n + 1;
  auto S = [&](int i, int j) { return g[i * w + j]; };
  out[0] = S(0, 0);
  if (n < 1) return;
  const double u1 = c[1].x, v1 = c[1].y;
  out[1] = S(1, 0) * u1 + S(0, 1) * v1;
  if (n < 2) return;
  const double u2 = c[2].x, v2 = c[2].y;
  out[2] = S(2, 0) * (u1 * u1) + S(1, 1) * (2 * u1 * v1) + S(0, 2) * (v1 * v1) + S(1, 0) * u2 + S(0, 1) * v2;
  if (n < 3) return;
  const double u3 = c[3].x, v3 = c[3].y;
  out[3] = S(3, 0) * (u1 * u1 * u1) + S(2, 1) * (3 * u1 * u1 * v1) + S(1, 2) * (3 * u1 * v1 * v1) +
           S(0, 3) * (v1 * v1 * v1) + S(2, 0) * (3 * u1 * u2) + S(1, 1) * (3 * (u1 * v2 + u2 * v1)) +
           S(0, 2) * (3 * v1 * v2) + S(1, 0) * u3 + S(0, 1) * v3;
}

void OdGeSurfaceCurve2dTo3dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                                    OdGeDoubleArray* params) const {
  if (std::fabs(deviation) <= 1e-10) {
    // A hundredth of the largest side of the box of ten sample points.
    OdGePoint3dArray probe;
    appendSamplePointsByCount(10, probe, nullptr);
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const OdGePoint3d& p : probe) {
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
    double side = 0.0;
    for (int k = 0; k < 3; ++k) side = std::max(side, hi[k] - lo[k]);
    deviation = std::max(side / 100, 5e-10);
  }
  OdGeCurve3dImpl::appendSamplePoints(from, to, deviation, points, params);
}

OdGeExtents3d& OdGeSurfaceCurve2dTo3dImpl::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                                          const OdGeMatrix3d* matrix) const {
  extents = OdGeExtents3d();
  if (!m_curve || !m_surface) throw OdError(eNullObjectPointer);
  OdGeExtents2d box;
  m_curve->getGeomExtents(box, range);
  const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
  if (!(lo.x <= hi.x && lo.y <= hi.y)) throw OdError(eInvalidInput);
  OdGeInterval u(lo.x, hi.x), v(lo.y, hi.y);
  u.setTolerance(1e-12);
  v.setTolerance(1e-12);
  extents = m_surface->getGeomExtents(OdGeUvBox(u, v), matrix);
  return extents;
}

namespace {

// Whole-period shifts k with value + k·period inside [lower, upper] widened by
// a tenth of the period, kept within ±kMaxShift so that a huge box or a tiny
// period cannot make the search long. False when no shift fits.
constexpr int kMaxShift = 4;

bool periodShiftSpan(double value, double lower, double upper, double period, int& kMin, int& kMax) {
  const double margin = period / 10;
  const double a = std::ceil((lower - margin - value) / period);
  const double b = std::floor((upper + margin - value) / period);
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  const double lo = std::max(a, -static_cast<double>(kMaxShift));
  const double hi = std::min(b, static_cast<double>(kMaxShift));
  if (lo > hi) return false;
  kMin = static_cast<int>(lo);
  kMax = static_cast<int>(hi);
  return true;
}

}  // namespace

double OdGeSurfaceCurve2dTo3dImpl::surfaceCurveParam(const OdGePoint3d& point, const OdGeInterval* range, bool* on,
                                                     const OdGeTolerance& tol) const {
  const OdGePoint2d uv0 = m_surface->paramOf(nullptr, point, tol);
  OdGeInterval own;
  m_curve->getInterval(own);
  const OdGeInterval& searchRange = range ? *range : own;

  // Periods of the surface; a period not above 1e-50 counts as not periodic.
  const OdGeSurfaceImplAccess access(*m_surface);
  double period[2] = {0.0, 0.0};
  bool periodic[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    double p = 0.0;
    periodic[i] = odGeSurfacePeriodIn(i == 0, &access, tol.pointTolerance(), &p) && p > 1e-50 && std::isfinite(p);
    if (periodic[i]) period[i] = p;
  }

  // Shift spans that move the surface parameter into the curve's (u, v) box.
  int kMin[2] = {0, 0}, kMax[2] = {0, 0};
  bool searchable = true;
  if (periodic[0] || periodic[1]) {
    OdGeExtents2d box;
    try {
      m_curve->getGeomExtents(box, searchRange);
    } catch (const OdError&) {
      searchable = false;
    }
    const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
    if (searchable && !(lo.x <= hi.x && lo.y <= hi.y)) searchable = false;
    for (int i = 0; i < 2 && searchable; ++i) {
      if (periodic[i] && !periodShiftSpan(uv0[i], lo[i], hi[i], period[i], kMin[i], kMax[i])) searchable = false;
    }
  }

  double best = searchRange.isBoundedBelow() ? searchRange.lowerBound() : 0.0;
  double bestDist2 = std::numeric_limits<double>::infinity();
  bool isOn = false;
  const double tol2 = tol.pointTolerance() * tol.pointTolerance();
  if (searchable) {
    double bestUvDist = std::numeric_limits<double>::infinity();
    OdGePoint2d bestUv;
    for (int j = kMin[0]; j <= kMax[0]; ++j) {
      bool done = false;
      for (int k = kMin[1]; k <= kMax[1]; ++k) {
        const OdGePoint2d uv(uv0.x + j * period[0], uv0.y + k * period[1]);
        const double t = m_curve->paramOf(nullptr, uv, range, tol);
        const OdGePoint2d c = m_curve->evalPoint(t);
        const double d = c.distanceTo(uv);
        if (d < bestUvDist) {
          bestUvDist = d;
          best = t;
          bestUv = c;
        }
        if (d < 1e-11) {
          done = true;
          break;
        }
      }
      if (done) break;
    }
    if (std::isfinite(bestUvDist)) {
      bestDist2 = (m_surface->evalPoint(bestUv) - point).lengthSqrd();
      isOn = bestDist2 < tol2;
    }
  }
  if (!isOn) {
    // The ends of the range, or the curve's own ends.
    double ends[2];
    int count = 0;
    if (searchRange.isBoundedBelow()) ends[count++] = searchRange.lowerBound();
    if (searchRange.isBoundedAbove()) ends[count++] = searchRange.upperBound();
    for (int i = 0; i < count; ++i) {
      const double d2 = (m_surface->evalPoint(m_curve->evalPoint(ends[i])) - point).lengthSqrd();
      if (d2 < bestDist2) {
        bestDist2 = d2;
        best = ends[i];
      }
      if (d2 < tol2) {
        isOn = true;
        break;
      }
    }
  }
  if (on) *on = isOn;
  return best;
}

double OdGeSurfaceCurve2dTo3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeInterval* range,
                                           const OdGeTolerance& tol) const {
  return surfaceCurveParam(point, range, nullptr, tol);
}

double OdGeSurfaceCurve2dTo3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point,
                                           const OdGeTolerance& tol) const {
  return surfaceCurveParam(point, nullptr, nullptr, tol);
}

bool OdGeSurfaceCurve2dTo3dImpl::isOnWithParam(const OdGeEntity3d*, const OdGePoint3d& point, double& param,
                                               const OdGeTolerance& tol) const {
  bool on = false;
  param = surfaceCurveParam(point, nullptr, &on, tol);
  return on;
}

bool OdGeSurfaceCurve2dTo3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  OdGeInterval range;
  m_curve->getInterval(range);
  double lo = 0.0, hi = 1.0;
  if (range.isBounded()) {
    lo = range.lowerBound();
    hi = range.upperBound();
  }
  const OdGePoint3d p0 = evalPoint(lo);
  const double fractions[4] = {0.3395766778, 0.5, 0.694827501, 1.0};
  const int count = m_curve->isKindOf(OdGe::kLinearEnt2d) ? 1 : 4;
  for (int i = 0; i < count; ++i) {
    const double f = fractions[i];
    if (!evalPoint(lo * (1 - f) + hi * f).isEqualTo(p0, tol)) return false;
  }
  kind = OdGe::kPosition3d;
  return true;
}
