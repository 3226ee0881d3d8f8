// Non-uniform rational B-spline curve in 3d: the definition (degree, knots,
// control points, weights), its installation with validation and
// normalisation, evaluation and sampling for drawing.
#pragma once

#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSplineEnt3dImpl.h"

class OdGeEllipArc3dImpl;
class OdGeNurbCurve2dImpl;

class OdGeNurbCurve3dImpl : public OdGeSplineEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeNurbCurve3dImpl)

  // dimension: only its lowest bit is kept (set for a 3d curve; a 2d curve's
  // inner object passes 2).
  explicit OdGeNurbCurve3dImpl(int dimension = 3);
  OdGeNurbCurve3dImpl(const OdGeNurbCurve3dImpl& source);
  OdGeNurbCurve3dImpl& operator=(const OdGeNurbCurve3dImpl& source);
  OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots, const OdGePoint3dArray& points,
                      const OdGeDoubleArray& weights, bool periodic);
  OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots, const OdGePoint3dArray& points, bool periodic);
  // From buffers: pointCount points, weightCount weights (0 for none; fewer
  // than the points throws eInvalidIndex).
  OdGeNurbCurve3dImpl(int dimension, int degree, const odGeKnots& knots, const OdGePoint3d* points, int pointCount,
                      const double* weights, int weightCount, bool periodic);
  // A cubic through the fit points with the given tangent at each (chord
  // parameters). A fit tolerance above 1e-10 makes the not-implemented report
  // first; fewer than two points give an empty curve.
  OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& fitTangents,
                      const OdGeTolerance& fitTolerance);
  // The exact rational quadratic of an elliptical arc, parameterised by angle.
  OdGeNurbCurve3dImpl(int dimension, const OdGeEllipArc3dImpl& arc, int minSegments = 0);

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kNurbCurve3d || OdGeSplineEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kNurbCurve3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeNurbCurve3dImpl(*this); }
  // Affine matrices: the control points are transformed (a 2d curve's only in
  // x and y); fit data are dropped.
  OdGeNurbCurve3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  // Runs the curve the other way over the same interval: the point at t
  // afterwards is the former point at (start + end - t). Knots are mirrored,
  // control points, weights and fit points reversed, fit tangents swapped.
  OdGeNurbCurve3dImpl& reverseParam() override;

  void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
  void getInterval(OdGeInterval& range) const override;
  bool setInterval(const OdGeInterval& range) override;
  OdGeNurbCurve3dImpl& setInterval() override;
  bool hasStartPoint(OdGePoint3d& point) const override {
    point = startPoint();
    return true;
  }
  bool hasEndPoint(OdGePoint3d& point) const override {
    point = endPoint();
    return true;
  }
  OdGePoint3d evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const override;
  OdGePoint3d evalPoint(double param) const override;
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;

  bool isRational() const override;
  int degree() const override;
  int numKnots() const override;
  const odGeKnots& knots() const override;
  int numControlPoints() const override;
  double startParam() const override;
  double endParam() const override;
  OdGePoint3d startPoint() const override;
  OdGePoint3d endPoint() const override;
  bool hasFitData() const override { return !m_fitPoints.isEmpty(); }
  double knotAt(int index) const override;
  OdGeSplineEnt3dImpl& setKnotAt(int index, double value) override;
  OdGePoint3d controlPointAt(int index) const override;
  OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point) override;

  int numWeights() const;
  // eInvalidIndex outside [0, numWeights) (every index of a non-rational curve).
  double weightAt(int index) const;
  bool evalMode() const { return (m_flags & kEvalMode) != 0; }
  OdGeNurbCurve3dImpl& setEvalMode(bool mode);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots, OdGePoint3dArray& points,
                         OdGeDoubleArray& weights) const;

  // Installs a definition (see the class comment of the source for the rules):
  // invalid counts or data are reported with eInvalidInput.
  OdGeNurbCurve3dImpl& set(int degree, const odGeKnots& knots, const OdGePoint3dArray& points,
                           const OdGeDoubleArray& weights, bool periodic = false, bool check = true);
  // set, then the fit data stored beside it as given (no consistency check).
  OdGeNurbCurve3dImpl& setWithFitData(int degree, const OdGePoint3dArray& points, const odGeKnots& knots,
                                      const OdGeDoubleArray& weights, const OdGePoint3dArray& fitPoints,
                                      const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                      bool startDefined, bool endDefined, bool periodic,
                                      const OdGeTolerance& fitTolerance);
  // The C1 cubic through point i at parameter i with tangent i; false unless
  // there are at least two points and the arrays have equal lengths.
  bool setHermite(const OdGePoint3dArray& points, const OdGeVector3dArray& tangents, const OdGeDoubleArray& params,
                  double knotTol);
  // Same kind, dimension, evaluation mode and periodic flag; equal interval
  // ends, degree, control points (default tolerance), weights (exactly) and
  // knots (within the point tolerance).
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The box of the points sampled with deviation 1e-6 (eInfinite, thrown, for
  // an open range).
  OdGeBoundBlock3dImpl& orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeNurbCurve3dImpl& setFromEllipArc(const OdGeEllipArc3dImpl& arc, int minSegments = 0);

  // ---- any curve in NURBS form (OdGeNurbCurve3dConvert.cpp)
  OdGeNurbCurve3dImpl(int dimension, const OdGeCurve3dImpl& curve);
  // NURBS curves are copied in full, elliptical and circular arcs converted
  // exactly (parameter = angle), line segments and polylines as degree 1
  // over their parameters, other kinds through the general conversion (odGeCurve3dToNurbsImpl).
  // Curves with no conversion (open ends) make the not-implemented report; the
  // curve is then left empty and the answer is false.
  bool setFromCurve(const OdGeCurve3dImpl& curve);

  // ---- fit data (constructors from fit data: OdGeNurbCurve3dFit.cpp)
  // Fit points and tolerance only; the definition is built when first needed.
  OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints, const OdGeTolerance& fitTolerance);
  OdGeNurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                      const OdGeVector3d& endTangent, bool startDefined, bool endDefined, int knotParam,
                      const OdGeTolerance& fitTolerance);
  int numFitPoints() const;
  bool getFitKnotParameterization(int& kind) const;
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTolerance(OdGeTolerance& tol) const;
  bool getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool& startDefined, bool& endDefined) const;
  bool getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const;
  bool getFitData(OdGePoint3dArray& points, OdGeTolerance& tol, bool& tangentsExist, OdGeVector3d& start,
                  OdGeVector3d& end, int& kind) const;
  bool getFitData(OdGePoint3dArray& points, OdGeTolerance& tol, bool& tangentsExist, OdGeVector3d& start,
                  OdGeVector3d& end) const;
  bool setFitPointAt(int index, const OdGePoint3d& point);
  bool addFitPointAt(int index, const OdGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const OdGeTolerance& tol);
  bool setFitKnotParameterization(int kind);
  bool setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined, bool endDefined);
  bool setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end);
  OdGeNurbCurve3dImpl& setFitData(const OdGePoint3dArray& points, const OdGeVector3d& start, const OdGeVector3d& end,
                                  const OdGeTolerance& tol);
  OdGeNurbCurve3dImpl& setFitData(const OdGePoint3dArray& points, const OdGeVector3d& start, const OdGeVector3d& end,
                                  int kind, const OdGeTolerance& tol);
  OdGeNurbCurve3dImpl& setFitData(int unused, const OdGePoint3dArray& points, const OdGeTolerance& tol);
  // Custom knots: their count must be the point count + 6 (else eInvalidInput).
  OdGeNurbCurve3dImpl& setFitData(const odGeKnots& knots, const OdGePoint3dArray& points, const OdGeVector3d& start,
                                  const OdGeVector3d& end, const OdGeTolerance& tol, bool periodic);
  // Removes the fit data (no later rebuild); false when there were none.
  bool purgeFitData();
  // Derives fit data from the definition (cubic curves; lower degrees are
  // raised first). The definition is unchanged.
  bool buildFitData(int kind);

  // ---- editing the definition (OdGeNurbCurve3dEdit.cpp)
  OdGeNurbCurve3dImpl& setWeightAt(int index, double weight);
  OdGeNurbCurve3dImpl& makeRational(double weight = 1.0);
  bool addControlPointAt(double newKnot, const OdGePoint3d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  OdGeNurbCurve3dImpl& addKnot(double value);
  OdGeNurbCurve3dImpl& insertKnot(double value);
  OdGeNurbCurve3dImpl& elevateDegree(int plusDegree);
  OdGeNurbCurve3dImpl& hardTrimByParams(double newStart, double newEnd);

  // ---- closing, joining, splitting
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double& period) const override;
  OdGeNurbCurve3dImpl& makeOpen();
  OdGeNurbCurve3dImpl& makeClosed();
  OdGeNurbCurve3dImpl& makePeriodic() { return makeClosed(); }
  OdGeNurbCurve3dImpl& makeNonPeriodic();
  // The periodic form: interpolation through closed fit data, or a uniform
  // periodic B-spline over the control polygon of an open definition.
  void makeClosedPeriodic();
  OdGeNurbCurve3dImpl& joinWith(const OdGeNurbCurve3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;

  // ---- geometric queries (OdGeNurbCurve3dQueries.cpp)
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Searches the whole knot domain, whatever the interval.
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // range null: the knot domain. An unbounded range is eInvalidInput (false).
  bool isOnWithParamInRange(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                            const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  // Degenerate when the control points fit in a box smaller than the point
  // tolerance (never without control points); the entity out is then a new
  // position at the first control point, owned by the caller.
  bool isDegenerate(OdGeEntity3d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // kPosition3d when the entity form answers true.
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The control points projected along the direction onto the plane, as a new
  // curve of the same definition and interval (null after an error report
  // that returns).
  OdGeNurbCurve3dImpl* projectOnPlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                      const OdGeVector3d& direction) const;
  // The curve in the XY plane: control points reduced to x and y, the same
  // degree, knots, weights, periodic flag and interval (a new object).
  OdGeNurbCurve2dImpl* convertTo2d() const;
  // Whether the control points lie in one plane (origin and normal written);
  // a 2d curve's data answer the XY plane. Control points on one line give a
  // plane through it (normal perpendicular to the line).
  bool isPlanar(OdGePoint3d& origin, OdGeVector3d& normal, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The same test written into a plane (replaces the polyline test).
  bool isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  bool hasControlPoints() const { return !m_controlPoints.isEmpty(); }
  bool hasKnots() const { return m_knots.length() > 0; }
  const OdGePoint3dArray& controlPointArray() const;
  const OdGeDoubleArray& weightArray() const;
  bool is3d() const { return (m_flags & kIs3d) != 0; }
  void resetFlags(int dimension);
  // Marks the curve as 3d data (set) or planar data (clear), nothing else changed.
  void setIs3d(bool is3d) { m_flags = static_cast<unsigned char>(is3d ? (m_flags | kIs3d) : (m_flags & ~kIs3d)); }
  int pendingChecks() const { return m_pendingChecks; }

  // One piece of the fit data of a curve with corners (interior knots of
  // multiplicity 3).
  struct FitSegment {
    OdGePoint3dArray points;
    OdGeVector3d startTangent;
    OdGeVector3d endTangent;
    OdGeTolerance tolerance;
    bool tangentsExist = false;
    odGeKnots knots;
  };
  int numFitSegments() const { return static_cast<int>(m_fitSegments.size()); }

private:
  enum Flags : unsigned char { kIs3d = 1, kStartTangentDefined = 2, kEndTangentDefined = 4, kEvalMode = 8 };

  OdGeNurbCurve3dImpl& self() const { return const_cast<OdGeNurbCurve3dImpl&>(*this); }
  void copyFrom(const OdGeNurbCurve3dImpl& source, bool withFitData);
  void setNurbsData(int degree, const double* knots, int knotCount, double knotTol, const OdGePoint3d* points,
                    int pointCount, const double* weights, bool periodic, bool dropFitData, bool limitWithCheck);
  void ensureNurbsData() const;
  void ensureFitData() const;
  void applyPendingChecks() const;
  void clearNurbsData();
  void setFitPointList(const OdGePoint3dArray& points);
  bool dropFitData(bool rebuildLater);
  void buildNurbsFromFit();
  void periodicInterpolation();
  // Replaces the definition of work (degree above 3) by C1 cubic pieces
  // within tol of it, joined at its distinct knots; false when it cannot.
  static bool cubicApproximation(OdGeNurbCurve3dImpl& work, double tol);
  void setTangentFlags(bool startDefined, bool endDefined);
  // Whether the definition is consistent enough to be read (counts).
  bool definitionUsable() const;
  bool isControlPolygonClosed(const OdGeTolerance& tol) const;
  double clampParam(double x) const;
  double wrapParam(double x) const;
  double controlBoxSize() const;
  // The split of a usable definition at x (inside the domain) into two
  // new curves; false when x is not inside.
  bool splitDefinition(double x, OdGeNurbCurve3dImpl*& first, OdGeNurbCurve3dImpl*& second) const;

  // The definition and fit data are built from each other on demand by const
  // queries, hence mutable.
  mutable unsigned char m_flags = kIs3d;
  mutable int m_degree = 0;
  mutable OdGePoint3dArray m_controlPoints;
  mutable OdGeDoubleArray m_weights;
  mutable OdGePoint3dArray m_fitPoints;
  mutable OdGeVector3d m_startTangent;
  mutable OdGeVector3d m_endTangent;
  mutable OdGeTolerance m_fitTolerance;
  mutable int m_fitKnotParametrization = 0;
  mutable bool m_rebuildFitData = false;
  mutable bool m_closing = false;
  mutable int m_pendingChecks = 0;
  mutable OdArray<FitSegment> m_fitSegments;
};

// The C1 cubic B-spline through point i at parameter i with tangent i: double
// interior knots, one cubic Hermite segment per span.
void odGeHermiteToBSpline(const OdGeDoubleArray& params, const OdGePoint3dArray& points,
                          const OdGeVector3dArray& tangents, OdGeDoubleArray& knots, OdGePoint3dArray& ctrlPoints);

// The exact rational quadratic of an elliptical arc between two angles: one
// segment per started quarter turn (at least minSegments). False when the end
// angle is below the start angle.
bool odGeEllipseToNurbs(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                        double startAng, double endAng, int& degree, odGeKnots& knots, OdGePoint3dArray& points,
                        OdGeDoubleArray& weights, double knotTol = 1e-9, int minSegments = 0);
