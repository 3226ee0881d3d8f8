// Public 2d spline curves: the spline-entity base and the 2d NURBS curve.
#pragma once

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"

class OdGeEllipArc2d;
class OdGeLine2d;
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
  // The exact rational form of the elliptical arc: its interval runs over the
  // arc's angles, but only the end parameters map to the same points.
  explicit OdGeNurbCurve2d(const OdGeEllipArc2d& arc);
  // Another 2d curve through its 3d form, converted as the 3d NURBS curve
  // converts curves (an empty curve when there is no conversion).
  explicit OdGeNurbCurve2d(const OdGeCurve2d& curve);
  // In place when both hold 2d NURBS curves; otherwise the generic assignment.
  OdGeNurbCurve2d& operator=(const OdGeNurbCurve2d& source);

  OdGeNurbCurve2d& set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);

  int numWeights() const;
  // eInvalidIndex outside the weights.
  double weightAt(int index) const;
  OdGeNurbCurve2d& setWeightAt(int index, double weight);
  bool evalMode() const;
  OdGeNurbCurve2d& setEvalMode(bool mode);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots, OdGePoint2dArray& controlPoints,
                         OdGeDoubleArray& weights) const;

  // Definition edits.
  bool addControlPointAt(double newKnot, const OdGePoint2d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  OdGeNurbCurve2d& addKnot(double value);
  OdGeNurbCurve2d& insertKnot(double value);
  OdGeNurbCurve2d& elevateDegree(int plusDegree);
  OdGeNurbCurve2d& hardTrimByParams(double newStartParam, double newEndParam);
  OdGeNurbCurve2d& makeRational(double weight = 1.0);
  OdGeNurbCurve2d& joinWith(const OdGeNurbCurve2d& curve);
  OdGeNurbCurve2d& makeClosed();
  OdGeNurbCurve2d& makeOpen();
  OdGeNurbCurve2d& makePeriodic();
  OdGeNurbCurve2d& makeNonPeriodic();
  OdGeNurbCurve2d& setDefinitionAndFitData(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                           const OdGeDoubleArray& weights, bool isPeriodic,
                                           const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                           const OdGeVector2d& endTangent);

  // Fit data.
  int numFitPoints() const;
  bool getFitPointAt(int index, OdGePoint2d& point) const;
  bool getFitTolerance(OdGeTolerance& fitTolerance) const;
  bool getFitTangents(OdGeVector2d& startTangent, OdGeVector2d& endTangent) const;
  // tangentsExist is always set to true by this form.
  bool getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                  OdGeVector2d& startTangent, OdGeVector2d& endTangent) const;
  bool getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                  OdGeVector2d& startTangent, OdGeVector2d& endTangent,
                  OdGe::OdGeKnotParameterization& knotParam) const;
  bool setFitPointAt(int index, const OdGePoint2d& point);
  bool addFitPointAt(int index, const OdGePoint2d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  bool setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam);
  bool setFitTangents(const OdGeVector2d& startTangent, const OdGeVector2d& endTangent);
  OdGeNurbCurve2d& setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                              const OdGeVector2d& endTangent, const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  OdGeNurbCurve2d& setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                              const OdGeVector2d& endTangent, OdGe::OdGeKnotParameterization knotParam,
                              const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  OdGeNurbCurve2d& setFitData(const odGeKnots& fitKnots, const OdGePoint2dArray& fitPoints,
                              const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                              const OdGeTolerance& fitTolerance, bool isPeriodic);
  OdGeNurbCurve2d& setFitData(int degree, const OdGePoint2dArray& fitPoints,
                              const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  bool purgeFitData();
  bool getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The crossings with a line (points emptied first; params, when given,
  // receive this curve's parameters). True when there is at least one.
  bool intersectWith(const OdGeLine2d& line, OdGePoint2dArray& points, const OdGeTolerance& tol = odGeGlobalTolerance,
                     OdGeDoubleArray* params = nullptr) const;

  // A new NURBS curve (owned by the caller) of the source over the range
  // (intersected with its interval), converted as the 3d NURBS curve converts
  // curves: NURBS copied, arcs exact, segments and polylines of degree 1,
  // other kinds approximated. Curves open at an end make the not-implemented
  // report and give null.
  static OdGeNurbCurve2d* convertFrom(const OdGeCurve2d* source, const OdGeInterval& range,
                                      const OdGeTolerance& tol = odGeGlobalTolerance, bool sameParametrization = false);
  static OdGeNurbCurve2d* convertFrom(const OdGeCurve2d* source, const OdGeTolerance& tol = odGeGlobalTolerance,
                                      bool sameParametrization = false);

private:
  // The 2d NURBS data (null after the not-implemented report for an
  // implementation of another kind).
  OdGeNurbCurve2dImpl* data2d(const char* operation);
  const OdGeNurbCurve2dImpl* data2d(const char* operation) const;
};

// The NURBS data of a 2d curve whose implementation holds it (a public 2d
// NURBS curve), or null for any other curve; no report is made.
const OdGeNurbCurve2dImpl* odGeNurbCurve2dData(const OdGeCurve2d& curve);
