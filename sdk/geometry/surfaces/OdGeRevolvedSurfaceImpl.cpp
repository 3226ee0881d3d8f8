// The revolved surface: a planar profile (x = distance from the axis, z =
// height along it) swept about an axis through an angle range.
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A public curve over a copy of the curve's implementation.
OdGeCurve3d* copyCurve(const OdGeCurve3d* curve) {
  if (!curve || !curve->impl()) return nullptr;
  return odGeWrapCurve3d(static_cast<OdGeCurve3dImpl*>(curve->impl()->copy()));
}

bool insideWidened(double value, const OdGeInterval& range) {
  const double t = range.tolerance();
  return (!range.isBoundedBelow() || value >= range.lowerBound() - t) &&
         (!range.isBoundedAbove() || value <= range.upperBound() + t);
}

bool insideBox(const OdGePoint2d& uv, const OdGeUvBox& box) {
  return insideWidened(uv.x, box.intervals[0]) && insideWidened(uv.y, box.intervals[1]);
}

double clampTo(double value, const OdGeInterval& range) {
  if (range.isBoundedAbove() && value > range.upperBound()) value = range.upperBound();
  if (range.isBoundedBelow() && value < range.lowerBound()) value = range.lowerBound();
  return value;
}

// Fractions of the way from a parameter on the axis towards the far end of
// the profile at which a point off the axis is looked for.
constexpr double kOffAxisFractions[5] = {0.11695934, 0.25549378, 0.44477389, 0.64840661, 0.85759386};

}  // namespace

// ---------------------------------------------------------------- construction

OdGeRevolvedSurfaceImpl::OdGeRevolvedSurfaceImpl(const OdGeCurve3d& profile, const OdGePoint3d& axisPoint,
                                                 const OdGeVector3d& axisDir, const OdGeVector3d& refDir)
    : m_profile(copyCurve(&profile)), m_axisPoint(axisPoint), m_refDir(refDir) {
  try {
    m_axisDir = axisDir.normal();
  } catch (...) {
    delete m_profile;
    m_profile = nullptr;
    throw;
  }
  setAngles(0.0, kTwoPi);
}

OdGeRevolvedSurfaceImpl::OdGeRevolvedSurfaceImpl(const OdGeRevolvedSurfaceImpl& source)
    : OdGeSurfaceImpl(source),
      m_profile(copyCurve(source.m_profile)),
      m_axisPoint(source.m_axisPoint),
      m_axisDir(source.m_axisDir),
      m_refDir(source.m_refDir),
      m_startAngle(source.m_startAngle),
      m_endAngle(source.m_endAngle) {}

OdGeRevolvedSurfaceImpl& OdGeRevolvedSurfaceImpl::operator=(const OdGeRevolvedSurfaceImpl& source) {
  if (this == &source) return *this;
  OdGeCurve3d* profile = copyCurve(source.m_profile);
  delete m_profile;
  m_profile = profile;
  OdGeSurfaceImpl::operator=(source);
  m_axisPoint = source.m_axisPoint;
  m_axisDir = source.m_axisDir;
  m_refDir = source.m_refDir;
  m_startAngle = source.m_startAngle;
  m_endAngle = source.m_endAngle;
  return *this;
}

OdGeRevolvedSurfaceImpl::~OdGeRevolvedSurfaceImpl() {
  delete m_profile;
}

void OdGeRevolvedSurfaceImpl::set(const OdGeCurve3d& profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
                                  const OdGeVector3d& refDir) {
  // The axis is checked before anything changes.
  const OdGeVector3d unitAxis = axisDir.normal();
  OdGeCurve3d* copy = copyCurve(&profile);
  delete m_profile;
  m_profile = copy;
  m_reversedNormal = false;
  m_axisPoint = axisPoint;
  m_axisDir = unitAxis;
  m_refDir = refDir;
  setAngles(0.0, kTwoPi);
}

void OdGeRevolvedSurfaceImpl::setAngles(double a, double b) {
  m_startAngle = std::min(a, b);
  m_endAngle = std::max(a, b);
}

const OdGeCurve3dImpl* OdGeRevolvedSurfaceImpl::profileImpl() const {
  if (!m_profile || !m_profile->impl()) return nullptr;
  return static_cast<const OdGeCurve3dImpl*>(m_profile->impl());
}

// ---------------------------------------------------------------- comparison, transform

bool OdGeRevolvedSurfaceImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGeRevolvedSurfaceImpl&>(other);
  if ((m_profile == nullptr) != (o.m_profile == nullptr)) return false;
  if (m_profile && !m_profile->isEqualTo(*o.m_profile, tol)) return false;
  if (!m_axisPoint.isEqualTo(o.m_axisPoint, tol)) return false;
  if (!m_axisDir.isEqualTo(o.m_axisDir, tol) || !m_refDir.isEqualTo(o.m_refDir, tol)) return false;
  OdGeInterval u1, v1, u2, v2;
  getEnvelope(u1, v1);
  o.getEnvelope(u2, v2);
  const double t = tol.pointTolerance();
  auto sameEnds = [t](const OdGeInterval& a, const OdGeInterval& b) {
    if (a.isBoundedBelow() != b.isBoundedBelow() || a.isBoundedAbove() != b.isBoundedAbove()) return false;
    if (a.isBoundedBelow() && !(std::fabs(a.lowerBound() - b.lowerBound()) <= t)) return false;
    if (a.isBoundedAbove() && !(std::fabs(a.upperBound() - b.upperBound()) <= t)) return false;
    return true;
  };
  return sameEnds(u1, u2) && sameEnds(v1, v2);
}

OdGeEntity3dImpl& OdGeRevolvedSurfaceImpl::transformBy(const OdGeMatrix3d& xfm) {
  if (!xfm.isUniScaledOrtho() || xfm.isSingular()) return *this;
  m_axisPoint.transformBy(xfm);
  OdGeVector3d axis = m_axisDir, ref = m_refDir;
  axis.transformBy(xfm);
  ref.transformBy(xfm);
  m_axisDir = axis.normal();
  if (!ref.isZeroLength()) m_refDir = ref.normal();
  const double s = xfm.scale();
  const bool mirrored = xfm.det() < 0.0;
  OdGeMatrix3d profileXfm;
  bool changed = false;
  if (std::fabs(s - 1.0) > 1e-10) {
    profileXfm.setToScaling(s);
    changed = true;
  }
  if (mirrored) {
    // z -> -z: the profile stays in the surface's planar coordinates while
    // the axis turns round.
    OdGeMatrix3d flip;
    flip.entry[2][2] = -1.0;
    profileXfm = flip * profileXfm;
    m_axisDir = -m_axisDir;
    m_reversedNormal = !m_reversedNormal;
    changed = true;
  }
  if (changed && m_profile) m_profile->transformBy(profileXfm);
  return *this;
}

// ---------------------------------------------------------------- evaluation

OdGeVector3d OdGeRevolvedSurfaceImpl::rotatedRef(double angle) const {
  const OdGeVector3d r = radialRef();
  return r * std::cos(angle) + m_axisDir.crossProduct(r) * std::sin(angle) + m_axisDir * m_axisDir.dotProduct(m_refDir);
}

OdGePoint3d OdGeRevolvedSurfaceImpl::pointAt(double u, double v) const {
  OdGeVector3d grid[1];
  evaluate(OdGePoint2d(u, v), 0, grid, nullptr);
  return OdGePoint3d::kOrigin + grid[0];
}

void OdGeRevolvedSurfaceImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (n < 0) n = 0;
  const int stride = n + 1;
  for (int k = 0; k < stride * stride; ++k) grid[k] = OdGeVector3d();
  const OdGeCurve3dImpl* pc = profileImpl();
  if (!pc) {
    reportNotImplemented("OdGeRevolvedSurfaceImpl::evaluate");
    if (normal) *normal = OdGeVector3d();
    return;
  }
  const int m = normal ? std::max(n, 1) : n;
  std::vector<OdGeVector3d> values(static_cast<size_t>(m) + 1);
  const OdGeVector3d* c = values.data();
  pc->evaluate(uv.x, m, values.data());

  const double v = uv.y;
  const double sv = std::sin(v), cv = std::cos(v);
  const double table[4] = {sv, cv, -sv, -cv};
  const OdGeVector3d r = radialRef();
  const OdGeVector3d w = m_axisDir.crossProduct(r);
  const OdGeVector3d axial = m_axisDir * m_axisDir.dotProduct(m_refDir);
  auto dk = [&](int k) { return w * table[k % 4] + r * table[(k + 1) % 4]; };
  const OdGeVector3d rv = dk(0) + axial;

  for (int i = 0; i <= n; ++i) {
    for (int k = 0; i + k <= n; ++k) {
      OdGeVector3d& e = grid[k + i * stride];
      if (k == 0) {
        e = rv * c[i].x + m_axisDir * c[i].z;
        if (i == 0) e += m_axisPoint - OdGePoint3d::kOrigin;
      } else {
        e = dk(k) * c[i].x;
      }
    }
  }
  if (!normal) return;

  OdGeVector3d nrm;
  if (n >= 1 && !grid[1].isZeroLength()) {
    nrm = grid[stride].crossProduct(grid[1]);
  } else {
    // On the axis (or without derivatives): the circumferential direction,
    // oriented by the side of the axis the profile lies on.
    const OdGeVector3d su = rv * c[1].x + m_axisDir * c[1].z;
    OdGeVector3d t = m_axisDir.crossProduct(dk(0));
    double side = c[0].x;
    if (std::fabs(side) <= 1e-6) {
      side = 0.0;
      OdGeInterval range;
      pc->getInterval(range);
      const double a = range.isBoundedBelow() ? range.lowerBound() : uv.x - 1.0;
      const double b = range.isBoundedAbove() ? range.upperBound() : uv.x + 1.0;
      const bool towardsLower = uv.x > 0.5 * (a + b);
      const double span = towardsLower ? uv.x - a : b - uv.x;
      for (double f : kOffAxisFractions) {
        const double t2 = towardsLower ? uv.x - f * span : uv.x + f * span;
        const double x = pc->evalPoint(t2).x;
        if (std::fabs(x) > 1e-6) {
          side = x;
          break;
        }
      }
    }
    if (side < 0.0) t = -t;
    nrm = su.crossProduct(t);
  }
  const double len = nrm.length();
  if (len > 1e-10) nrm /= len;
  if (isLeftHanded()) nrm = -nrm;
  *normal = nrm;
}

// ---------------------------------------------------------------- parameters of points

void OdGeRevolvedSurfaceImpl::localCoordinates(const OdGePoint3d& point, double& height, double& distance,
                                               double& angle, double zeroDistance) const {
  const OdGeVector3d d = point - m_axisPoint;
  height = m_axisDir.dotProduct(d);
  const OdGeVector3d radial = d - m_axisDir * height;
  distance = radial.length();
  if (!(distance >= zeroDistance)) {
    angle = 0.0;
    return;
  }
  const OdGeVector3d r = radialRef();
  angle = std::atan2(radial.dotProduct(m_axisDir.crossProduct(r)), radial.dotProduct(r));
}

OdGePoint2d OdGeRevolvedSurfaceImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeUvBox* box,
                                             const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* pc = profileImpl();
  if (!pc) {
    reportNotImplemented("OdGeRevolvedSurfaceImpl::paramOf");
    return OdGePoint2d();
  }
  double d = 0.0, e = 0.0, v = 0.0;
  localCoordinates(point, d, e, v, 1e-10);
  const OdGeInterval* uRange = box ? &box->intervals[0] : nullptr;
  OdGeInterval vRange(m_startAngle, m_endAngle);
  if (box) vRange = box->intervals[1];
  // The angle moved into the range and clamped to it, u clamped to the box.
  auto settle = [&](double u, double v) {
    if (vRange.isBounded()) v = odGeAnalyticNormalizeAngle(v, vRange.lowerBound(), vRange.upperBound());
    v = clampTo(v, vRange);
    if (box) u = clampTo(u, box->intervals[0]);
    return OdGePoint2d(u, v);
  };
  OdGePoint2d uv = settle(pc->paramOf(m_profile, OdGePoint3d(e, 0.0, d), uRange, tol), v);
  if (e > tol.pointTolerance()) {
    // The profile may reach the point from the other side of the axis. The
    // two answers are compared once settled into the range, so that a point
    // of a partial surface is not given the angle of the half-plane the
    // range leaves out.
    const OdGePoint2d other = settle(pc->paramOf(m_profile, OdGePoint3d(-e, 0.0, d), uRange, tol), v + M_PI);
    if (pointAt(uv.x, uv.y).distanceTo(point) > pointAt(other.x, other.y).distanceTo(point)) uv = other;
  }
  return uv;
}

OdGePoint2d OdGeRevolvedSurfaceImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                             const OdGeTolerance& tol) const {
  return paramOf(owner, point, nullptr, tol);
}

OdGePoint3d OdGeRevolvedSurfaceImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                                    const OdGeTolerance& tol) const {
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  OdGePoint2d uv;
  return closestPointTo(owner, point, uv, &env, tol);
}

OdGePoint3d OdGeRevolvedSurfaceImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                                    const OdGeUvBox* box, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* pc = profileImpl();
  if (!pc) {
    reportNotImplemented("OdGeRevolvedSurfaceImpl::closestPointTo");
    return point;
  }
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  const OdGeUvBox& b = box ? *box : env;
  const OdGeInterval& ur = b.intervals[0];
  const OdGeInterval& vr = b.intervals[1];
  auto normalized = [&vr](double a) {
    return vr.isBounded() ? odGeAnalyticNormalizeAngle(a, vr.lowerBound(), vr.upperBound()) : a;
  };
  // The profile parameter nearest to a point of the half-plane at some angle,
  // given by its planar coordinates.
  auto profileParam = [&](double x, double z) {
    double t = 0.0;
    pc->closestPointTo(m_profile, OdGePoint3d(x, 0.0, z), &t, &ur, tol);
    return t;
  };

  double d = 0.0, e = 0.0, v = 0.0;
  localCoordinates(point, d, e, v, tol.pointTolerance());
  v = normalized(v);
  if (insideWidened(v, vr)) {
    uv.set(profileParam(e, d), v);
  } else {
    // Outside the angle range: the nearer of the two boundary half-planes,
    // each searched with the point's coordinates in that half-plane.
    const double ends[2] = {vr.lowerBound(), vr.upperBound()};
    double best = -1.0;
    for (double end : ends) {
      const OdGeVector3d dir = rotatedRef(end);
      const OdGeVector3d flat = dir - m_axisDir * m_axisDir.dotProduct(dir);
      const double len = flat.length();
      const OdGeVector3d rel = point - m_axisPoint;
      const double x = len > 0.0 ? rel.dotProduct(flat) / len : 0.0;
      const OdGePoint2d cand(profileParam(x, d), end);
      const double dist = pointAt(cand.x, cand.y).distanceTo(point);
      if (best < 0.0 || dist < best) {
        best = dist;
        uv = cand;
      }
    }
  }
  // The half-plane across the axis.
  const double v2 = normalized(v + M_PI);
  if (insideWidened(v2, vr)) {
    const OdGePoint2d other(profileParam(-e, d), v2);
    if (pointAt(uv.x, uv.y).distanceTo(point) > pointAt(other.x, other.y).distanceTo(point) && insideBox(other, b))
      uv = other;
  }
  return pointAt(uv.x, uv.y);
}

bool OdGeRevolvedSurfaceImpl::project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
                                      const OdGeTolerance& tol) const {
  projected = closestPointTo(owner, point, tol);
  return true;
}

// ---------------------------------------------------------------- envelope

void OdGeRevolvedSurfaceImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  if (m_profile)
    m_profile->getInterval(u);
  else
    u = OdGeInterval();
  v = OdGeInterval(m_startAngle, m_endAngle);
}

bool OdGeRevolvedSurfaceImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  if (m_profile) m_profile->setInterval(u);
  if (v.isBounded()) setAngles(v.lowerBound(), v.upperBound());
  return true;
}

bool OdGeRevolvedSurfaceImpl::isClosedInU(const OdGeTolerance& tol) const {
  return m_profile && m_profile->isClosed(tol);
}

bool OdGeRevolvedSurfaceImpl::isClosedInV(const OdGeTolerance& tol) const {
  return m_endAngle - m_startAngle >= kTwoPi - tol.vectorTolerance();
}

// ---------------------------------------------------------------- extents

OdGeExtents3d OdGeRevolvedSurfaceImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  OdGeExtents3d ext;
  if (!m_profile) return ext;
  OdGeMatrix3d inv;
  if (matrix && !matrix->inverseWithTolerance(inv, 0.0)) {
    odGeErrorFunc(eDegenerateGeometry);
    return ext;
  }
  OdGeInterval eu, ev;
  getEnvelope(eu, ev);
  // Open sides of the box fall back on the envelope's.
  auto within = [](const OdGeInterval& asked, const OdGeInterval& own, double& lo, double& hi) {
    lo = asked.isBoundedBelow() ? asked.lowerBound() : own.lowerBound();
    hi = asked.isBoundedAbove() ? asked.upperBound() : own.upperBound();
    const bool bounded =
        (asked.isBoundedBelow() || own.isBoundedBelow()) && (asked.isBoundedAbove() || own.isBoundedAbove());
    return bounded && lo <= hi;
  };
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  if (!within(box.intervals[0], eu, u0, u1) || !within(box.intervals[1], ev, v0, v1)) return ext;
  OdGeExtents3d profileExt;
  try {
    m_profile->getGeomExtents(profileExt, OdGeInterval(u0, u1));
  } catch (const OdError&) {
    return ext;
  }
  if (!profileExt.isValidExtents()) return ext;
  const double xs[2] = {profileExt.minPoint().x, profileExt.maxPoint().x};
  const double zs[2] = {profileExt.minPoint().z, profileExt.maxPoint().z};

  // The angles at which a coordinate of the section circle is extreme (in the
  // matrix's coordinates when given), with the ends of the range.
  OdGeVector3d r = radialRef(), w = m_axisDir.crossProduct(radialRef());
  if (matrix) {
    r.transformBy(inv);
    w.transformBy(inv);
  }
  double angles[8];
  const int count = odGeAnalyticExtremeAngles(r, w, v0, v1, angles);
  for (int i = 0; i < count; ++i) {
    const OdGeVector3d dir = rotatedRef(angles[i]);
    for (double x : xs) {
      for (double z : zs) {
        OdGePoint3d p = m_axisPoint + dir * x + m_axisDir * z;
        if (matrix) p.transformBy(inv);
        ext.addPoint(p);
      }
    }
  }
  return ext;
}

// ---------------------------------------------------------------- iso-lines

OdGeCurve3d* OdGeRevolvedSurfaceImpl::makeIsoCurve(bool isU, double param, const OdGeInterval& range) const {
  const OdGeCurve3dImpl* pc = profileImpl();
  if (!pc) return nullptr;
  const OdGeVector3d r = radialRef();
  if (isU) {
    if (!range.isBounded()) return nullptr;
    const OdGePoint3d c = pc->evalPoint(param);
    const OdGeVector3d along = m_refDir * c.x + m_axisDir * c.z;
    const OdGePoint3d centre = m_axisPoint + m_axisDir * m_axisDir.dotProduct(along);
    const double len = r.length();
    if (!(len > 0.0)) return nullptr;
    auto arc = std::make_unique<OdGeCircArc3d>();
    arc->set(centre, m_axisDir, r / len, c.x * len, range.lowerBound(), range.upperBound());
    return arc.release();
  }
  // The profile over the range, placed in the half-plane at angle 0 and
  // turned to the angle.
  std::unique_ptr<OdGeCurve3d> curve;
  switch (m_profile->type()) {
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d: {
      OdGeVector3d values[2];
      pc->evaluate(0.0, 1, values);
      curve = odGeLinearCurve3d(OdGePoint3d::kOrigin + values[0], values[1], range);
      break;
    }
    default:
      break;
  }
  if (!curve) {
    curve.reset(copyCurve(m_profile));
    if (!curve) return nullptr;
    curve->setInterval(range);
  }
  const double len = r.length();
  if (!(len > 0.0)) return nullptr;
  const OdGeVector3d x = r / len;
  const OdGeVector3d y = m_axisDir.crossProduct(x).normal();
  OdGeMatrix3d place;
  place.setCoordSystem(m_axisPoint, x, y, m_axisDir);
  curve->transformBy(place);
  curve->rotateBy(param, m_axisDir, m_axisPoint);
  return curve.release();
}

// ---------------------------------------------------------------- by kind

const OdGeCurve3d* odGeRevolvedProfile(const OdGeSurfaceImpl& surface) {
  if (surface.type() != OdGe::kRevolvedSurface) return nullptr;
  return static_cast<const OdGeRevolvedSurfaceImpl&>(surface).profile();
}
