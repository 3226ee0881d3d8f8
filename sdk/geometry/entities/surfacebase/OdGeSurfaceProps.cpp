// Closure, pole and rationality properties of a surface.
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceProps.h"

#include <algorithm>
#include <cmath>

namespace {

bool unitOf(const OdGeVector3d& v, OdGeVector3d& out) {
  const double len = v.length();
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  out = v / len;
  return true;
}

// Points equal within a tolerance scaled to their magnitude (at least 1e-10).
bool samePole(const OdGePoint3d& a, const OdGePoint3d& b) {
  const double scale = std::max({1.0, std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
  return a.isEqualTo(b, OdGeTolerance(1e-10, 1e-10 * scale));
}

int poleBits(bool atMin, bool atMax) {
  if (atMin && atMax) return kOdGePropPolesAtBoth;
  if (atMax) return kOdGePropPoleAtMax;
  if (atMin) return kOdGePropPoleAtMin;
  return kOdGePropNoPole;
}

}  // namespace

bool odGeComputeSurfaceProps(const OdGeSurfaceAccess* surface, int& propsInU, int& propsInV, const OdGeTolerance& tol) {
  if (!surface) return false;
  int uSet = 0, vSet = 0;
  // 1. Weights of NURBS surfaces, weight (i, j) at i·nv + j.
  if (surface->isKindOf(OdGe::kNurbSurface)) {
    int nu = 0, nv = 0, count = 0;
    const double* w = nullptr;
    if (surface->nurbsWeights(nu, nv, w, count) && w && nu > 0 && nv > 0 && static_cast<long long>(nu) * nv <= count) {
      bool varies = false;
      for (int i = 0; i < nu && !varies; ++i)
        for (int j = 1; j < nv && !varies; ++j)
          if (std::fabs(w[i * nv + j] - w[i * nv]) > 1e-10) varies = true;
      if (varies) vSet += kOdGePropWeightsVary;
      varies = false;
      for (int j = 0; j < nv && !varies; ++j)
        for (int i = 1; i < nu && !varies; ++i)
          if (std::fabs(w[i * nv + j] - w[j]) > 1e-10) varies = true;
      if (varies) uSet += kOdGePropWeightsVary;
    }
  }
  // 2. Envelope.
  OdGeInterval ur(false, 0.0, 1e-12), vr(false, 0.0, 1e-12);
  ur.setUnbounded();
  vr.setUnbounded();
  surface->getEnvelope(ur, vr);
  if (!ur.isBounded() || !vr.isBounded()) return false;
  // 3. Six samples per direction, the last exactly the upper bound.
  double U[6], V[6];
  U[0] = ur.lowerBound();
  V[0] = vr.lowerBound();
  const double du = (ur.upperBound() - ur.lowerBound()) / 5, dv = (vr.upperBound() - vr.lowerBound()) / 5;
  for (int k = 1; k < 5; ++k) {
    U[k] = U[k - 1] + du;
    V[k] = V[k - 1] + dv;
  }
  U[5] = ur.upperBound();
  V[5] = vr.upperBound();

  // 4-5. Closure: the two boundaries of a direction coincide at every sample,
  // smoothly when the derivatives across agree in direction.
  auto closure = [&](bool inV) {
    bool smooth = true;
    int equal = 0;
    for (int k = 0; k < 6; ++k) {
      OdGeVector3d aU, aV, bU, bV;
      const OdGePoint3d a = surface->evaluate(inV ? OdGePoint2d(U[k], V[0]) : OdGePoint2d(U[0], V[k]), &aU, &aV);
      const OdGePoint3d b = surface->evaluate(inV ? OdGePoint2d(U[k], V[5]) : OdGePoint2d(U[5], V[k]), &bU, &bV);
      if (!a.isEqualTo(b, tol)) break;
      ++equal;
      const OdGeVector3d& da = inV ? aV : aU;
      const OdGeVector3d& db = inV ? bV : bU;
      if (smooth && !da.isZeroLength(tol) && !db.isZeroLength(tol)) {
        OdGeVector3d ua, ub;
        if (unitOf(da, ua) && unitOf(db, ub)) smooth = ua.isEqualTo(ub, tol);
      }
    }
    if (equal < 6) return static_cast<int>(kOdGePropOpen);
    return kOdGePropClosed + (smooth ? kOdGePropClosedSmooth : 0);
  };
  vSet += closure(true);
  uSet += closure(false);

  // 6-7. Poles: a boundary that stays at one point over all samples.
  const OdGePoint3d P = surface->evaluate(OdGePoint2d(U[0], V[0]), nullptr, nullptr);
  const OdGePoint3d Q = surface->evaluate(OdGePoint2d(U[5], V[5]), nullptr, nullptr);
  auto poles = [&](bool inV) {
    bool atMin = true, atMax = true;
    for (int k = 0; k < 6 && (atMin || atMax); ++k) {
      if (atMin) {
        const OdGePoint2d uv = inV ? OdGePoint2d(U[k], V[0]) : OdGePoint2d(U[0], V[k]);
        atMin = samePole(surface->evaluate(uv, nullptr, nullptr), P);
      }
      if (atMax) {
        const OdGePoint2d uv = inV ? OdGePoint2d(U[k], V[5]) : OdGePoint2d(U[5], V[k]);
        atMax = samePole(surface->evaluate(uv, nullptr, nullptr), Q);
      }
    }
    return poleBits(atMin, atMax);
  };
  vSet += poles(true);
  uSet += poles(false);
  propsInU = uSet;
  propsInV = vSet;
  return true;
}
