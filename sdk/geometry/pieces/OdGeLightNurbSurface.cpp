// Light NURBS surfaces: evaluation through the surface kernel, cutting and
// splitting line by line with the light curve's knot insertion.
#include "pieces/OdGeLightNurbSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "OdError.h"
#include "OdGeCodedError.h"
#include "OdGeLightNurbCurve.h"
#include "OdGeNurbKernels.h"

namespace {

bool knotsValid(const double* k, int nk, int n) {
  if (nk <= 0 || n <= 0 || !k) return false;
  if (nk > OdGeLightNurbCurve::kMaxCount || n > OdGeLightNurbCurve::kMaxCount) return false;
  const int deg = nk - n - 1;
  if (deg < 1 || deg > OdGeLightNurbCurve::kMaxDegree) return false;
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

// Result of one light-curve operation on every control line along a
// direction, gathered line after line.
struct LineResults {
  bool empty = true;
  int count = -1;  // points per line
  std::vector<double> knots;
  std::vector<OdGePoint3d> points;  // line-major
  std::vector<double> weights;
};

// Runs op(line curve, out curve 0, out curve 1) on each control line along
// direction d (d = 0: the u-curves (i, k) over i; d = 1: the v-curves (k, j)
// over j) and writes the gathered lines into the outputs that are not null.
// All reading of s is done before any output is written, so an output may be
// the source itself. False when op refuses.
template <class Op>
bool alongLines(const OdGeLightNurbSurface& s, int d, OdGeLightNurbSurface* outs[2], Op op) {
  const int lines = d == 0 ? s.vCount : s.uCount;
  const int n = d == 0 ? s.uCount : s.vCount;
  const double* k = d == 0 ? s.uKnots : s.vKnots;
  const int nk = d == 0 ? s.uKnotCount : s.vKnotCount;
  const bool rational = s.weightCount != 0;
  std::vector<OdGePoint3d> pts(n);
  std::vector<double> w(rational ? n : 0);
  LineResults acc[2];
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < n; ++i) {
      const int idx = d == 0 ? i * s.vCount + line : line * s.vCount + i;
      pts[i] = s.points[idx];
      if (rational) w[i] = s.weights[idx];
    }
    OdGeLightNurbCurve c;
    c.setView(k, nk, pts.data(), n, rational ? w.data() : nullptr, rational ? n : 0);
    OdGeLightNurbCurve r[2];
    r[0].allocator = r[1].allocator = &g_geMallocAllocator;
    bool ok = false;
    try {
      ok = op(c, r[0], r[1]);
      for (int o = 0; o < 2 && ok; ++o) {
        if (!outs[o]) continue;
        LineResults& a = acc[o];
        if (line == 0) {
          a.empty = r[o].isEmpty();
          a.count = r[o].pointCount;
          if (!a.empty) a.knots.assign(r[o].knots, r[o].knots + r[o].knotCount);
        } else if (a.empty != r[o].isEmpty() || a.count != r[o].pointCount) {
          // Every line has the same knot vector, so this cannot happen for
          // sound data.
          throw OdError(eGeneralModelingFailure);
        }
        if (a.empty) continue;
        a.points.insert(a.points.end(), r[o].points, r[o].points + r[o].pointCount);
        if (rational) a.weights.insert(a.weights.end(), r[o].weights, r[o].weights + r[o].weightCount);
      }
    } catch (...) {
      r[0].clear();
      r[1].clear();
      throw;
    }
    r[0].clear();
    r[1].clear();
    if (!ok) return false;
  }
  // The knot vector of the other direction is copied before any output is
  // written (an output may be the source).
  const std::vector<double> other =
      d == 0 ? std::vector<double>(s.vKnots, s.vKnots + s.vKnotCount) : std::vector<double>(s.uKnots, s.uKnots + s.uKnotCount);
  for (int o = 0; o < 2; ++o) {
    if (!outs[o]) continue;
    const LineResults& a = acc[o];
    if (a.empty || lines == 0) {
      outs[o]->clear();
      continue;
    }
    const int m = a.count;
    if (d == 1) {
      outs[o]->setData(other.data(), static_cast<int>(other.size()), a.knots.data(), static_cast<int>(a.knots.size()),
                       a.points.data(), lines, m, rational ? a.weights.data() : nullptr,
                       rational ? lines * m : 0);
    } else {
      // Lines are columns: transpose into the u-major net.
      std::vector<OdGePoint3d> net(static_cast<size_t>(m) * lines);
      std::vector<double> wt(rational ? net.size() : 0);
      for (int line = 0; line < lines; ++line)
        for (int i = 0; i < m; ++i) {
          net[static_cast<size_t>(i) * lines + line] = a.points[static_cast<size_t>(line) * m + i];
          if (rational) wt[static_cast<size_t>(i) * lines + line] = a.weights[static_cast<size_t>(line) * m + i];
        }
      outs[o]->setData(a.knots.data(), static_cast<int>(a.knots.size()), other.data(), static_cast<int>(other.size()),
                       net.data(), m, lines, rational ? wt.data() : nullptr, rational ? m * lines : 0);
    }
  }
  return true;
}

bool clampedWithin(const double* k, int nk, int p, double tol) {
  for (int i = 1; i <= p; ++i)
    if (std::fabs(k[i] - k[i - 1]) > tol || std::fabs(k[nk - i] - k[nk - i - 1]) > tol) return false;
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

void OdGeLightNurbSurface::setOwned(double* uk, int nuk, double* vk, int nvk, OdGePoint3d* p, int nu, int nv,
                                    double* w, int nw) {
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

void OdGeLightNurbSurface::setView(const double* uk, int nuk, const double* vk, int nvk, const OdGePoint3d* net,
                                   int nu, int nv, const double* w, int nw) {
  clear();
  allocator = nullptr;
  validate(uk, nuk, vk, nvk, net, nu, nv, w, nw);
  setOwned(const_cast<double*>(uk), nuk, const_cast<double*>(vk), nvk, const_cast<OdGePoint3d*>(net), nu, nv,
           nw ? const_cast<double*>(w) : nullptr, nw);
}

void OdGeLightNurbSurface::setData(const double* uk, int nuk, const double* vk, int nvk, const OdGePoint3d* net,
                                   int nu, int nv, const double* w, int nw) {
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

void OdGeLightNurbSurface::evaluate(double u, double v, int order, OdGeVector3d* out, OdGeVector3d* normal,
                                    double tolU, double tolV) const {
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
  const double su = startU(), eu = endU(), sv = startV(), ev = endV();
  const double u0 = box[0], u1 = box[1], v0 = box[2], v1 = box[3];
  // Written so that NaN refuses.
  if (!(u1 - u0 > tolU) || !(std::min(eu, u1) - std::max(su, u0) > tolU)) return false;
  if (!(v1 - v0 > tolV) || !(std::min(ev, v1) - std::max(sv, v0) > tolV)) return false;
  const bool wholeU = std::fabs(u0 - su) <= tolU && std::fabs(u1 - eu) <= tolU &&
                      clampedWithin(uKnots, uKnotCount, degreeU(), tolU);
  const bool wholeV = std::fabs(v0 - sv) <= tolV && std::fabs(v1 - ev) <= tolV &&
                      clampedWithin(vKnots, vKnotCount, degreeV(), tolV);
  if (wholeU && wholeV) {
    if (share) {
      out.clear();
      out.allocator = nullptr;
      out.setOwned(const_cast<double*>(uKnots), uKnotCount, const_cast<double*>(vKnots), vKnotCount,
                   const_cast<OdGePoint3d*>(points), uCount, vCount, const_cast<double*>(weights), weightCount);
    } else {
      out.copyFrom(*this);
    }
    return true;
  }
  const double ru[2] = {u0, u1}, rv[2] = {v0, v1};
  OdGeLightNurbSurface tmp;
  tmp.allocator = &g_geMallocAllocator;
  try {
    OdGeLightNurbSurface* first[2] = {&tmp, nullptr};
    if (!alongLines(*this, 0, first, [&](const OdGeLightNurbCurve& c, OdGeLightNurbCurve& r, OdGeLightNurbCurve&) {
          return c.trim(ru, r, false, tolU);
        })) {
      tmp.clear();
      return false;
    }
    OdGeLightNurbSurface* second[2] = {&out, nullptr};
    const bool ok = alongLines(tmp, 1, second, [&](const OdGeLightNurbCurve& c, OdGeLightNurbCurve& r,
                                                   OdGeLightNurbCurve&) { return c.trim(rv, r, false, tolV); });
    tmp.clear();
    return ok;
  } catch (...) {
    tmp.clear();
    throw;
  }
}

void OdGeLightNurbSurface::split(int direction, double t, OdGeLightNurbSurface& left, OdGeLightNurbSurface& right,
                                 double tol) const {
  if (isEmpty()) {
    left.clear();
    right.clear();
    return;
  }
  if (direction != 0 && direction != 1) throw OdError(eInvalidInput);
  const OdGeLightNurbSurface source = *this;  // an output may be this surface
  OdGeLightNurbSurface* outs[2] = {&left, &right};
  alongLines(source, direction, outs, [&](const OdGeLightNurbCurve& c, OdGeLightNurbCurve& l, OdGeLightNurbCurve& r) {
    c.split(t, l, r, tol);
    return true;
  });
}
