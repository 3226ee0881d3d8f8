// Public NURBS curve in 3d.
#ifndef ODGENURBCURVE3D_H_INCLUDED
#define ODGENURBCURVE3D_H_INCLUDED

#include "OdGeSplineEnt3d.h"

class OdGeEllipArc3d;
class OdGeNurbCurve3dImpl;

class OdGeNurbCurve3d : public OdGeSplineEnt3d {
 public:
  // An empty curve: no control points or knots.
  OdGeNurbCurve3d();
  OdGeNurbCurve3d(const OdGeNurbCurve3d& source);
  OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool isPeriodic = false);
  OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints, bool isPeriodic = false);
  // Copies pointCount points and, when weightCount is not 0, weightCount
  // weights. Negative counts, or a null pointer with a positive count, are
  // eInvalidInput.
  OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3d* controlPoints, int pointCount,
                  const double* weights, int weightCount, bool isPeriodic = false);
  // The cubic through the fit points with the given tangent at each (one per
  // point; chord-length parameters). A fit tolerance above 1e-10 makes the
  // not-implemented report first; fewer than two points give an empty curve.
  // The curve is not made periodic: the flag is accepted for callers only.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& fitTangents,
                  const OdGeTolerance& fitTolerance = odGeGlobalTolerance, bool isPeriodic = false);
  // The exact rational form of an elliptical arc (at least numSpans spans).
  OdGeNurbCurve3d(const OdGeEllipArc3d& arc, int numSpans = 0);
  // In place when both hold 3d NURBS curves; otherwise the generic assignment.
  OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& source);

  int numWeights() const;
  // eInvalidIndex outside the weights.
  double weightAt(int index) const;
  bool evalMode() const;
  OdGeNurbCurve3d& setEvalMode(bool mode);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
  OdGeNurbCurve3d& set(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);

 private:
  OdGeNurbCurve3dImpl* nurbImpl(const char* operation) const;
};

#endif  // ODGENURBCURVE3D_H_INCLUDED
