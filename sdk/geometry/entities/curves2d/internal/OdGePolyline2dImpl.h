// Two-dimensional polyline parametrised by chord length, and the segment
// chain that adds one bulge per segment (a circular arc where non-zero). The
// knots (one per vertex) and the interval are those of the spline base.
#pragma once

#include <vector>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeSplineEnt2dImpl.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"

class OdGePolyline2dImpl : public OdGeSplineEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePolyline2dImpl)

  OdGePolyline2dImpl();
  explicit OdGePolyline2dImpl(const OdGePoint2dArray& vertices);
  OdGePolyline2dImpl(const OdGePolyline2dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPolyline2d || OdGeSplineEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPolyline2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGePolyline2dImpl(*this); }
  // Same kind, same vertex count, every vertex equal within the tolerance.
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getInterval(OdGeInterval& range) const override { range = m_interval; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // values[0] the point, values[1] the first derivative; higher ones are 0.
  void evaluate(double param, int n, OdGeVector2d* values) const override;

  // Knot j = cumulative length up to vertex j (chord, or arc for a bulged
  // segment); interval [0, last knot].
  void refreshParameters();
  const OdGeInterval& getInterval() const { return m_interval; }
  const OdGePoint2dArray& vertices() const { return m_vertices; }
  int numControlPoints() const override { return static_cast<int>(m_vertices.size()); }
  // Stores the interval as given (no reparametrisation).
  bool setInterval(const OdGeInterval& range) override {
    m_interval = range;
    return true;
  }
  using OdGeSplineEnt2dImpl::setInterval;
  // 0 without vertices, else the interval's bounds.
  double startParam() const override { return m_vertices.isEmpty() ? 0.0 : m_interval.lowerBound(); }
  double endParam() const override { return m_vertices.isEmpty() ? 0.0 : m_interval.upperBound(); }

  // Point (and first derivative when n > 0) at x; outside the range the first
  // or last non-empty span is extrapolated. segment gets the span index.
  OdGePoint2d evaluateWithSegment(double x, int n, OdGeVector2d* derivative, int& segment) const;
  OdGePoint2d evalPoint(double x) const override;

  OdGePolyline2dImpl& reverseParam() override;
  OdGePolyline2dImpl& transformBy(const OdGeMatrix2d& m) override;
  // Parameter of the point of the polyline nearest to p.
  virtual double paramOfWithTol(const OdGePoint2d& p, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The parameter of the nearest point within range (the whole interval
  // without one), clamped into the range.
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The line through the first vertex and the last one that differs from it;
  // true when every inner vertex lies on it within the tolerance.
  bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDir,
                const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // |area| of the closed outline of [from, to] (the whole polyline when
  // from == to or [from, to] is the interval). false when the range cannot be
  // cut out.
  bool area(double from, double to, double& value) const;
  bool area(const OdGeEntity2d*, double from, double to, double& value, const OdGeTolerance&) const override {
    return area(from, to, value);
  }
  // Samples [from, to] (from == to: the whole curve) so that no chord of an
  // arc strays more than epsilon from it; params gets the chain parameters.
  void appendSamplePoints(double from, double to, double epsilon, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;

  OdGePoint2d startPoint() const override;  // eInvalidIndex when empty
  OdGePoint2d endPoint() const override;    // eInvalidIndex when empty
  OdGePoint2d controlPointAt(int index) const override;
  // Knots are not recomputed.
  OdGePolyline2dImpl& setControlPointAt(int index, const OdGePoint2d& p) override;
  // target must be a 3d polyline (else eNotThatKindOfClass is thrown); it
  // becomes the polyline of the vertices lifted to z = 0.
  void convertTo3d(OdGeCurve3dImpl& target) const;
  // A new 3d polyline of the lifted vertices; the same for the 3d form in
  // the XY plane.
  OdGeCurve3dImpl* convertTo3d() const override;
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override { return convertTo3d(); }

  // The polyline cut at t into two new polylines (segment chains for a
  // chain, arcs cut with their bulges) that keep the parameters they had;
  // both null unless t lies strictly inside (1e-10) the knot range.
  void getSplitCurves(double t, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const override;

  // Blocks over a range bounded on both sides (eInfinite, thrown, otherwise)
  // holding the vertices of the range and the points at its ends (and the
  // far points of a chain's arcs): oriented along the principal axes of
  // those points, or axis-aligned; both grown by 1e-8.
  OdGeBoundBlock2dImpl& boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock2dImpl& orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;

  // Signed area (counter-clockwise positive) of the closed outline through the
  // vertices, arcs of non-zero bulges included.
  static double polygonArea(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);

protected:
  virtual const OdGeDoubleArray* bulgeArray() const { return nullptr; }
  virtual bool chainClosed() const { return false; }
  // The vertices evaluation walks: the stored ones, and for a closed chain
  // whose ends differ the closing vertex as well.
  virtual const OdGePoint2dArray& walkVertices() const { return m_vertices; }
  // Called after the vertices changed.
  virtual void verticesChanged() {}
  // The parameter of the point nearest to p over segments s0 .. s1, the first
  // starting at its local parameter u0 and the last ending at u1 (arcs of
  // bulged segments followed as arcs).
  double nearestParam(const OdGePoint2d& p, int s0, double u0, int s1, double u1) const;
  // The points a block over the range must hold, and the arcs (segment,
  // local start, local end) whose far points along given axes it must hold too.
  struct RangeArc {
    int segment;
    double u0, u1;
  };
  void rangePoints(const OdGeInterval& range, OdGePoint2dArray& points, std::vector<RangeArc>& arcs) const;
  void addArcExtremes(const std::vector<RangeArc>& arcs, const OdGeVector2d axes[2], OdGePoint2dArray& points) const;
  // Vertices and bulges of [from, to]; false when they cannot be cut out.
  bool extractRange(double from, double to, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;

  OdGePoint2dArray m_vertices;
};

// Polyline with one bulge (tan of a quarter of the sweep, positive
// counter-clockwise) per segment and a closed flag; a closed chain whose ends
// differ has a closing segment that takes the last bulge.
class OdGeSegmentChain2dImpl : public OdGePolyline2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeSegmentChain2dImpl)

  // Entity kind of the segment chain, outside the public kind table.
  static constexpr int kSegmentChain2dKind = 82;

  // Knots are the cumulative lengths of the segments, arcs measured along
  // the arc; evaluation follows the arcs.
  OdGeSegmentChain2dImpl(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, bool closed);
  OdGeSegmentChain2dImpl(const OdGeSegmentChain2dImpl&) = default;
  OdGe::EntityKind type() const override { return static_cast<OdGe::EntityKind>(kSegmentChain2dKind); }
  // Arcs have no 3d polyline form: the chain's 3d form is its curve on the
  // XY plane (same parameters), for both conversions.
  OdGeCurve3dImpl* convertTo3d() const override { return OdGeCurve2dImpl::makeCurve3dOnXYPlane(); }
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override { return OdGeCurve2dImpl::makeCurve3dOnXYPlane(); }
  bool isKindOf(OdGe::EntityKind kind) const override {
    return static_cast<int>(kind) == kSegmentChain2dKind || OdGePolyline2dImpl::isKindOf(kind);
  }
  OdGeEntity2dImpl* copy() const override { return new OdGeSegmentChain2dImpl(*this); }
  bool isClosed(const OdGeTolerance& = odGeGlobalTolerance) const override { return m_closed; }
  const OdGeDoubleArray& bulges() const { return m_bulges; }
  // As the polyline's, and the same closed flag and bulges (exactly; a
  // missing entry counts as 0).
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Runs the chain the other way: vertices reversed, each arc's bulge moved
  // to its reversed segment and negated (the closing segment's stays last),
  // knots remeasured from the same start.
  OdGeSegmentChain2dImpl& reverseParam() override;

protected:
  const OdGeDoubleArray* bulgeArray() const override { return &m_bulges; }
  bool chainClosed() const override { return m_closed; }
  const OdGePoint2dArray& walkVertices() const override { return m_walk; }
  void verticesChanged() override;

private:
  OdGeDoubleArray m_bulges;
  bool m_closed;
  // The stored vertices plus, for a closed chain whose ends differ (or whose
  // bulge list has an entry for the closing segment), a copy of the first.
  OdGePoint2dArray m_walk;
};
