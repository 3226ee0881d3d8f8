// The public 3d curve operations reach the curve implementations: answers
// from the curves that have them, the not-implemented report otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"
#include "sdk/geometry/entities/common/OdGePosition3d.h"

namespace {
const double kPi = 3.14159265358979323846;

// Segment (0,0,0)-(4,0,0); quarter circle of radius 2 about the z axis from
// the x axis; a straight quadratic NURBS from (0,0,0) to (4,0,0).
OdGeLineSeg3d segment() {
  return OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
}
OdGeCircArc3d quarterArc() {
  return OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, 0.0, kPi / 2);
}
OdGeNurbCurve3d straightNurbs() {
  const double k[] = {0, 0, 0, 1, 1, 1};
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(2, 0, 0));
  pts.append(OdGePoint3d(4, 0, 0));
  return OdGeNurbCurve3d(2, odGeKnots(6, k, 1e-9), pts);
}

// Distance of the end points of a projected curve from the expected ones.
double endsError(OdGeEntity3d* projected, const OdGePoint3d& start, const OdGePoint3d& end) {
  std::unique_ptr<OdGeEntity3d> owned(projected);
  auto* curve = dynamic_cast<OdGeCurve3d*>(projected);
  if (!curve) return 1e9;
  OdGePoint3d s, e;
  if (!curve->hasStartPoint(s) || !curve->hasEndPoint(e)) return 1e9;
  return s.distanceTo(start) + e.distanceTo(end);
}

// Distance from the local closest point found from the interval's start to
// the expected point (range: the upper half of the interval when set).
double localClosestError(const OdGeCurve3d& c, const OdGePoint3d& point, bool upperHalf, const OdGePoint3d& expected) {
  OdGeInterval iv;
  c.getInterval(iv);
  const double mid = 0.5 * (iv.lowerBound() + iv.upperBound());
  const OdGeInterval half(mid, iv.upperBound());
  OdGePointOnCurve3d approx;
  approx.setCurve(c);
  approx.setParameter(upperHalf ? mid : iv.lowerBound());
  c.getLocalClosestPoints(point, approx, upperHalf ? &half : nullptr);
  return c.evalPoint(approx.parameter()).distanceTo(expected);
}
}  // namespace

TEST(OdGeCurve3dForwards, EachOperationReachesTheImplementation) {
  const OdGeLineSeg3d seg = segment();
  const OdGeCircArc3d arc = quarterArc();
  const OdGeNurbCurve3d nurb = straightNurbs();
  const OdGePlane planeZ2(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  const OdGePlane planeZ3(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1));
  const double r = std::sqrt(2.0);

  // value() gives a number compared with expected; reports are expected to
  // throw the not-implemented error.
  struct Row {
    const char* what;
    bool reports;
    std::function<double()> value;
    double expected;
  };
  const Row rows[] = {
      {"segment isLinear", false,
       [&] {
         OdGeLine3d line;
         return seg.isLinear(line) && line.isOn(OdGePoint3d(7, 0, 0)) && line.isOn(OdGePoint3d(-3, 0, 0)) ? 1.0 : 0.0;
       },
       1.0},
      {"nurbs isLinear", false,
       [&] {
         OdGeLine3d line;
         return nurb.isLinear(line) && line.isOn(OdGePoint3d(9, 0, 0)) ? 1.0 : 0.0;
       },
       1.0},
      {"arc isLinear", false,
       [&] {
         OdGeLine3d line;
         return arc.isLinear(line) ? 1.0 : 0.0;
       },
       0.0},
      {"arc isPlanar (normal along z)", false,
       [&] {
         OdGePlane plane;
         return arc.isPlanar(plane) ? std::fabs(plane.normal().z) : 0.0;
       },
       1.0},
      {"segment isPlanar", false,
       [&] {
         OdGePlane plane;
         return seg.isPlanar(plane) ? 1.0 : 0.0;
       },
       1.0},
      {"segment project along (1,0,1) onto z = 2", false,
       [&] {
         return endsError(seg.project(planeZ2, OdGeVector3d(1, 0, 1)), OdGePoint3d(2, 0, 2), OdGePoint3d(6, 0, 2));
       },
       0.0},
      {"segment orthoProject onto z = 3", false,
       [&] { return endsError(seg.orthoProject(planeZ3), OdGePoint3d(0, 0, 3), OdGePoint3d(4, 0, 3)); }, 0.0},
      {"arc project along z onto z = 2", false,
       [&] {
         return endsError(arc.project(planeZ2, OdGeVector3d(0, 0, 1)), OdGePoint3d(2, 0, 2), OdGePoint3d(0, 2, 2));
       },
       0.0},
      {"segment local closest point", false,
       [&] { return localClosestError(seg, OdGePoint3d(1, 5, 0), false, OdGePoint3d(1, 0, 0)); }, 0.0},
      {"segment local closest point in the upper half", false,
       [&] { return localClosestError(seg, OdGePoint3d(0, 1, 0), true, OdGePoint3d(2, 0, 0)); }, 0.0},
      {"arc local closest point", false,
       [&] { return localClosestError(arc, OdGePoint3d(3, 3, 0), false, OdGePoint3d(r, r, 0)); }, 0.0},
      {"nurbs local closest point", false,
       [&] { return localClosestError(nurb, OdGePoint3d(3, -2, 0), false, OdGePoint3d(3, 0, 0)); }, 0.0},
      {"segment projClosestPointTo point along z", false,
       [&] {
         return seg.projClosestPointTo(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1)).distanceTo(OdGePoint3d(1, 0, 0));
       },
       0.0},
      {"arc projClosestPointTo point along z", false,
       [&] {
         return arc.projClosestPointTo(OdGePoint3d(3, 3, -4), OdGeVector3d(0, 0, 1)).distanceTo(OdGePoint3d(r, r, 0));
       },
       0.0},
      {"arc projClosestPointTo curve", true,
       [&] {
         OdGePoint3d onOther;
         arc.projClosestPointTo(seg, OdGeVector3d(0, 0, 1), onOther);
         return 0.0;
       },
       0.0},
      {"nurbs getProjClosestPointTo point along z", false,
       [&] {
         OdGePointOnCurve3d p;
         nurb.getProjClosestPointTo(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1), p);
         return nurb.evalPoint(p.parameter()).distanceTo(OdGePoint3d(1, 0, 0));
       },
       0.0},
      {"segment getProjClosestPointTo curve", true,
       [&] {
         OdGePointOnCurve3d p1, p2;
         seg.getProjClosestPointTo(arc, OdGeVector3d(0, 0, 1), p1, p2);
         return 0.0;
       },
       0.0},
      {"arc isCoplanarWith an arc in its plane", false,
       [&] {
         const OdGeCircArc3d other(OdGePoint3d(5, 1, 0), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 1.0, 0.0, 1.0);
         OdGePlane plane;
         return arc.isCoplanarWith(other, plane) ? std::fabs(plane.normal().z) : 0.0;
       },
       1.0},
      {"nurbs explode", true,
       [&] {
         OdGeCurve3dPtrArray pieces;
         OdGeIntArray indices;
         return nurb.explode(pieces, indices) ? 1.0 : 0.0;
       },
       0.0},
      {"segment convertTo", true,
       [&] {
         delete seg.convertTo();
         return 0.0;
       },
       0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.reports) {
      EXPECT_THROW(row.value(), OdError_GeNotImplemted);
    } else {
      EXPECT_NEAR(row.value(), row.expected, 1e-9);
    }
  }
}

TEST(OdGeCurve3dForwards, ProjectionCollapsedToAPointGivesAPosition) {
  // A segment and a line projected along their own direction meet the plane
  // z = 3 in one point, which comes back as a position.
  const OdGePlane planeZ3(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1));
  const OdGeLineSeg3d seg(OdGePoint3d(1, 2, 0), OdGePoint3d(2, 4, 5));
  const OdGeLine3d up(OdGePoint3d(4, 5, 6), OdGeVector3d(0, 0, 1));
  const std::unique_ptr<OdGeEntity3d> along(seg.project(planeZ3, OdGeVector3d(1, 2, 5)));
  const std::unique_ptr<OdGeEntity3d> ortho(up.orthoProject(planeZ3));
  const OdGePoint3d expected[] = {OdGePoint3d(1.6, 3.2, 3), OdGePoint3d(4, 5, 3)};
  const OdGeEntity3d* results[] = {along.get(), ortho.get()};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(results[i]) << i;
    EXPECT_EQ(results[i]->type(), OdGe::kPosition3d);
    const auto* pos = dynamic_cast<const OdGePosition3d*>(results[i]);
    ASSERT_TRUE(pos) << i;
    EXPECT_NEAR(pos->point3d().distanceTo(expected[i]), 0.0, 1e-12) << i;
  }
}

TEST(OdGeCurve3dForwards, EllipticalArcJoinReportsNotImplementedAndKeepsTheArc) {
  OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3.0, 1.0);
  const OdGeEllipArc3d next(arc);
  EXPECT_THROW(arc.joinWith(next), OdError_GeNotImplemted);
  EXPECT_TRUE(arc.isEqualTo(next));
}
