// Edits of the 3d NURBS curve's definition (weights, control points, knot
// insertion, degree elevation, hard trimming) and the closing, opening,
// joining and splitting of curves.
#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/nurbs/OdGeBSplineBasis.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"

namespace {

bool usableWeight(double w) {
  return w > 1e-9 && w <= 1e20;
}

// Knots within tol of the first knot of their run take its value exactly, so
// that exact comparisons see them as one knot.
void snapKnotRuns(OdGeDoubleArray& U, double tol) {
  const OdUInt32 n = U.size();
  OdUInt32 i = 0;
  while (i < n) {
    const double v = U[i];
    OdUInt32 j = i + 1;
    while (j < n && U[j] - v <= tol) {
      if (U[j] != v) U[j] = v;
      ++j;
    }
    i = j;
  }
}

}  // namespace

// ------------------------------------------------------------ single edits

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setWeightAt(int index, double weight) {
  ensureNurbsData();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.size())) throw OdError_InvalidIndex();
  dropFitData(false);
  // A weight the evaluation cannot divide by is refused.
  if (!usableWeight(weight)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (m_weights.isEmpty()) makeRational(1.0);
  m_weights[index] = weight;
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::makeRational(double weight) {
  ensureNurbsData();
  dropFitData(true);
  if (!m_weights.isEmpty()) return *this;
  if (!usableWeight(weight)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_weights.resize(m_controlPoints.size(), weight);
  return *this;
}

bool OdGeNurbCurve3dImpl::addControlPointAt(double x, const OdGePoint3d& point, double weight) {
  ensureNurbsData();
  if (m_knots.length() == 0 || !definitionUsable()) return false;
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots K;
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  getDefinitionData(p, rational, periodic, K, P, W);
  const int kc = K.length();
  if (!(K[0] < x && x < K[kc - 1])) return false;
  const int d = odGeFindKnotSpan(x, K, p);
  if (d < p || d + 1 >= kc) return false;
  const double w = K[d + 1] - K[d];
  int g;
  if (d == p && x - K[p] > w / 3.0)
    g = d - p + 2;
  else if (kc - p == d + 2)
    g = (w / 3.0 > K[kc - p - 1] - x) ? d - p + 2 : d - p + 1;
  else
    g = d - p + 1;
  g = std::clamp(g, 0, static_cast<int>(P.size()));
  P.insertAt(static_cast<OdUInt32>(g), point);
  if (rational) {
    if (g == static_cast<int>(W.size()))
      W.append(weight);
    else
      W.insertAt(static_cast<OdUInt32>(g), weight);
  }
  K.insert(x);
  dropFitData(true);
  set(p, K, P, W, periodic, true);
  return true;
}

bool OdGeNurbCurve3dImpl::deleteControlPointAt(int index) {
  ensureNurbsData();
  if (m_knots.length() == 0 || !definitionUsable()) return false;
  const int n = static_cast<int>(m_controlPoints.size());
  if (index < 0 || index >= n) return false;
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots K;
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  getDefinitionData(p, rational, periodic, K, P, W);
  const int kc = K.length();
  const int r = index < 2 ? p + 1 : std::min(p + 1 + index, kc - p - 2);
  P.removeAt(static_cast<OdUInt32>(index));
  if (rational) W.removeAt(static_cast<OdUInt32>(index));
  K.removeAt(r);
  dropFitData(true);
  set(p, K, P, W, periodic, true);
  return true;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::addKnot(double value) {
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots K;
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  getDefinitionData(p, rational, periodic, K, P, W);
  if (!K.contains(value)) insertKnot(value);
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::insertKnot(double x) {
  ensureNurbsData();
  applyPendingChecks();
  if (!definitionUsable()) return *this;
  const int p = m_degree;
  const double t = m_knots.tolerance();
  const int n = static_cast<int>(m_controlPoints.size());
  if (!(m_knots[p] + t < x && x < m_knots[n] - t)) return *this;
  int k = 0, s = 0;
  odGeNurbFindSpanMult(x, p, m_knots.getPtr(), m_knots.length(), k, s, t);
  if (s >= p || k < p || k >= n) return *this;
  if (s > 0) x = m_knots[k];
  const bool rational = !m_weights.isEmpty();
  const double* U = m_knots.getPtr();
  OdGePoint3dArray Q;
  OdGeDoubleArray QW;
  Q.resize(static_cast<OdUInt32>(n + 1));
  QW.resize(static_cast<OdUInt32>(n + 1), 1.0);
  for (int i = 0; i <= k - p; ++i) {
    Q[i] = m_controlPoints[i];
    QW[i] = rational ? m_weights[i] : 1.0;
  }
  for (int i = k - s; i < n; ++i) {
    Q[i + 1] = m_controlPoints[i];
    QW[i + 1] = rational ? m_weights[i] : 1.0;
  }
  for (int i = k - p + 1; i <= k - s; ++i) {
    const double den = U[i + p] - U[i];
    const double alpha = den > 0.0 ? (x - U[i]) / den : 0.0;
    const double wi = rational ? m_weights[i] : 1.0, wj = rational ? m_weights[i - 1] : 1.0;
    const double w = alpha * wi + (1.0 - alpha) * wj;
    const OdGeVector3d h = (m_controlPoints[i] - OdGePoint3d::kOrigin) * (alpha * wi) +
                           (m_controlPoints[i - 1] - OdGePoint3d::kOrigin) * ((1.0 - alpha) * wj);
    QW[i] = w;
    Q[i] = OdGePoint3d::kOrigin + h / w;
  }
  m_controlPoints = Q;
  if (rational)
    m_weights = QW;
  else
    m_weights.clear();
  m_knots.insertAt(k + 1, x);
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::elevateDegree(int plusDegree) {
  if (plusDegree < 1) return *this;
  ensureNurbsData();
  applyPendingChecks();
  if (!definitionUsable()) return *this;
  if (static_cast<long long>(m_degree) + plusDegree > kOdGeNurbMaxDegree) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  // Knots within the knot tolerance count as one knot; then interior
  // multiplicities are limited and open ends clamped, as the elevation
  // expects.
  OdGeDoubleArray snapped(m_knots.asArray());
  snapKnotRuns(snapped, m_knots.tolerance());
  odGeKnots K(snapped, m_knots.tolerance());
  OdGePoint3dArray P = m_controlPoints;
  OdGeDoubleArray W = m_weights;
  odGeNurbRemoveExcessKnots(m_degree, K, P, W, false, 15);
  const int n = static_cast<int>(P.size());
  if (n < m_degree + 1 || K.length() != n + m_degree + 1) return *this;
  if (!odGeNurbIsClamped(K.getPtr(), K.length(), m_degree, 0.0) &&
      !odGeNurbTrimCurve(m_degree, K, P, W, K[m_degree], K[n]))
    return *this;
  if (!odGeNurbIsClamped(K.getPtr(), K.length(), m_degree, 0.0)) return *this;
  OdGeDoubleArray U(K.asArray());
  int p = m_degree;
  if (!odGeNurbElevateCurveDegree(p, U, P, W, plusDegree)) return *this;
  m_degree = p;
  m_controlPoints = P;
  m_weights = W;
  m_knots = odGeKnots(U, 1e-9);
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::hardTrimByParams(double a, double b) {
  ensureNurbsData();
  applyPendingChecks();
  if (!std::isfinite(a) || !std::isfinite(b) || a > b) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (!definitionUsable()) return *this;
  const double S = knotStartParam(), E = knotEndParam();
  double T = 0.0;
  if (isPeriodic(T) && T > 0.0 && std::isfinite(T)) {
    // Whole periods towards the knot range.
    const double m = (a + b) / 2.0;
    double mm = m;
    if (mm < S) {
      mm = S - std::fmod(S - mm, T);
      if (mm < S) mm += T;
    }
    if (mm > E) {
      mm = E + std::fmod(mm - E, T);
      if (mm > E) mm -= T;
    }
    if (mm < S && S - mm > std::fabs(E - mm - T)) mm += T;
    a += mm - m;
    b += mm - m;
  }
  const double lo = std::max(a, S), hi = std::min(b, E);
  const double tol = m_knots.tolerance();
  if (std::fabs(a - S) < tol && std::fabs(E - b) < tol) {
    m_interval = OdGeInterval(S, E);
    return *this;
  }
  m_periodic = false;
  const bool hadFit = !m_fitPoints.isEmpty();
  odGeKnots K = m_knots;
  OdGePoint3dArray P = m_controlPoints;
  OdGeDoubleArray W = m_weights;
  if (lo < hi && odGeNurbTrimCurve(m_degree, K, P, W, lo, hi)) {
    m_knots = K;
    m_controlPoints = P;
    m_weights = W;
    m_interval = OdGeInterval(lo, hi);
  } else {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (hadFit) buildFitData(m_fitKnotParametrization);
  return *this;
}

// ------------------------------------------------------ closing and opening

bool OdGeNurbCurve3dImpl::isClosed(const OdGeTolerance& tol) const {
  ensureNurbsData();
  if (m_knots.length() == 0 || !definitionUsable()) return false;
  const int n = static_cast<int>(m_controlPoints.size());
  if (!m_fitPoints.isEmpty() && m_fitPoints.first().isEqualTo(m_fitPoints.last(), tol) &&
      m_interval.lowerBound() == m_knots[m_degree] && m_interval.upperBound() == m_knots[n])
    return true;
  return startPoint().isEqualTo(endPoint(), tol);
}

bool OdGeNurbCurve3dImpl::isPeriodic(double& period) const {
  if (!m_periodic || !isClosed(odGeGlobalTolerance)) {
    period = 0.0;
    return false;
  }
  period = endParam() - startParam();
  return true;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::makeOpen() {
  // Every pass removes a fit point or a control point, so the loop ends.
  for (;;) {
    m_periodic = false;
    if ((m_controlPoints.size() <= 2 && m_fitPoints.size() < 3) || !isClosed(odGeGlobalTolerance)) break;
    if (!m_fitPoints.isEmpty()) {
      m_fitPoints.removeLast();
      clearNurbsData();
      continue;
    }
    const int n = static_cast<int>(m_controlPoints.size());
    if (n <= 2 || !definitionUsable()) break;
    // The shortened data are installed again so that the new end is clamped
    // and the interval follows it.
    int p = 0;
    bool rational = false, periodic = false;
    odGeKnots K;
    OdGePoint3dArray P;
    OdGeDoubleArray W;
    getDefinitionData(p, rational, periodic, K, P, W);
    if (n - 1 < p + 1) break;
    K.removeAt(n - 1);
    P.removeLast();
    if (rational) W.removeLast();
    set(p, K, P, W, false, true);
    if (static_cast<int>(m_controlPoints.size()) >= n) break;
  }
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::makeClosed() {
  if (m_closing) {
    // Reached again from the definition installed below: the curve is being
    // closed already.
    m_periodic = true;
    return *this;
  }
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(m_closing);

  if (isClosed(OdGeTolerance(1e-10, 1e-10))) {
    m_periodic = true;
    return *this;
  }
  if (!m_fitPoints.isEmpty()) {
    m_fitSegments.clear();
    const int N = static_cast<int>(m_fitPoints.size());
    if (N < 2) return *this;
    if (m_fitKnotParametrization == 15 && m_degree + 1 < m_knots.length()) {
      const int m = m_knots.length() - m_degree - 1;
      if (m >= 1) m_knots.insertAt(m, (m_knots[m - 1] + m_knots[m]) / 2.0);
    }
    OdGeVector3d t = m_startTangent;
    if (!(m_flags & kStartTangentDefined)) {
      t = m_fitPoints[1] - m_fitPoints[N - 1];
      t.normalize(odGeGlobalTolerance);
      m_startTangent = t;
    }
    m_endTangent = t;
    setTangentFlags(true, true);
    m_fitPoints.append(OdGePoint3d(m_fitPoints[0]));
    clearNurbsData();
    dropFitData(true);
    m_periodic = true;
    return *this;
  }
  if (m_knots.length() == 0 || !definitionUsable()) return *this;
  if (m_degree < 3) elevateDegree(3 - m_degree);
  if (!definitionUsable()) return *this;
  const int p = m_degree;
  int n = static_cast<int>(m_controlPoints.size());
  OdGeVector3d v[2];
  evaluate(m_knots[p], 1, v);
  const OdGeVector3d D0 = v[1];
  evaluate(m_knots[n], 1, v);
  const OdGeVector3d D1 = v[1];
  // Closest points of the line through P[0] along -D0 (parameter b) and the
  // line through P[n - 1] along D1 (parameter a).
  const OdGePoint3d A = m_controlPoints[0], B = m_controlPoints[n - 1];
  const OdGeVector3d u = -D0, w = D1, r = B - A;
  const double uu = u.dotProduct(u), uw = u.dotProduct(w), ww = w.dotProduct(w);
  const double ru = r.dotProduct(u), rw = r.dotProduct(w);
  const double det = uu * ww - uw * uw;
  double bpar = 0.0, apar = 0.0;
  if (std::fabs(det) > 1e-20 * std::max(uu * ww, 1e-300)) {
    bpar = (ru * ww - rw * uw) / det;
    apar = (ru * uw - rw * uu) / det;
  } else if (ww > 0.0) {
    apar = -rw / ww;
  }
  double h = 0.0;
  if (bpar != 0.0 || apar != 0.0) {
    double vmin = -1.0;
    if (bpar >= 0.0 && apar >= 0.0)
      vmin = std::min(bpar, apar);
    else if (bpar >= 0.0 && apar < 0.0)
      vmin = std::min(bpar, 1.0);
    else if (bpar < 0.0 && apar >= 0.0)
      vmin = apar;
    h = vmin > 0.0 ? 0.64 * vmin : 4.0;
  }
  int deg = 0;
  bool rational = false, periodic = false;
  odGeKnots K;
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  getDefinitionData(deg, rational, periodic, K, P, W);
  n = static_cast<int>(P.size());
  const double L = P[n - 1].distanceTo(P[0]);
  P.append(P[n - 1] + D1 * h);
  P.append(P[0] - D0 * h);
  P.append(OdGePoint3d(P[0]));
  if (rational) {
    // The three new points take the last weight; the existing ones keep
    // theirs, so the curve's shape is unchanged up to its old end.
    const double wl = W[n - 1];
    for (int i = 0; i < 3; ++i) W.append(wl);
  }
  const int kc = K.length();
  const double last = K[kc - 1];
  for (int i = 0; i < 3; ++i) K.append(last);
  for (int i = K.length() - (p + 1); i < K.length(); ++i) K[i] = last + L;
  set(p, K, P, W, false, true);
  m_periodic = true;
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::makeNonPeriodic() {
  reportNotImplemented("OdGeNurbCurve3dImpl::makeNonPeriodic");
  return *this;
}

void OdGeNurbCurve3dImpl::makeClosedPeriodic() {
  if (!m_fitPoints.isEmpty()) {
    periodicInterpolation();
    return;
  }
  if (m_knots.length() == 0 || isClosed(odGeGlobalTolerance)) return;
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots K;
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  getDefinitionData(p, rational, periodic, K, P, W);
  OdGeDoubleArray u;
  for (OdUInt32 i = 0; i <= P.size(); ++i) u.append(static_cast<double>(i));
  set(p, odGeKnots(u, 1e-9), P, W, true, true);
}

// --------------------------------------------------------------- joining

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::joinWith(const OdGeNurbCurve3dImpl& other, const OdGeTolerance& tol) {
  ensureNurbsData();
  dropFitData(true);
  other.ensureNurbsData();
  if (!definitionUsable() || !other.definitionUsable() || isClosed(odGeGlobalTolerance) ||
      other.isClosed(odGeGlobalTolerance) || !(endPoint().distanceTo(other.startPoint()) <= tol.pointTolerance())) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  OdGeNurbCurve3dImpl a(is3d() ? 3 : 2), b(other.is3d() ? 3 : 2);
  a.copyFrom(*this, false);
  b.copyFrom(other, false);
  b.m_fitPoints.clear();
  b.m_rebuildFitData = false;
  const auto cut = [](OdGeNurbCurve3dImpl& c) {
    const int n = static_cast<int>(c.m_controlPoints.size());
    const double lo = c.m_interval.isBoundedBelow() ? c.m_interval.lowerBound() : c.m_knots[c.m_degree];
    const double hi = c.m_interval.isBoundedAbove() ? c.m_interval.upperBound() : c.m_knots[n];
    c.hardTrimByParams(lo, hi);
  };
  cut(a);
  cut(b);
  const int D = std::max(a.m_degree, b.m_degree);
  if (a.m_degree < D) a.elevateDegree(D - a.m_degree);
  if (b.m_degree < D) b.elevateDegree(D - b.m_degree);
  if (a.m_degree != D || b.m_degree != D || !a.definitionUsable() || !b.definitionUsable()) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const bool rational = !a.m_weights.isEmpty() || !b.m_weights.isEmpty();
  if (rational) {
    a.makeRational(1.0);
    b.makeRational(1.0);
    const double wa = a.m_weights.last(), wb = b.m_weights.first();
    if (std::fabs(wa - wb) > tol.pointTolerance()) {
      // Scaling all weights of one curve keeps its shape.
      if (a.m_weights.size() < b.m_weights.size()) {
        const double f = wb / wa;
        for (double& w : a.m_weights) w *= f;
      } else {
        const double f = wa / wb;
        for (double& w : b.m_weights) w *= f;
      }
    }
  }
  const int na = static_cast<int>(a.m_controlPoints.size());
  const double ea = a.m_knots[na], sb = b.m_knots[D];
  if (std::fabs(ea - sb) > m_knots.tolerance()) {
    const bool shiftFirst = a.m_knots.length() < b.m_knots.length();
    odGeKnots& k = shiftFirst ? a.m_knots : b.m_knots;
    const double shift = shiftFirst ? sb - ea : ea - sb;
    for (int i = 0; i < k.length(); ++i) k[i] += shift;
  }
  OdGePoint3dArray P = a.m_controlPoints;
  for (OdUInt32 i = 1; i < b.m_controlPoints.size(); ++i) P.append(b.m_controlPoints[i]);
  OdGeDoubleArray W;
  if (rational) {
    W = a.m_weights;
    for (OdUInt32 i = 1; i < b.m_weights.size(); ++i) W.append(b.m_weights[i]);
  }
  OdGeDoubleArray U;
  for (int i = 0; i + 1 < a.m_knots.length(); ++i) U.append(a.m_knots[i]);
  for (int i = D + 1; i < b.m_knots.length(); ++i) U.append(b.m_knots[i]);
  const double knotTol = m_knots.tolerance();
  m_degree = D;
  m_controlPoints = P;
  m_weights = W;
  m_knots = odGeKnots(U, knotTol);
  m_pendingChecks = 0;
  const int n = static_cast<int>(P.size());
  m_interval = OdGeInterval(m_knots[D], m_knots[n]);
  return *this;
}

// -------------------------------------------------------------- splitting

bool OdGeNurbCurve3dImpl::splitDefinition(double x, OdGeNurbCurve3dImpl*& first, OdGeNurbCurve3dImpl*& second) const {
  first = second = nullptr;
  if (!definitionUsable()) return false;
  const int p = m_degree, n = static_cast<int>(m_controlPoints.size());
  const double s = m_knots[p], e = m_knots[n];
  if (!(x > s && x < e)) return false;
  odGeKnots k1 = m_knots, k2 = m_knots;
  OdGePoint3dArray p1 = m_controlPoints, p2 = m_controlPoints;
  OdGeDoubleArray w1 = m_weights, w2 = m_weights;
  if (!odGeNurbTrimCurve(p, k1, p1, w1, s, x) || !odGeNurbTrimCurve(p, k2, p2, w2, x, e)) return false;
  const int dim = is3d() ? 3 : 2;
  std::unique_ptr<OdGeNurbCurve3dImpl> a(new OdGeNurbCurve3dImpl(dim)), b(new OdGeNurbCurve3dImpl(dim));
  a->set(p, odGeKnots(k1.asArray(), m_knots.tolerance()), p1, w1, false, true);
  b->set(p, odGeKnots(k2.asArray(), m_knots.tolerance()), p2, w2, false, true);
  if (!a->definitionUsable() || !b->definitionUsable()) return false;
  first = a.release();
  second = b.release();
  return true;
}

void OdGeNurbCurve3dImpl::getSplitCurves(double x, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  ensureNurbsData();
  if (m_knots.length() == 0) return;
  applyPendingChecks();
  if (!definitionUsable()) return;
  const int p = m_degree, n = static_cast<int>(m_controlPoints.size());
  const double s = m_knots[p], e = m_knots[n], t = m_knots.tolerance();
  if (!(x >= s - t && x <= e + t)) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  const auto whole = [&]() {
    std::unique_ptr<OdGeNurbCurve3dImpl> c(new OdGeNurbCurve3dImpl(is3d() ? 3 : 2));
    c->set(p, odGeKnots(m_knots.asArray(), 1e-9), m_controlPoints, m_weights, false, true);
    c->m_periodic = m_periodic;
    return c.release();
  };
  if (std::fabs(x - s) <= t) {
    piece2 = whole();
    return;
  }
  if (std::fabs(x - e) <= t) {
    piece1 = whole();
    return;
  }
  OdGeNurbCurve3dImpl* a = nullptr;
  OdGeNurbCurve3dImpl* b = nullptr;
  if (splitDefinition(x, a, b)) {
    piece1 = a;
    piece2 = b;
  }
}
