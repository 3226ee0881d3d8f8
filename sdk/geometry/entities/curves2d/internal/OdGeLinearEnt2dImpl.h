// Straight curves in 2d: the linear base (P + t * D, D not normalised) and the
// infinite line with the constant x and y axis lines.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"

class OdGeLine2dImpl;

class OdGeLinearEnt2dImpl : public OdGeCurve2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLinearEnt2dImpl)

  OdGeLinearEnt2dImpl() = default;
  OdGeLinearEnt2dImpl(const OdGeLinearEnt2dImpl&) = default;
  OdGeLinearEnt2dImpl& operator=(const OdGeLinearEnt2dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLinearEnt2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLinearEnt2d; }
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeLinearEnt2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
  OdGeLinearEnt2dImpl& reverseParam() override;
  OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeCurve2dImpl::closestPointTo;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnCurve(const OdGeEntity2d* owner, const OdGePoint2d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosed(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  bool isPeriodic(double&) const override { return false; }
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The carrier line: this base point and direction; true.
  bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The parameter of the point's projection when that parameter is on the entity.
  bool getNormalPoint(const OdGePoint2d& point, double& param,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // One copy moved by distance to the left of the direction. A direction not
  // longer than the vector tolerance reports eInvalidInput (the copy then
  // stays unmoved).
  void getTrimmedOffset(double distance, OdGeCurve2dImplPieces& pieces, int extensionType,
                        const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Segments for bounded pieces, rays for open ones, with this entity's
  // points and parameters; both null when param is not strictly inside.
  void getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const override;
  // The piece over the range (bounded at both ends, else OdError eInfinite)
  // grown by 1e-8 beyond its ends and on both sides; a piece of no length
  // gets a 2e-8 square around its point.
  OdGeBoundBlock2dImpl& boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock2dImpl& orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;
  // The piece over a range bounded on both sides (eInvalidInput, thrown,
  // otherwise), in the coordinates of the matrix when given.
  OdGeExtents2d& getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                const OdGeMatrix2d* matrix = nullptr) const override;
  void evaluate(double param, int n, OdGeVector2d* values) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;
  // The target must be a 3d line (else OdError eNotThatKindOfClass, target
  // unchanged): it becomes (Px, Py, 0) along (Dx, Dy, 0).
  void convertTo3d(OdGeCurve3dImpl& target) const override;
  // The 3d twin (makeCurve3dOnXYPlane), owned by the caller.
  OdGeCurve3dImpl* convertTo3d() const override { return makeCurve3dOnXYPlane(); }

  virtual bool intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // A direction not longer than the vector tolerance reports eInvalidInput.
  // The common part of two colinear entities as a new object owned by the
  // caller (segment, ray or line); false and null when they are not colinear
  // or do not meet.
  virtual bool overlap(const OdGeLinearEnt2dImpl& other, OdGeLinearEnt2dImpl*& result,
                       const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPerpendicularTo(const OdGeLinearEnt2dImpl& other,
                                 const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The same answer as isParallelTo.
  virtual bool isColinearTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint2d pointOnLine() const { return m_point; }
  virtual OdGeVector2d direction() const;
  virtual double paramOfProjection(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnLine(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The line through point perpendicular to this one: direction (Dy, -Dx).
  void getPerpLine(const OdGePoint2d& point, OdGeLine2dImpl& line) const;
  void getLine(OdGeLine2dImpl& line) const;

protected:
  OdGePoint2d m_point;
  OdGeVector2d m_direction = OdGeVector2d(1.0, 0.0);
};

class OdGeLine2dImpl : public OdGeLinearEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLine2dImpl)

  OdGeLine2dImpl() = default;
  OdGeLine2dImpl(const OdGeLine2dImpl&) = default;
  OdGeLine2dImpl& operator=(const OdGeLine2dImpl&) = default;
  OdGeLine2dImpl(const OdGePoint2d& p1, const OdGePoint2d& p2) { setFromPoints(p1, p2); }
  OdGeLine2dImpl(const OdGePoint2d& point, const OdGeVector2d& vector) { setFromPointVector(point, vector); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLine2d || OdGeLinearEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLine2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeLine2dImpl(*this); }
  void getInterval(OdGeInterval& range) const override;
  double distanceTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnAtParam(double, const OdGeTolerance& = odGeGlobalTolerance) const override { return true; }
  bool hasStartPoint(OdGePoint2d&) const override { return false; }
  bool hasEndPoint(OdGePoint2d&) const override { return false; }
  // A new 3d line on the XY plane with the same parameters.
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override;

  virtual OdGeLine2dImpl& setFromPoints(const OdGePoint2d& p1, const OdGePoint2d& p2) {
    return setFromPointVector(p1, p2 - p1);
  }
  virtual OdGeLine2dImpl& setFromPointVector(const OdGePoint2d& point, const OdGeVector2d& vector) {
    m_point = point;
    m_direction = vector;
    return *this;
  }
};

// The constant x and y axis lines.
const OdGeLine2dImpl& odGeStaticLine2dXAxis();
const OdGeLine2dImpl& odGeStaticLine2dYAxis();
