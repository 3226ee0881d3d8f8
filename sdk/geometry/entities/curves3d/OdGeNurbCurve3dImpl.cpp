#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

namespace {

bool finitePoint(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

bool odGeEllipseToNurbs(const OdGePoint3d& c, const OdGeVector3d& u, const OdGeVector3d& v, double a0, double a1,
                        int& degree, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights,
                        double knotTol, int minSegments) {
  if (!(a1 >= a0) || !std::isfinite(a0) || !std::isfinite(a1)) return false;
  const double sweep = a1 - a0;
  // One segment per started quarter turn of sweep (1 to 4), or more when asked.
  int n = static_cast<int>(std::clamp(std::ceil(sweep / (kOdGePi / 2.0) - 1e-12), 1.0, 4.0));
  n = std::max(n, std::min(minSegments, 1024));
  const double h = sweep / n;
  const double wm = std::cos(h / 2.0);
  degree = 2;
  OdGeDoubleArray k;
  points.clear();
  weights.clear();
  for (int i = 0; i < 3; ++i) k.append(a0);
  for (int i = 0; i < n; ++i) {
    const double t0 = a0 + i * h;
    const double tm = t0 + h / 2.0;
    points.append(c + u * std::cos(t0) + v * std::sin(t0));
    weights.append(1.0);
    // The middle control point lies where the end tangents meet.
    points.append(c + (u * std::cos(tm) + v * std::sin(tm)) / wm);
    weights.append(wm);
    if (i + 1 < n) {
      k.append(t0 + h);
      k.append(t0 + h);
    }
  }
  points.append(c + u * std::cos(a1) + v * std::sin(a1));
  weights.append(1.0);
  for (int i = 0; i < 3; ++i) k.append(a1);
  knots = odGeKnots(k, knotTol);
  return true;
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension) {
  m_flags = static_cast<unsigned char>(dimension & 1);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(const OdGeNurbCurve3dImpl& source) : OdGeSplineEnt3dImpl() {
  copyFrom(source, true);
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::operator=(const OdGeNurbCurve3dImpl& source) {
  if (this != &source) copyFrom(source, true);
  return *this;
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots,
                                         const OdGePoint3dArray& points, const OdGeDoubleArray& weights, bool periodic)
    : OdGeNurbCurve3dImpl(dimension) {
  set(degree, knots, points, weights, periodic, true);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots,
                                         const OdGePoint3dArray& points, bool periodic)
    : OdGeNurbCurve3dImpl(dimension) {
  set(degree, knots, points, OdGeDoubleArray(), periodic, true);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots, const OdGePoint3d* pts,
                                         int pointCount, const double* wts, int weightCount, bool periodic)
    : OdGeNurbCurve3dImpl(dimension) {
  if (pointCount < 0 || weightCount < 0 || (pointCount > 0 && !pts) || (weightCount > 0 && !wts))
    throw OdError(eInvalidInput);
  OdGePoint3dArray points;
  points.reserve(static_cast<OdUInt32>(pointCount));
  for (int i = 0; i < pointCount; ++i) points.append(pts[i]);
  OdGeDoubleArray weights;
  if (weightCount != 0) {
    weights.reserve(static_cast<OdUInt32>(weightCount));
    for (int i = 0; i < pointCount; ++i) {
      if (i >= weightCount) throw OdError_InvalidIndex();
      weights.append(wts[i]);
    }
  }
  set(degree, knots, points, weights, periodic, true);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, const OdGeEllipArc3dImpl& arc, int minSegments)
    : OdGeNurbCurve3dImpl(dimension) {
  setFromEllipArc(arc, minSegments);
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setFromEllipArc(const OdGeEllipArc3dImpl& arc, int minSegments) {
  dropFitData(true);
  m_periodic = false;
  int deg = 0;
  odGeKnots k(1e-9);
  OdGePoint3dArray pts;
  OdGeDoubleArray wts;
  const double a0 = arc.startAng(), a1 = arc.endAng();
  if (odGeEllipseToNurbs(arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(), a0, a1,
                         deg, k, pts, wts, 1e-9, minSegments)) {
    m_degree = deg;
    m_knots = k;
    m_controlPoints = pts;
    m_weights = wts;
    m_interval.set(a0, a1);
  }
  m_pendingChecks = 0;
  return *this;
}

void OdGeNurbCurve3dImpl::copyFrom(const OdGeNurbCurve3dImpl& s, bool withFitData) {
  if (&s == this) return;
  m_flags = static_cast<unsigned char>((m_flags & ~kIs3d) | (s.m_flags & kIs3d));
  OdGeSplineEnt3dImpl::operator=(s);
  m_controlPoints = s.m_controlPoints;
  m_weights = s.m_weights;
  m_degree = s.m_degree;
  m_pendingChecks = s.m_pendingChecks;
  if (withFitData) {
    m_rebuildFitData = s.m_rebuildFitData;
    m_fitPoints = s.m_fitPoints;
    m_startTangent = s.m_startTangent;
    m_endTangent = s.m_endTangent;
    m_flags = static_cast<unsigned char>((m_flags & kIs3d) | (s.m_flags & ~kIs3d));
    m_fitTolerance = s.m_fitTolerance;
    m_fitKnotParametrization = s.m_fitKnotParametrization;
    m_fitSegments = s.m_fitSegments;
  } else {
    m_fitSegments.clear();
  }
}

void OdGeNurbCurve3dImpl::resetFlags(int dimension) {
  m_rebuildFitData = false;
  m_fitKnotParametrization = 0;
  m_periodic = false;
  m_flags = static_cast<unsigned char>(dimension & 1);
  m_degree = 0;
  m_pendingChecks = 0;
}

void OdGeNurbCurve3dImpl::ensureNurbsData() const {
  if (!m_fitPoints.isEmpty() && m_controlPoints.isEmpty()) self().buildNurbsFromFit();
}

void OdGeNurbCurve3dImpl::ensureFitData() const {
  if (m_fitPoints.isEmpty() && m_rebuildFitData) self().buildFitData(m_fitKnotParametrization);
}

void OdGeNurbCurve3dImpl::applyPendingChecks() const {
  if (m_pendingChecks == 0) return;
  odGeNurbValidate(m_controlPoints.getPtr(), static_cast<int>(m_controlPoints.size()), m_weights.getPtr(),
                   static_cast<int>(m_weights.size()), m_knots.getPtr(), m_knots.length(), m_knots.tolerance(),
                   m_pendingChecks);
  m_pendingChecks = 0;
}

bool OdGeNurbCurve3dImpl::definitionUsable() const {
  const long long n = m_controlPoints.size(), k = m_knots.length(), p = m_degree;
  return p >= 1 && p <= kOdGeNurbMaxDegree && n >= p + 1 && k == n + p + 1 &&
         (m_weights.isEmpty() || static_cast<long long>(m_weights.size()) == n);
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::set(int degree, const odGeKnots& knots, const OdGePoint3dArray& points,
                                              const OdGeDoubleArray& weights, bool periodic, bool check) {
  const long long n = points.size(), k = knots.length(), p = degree;
  if (n != 0 && n != k - p - 1 && n != k && !(periodic && k == n + 1)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (!weights.isEmpty() && static_cast<long long>(weights.size()) != n) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  // The degree range is checked at once: knot counts are formed from it.
  if (n != 0 && (p < 1 || p > kOdGeNurbMaxDegree)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  setNurbsData(degree, knots.getPtr(), knots.length(), knots.tolerance(), points.getPtr(), static_cast<int>(n),
               weights.isEmpty() ? nullptr : weights.getPtr(), periodic, true, check);
  return *this;
}

void OdGeNurbCurve3dImpl::setNurbsData(int p, const double* U, int k, double knotTol, const OdGePoint3d* P, int n,
                                       const double* W, bool periodic, bool dropFitData, bool limitWithCheck) {
  m_knots.setTolerance(knotTol);
  if (dropFitData) {
    // The fit data go without being used: the new definition replaces them.
    m_fitPoints.clear();
    m_startTangent = OdGeVector3d();
    m_endTangent = OdGeVector3d();
    setTangentFlags(false, false);
    m_fitSegments.clear();
    m_rebuildFitData = false;
  } else {
    m_rebuildFitData = m_rebuildFitData || !m_fitPoints.isEmpty();
  }
  m_pendingChecks = 0;
  m_degree = p;
  m_interval = OdGeInterval();
  if (n == 0) {
    if (m_fitKnotParametrization != 15) m_knots = odGeKnots(OdGeDoubleArray(), knotTol);
    m_controlPoints.clear();
    m_weights.clear();
    m_pendingChecks = 0;
    m_periodic = false;
    if (k > 0) odGeErrorFunc(eInvalidInput);
    return;
  }
  // Knots must ascend and be finite, weights positive and points finite: data
  // that would otherwise evaluate to garbage are refused here.
  for (int i = 0; i < k; ++i) {
    if (!std::isfinite(U[i]) || std::fabs(U[i]) > 1e20 || (i > 0 && U[i - 1] > U[i])) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  for (int i = 0; W && i < n; ++i) {
    if (!(W[i] > 1e-9) || !(W[i] <= 1e20)) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (!finitePoint(P[i]) || P[i].x * P[i].x + P[i].y * P[i].y + P[i].z * P[i].z > 1e38) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  OdGePoint3dArray pts;
  OdGeDoubleArray wts;
  OdGeDoubleArray kn;
  if (periodic && k == n + 1) {
    // The last p points go in front again; the knot spacing continues past
    // both ends.
    if (n < p || k < p + 1) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
    for (int i = n - p; i < n; ++i) pts.append(P[i]);
    for (int i = 0; i < n; ++i) pts.append(P[i]);
    if (W) {
      for (int i = n - p; i < n; ++i) wts.append(W[i]);
      for (int i = 0; i < n; ++i) wts.append(W[i]);
    }
    OdGeDoubleArray front, back;
    double last = U[k - 1], first = U[0];
    for (int i = 0; i < p; ++i) {
      last += U[i + 1] - U[i];
      back.append(last);
      first -= U[k - 1 - i] - U[k - 2 - i];
      front.append(first);
    }
    for (int i = p - 1; i >= 0; --i) kn.append(front[i]);
    for (int i = 0; i < k; ++i) kn.append(U[i]);
    kn.append(back);
  } else if (k == n) {
    for (int i = 0; i < n; ++i) pts.append(P[i]);
    if (W)
      for (int i = 0; i < n; ++i) wts.append(W[i]);
    for (int i = 0; i <= p; ++i) kn.append(U[0]);
    for (int i = p; i <= n - 2; ++i) kn.append(U[i]);
    for (int i = 0; i <= p; ++i) kn.append(U[n - 1]);
  } else if (static_cast<long long>(k) == static_cast<long long>(n) + p + 1) {
    for (int i = 0; i < n; ++i) pts.append(P[i]);
    if (W)
      for (int i = 0; i < n; ++i) wts.append(W[i]);
    for (int i = 0; i < k; ++i) kn.append(U[i]);
  } else {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  m_controlPoints = pts;
  m_weights = wts;
  m_knots = odGeKnots(kn, knotTol);
  const int np = static_cast<int>(m_controlPoints.size());
  if (np < p + 1) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  odGeNurbLimitCurveMults(p, m_knots, m_controlPoints, m_weights, limitWithCheck, m_fitKnotParametrization);
  if (m_knots.length() == 0) {
    odGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  const int nn = static_cast<int>(m_controlPoints.size());
  const int kk = m_knots.length();
  if (nn < p + 1 || kk != nn + p + 1) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  const double t = std::max(m_knots.tolerance(), 1e-8);
  if (!(std::fabs(m_knots[0] - m_knots[p]) <= t && std::fabs(m_knots[kk - p - 1] - m_knots[kk - 1]) <= t)) {
    odGeKnots kc = m_knots;
    OdGePoint3dArray pc = m_controlPoints;
    OdGeDoubleArray wc = m_weights;
    if (odGeNurbTrimCurve(p, kc, pc, wc, m_knots[p], m_knots[nn])) {
      m_knots = kc;
      m_controlPoints = pc;
      m_weights = wc;
    }
  }
  const int n2 = static_cast<int>(m_controlPoints.size());
  m_interval = OdGeInterval(m_knots[p], m_knots[n2]);
  m_periodic = periodic;
  if (periodic) makeClosed();
}

bool OdGeNurbCurve3dImpl::isRational() const {
  ensureNurbsData();
  return !m_weights.isEmpty();
}

int OdGeNurbCurve3dImpl::degree() const {
  ensureNurbsData();
  return m_degree;
}

int OdGeNurbCurve3dImpl::numKnots() const {
  ensureNurbsData();
  return m_knots.length();
}

const odGeKnots& OdGeNurbCurve3dImpl::knots() const {
  ensureNurbsData();
  return m_knots;
}

int OdGeNurbCurve3dImpl::numControlPoints() const {
  ensureNurbsData();
  return static_cast<int>(m_controlPoints.size());
}

double OdGeNurbCurve3dImpl::knotAt(int index) const {
  ensureNurbsData();
  return OdGeSplineEnt3dImpl::knotAt(index);
}

OdGeSplineEnt3dImpl& OdGeNurbCurve3dImpl::setKnotAt(int index, double value) {
  ensureNurbsData();
  dropFitData(true);
  if (index < 0 || index >= m_knots.length()) throw OdError_InvalidIndex();
  // A value that no knot vector can hold is refused at once; the order is
  // checked before the next computation.
  if (!std::isfinite(value) || std::fabs(value) > 1e20) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_knots.at(index) = value;
  const int n = static_cast<int>(m_controlPoints.size());
  if (m_degree >= 0 && m_degree < m_knots.length() && n < m_knots.length())
    m_interval = OdGeInterval(m_knots[m_degree], m_knots[n]);
  m_pendingChecks |=
      kNurbCheckSorted | kNurbCheckGroupWidth | kNurbCheckSingular | kNurbCheckMultOrder | kNurbCheckMultDegree;
  return *this;
}

OdGePoint3d OdGeNurbCurve3dImpl::controlPointAt(int index) const {
  ensureNurbsData();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.size())) throw OdError_InvalidIndex();
  return m_controlPoints[index];
}

OdGeSplineEnt3dImpl& OdGeNurbCurve3dImpl::setControlPointAt(int index, const OdGePoint3d& point) {
  ensureNurbsData();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.size())) throw OdError_InvalidIndex();
  dropFitData(true);
  if (!finitePoint(point)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_controlPoints[index] = point;
  return *this;
}

int OdGeNurbCurve3dImpl::numWeights() const {
  ensureNurbsData();
  return static_cast<int>(m_weights.size());
}

double OdGeNurbCurve3dImpl::weightAt(int index) const {
  ensureNurbsData();
  if (index < 0 || index >= static_cast<int>(m_weights.size())) throw OdError_InvalidIndex();
  return m_weights[index];
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setEvalMode(bool mode) {
  m_flags = static_cast<unsigned char>(mode ? (m_flags | kEvalMode) : (m_flags & ~kEvalMode));
  return *this;
}

void OdGeNurbCurve3dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                            OdGePoint3dArray& points, OdGeDoubleArray& weights) const {
  ensureNurbsData();
  periodic = m_periodic;
  if (m_knots.length() > 0) {
    rational = !m_weights.isEmpty();
    degree = m_degree;
    points = m_controlPoints;
    weights = m_weights;
    knots = odGeKnots(OdGeDoubleArray(m_knots.asArray()), m_knots.tolerance());
  } else {
    rational = false;
    degree = 0;
    points.clear();
    weights.clear();
    knots = odGeKnots(OdGeDoubleArray(), knots.tolerance());
  }
}

const OdGePoint3dArray& OdGeNurbCurve3dImpl::controlPointArray() const {
  ensureNurbsData();
  return m_controlPoints;
}

const OdGeDoubleArray& OdGeNurbCurve3dImpl::weightArray() const {
  ensureNurbsData();
  return m_weights;
}

double OdGeNurbCurve3dImpl::startParam() const {
  if (m_interval.isBoundedBelow()) return m_interval.lowerBound();
  ensureNurbsData();
  return m_degree >= 0 && m_degree < m_knots.length() ? m_knots[m_degree] : 0.0;
}

double OdGeNurbCurve3dImpl::endParam() const {
  if (m_interval.isBoundedAbove()) return m_interval.upperBound();
  ensureNurbsData();
  const int n = static_cast<int>(m_controlPoints.size());
  return n < m_knots.length() ? m_knots[n] : 0.0;
}

OdGePoint3d OdGeNurbCurve3dImpl::startPoint() const {
  ensureNurbsData();
  // The stored ends are returned exactly when the range starts at the knot
  // domain's start.
  if (definitionUsable() && m_interval.lowerBound() == m_knots[m_degree]) return m_controlPoints[0];
  return evalPoint(startParam());
}

OdGePoint3d OdGeNurbCurve3dImpl::endPoint() const {
  ensureNurbsData();
  const int n = static_cast<int>(m_controlPoints.size());
  if (n < m_knots.length() && m_interval.upperBound() == m_knots[n]) {
    if (n == 0) throw OdError_InvalidIndex();
    if (definitionUsable()) return m_controlPoints[n - 1];
  }
  return evalPoint(endParam());
}

void OdGeNurbCurve3dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval(startParam(), endParam());
  range.setTolerance(tol);
}

void OdGeNurbCurve3dImpl::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& s, OdGePoint3d& e) const {
  getInterval(range);
  s = startPoint();
  e = endPoint();
}

bool OdGeNurbCurve3dImpl::setInterval(const OdGeInterval& range) {
  ensureNurbsData();
  if (!range.isBoundedBelow() || !range.isBoundedAbove()) return false;
  if (!definitionUsable()) return false;
  const int n = static_cast<int>(m_controlPoints.size());
  if ((range.lowerBound() >= m_knots[m_degree] && range.upperBound() <= m_knots[n]) ||
      isControlPolygonClosed(m_fitTolerance)) {
    m_interval = range;
    return true;
  }
  return false;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setInterval() {
  ensureNurbsData();
  const int n = static_cast<int>(m_controlPoints.size());
  if (m_degree >= 0 && m_degree < m_knots.length() && n < m_knots.length())
    m_interval = OdGeInterval(m_knots[m_degree], m_knots[n]);
  return *this;
}

bool OdGeNurbCurve3dImpl::isControlPolygonClosed(const OdGeTolerance& tol) const {
  ensureNurbsData();
  if (m_knots.length() == 0 || m_controlPoints.isEmpty()) return false;
  const double t = tol.pointTolerance();
  return (m_controlPoints.last() - m_controlPoints.first()).lengthSqrd() <= t * t;
}

double OdGeNurbCurve3dImpl::clampParam(double x) const {
  if (!definitionUsable()) return x;
  const double s = m_knots[m_degree], e = m_knots[static_cast<int>(m_controlPoints.size())];
  if ((x < s || x > e) && isControlPolygonClosed(m_fitTolerance)) return x;
  if (x < s) return s;
  if (x > e) return e;
  return x;
}

double OdGeNurbCurve3dImpl::wrapParam(double x) const {
  if (!definitionUsable()) return x;
  const double s = m_knots[m_degree], e = m_knots[static_cast<int>(m_controlPoints.size())];
  const double tol = m_knots.tolerance();
  // No wrapping on an empty domain or for parameters that cannot be moved.
  if (!(e > s) || !std::isfinite(x)) return x;
  if ((x < s - tol || x > e + tol) && isControlPolygonClosed(m_fitTolerance))
    x += std::ceil((s - x) / (e - s)) * (e - s);
  return x;
}

void OdGeNurbCurve3dImpl::evaluate(double param, int n, OdGeVector3d* values) const {
  ensureNurbsData();
  if (m_knots.length() == 0 || !values) return;
  applyPendingChecks();
  const double x = wrapParam(param);
  odGeNurbEvaluate(x, std::max(n, 0), m_knots.getPtr(), m_knots.length(), m_controlPoints.getPtr(),
                   static_cast<int>(m_controlPoints.size()), m_weights.isEmpty() ? nullptr : m_weights.getPtr(),
                   static_cast<int>(m_weights.size()), m_knots.tolerance(), values);
}

OdGePoint3d OdGeNurbCurve3dImpl::evalPoint(double param) const {
  ensureNurbsData();
  if (m_knots.length() > 0) param = clampParam(param);
  return OdGeSplineEnt3dImpl::evalPoint(param);
}

OdGePoint3d OdGeNurbCurve3dImpl::evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const {
  ensureNurbsData();
  if (m_knots.length() > 0) param = clampParam(param);
  return OdGeSplineEnt3dImpl::evalPointDerivs(param, n, derivs);
}

double OdGeNurbCurve3dImpl::controlBoxSize() const {
  if (m_controlPoints.isEmpty()) return 0.0;
  OdGePoint3d mn = m_controlPoints[0], mx = mn;
  for (const OdGePoint3d& p : m_controlPoints) {
    for (unsigned c = 0; c < 3; ++c) {
      mn[c] = std::min(mn[c], p[c]);
      mx[c] = std::max(mx[c], p[c]);
    }
  }
  return std::max({mx.x - mn.x, mx.y - mn.y, mx.z - mn.z});
}

void OdGeNurbCurve3dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                             OdGeDoubleArray* params) const {
  ensureNurbsData();
  if (!definitionUsable()) return;
  const double L = controlBoxSize();
  const bool extended = L != 0.0;
  // The floors apply to negative deviations too; NaN counts as 0.
  double dev = std::isnan(deviation) ? 0.0 : std::fabs(deviation);
  dev = dev != 0.0 ? std::max(L * 1e-8, dev) : L / 1000.0;
  dev = std::max(dev, 5e-10);
  const double s = m_knots[m_degree], e = m_knots[static_cast<int>(m_controlPoints.size())];
  if (!(e - s > 1e-10)) return;
  if (!extended) {
    points.append(evalPoint(from));
    points.append(evalPoint(to));
    if (params) {
      params->append(from);
      params->append(to);
    }
    return;
  }
  const OdGePoint3d& p0 = m_controlPoints[0];
  if ((p0 - OdGePoint3d::kOrigin).lengthSqrd() > 1e10) {
    // Far from the origin the sampler's distance tests lose digits: sample a
    // copy moved to the origin and move the points back.
    OdGeNurbCurve3dImpl moved(*this);
    moved.dropFitData(false);
    const OdGeVector3d shift = OdGePoint3d::kOrigin - p0;
    moved.transformBy(OdGeMatrix3d::translation(shift));
    const OdUInt32 first = points.size();
    moved.OdGeSplineEnt3dImpl::appendSamplePoints(from, to, dev, points, params);
    for (OdUInt32 i = first; i < points.size(); ++i) points[i] -= shift;
    return;
  }
  OdGeSplineEnt3dImpl::appendSamplePoints(from, to, dev, points, params);
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::reverseParam() {
  ensureNurbsData();
  m_fitSegments.clear();
  const int k = m_knots.length();
  if (k == 0) return *this;

  // Fit data run the other way too: the end tangent becomes the start tangent,
  // negated so that it still points along the (now reversed) direction of travel.
  std::reverse(m_fitPoints.begin(), m_fitPoints.end());
  std::swap(m_startTangent, m_endTangent);
  m_startTangent = -m_startTangent;
  m_endTangent = -m_endTangent;
  const bool startDefined = (m_flags & kStartTangentDefined) != 0;
  const bool endDefined = (m_flags & kEndTangentDefined) != 0;
  m_flags = static_cast<unsigned char>(m_flags & ~(kStartTangentDefined | kEndTangentDefined));
  if (endDefined) m_flags = static_cast<unsigned char>(m_flags | kStartTangentDefined);
  if (startDefined) m_flags = static_cast<unsigned char>(m_flags | kEndTangentDefined);

  std::reverse(m_controlPoints.begin(), m_controlPoints.end());
  std::reverse(m_weights.begin(), m_weights.end());

  // Knots are mirrored within the parameter range and their order reversed,
  // so that the interval stays what it was. Knots lying exactly on a domain
  // end that is also an end of the range take the opposite range end exactly,
  // so the curve's end points stay bit-exact; every other knot u becomes
  // (lo + hi) - u. For a clamped, untrimmed curve this keeps the p + 1 end
  // knots and mirrors the interior ones; unclamped (periodic) end knots are
  // mirrored as well, since keeping them would change the shape.
  const int p = m_degree;
  const int n = static_cast<int>(m_controlPoints.size());
  const bool domainKnown = p >= 0 && p < k && n >= 0 && n < k;
  const double s = domainKnown ? m_knots[p] : m_knots[0];
  const double e = domainKnown ? m_knots[n] : m_knots[k - 1];
  const double lo = m_interval.isBoundedBelow() ? m_interval.lowerBound() : s;
  const double hi = m_interval.isBoundedAbove() ? m_interval.upperBound() : e;
  const double sum = lo + hi;
  OdGeDoubleArray mirrored;
  mirrored.resize(static_cast<OdUInt32>(k));
  for (int j = 0; j < k; ++j) {
    const double u = m_knots[k - 1 - j];
    double v = sum - u;
    if (u == e && hi == e) v = lo;
    if (u == s && lo == s) v = hi;
    mirrored[static_cast<OdUInt32>(j)] = v;
  }
  m_knots = odGeKnots(mirrored, m_knots.tolerance());
  return *this;
}

namespace {

// A tangent mapped by the 3x3 part of the matrix and scaled back to its
// former length (a zero vector stays zero).
OdGeVector3d mapTangentKeepLength(const OdGeVector3d& v, const OdGeMatrix3d& m) {
  const double len = v.length();
  OdGeVector3d w = v;
  w.transformBy(m);
  const double l2 = w.length();
  if (!(l2 > 1e-10) || !(len > 0.0)) return OdGeVector3d();
  return w * (len / l2);
}

}  // namespace

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::transformBy(const OdGeMatrix3d& m) {
  ensureNurbsData();
  const double t = odGeGlobalTolerance.vectorTolerance();
  const bool noPerspective = std::fabs(m[3][0]) <= t && std::fabs(m[3][1]) <= t && std::fabs(m[3][2]) <= t;
  if (!m_fitPoints.isEmpty() && noPerspective && m.isUniScaledOrtho(odGeGlobalTolerance)) {
    // A similarity keeps the fit data meaningful: they move with the curve.
    for (OdGePoint3d& p : m_fitPoints) p.transformBy(m);
    m_startTangent = mapTangentKeepLength(m_startTangent, m);
    m_endTangent = mapTangentKeepLength(m_endTangent, m);
    for (FitSegment& seg : m_fitSegments) {
      for (OdGePoint3d& p : seg.points) p.transformBy(m);
      seg.startTangent = mapTangentKeepLength(seg.startTangent, m);
      seg.endTangent = mapTangentKeepLength(seg.endTangent, m);
    }
    for (OdGePoint3d& p : m_controlPoints) p.transformBy(m);
    return *this;
  }
  dropFitData(true);
  if (m_knots.length() == 0) return *this;
  const bool asPoints = !m_weights.isEmpty() || is3d();
  for (OdGePoint3d& p : m_controlPoints) {
    if (asPoints) {
      p.transformBy(m);
    } else {
      const double x = m[0][0] * p.x + m[0][1] * p.y + m[0][3];
      const double y = m[1][0] * p.x + m[1][1] * p.y + m[1][3];
      p.x = x;
      p.y = y;
    }
  }
  return *this;
}

void odGeHermiteToBSpline(const OdGeDoubleArray& u, const OdGePoint3dArray& F, const OdGeVector3dArray& T,
                          OdGeDoubleArray& knots, OdGePoint3dArray& P) {
  const int n = static_cast<int>(F.size());
  knots.clear();
  P.clear();
  if (n < 2) return;
  for (int i = 0; i < 4; ++i) knots.append(u[0]);
  for (int i = 1; i < n - 1; ++i) {
    knots.append(u[i]);
    knots.append(u[i]);
  }
  for (int i = 0; i < 4; ++i) knots.append(u[n - 1]);
  // T[i] throws eInvalidIndex when the tangents run short.
  P.append(F[0]);
  P.append(F[0] + T[0] * ((u[1] - u[0]) / 3.0));
  for (int i = 1; i < n - 1; ++i) {
    P.append(F[i] - T[i] * ((u[i] - u[i - 1]) / 3.0));
    P.append(F[i] + T[i] * ((u[i + 1] - u[i]) / 3.0));
  }
  P.append(F[n - 1] - T[n - 1] * ((u[n - 1] - u[n - 2]) / 3.0));
  P.append(F[n - 1]);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& F, const OdGeVector3dArray& T,
                                         const OdGeTolerance& fitTolerance)
    : OdGeNurbCurve3dImpl(dimension) {
  const int n = static_cast<int>(F.size());
  if (n < 2) return;
  // Fitting within a tolerance belongs to the interpolation code.
  if (fitTolerance.pointTolerance() > 1e-10) reportNotImplemented("OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl");
  OdGeDoubleArray u;
  u.append(0.0);
  for (int i = 1; i < n; ++i) u.append(u[i - 1] + F[i].distanceTo(F[i - 1]));
  OdGeDoubleArray k;
  OdGePoint3dArray P;
  odGeHermiteToBSpline(u, F, T, k, P);
  set(3, odGeKnots(k, 1e-9), P, OdGeDoubleArray(), false, true);
}

bool OdGeNurbCurve3dImpl::setHermite(const OdGePoint3dArray& points, const OdGeVector3dArray& tangents,
                                     const OdGeDoubleArray& params, double knotTol) {
  if (points.size() < 2 || points.size() != tangents.size() || points.size() != params.size()) return false;
  OdGeDoubleArray k;
  OdGePoint3dArray P;
  odGeHermiteToBSpline(params, points, tangents, k, P);
  OdGeNurbCurve3dImpl temp(3);
  temp.set(3, odGeKnots(k, knotTol), P, OdGeDoubleArray(), false, true);
  copyFrom(temp, true);
  return true;
}

bool OdGeNurbCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto* op = dynamic_cast<const OdGeNurbCurve3dImpl*>(&other);
  if (!op) return false;
  const auto& o = *op;
  if (is3d() != o.is3d() || evalMode() != o.evalMode() || m_periodic != o.m_periodic) return false;
  int d1 = 0, d2 = 0;
  bool r1 = false, r2 = false, per1 = false, per2 = false;
  odGeKnots k1, k2;
  OdGePoint3dArray p1, p2;
  OdGeDoubleArray w1, w2;
  getDefinitionData(d1, r1, per1, k1, p1, w1);
  o.getDefinitionData(d2, r2, per2, k2, p2, w2);
  if (!m_interval.lowerEquals(o.m_interval) || !m_interval.upperEquals(o.m_interval)) return false;
  if (d1 != d2 || p1.size() != p2.size() || w1.size() != w2.size() || k1.length() != k2.length()) return false;
  for (unsigned i = 0; i < p1.size(); ++i)
    if (!p1[i].isEqualTo(p2[i], odGeGlobalTolerance)) return false;
  for (unsigned i = 0; i < w1.size(); ++i)
    if (w1[i] != w2[i]) return false;
  for (int i = 0; i < k1.length(); ++i)
    if (!(std::fabs(k1[i] - k2[i]) <= tol.pointTolerance())) return false;
  return true;
}

OdGeBoundBlock3dImpl& OdGeNurbCurve3dImpl::orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                                  const OdGeInterval& range) const {
  if (!range.isBoundedBelow() || !range.isBoundedAbove()) throw OdError(eInfinite);
  OdGePoint3dArray pts;
  appendSamplePoints(range.lowerBound(), range.upperBound(), 1e-6, pts, nullptr);
  if (pts.isEmpty()) return block;
  block.setFromCorners(pts[0], pts[0]);
  for (const OdGePoint3d& p : pts) block.extend(p);
  return block;
}
