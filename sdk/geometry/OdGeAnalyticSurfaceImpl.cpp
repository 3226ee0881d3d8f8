// Sphere and torus implementations, and points on a surface
// and on a 2d curve.
#include "OdGeAnalyticSurfaceImpl.h"

#include <cmath>

#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeCurve2d.h"
#include "OdGeSurface.h"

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

Factor cosF() { return {Factor::kCos, 0.0, 0.0}; }
Factor sinF() { return {Factor::kSin, 0.0, 0.0}; }
Factor linF(double a, double b) { return {Factor::kLinear, a, b}; }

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
void orthonormalAxes(const OdGeVector3d& axis, const OdGeVector3d& ref, OdGeVector3d& unitAxis,
                     OdGeVector3d& unitRef) {
  const double la = axis.length();
  if (!(la > 0.0) || !std::isfinite(la)) throw OdError(eInvalidInput);
  unitAxis = axis / la;
  OdGeVector3d r = ref - unitAxis * ref.dotProduct(unitAxis);
  const double lr = r.length();
  if (!(lr > 1e-12 * ref.length()) || !std::isfinite(lr)) throw OdError(eInvalidInput);
  unitRef = r / lr;
}

}  // namespace

// ---------------------------------------------------------------- sphere

OdGeSphereImpl::OdGeSphereImpl() : m_startU(-M_PI / 2), m_endU(M_PI / 2), m_startV(-M_PI), m_endV(M_PI) {}

OdGeSphereImpl::OdGeSphereImpl(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                               const OdGeVector3d& refAxis, double startAngleU, double endAngleU,
                               double startAngleV, double endAngleV)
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
  m_startU = start;
  m_endU = end;
}

void OdGeSphereImpl::setAnglesInV(double start, double end) {
  m_startV = start;
  m_endV = end;
}

void OdGeSphereImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  u.set(m_startU, m_endU);
  v.set(m_startV, m_endV);
}

void OdGeSphereImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  const double r = std::fabs(m_radius);
  const OdGeVector3d y = m_northAxis.crossProduct(m_refAxis);
  const Term terms[3] = {{m_refAxis * r, cosF(), cosF()}, {y * r, cosF(), sinF()}, {m_northAxis * r, sinF(), linF(1, 0)}};
  // d/du x d/dv points inwards on this parametrisation.
  evaluateTerms(m_center, terms, 3, uv, n, grid, normal, (m_radius >= 0.0) != m_reversedNormal);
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
    return new OdGeCircArc3d(m_center + m_northAxis * (r * std::sin(param)), m_northAxis, ref, std::fabs(rho),
                             range.lowerBound(), range.upperBound());
  }
  // Meridian at longitude param, from the equator towards the north axis.
  const OdGeVector3d d = m_refAxis * std::cos(param) + y * std::sin(param);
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
  m_startU = startAngleU;
  m_endU = endAngleU;
  m_startV = startAngleV;
  m_endV = endAngleV;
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
  const double R = m_majorRadius, r = std::fabs(m_minorRadius);
  const OdGeVector3d y = m_axis.crossProduct(m_refAxis);
  const Term terms[5] = {{m_refAxis * R, cosF(), linF(1, 0)},
                         {y * R, sinF(), linF(1, 0)},
                         {m_refAxis * r, cosF(), cosF()},
                         {y * r, sinF(), cosF()},
                         {m_axis * r, linF(1, 0), sinF()}};
  // d/du x d/dv points outwards from the tube here.
  evaluateTerms(m_center, terms, 5, uv, n, grid, normal, m_reversedNormal != (m_minorRadius < 0.0));
}

OdGeCurve3d* OdGeTorusImpl::makeIsoCurve(bool isU, double param, const OdGeInterval& range) const {
  if (!range.isBounded()) return nullptr;
  const double R = m_majorRadius, r = std::fabs(m_minorRadius);
  const OdGeVector3d y = m_axis.crossProduct(m_refAxis);
  if (isU) {
    // The tube circle at angle param about the axis.
    const OdGeVector3d d = m_refAxis * std::cos(param) + y * std::sin(param);
    return new OdGeCircArc3d(m_center + d * R, d.crossProduct(m_axis), d, r, range.lowerBound(), range.upperBound());
  }
  // The circle about the axis at tube angle param.
  const double rho = R + r * std::cos(param);
  const OdGeVector3d ref = rho < 0.0 ? -m_refAxis : m_refAxis;
  return new OdGeCircArc3d(m_center + m_axis * (r * std::sin(param)), m_axis, ref, std::fabs(rho),
                           range.lowerBound(), range.upperBound());
}

// ---------------------------------------------------------------- points on entities

OdGePoint3d OdGePointOnSurfaceImpl::point() const {
  if (!m_surface) throw OdError(eNullPtr);
  return m_surface->evalPoint(m_param);
}
