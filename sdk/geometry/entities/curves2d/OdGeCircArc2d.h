// Public circular arc in 2d.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"

class OdGeCircArc2dImpl;
class OdGeLine2d;
class OdGeLinearEnt2d;

class OdGeCircArc2d : public OdGeCurve2d {
public:
  // The unit circle about the origin.
  OdGeCircArc2d();
  OdGeCircArc2d(const OdGeCircArc2d& source);
  // Through three points (see set).
  OdGeCircArc2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);
  // From a bulge (see set).
  OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool bulgeFlag = false);
  // Angles from the reference vector (see set); the defaults give the full
  // counter-clockwise circle.
  OdGeCircArc2d(const OdGePoint2d& centre, double radius, double startAng = 0.0, double endAng = 6.283185307179586,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // In place when both hold circular arcs; otherwise the generic assignment.
  OdGeCircArc2d& operator=(const OdGeCircArc2d& source);

  OdGePoint2d center() const;
  double radius() const;
  OdGeVector2d refVec() const;
  bool isClockWise() const;
  // The start angle from the x axis in [0, 2π) (measured clockwise for a
  // clockwise arc) and that angle plus the sweep.
  double startAng() const;
  double endAng() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

  // The full circle; a negative radius reverses both axes.
  OdGeCircArc2d& set(const OdGePoint2d& centre, double radius);
  OdGeCircArc2d& set(const OdGePoint2d& centre, double radius, double startAng, double endAng,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // The arc from startPoint to endPoint with the bulge (tan of a quarter of
  // the included angle; with bulgeFlag the height over the chord); positive
  // runs counter-clockwise. Equal points or a zero bulge report eInvalidInput.
  OdGeCircArc2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool bulgeFlag = false);
  // From p1 through p2 to p3; for collinear points the half circle on the
  // diameter p1-p3 from p1, for three equal points the unit circle.
  OdGeCircArc2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);
  OdGeCircArc2d& setCenter(const OdGePoint2d& centre);
  // |r| is stored; a negative radius turns the arc half a turn.
  OdGeCircArc2d& setRadius(double r);

  // Up to two crossings that lie on both curves.
  bool intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // True when the point lies on the circle within the point tolerance; line
  // then runs through the point along the tangent (otherwise unchanged).
  bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeCircArc2d& rotateBy(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);

private:
  OdGeCircArc2dImpl* circImpl(const char* operation) const;
};
