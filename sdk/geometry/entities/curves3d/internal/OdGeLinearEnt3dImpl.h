// Straight curves in 3d: the linear base (point P + t * D, D not normalised),
// the infinite line with the constant axis lines, and the segment.
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

class OdGeCurve2dImpl;
class OdGePlanarEntImpl;
class OdGePlaneImpl;
class OdGeLine3dImpl;

class OdGeLinearEnt3dImpl : public OdGeCurve3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLinearEnt3dImpl)

  OdGeLinearEnt3dImpl() = default;
  OdGeLinearEnt3dImpl(const OdGeLinearEnt3dImpl&) = default;
  OdGeLinearEnt3dImpl& operator=(const OdGeLinearEnt3dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLinearEnt3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLinearEnt3d; }
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeLinearEnt3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeLinearEnt3dImpl& reverseParam() override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Two linear entities in closed form; other curves by the generic search.
  void getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& thisParam,
                              double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeBoundBlock3dImpl& boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock3dImpl& orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnCurve(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosed(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  bool isPeriodic(double&) const override { return false; }
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  using OdGeCurve3dImpl::isDegenerate;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Pieces of a bounded entity as segments (null at or beyond an end).
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  // The two end points; the deviation is not used.
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;

  virtual OdGePoint3d projectPointWithParam(const OdGePoint3d& point, double& param, const OdGeInterval* range,
                                            const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint3d projectPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double paramOfProjectionInRange(const OdGePoint3d& point, const OdGeInterval* range,
                                          const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // (Q - P).D / (D.D), 0 for a direction shorter than the vector tolerance.
  virtual double paramOfProjection(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Within the point tolerance of the carrier line (false for a zero direction).
  virtual bool isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool intersectWith(const OdGeLinearEnt3dImpl& other, OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The common part of two colinear entities as a new segment or line owned
  // by the caller; false and null when there is none. A common part open at
  // one end would be a ray, which this library does not have:
  // not-implemented report.
  virtual bool overlap(const OdGeLinearEnt3dImpl& other, OdGeLinearEnt3dImpl*& result,
                       const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // pieces is emptied and receives one copy moved by distance along
  // unit(planeNormal x direction); eInvalidInput through the error callback
  // when that vector has no length (the copy then stays unmoved).
  void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                        std::vector<std::unique_ptr<OdGeCurve3dImpl>>& pieces, int extensionType,
                        const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The entity projected along direction onto the plane (planePoint,
  // planeNormal) as a new object owned by the caller: a line (a segment over
  // this segment's parameters for segments). A projection that collapses to a
  // point gives a position at it. A direction in the plane reports
  // eInvalidAxis (the error callback of the point projection).
  virtual OdGeEntity3dImpl* project(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                    const OdGeVector3d& projectDirection,
                                    const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The 2d entity with the x and y of the base point and direction, owned by
  // the caller: a segment over this interval, or a line. A half-open entity
  // would give a 2d ray, which this library does not have: not-implemented
  // report and null (unless its 2d direction has no length: a segment over
  // [0, 1]).
  virtual OdGeCurve2dImpl* convertTo2d() const;
  virtual bool isParallelToPlane(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isParallelTo(const OdGeLinearEnt3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPerpendicularToPlane(const OdGePlanarEntImpl& plane,
                                      const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPerpendicularTo(const OdGeLinearEnt3dImpl& other,
                                 const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isColinearTo(const OdGeLinearEnt3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The foot of the point when it lies within the entity (its parameter out).
  bool getNormalPoint(const OdGePoint3d& point, double& param,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Always straight: line becomes the line through the base point along the
  // direction.
  virtual bool isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Always planar: plane becomes the plane through the base point whose
  // normal is the direction's perpendicular vector.
  virtual bool isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Whether the entity lies in a plane: not-implemented report, false.
  using OdGeCurve3dImpl::isOn;
  virtual bool isOn(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Closest points of the two entities projected along a direction:
  // not-implemented report, false.
  virtual bool projIntersectWith(const OdGeLinearEnt3dImpl& other, const OdGeVector3d& projectDirection,
                                 OdGePoint3d& pointOnThis, OdGePoint3d& pointOnOther,
                                 const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The plane through point with the stored direction as normal.
  virtual void getPerpPlane(const OdGePoint3d& point, OdGePlaneImpl& plane) const;
  // The carrier line through pointOnLine along the unit direction.
  virtual void getLine(OdGeLine3dImpl& line) const;
  virtual OdGePoint3d pointOnLine() const { return m_point; }
  // Unit direction (the stored vector when it is of zero length).
  virtual OdGeVector3d direction() const;
  virtual void getPointAndVector(OdGePoint3d& point, OdGeVector3d& vector) const {
    point = m_point;
    vector = m_direction;
  }

protected:
  OdGePoint3d m_point;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

class OdGeLine3dImpl : public OdGeLinearEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLine3dImpl)

  OdGeLine3dImpl() = default;
  OdGeLine3dImpl(const OdGeLine3dImpl&) = default;
  OdGeLine3dImpl& operator=(const OdGeLine3dImpl&) = default;
  OdGeLine3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) { setFromPoints(p1, p2); }
  OdGeLine3dImpl(const OdGePoint3d& point, const OdGeVector3d& vector) { setFromPointVector(point, vector); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLine3d || OdGeLinearEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLine3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeLine3dImpl(*this); }
  // Both ends open; the interval's tolerance is kept.
  void getInterval(OdGeInterval& range) const override;
  bool isOnAtParam(double, const OdGeTolerance& = odGeGlobalTolerance) const override { return true; }
  bool hasStartPoint(OdGePoint3d&) const override { return false; }
  bool hasEndPoint(OdGePoint3d&) const override { return false; }

  virtual OdGeLine3dImpl& setFromPoints(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    return setFromPointVector(p1, p2 - p1);
  }
  virtual OdGeLine3dImpl& setFromPointVector(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_direction = vector;
    return *this;
  }
};

class OdGeLineSeg3dImpl : public OdGeLinearEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLineSeg3dImpl)

  OdGeLineSeg3dImpl() = default;
  OdGeLineSeg3dImpl(const OdGeLineSeg3dImpl&) = default;
  OdGeLineSeg3dImpl& operator=(const OdGeLineSeg3dImpl&) = default;
  OdGeLineSeg3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) { setFromPoints(p1, p2); }
  OdGeLineSeg3dImpl(const OdGePoint3d& point, const OdGeVector3d& vector) { setFromPointVector(point, vector); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLineSeg3d || OdGeLinearEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLineSeg3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeLineSeg3dImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeLineSeg3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPt, OdGePoint3d& endPt) const override;
  void getInterval(OdGeInterval& range) const override;
  OdGeLineSeg3dImpl& reverseParam() override;
  // Stores the bound values whatever the interval's flags say.
  bool setInterval(const OdGeInterval& range) override;
  OdGeLineSeg3dImpl& setInterval() override;
  using OdGeCurve3dImpl::distanceTo;
  double distanceTo(const OdGeEntity3d*, const OdGePoint3d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    return distanceToPoint(point, tol);
  }
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double length(double tol = 1e-10) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  using OdGeCurve3dImpl::isDegenerate;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool hasStartPoint(OdGePoint3d& point) const override {
    point = startPoint();
    return true;
  }
  bool hasEndPoint(OdGePoint3d& point) const override {
    point = endPoint();
    return true;
  }
  bool isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeVector3d direction() const override;

  virtual OdGePoint3d pointAtFraction(double t) const { return evalPoint(m_lower + t * (m_upper - m_lower)); }
  virtual OdGePoint3d startPoint() const;
  virtual OdGePoint3d endPoint() const;
  virtual OdGeLineSeg3dImpl& setFromPoints(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    return setFromPointVector(p1, p2 - p1);
  }
  virtual OdGeLineSeg3dImpl& setFromPointVector(const OdGePoint3d& point, const OdGeVector3d& vector);
  virtual OdGeLineSeg3dImpl& joinWith(const OdGeLineSeg3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  // Distance to the nearest point of the segment (to P for a zero direction).
  virtual double distanceToPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Distance to the carrier line (0 for points on the segment).
  double perpDistanceTo(const OdGePoint3d& point) const;

private:
  double m_lower = 0.0;
  double m_upper = 1.0;
};

// The constant axis lines through the origin.
const OdGeLine3dImpl& odGeStaticLineXAxis();
const OdGeLine3dImpl& odGeStaticLineYAxis();
const OdGeLine3dImpl& odGeStaticLineZAxis();
