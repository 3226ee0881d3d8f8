// Two-dimensional NURBS curve. It holds one 3d NURBS curve (the carrier)
// whose control points, fit points and tangents all have z = 0, and forwards
// to it: 2d input is lifted with z = 0, 3d results have z dropped.
//
// The spline-entity layer between the 2d curve base and this class does not
// exist yet; the class answers the spline queries that 2d boundaries need
// (definition, evaluation, sampling, closedness, transforms) itself.
#ifndef ODGENURBCURVE2DIMPL_H_INCLUDED
#define ODGENURBCURVE2DIMPL_H_INCLUDED

#include <memory>
#include <vector>

#include "OdGeCurve2dImpl.h"
#include "OdGeDoubleArray.h"
#include "OdGeInterval.h"
#include "OdGeKnots.h"
#include "OdGeMatrix2d.h"
#include "OdGeNurbCurve3dImpl.h"
#include "OdGePoint2dArray.h"
#include "OdGeTol.h"

class OdGeNurbCurve2dImpl : public OdGeCurve2dImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGeNurbCurve2dImpl)

  OdGeNurbCurve2dImpl();
  OdGeNurbCurve2dImpl(const OdGeNurbCurve2dImpl&) = default;
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                      const OdGeDoubleArray& weights, bool periodic = false);
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                      bool periodic = false);

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kNurbCurve2d || kind == OdGe::kSplineEnt2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kNurbCurve2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeNurbCurve2dImpl(*this); }

  OdGeNurbCurve2dImpl& set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                           const OdGeDoubleArray& weights, bool periodic = false);

  void getInterval(OdGeInterval& range) const override { m_carrier.getInterval(range); }
  OdGePoint2d evalPoint(double param) const override;
  // Point and n derivatives: values[0] the point, values[k] the k-th derivative.
  void evaluate(double param, int n, OdGeVector2d* values) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override { return m_carrier.isClosed(tol); }

  int degree() const { return m_carrier.degree(); }
  bool isRational() const { return m_carrier.isRational(); }
  int numControlPoints() const { return m_carrier.numControlPoints(); }
  OdGePoint2d controlPointAt(int index) const;
  const odGeKnots& knots() const { return m_carrier.knots(); }
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

  // Signed area of the polygon through the sample points from 'from' to
  // 'to' (sampled with the tolerance's point value): positive when the curve
  // runs counter-clockwise. False without knots, output left alone.
  bool area(double from, double to, double& value, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The two pieces of the curve on either side of param, each a new curve the
  // caller owns, found by knot insertion (the shape is unchanged). Both pieces
  // are null at an end of the interval, for a periodic curve and for a curve
  // without a definition; outside the interval eInvalidInput is reported
  // through the geometry error callback.
  void getSplitCurves(double param, OdGeNurbCurve2dImpl*& piece1, OdGeNurbCurve2dImpl*& piece2) const;

  // The curve's pieces as separate curves. A NURBS curve is one spline that
  // does not explode: the 3d curve base's not-implemented report, then false
  // with the list emptied when the callback returns.
  bool explode(std::vector<std::unique_ptr<OdGeCurve2dImpl>>& curves) const;

  // The 2d matrix lifted to 3d: x and y axes and origin, z axis (0, 0, 1).
  OdGeNurbCurve2dImpl& transformBy(const OdGeMatrix2d& m) override;
  // The carrier's reversal: same interval, the point at t afterwards is the
  // former point at (start + end - t).
  OdGeNurbCurve2dImpl& reverseParam() override {
    m_carrier.reverseParam();
    return *this;
  }

  const OdGeNurbCurve3dImpl& carrier() const { return m_carrier; }

 private:
  OdGeNurbCurve3dImpl m_carrier;
};

#endif  // ODGENURBCURVE2DIMPL_H_INCLUDED
