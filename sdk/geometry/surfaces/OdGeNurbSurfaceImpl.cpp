#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceProps.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"
#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"

namespace {

// Moves p by whole periods of [s, e] into it when it lies outside by more
// than the tolerance.
double wrapClosed(double p, double s, double e, double tau) {
  const double len = e - s;
  if (!(len > 0.0) || !std::isfinite(p)) return p;
  if (p < s - tau || p > e + tau) p += std::ceil((s - p) / len) * len;
  return p;
}

}  // namespace

OdGeNurbSurfaceImpl::OdGeNurbSurfaceImpl() = default;

OdGeNurbSurfaceImpl::OdGeNurbSurfaceImpl(const OdGeNurbSurfaceImpl& source) : OdGeSurfaceImpl() {
  *this = source;
}

OdGeNurbSurfaceImpl::OdGeNurbSurfaceImpl(int degreeInU, int degreeInV, int propsInU, int propsInV,
                                         int numControlPointsInU, int numControlPointsInV,
                                         const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                         const odGeKnots& knotsU, const odGeKnots& knotsV, const OdGeTolerance& tol) {
  set(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV, controlPoints, weights,
      knotsU, knotsV, tol);
}

OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::operator=(const OdGeNurbSurfaceImpl& source) {
  if (this == &source) return *this;
  OdGeSurfaceImpl::operator=(source);
  m_propsU = source.m_propsU;
  m_propsV = source.m_propsV;
  m_tol = source.m_tol;
  m_nu = source.m_nu;
  m_nv = source.m_nv;
  m_degreeU = source.m_degreeU;
  m_degreeV = source.m_degreeV;
  m_points = source.m_points;
  m_weights = source.m_weights;
  m_knotsU = source.m_knotsU;
  m_knotsV = source.m_knotsV;
  m_envU = source.m_envU;
  m_envV = source.m_envV;
  return *this;
}

OdGeEntity3dImpl* OdGeNurbSurfaceImpl::copy() const {
  return new OdGeNurbSurfaceImpl(*this);
}

// ---------------------------------------------------------------- definition

void OdGeNurbSurfaceImpl::set(int degreeInU, int degreeInV, int propsInU, int propsInV, int nu, int nv,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                              const odGeKnots& knotsU, const odGeKnots& knotsV, const OdGeTolerance& tol) {
  if (controlPoints.isEmpty()) {
    // Knots or weights without points cannot describe a surface.
    if (!knotsU.isEmpty() || !knotsV.isEmpty() || !weights.isEmpty()) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
    m_reversedNormal = false;
    m_degreeU = degreeInU;
    m_degreeV = degreeInV;
    m_propsU = propsInU;
    m_propsV = propsInV;
    m_nu = nu;
    m_nv = nv;
    m_points = controlPoints;
    m_weights = OdGeDoubleArray();
    m_knotsU = knotsU;
    m_knotsV = knotsV;
    m_tol = tol;
    return;
  }
  // The data must describe a net that evaluation can read: consistent counts,
  // finite sorted knots over a domain of non-zero length, finite points and
  // positive finite weights.
  bool ok = degreeInU >= 1 && degreeInU <= kOdGeNurbMaxDegree && degreeInV >= 1 && degreeInV <= kOdGeNurbMaxDegree &&
            nu >= degreeInU + 1 && nv >= degreeInV + 1 &&
            static_cast<long long>(nu) * nv == static_cast<long long>(controlPoints.size()) &&
            static_cast<long long>(knotsU.length()) == static_cast<long long>(nu) + degreeInU + 1 &&
            static_cast<long long>(knotsV.length()) == static_cast<long long>(nv) + degreeInV + 1 &&
            (weights.isEmpty() || weights.size() == controlPoints.size());
  if (ok) {
    try {
      const int flags = kNurbCheckBasic | kNurbCheckSorted | kNurbCheckSingular;
      odGeNurbValidateKnots(knotsU.getPtr(), knotsU.length(), degreeInU, knotsU.tolerance(), flags);
      odGeNurbValidateKnots(knotsV.getPtr(), knotsV.length(), degreeInV, knotsV.tolerance(), flags);
      odGeNurbValidateWeights(weights.getPtr(), static_cast<int>(weights.size()), 0.0,
                              kNurbCheckBasic | kNurbCheckWeightsPositive);
      odGeNurbValidateCtrlPts(controlPoints.getPtr(), static_cast<int>(controlPoints.size()));
    } catch (const OdError&) {
      ok = false;
    }
  }
  if (!ok) {
    odGeErrorFunc(eInvalidInput);
    return;
  }

  // 1. Store.
  m_reversedNormal = false;
  m_degreeU = degreeInU;
  m_degreeV = degreeInV;
  m_propsU = propsInU;
  m_propsV = propsInV;
  int cu = nu, cv = nv;
  OdGePoint3dArray P = controlPoints;
  OdGeDoubleArray W = weights.isEmpty() ? OdGeDoubleArray() : weights;
  odGeKnots U = knotsU, V = knotsV;
  m_tol = tol;
  // 2-3. Surplus end knots.
  odGeNurbLimitSurfaceMults(m_degreeU, m_degreeV, cu, cv, U, V, P, W);
  // 4. Unclamped knots: cut to the natural domain on copies.
  const int pu = m_degreeU, pv = m_degreeV;
  const int mu = U.length(), mv = V.length();
  if (mu > pu && mv > pv &&
      (U[0] != U[pu] || U[mu - 1 - pu] != U[mu - 1] || V[0] != V[pv] || V[mv - 1 - pv] != V[mv - 1])) {
    int tu = cu, tv = cv;
    odGeKnots TU = U, TV = V;
    OdGePoint3dArray TP = P;
    OdGeDoubleArray TW = W;
    if (odGeNurbTrimSurface(pu, pv, tu, tv, TU, TV, TP, TW, U[pu], U[mu - 1 - pu], V[pv], V[mv - 1 - pv])) {
      cu = tu;
      cv = tv;
      U = TU;
      V = TV;
      P = TP;
      W = TW;
    }
  }
  storeNet(cu, cv, P, W, U, V);
  // 5. Envelope = knot domain.
  resetEnvelope();
  // 6-7. Property words.
  classify();
}

OdGeLightNurbSurface OdGeNurbSurfaceImpl::lightView() const {
  OdGeLightNurbSurface light;
  // The stored data were validated by set; anything inconsistent gives an
  // empty view.
  if (!isValid() || m_knotsU.length() - m_nu - 1 < 1 || m_knotsV.length() - m_nv - 1 < 1 || m_nu < 1 || m_nv < 1)
    return light;
  light.uKnots = m_knotsU.getPtr();
  light.uKnotCount = m_knotsU.length();
  light.vKnots = m_knotsV.getPtr();
  light.vKnotCount = m_knotsV.length();
  light.points = m_points.getPtr();
  light.uCount = m_nu;
  light.vCount = m_nv;
  light.weights = m_weights.isEmpty() ? nullptr : m_weights.getPtr();
  light.weightCount = static_cast<int>(m_weights.size());
  return light;
}

void OdGeNurbSurfaceImpl::storeNet(int nu, int nv, const OdGePoint3dArray& points, const OdGeDoubleArray& weights,
                                   const odGeKnots& knotsU, const odGeKnots& knotsV) {
  m_nu = nu;
  m_nv = nv;
  m_points = points;
  m_weights = weights;
  m_knotsU = knotsU;
  m_knotsV = knotsV;
}

void OdGeNurbSurfaceImpl::resetEnvelope() {
  m_envU = OdGeInterval(m_knotsU[m_degreeU], m_knotsU[m_nu]);
  m_envV = OdGeInterval(m_knotsV[m_degreeV], m_knotsV[m_nv]);
}

void OdGeNurbSurfaceImpl::classify() {
  // The smallest row and column boxes (diagonals above 1e-10) scale the
  // closure tolerance.
  auto smallest = [&](bool rowsAlongV) {
    double best = -1.0;
    const int outer = rowsAlongV ? m_nu : m_nv, inner = rowsAlongV ? m_nv : m_nu;
    for (int a = 0; a < outer; ++a) {
      OdGeExtents3d box;
      for (int b = 0; b < inner; ++b)
        box.addPoint(m_points[static_cast<unsigned>(rowsAlongV ? a * m_nv + b : b * m_nv + a)]);
      const double d = box.maxPoint().distanceTo(box.minPoint());
      if (d > 1e-10 && (best < 0.0 || d < best)) best = d;
    }
    return best < 0.0 ? 1e-10 : best;
  };
  const double t = 0.0015 * std::min(smallest(true), smallest(false));
  const OdGeInterval keepU = m_envU, keepV = m_envV;
  m_envU = OdGeInterval(m_knotsU[m_degreeU], m_knotsU[m_nu]);
  m_envV = OdGeInterval(m_knotsV[m_degreeV], m_knotsV[m_nv]);
  int pu = 0, pv = 0;
  const OdGeSurfaceImplAccess access(*this);
  const bool ok = odGeComputeSurfaceProps(&access, pu, pv, OdGeTolerance(t, t));
  m_envU = keepU;
  m_envV = keepV;
  if (ok) {
    m_propsU = pu;
    m_propsV = pv;
  } else {
    m_propsU = m_propsV = 0;
    odGeErrorFunc(eInvalidInput);
  }
}

void OdGeNurbSurfaceImpl::getControlPoints(OdGePoint3dArray& points) const {
  if (isValid())
    points = m_points;
  else
    points.clear();
}

bool OdGeNurbSurfaceImpl::getWeights(OdGeDoubleArray& weights) const {
  if (!isRationalInU()) return false;
  weights = m_weights;
  return true;
}

void OdGeNurbSurfaceImpl::getUKnots(odGeKnots& knots) const {
  knots = m_knotsU;
}
void OdGeNurbSurfaceImpl::getVKnots(odGeKnots& knots) const {
  knots = m_knotsV;
}

void OdGeNurbSurfaceImpl::getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV,
                                        int& numControlPointsInU, int& numControlPointsInV,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights, odGeKnots& knotsU,
                                        odGeKnots& knotsV) const {
  degreeInU = this->degreeInU();
  degreeInV = this->degreeInV();
  propsInU = m_propsU;
  propsInV = m_propsV;
  numControlPointsInU = this->numControlPointsInU();
  numControlPointsInV = this->numControlPointsInV();
  getControlPoints(controlPoints);
  getWeights(weights);
  getUKnots(knotsU);
  getVKnots(knotsV);
}

double OdGeNurbSurfaceImpl::knotAt(bool isU, int index) const {
  const odGeKnots& k = isU ? m_knotsU : m_knotsV;
  if (index < 0 || index >= k.length()) throw OdError_InvalidIndex();
  return k[index];
}

OdGePoint3d OdGeNurbSurfaceImpl::controlPointAt(int i, int j) const {
  if (i < 0 || i >= m_nu || j < 0 || j >= m_nv) throw OdError_InvalidIndex();
  const long long idx = static_cast<long long>(i) * m_nv + j;
  if (idx >= static_cast<long long>(m_points.size())) throw OdError_InvalidIndex();
  return m_points[static_cast<unsigned>(idx)];
}

void OdGeNurbSurfaceImpl::setControlPointAt(int i, int j, const OdGePoint3d& point) {
  if (i < 0 || i >= m_nu || j < 0 || j >= m_nv) throw OdError_InvalidIndex();
  const long long idx = static_cast<long long>(i) * m_nv + j;
  if (idx >= static_cast<long long>(m_points.size())) throw OdError_InvalidIndex();
  m_points[static_cast<unsigned>(idx)] = point;
}

bool OdGeNurbSurfaceImpl::isPeriodicInU(double& period) const {
  if (!isValid()) return false;
  period = m_knotsU[m_degreeU + m_nu] - m_knotsU[0];
  return (m_propsU & kPropPeriodic) && isClosedInU();
}

bool OdGeNurbSurfaceImpl::isPeriodicInV(double& period) const {
  if (!isValid()) return false;
  period = m_knotsV[m_degreeV + m_nv] - m_knotsV[0];
  return (m_propsV & kPropPeriodic) && isClosedInV();
}

// ---------------------------------------------------------------- envelope

void OdGeNurbSurfaceImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  u = m_envU;
  v = m_envV;
}

bool OdGeNurbSurfaceImpl::isClosedInU(const OdGeTolerance&) const {
  if (!(m_propsU & kPropClosed) || !isValid()) return false;
  const double L = m_envU.isBounded() ? m_envU.length() : -1.0;
  return std::fabs(L - (m_knotsU[m_nu] - m_knotsU[m_degreeU])) <= m_knotsU.tolerance();
}

bool OdGeNurbSurfaceImpl::isClosedInV(const OdGeTolerance&) const {
  if (!(m_propsV & kPropClosed) || !isValid()) return false;
  const double L = m_envV.isBounded() ? m_envV.length() : -1.0;
  return std::fabs(L - (m_knotsV[m_nv] - m_knotsV[m_degreeV])) <= m_knotsV.tolerance();
}

bool OdGeNurbSurfaceImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  if (!u.isBounded() || !v.isBounded() || !isValid()) return false;
  if (!isClosedInU() && !(m_knotsU[m_degreeU] <= u.lowerBound() && u.upperBound() <= m_knotsU[m_nu])) return false;
  if (!isClosedInV() && !(m_knotsV[m_degreeV] <= v.lowerBound() && v.upperBound() <= m_knotsV[m_nv])) return false;
  m_envU = u;
  m_envV = v;
  return true;
}

// ---------------------------------------------------------------- evaluation

void OdGeNurbSurfaceImpl::clampParams(OdGePoint2d& uv) const {
  if (!isValid()) return;
  if (!(m_propsU & kPropClosed)) uv.x = std::clamp(uv.x, m_knotsU.startParam(), m_knotsU.endParam());
  if (!(m_propsV & kPropClosed)) uv.y = std::clamp(uv.y, m_knotsV.startParam(), m_knotsV.endParam());
}

OdGePoint3d OdGeNurbSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs,
                                           OdGeVector3d& normal) const {
  OdGePoint2d c = uv;
  clampParams(c);
  return OdGeSurfaceImpl::evalPoint(c, n, derivs, normal);
}

OdGePoint3d OdGeNurbSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const {
  OdGeVector3d normal;
  return evalPoint(uv, n, derivs, normal);
}

OdGePoint3d OdGeNurbSurfaceImpl::evalPoint(const OdGePoint2d& uv) const {
  OdGePoint2d c = uv;
  clampParams(c);
  return OdGeSurfaceImpl::evalPoint(c);
}

void OdGeNurbSurfaceImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!isValid() || n < 0 || !grid) return;
  n = std::min(n, 100);
  OdGePoint2d p = uv;
  if (m_propsU & kPropClosed) p.x = wrapClosed(p.x, m_knotsU.startParam(), m_knotsU.endParam(), m_knotsU.tolerance());
  if (m_propsV & kPropClosed) p.y = wrapClosed(p.y, m_knotsV.startParam(), m_knotsV.endParam(), m_knotsV.tolerance());
  // A view of the stored arrays, evaluated with the knot tolerances of the
  // two directions.
  const OdGeLightNurbSurface light = lightView();
  if (light.isEmpty()) return;
  auto run = [&](int order, OdGeVector3d* out) {
    light.evaluate(p.x, p.y, order, out, nullptr, m_knotsU.tolerance(), m_knotsV.tolerance());
    return true;
  };
  if (!run(n, grid)) return;
  if (!normal) return;
  OdGeVector3d du, dv;
  if (n >= 1) {
    du = grid[1 * (n + 1) + 0];
    dv = grid[0 * (n + 1) + 1];
  } else {
    OdGeVector3d local[4];
    if (!run(1, local)) return;
    du = local[2];
    dv = local[1];
  }
  OdGeVector3d N = du.crossProduct(dv);
  if (isNormalReversed()) N = -N;
  const double len = N.length();
  if (len > 0.0) N /= len;
  *normal = N;
}

// ---------------------------------------------------------------- equality and transforms

bool OdGeNurbSurfaceImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto* other = dynamic_cast<const OdGeNurbSurfaceImpl*>(&otherImpl);
  if (!other) return false;
  if (degreeInU() != other->degreeInU() || degreeInV() != other->degreeInV()) return false;
  if (m_propsU != other->m_propsU || m_propsV != other->m_propsV) return false;
  if (numControlPointsInU() != other->numControlPointsInU() || numControlPointsInV() != other->numControlPointsInV())
    return false;
  if (isRationalInU() != other->isRationalInU() || isRationalInV() != other->isRationalInV()) return false;
  if (!isValid() && !other->isValid()) return true;
  auto sameInterval = [](const OdGeInterval& a, const OdGeInterval& b) {
    const double t = std::max(a.tolerance(), b.tolerance());
    if (a.isBoundedBelow() != b.isBoundedBelow() || a.isBoundedAbove() != b.isBoundedAbove()) return false;
    if (a.isBoundedBelow() && std::fabs(a.lowerBound() - b.lowerBound()) > t) return false;
    if (a.isBoundedAbove() && std::fabs(a.upperBound() - b.upperBound()) > t) return false;
    return true;
  };
  if (!sameInterval(m_envU, other->m_envU) || !sameInterval(m_envV, other->m_envV)) return false;
  const long long count = static_cast<long long>(numControlPointsInU()) * numControlPointsInV();
  if (count > static_cast<long long>(m_points.size()) || count > static_cast<long long>(other->m_points.size()))
    throw OdError_InvalidIndex();
  for (long long i = 0; i < count; ++i)
    if (!m_points[static_cast<unsigned>(i)].isEqualTo(other->m_points[static_cast<unsigned>(i)], tol)) return false;
  if (isRationalInU()) {
    if (count > static_cast<long long>(m_weights.size()) || count > static_cast<long long>(other->m_weights.size()))
      throw OdError_InvalidIndex();
    for (long long i = 0; i < count; ++i)
      if (std::fabs(m_weights[static_cast<unsigned>(i)] - other->m_weights[static_cast<unsigned>(i)]) >
          tol.pointTolerance())
        return false;
  }
  return true;
}

OdGeEntity3dImpl& OdGeNurbSurfaceImpl::transformBy(const OdGeMatrix3d& xfm) {
  if (!xfm.isUniScaledOrtho() || xfm.isPerspective()) return *this;
  for (OdGePoint3d& p : m_points) p.transformBy(xfm);
  if (xfm.det() < 0.0) reverseNormal();
  return *this;
}

OdGeEntity3dImpl& OdGeNurbSurfaceImpl::translateBy(const OdGeVector3d& v) {
  for (OdGePoint3d& p : m_points) p += v;
  return *this;
}

// ---------------------------------------------------------------- extents and poles

OdGeExtents3d OdGeNurbSurfaceImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  OdGeExtents3d ext;
  if (!isValid()) return ext;
  const OdGeUvBox env(m_envU, m_envV);
  OdGeUvBox clamped, widened;
  odGeClampUvBox(clamped, box, env);
  odGeWidenUvBox(widened, clamped, env, 5 * m_knotsU.tolerance(), 5 * m_knotsV.tolerance());
  // The control points of the part over the box, cut by the light surface
  // (a view of the stored net when the box is the whole clamped domain); the
  // whole net when it cannot cut.
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  OdGePoint3dArray P;
  const OdGeLightNurbSurface light = lightView();
  const double cutBox[4] = {widened.intervals[0].lowerBound(), widened.intervals[0].upperBound(),
                            widened.intervals[1].lowerBound(), widened.intervals[1].upperBound()};
  bool cut = false;
  try {
    cut = widened.isBounded() && !light.isEmpty() &&
          light.cut(cutBox, piece, true, m_knotsU.tolerance(), m_knotsV.tolerance());
  } catch (const OdError&) {
    cut = false;
  }
  if (cut) {
    const long long count = static_cast<long long>(piece.uCount) * piece.vCount;
    for (long long i = 0; i < count; ++i) P.append(piece.points[i]);
  } else {
    P = m_points;
  }
  piece.clear();
  if (matrix) {
    OdGeMatrix3d inv;
    if (!matrix->inverseWithTolerance(inv, 0.0)) {
      odGeErrorFunc(eDegenerateGeometry);
      return ext;
    }
    for (OdGePoint3d& p : P) p.transformBy(inv);
  }
  for (const OdGePoint3d& p : P) ext.addPoint(p);
  return ext;
}

bool OdGeNurbSurfaceImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                                   OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double) const {
  if (!isValid() || !m_envU.isBounded() || !m_envV.isBounded()) return false;
  int pu = 0, pv = 0;
  const OdGeSurfaceImplAccess access(*this);
  if (!odGeComputeSurfaceProps(&access, pu, pv)) return false;
  bool any = false;
  auto add = [&](int props, bool isU) {
    const OdGeInterval& own = isU ? m_envU : m_envV;
    const OdGeInterval& other = isU ? m_envV : m_envU;
    const bool atMin = props & (kPropPoleAtStart | kPropPoleAtBoth);
    const bool atMax = props & (kPropPoleAtEnd | kPropPoleAtBoth);
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? atMin : atMax)) continue;
      const double t = side == 0 ? own.lowerBound() : own.upperBound();
      const OdGePoint2d uv = isU ? OdGePoint2d(t, other.lowerBound()) : OdGePoint2d(other.lowerBound(), t);
      if (OdGeDoubleArray* params = isU ? uParams : vParams) params->append(t);
      if (OdGePoint3dArray* pts = isU ? uPoints : vPoints) pts->append(evalPoint(uv));
      any = true;
    }
  };
  add(pu, true);
  add(pv, false);
  return any;
}

// ---------------------------------------------------------------- iso-curves

OdGeCurve3d* OdGeNurbSurfaceImpl::makeIsoCurve(bool isU, double x, const OdGeInterval& range) const {
  if (!range.isBounded() || !isValid()) return nullptr;
  const odGeKnots& k = isU ? m_knotsU : m_knotsV;
  const double tau = k.tolerance();
  const bool atStart = std::fabs(x - k.startParam()) <= tau;
  const bool atEnd = std::fabs(x - k.endParam()) <= tau;
  // The curve runs in the other direction.
  const odGeKnots& ck = isU ? m_knotsV : m_knotsU;
  const int cp = isU ? m_degreeV : m_degreeU;
  const int cn = isU ? m_nv : m_nu;
  const bool periodic = ((isU ? m_propsV : m_propsU) & kPropPeriodic) != 0;
  const bool rational = !m_weights.isEmpty();
  auto netIndex = [&](int along, int across) {
    // along: index in the curve's direction; across: in the fixed direction.
    return static_cast<unsigned>(isU ? across * m_nv + along : along * m_nv + across);
  };
  OdGePoint3dArray pts;
  OdGeDoubleArray ws;
  if (atStart || atEnd) {
    const int fixed = atStart ? 0 : (isU ? m_nu : m_nv) - 1;
    for (int a = 0; a < cn; ++a) {
      pts.append(m_points[netIndex(a, fixed)]);
      if (rational) ws.append(m_weights[netIndex(a, fixed)]);
    }
    auto* curve = new OdGeNurbCurve3d(cp, ck, pts, ws, periodic);
    curve->setInterval(range);
    return curve;
  }
  // Interior: combine the rows of the fixed direction's span in homogeneous
  // space, then cut to the range.
  const int fp = isU ? m_degreeU : m_degreeV;
  const int fn = isU ? m_nu : m_nv;
  std::vector<double> N(static_cast<size_t>(fp) + 1);
  const int span = odGeNurbBasisDerivs(x, fp, k.getPtr(), fn, tau, 0, N.data());
  for (int a = 0; a < cn; ++a) {
    double h[4] = {0, 0, 0, 0};
    for (int r = 0; r <= fp; ++r) {
      const unsigned idx = netIndex(a, span - fp + r);
      const double w = rational ? m_weights[idx] : 1.0;
      const double b = N[static_cast<size_t>(r)] * w;
      h[0] += b * m_points[idx].x;
      h[1] += b * m_points[idx].y;
      h[2] += b * m_points[idx].z;
      h[3] += b;
    }
    const double w = h[3] != 0.0 ? h[3] : 1.0;
    pts.append(OdGePoint3d(h[0] / w, h[1] / w, h[2] / w));
    if (rational) ws.append(h[3]);
  }
  const double lo = std::max(range.lowerBound(), ck[cp]);
  const double hi = std::min(range.upperBound(), ck[cn]);
  const double ctol = ck.tolerance();
  if (!(hi - lo > ctol) || !(range.length() > ctol)) return nullptr;
  odGeKnots cut(ck.asArray(), 1e-9);
  if (!odGeNurbTrimCurve(cp, cut, pts, ws, lo, hi)) return nullptr;
  return new OdGeNurbCurve3d(cp, cut, pts, ws, false);
}

void OdGeNurbSurfaceImpl::computeUIsoLine(double u, OdGeNurbCurve3d& out) const {
  if (!isValid()) odGeThrowCodedError(eInvalidInput, "Invalid nurbs surface");
  OdGeCurve3d* c = makeIsoCurve(true, u, m_envV);
  if (c && c->type() == OdGe::kNurbCurve3d) {
    out = static_cast<const OdGeNurbCurve3d&>(*c);
    delete c;
    return;
  }
  delete c;
  odGeThrowCodedError(eGeneralModelingFailure, "Nurbs surface isoline is not nurbs curve");
}

void OdGeNurbSurfaceImpl::computeVIsoLine(double v, OdGeNurbCurve3d& out) const {
  if (!isValid()) odGeThrowCodedError(eInvalidInput, "Invalid nurbs surface");
  OdGeCurve3d* c = makeIsoCurve(false, v, m_envU);
  if (c && c->type() == OdGe::kNurbCurve3d) {
    out = static_cast<const OdGeNurbCurve3d&>(*c);
    delete c;
    return;
  }
  delete c;
  odGeThrowCodedError(eGeneralModelingFailure, "Nurbs surface isoline is not nurbs curve");
}

bool OdGeNurbSurfaceImpl::mapCurve2dToNurbCurve3d(const OdGeNurbCurve2d& curve, OdGeNurbCurve3d& out,
                                                  double tol) const {
  if (!isValid() || curve.numKnots() == 0) return false;
  OdGeInterval range;
  curve.getInterval(range);
  if (!range.isBounded() || !(range.length() > 0.0)) return false;
  if (!(tol > 0.0)) tol = 1e-6;
  const double a = range.lowerBound(), b = range.upperBound();
  // The traced point and its derivative by the chain rule.
  struct Sample {
    OdGePoint3d p;
    OdGeVector3d d;
  };
  auto trace = [&](double t) {
    OdGeVector2dArray cd;
    const OdGePoint2d uv = curve.evalPoint(t, 1, cd);
    OdGeVector3dArray sd;
    Sample s;
    s.p = evalPoint(uv, 1, sd);
    s.d = cd.isEmpty() || sd.size() < 2 ? OdGeVector3d() : sd[0] * cd[0].x + sd[1] * cd[0].y;
    return s;
  };
  // Breaks at the curve's distinct knots inside its interval.
  std::vector<double> breaks{a};
  const odGeKnots& k = curve.knots();
  for (int i = 0; i < k.length(); ++i) {
    const double x = k[i];
    if (x > breaks.back() + k.tolerance() && x < b - k.tolerance()) breaks.push_back(x);
  }
  breaks.push_back(b);
  constexpr int kMaxPieces = 4096;
  struct Piece {
    double t0, t1;
    Sample s0, s1;
  };
  auto bezierAt = [](const Piece& q, double f) {
    const double h = q.t1 - q.t0;
    const OdGePoint3d c1 = q.s0.p + q.s0.d * (h / 3), c2 = q.s1.p - q.s1.d * (h / 3);
    const double g = 1 - f;
    return OdGePoint3d::kOrigin + (q.s0.p.asVector() * (g * g * g) + c1.asVector() * (3 * g * g * f) +
                                   c2.asVector() * (3 * g * f * f) + q.s1.p.asVector() * (f * f * f));
  };
  std::vector<Piece> done, work;
  for (size_t i = breaks.size() - 1; i-- > 0;)
    work.push_back({breaks[i], breaks[i + 1], trace(breaks[i]), trace(breaks[i + 1])});
  while (!work.empty()) {
    Piece q = work.back();
    work.pop_back();
    bool fits = true;
    for (double f : {0.25, 0.5, 0.75})
      if (!(bezierAt(q, f).distanceTo(trace(q.t0 + f * (q.t1 - q.t0)).p) <= tol)) fits = false;
    const double mid = 0.5 * (q.t0 + q.t1);
    const bool canSplit = done.size() + work.size() + 2 <= static_cast<size_t>(kMaxPieces) && mid > q.t0 && mid < q.t1;
    if (fits || !canSplit) {
      done.push_back(q);
      continue;
    }
    const Sample sm = trace(mid);
    work.push_back({mid, q.t1, sm, q.s1});
    work.push_back({q.t0, mid, q.s0, sm});
  }
  OdGeDoubleArray knots;
  OdGePoint3dArray pts;
  for (int i = 0; i < 4; ++i) knots.append(done.front().t0);
  pts.append(done.front().s0.p);
  for (size_t i = 0; i < done.size(); ++i) {
    const Piece& q = done[i];
    const double h = q.t1 - q.t0;
    pts.append(q.s0.p + q.s0.d * (h / 3));
    pts.append(q.s1.p - q.s1.d * (h / 3));
    pts.append(q.s1.p);
    const int mult = i + 1 < done.size() ? 3 : 4;
    for (int m = 0; m < mult; ++m) knots.append(q.t1);
  }
  out = OdGeNurbCurve3d(3, odGeKnots(knots, 1e-9), pts);
  return true;
}

// ---------------------------------------------------------------- refinement

OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::insertKnot(bool isU, double x, int multiplicity) {
  if (!isValid()) return *this;
  const odGeKnots& K = isU ? m_knotsU : m_knotsV;
  const int p = isU ? m_degreeU : m_degreeV;
  const int n = isU ? m_nu : m_nv;
  const double tol = K.tolerance();
  // Written so that NaN changes nothing.
  if (!(x >= K[p] - tol && x <= K[n] + tol)) return *this;
  int span = 0, s = 0;
  odGeNurbFindSpanMult(x, p, K.getPtr(), K.length(), span, s, tol);
  if (s >= p) return *this;
  const int r = std::min(std::max(multiplicity, 0), p - s);
  // An existing knot is inserted with its stored value.
  if (s > 0) x = K[span];
  if (r > 0) {
    OdGeDoubleArray U = m_knotsU.asArray(), V = m_knotsV.asArray();
    OdGePoint3dArray P = m_points;
    OdGeDoubleArray W = m_weights;
    OdGeDoubleArray X;
    X.append(x);
    OdGeIntArray M;
    M.append(r);
    int nu = m_nu, nv = m_nv;
    if (!odGeNurbRefineSurfaceKnots(m_degreeU, m_degreeV, U, V, P, W, X, M, nu, nv, isU, tol)) return *this;
    storeNet(nu, nv, P, W, odGeKnots(U, m_knotsU.tolerance()), odGeKnots(V, m_knotsV.tolerance()));
  }
  resetEnvelope();
  return *this;
}

OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::elevateDegree(bool isU, int times) {
  if (times <= 0 || !isValid()) return *this;
  int degree = isU ? m_degreeU : m_degreeV;
  // The largest degree the library accepts bounds the elevation.
  if (times > kOdGeNurbMaxDegree - degree) return *this;
  const int other = isU ? m_nv : m_nu;
  OdGePoint3dArray P = m_points;
  OdGeDoubleArray W = m_weights;
  OdGeDoubleArray K = (isU ? m_knotsU : m_knotsV).asArray();
  if (!odGeNurbElevateSurfaceDegree(isU, times, degree, other, P, W, K)) return *this;
  const int count = static_cast<int>(P.size()) / other;
  if (isU) {
    m_knotsU = odGeKnots(K, m_knotsU.tolerance());
    m_degreeU = degree;
    m_nu = count;
  } else {
    m_knotsV = odGeKnots(K, m_knotsV.tolerance());
    m_degreeV = degree;
    m_nv = count;
  }
  m_points = P;
  m_weights = W;
  return *this;
}

// ---------------------------------------------------------------- bicubic fit

namespace {

// The grid index, side (-1, 0, +1) and step of net index a of a direction with
// n grid parameters t: the net holds every grid point's inner Bezier
// neighbours, the two ends only once.
void netSlot(int a, int n, const odGeKnots& t, int& i, int& side, double& step) {
  if (a == 0 || a == 2 * n - 1) {
    i = a == 0 ? 0 : n - 1;
    side = 0;
    step = 0.0;
  } else if (a % 2 == 1) {
    i = (a - 1) / 2;
    side = 1;
    step = t[i + 1] - t[i];
  } else {
    i = a / 2;
    side = -1;
    step = t[i] - t[i - 1];
  }
}

// Grid parameters as a clamped knot vector with double interior knots.
odGeKnots bicubicKnots(const odGeKnots& t) {
  OdGeDoubleArray k;
  const int n = t.length();
  for (int c = 0; c < 4; ++c) k.append(t[0]);
  for (int i = 1; i < n - 1; ++i) {
    k.append(t[i]);
    k.append(t[i]);
  }
  for (int c = 0; c < 4; ++c) k.append(t[n - 1]);
  return odGeKnots(k, 1e-9);
}

}  // namespace

OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::setFitData(const OdGePoint3dArray& points,
                                                     const OdGeVector3dArray& tangentsInU,
                                                     const OdGeVector3dArray& tangentsInV,
                                                     const OdGeVector3dArray& mixedDerivs, const odGeKnots& knotsU,
                                                     const odGeKnots& knotsV, const OdGeTolerance&) {
  const int nU = knotsU.length(), nV = knotsV.length();
  if (nU < 2 || nV < 2) throw OdError_InvalidIndex();
  const long long grid = static_cast<long long>(nU) * nV;
  // The net holds four times the grid; beyond the array limits it cannot be built.
  if (grid > (1LL << 26)) throw OdError(eInvalidInput);
  if (static_cast<long long>(points.size()) < grid || static_cast<long long>(tangentsInU.size()) < grid ||
      static_cast<long long>(tangentsInV.size()) < grid || static_cast<long long>(mixedDerivs.size()) < grid)
    throw OdError_InvalidIndex();
  const int netU = 2 * nU, netV = 2 * nV;
  OdGePoint3dArray net;
  net.resize(static_cast<unsigned>(netU * netV));
  // Control point (a, b) = S + s (du/3) Tu + s' (dv/3) Tv + s s' (du dv/9) M
  // at the grid point (i, j) that the slot belongs to, stored v fastest.
  for (int a = 0; a < netU; ++a) {
    int i = 0, su = 0;
    double du = 0.0;
    netSlot(a, nU, knotsU, i, su, du);
    for (int b = 0; b < netV; ++b) {
      int j = 0, sv = 0;
      double dv = 0.0;
      netSlot(b, nV, knotsV, j, sv, dv);
      const unsigned g = static_cast<unsigned>(i + nU * j);
      net[static_cast<unsigned>(a * netV + b)] = points[g] + tangentsInU[g] * (su * du / 3.0) +
                                                 tangentsInV[g] * (sv * dv / 3.0) +
                                                 mixedDerivs[g] * (su * sv * du * dv / 9.0);
    }
  }
  set(3, 3, 0, 0, netU, netV, net, OdGeDoubleArray(), bicubicKnots(knotsU), bicubicKnots(knotsV));
  return *this;
}
