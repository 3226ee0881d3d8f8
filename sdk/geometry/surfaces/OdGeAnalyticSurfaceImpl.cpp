// Sphere and torus implementations, and points on a surface
// and on a 2d curve.
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

namespace {

// One factor of a separable term: cos(x), sin(x) or a + b x.
struct Factor {
  enum Kind { kCos, kSin, kLinear } kind;
  double a = 0.0, b = 0.0;

  // The i-th derivative at x.
  double at(double x, int i) const {
    switch (kind) {
      case kCos:
        return std::cos(x + i * (M_PI / 2));
      case kSin:
        return std::sin(x + i * (M_PI / 2));
      default:
        return i == 0 ? a + b * x : (i == 1 ? b : 0.0);
    }
  }
};

Factor cosF() {
  return {Factor::kCos, 0.0, 0.0};
}
Factor sinF() {
  return {Factor::kSin, 0.0, 0.0};
}
Factor linF(double a, double b) {
  return {Factor::kLinear, a, b};
}

// coefficient * f(u) * g(v).
struct Term {
  OdGeVector3d coefficient;
  Factor f, g;
};

// Fills the (n + 1) x (n + 1) grid of partial derivatives of origin + sum of
// the terms (n clamped to 0..2), and the unit normal d/du x d/dv (reversed on
// request) when asked for.
void evaluateTerms(const OdGePoint3d& origin, const Term* terms, int count, const OdGePoint2d& uv, int n,
                   OdGeVector3d* grid, OdGeVector3d* normal, bool reverse) {
  n = n < 0 ? 0 : (n > 2 ? 2 : n);
  const int s = n + 1;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      OdGeVector3d sum = (i == 0 && j == 0) ? origin.asVector() : OdGeVector3d();
      for (int k = 0; k < count; ++k) sum += terms[k].coefficient * (terms[k].f.at(uv.x, i) * terms[k].g.at(uv.y, j));
      grid[i * s + j] = sum;
    }
  }
  if (normal) {
    OdGeVector3d du, dv;
    for (int k = 0; k < count; ++k) {
      du += terms[k].coefficient * (terms[k].f.at(uv.x, 1) * terms[k].g.at(uv.y, 0));
      dv += terms[k].coefficient * (terms[k].f.at(uv.x, 0) * terms[k].g.at(uv.y, 1));
    }
    OdGeVector3d nrm = du.crossProduct(dv);
    const double len = nrm.length();
    nrm = len > 0.0 ? nrm / len : OdGeVector3d();
    *normal = reverse ? -nrm : nrm;
  }
}

// Unit axis and a unit reference axis perpendicular to it; eInvalidInput for
// zero or parallel axes.
void orthonormalAxes(const OdGeVector3d& axis, const OdGeVector3d& ref, OdGeVector3d& unitAxis, OdGeVector3d& unitRef) {
  const double la = axis.length();
  if (!(la > 0.0) || !std::isfinite(la)) throw OdError(eInvalidInput);
  unitAxis = axis / la;
  OdGeVector3d r = ref - unitAxis * ref.dotProduct(unitAxis);
  const double lr = r.length();
  if (!(lr > 1e-12 * ref.length()) || !std::isfinite(lr)) throw OdError(eInvalidInput);
  unitRef = r / lr;
}

constexpr double kTwoPi = 6.283185307179586;

// The box, or the envelope of the surface in the directions where the box is
// not bounded on both sides.
OdGeUvBox boxOrEnvelope(const OdGeSurfaceImpl& s, const OdGeUvBox* box) {
  OdGeUvBox env;
  s.getEnvelope(env.intervals[0], env.intervals[1]);
  if (box) {
    for (int k = 0; k < 2; ++k)
      if (box->intervals[k].isBounded()) env.intervals[k] = box->intervals[k];
  }
  return env;
}

// Both angles moved by whole turns around the middle of the box (the envelope
// when null), then clamped to it.
OdGePoint2d shiftAndClamp(const OdGeSurfaceImpl& s, OdGePoint2d uv, const OdGeUvBox* box) {
  const OdGeUvBox b = boxOrEnvelope(s, box);
  double* values[2] = {&uv.x, &uv.y};
  for (int k = 0; k < 2; ++k) {
    const OdGeInterval& i = b.intervals[k];
    double& x = *values[k];
    if (i.isBounded() && std::isfinite(x)) x = odGeReduceToPeriod(x, 0.5 * (i.lowerBound() + i.upperBound()), kTwoPi);
    if (i.isBoundedAbove() && x > i.upperBound()) x = i.upperBound();
    if (i.isBoundedBelow() && x < i.lowerBound()) x = i.lowerBound();
  }
  return uv;
}

bool within(double a, const OdGeInterval& i) {
  const double t = i.tolerance();
  return (!i.isBoundedBelow() || a >= i.lowerBound() - t) && (!i.isBoundedAbove() || a <= i.upperBound() + t);
}

// The angle of the nearest point to p on the circular arc centre c, radius r,
// in the plane of the unit directions x (angle 0) and y (angle π/2), over the
// range: the point's own angle when some turn of it lies in the range, else
// the nearer end (the upper one on a tie).
double arcClosestAngle(const OdGePoint3d& p, const OdGePoint3d& c, const OdGeVector3d& x, const OdGeVector3d& y,
                       double r, const OdGeInterval& range) {
  const OdGeVector3d d = p - c;
  double a = std::atan2(d.dotProduct(y), d.dotProduct(x));
  if (!range.isBounded()) return a;
  const double lo = range.lowerBound(), hi = range.upperBound();
  a = odGeAnalyticNormalizeAngle(a, lo, hi);
  if (a >= lo && a <= hi) return a;
  auto at = [&](double t) { return c + x * (r * std::cos(t)) + y * (r * std::sin(t)); };
  return at(lo).distanceTo(p) < at(hi).distanceTo(p) ? lo : hi;
}

// The angle of the point's component perpendicular to the axis, from ref
// towards axis x ref, in (-π, π].
double angleAbout(const OdGeVector3d& d, const OdGeVector3d& axis, const OdGeVector3d& ref) {
  const double a = std::atan2(d.dotProduct(axis.crossProduct(ref)), d.dotProduct(ref));
  return a == -M_PI ? M_PI : a;
}

bool spanIsFullTurn(double start, double end, const OdGeTolerance& tol) {
  return std::fabs(end - start - kTwoPi) <= tol.pointTolerance();
}

bool nearValue(double a, double b, double t) {
  return std::fabs(a - b) <= t;
}

// Extents of a surface of revolution over the box: the union of the exact
// extents of its arcs across the longitude (index lon of the parameters) at
// the ends of the longitude range and where a coordinate of the longitude
// direction cos t X + sin t W is extreme (in the matrix's coordinates when one
// is given). arcAt (t, centre, major) gives the arc's centre and unit major
// axis at longitude t; its minor axis is the unit axis and its radius r.
template <class ArcAt>
OdGeExtents3d revolutionExtents(const OdGeSurfaceImpl& s, const OdGeUvBox& box, const OdGeMatrix3d* matrix, int lon,
                                const OdGeVector3d& X, const OdGeVector3d& W, const OdGeVector3d& axis, double r,
                                ArcAt arcAt) {
  OdGeExtents3d ext;
  OdGeUvBox env;
  s.getEnvelope(env.intervals[0], env.intervals[1]);
  OdGeInterval ranges[2];
  for (int k = 0; k < 2; ++k) {
    if (!odGeFitIntervalToPeriod(env.intervals[k], kTwoPi, box.intervals[k], ranges[k])) return ext;
    if (!ranges[k].isBounded() || !(ranges[k].lowerBound() <= ranges[k].upperBound())) return ext;
  }
  OdGeMatrix3d inv;
  const OdGeMatrix3d* pm = nullptr;
  if (matrix) {
    if (!matrix->inverseWithTolerance(inv, 0.0)) return ext;
    pm = &inv;
  }
  OdGeVector3d x = X, w = W;
  if (pm) {
    x.transformBy(inv);
    w.transformBy(inv);
  }
  const double lo = ranges[lon].lowerBound(), hi = ranges[lon].upperBound();
  const OdGeInterval& across = ranges[1 - lon];
  double longitudes[8];
  const int count = odGeAnalyticExtremeAngles(x, w, lo, hi, longitudes);
  for (int i = 0; i < count; ++i) {
    OdGePoint3d centre;
    OdGeVector3d major;
    arcAt(longitudes[i], centre, major);
    const OdGeExtents3d part =
        odGeEllipArcExtents(centre, major, axis, r, r, across.lowerBound(), across.upperBound(), pm);
    if (part.isValidExtents()) {
      ext.addPoint(part.minPoint());
      ext.addPoint(part.maxPoint());
    }
  }
  return ext;
}

}  // namespace

// ---------------------------------------------------------------- sphere

OdGeSphereImpl::OdGeSphereImpl() : m_startU(-M_PI / 2), m_endU(M_PI / 2), m_startV(-M_PI), m_endV(M_PI) {}

OdGeSphereImpl::OdGeSphereImpl(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                               const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                               double endAngleV)
    : OdGeSphereImpl() {
  set(radius, center, northAxis, refAxis, startAngleU, endAngleU, startAngleV, endAngleV);
}

void OdGeSphereImpl::set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                         const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                         double endAngleV) {
  OdGeVector3d n, r;
  orthonormalAxes(northAxis, refAxis, n, r);
  m_radius = radius;
  m_center = center;
  m_northAxis = n;
  m_refAxis = r;
  m_reverseV = false;
  m_reversedNormal = false;
  setAnglesInU(startAngleU, endAngleU);
  setAnglesInV(startAngleV, endAngleV);
}

void OdGeSphereImpl::getAnglesInU(double& start, double& end) const {
  start = m_startU;
  end = m_endU;
}

void OdGeSphereImpl::getAnglesInV(double& start, double& end) const {
  start = m_startV;
  end = m_endV;
}

void OdGeSphereImpl::setAnglesInU(double start, double end) {
  const double lo = std::fmin(start, end), hi = std::fmax(start, end);
  if (!(hi - lo <= M_PI + 1e-10) || std::isnan(start) || std::isnan(end)) {
    m_startU = -M_PI / 2;
    m_endU = M_PI / 2;
    return;
  }
  m_startU = lo;
  m_endU = hi;
}

void OdGeSphereImpl::setAnglesInV(double start, double end) {
  // Not a number: the whole default range.
  if (std::isnan(start) || std::isnan(end)) {
    start = -1e300;
    end = 1e300;
  }
  odGeAnalyticOrderAngles(start, end, m_startV, m_endV);
}

OdGeVector3d OdGeSphereImpl::longitudeAxis() const {
  const OdGeVector3d w = m_northAxis.crossProduct(m_refAxis);
  return m_reverseV ? -w : w;
}

bool OdGeSphereImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto& o = static_cast<const OdGeSphereImpl&>(otherImpl);
  const double t = tol.pointTolerance();
  if (!nearValue(m_radius, o.m_radius, t) || isOuterNormal() != o.isOuterNormal() || m_reverseV != o.m_reverseV)
    return false;
  if (!nearValue(m_startU, o.m_startU, t) || !nearValue(m_endU, o.m_endU, t) || !nearValue(m_startV, o.m_startV, t) ||
      !nearValue(m_endV, o.m_endV, t))
    return false;
  return m_center.isEqualTo(o.m_center, tol) && m_northAxis.isEqualTo(o.m_northAxis, tol) &&
         m_refAxis.isEqualTo(o.m_refAxis, tol);
}

OdGeEntity3dImpl& OdGeSphereImpl::transformBy(const OdGeMatrix3d& xfm) {
  if (!odGeAnalyticAcceptsMatrix(xfm)) return *this;
  m_center.transformBy(xfm);
  m_radius *= xfm.scale();
  OdGeVector3d n = m_northAxis, r = m_refAxis;
  n.transformBy(xfm);
  r.transformBy(xfm);
  m_northAxis = odGeAnalyticUnit(n);
  m_refAxis = odGeAnalyticUnit(r);
  // A mirror turns north x reference round: the longitude runs the other way.
  if (xfm.det() < 0.0) m_reverseV = !m_reverseV;
  return *this;
}

OdGeEntity3dImpl& OdGeSphereImpl::translateBy(const OdGeVector3d& v) {
  m_center += v;
  return *this;
}

OdGePoint2d OdGeSphereImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance&) const {
  const OdGeVector3d d = point - m_center;
  const double x = d.dotProduct(m_refAxis), y = d.dotProduct(longitudeAxis()), z = d.dotProduct(m_northAxis);
  const double u = std::atan2(z, std::sqrt(x * x + y * y));
  const double v = odGeAnalyticNormalizeAngle(std::atan2(y, x), m_startV, m_endV);
  return OdGePoint2d(u, v);
}

OdGePoint2d OdGeSphereImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                                    const OdGeTolerance& tol) const {
  return shiftAndClamp(*this, paramOf(owner, point, tol), box);
}

OdGePoint3d OdGeSphereImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                           const OdGeUvBox* box, const OdGeTolerance&) const {
  const OdGeUvBox b = boxOrEnvelope(*this, box);
  const OdGeInterval& ur = b.intervals[0];
  const OdGeInterval& vr = b.intervals[1];
  const double r = std::fabs(m_radius);
  const OdGeVector3d w = longitudeAxis();
  const OdGeVector3d d = point - m_center;
  double theta = std::atan2(d.dotProduct(w), d.dotProduct(m_refAxis));
  if (theta == -M_PI) theta = M_PI;
  if (vr.isBounded()) theta = odGeAnalyticNormalizeAngle(theta, vr.lowerBound(), vr.upperBound());
  // The latitude of the nearest point on the meridian arc at longitude v.
  auto onMeridian = [&](double v) {
    const OdGeVector3d dir = m_refAxis * std::cos(v) + w * std::sin(v);
    return arcClosestAngle(point, m_center, dir, m_northAxis, r, ur);
  };
  if (within(theta, vr)) {
    uv.set(onMeridian(theta), theta);
  } else {
    const double vl = vr.lowerBound(), vh = vr.upperBound();
    const OdGePoint2d lo(onMeridian(vl), vl), hi(onMeridian(vh), vh);
    uv = evalPoint(lo).distanceTo(point) < evalPoint(hi).distanceTo(point) ? lo : hi;
  }
  return evalPoint(uv);
}

OdGeExtents3d OdGeSphereImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  const OdGeVector3d w = longitudeAxis();
  return revolutionExtents(*this, box, matrix, 1, m_refAxis, w, m_northAxis, std::fabs(m_radius),
                           [&](double v, OdGePoint3d& centre, OdGeVector3d& major) {
                             centre = m_center;
                             major = m_refAxis * std::cos(v) + w * std::sin(v);
                           });
}

bool OdGeSphereImpl::isClosedInV(const OdGeTolerance& tol) const {
  return spanIsFullTurn(m_startV, m_endV, tol);
}

bool OdGeSphereImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  if (u.isBounded()) setAnglesInU(u.lowerBound(), u.upperBound());
  if (v.isBounded()) setAnglesInV(v.lowerBound(), v.upperBound());
  return true;
}

bool OdGeSphereImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray* uParams, OdGeDoubleArray*,
                              OdGePoint3dArray* uPoints, OdGePoint3dArray*, double tol) const {
  const double t = std::max(tol, 1e-12);
  bool any = false;
  if (m_startU <= -M_PI / 2 + t) {
    if (uParams) uParams->append(-M_PI / 2);
    if (uPoints) uPoints->append(southPole());
    any = true;
  }
  if (m_endU >= M_PI / 2 - t) {
    if (uParams) uParams->append(M_PI / 2);
    if (uPoints) uPoints->append(northPole());
    any = true;
  }
  return any;
}

void OdGeSphereImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  u.set(m_startU, m_endU);
  v.set(m_startV, m_endV);
}

void OdGeSphereImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!grid) return;
  const double r = std::fabs(m_radius);
  const OdGeVector3d y = longitudeAxis();
  const Term terms[3] = {
      {m_refAxis * r, cosF(), cosF()}, {y * r, cosF(), sinF()}, {m_northAxis * r, sinF(), linF(1, 0)}};
  evaluateTerms(m_center, terms, 3, uv, n, grid, nullptr, false);
  // Radial, so that the poles have a normal too.
  if (normal) {
    const OdGeVector3d out = OdGePoint3d(OdGePoint3d::kOrigin + grid[0]) - m_center;
    *normal = odGeAnalyticUnit(isOuterNormal() ? out : -out);
  }
}

OdGeCurve3d* OdGeSphereImpl::makeIsoCurve(bool isU, double param, const OdGeInterval& range) const {
  if (!range.isBounded()) return nullptr;
  const double r = std::fabs(m_radius);
  const OdGeVector3d y = m_northAxis.crossProduct(m_refAxis);
  if (isU) {
    // Latitude param: radius r cos u at height r sin u (a negative radius
    // turns the reference round).
    const double rho = r * std::cos(param);
    const OdGeVector3d ref = rho < 0.0 ? -m_refAxis : m_refAxis;
    return new OdGeCircArc3d(m_center + m_northAxis * (r * std::sin(param)), m_reverseV ? -m_northAxis : m_northAxis,
                             ref, std::fabs(rho), range.lowerBound(), range.upperBound());
  }
  // Meridian at longitude param, from the equator towards the north axis.
  const OdGeVector3d d = m_refAxis * std::cos(param) + (m_reverseV ? -y : y) * std::sin(param);
  return new OdGeCircArc3d(m_center, d.crossProduct(m_northAxis), d, r, range.lowerBound(), range.upperBound());
}

// ---------------------------------------------------------------- torus

OdGeTorusImpl::OdGeTorusImpl() : m_startU(-M_PI), m_endU(M_PI), m_startV(-M_PI), m_endV(M_PI) {}

OdGeTorusImpl::OdGeTorusImpl(double majorRadius, double minorRadius, const OdGePoint3d& center,
                             const OdGeVector3d& axis)
    : OdGeTorusImpl() {
  set(majorRadius, minorRadius, center, axis, axis.perpVector(), -M_PI, M_PI, -M_PI, M_PI);
}

OdGeTorusImpl::OdGeTorusImpl(double majorRadius, double minorRadius, const OdGePoint3d& center,
                             const OdGeVector3d& axis, const OdGeVector3d& refAxis, double startAngleU,
                             double endAngleU, double startAngleV, double endAngleV)
    : OdGeTorusImpl() {
  set(majorRadius, minorRadius, center, axis, refAxis, startAngleU, endAngleU, startAngleV, endAngleV);
}

void OdGeTorusImpl::set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
                        const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                        double endAngleV) {
  OdGeVector3d a, r;
  orthonormalAxes(axis, refAxis, a, r);
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_center = center;
  m_axis = a;
  m_refAxis = r;
  m_reverseU = false;
  m_reversedNormal = false;
  setAnglesInU(startAngleU, endAngleU);
  setAnglesInV(startAngleV, endAngleV);
}

bool OdGeTorusImpl::isApple() const {
  const double t = odGeGlobalTolerance.vectorTolerance();
  return m_majorRadius > 0.0 && m_majorRadius <= std::fabs(m_minorRadius) - t;
}

bool OdGeTorusImpl::isVortex() const {
  return std::fabs(m_majorRadius - std::fabs(m_minorRadius)) < odGeGlobalTolerance.vectorTolerance();
}

bool OdGeTorusImpl::isDoughnut() const {
  return m_majorRadius >= std::fabs(m_minorRadius) + odGeGlobalTolerance.vectorTolerance();
}

void OdGeTorusImpl::setAnglesInU(double start, double end) {
  // Not a number: the whole default range.
  if (std::isnan(start) || std::isnan(end)) {
    start = -1e300;
    end = 1e300;
  }
  odGeAnalyticOrderAngles(start, end, m_startU, m_endU);
}

void OdGeTorusImpl::setAnglesInV(double start, double end) {
  double lo, hi;
  // Not a number: the whole default range.
  if (std::isnan(start) || std::isnan(end)) {
    start = -1e300;
    end = 1e300;
  }
  odGeAnalyticOrderAngles(start, end, lo, hi);
  // The tube part that lies on the outer side of the axis: where the tube
  // crosses the axis (apple, lemon) the rest of the tube is cut away.
  const double R = m_majorRadius, rho = std::fabs(m_minorRadius);
  const double t = odGeGlobalTolerance.vectorTolerance();
  double vlo = -1e300, vhi = 1e300;
  if (!(R >= rho + t || rho == 0.0)) {
    if (std::fabs(R - rho) < t) {
      vlo = -M_PI;
      vhi = M_PI;
    } else {
      const double alpha = std::acos(std::fmin(1.0, std::fabs(R / rho)));
      vlo = R <= 0.0 ? -alpha : alpha - M_PI;
      vhi = R <= 0.0 ? alpha : M_PI - alpha;
    }
  }
  lo = std::fmax(lo, vlo);
  hi = std::fmin(hi, vhi);
  if (!(lo <= hi)) {
    lo = 1.0;
    hi = 0.0;
  }
  m_startV = lo;
  m_endV = hi;
}

void OdGeTorusImpl::setMajorRadius(double radius) {
  m_majorRadius = radius;
  setAnglesInV(-M_PI, M_PI);
}

void OdGeTorusImpl::setMinorRadius(double radius) {
  m_minorRadius = radius;
  setAnglesInV(-M_PI, M_PI);
}

OdGeVector3d OdGeTorusImpl::secondAxis() const {
  const OdGeVector3d y = m_axis.crossProduct(m_refAxis);
  return m_reverseU ? -y : y;
}

OdGeVector3d OdGeTorusImpl::radial(double u) const {
  return m_refAxis * std::cos(u) + secondAxis() * std::sin(u);
}

bool OdGeTorusImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto& o = static_cast<const OdGeTorusImpl&>(otherImpl);
  const double t = tol.pointTolerance();
  if (!nearValue(m_majorRadius, o.m_majorRadius, t) || !nearValue(m_minorRadius, o.m_minorRadius, t) ||
      isOuterNormal() != o.isOuterNormal() || m_reverseU != o.m_reverseU)
    return false;
  if (!nearValue(m_startU, o.m_startU, t) || !nearValue(m_endU, o.m_endU, t) || !nearValue(m_startV, o.m_startV, t) ||
      !nearValue(m_endV, o.m_endV, t))
    return false;
  return m_center.isEqualTo(o.m_center, tol) && m_axis.isEqualTo(o.m_axis, tol) &&
         m_refAxis.isEqualTo(o.m_refAxis, tol);
}

OdGeEntity3dImpl& OdGeTorusImpl::transformBy(const OdGeMatrix3d& xfm) {
  if (!odGeAnalyticAcceptsMatrix(xfm)) return *this;
  const double scale = xfm.scale();
  m_center.transformBy(xfm);
  m_majorRadius *= scale;
  m_minorRadius *= scale;
  OdGeVector3d a = m_axis, r = m_refAxis;
  a.transformBy(xfm);
  r.transformBy(xfm);
  m_axis = odGeAnalyticUnit(a);
  m_refAxis = odGeAnalyticUnit(r);
  // A mirror turns axis x reference round: the angle about the axis runs the
  // other way.
  if (xfm.det() < 0.0) m_reverseU = !m_reverseU;
  return *this;
}

OdGeEntity3dImpl& OdGeTorusImpl::translateBy(const OdGeVector3d& v) {
  m_center += v;
  return *this;
}

OdGePoint2d OdGeTorusImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance&) const {
  const OdGeVector3d d = point - m_center;
  const double u =
      odGeAnalyticNormalizeAngle(angleAbout(d, m_axis, m_refAxis) * (m_reverseU ? -1.0 : 1.0), m_startU, m_endU);
  const OdGeVector3d dir = radial(u);
  const OdGeVector3d e = d - dir * m_majorRadius;
  const double v = odGeAnalyticNormalizeAngle(std::atan2(e.dotProduct(m_axis), e.dotProduct(dir)), m_startV, m_endV);
  return OdGePoint2d(u, v);
}

OdGePoint2d OdGeTorusImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                                   const OdGeTolerance& tol) const {
  return shiftAndClamp(*this, paramOf(owner, point, tol), box);
}

OdGePoint3d OdGeTorusImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                          const OdGeUvBox* box, const OdGeTolerance&) const {
  const OdGeUvBox b = boxOrEnvelope(*this, box);
  const OdGeInterval& ur = b.intervals[0];
  const OdGeInterval& vr = b.intervals[1];
  const double r = std::fabs(m_minorRadius);
  const double theta = angleAbout(point - m_center, m_axis, m_refAxis) * (m_reverseU ? -1.0 : 1.0);
  auto norm = [&](double a) {
    return ur.isBounded() ? odGeAnalyticNormalizeAngle(a, ur.lowerBound(), ur.upperBound()) : a;
  };
  const double candidates[4] = {norm(theta), norm(theta + M_PI), ur.lowerBound(), ur.upperBound()};
  uv.set(ur.lowerBound(), vr.lowerBound());
  double best = evalPoint(uv).distanceTo(point);
  for (double u : candidates) {
    if (!within(u, ur)) continue;
    const OdGeVector3d dir = radial(u);
    const double v = arcClosestAngle(point, m_center + dir * m_majorRadius, dir, m_axis, r, vr);
    const OdGePoint2d c(u, v);
    const double dist = evalPoint(c).distanceTo(point);
    if (dist < best) {
      best = dist;
      uv = c;
    }
  }
  return evalPoint(uv);
}

OdGeExtents3d OdGeTorusImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  return revolutionExtents(*this, box, matrix, 0, m_refAxis, secondAxis(), m_axis, std::fabs(m_minorRadius),
                           [&](double u, OdGePoint3d& centre, OdGeVector3d& major) {
                             major = radial(u);
                             centre = m_center + major * m_majorRadius;
                           });
}

bool OdGeTorusImpl::isClosedInU(const OdGeTolerance& tol) const {
  return spanIsFullTurn(m_startU, m_endU, tol);
}

bool OdGeTorusImpl::isClosedInV(const OdGeTolerance& tol) const {
  return spanIsFullTurn(m_startV, m_endV, tol);
}

bool OdGeTorusImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  if (u.isBounded()) setAnglesInU(u.lowerBound(), u.upperBound());
  if (v.isBounded()) setAnglesInV(v.lowerBound(), v.upperBound());
  return true;
}

bool OdGeTorusImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray*, OdGeDoubleArray* vParams, OdGePoint3dArray*,
                             OdGePoint3dArray* vPoints, double) const {
  const double R = m_majorRadius, rho = std::fabs(m_minorRadius);
  // The circles about the axis at these tube angles shrink to a point.
  if (isVortex()) {
    for (double v : {-M_PI, M_PI}) {
      if (vParams) vParams->append(v);
      if (vPoints) vPoints->append(m_center);
    }
    return true;
  }
  if (isDoughnut() || rho == 0.0) return false;
  const double h = std::sqrt(std::fmax(0.0, rho * rho - R * R));
  const double a = std::acos(std::fmax(-1.0, std::fmin(1.0, -R / rho)));
  if (vParams) {
    vParams->append(-a);
    vParams->append(a);
  }
  if (vPoints) {
    vPoints->append(m_center - m_axis * h);
    vPoints->append(m_center + m_axis * h);
  }
  return true;
}

void OdGeTorusImpl::getAnglesInU(double& start, double& end) const {
  start = m_startU;
  end = m_endU;
}

void OdGeTorusImpl::getAnglesInV(double& start, double& end) const {
  start = m_startV;
  end = m_endV;
}

void OdGeTorusImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  u.set(m_startU, m_endU);
  v.set(m_startV, m_endV);
}

void OdGeTorusImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!grid) return;
  const double R = m_majorRadius, r = std::fabs(m_minorRadius);
  const OdGeVector3d y = secondAxis();
  const Term terms[5] = {{m_refAxis * R, cosF(), linF(1, 0)},
                         {y * R, sinF(), linF(1, 0)},
                         {m_refAxis * r, cosF(), cosF()},
                         {y * r, sinF(), cosF()},
                         {m_axis * r, linF(1, 0), sinF()}};
  evaluateTerms(m_center, terms, 5, uv, n, grid, nullptr, false);
  // From the tube centre, so that points on the axis have a normal too.
  if (normal) {
    const OdGeVector3d out = OdGePoint3d(OdGePoint3d::kOrigin + grid[0]) - (m_center + radial(uv.x) * R);
    *normal = odGeAnalyticUnit(isOuterNormal() ? out : -out);
  }
}

OdGeCurve3d* OdGeTorusImpl::makeIsoCurve(bool isU, double param, const OdGeInterval& range) const {
  if (!range.isBounded()) return nullptr;
  const double R = m_majorRadius, r = std::fabs(m_minorRadius);
  if (isU) {
    // The tube circle at angle param about the axis.
    const OdGeVector3d d = radial(param);
    return new OdGeCircArc3d(m_center + d * R, d.crossProduct(m_axis), d, r, range.lowerBound(), range.upperBound());
  }
  // The circle about the axis at tube angle param.
  const double rho = R + r * std::cos(param);
  const OdGeVector3d ref = rho < 0.0 ? -m_refAxis : m_refAxis;
  return new OdGeCircArc3d(m_center + m_axis * (r * std::sin(param)), m_reverseU ? -m_axis : m_axis, ref,
                           std::fabs(rho), range.lowerBound(), range.upperBound());
}
