// Builders of straight curves: the straight iso-lines of surfaces whose
// iso-lines in one direction are lines, lines, rays and segments from a point,
// a direction and an interval, segments that pass two points at two given
// parameters, and the point of an ellipse at an angle.
//
// Each builder first describes its result as an OdGeLinearCurve2d/3d record:
// the kind (line, ray or segment), origin, direction (not normalised) and the
// parameter interval; the point at t is origin + t · direction. The builders
// with the plain names return the public line, ray or segment made from that
// record (owned by the caller).
#pragma once

#include <memory>

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

template <class P, class V>
struct OdGeLinearCurveT {
  OdGe::EntityKind kind;
  P origin;
  V direction;
  OdGeInterval interval;
  P evalPoint(double t) const { return origin + direction * t; }
};
using OdGeLinearCurve2d = OdGeLinearCurveT<OdGePoint2d, OdGeVector2d>;  // kinds kLine2d, kRay2d, kLineSeg2d
using OdGeLinearCurve3d = OdGeLinearCurveT<OdGePoint3d, OdGeVector3d>;  // kinds kLine3d, kRay3d, kLineSeg3d

// The unbounded iso-line at u = value (uFixed) or v = value: through the
// surface point at (value, 0) or (0, value), along ∂S/∂v or ∂S/∂u. Null when
// that derivative is zero (an apex or a pole) or the surface is null.
std::unique_ptr<OdGeLinearCurve3d> odGeStraightIsoLineRecord(const OdGeSurfaceAccess* surface, bool uFixed,
                                                             double value);
std::unique_ptr<OdGeLine3d> odGeStraightIsoLine(const OdGeSurfaceAccess* surface, bool uFixed, double value);
// The segment of the iso-line over range (bounded on both sides). NURBS
// surfaces: the segment between the surface points at the range's ends. The
// public form is null for a range open at either end.
std::unique_ptr<OdGeLinearCurve3d> odGeStraightIsoLineInRangeRecord(const OdGeSurfaceAccess* surface, bool uFixed,
                                                                    double value, const OdGeInterval& range);
std::unique_ptr<OdGeLineSeg3d> odGeStraightIsoLineInRange(const OdGeSurfaceAccess* surface, bool uFixed, double value,
                                                          const OdGeInterval& range);

// Line, ray or segment by the interval's bounded ends (both: a segment over
// the interval; upper only: a ray ending at the upper bound; lower only: a
// ray starting at the lower bound; neither: the line).
std::unique_ptr<OdGeLinearCurve2d> odGeLinearCurveRecord2d(const OdGePoint2d& point, const OdGeVector2d& direction,
                                                           const OdGeInterval& interval);
std::unique_ptr<OdGeLinearCurve3d> odGeLinearCurveRecord3d(const OdGePoint3d& point, const OdGeVector3d& direction,
                                                           const OdGeInterval& interval);
// The public line (OdGeLine2d/3d), ray (OdGeRay2d/3d) or segment
// (OdGeLineSeg2d/3d).
std::unique_ptr<OdGeCurve2d> odGeLinearCurve2d(const OdGePoint2d& point, const OdGeVector2d& direction,
                                               const OdGeInterval& interval);
std::unique_ptr<OdGeCurve3d> odGeLinearCurve3d(const OdGePoint3d& point, const OdGeVector3d& direction,
                                               const OdGeInterval& interval);

// The segment whose point at t0 is p0 and at t1 is p1. A t0 below -1e99 or t1
// above 1e99 leaves that end unbounded: the public form is then a ray (one end
// open) or a line (both open), still through p0 at t0 and p1 at t1. Null when
// t0 = t1 (or either is NaN).
std::unique_ptr<OdGeLinearCurve2d> odGeSegmentThroughParamsRecord2d(const OdGePoint2d& p0, const OdGePoint2d& p1,
                                                                    double t0, double t1);
std::unique_ptr<OdGeLinearCurve3d> odGeSegmentThroughParamsRecord3d(const OdGePoint3d& p0, const OdGePoint3d& p1,
                                                                    double t0, double t1);
std::unique_ptr<OdGeLinearEnt2d> odGeSegmentThroughParams2d(const OdGePoint2d& p0, const OdGePoint2d& p1, double t0,
                                                            double t1);
std::unique_ptr<OdGeLinearEnt3d> odGeSegmentThroughParams3d(const OdGePoint3d& p0, const OdGePoint3d& p1, double t0,
                                                            double t1);

// The public curve over a record's interval: a line where it is open at both
// ends, a ray where one end is open, a segment where both are bounded.
std::unique_ptr<OdGeCurve2d> odGePublicLinearCurve2d(const OdGeLinearCurve2d& record);
std::unique_ptr<OdGeCurve3d> odGePublicLinearCurve3d(const OdGeLinearCurve3d& record);

// centre + (a cos angle) axis1 + (b sin angle) axis2; the axes are not normalised.
OdGePoint3d& odGeEllipsePoint(OdGePoint3d& out, const OdGePoint3d& centre, const OdGeVector3d& axis1,
                              const OdGeVector3d& axis2, double a, double b, double angle);
