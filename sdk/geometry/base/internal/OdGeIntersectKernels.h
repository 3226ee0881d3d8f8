// Closed-form kernels that intersect and test lines, planes, circles and
// ellipses. They hold no state, allocate nothing and never throw or report
// through the geometry error callback: degenerate input is answered through
// the result (false, a flag, or the line's own point).
//
// Every comparison is written so that a NaN input fails it: a kernel never
// reports a NaN or infinite point as a result.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

// Two planes (point, normal). A line: true, the point and the unit direction.
// Parallel planes: coincide = the planes are one plane, which is also the
// result. A zero normal gives false.
bool odGeIntersectPlanes(const OdGePoint3d& p1, const OdGeVector3d& n1, const OdGePoint3d& p2, const OdGeVector3d& n2,
                         bool& coincide, OdGePoint3d& linePoint, OdGeVector3d& lineDirection,
                         const OdGeTolerance& tol = odGeGlobalTolerance);

// Two 3d lines; d1 is unit. A crossing: true and the midpoint of the closest
// points. Parallel lines: coincide, which is also the result.
bool odGeIntersectLines3d(const OdGePoint3d& p1, const OdGeVector3d& d1, const OdGePoint3d& p2, const OdGeVector3d& d2,
                          bool& coincide, OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeIntersectLines2d(const OdGePoint2d& p1, const OdGeVector2d& d1, const OdGePoint2d& p2, const OdGeVector2d& d2,
                          bool& coincide, OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance);

// True when the lines (p1, d1) and (p2, d2) are one line.
bool odGeLinesCoincide(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGeVector3d& d1, const OdGeVector3d& d2,
                       const OdGeTolerance& tol = odGeGlobalTolerance);

// Distance of the point from the line not above dist. A zero direction stands
// for the line's point.
bool odGeIsPointOnLine(const OdGePoint3d& point, const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection,
                       double dist);
// Foot of the perpendicular from point; the line's point when the direction is
// not longer than tolValue.
void odGeProjectPointOnLine(OdGePoint3d& foot, const OdGePoint3d& point, const OdGePoint3d& linePoint,
                            const OdGeVector3d& lineDirection, double tolValue);
// The point lies in the circle's plane and on its rim within tolValue. A zero
// normal gives false.
bool odGeIsPointOnCircle(const OdGePoint3d& point, const OdGePoint3d& centre, const OdGeVector3d& normal, double radius,
                         double tolValue);

// One step a·t ≥ b of the clipping of a parameter range [low, high]; false
// when the range becomes empty.
bool odGeClipParamRange(double a, double b, double& low, double& high, double tolValue);
// Parameter range of the line P + t·D inside the box; false when it misses.
// range (two doubles) may be null.
bool odGeClipLineByBox2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& boxMin,
                         const OdGePoint2d& boxMax, double* range, const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeClipLineByBox3d(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& boxMin,
                         const OdGePoint3d& boxMax, double* range, const OdGeTolerance& tol = odGeGlobalTolerance);

// Circle (centre, normal, radius) and plane (point, normal).
bool odGeIntersectCirclePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal, const OdGePoint3d& centre,
                              const OdGeVector3d& circleNormal, double radius, bool& inPlane, OdGePoint3d points[2],
                              int& count, const OdGeTolerance& tol = odGeGlobalTolerance);

// Two coplanar circles.
bool odGeIntersectCircles2d(const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2, OdGePoint2d points[2],
                            int& count, bool& coincide, const OdGeTolerance& tol = odGeGlobalTolerance);
// Two circles in space, each given by centre, unit in-plane axes X and Y, unit
// normal and radius.
bool odGeIntersectCircles3d(const OdGePoint3d& c1, const OdGeVector3d& x1, const OdGeVector3d& y1,
                            const OdGeVector3d& n1, double r1, const OdGePoint3d& c2, const OdGeVector3d& x2,
                            const OdGeVector3d& y2, const OdGeVector3d& n2, double r2, OdGePoint3d points[2],
                            int& count, bool& coincide, const OdGeTolerance& tol = odGeGlobalTolerance);

// Line (point, unit direction) and circle in 2d. tangentPoint may be null.
bool odGeIntersectLineCircle2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& centre, double radius,
                               OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2], int& count,
                               const OdGeTolerance& tol = odGeGlobalTolerance);

// Line and the ellipse x² + b²·y² = a² in its own frame (b = major/minor).
bool odGeIntersectLineEllipseLocal(const OdGePoint2d& p, const OdGeVector2d& d, double a, double b,
                                   OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2], int& count,
                                   const OdGeTolerance& tol = odGeGlobalTolerance);
// The same with the ellipse placed by centre and unit axes X (major), Y.
bool odGeIntersectLineEllipse2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& centre,
                                const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis, double majorRadius,
                                double ratio, OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2],
                                int& count, const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeIntersectLineEllipse3d(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& centre,
                                const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, double majorRadius,
                                double ratio, OdGePoint3d* tangentPoint, bool& tangent, OdGePoint3d points[2],
                                int& count, const OdGeTolerance& tol = odGeGlobalTolerance);

// Ellipse (centre, unit axes, radii) and the plane through planePoint spanned
// by two vectors. An ellipse whose minor radius is within the point tolerance
// is treated as the segment along its major axis.
bool odGeIntersectEllipsePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeU, const OdGeVector3d& planeV,
                               const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, bool& coplanar, OdGePoint3d points[2],
                               int& count, const OdGeTolerance& tol = odGeGlobalTolerance);
