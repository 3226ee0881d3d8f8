// Polyline in 3d: straight segments through an ordered list of vertices,
// with one knot per vertex holding the vertex's parameter (the summed segment
// lengths before it when built from points).
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSplineEnt3dImpl.h"

class OdGePolyline2dImpl;

class OdGePolyline3dImpl : public OdGeSplineEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePolyline3dImpl)

  // No vertices, empty knots, an unbounded interval.
  OdGePolyline3dImpl() = default;
  // Shares the array; the knots become the arc lengths.
  explicit OdGePolyline3dImpl(const OdGePoint3dArray& points);
  // Copies count points (a negative count or a null pointer with a positive
  // count reports eInvalidInput and leaves the polyline empty).
  OdGePolyline3dImpl(int count, const OdGePoint3d* points);
  // The curve's sample points within the deviation; a curve whose interval is
  // open reports eInvalidInput and leaves the polyline empty.
  OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double deviation);
  // Knots taken unchanged, points shared, interval left unbounded.
  OdGePolyline3dImpl(const odGeKnots& knots, const OdGePoint3dArray& points);
  OdGePolyline3dImpl(const OdGePolyline3dImpl&) = default;
  OdGePolyline3dImpl& operator=(const OdGePolyline3dImpl&) = default;

  // Not a spline entity as far as kinds go, though it uses the spline layer.
  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPolyline3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPolyline3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGePolyline3dImpl(*this); }
  // Same vertex and knot counts, vertices within the point tolerance, knots
  // within its value; interval and periodic flag not compared.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Vertices only: knots and interval stay.
  OdGePolyline3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGePolyline3dImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& range) override;
  using OdGeCurve3dImpl::setInterval;

  // Oriented block from the principal axes of the piece's points (the
  // axis-aligned one when they cannot be found); eInfinite for an open range.
  OdGeBoundBlock3dImpl& boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock3dImpl& orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  // Over the range itself (an open range: over the interval).
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  // Exact: the segment nearest to the point. Fewer than two vertices throw
  // eInvalidIndex.
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The plane through the first vertex with the largest running normal; a
  // line or a point gives a plane containing it. False when empty or bent
  // out of the plane.
  bool isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Empty: eInvalidIndex.
  bool isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double&) const override { return false; }
  // The parameter is arc length: to - from (eInvalidInput first reported
  // when from > to + tol).
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  // Area of the planar polygon of the piece [from, to] (the whole polyline
  // when from == to); false when not planar.
  bool area(double fromParam, double toParam, double& value,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  // The vertices of [from, to] and its two ends; the deviation is not used.
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  // A new 2d polyline through the vertices' x and y (caller owns it).
  OdGePolyline2dImpl* convertTo2d() const;

  int order() const override { return 1; }
  int numControlPoints() const override { return static_cast<int>(m_vertices.size()); }
  // eInvalidIndex outside the vertices.
  OdGePoint3d controlPointAt(int index) const override;
  OdGePolyline3dImpl& setControlPointAt(int index, const OdGePoint3d& point) override;

  int numFitPoints() const { return numControlPoints(); }
  OdGePoint3d getFitPointAt(int index) const;
  // eInvalidInput reported, then eInvalidIndex thrown, outside the vertices.
  // The knots are not recomputed.
  OdGePolyline3dImpl& setFitPointAt(int index, const OdGePoint3d& point);
  // Extents over the range (useRange) or over its common part with the
  // interval (eInvalidInput thrown when there is none); with a matrix the
  // points are mapped by its inverse.
  OdGeExtents3d& getGeomExtentsOverRange(OdGeExtents3d& extents, const OdGeInterval& range, const OdGeMatrix3d* matrix,
                                         bool useRange) const;
  // Point and first derivative at t; segment gets the segment used (-1 or
  // count - 2 when none). Outside the knots the first or last non-degenerate
  // segment is extended.
  void evaluateWithSegment(double t, int n, OdGeVector3d* values, int& segment) const;

  const OdGePoint3dArray& vertices() const { return m_vertices; }

private:
  // Knot j = summed lengths up to vertex j; interval [0, last knot].
  void setArcLengthParameters();
  // The points of the piece [lower, upper]: all vertices for the whole knot
  // range, else both ends and the vertices between them.
  void piecePoints(const OdGeInterval& range, OdGePoint3dArray& points) const;
  // Nearest point of segments first..last (the first starting at `from`, the
  // last ending at `to`) and its segment parameter, unclamped.
  double nearestParam(const OdGePoint3d& point, int first, const OdGePoint3d& from, int last, const OdGePoint3d& to,
                      OdGePoint3d& nearest, const OdGeTolerance& tol) const;

  OdGePoint3dArray m_vertices;
};
