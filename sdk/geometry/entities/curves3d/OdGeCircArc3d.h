// Public circular arc in 3d.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/runtime/base/OdResult.h"

class OdGeCircArc3dImpl;
class OdGeLine3d;
class OdGeLinearEnt3d;

class OdGeCircArc3d : public OdGeCurve3d {
public:
  // The unit circle in the XY plane.
  OdGeCircArc3d();
  OdGeCircArc3d(const OdGeCircArc3d& source);
  OdGeCircArc3d(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAng, double endAng);
  // The full circle.
  OdGeCircArc3d(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius);
  // Through three points (see set); for collinear points the full circle
  // with diameter p1-p3 (else p1-p2, else the unit circle), without a report.
  OdGeCircArc3d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // In place when both hold circular arcs; otherwise the generic assignment.
  OdGeCircArc3d& operator=(const OdGeCircArc3d& source);

  OdGePoint3d center() const;
  OdGeVector3d normal() const;
  OdGeVector3d refVec() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;

  OdGeCircArc3d& set(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                     double startAng, double endAng);
  // The full circle; the radius is stored as its absolute value.
  OdGeCircArc3d& set(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius);
  // The arc from p1 through p2 to p3, counter-clockwise about its normal.
  // Collinear or coincident points report eInvalidInput and leave the arc.
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // The same; status gets eInvalidInput for such points instead of a report,
  // eOk otherwise.
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, OdResult& status);
  // |r| is stored; a negative radius turns the arc half a turn about its normal.
  OdGeCircArc3d& setRadius(double r);
  // Crossings with a linear entity (within its bounds and on the arc): count
  // 0 to 2, p1 first; false when there is none.
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Crossings with another circular arc: up to two points on both arcs, one
  // for tangent circles; coincident circles give none.
  bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Grows this arc over the other, which must continue it on the same circle.
  OdGeCircArc3d& joinWith(const OdGeCircArc3d& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  // True when the point lies on the circle within the point tolerance; line
  // then runs through the point along the tangent (otherwise it is unchanged).
  bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The corners of the arc's axis-aligned extents; the centre twice for a
  // radius within ±1e-10.
  void getExtentsCorners(OdGePoint3d& minPt, OdGePoint3d& maxPt) const;

private:
  OdGeCircArc3dImpl* circImpl(const char* operation) const;
};
