// Roots of the 2d implementation objects: the entity base and the curve base
// with its generic algorithms (end points, on-curve tests, sampled lengths and
// parameters at a length, sampling by count, extents).
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"  // ODGE_POOLED_OPERATORS
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"

class OdGeBoundBlock2dImpl;
class OdGeCurve2dImpl;
class OdGeCurve3dImpl;
class OdGeEntity2d;

using OdGeCurve2dImplPieces = std::vector<std::unique_ptr<OdGeCurve2dImpl>>;

class OdGeEntity2dImpl {
public:
  OdGeEntity2dImpl() = default;
  OdGeEntity2dImpl(const OdGeEntity2dImpl&) = default;
  OdGeEntity2dImpl& operator=(const OdGeEntity2dImpl&) = default;
  virtual ~OdGeEntity2dImpl() = default;

  virtual bool isKindOf(OdGe::EntityKind kind) const { return kind == OdGe::kEntity2d; }
  virtual OdGe::EntityKind type() const { return OdGe::kEntity2d; }
  virtual OdGeEntity2dImpl* copy() const;
  // False without a report.
  virtual bool isEqualTo(const OdGeEntity2dImpl&, const OdGeTolerance& = odGeGlobalTolerance) const { return false; }
  virtual OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm);
  virtual OdGeEntity2dImpl& translateBy(const OdGeVector2d& v);
  virtual OdGeEntity2dImpl& rotateBy(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  // Reflection in the line through point along direction.
  virtual OdGeEntity2dImpl& mirror(const OdGePoint2d& point, const OdGeVector2d& direction);
  virtual OdGeEntity2dImpl& scaleBy(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  virtual bool isOn(const OdGeEntity2d* owner, const OdGePoint2d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const;

protected:
  void reportNotImplemented(const char* qualifiedOperation) const;
};

class OdGeCurve2dImpl : public OdGeEntity2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeCurve2dImpl)

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCurve2d || OdGeEntity2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCurve2d; }
  OdGeEntity2dImpl* copy() const override;
  bool isOn(const OdGeEntity2d* owner, const OdGePoint2d& point,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  virtual void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const;
  virtual void getInterval(OdGeInterval& range) const;
  virtual OdGeCurve2dImpl& reverseParam();
  virtual bool setInterval(const OdGeInterval& range);
  virtual OdGeCurve2dImpl& setInterval();
  virtual double distanceTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                            const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The closest-point and parameter searches run the curve minimiser on the
  // curve carried on the XY plane.
  virtual OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point, double* param,
                                     const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Closest points to another curve: the not-implemented report
  // "OdGeCurve2dImpl::getClosestPointTo" (parameters left as they are).
  virtual void getClosestPointToCurve(const OdGeEntity2d* owner, const OdGeCurve2dImpl& other, double& thisParam,
                                      double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // getClosestPointToCurve from parameters 0; pointOnOther is the other's point.
  virtual OdGePoint2d closestPointToCurve(const OdGeEntity2d* owner, const OdGeCurve2dImpl& other,
                                          OdGePoint2d& pointOnOther,
                                          const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Not-implemented report; 0.
  virtual double distanceTo(const OdGeCurve2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Not-implemented report; false.
  virtual bool getNormalPoint(const OdGePoint2d& point, double& param,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Not-implemented reports (parameters left as they are).
  virtual void getLocalClosestPoints(const OdGeCurve2dImpl& other, double& thisParam, double& otherParam,
                                     const OdGeInterval* thisRange, const OdGeInterval* otherRange,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual void getLocalClosestPoints(const OdGePoint2d& point, double& param, const OdGeInterval* range,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve moved sideways by distance (positive: to the left of the
  // direction of increasing parameter); pieces is emptied first and receives
  // new objects. Not-implemented report here.
  virtual void getTrimmedOffset(double distance, OdGeCurve2dImplPieces& pieces, int extensionType,
                                const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve as simpler curves (new objects) with their indices in the
  // curve: not-implemented report here; false.
  virtual bool explode(const OdGeEntity2d* owner, OdGeCurve2dImplPieces& curves, OdGeIntArray& indices) const;
  virtual bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnCurve(const OdGeEntity2d* owner, const OdGePoint2d& point,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnWithParam(const OdGeEntity2d* owner, const OdGePoint2d& point, double& param,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPeriodic(double& period) const;
  // Lengths are sums of chords of the curve's own samples at deviation 0.
  virtual double length(double tol = 1e-10) const;
  virtual double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const;
  virtual double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const;
  virtual bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The entity the curve degenerates to, a new public entity owned by the
  // caller (not implemented here: false).
  virtual bool isDegenerate(OdGeEntity2d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Whether the curve's samples (deviation: the point tolerance) lie on one
  // line; that line's point and direction. An interval open at either end
  // reports eInvalidInput and answers false.
  virtual bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                        const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // |area| enclosed by the curve over [from, to] and the chord closing it
  // (a closed curve over its whole interval: the area it encloses), from the
  // curve's samples at the point tolerance.
  virtual bool area(const OdGeEntity2d* owner, double fromParam, double toParam, double& value,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The curve cut at param into two new curves owned by the caller; both
  // null when param is not strictly inside the interval (1e-10) or the curve
  // cannot be copied or narrowed.
  virtual void getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const;
  // Bounding blocks: the extents over the range grown by 1e-8 (box form), or
  // the same region as a parallelogram.
  virtual OdGeBoundBlock2dImpl& boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const;
  virtual OdGeBoundBlock2dImpl& boundBlock(OdGeBoundBlock2dImpl& block) const;
  virtual OdGeBoundBlock2dImpl& orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const;
  virtual OdGeBoundBlock2dImpl& orthoBoundBlock(OdGeBoundBlock2dImpl& block) const;
  virtual OdGeExtents2d& getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                        const OdGeMatrix2d* matrix = nullptr) const;
  virtual bool hasStartPoint(OdGePoint2d& point) const;
  virtual bool hasEndPoint(OdGePoint2d& point) const;
  virtual bool getPointAtNormalizedParam(OdGePoint2d& point, double t) const;
  virtual OdGePoint2d evalPointAtNormalizedParam(double t) const;
  virtual OdGePoint2d evalPointDerivs(double param, int n, OdGeVector2dArray& derivs) const;
  virtual OdGePoint2d evalPoint(double param) const;
  virtual void evaluate(double param, int n, OdGeVector2d* values) const;
  virtual void getSamplePointsInRange(double from, double to, double deviation, OdGePoint2dArray& points,
                                      OdGeDoubleArray* params) const;
  virtual void getSamplePointsByCount(int count, OdGePoint2dArray& points) const;
  virtual void getSamplePointsInRangeWithParams(double from, double to, double deviation, OdGePoint2dArray& points,
                                                OdGeDoubleArray& params) const;
  virtual void appendSamplePointsByCount(int count, OdGePoint2dArray& points) const;
  // Every concrete curve supplies its own sampler.
  virtual void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                                  OdGeDoubleArray* params) const = 0;
  // An equivalent 3d curve on the XY plane, owned by the caller:
  // not-implemented report and null here.
  virtual OdGeCurve3dImpl* convertTo3d() const;
  // Fills the given 3d curve with the equivalent on the XY plane:
  // not-implemented report here.
  virtual void convertTo3d(OdGeCurve3dImpl& target) const;
  // The curve as a 3d curve on the XY plane with the same parameters, owned by
  // the caller: a curve on the XY plane over a copy of this curve (null when
  // the curve cannot be copied). Classes with an exact 3d twin return it.
  virtual OdGeCurve3dImpl* makeCurve3dOnXYPlane() const;
};
