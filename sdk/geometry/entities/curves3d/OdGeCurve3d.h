// Public base of the 3d curves: forwards each curve operation to the curve
// implementation it owns.
#pragma once

#include "sdk/geometry/entities/common/OdGeBoundBlock3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3dPtrArray.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve3dImpl;
class OdGeLine3d;
class OdGePlane;
class OdGePointOnCurve3d;

class OdGeCurve3d : public OdGeEntity3d {
public:
  OdGeCurve3d(const OdGeCurve3d& source);
  // In place when both hold plain curve implementations (kind kCurve3d);
  // otherwise the generic assignment.
  OdGeCurve3d& operator=(const OdGeCurve3d& source);

  void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const;
  void getInterval(OdGeInterval& range) const;
  OdGeCurve3d& reverseParam();
  bool setInterval(const OdGeInterval& range);
  OdGeCurve3d& setInterval();

  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The point of this curve closest to the other curve; pointOnOther gets its
  // partner on the other curve.
  OdGePoint3d closestPointTo(const OdGeCurve3d& other, OdGePoint3d& pointOnOther,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double distanceTo(const OdGeCurve3d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The closest point as a point on this curve (bound to it, with its
  // parameter).
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The closest pair of this curve and the other, each bound to its curve.
  void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Newton refinement of the pair given by the two points' parameters, within
  // the ranges (the intervals when null).
  void getLocalClosestPoints(const OdGeCurve3d& other, OdGePointOnCurve3d& approxOnThis,
                             OdGePointOnCurve3d& approxOnOther, const OdGeInterval* range1 = nullptr,
                             const OdGeInterval* range2 = nullptr,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;

  OdGeBoundBlock3d boundBlock(const OdGeInterval& range) const;
  OdGeBoundBlock3d boundBlock() const;
  OdGeBoundBlock3d orthoBoundBlock(const OdGeInterval& range) const;
  OdGeBoundBlock3d orthoBoundBlock() const;
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const;

  using OdGeEntity3d::isOn;
  bool isOn(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isPeriodic(double& period) const;

  double length(double fromParam, double toParam, double tol = 1e-10) const;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const;
  bool area(double fromParam, double toParam, double& value, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The degenerate entity as a new entity owned by the caller (null when
  // the curve is not degenerate or the implementation cannot give it).
  bool isDegenerate(OdGeEntity3d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The two pieces are new curves owned by the caller (null when none).
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const;
  // The foot of the perpendicular from the point, when it lies on the curve:
  // pointOnCurve is then bound to this curve at its parameter.
  bool getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve moved by distance in the plane of planeNormal; offsetCurves is
  // emptied and receives the new curves.
  void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal, OdGeCurve3dPtrArray& offsetCurves,
                        int extensionType, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Closest points when the curves are viewed along projectDirection.
  OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                 const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGePoint3d projClosestPointTo(const OdGeCurve3d& other, const OdGeVector3d& projectDirection,
                                 OdGePoint3d& pointOnOther, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                             OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getProjClosestPointTo(const OdGeCurve3d& other, const OdGeVector3d& projectDirection,
                             OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The point on this curve closest to the point within range (the interval
  // when null); approx is bound to this curve at its parameter.
  void getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3d& approx, const OdGeInterval* range = nullptr,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The curve projected onto the plane (along projectDirection, or the
  // plane's normal): a new curve owned by the caller, an OdGePosition3d when
  // the curve collapses to a point (a line projected along itself), null when
  // there is no projection.
  OdGeEntity3d* project(const OdGePlane& projectionPlane, const OdGeVector3d& projectDirection,
                        const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeEntity3d* orthoProject(const OdGePlane& projectionPlane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Shape tests: plane or line filled in when true.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isCoplanarWith(const OdGeCurve3d& other, OdGePlane& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve as simpler curves (new curves owned through the array), with
  // their indices in the curve; both arrays are emptied first.
  bool explode(OdGeCurve3dPtrArray& curves, OdGeIntArray& indices) const;
  // The curve converted: a new curve owned by the caller, or null.
  OdGeCurve3d* convertTo() const;

  bool hasStartPoint(OdGePoint3d& point) const;
  bool hasEndPoint(OdGePoint3d& point) const;
  OdGePoint3d evalPoint(double param) const;
  // values[0] the point (as a vector from the origin), values[1..numDeriv]
  // the derivatives; room for numDeriv + 1 entries. Nothing is written
  // without an implementation.
  void evaluate(double param, int numDeriv, OdGeVector3d* values) const;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;

  void getSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points,
                       OdGeDoubleArray* params = nullptr) const;
  void getSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points,
                       OdGeDoubleArray& params) const;
  void getSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points) const;
  void getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray& params) const;
  void getSamplePoints(int numSample, OdGePoint3dArray& points) const;

protected:
  OdGeCurve3d() = default;
  // The curve implementation; a foreign one (after a generic assignment
  // through the base) makes the not-implemented report and gives null.
  OdGeCurve3dImpl* curveImpl(const char* operation) const;

private:
  friend OdGeCurve3d* odGeWrapCurve3d(OdGeCurve3dImpl* impl);
};

// A public curve owning impl (null for a null impl).
OdGeCurve3d* odGeWrapCurve3d(OdGeCurve3dImpl* impl);
