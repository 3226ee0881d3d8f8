// Light NURBS surfaces: evaluation through the surface kernel; cutting to a
// (u, v) box by blossoms of the net's polynomial pieces (the cutter shared
// with light curves), splitting as two cuts.
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbBlossomCut.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"

namespace {

bool knotsValid(const double* k, int nk, int n) {
  if (nk <= 0 || n <= 0 || !k) return false;
  if (nk > OdGeLightNurbCurve::kMaxCount || n > OdGeLightNurbCurve::kMaxCount) return false;
  const int deg = nk - n - 1;
  if (deg < 1 || deg > kOdGeNurbMaxDegree) return false;
  for (int i = 0; i < nk; ++i) {
    if (!std::isfinite(k[i])) return false;
    if (i > 0 && !(k[i] >= k[i - 1])) return false;
  }
  return k[n] > k[deg];
}

void validate(const double* uk, int nuk, const double* vk, int nvk, const OdGePoint3d* p, int nu, int nv,
              const double* w, int nw) {
  if (nuk == 0 && nvk == 0 && nu == 0 && nv == 0 && nw == 0) return;
  const bool ok = [&] {
    if (!knotsValid(uk, nuk, nu) || !knotsValid(vk, nvk, nv) || !p || nw < 0) return false;
    const long long total = static_cast<long long>(nu) * nv;
    if (total > OdGeLightNurbCurve::kMaxCount) return false;
    if (nw != 0 && (nw != total || !w)) return false;
    for (long long i = 0; i < total; ++i)
      if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z)) return false;
    for (int i = 0; i < nw; ++i)
      if (!std::isfinite(w[i]) || w[i] == 0.0) return false;
    return true;
  }();
  if (!ok) throw OdError(eInvalidInput);
}

bool clampedWithin(const double* k, int nk, int p, double tol) {
  for (int i = 1; i <= p; ++i)
    if (std::fabs(k[i] - k[i - 1]) > tol || std::fabs(k[nk - i] - k[nk - i - 1]) > tol) return false;
  return true;
}

// The piece of s over [lo[d], hi[d]] in each direction d with cut[d] set (the
// other direction kept as it is), written into out through its allocator.
// False, with out untouched, when a range keeps no span of length or the
// piece is not finite (a far extension, or a weight that reaches zero);
// without an allocator on out throws eInvalidInput "Allocator must be set for
// OdGeLightNurbSurface". out may be s itself: s is read completely first.
bool cutNet(const OdGeLightNurbSurface& s, double lo[2], double hi[2], const bool cut[2], const double tol[2],
            OdGeLightNurbSurface& out) {
  const int p[2] = {s.degreeU(), s.degreeV()};
  const double* K[2] = {s.uKnots, s.vKnots};
  const int nk[2] = {s.uKnotCount, s.vKnotCount};
  std::vector<double> T[2];
  for (int d = 0; d < 2; ++d) {
    if (!cut[d])
      T[d].assign(K[d], K[d] + nk[d]);
    else if (!odGeNurbPieceKnots(K[d], nk[d], p[d], lo[d], hi[d], tol[d], T[d]))
      return false;
  }
  if (!out.allocator) odGeThrowCodedError(eInvalidInput, "Allocator must be set for OdGeLightNurbSurface");
  const bool rational = s.weightCount != 0;
  int nu = s.uCount, nv = s.vCount;
  std::vector<OdGeNurbHomPoint> net(static_cast<size_t>(nu) * nv);
  for (size_t i = 0; i < net.size(); ++i) {
    const double w = rational ? s.weights[i] : 1.0;
    net[i] = {s.points[i].x * w, s.points[i].y * w, s.points[i].z * w, w};
  }
  if (cut[0]) {
    const int N = static_cast<int>(T[0].size()) - p[0] - 1;
    std::vector<OdGeNurbHomPoint> next(static_cast<size_t>(N) * nv);
    // Lines along u are the columns: along stride nv, line stride 1.
    if (!odGeNurbCutLines(K[0], nk[0], p[0], T[0], net, nv, 1, nv, next, nv, 1)) return false;
    net.swap(next);
    nu = N;
  }
  if (cut[1]) {
    const int N = static_cast<int>(T[1].size()) - p[1] - 1;
    std::vector<OdGeNurbHomPoint> next(static_cast<size_t>(nu) * N);
    if (!odGeNurbCutLines(K[1], nk[1], p[1], T[1], net, 1, nv, nu, next, 1, N)) return false;
    net.swap(next);
    nv = N;
  }
  std::vector<OdGePoint3d> P(net.size());
  std::vector<double> W(rational ? net.size() : 0);
  for (size_t i = 0; i < net.size(); ++i) {
    const OdGeNurbHomPoint& h = net[i];
    if (!(h.w != 0.0) || !std::isfinite(h.w)) return false;
    P[i] = OdGePoint3d(h.x / h.w, h.y / h.w, h.z / h.w);
    if (!std::isfinite(P[i].x) || !std::isfinite(P[i].y) || !std::isfinite(P[i].z)) return false;
    if (rational) W[i] = h.w;
  }
  out.setData(T[0].data(), static_cast<int>(T[0].size()), T[1].data(), static_cast<int>(T[1].size()), P.data(), nu, nv,
              rational ? W.data() : nullptr, rational ? nu * nv : 0);
  return true;
}

}  // namespace

void OdGeLightNurbSurface::clear() {
  if (allocator) {
    allocator->free(const_cast<double*>(uKnots));
    allocator->free(const_cast<double*>(vKnots));
    allocator->free(const_cast<OdGePoint3d*>(points));
    allocator->free(const_cast<double*>(weights));
  }
  reset();
}

void OdGeLightNurbSurface::reset() {
  uKnots = vKnots = weights = nullptr;
  points = nullptr;
  uKnotCount = vKnotCount = uCount = vCount = weightCount = 0;
}

void OdGeLightNurbSurface::setOwned(double* uk, int nuk, double* vk, int nvk, OdGePoint3d* p, int nu, int nv, double* w,
                                    int nw) {
  uKnots = uk;
  uKnotCount = nuk;
  vKnots = vk;
  vKnotCount = nvk;
  points = p;
  uCount = nu;
  vCount = nv;
  weights = w;
  weightCount = nw;
}

void OdGeLightNurbSurface::setView(const double* uk, int nuk, const double* vk, int nvk, const OdGePoint3d* net, int nu,
                                   int nv, const double* w, int nw) {
  clear();
  allocator = nullptr;
  validate(uk, nuk, vk, nvk, net, nu, nv, w, nw);
  setOwned(const_cast<double*>(uk), nuk, const_cast<double*>(vk), nvk, const_cast<OdGePoint3d*>(net), nu, nv,
           nw ? const_cast<double*>(w) : nullptr, nw);
}

void OdGeLightNurbSurface::setData(const double* uk, int nuk, const double* vk, int nvk, const OdGePoint3d* net, int nu,
                                   int nv, const double* w, int nw) {
  clear();
  if (!allocator) odGeThrowCodedError(eInvalidInput, "Allocator must be set for OdGeLightNurbSurface");
  validate(uk, nuk, vk, nvk, net, nu, nv, w, nw);
  if (nuk == 0) return;
  const size_t total = static_cast<size_t>(nu) * static_cast<size_t>(nv);
  double* ku = nullptr;
  double* kv = nullptr;
  OdGePoint3d* p = nullptr;
  double* wt = nullptr;
  try {
    ku = static_cast<double*>(allocator->alloc(sizeof(double) * static_cast<size_t>(nuk)));
    kv = static_cast<double*>(allocator->alloc(sizeof(double) * static_cast<size_t>(nvk)));
    p = static_cast<OdGePoint3d*>(allocator->alloc(sizeof(OdGePoint3d) * total));
    if (nw) wt = static_cast<double*>(allocator->alloc(sizeof(double) * static_cast<size_t>(nw)));
  } catch (...) {
    allocator->free(ku);
    allocator->free(kv);
    allocator->free(p);
    throw;
  }
  std::memcpy(ku, uk, sizeof(double) * static_cast<size_t>(nuk));
  std::memcpy(kv, vk, sizeof(double) * static_cast<size_t>(nvk));
  std::memcpy(static_cast<void*>(p), net, sizeof(OdGePoint3d) * total);
  if (nw) std::memcpy(wt, w, sizeof(double) * static_cast<size_t>(nw));
  setOwned(ku, nuk, kv, nvk, p, nu, nv, wt, nw);
}

void OdGeLightNurbSurface::copyFrom(const OdGeLightNurbSurface& o) {
  if (&o == this) return;
  setData(o.uKnots, o.uKnotCount, o.vKnots, o.vKnotCount, o.points, o.uCount, o.vCount, o.weights, o.weightCount);
}

void OdGeLightNurbSurface::evaluate(double u, double v, int order, OdGeVector3d* out, OdGeVector3d* normal, double tolU,
                                    double tolV) const {
  if (order < 0 || (!out && !normal)) return;
  // The normal needs the first partials.
  const int d = std::max(order, normal ? 1 : 0);
  const int N = d + 1;
  std::vector<OdGeVector3d> S(static_cast<size_t>(N) * N, OdGeVector3d(0, 0, 0));
  if (!isEmpty())
    odGeNurbEvaluateSurface(u, v, d, uKnots, uKnotCount, vKnots, vKnotCount, points, uCount, vCount, weights,
                            weightCount, tolU, tolV, S.data());
  if (out)
    for (int k = 0; k <= order; ++k)
      for (int l = 0; l <= order; ++l) out[k * (order + 1) + l] = k + l <= order ? S[k * N + l] : OdGeVector3d(0, 0, 0);
  if (normal) {
    const OdGeVector3d n = S[1 * N + 0].crossProduct(S[0 * N + 1]);
    const double len = n.length();
    *normal = len > 0.0 && std::isfinite(len) ? n / len : OdGeVector3d(0, 0, 0);
  }
}

OdGePoint3d OdGeLightNurbSurface::evalPoint(double u, double v) const {
  OdGeVector3d p;
  evaluate(u, v, 0, &p);
  return OdGePoint3d::kOrigin + p;
}

void OdGeLightNurbSurface::controlExtents(OdGeExtents3d& box) const {
  box = OdGeExtents3d();
  const long long total = static_cast<long long>(uCount) * vCount;
  for (long long i = 0; i < total; ++i) box.addPoint(points[i]);
}

bool OdGeLightNurbSurface::cut(const double box[4], OdGeLightNurbSurface& out, bool share, double tolU,
                               double tolV) const {
  if (isEmpty()) return false;
  const double start[2] = {startU(), startV()}, end[2] = {endU(), endV()};
  const double tol[2] = {tolU, tolV};
  const double* K[2] = {uKnots, vKnots};
  const int nk[2] = {uKnotCount, vKnotCount};
  const int p[2] = {degreeU(), degreeV()};
  double lo[2], hi[2];
  bool whole[2];
  for (int d = 0; d < 2; ++d) {
    double a = box[2 * d], b = box[2 * d + 1];
    // Ends beyond ±1e99 are open: the knot range ends there.
    if (a < -1e99) a = start[d];
    if (b > 1e99) b = end[d];
    // Written so that NaN refuses.
    if (!(b - a > tol[d]) || !(std::min(end[d], b) - std::max(start[d], a) > tol[d])) return false;
    whole[d] = std::fabs(a - start[d]) <= tol[d] && std::fabs(b - end[d]) <= tol[d] &&
               clampedWithin(K[d], nk[d], p[d], tol[d]);
    lo[d] = a;
    hi[d] = b;
  }
  if (whole[0] && whole[1]) {
    if (share) {
      if (&out == this) return true;
      out.clear();
      out.allocator = nullptr;
      out.setOwned(const_cast<double*>(uKnots), uKnotCount, const_cast<double*>(vKnots), vKnotCount,
                   const_cast<OdGePoint3d*>(points), uCount, vCount, const_cast<double*>(weights), weightCount);
    } else {
      out.copyFrom(*this);
    }
    return true;
  }
  const bool cutDir[2] = {!whole[0], !whole[1]};
  return cutNet(*this, lo, hi, cutDir, tol, out);
}

void OdGeLightNurbSurface::split(int direction, double t, OdGeLightNurbSurface& left, OdGeLightNurbSurface& right,
                                 double tol) const {
  if (isEmpty()) {
    left.clear();
    right.clear();
    return;
  }
  if ((direction != 0 && direction != 1) || std::isnan(t)) throw OdError(eInvalidInput);
  const double s = direction == 0 ? startU() : startV();
  const double e = direction == 0 ? endU() : endV();
  // Both sides are made before either output is touched: an output may be
  // this surface.
  OdGeLightNurbSurface l, r;
  l.allocator = left.allocator;
  r.allocator = right.allocator;
  try {
    if (t <= s + tol) {
      r.copyFrom(*this);
    } else if (t >= e - tol) {
      l.copyFrom(*this);
    } else {
      double lo[2] = {startU(), startV()}, hi[2] = {endU(), endV()};
      double loR[2] = {lo[0], lo[1]}, hiL[2] = {hi[0], hi[1]};
      hiL[direction] = t;
      loR[direction] = t;
      const bool cutDir[2] = {direction == 0, direction == 1};
      const double tols[2] = {tol, tol};
      if (!cutNet(*this, lo, hiL, cutDir, tols, l) || !cutNet(*this, loR, hi, cutDir, tols, r)) {
        const OdString msg = OdString().format(
            u"Failed to split NURBS surface by %c at internal param: deg=%d #points=%d with param=%0.15g in "
            u"[%0.15g %0.15g]",
            direction == 0 ? 'U' : 'V', direction == 0 ? degreeU() : degreeV(), direction == 0 ? uCount : vCount, t, s,
            e);
        odGeThrowCodedError(eGeneralModelingFailure, msg);
      }
    }
  } catch (...) {
    l.clear();
    r.clear();
    throw;
  }
  left.clear();
  left = l;
  right.clear();
  right = r;
}
