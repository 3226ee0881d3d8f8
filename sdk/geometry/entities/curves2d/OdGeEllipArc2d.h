// Public elliptical arc in 2d.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"

class OdGeCircArc2d;
class OdGeEllipArc2dImpl;

class OdGeEllipArc2d : public OdGeCurve2d {
public:
  // The unit circle about the origin over [0, 2π].
  OdGeEllipArc2d();
  OdGeEllipArc2d(const OdGeEllipArc2d& source);
  // The same circle in axis-aligned form (see set).
  explicit OdGeEllipArc2d(const OdGeCircArc2d& arc);
  // The whole ellipse (start 0, end 2π).
  OdGeEllipArc2d(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius);
  OdGeEllipArc2d(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng);
  // In place when both hold elliptical arcs; otherwise the generic assignment.
  OdGeEllipArc2d& operator=(const OdGeEllipArc2d& source);

  OdGePoint2d center() const;
  OdGeVector2d majorAxis() const;
  OdGeVector2d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  // Base angle plus the stored start / end parameter.
  double startAng() const;
  double endAng() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  // majorAxis × minorAxis < 0.
  bool isClockWise() const;

  // When start > end, end is raised by whole turns.
  OdGeEllipArc2d& setAngles(double startAng, double endAng);
  OdGeEllipArc2d& setCenter(const OdGePoint2d& centre);
  // |r| is stored; a negative radius reverses its axis.
  OdGeEllipArc2d& setMinorRadius(double r);
  OdGeEllipArc2d& setMajorRadius(double r);
  OdGeEllipArc2d& setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis);
  OdGeEllipArc2d& set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius);
  OdGeEllipArc2d& set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);
  // The circle of the arc in axis-aligned form: axes (1, 0) and (0, 1), or
  // (0, −1) for a clockwise arc, over the parameters of the same points.
  OdGeEllipArc2d& set(const OdGeCircArc2d& arc);

private:
  OdGeEllipArc2dImpl* arcImpl(const char* operation) const;
};
