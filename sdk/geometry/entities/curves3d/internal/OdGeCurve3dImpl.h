// Base of the 3d curve implementation objects: the curve's operations and the
// generic algorithms written on a few primitives (interval, evaluation, copy,
// transformation, periodicity).
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/base/internal/OdGePeriodicReduce.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve2dImpl;
class OdGeLine3dImpl;
class OdGePlaneImpl;

class OdGeCurve3dImpl : public OdGeEntity3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeCurve3dImpl)

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCurve3d || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCurve3d; }
  OdGeEntity3dImpl* copy() const override;
  bool isOn(const OdGeEntity3d* owner, const OdGePoint3d& point,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // Interval and end points.
  virtual void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const;
  virtual void getInterval(OdGeInterval& range) const;
  virtual OdGeCurve3dImpl& reverseParam();
  virtual bool setInterval(const OdGeInterval& range);
  virtual OdGeCurve3dImpl& setInterval();

  // Closest points and parameters of points. The generic forms run the
  // closest-point search over the range (the interval when null).
  virtual OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                                     const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Distance to the closest point.
  virtual double distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                            const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Closest points of this curve and another: a 22 x 22 grid over both
  // intervals (open ends as -1e21 and 1e21), then the local search in windows
  // around the best pair. thisParam and otherParam receive the parameters (the
  // public point-on-curve objects take them).
  virtual void getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& thisParam,
                                      double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint3d closestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                          OdGePoint3d& pointOnOther,
                                          const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double distanceTo(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                            const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Newton iteration on the squared distance of the two curves from the given
  // parameters (in and out), within the ranges (the intervals when null): at
  // most 44 steps, stopping after the fifth clamp at a range end.
  virtual void getLocalClosestPoints(const OdGeCurve3dImpl& other, double& thisParam, double& otherParam,
                                     const OdGeInterval* thisRange, const OdGeInterval* otherRange,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Bounding blocks: the curve's extents grown by 1e-8 (box form), or the same
  // space in parallelepiped form.
  virtual OdGeBoundBlock3dImpl& boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const;
  virtual OdGeBoundBlock3dImpl& boundBlock(OdGeBoundBlock3dImpl& block) const;
  virtual OdGeBoundBlock3dImpl& orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const;
  virtual OdGeBoundBlock3dImpl& orthoBoundBlock(OdGeBoundBlock3dImpl& block) const;
  // Extents of the sample points (deviation 1e-5) over the range intersected
  // with the interval, transformed by the matrix when given. eInvalidInput
  // (thrown) when the ranges do not meet.
  virtual OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                        const OdGeMatrix3d* matrix = nullptr) const;

  // Point-on-curve tests.
  virtual bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnCurve(const OdGeEntity3d* owner, const OdGePoint3d& point,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPeriodic(double& period) const;

  // Measures.
  virtual double length(double tol = 1e-10) const;
  // Length of the polyline of the finest samples between two parameters.
  virtual double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const;
  // The parameter at a length from the datum, walking the sample polyline.
  virtual double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const;
  // Area between the curve and its chord over [from, to].
  virtual bool area(double fromParam, double toParam, double& value,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The degenerate entity as a new public entity: not supported generically.
  virtual bool isDegenerate(OdGeEntity3d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Both pieces are new objects owned by the caller (null when none).
  virtual void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const;

  virtual bool hasStartPoint(OdGePoint3d& point) const;
  virtual bool hasEndPoint(OdGePoint3d& point) const;
  virtual bool getPointAtNormalizedParam(OdGePoint3d& point, double t) const;
  // eNotApplicable for t outside [0, 1], eCurveEndsMissed for an open interval
  // (both thrown).
  virtual OdGePoint3d evalPointAtNormalizedParam(double t) const;
  // Appends derivatives 1..min(n, 3) to derivs (emptied first).
  virtual OdGePoint3d evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const;
  virtual OdGePoint3d evalPoint(double param) const;
  // values[0] is the point, values[1..n] the derivatives (as vectors from the
  // origin in values[0]'s case); callers give room for n + 1 entries.
  virtual void evaluate(double param, int n, OdGeVector3d* values) const;

  // Sample points. get... empty their outputs first, append... add to them; a
  // null parameter array collects no parameters.
  virtual void getSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points,
                               OdGeDoubleArray* params) const;
  virtual void getSamplePointsInRange(double from, double to, double deviation, OdGePoint3dArray& points,
                                      OdGeDoubleArray* params) const;
  virtual void getSamplePointsByCountWithParams(int count, OdGePoint3dArray& points, OdGeDoubleArray& params) const;
  virtual void getSamplePointsByCount(int count, OdGePoint3dArray& points) const;
  virtual void getSamplePointsInRangeWithParams(double from, double to, double deviation, OdGePoint3dArray& points,
                                                OdGeDoubleArray& params) const;
  virtual void appendSamplePointsInInterval(const OdGeInterval* range, double deviation, OdGePoint3dArray& points,
                                            OdGeDoubleArray* params) const;
  virtual void appendSamplePointsByCount(int count, OdGePoint3dArray& points, OdGeDoubleArray* params) const;
  // The generic deviation-driven sampler: both ends included.
  virtual void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params) const;

  // Largest count the by-count sampling accepts.
  static constexpr int kMaxSampleCount = 1000000;

  // Operations only some curves answer; here the not-implemented report.
  // The foot of the point on the curve (its parameter out): false.
  virtual bool getNormalPoint(const OdGePoint3d& point, double& param,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve moved by distance in the plane of planeNormal; pieces receives
  // new objects. Nothing is produced here.
  virtual void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                std::vector<std::unique_ptr<OdGeCurve3dImpl>>& pieces, int extensionType,
                                const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve as simpler curves (new objects) with their indices in the
  // curve; false here.
  virtual bool explode(const OdGeEntity3d* owner, std::vector<std::unique_ptr<OdGeCurve3dImpl>>& curves,
                       OdGeIntArray& indices) const;

  // ---- shape tests and conversions through an approximating polyline or
  // the NURBS form (OdGeCurve3dShape.cpp)
  // Plane of a polyline approximating the curve within the point tolerance; a
  // curve straight within it gives a plane through it (normal perpendicular to
  // its direction).
  virtual bool isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Both curves planar in coplanar planes; plane receives this curve's plane
  // (unchanged when false). A straight curve is coplanar with a planar one
  // lying in whose plane it lies (plane receives that plane), and two
  // straight curves when parallel or intersecting (plane through both).
  virtual bool isCoplanarWith(const OdGeCurve3dImpl& other, OdGePlaneImpl& plane,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve's NURBS form projected along the direction onto the plane, a new
  // object owned by the caller; null when the curve has no NURBS form.
  virtual OdGeEntity3dImpl* project(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                    const OdGeVector3d& projectDirection,
                                    const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeEntity3dImpl* orthoProject(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                 const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve's NURBS form (sameParametrization = flag) reduced to x and y,
  // a new object owned by the caller; null without a NURBS form.
  virtual OdGeCurve2dImpl* convertTo2d(const OdGeEntity3d* owner, bool flag,
                                       const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The parameter of the curve's point closest to point when both are seen
  // along direction: the closest point of the projection onto the plane
  // through point normal to direction, found again on this curve along the
  // direction. Throws OdError(eGeneralModelingFailure) without a projection
  // or when the point cannot be found again.
  double projClosestParamTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                            const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // ---- Public curve operations without a generic algorithm here: each gives
  // ---- the not-implemented report unless a curve class answers it.
  // The point of the curve closest to the point when both are viewed along
  // direction (through projClosestParamTo); param (when given) receives its
  // parameter.
  virtual OdGePoint3d projClosestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                         const OdGeVector3d& direction, double* param,
                                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The same for another curve: the parameters of the pair on both curves.
  virtual void projClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                       const OdGeVector3d& direction, double& thisParam, double& otherParam,
                                       const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve converted, as a new object owned by the caller (null here).
  virtual OdGeCurve3dImpl* convertTo() const;
  // The point of the curve closest to the point within range (the interval
  // when null), starting from param (in and out): the closest-point search
  // over the range.
  virtual void getLocalClosestPoint(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                                    const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const;
};

// The pair of end points (one curve's end and the other's closest point to it)
// nearest to each other; false when neither curve has a bounded end.
bool odGeClosestEndPointPair(const OdGeCurve3dImpl& c1, const OdGeCurve3dImpl& c2, OdGePoint3d& point1,
                             OdGePoint3d& point2, double& param1, double& param2,
                             const OdGeTolerance& tol = odGeGlobalTolerance);

// Solution of [[m00, m01], [m10, m11]] (x, y) = (r0, r1); regularised: an
// almost zero matrix gives (0, 0), an almost singular one the scaled transpose.
void odGeSolve2x2(double m00, double m01, double m10, double m11, double r0, double r1, double& x, double& y);

// Integrates |C'(t)| over [from, to] (from <= to) by recursive halving with
// two-point Gauss-Legendre estimates. Throws OdError eNotImplementedYet when
// the subdivision passes 30 levels or the evaluations reach maxEvaluations.
double odGeArcLengthIntegrate(const OdGeCurve3dImpl& curve, double from, double to, double accuracy,
                              int maxEvaluations = 500000);
