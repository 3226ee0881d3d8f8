// Circular arc (or whole circle) in 3d: one radius serves both semi-axes.
#pragma once

#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

class OdGeCircArc3dImpl : public EllipImpl<OdGeCurve3dImpl> {
public:
  ODGE_POOLED_OPERATORS(OdGeCircArc3dImpl)

  // The unit circle in the XY plane over [0, 2 pi].
  OdGeCircArc3dImpl() = default;
  OdGeCircArc3dImpl(const OdGeCircArc3dImpl&) = default;
  OdGeCircArc3dImpl& operator=(const OdGeCircArc3dImpl&) = default;
  OdGeCircArc3dImpl(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                    double startAng, double endAng, bool keepSigns = false) {
    set(centre, normal, refVec, radius, startAng, endAng, keepSigns);
  }
  OdGeCircArc3dImpl(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius) {
    setCircle(centre, normal, radius, false);
  }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCircArc3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCircArc3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeCircArc3dImpl(*this); }

  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Signed: negative when to < from.
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  // The circle's drawing rule (steps from the deviation relative to the radius).
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  double paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Here the arguments are the normal and the reference vector.
  void setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec) override;
  double majorRadius() const override { return m_minorRadius; }
  void setMajorRadius(double radius) override { m_minorRadius = radius; }

  double radius() const { return m_minorRadius; }
  void setRadius(double r) {
    if (r < 0.0) {
      m_majorAxis = -m_majorAxis;
      m_minorAxis = -m_minorAxis;
    }
    m_minorRadius = std::fabs(r);
  }
  const OdGeVector3d& refVec() const { return m_majorAxis; }

  OdGeCircArc3dImpl& set(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                         double radius, double startAng, double endAng, bool keepSigns = false);
  // A zero normal reports eInvalidInput; the axes are then zero and the arc
  // evaluates to its centre.
  OdGeCircArc3dImpl& setCircle(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius,
                               bool keepSign = false);
  // Grows this arc over the other, which must continue it on the same circle;
  // otherwise eInvalidInput is reported and the arc stays.
  OdGeCircArc3dImpl& joinWith(const OdGeCircArc3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeExtents3d getExactExtents() const;

  // Crossings with a linear entity (see intersectWithLinear).
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const {
    return intersectWithLinear(line, 1.0, count, p1, p2, tol);
  }
  // Crossings with another circular arc: up to two points on both arcs, one
  // for tangent circles. Coincident circles and zero normals give none.
  bool intersectWith(const OdGeCircArc3dImpl& other, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Closest points to another curve. Two coplanar circular arcs in closed
  // form (an intersection of the circles, else the points along the line of
  // centres; the nearest pair of end points when those fall off an arc or the
  // circles are concentric); other curves by the generic search.
  void getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& thisParam,
                              double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // The arc that starts at p1, passes through p2 and ends at p3, in the plane
  // of the three points and counter-clockwise about its normal. status is 0,
  // or 8 when the points are collinear (within 1e-10), coincident or not
  // finite; the arc is then unchanged.
  OdGeCircArc3dImpl& setThroughPointsWithStatus(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                                int& status);
  // The same; a failure is reported as eInvalidInput.
  OdGeCircArc3dImpl& setThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // The construction from three points: as setThroughPointsWithStatus, and on
  // failure the full circle with diameter p1-p3, else p1-p2, else the unit
  // circle. Nothing is reported.
  OdGeCircArc3dImpl& setThroughPointsOrFallback(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // The tangent line at a point of the circle: status 10 on the circle, 9
  // outside, 11 inside (false and the line unchanged off the circle).
  bool tangentWithStatus(const OdGePoint3d& point, OdGeLine3dImpl& line, const OdGeTolerance& tol, int& status) const;
  bool tangent(const OdGePoint3d& point, OdGeLine3dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The three-curve slot beside the tangent constructions: takes its seven
  // arguments and leaves the arc unchanged.
  void setNoOp(const OdGeCurve3dImpl&, const OdGeCurve3dImpl&, const OdGeCurve3dImpl&, double&, double&, double&,
               bool&) {}

  // Circles of more turns than this are not sampled.
  static constexpr double kMaxSampledTurns = 1000.0;
};

// The perpendicular of a normal by the arbitrary-axis rule (zero for a zero normal).
OdGeVector3d odGeArbitraryRefVec(const OdGeVector3d& normal);
