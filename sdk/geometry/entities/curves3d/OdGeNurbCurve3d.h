// Public NURBS curve in 3d.
#pragma once

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/entities/curves3d/OdGeSplineEnt3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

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
  // Fit data only: the curve through the points is built when first needed.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  // Fit data, then the knot parameterisation, then the two defined flags.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                  bool startTangentDefined, bool endTangentDefined, OdGe::OdGeKnotParameterization knotParam,
                  const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  // Any 3d curve converted to NURBS form (see convertFrom for the kinds).
  explicit OdGeNurbCurve3d(const OdGeCurve3d& curve);
  // In place when both hold 3d NURBS curves; otherwise the generic assignment.
  OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& source);

  int numWeights() const;
  // eInvalidIndex outside the weights.
  double weightAt(int index) const;
  bool evalMode() const;
  OdGeNurbCurve3d& setEvalMode(bool mode);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots, OdGePoint3dArray& controlPoints,
                         OdGeDoubleArray& weights) const;
  OdGeNurbCurve3d& set(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);

  // Definition edits.
  bool addControlPointAt(double newKnot, const OdGePoint3d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  OdGeNurbCurve3d& addKnot(double value);
  OdGeNurbCurve3d& insertKnot(double value);
  OdGeNurbCurve3d& elevateDegree(int plusDegree);
  OdGeNurbCurve3d& hardTrimByParams(double newStartParam, double newEndParam);
  OdGeNurbCurve3d& makeRational(double weight = 1.0);
  OdGeNurbCurve3d& setWeightAt(int index, double weight);
  // Appends another NURBS curve that starts where this one ends (within tol).
  OdGeNurbCurve3d& joinWith(const OdGeNurbCurve3d& curve, const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeNurbCurve3d& makeClosed();
  OdGeNurbCurve3d& makeOpen();
  OdGeNurbCurve3d& makePeriodic();
  OdGeNurbCurve3d& makeNonPeriodic();
  // The periodic form of a curve stored as closed and periodic.
  void makePeriodicForm();
  OdGeNurbCurve3d& setDefinitionAndFitData(int degree, const OdGePoint3dArray& controlPoints, const odGeKnots& knots,
                                           const OdGeDoubleArray& weights, const OdGePoint3dArray& fitPoints,
                                           const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                           bool startTangentDefined, bool endTangentDefined, bool isPeriodic,
                                           const OdGeTolerance& fitTolerance);

  // Fit data.
  int numFitPoints() const;
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTolerance(OdGeTolerance& fitTolerance) const;
  bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent, bool& startTangentDefined,
                      bool& endTangentDefined) const;
  // tangentsExist is always set to true by this form.
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                  OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                  OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                  OdGe::OdGeKnotParameterization& knotParam) const;
  bool getFitKnotParameterization(OdGe::OdGeKnotParameterization& knotParam) const;
  bool setFitPointAt(int index, const OdGePoint3d& point);
  bool addFitPointAt(int index, const OdGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  bool setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam);
  bool setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  bool setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent, bool startTangentDefined,
                      bool endTangentDefined);
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                              const OdGeVector3d& endTangent, const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                              const OdGeVector3d& endTangent, OdGe::OdGeKnotParameterization knotParam,
                              const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  // Custom knots: their count must be the fit point count + 6.
  OdGeNurbCurve3d& setFitData(const odGeKnots& fitKnots, const OdGePoint3dArray& fitPoints,
                              const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                              const OdGeTolerance& fitTolerance, bool isPeriodic);
  // The degree is not used: fitted curves are cubic.
  OdGeNurbCurve3d& setFitData(int degree, const OdGePoint3dArray& fitPoints,
                              const OdGeTolerance& fitTolerance = odGeGlobalTolerance);
  bool purgeFitData();
  bool buildFitData(OdGe::OdGeKnotParameterization knotParam = OdGe::kChord);
  bool getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // A new NURBS curve (owned by the caller) of the source over the range
  // (intersected with its interval): NURBS curves are copied with the new
  // interval, elliptical and circular arcs converted exactly (interval over
  // the angles; only the end parameters map to the same points), segments and polylines as degree 1, composites piece by piece,
  // other kinds (or any kind when sameParametrization is set) approximated
  // with their own parameter. Curves open at an end make the not-implemented
  // report and give null.
  static OdGeNurbCurve3d* convertFrom(const OdGeCurve3d* source, const OdGeInterval& range,
                                      const OdGeTolerance& tol = odGeGlobalTolerance, bool sameParametrization = false);
  static OdGeNurbCurve3d* convertFrom(const OdGeCurve3d* source, const OdGeTolerance& tol = odGeGlobalTolerance,
                                      bool sameParametrization = false);

private:
  OdGeNurbCurve3dImpl* nurbImpl(const char* operation) const;
};
