// Elliptical arc helpers: principal-axis repair, tangent parameters and the
// inside test, on the stored data of an arc.
//
// The arc's point at parameter t is
//   centre + majorRadius·cos(t + baseAngle)·majorAxis + minorRadius·sin(t + baseAngle)·minorAxis.
#pragma once

#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/base/OdGePoint3d.h"

struct OdGeEllipArcData {
  OdGePoint3d centre;
  OdGeVector3d majorAxis;  // unit
  OdGeVector3d minorAxis;  // unit
  double majorRadius = 0.0;
  double minorRadius = 0.0;
  double startParam = 0.0;
  double endParam = 0.0;
  double baseAngle = 0.0;

  OdGePoint3d pointAt(double param) const;

  // Angles seen by callers: base angle + stored parameter.
  double startAng() const { return baseAngle + startParam; }
  double endAng() const { return baseAngle + endParam; }
  // majorAxis × minorAxis (not normalised).
  OdGeVector3d normal() const { return majorAxis.crossProduct(minorAxis); }
  // |majorAxis·minorAxis| ≤ vectorTolerance and |R − r| ≤ pointTolerance.
  bool isCircular(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // When start > end, end is raised by whole turns (a fraction of a turn
  // counts as a whole one); then both are stored relative to the base angle.
  void setAngles(double start, double end);
  // |r| is stored; a negative radius reverses its axis.
  void setMinorRadius(double r);
  void setMajorRadius(double r);
  // The unit tangent at an angle (relative to the base angle); eInvalidInput
  // when it vanishes.
  OdGeVector3d tangentAt(double angle) const;
};

// Recovers principal axes from conjugate semi-diameters, keeping the plane
// orientation, the start point and the sweep. Returns 0 (also when nothing had
// to change) or 13 for degenerate semi-diameters (the data is then unchanged).
int odGeOrthogonalizeEllipAxes(OdGeEllipArcData& arc, const OdGeTolerance& tol = odGeGlobalTolerance);

// Appends the parameters within the arc where the tangent is parallel to
// direction (along it, then against it). Returns 0, or 147 when the direction
// has no component in the arc's plane (nothing appended).
int odGeEllipArcTangentParams(const OdGeEllipArcData& arc, const OdGeVector3d& direction, OdGeDoubleArray& params);

// Whether the point lies inside the full ellipse (radially, within pointTolerance).
bool odGeEllipArcIsInside(const OdGeEllipArcData& arc, const OdGePoint3d& point,
                          const OdGeTolerance& tol = odGeGlobalTolerance);
