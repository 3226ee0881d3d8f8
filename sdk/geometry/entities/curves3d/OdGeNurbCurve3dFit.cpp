// Fit data of the 3d NURBS curve: storage and edits of fit points, tangents,
// tolerance and knot parameterisation; the cubic interpolation (or
// approximation within the fit tolerance) that builds the definition from
// them; the opposite direction, fit data derived from a definition; and the
// periodic interpolation through closed fit data.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/OdGeBSplineBasis.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {

// Knot parameterisations of fitted curves.
constexpr int kChord = 0;
constexpr int kSqrtChord = 1;
constexpr int kUniform = 2;
constexpr int kCustom = 15;
constexpr int kNotDefined = 16;

// Fit points must be finite and of a size whose squares still fit a double.
bool usableFitPoint(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) <= 1e150 &&
         std::fabs(p.y) <= 1e150 && std::fabs(p.z) <= 1e150;
}

double knotSpacing(int kind, const OdGePoint3d& a, const OdGePoint3d& b) {
  switch (kind) {
    case kChord:
      return a.distanceTo(b);
    case kSqrtChord:
      return std::sqrt(a.distanceTo(b));
    case kUniform:
      return 1.0;
    default:
      // Other values have no spacing rule: the knot keeps its initial value.
      return 0.0;
  }
}

// Values (order 0) or second derivatives (order 2) of the cubic basis
// functions first .. first + 2 at x; false when x lies outside the knots.
bool cubicBasisRow(const odGeKnots& knots, double x, int first, int order, double out[3]) {
  double** ders = nullptr;
  const int k = odGeBasisFunctionsAndDerivatives(knots, 3, x, order, ders);
  if (k < 0) return false;
  for (int j = 0; j < 3; ++j) {
    const int r = first + j - (k - 3);
    out[j] = (r >= 0 && r <= 3) ? ders[order][r] : 0.0;
  }
  odGeFreeDoubleTable(ders);
  return true;
}

// Rows a[r] P[r - 1] + b[r] P[r] + c[r] P[r + 1] = d[r], solved in place into
// d (elimination without pivoting); false at a pivot within 1e-16 of zero.
bool solveTridiagonal(std::vector<double>& a, std::vector<double>& b, std::vector<double>& c,
                      std::vector<OdGeVector3d>& d) {
  const size_t n = b.size();
  if (n == 0) return false;
  for (size_t r = 0; r < n; ++r) {
    if (r > 0) {
      const double m = a[r] / b[r - 1];
      b[r] -= m * c[r - 1];
      d[r] -= d[r - 1] * m;
    }
    if (!(std::fabs(b[r]) > 1e-16)) return false;
  }
  d[n - 1] /= b[n - 1];
  for (size_t r = n - 1; r-- > 0;) d[r] = (d[r] - d[r + 1] * c[r]) / b[r];
  return true;
}

// Dense n x n system (row-major) with point right-hand sides, by elimination
// with partial pivoting; false for a pivot within 1e-16 of zero.
bool solveDense(std::vector<double>& m, int n, std::vector<OdGeVector3d>& rhs) {
  for (int col = 0; col < n; ++col) {
    int piv = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(m[r * n + col]) > std::fabs(m[piv * n + col])) piv = r;
    if (!(std::fabs(m[piv * n + col]) > 1e-16)) return false;
    if (piv != col) {
      for (int j = 0; j < n; ++j) std::swap(m[col * n + j], m[piv * n + j]);
      std::swap(rhs[col], rhs[piv]);
    }
    for (int r = col + 1; r < n; ++r) {
      const double f = m[r * n + col] / m[col * n + col];
      if (f == 0.0) continue;
      for (int j = col; j < n; ++j) m[r * n + j] -= f * m[col * n + j];
      rhs[r] -= rhs[col] * f;
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    OdGeVector3d s = rhs[r];
    for (int j = r + 1; j < n; ++j) s -= rhs[j] * m[r * n + j];
    rhs[r] = s / m[r * n + r];
  }
  return true;
}

// The cyclic system of the periodic interpolation: row j couples the unknowns
// j, j + 1 and j + 2 (indices modulo n) with the coefficients c[j][0..2].
// Solved as a dense system for small n, otherwise by the Sherman-Morrison
// correction of a tridiagonal one (linear time).
bool solveCyclic(const std::vector<std::array<double, 3>>& c, std::vector<OdGeVector3d>& rhs) {
  const int n = static_cast<int>(rhs.size());
  if (n <= 16) {
    std::vector<double> m(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int q = 0; q < 3; ++q) m[static_cast<size_t>(j) * n + (j + q) % n] += c[j][q];
    return solveDense(m, n, rhs);
  }
  // Unknown index i = j + 1 puts row j's coefficients on i - 1, i, i + 1: a
  // cyclic tridiagonal matrix with row i = j + 1 (mod n).
  std::vector<double> lo(n), di(n), up(n);
  std::vector<OdGeVector3d> d(n);
  for (int j = 0; j < n; ++j) {
    const int i = (j + 1) % n;
    lo[i] = c[j][0];
    di[i] = c[j][1];
    up[i] = c[j][2];
    d[i] = rhs[j];
  }
  // Corner entries: row 0 couples n - 1 (lo[0]); row n - 1 couples 0 (up[n - 1]).
  const double alpha = up[n - 1], beta = lo[0];
  if (!(std::fabs(di[0]) > 1e-16)) return false;
  const double gamma = -di[0];
  std::vector<double> a2(lo), b2(di), c2(up);
  b2[0] = di[0] - gamma;
  b2[n - 1] = di[n - 1] - alpha * beta / gamma;
  std::vector<OdGeVector3d> x = d;
  std::vector<double> a3(a2), b3(b2), c3(c2);
  if (!solveTridiagonal(a2, b2, c2, x)) return false;
  std::vector<OdGeVector3d> u(n, OdGeVector3d());
  u[0] = OdGeVector3d(gamma, 0, 0);
  u[n - 1] = OdGeVector3d(alpha, 0, 0);
  if (!solveTridiagonal(a3, b3, c3, u)) return false;
  const double vz = u[0].x + beta * u[n - 1].x / gamma;
  const double denom = 1.0 + vz;
  if (!(std::fabs(denom) > 1e-16)) return false;
  const OdGeVector3d vx = x[0] + x[n - 1] * (beta / gamma);
  const OdGeVector3d f = vx / denom;
  for (int i = 0; i < n; ++i) x[i] -= f * u[i].x;
  // Unknown i is the control point i (the first three repeat at the end).
  rhs = x;
  return true;
}

}  // namespace

// ------------------------------------------------------------------ helpers

void OdGeNurbCurve3dImpl::setTangentFlags(bool startDefined, bool endDefined) {
  unsigned char f = static_cast<unsigned char>(m_flags & ~(kStartTangentDefined | kEndTangentDefined));
  if (startDefined) f = static_cast<unsigned char>(f | kStartTangentDefined);
  if (endDefined) f = static_cast<unsigned char>(f | kEndTangentDefined);
  m_flags = f;
}

void OdGeNurbCurve3dImpl::clearNurbsData() {
  if (m_fitKnotParametrization != kCustom) {
    m_knots = odGeKnots(OdGeDoubleArray(), m_knots.tolerance());
    m_interval = OdGeInterval();
  }
  m_controlPoints.clear();
  m_weights.clear();
  m_pendingChecks = 0;
  m_periodic = false;
}

void OdGeNurbCurve3dImpl::setFitPointList(const OdGePoint3dArray& points) {
  OdGePoint3dArray kept;
  kept.reserve(points.size());
  int removed = 0;
  for (OdUInt32 i = 0; i < points.size(); ++i) {
    if (!kept.isEmpty() && points[i].isEqualTo(kept.last(), odGeGlobalTolerance)) {
      // A custom knot vector loses the knot of the skipped point; the index
      // counts the knots already removed.
      if (m_fitKnotParametrization == kCustom && !m_knots.isEmpty())
        m_knots.removeAt(static_cast<int>(i) - removed + 3);
      ++removed;
      continue;
    }
    kept.append(points[i]);
  }
  m_fitPoints = kept;
}

bool OdGeNurbCurve3dImpl::dropFitData(bool rebuildLater) {
  const bool mark = rebuildLater && (m_rebuildFitData || !m_fitPoints.isEmpty());
  m_rebuildFitData = mark;
  if (m_fitPoints.isEmpty()) return false;
  ensureNurbsData();
  m_rebuildFitData = mark;
  m_fitPoints.clear();
  setTangentFlags(false, false);
  m_startTangent = OdGeVector3d();
  m_endTangent = OdGeVector3d();
  m_fitSegments.clear();
  return true;
}

bool OdGeNurbCurve3dImpl::purgeFitData() {
  return dropFitData(false);
}

// ------------------------------------------------------------- constructors

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints,
                                         const OdGeTolerance& fitTolerance)
    : OdGeNurbCurve3dImpl(dimension) {
  m_fitTolerance = fitTolerance;
  setFitPointList(fitPoints);
}

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints,
                                         const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                         bool startDefined, bool endDefined, int knotParam,
                                         const OdGeTolerance& fitTolerance)
    : OdGeNurbCurve3dImpl(dimension) {
  setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  setFitKnotParameterization(knotParam);
  setTangentFlags(startDefined, endDefined);
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setWithFitData(
    int degree, const OdGePoint3dArray& points, const odGeKnots& knots, const OdGeDoubleArray& weights,
    const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
    bool startDefined, bool endDefined, bool periodic, const OdGeTolerance& fitTolerance) {
  set(degree, knots, points, weights, periodic, true);
  setFitPointList(fitPoints);
  m_fitSegments.clear();
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  setTangentFlags(startDefined, endDefined);
  m_fitTolerance = fitTolerance;
  return *this;
}

// ------------------------------------------------------------------ queries

int OdGeNurbCurve3dImpl::numFitPoints() const {
  ensureFitData();
  return static_cast<int>(m_fitPoints.size());
}

bool OdGeNurbCurve3dImpl::getFitKnotParameterization(int& kind) const {
  kind = m_fitKnotParametrization;
  return true;
}

bool OdGeNurbCurve3dImpl::getFitPointAt(int index, OdGePoint3d& point) const {
  ensureFitData();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) return false;
  point = m_fitPoints[index];
  return true;
}

bool OdGeNurbCurve3dImpl::getFitTolerance(OdGeTolerance& tol) const {
  ensureFitData();
  tol = m_fitTolerance;
  return !m_fitPoints.isEmpty();
}

bool OdGeNurbCurve3dImpl::getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool& startDefined,
                                         bool& endDefined) const {
  start = m_startTangent;
  end = m_endTangent;
  startDefined = (m_flags & kStartTangentDefined) != 0;
  endDefined = (m_flags & kEndTangentDefined) != 0;
  return startDefined || endDefined;
}

bool OdGeNurbCurve3dImpl::getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const {
  bool s = false, e = false;
  return getFitTangents(start, end, s, e);
}

bool OdGeNurbCurve3dImpl::getFitData(OdGePoint3dArray& points, OdGeTolerance& tol, bool& tangentsExist,
                                     OdGeVector3d& start, OdGeVector3d& end, int& kind) const {
  ensureFitData();
  if (m_fitPoints.isEmpty()) return false;
  points = m_fitPoints;
  tol = m_fitTolerance;
  tangentsExist = (m_flags & (kStartTangentDefined | kEndTangentDefined)) != 0;
  start = m_startTangent;
  end = m_endTangent;
  kind = m_fitKnotParametrization;
  return true;
}

bool OdGeNurbCurve3dImpl::getFitData(OdGePoint3dArray& points, OdGeTolerance& tol, bool& tangentsExist,
                                     OdGeVector3d& start, OdGeVector3d& end) const {
  ensureFitData();
  points = m_fitPoints;
  tol = m_fitTolerance;
  tangentsExist = true;
  start = m_startTangent;
  end = m_endTangent;
  return !m_fitPoints.isEmpty();
}

// ------------------------------------------------------------------ setters

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setFitData(const OdGePoint3dArray& points, const OdGeVector3d& start,
                                                     const OdGeVector3d& end, const OdGeTolerance& tol) {
  clearNurbsData();
  setFitPointList(points);
  m_startTangent = start;
  m_endTangent = end;
  m_fitTolerance = tol;
  setTangentFlags(!start.isZeroLength(odGeGlobalTolerance), !end.isZeroLength(odGeGlobalTolerance));
  m_fitSegments.clear();
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setFitData(const OdGePoint3dArray& points, const OdGeVector3d& start,
                                                     const OdGeVector3d& end, int kind, const OdGeTolerance& tol) {
  setFitData(points, start, end, tol);
  setFitKnotParameterization(kind);
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setFitData(int, const OdGePoint3dArray& points, const OdGeTolerance& tol) {
  clearNurbsData();
  setFitPointList(points);
  m_fitTolerance = tol;
  m_fitSegments.clear();
  return *this;
}

OdGeNurbCurve3dImpl& OdGeNurbCurve3dImpl::setFitData(const odGeKnots& knots, const OdGePoint3dArray& points,
                                                     const OdGeVector3d& start, const OdGeVector3d& end,
                                                     const OdGeTolerance& tol, bool periodic) {
  if (static_cast<long long>(knots.length()) != static_cast<long long>(points.size()) + 6) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_knots = knots;
  m_fitKnotParametrization = kCustom;
  setFitData(points, start, end, tol);
  m_periodic = periodic;
  return *this;
}

bool OdGeNurbCurve3dImpl::setFitKnotParameterization(int kind) {
  m_fitSegments.clear();
  if (m_fitPoints.isEmpty()) return false;
  // The custom kind keeps the knots of the current parameterisation.
  if (kind == kCustom) knots();
  // A 6-bit signed field.
  m_fitKnotParametrization = ((kind & 63) ^ 32) - 32;
  clearNurbsData();
  return true;
}

bool OdGeNurbCurve3dImpl::setFitTolerance(const OdGeTolerance& tol) {
  ensureFitData();
  if (m_fitPoints.isEmpty()) return false;
  clearNurbsData();
  m_fitTolerance = tol;
  return true;
}

bool OdGeNurbCurve3dImpl::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined,
                                         bool endDefined) {
  ensureFitData();
  m_fitSegments.clear();
  if (m_fitPoints.isEmpty()) return false;
  clearNurbsData();
  m_startTangent = start;
  m_endTangent = end;
  setTangentFlags(startDefined, endDefined);
  return true;
}

bool OdGeNurbCurve3dImpl::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end) {
  return setFitTangents(start, end, !start.isZeroLength(odGeGlobalTolerance), !end.isZeroLength(odGeGlobalTolerance));
}

bool OdGeNurbCurve3dImpl::setFitPointAt(int index, const OdGePoint3d& point) {
  ensureFitData();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) return false;
  m_fitSegments.clear();
  if (point.isEqualTo(m_fitPoints[index], odGeGlobalTolerance)) return true;
  clearNurbsData();
  OdGePoint3dArray pts = m_fitPoints;
  pts[index] = point;
  setFitPointList(pts);
  return true;
}

bool OdGeNurbCurve3dImpl::addFitPointAt(int index, const OdGePoint3d& point) {
  ensureFitData();
  m_fitSegments.clear();
  const int count = static_cast<int>(m_fitPoints.size());
  if (count == 0 || index < 0 || index > count) return false;
  const OdGePoint3d& existing = m_fitPoints[index == count ? count - 1 : index];
  if (!point.isEqualTo(existing, m_fitTolerance)) {
    clearNurbsData();
    if (index == count)
      m_fitPoints.append(point);
    else
      m_fitPoints.insertAt(static_cast<OdUInt32>(index), point);
  }
  return true;
}

bool OdGeNurbCurve3dImpl::deleteFitPointAt(int index) {
  ensureFitData();
  m_fitSegments.clear();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) return false;
  clearNurbsData();
  m_fitPoints.removeAt(static_cast<OdUInt32>(index));
  return true;
}

// ---------------------------------------------------------- interpolation

void OdGeNurbCurve3dImpl::buildNurbsFromFit() {
  const int N = static_cast<int>(m_fitPoints.size());
  if (N < 2 || m_fitKnotParametrization == kNotDefined) return;
  for (const OdGePoint3d& p : m_fitPoints) {
    if (!usableFitPoint(p)) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  const double knotTol = m_knots.tolerance();

  if (m_fitKnotParametrization == kCustom && !m_fitSegments.isEmpty()) {
    // Piece by piece: each segment is interpolated over its own knots and the
    // pieces share their end points.
    OdGePoint3dArray all;
    const int segCount = static_cast<int>(m_fitSegments.size());
    for (int i = 0; i < segCount; ++i) {
      const FitSegment seg = m_fitSegments[i];
      OdGeNurbCurve3dImpl piece(3, seg.points, seg.startTangent, seg.endTangent, true, true, kCustom,
                                odGeGlobalTolerance);
      piece.m_knots = seg.knots;
      int deg = 0;
      bool rat = false, per = false;
      odGeKnots k;
      OdGePoint3dArray pts;
      OdGeDoubleArray w;
      piece.getDefinitionData(deg, rat, per, k, pts, w);
      if (pts.isEmpty()) continue;
      if (i + 1 < segCount) pts.removeLast();
      all.append(pts);
    }
    setNurbsData(3, m_knots.getPtr(), m_knots.length(), knotTol, all.getPtr(), static_cast<int>(all.size()), nullptr,
                 false, false, true);
    return;
  }

  OdGeDoubleArray U;
  bool custom = false;
  if (m_fitKnotParametrization == kCustom) {
    if (m_knots.length() == N + 6) {
      U = OdGeDoubleArray(m_knots.asArray());
      custom = true;
      for (int i = 1; i < N + 6; ++i) {
        if (!std::isfinite(U[i]) || U[i - 1] > U[i]) {
          odGeErrorFunc(eInvalidInput);
          return;
        }
      }
    } else {
      m_fitKnotParametrization = kChord;
      m_knots = odGeKnots(OdGeDoubleArray(), knotTol);
    }
  }
  if (!custom) {
    U.resize(static_cast<OdUInt32>(N + 6), 0.0);
    for (int i = 0; i <= N - 2; ++i)
      U[4 + i] = U[3 + i] + knotSpacing(m_fitKnotParametrization, m_fitPoints[i], m_fitPoints[i + 1]);
    for (int i = N + 3; i <= N + 5; ++i) U[i] = U[N + 2];
  }
  const odGeKnots K(U, knotTol);

  // One equation per unknown control point P[0 .. N + 1], each coupling
  // P[r - 1], P[r], P[r + 1].
  const int n = N + 2;
  std::vector<double> a(n, 0.0), b(n, 0.0), c(n, 0.0);
  std::vector<OdGeVector3d> d(n);
  const auto rowFromBasis = [&](int r, double x, int order) {
    double v[3];
    if (!cubicBasisRow(K, x, r - 1, order, v)) return false;
    a[r] = v[0];
    b[r] = v[1];
    c[r] = v[2];
    return true;
  };
  const auto asVec = [](const OdGePoint3d& p) { return p - OdGePoint3d::kOrigin; };
  bool ok = true;
  b[0] = 1.0;
  d[0] = asVec(m_fitPoints[0]);
  if (m_flags & kStartTangentDefined) {
    a[1] = -1.0;
    b[1] = 1.0;
    d[1] = m_startTangent * ((U[4] - U[3]) / 3.0);
  } else {
    ok = ok && rowFromBasis(1, U[3], 2);
  }
  for (int r = 2; r <= N - 1; ++r) {
    ok = ok && rowFromBasis(r, U[3 + r - 1], 0);
    d[r] = asVec(m_fitPoints[r - 1]);
  }
  if (m_flags & kEndTangentDefined) {
    b[N] = -1.0;
    c[N] = 1.0;
    d[N] = m_endTangent * ((U[N + 2] - U[N + 1]) / 3.0);
  } else {
    ok = ok && rowFromBasis(N, U[N + 2], 2);
  }
  b[N + 1] = 1.0;
  d[N + 1] = asVec(m_fitPoints[N - 1]);
  if (!ok || !solveTridiagonal(a, b, c, d)) {
    odGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  OdGePoint3dArray P;
  P.reserve(static_cast<OdUInt32>(n));
  for (int i = 0; i < n; ++i) P.append(OdGePoint3d::kOrigin + d[i]);
  setNurbsData(3, U.getPtr(), N + 6, knotTol, P.getPtr(), n, nullptr, false, false, true);

  const double fitTol = m_fitTolerance.pointTolerance();
  if (!(fitTol > 1e-10) || N <= 2 || !definitionUsable()) return;

  // Approximation: the interior fit points move towards the single cubic
  // Bezier between the end points by at most the fit tolerance, and the curve
  // interpolates the moved points.
  const int p = m_degree;
  const int nc = static_cast<int>(m_controlPoints.size());
  const double ks = m_knots[p], ke = m_knots[nc];
  OdGeVector3d Ts = m_startTangent, Te = m_endTangent;
  OdGeVector3d v[2];
  if (!(m_flags & kStartTangentDefined)) {
    evaluate(ks + 1e-10, 1, v);
    Ts = v[1];
  }
  if (!(m_flags & kEndTangentDefined)) {
    evaluate(ke - 1e-10, 1, v);
    Te = v[1];
  }
  const double h = (ke - ks) / 3.0;
  const OdGePoint3d& F0 = m_fitPoints[0];
  const OdGePoint3d& F1 = m_fitPoints[N - 1];
  OdGeNurbCurve3dImpl bez(3);
  const double bk[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  const OdGePoint3d bp[4] = {F0, F0 + Ts * h, F1 - Te * h, F1};
  bez.setNurbsData(3, bk, 8, 1e-10, bp, 4, nullptr, false, true, true);
  double t = fitTol;
  if (F0.isEqualTo(F1, odGeGlobalTolerance)) {
    double far = 0.0;
    for (const OdGePoint3d& q : m_fitPoints) far = std::max(far, q.distanceTo(F0));
    t = std::min(t, 0.9 * far);
  }
  OdGePoint3dArray G;
  G.reserve(static_cast<OdUInt32>(N));
  G.append(F0);
  for (int i = 1; i < N - 1; ++i) {
    const double u = (ke > ks) ? (m_knots[i + 3] - ks) / (ke - ks) : 0.0;
    const OdGePoint3d onB = bez.evalPoint(u);
    const OdGeVector3d delta = onB - m_fitPoints[i];
    const double len = delta.length();
    G.append(len <= t ? onB : m_fitPoints[i] + delta * (t / len));
  }
  G.append(F1);
  bez.setFitData(G, Ts, Te, odGeGlobalTolerance);
  bez.setFitKnotParameterization(m_fitKnotParametrization);
  int deg = 0;
  bool rat = false, per = false;
  odGeKnots bk2;
  OdGePoint3dArray bpts;
  OdGeDoubleArray bw;
  bez.getDefinitionData(deg, rat, per, bk2, bpts, bw);
  if (bpts.isEmpty()) return;
  setNurbsData(deg, bk2.getPtr(), bk2.length(), bk2.tolerance(), bpts.getPtr(), static_cast<int>(bpts.size()), nullptr,
               m_periodic, false, true);
}

// ------------------------------------------------- fit data from a definition

namespace {

struct HermiteNode {
  double t;
  OdGePoint3d p;
  OdGeVector3d d;
};

HermiteNode hermiteNode(const OdGeNurbCurve3dImpl& piece, double t) {
  OdGeVector3d v[2];
  piece.evaluate(t, 1, v);
  return {t, OdGePoint3d::kOrigin + v[0], v[1]};
}

// The cubic Hermite segment between two nodes at the fraction f.
OdGePoint3d hermitePoint(const HermiteNode& a, const HermiteNode& b, double f) {
  const double h = b.t - a.t;
  const double f2 = f * f, f3 = f2 * f;
  const double h00 = 2 * f3 - 3 * f2 + 1, h10 = f3 - 2 * f2 + f, h01 = -2 * f3 + 3 * f2, h11 = f3 - f2;
  return OdGePoint3d::kOrigin + (a.p - OdGePoint3d::kOrigin) * h00 + a.d * (h10 * h) +
         (b.p - OdGePoint3d::kOrigin) * h01 + b.d * (h11 * h);
}

// Nodes after a (b included) such that each Hermite segment stays within tol
// of the piece at its quarter points; at most 2^12 segments.
void subdivideHermite(const OdGeNurbCurve3dImpl& piece, const HermiteNode& a, const HermiteNode& b, double tol,
                      int depth, std::vector<HermiteNode>& out) {
  bool close = true;
  if (depth < 12) {
    for (int q = 1; q <= 3 && close; ++q) {
      const double f = q / 4.0;
      close = hermitePoint(a, b, f).distanceTo(piece.evalPoint(a.t + (b.t - a.t) * f)) <= tol;
    }
  }
  if (close) {
    out.push_back(b);
    return;
  }
  const HermiteNode m = hermiteNode(piece, (a.t + b.t) / 2.0);
  subdivideHermite(piece, a, m, tol, depth + 1, out);
  subdivideHermite(piece, m, b, tol, depth + 1, out);
}

}  // namespace

bool OdGeNurbCurve3dImpl::cubicApproximation(OdGeNurbCurve3dImpl& work, double tol) {
  // Each span between distinct knots is a polynomial piece; it becomes C1
  // cubic Hermite segments within tol, and the pieces meet at knots of
  // multiplicity 3 (their corners stay).
  if (!work.definitionUsable()) return false;
  OdGeDoubleArray V;
  work.m_knots.getDistinctKnots(V);
  const int D = static_cast<int>(V.size());
  if (D < 2) return false;
  OdGeDoubleArray knots;
  OdGePoint3dArray points;
  for (int i = 0; i < 4; ++i) knots.append(V[0]);
  for (int q = 0; q + 1 < D; ++q) {
    const double a = V[q], b = V[q + 1];
    if (!(b > a)) continue;
    odGeKnots k = work.m_knots;
    OdGePoint3dArray P = work.m_controlPoints;
    OdGeDoubleArray W = work.m_weights;
    if (!odGeNurbTrimCurve(work.m_degree, k, P, W, a, b)) return false;
    OdGeNurbCurve3dImpl piece(3);
    piece.setNurbsData(work.m_degree, k.getPtr(), k.length(), k.tolerance(), P.getPtr(), static_cast<int>(P.size()),
                       W.isEmpty() ? nullptr : W.getPtr(), false, true, false);
    if (!piece.definitionUsable()) return false;
    std::vector<HermiteNode> nodes{hermiteNode(piece, a)};
    subdivideHermite(piece, nodes[0], hermiteNode(piece, b), tol, 0, nodes);
    OdGeDoubleArray u;
    OdGePoint3dArray F;
    OdGeVector3dArray T;
    for (const HermiteNode& n : nodes) {
      u.append(n.t);
      F.append(n.p);
      T.append(n.d);
    }
    OdGeDoubleArray pk;
    OdGePoint3dArray pp;
    odGeHermiteToBSpline(u, F, T, pk, pp);
    for (int i = 4; i + 1 < static_cast<int>(pk.size()); ++i) knots.append(pk[i]);
    for (OdUInt32 i = (points.isEmpty() ? 0u : 1u); i < pp.size(); ++i) points.append(pp[i]);
  }
  knots.append(knots.last());
  if (points.size() < 4 || static_cast<int>(knots.size()) != static_cast<int>(points.size()) + 4) return false;
  work.m_degree = 3;
  work.m_controlPoints = points;
  work.m_weights.clear();
  work.m_knots = odGeKnots(knots, work.m_knots.tolerance());
  work.m_pendingChecks = 0;
  return true;
}

bool OdGeNurbCurve3dImpl::buildFitData(int kind) {
  if (m_knots.length() == 0) return false;
  applyPendingChecks();
  if (!definitionUsable()) return false;
  // The working definition is a cubic copy; this curve's definition stays.
  OdGeNurbCurve3dImpl work(is3d() ? 3 : 2);
  work.copyFrom(*this, false);
  work.m_fitPoints.clear();
  work.m_rebuildFitData = false;
  if (work.m_degree > 3 && !cubicApproximation(work, 1e-6)) return false;
  if (work.m_degree < 3) work.elevateDegree(3 - work.m_degree);
  if (work.m_degree != 3 || !work.definitionUsable()) return false;

  dropFitData(true);

  OdGeDoubleArray V;
  OdGeIntArray M;
  work.m_knots.getDistinctKnots(V, &M);
  const int D = static_cast<int>(V.size());

  m_fitSegments.clear();
  std::unique_ptr<OdGeNurbCurve3dImpl> remaining;
  bool split = false;
  for (int q = 1; q < D - 1; ++q) {
    if (M[q] != 3) continue;
    const OdGeNurbCurve3dImpl& source = remaining ? *remaining : work;
    OdGeNurbCurve3dImpl* first = nullptr;
    OdGeNurbCurve3dImpl* second = nullptr;
    source.splitDefinition(V[q], first, second);
    std::unique_ptr<OdGeNurbCurve3dImpl> a(first), b(second);
    if (!a || !b) {
      m_fitSegments.clear();
      remaining.reset();
      split = false;
      break;
    }
    a->buildFitData(kCustom);
    FitSegment seg;
    a->getFitData(seg.points, seg.tolerance, seg.tangentsExist, seg.startTangent, seg.endTangent);
    seg.knots = a->m_knots;
    m_fitSegments.append(seg);
    remaining = std::move(b);
    split = true;
  }
  if (split && remaining) {
    remaining->buildFitData(kChord);
    FitSegment seg;
    remaining->getFitData(seg.points, seg.tolerance, seg.tangentsExist, seg.startTangent, seg.endTangent);
    seg.knots = remaining->m_knots;
    m_fitSegments.append(seg);
  }

  const OdGePoint3dArray& P = work.m_controlPoints;
  const int t = static_cast<int>(P.size());
  OdGePoint3dArray F;
  F.reserve(static_cast<OdUInt32>(std::max(D, 0)));
  F.append(P[0]);
  for (int q = 1; q < D - 1; ++q) F.append(work.evalPoint(V[q]));
  F.append(P[t - 1]);
  m_fitPoints = F;

  bool sDef = false, eDef = false;
  OdGeVector3d v = P[1] - P[0];
  const double ds = work.m_knots[4] - work.m_knots[3];
  if (!v.isZeroLength(odGeGlobalTolerance) && ds != 0.0) {
    sDef = true;
    m_startTangent = v * (3.0 / ds);
  }
  v = P[t - 1] - P[t - 2];
  const double de = work.m_knots[t] - work.m_knots[t - 1];
  if (!v.isZeroLength(odGeGlobalTolerance) && de != 0.0) {
    eDef = true;
    m_endTangent = v * (3.0 / de);
  }
  setTangentFlags(sDef, eDef);
  m_fitKnotParametrization = ((kind & 63) ^ 32) - 32;
  return true;
}

// ------------------------------------------------- periodic interpolation

void OdGeNurbCurve3dImpl::periodicInterpolation() {
  ensureFitData();
  m_fitSegments.clear();
  const int N = static_cast<int>(m_fitPoints.size());
  if (N < 2) return;
  OdGePoint3dArray F = m_fitPoints;
  if (F[0].isEqualTo(F[N - 1], odGeGlobalTolerance)) {
    if (!m_startTangent.isZeroLength(odGeGlobalTolerance) && !m_endTangent.isZeroLength(odGeGlobalTolerance) &&
        m_startTangent.isEqualTo(m_endTangent, odGeGlobalTolerance))
      return;
  } else {
    F.append(F[0]);
  }
  const int d = static_cast<int>(F.size());
  for (const OdGePoint3d& p : F) {
    if (!usableFitPoint(p)) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  m_fitPoints = F;
  setTangentFlags(false, false);
  m_startTangent = OdGeVector3d();
  m_endTangent = OdGeVector3d();
  m_fitTolerance = OdGeTolerance(0.0, 0.0);
  if (m_fitKnotParametrization == kNotDefined) return;
  // A closed polygon of two distinct points has no periodic cubic through it.
  if (d < 3) {
    odGeErrorFunc(eInvalidInput);
    return;
  }

  const int K = d + 6;
  OdGeDoubleArray U;
  if (m_fitKnotParametrization == kCustom && m_knots.length() == K) {
    U = OdGeDoubleArray(m_knots.asArray());
  } else {
    U.resize(static_cast<OdUInt32>(K), 0.0);
    const int kind = m_fitKnotParametrization == kCustom ? kChord : m_fitKnotParametrization;
    for (int i = 0; i <= d - 2; ++i) U[4 + i] = U[3 + i] + knotSpacing(kind, F[i], F[i + 1]);
    for (int i = d + 3; i <= d + 5; ++i) U[i] = U[d + 2];
  }
  for (int j = 0; j < 3; ++j) {
    U[K - 3 + j] = U[K - 4 + j] + (U[4 + j] - U[3 + j]);
    U[2 - j] = U[3 - j] - (U[K - 4 - j] - U[K - 5 - j]);
  }
  for (int i = 1; i < K; ++i) {
    if (!std::isfinite(U[i]) || U[i - 1] > U[i]) {
      odGeErrorFunc(eInvalidInput);
      return;
    }
  }
  const odGeKnots Kn(U, 1e-10);
  // With P[d - 1 + i] = P[i] (i = 0, 1, 2) the d + 2 unknowns reduce to the
  // d - 1 distinct points, and the d - 1 interpolation rows form a cyclic
  // band.
  const int m = d - 1;
  std::vector<std::array<double, 3>> rows(m);
  std::vector<OdGeVector3d> rhs(m);
  for (int j = 0; j < m; ++j) {
    double v[3];
    double** ders = nullptr;
    const int k = odGeBasisFunctionsAndDerivatives(Kn, 3, U[3 + j], 0, ders);
    if (k < 0) {
      odGeErrorFunc(eGeneralModelingFailure);
      return;
    }
    for (int q = 0; q < 3; ++q) {
      const int r = j + q - (k - 3);
      v[q] = (r >= 0 && r <= 3) ? ders[0][r] : 0.0;
    }
    odGeFreeDoubleTable(ders);
    rows[j] = {v[0], v[1], v[2]};
    rhs[j] = F[j] - OdGePoint3d::kOrigin;
  }
  if (!solveCyclic(rows, rhs)) {
    odGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  OdGePoint3dArray P;
  P.reserve(static_cast<OdUInt32>(d + 2));
  for (int i = 0; i < d + 2; ++i) P.append(OdGePoint3d::kOrigin + rhs[i % m]);
  setNurbsData(3, U.getPtr(), K, 1e-10, P.getPtr(), d + 2, nullptr, true, false, true);
}
