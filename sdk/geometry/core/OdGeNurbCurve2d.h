// Public 2d spline curves: the spline-entity base and the 2d NURBS curve.
#ifndef ODGENURBCURVE2D_H_INCLUDED
#define ODGENURBCURVE2D_H_INCLUDED

#include "OdGeCurve2d.h"
#include "OdGeKnots.h"

class OdGeNurbCurve2dImpl;

class OdGeSplineEnt2d : public OdGeCurve2d {
 public:
  OdGeSplineEnt2d(const OdGeSplineEnt2d& source);
  OdGeSplineEnt2d& operator=(const OdGeSplineEnt2d& source);

  bool isRational() const;
  int degree() const;
  // degree + 1
  int order() const;
  int numKnots() const;
  // The knot vector (an empty one for an entity of another kind).
  const odGeKnots& knots() const;
  // eInvalidIndex outside the knots.
  double knotAt(int index) const;
  int numControlPoints() const;
  OdGePoint2d controlPointAt(int index) const;
  double startParam() const;
  double endParam() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

 protected:
  OdGeSplineEnt2d() = default;
  // The NURBS data of the implementation; another kind makes the
  // not-implemented report and gives null.
  const OdGeNurbCurve2dImpl* nurbData(const char* operation) const;
  OdGeNurbCurve2dImpl* nurbData(const char* operation);
};

class OdGeNurbCurve2d : public OdGeSplineEnt2d {
 public:
  // An empty curve: no control points or knots.
  OdGeNurbCurve2d();
  OdGeNurbCurve2d(const OdGeNurbCurve2d& source);
  OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool isPeriodic = false);
  OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints, bool isPeriodic = false);
  // In place when both hold 2d NURBS curves; otherwise the generic assignment.
  OdGeNurbCurve2d& operator=(const OdGeNurbCurve2d& source);

  OdGeNurbCurve2d& set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
};

// The NURBS data of a 2d curve whose implementation holds it (a public 2d
// NURBS curve), or null for any other curve; no report is made.
const OdGeNurbCurve2dImpl* odGeNurbCurve2dData(const OdGeCurve2d& curve);

#endif  // ODGENURBCURVE2D_H_INCLUDED
