// Circular arc (or whole circle) in 2d: one radius serves both semi-axes.
// majorAxis is the reference vector (angle 0); minorAxis is it turned by +pi/2
// (counter-clockwise arc) or -pi/2 (clockwise arc).
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"

class OdGeLine2dImpl;

class OdGeCircArc2dImpl : public EllipImpl2d<OdGeCircArc3dImpl> {
public:
  ODGE_POOLED_OPERATORS(OdGeCircArc2dImpl)

  // The unit circle about the origin over [0, 2 pi].
  OdGeCircArc2dImpl() = default;
  OdGeCircArc2dImpl(const OdGeCircArc2dImpl&) = default;
  OdGeCircArc2dImpl& operator=(const OdGeCircArc2dImpl&) = default;
  // The whole circle; the radius is stored as given (a negative one stays).
  OdGeCircArc2dImpl(const OdGePoint2d& centre, double radius);
  // As setFromBulge, from the unit circle.
  OdGeCircArc2dImpl(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool bulgeFlag) {
    setFromBulge(startPoint, endPoint, bulge, bulgeFlag);
  }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCircArc2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCircArc2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeCircArc2dImpl(*this); }

  double radius() const { return minorRadius(); }
  // |r| is stored; a negative radius reverses both axes (half a turn).
  void setRadius(double r) { m_arc.setRadius(r); }
  OdGeVector2d refVec() const { return majorAxis(); }
  // The start angle from the x axis in [0, 2 pi), measured clockwise for a
  // clockwise arc; the end angle is it plus the sweep.
  double startAng() const;
  double endAng() const;

  // Crossings with another circular arc: up to two points on both arcs
  // (coincident circles give none); count holds the number kept.
  bool intersectWith(const OdGeCircArc2dImpl& other, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Crossings with a linear entity; a touching line gives one point.
  bool intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const {
    return intersectWithLinear(line, 1.0, count, p1, p2, tol);
  }
  // The tangent line at a point of the circle (any range or orientation):
  // status 10 and true on the circle; 9 outside and 11 inside, false and the
  // line unchanged.
  bool tangentWithStatus(const OdGePoint2d& point, OdGeLine2dImpl& line, const OdGeTolerance& tol, int& status) const;
  bool tangent(const OdGePoint2d& point, OdGeLine2dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The rest of the circle, from the same start point in the other direction.
  OdGeCircArc2dImpl& makeComplement();

  // The arc from startPoint to endPoint with the bulge (tangent of a quarter
  // of the included angle; with bulgeFlag, the height over the chord): a
  // positive bulge runs counter-clockwise. Equal or non-finite points, a bulge
  // within 1e-10 of 0 or a non-finite result report eInvalidInput and change
  // nothing.
  OdGeCircArc2dImpl& setFromBulge(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag);
  // The arc that starts at p1, passes p2 and ends at p3. status 0, or 8 for
  // collinear (within the vector tolerance of the bisector directions),
  // coincident or non-finite points (the arc unchanged).
  OdGeCircArc2dImpl& setThroughPointsWithStatus(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                                                int& status);
  // The same; when there is no such arc: three equal points give the unit
  // circle, otherwise the half circle on the diameter p1-p3 (p1-p2 when p1
  // equals p3) from p1. Non-finite points report eInvalidInput (unchanged).
  OdGeCircArc2dImpl& setThroughPoints(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);
  // Angles from the reference vector; a negative radius reverses both axes;
  // when start > end, end is raised by whole turns.
  OdGeCircArc2dImpl& set(const OdGePoint2d& centre, double radius, double startAng, double endAng,
                         const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // The whole circle, axes (1, 0) and (0, 1) (both reversed for a negative radius).
  OdGeCircArc2dImpl& setCircle(const OdGePoint2d& centre, double radius);
};
