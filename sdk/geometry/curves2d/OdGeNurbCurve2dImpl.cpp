#include "OdGeNurbCurve2dImpl.h"

#include <vector>

#include "OdGeMatrix3d.h"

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
