#include "OdGeNurbCurve2dImpl.h"

#include <cmath>
#include <vector>

#include "OdGeError.h"
#include "OdGeMatrix3d.h"
#include "OdGePolyline2dImpl.h"

namespace {

OdGePoint3dArray lift(const OdGePoint2dArray& pts) {
  OdGePoint3dArray out;
  out.reserve(pts.size());
  for (const OdGePoint2d& p : pts) out.append(OdGePoint3d(p.x, p.y, 0.0));
  return out;
}

OdGePoint2d drop(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

}  // namespace

// The carrier is marked as planar data (dimension 2).
OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl() : m_carrier(2) {}

OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                         const OdGeDoubleArray& weights, bool periodic)
    : m_carrier(2) {
  set(degree, knots, controlPoints, weights, periodic);
}

OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                         bool periodic)
    : m_carrier(2) {
  set(degree, knots, controlPoints, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::set(int degree, const odGeKnots& knots,
                                              const OdGePoint2dArray& controlPoints, const OdGeDoubleArray& weights,
                                              bool periodic) {
  m_carrier.set(degree, knots, lift(controlPoints), weights, periodic);
  return *this;
}

OdGePoint2d OdGeNurbCurve2dImpl::evalPoint(double param) const { return drop(m_carrier.evalPoint(param)); }

void OdGeNurbCurve2dImpl::evaluate(double param, int n, OdGeVector2d* values) const {
  if (n < 0 || !values) return;
  std::vector<OdGeVector3d> v(static_cast<size_t>(n) + 1);
  m_carrier.evaluate(param, n, v.data());
  for (int k = 0; k <= n; ++k) values[k] = OdGeVector2d(v[static_cast<size_t>(k)].x, v[static_cast<size_t>(k)].y);
}

void OdGeNurbCurve2dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                                             OdGeDoubleArray* params) const {
  OdGePoint3dArray pts;
  m_carrier.appendSamplePoints(from, to, deviation, pts, params);
  for (const OdGePoint3d& p : pts) points.append(drop(p));
}

OdGePoint2d OdGeNurbCurve2dImpl::controlPointAt(int index) const { return drop(m_carrier.controlPointAt(index)); }
OdGePoint2d OdGeNurbCurve2dImpl::startPoint() const { return drop(m_carrier.startPoint()); }
OdGePoint2d OdGeNurbCurve2dImpl::endPoint() const { return drop(m_carrier.endPoint()); }

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::transformBy(const OdGeMatrix2d& m) {
  OdGeMatrix3d x;
  x(0, 0) = m(0, 0);
  x(0, 1) = m(0, 1);
  x(1, 0) = m(1, 0);
  x(1, 1) = m(1, 1);
  x(0, 3) = m(0, 2);
  x(1, 3) = m(1, 2);
  m_carrier.transformBy(x);
  return *this;
}

bool OdGeNurbCurve2dImpl::area(double from, double to, double& value, const OdGeTolerance& tol) const {
  if (m_carrier.knots().isEmpty() || m_carrier.numControlPoints() == 0) return false;
  OdGePoint2dArray points;
  appendSamplePoints(from, to, tol.pointTolerance(), points);
  value = OdGePolyline2dImpl::polygonArea(points, OdGeDoubleArray());
  return true;
}

void OdGeNurbCurve2dImpl::getSplitCurves(double param, OdGeNurbCurve2dImpl*& piece1,
                                         OdGeNurbCurve2dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots knotVector;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  m_carrier.getDefinitionData(p, rational, periodic, knotVector, points, weights);
  const int n = static_cast<int>(points.size());
  if (periodic || p < 1 || n < p + 1 || knotVector.length() != n + p + 1) return;
  if (rational && static_cast<int>(weights.size()) != n) return;
  const double knotTol = knotVector.tolerance();
  const double lo = knotVector[p], hi = knotVector[n];
  if (!(param >= lo - knotTol && param <= hi + knotTol)) {
    odGeErrorFunc(eInvalidInput);  // a returning callback leaves both null
    return;
  }
  if (!(param > lo + knotTol && param < hi - knotTol)) return;  // at an end: nothing to cut

  // Homogeneous control points (w x, w y, w) and the knots as plain values.
  struct H {
    double x, y, w;
  };
  std::vector<H> q(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double w = rational ? weights[i] : 1.0;
    q[i] = {points[i].x * w, points[i].y * w, w};
  }
  std::vector<double> u(static_cast<size_t>(knotVector.length()));
  for (int i = 0; i < knotVector.length(); ++i) u[i] = knotVector[i];
  // A knot within the knot tolerance of param is taken as param itself.
  for (double& k : u)
    if (std::fabs(k - param) <= knotTol) k = param;

  // Insert param until it has multiplicity p (Boehm's rule, once per pass).
  for (;;) {
    int mult = 0;
    for (double k : u)
      if (k == param) ++mult;
    if (mult >= p) break;
    int span = -1;  // last index with u[span] <= param
    for (int i = 0; i + 1 < static_cast<int>(u.size()); ++i)
      if (u[i] <= param && param < u[i + 1]) span = i;
    if (span < p) return;
    std::vector<H> next(q.size() + 1);
    for (int i = 0; i < static_cast<int>(next.size()); ++i) {
      if (i <= span - p) {
        next[i] = q[i];
      } else if (i >= span + 1) {
        next[i] = q[i - 1];
      } else {
        const double a = (param - u[i]) / (u[i + p] - u[i]);
        next[i] = {(1 - a) * q[i - 1].x + a * q[i].x, (1 - a) * q[i - 1].y + a * q[i].y,
                   (1 - a) * q[i - 1].w + a * q[i].w};
      }
    }
    q.swap(next);
    u.insert(u.begin() + span + 1, param);
  }

  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(u.size()); ++i)
    if (u[i] == param) {
      if (first < 0) first = i;
      last = i;
    }
  auto make = [&](int k0, int k1, int c0, int c1, bool leading) {
    std::vector<double> k;
    if (leading) k.push_back(param);
    for (int i = k0; i <= k1; ++i) k.push_back(u[i]);
    if (!leading) k.push_back(param);
    OdGePoint2dArray cps;
    OdGeDoubleArray ws;
    for (int i = c0; i <= c1; ++i) {
      cps.append(OdGePoint2d(q[i].x / q[i].w, q[i].y / q[i].w));
      if (rational) ws.append(q[i].w);
    }
    return new OdGeNurbCurve2dImpl(p, odGeKnots(static_cast<int>(k.size()), k.data(), knotTol), cps, ws);
  };
  const int count = static_cast<int>(q.size());
  // A knot of multiplicity above p (a break in the curve) keeps p + 1 copies
  // on each side: the pieces end at the control points beside the break.
  piece1 = make(0, first + p - 1, 0, first - 1, false);
  piece2 = make(last - p + 1, static_cast<int>(u.size()) - 1, last - p, count - 1, true);
}

bool OdGeNurbCurve2dImpl::explode(std::vector<std::unique_ptr<OdGeCurve2dImpl>>& curves) const {
  odGeReportNotImplemented("OdGeCurve3dImpl::explode", OdGe::kNurbCurve3d);
  curves.clear();
  return false;
}
