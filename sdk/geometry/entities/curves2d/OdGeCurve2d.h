// Public base of the 2d curves: forwards each curve operation to the 2d curve
// implementation it owns.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/entities/common/OdGeEntity2d.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"

class OdGeBoundBlock2d;
class OdGeCurve2dImpl;
class OdGeCurve3d;
class OdGeLine2d;
class OdGePointOnCurve2d;

class OdGeCurve2d : public OdGeEntity2d {
public:
  OdGeCurve2d(const OdGeCurve2d& source);
  // Both plain 2d curves (kind kCurve2d): nothing to copy. Otherwise the
  // generic assignment.
  OdGeCurve2d& operator=(const OdGeCurve2d& source);

  void getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const;
  void getInterval(OdGeInterval& range) const;
  OdGeCurve2d& reverseParam();
  bool setInterval(const OdGeInterval& range);
  OdGeCurve2d& setInterval();

  double distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double paramOf(const OdGePoint2d& point, const OdGeInterval& range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Closest points of this curve and another (none of the base curves
  // implements them: the not-implemented report).
  OdGePoint2d closestPointTo(const OdGeCurve2d& other, OdGePoint2d& pointOnOther,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getClosestPointTo(const OdGeCurve2d& other, OdGePointOnCurve2d& pointOnThis, OdGePointOnCurve2d& pointOnOther,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // pointOnCurve is bound to this curve at the closest point's parameter.
  void getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Local searches from the parameters the point-on-curve objects hold.
  void getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2d& approx, const OdGeInterval* range = nullptr,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getLocalClosestPoints(const OdGeCurve2d& other, OdGePointOnCurve2d& approxOnThis,
                             OdGePointOnCurve2d& approxOnOther, const OdGeInterval* range1 = nullptr,
                             const OdGeInterval* range2 = nullptr,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Bounding blocks over the range intersected with the curve's interval
  // (without a range: the whole curve): axis-aligned box, or the same region
  // in parallelogram form.
  OdGeBoundBlock2d boundBlock() const;
  OdGeBoundBlock2d boundBlock(const OdGeInterval& range) const;
  OdGeBoundBlock2d orthoBoundBlock() const;
  OdGeBoundBlock2d orthoBoundBlock(const OdGeInterval& range) const;

  // The curve cut at param; the pieces are new curves owned by the caller,
  // null when the parameter is not inside the interval.
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const;
  // Whether the curve is straight; line receives its carrier line.
  bool isLinear(OdGeLine2d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The equivalent 3d curve on the XY plane, owned by the caller (null when
  // the curve has none).
  OdGeCurve3d* convertTo3d() const;
  // Fills curve (which must be of the matching 3d kind, else OdError
  // eNotThatKindOfClass) with the equivalent on the XY plane.
  void convertTo3d(OdGeCurve3d& curve) const;
  // Area between the curve over [startParam, endParam] and its chord.
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  using OdGeEntity2d::isOn;
  bool isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isOn(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isPeriodic(double& period) const;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // entity: the entity the curve degenerates to (a new object owned by the
  // caller), or null.
  bool isDegenerate(OdGeEntity2d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  double length(double tol = 1e-10) const;
  double length(double fromParam, double toParam, double tol = 1e-10) const;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const;

  bool hasStartPoint(OdGePoint2d& point) const;
  bool hasEndPoint(OdGePoint2d& point) const;
  OdGePoint2d evalPoint(double param) const;
  // values[0] the point (as a vector from the origin), values[1..numDeriv]
  // the derivatives; room for numDeriv + 1 entries. Nothing is written
  // without an implementation.
  void evaluate(double param, int numDeriv, OdGeVector2d* values) const;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;
  // The point at the parameter (1 - t) * upper + t * lower: t = 0 gives the
  // end of the interval, t = 1 its start. t outside [0, 1] throws
  // eNotApplicable, an interval open at either end eCurveEndsMissed.
  OdGePoint2d pointAtFraction(double t) const;

  OdGeExtents2d getGeomExtents(const OdGeInterval& range, const OdGeMatrix2d* matrix = nullptr) const;

  // points (and params) are emptied first.
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray* params = nullptr) const;
  // Appended to what the arrays hold.
  void appendSamplePoints(int numSample, OdGePoint2dArray& points) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const;

protected:
  OdGeCurve2d() = default;
  // A new public curve owning impl (null for null).
  static OdGeCurve2d* wrap(OdGeCurve2dImpl* impl);
  // The curve implementation; a foreign one makes the not-implemented report
  // and gives null.
  OdGeCurve2dImpl* curveImpl(const char* operation) const;

private:
  friend OdGeCurve2d* odGeWrapCurve2d(OdGeCurve2dImpl* impl);
};

// A public curve owning impl (null for a null impl).
OdGeCurve2d* odGeWrapCurve2d(OdGeCurve2dImpl* impl);
