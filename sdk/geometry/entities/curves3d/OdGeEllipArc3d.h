// Public elliptical arc in 3d.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"

class OdGeEllipArc3dImpl;
class OdGeLinearEnt3d;
class OdGePlane;

class OdGeEllipArc3d : public OdGeCurve3d {
public:
  // The unit circle in the XY plane over [0, 2π].
  OdGeEllipArc3d();
  OdGeEllipArc3d(const OdGeEllipArc3d& source);
  // The whole ellipse (start 0, end 2π).
  OdGeEllipArc3d(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius);
  OdGeEllipArc3d(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng);
  // In place when both hold elliptical arcs; otherwise the generic assignment.
  OdGeEllipArc3d& operator=(const OdGeEllipArc3d& source);

  OdGePoint3d center() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  // Base angle plus the stored start / end parameter.
  double startAng() const;
  double endAng() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  // majorAxis × minorAxis (not normalised).
  OdGeVector3d normal() const;
  // |majorAxis·minorAxis| ≤ vectorTolerance and |R − r| ≤ pointTolerance.
  bool isCircular(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The unit tangent at an angle: −R·sin θ·major + r·cos θ·minor, θ = angle +
  // base angle; eInvalidInput when it vanishes.
  OdGeVector3d tangentAt(double angle) const;

  // When start > end, end is raised by whole turns.
  // plane becomes the plane of the arc: origin the centre, axes the major and
  // minor axes.
  void getPlane(OdGePlane& plane) const;
  OdGeEllipArc3d& setAngles(double startAng, double endAng);
  // Joining another arc onto this one: no elliptical arc implements it; the
  // not-implemented report, the arc unchanged.
  OdGeEllipArc3d& joinWith(const OdGeEllipArc3d& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  // Crossings with a linear entity (within its bounds and on the arc): count
  // 0 to 2, p1 first; false when there is none.
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Crossings with another bounded curve by the generic curve-curve
  // intersector: numInt is the number of points found, p1 the first and, when
  // there are exactly two, p2 the second. A curve with an open interval gets
  // the not-implemented report.
  bool intersectWith(const OdGeCurve3d& curve, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Makes the axes principal (perpendicular) again after an oblique
  // transform, keeping the points of the arc; eDegenerateGeometry reported
  // for degenerate axes (the arc is then unchanged).
  OdGeEllipArc3d& orthogonalizeAxes(const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeEllipArc3d& setCenter(const OdGePoint3d& centre);
  // |r| is stored; a negative radius reverses its axis.
  OdGeEllipArc3d& setMinorRadius(double r);
  OdGeEllipArc3d& setMajorRadius(double r);
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  OdGeEllipArc3d& set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius);
  OdGeEllipArc3d& set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);

private:
  OdGeEllipArc3dImpl* arcImpl(const char* operation) const;
};
