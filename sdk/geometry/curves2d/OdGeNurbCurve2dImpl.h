// Two-dimensional NURBS curve. It holds one 3d NURBS curve (the carrier)
// whose control points, fit points and tangents all have z = 0, and forwards
// to it: 2d input is lifted with z = 0, 3d results have z dropped.
//
// The 2d curve base classes do not exist yet; the class offers the spline
// operations that 2d boundaries need (definition, evaluation, sampling,
// closedness, transforms) directly.
#ifndef ODGENURBCURVE2DIMPL_H_INCLUDED
#define ODGENURBCURVE2DIMPL_H_INCLUDED

#include "OdGeDoubleArray.h"
#include "OdGeInterval.h"
#include "OdGeKnots.h"
#include "OdGeMatrix2d.h"
#include "OdGeNurbCurve3dImpl.h"
#include "OdGePoint2dArray.h"
#include "OdGeTol.h"

class OdGeNurbCurve2dImpl {
 public:
  OdGeNurbCurve2dImpl();
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                      const OdGeDoubleArray& weights, bool periodic = false);
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                      bool periodic = false);

  int type() const { return 36; }  // kNurbCurve2d

  OdGeNurbCurve2dImpl& set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                           const OdGeDoubleArray& weights, bool periodic = false);

  void getInterval(OdGeInterval& range) const { m_carrier.getInterval(range); }
  OdGePoint2d evalPoint(double param) const;
  // Point and n derivatives: values[0] the point, values[k] the k-th derivative.
  void evaluate(double param, int n, OdGeVector2d* values) const;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const { return m_carrier.isClosed(tol); }

  int degree() const { return m_carrier.degree(); }
  bool isRational() const { return m_carrier.isRational(); }
  int numControlPoints() const { return m_carrier.numControlPoints(); }
  OdGePoint2d controlPointAt(int index) const;
  const odGeKnots& knots() const { return m_carrier.knots(); }
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

  // The 2d matrix lifted to 3d: x and y axes and origin, z axis (0, 0, 1).
  OdGeNurbCurve2dImpl& transformBy(const OdGeMatrix2d& m);

  const OdGeNurbCurve3dImpl& carrier() const { return m_carrier; }

 private:
  OdGeNurbCurve3dImpl m_carrier;
};

#endif  // ODGENURBCURVE2DIMPL_H_INCLUDED
