#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct KnownCircle {
  OdGePoint3d centre;
  OdGeVector3d u, w;  // orthonormal axes of the circle's plane
  double radius;
  OdGePoint3d at(double a) const { return centre + u * (radius * std::cos(a)) + w * (radius * std::sin(a)); }
};

}  // namespace

TEST(OdGeCircArc3dImplThroughPoints, MatchesTheCircleThePointsCameFrom) {
  const double s = 1.0 / std::sqrt(2.0);
  const KnownCircle flat{OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 1.0};
  const KnownCircle tilted{OdGePoint3d(1, 2, 3), OdGeVector3d(s, s, 0), OdGeVector3d(0, 0, 1), 2.0};
  const KnownCircle far{OdGePoint3d(1e7, -2e7, 5e6), OdGeVector3d(s, 0, -s), OdGeVector3d(0, 1, 0), 30.0};
  struct Case {
    const KnownCircle* c;
    double a1, a2, a3;  // angles of p1, p2, p3 on the known circle
    double sweep;       // expected sweep from p1 to p3 through p2
    double sense;       // +1: counter-clockwise about u x w, -1: clockwise
    double eps;
  };
  const Case cases[] = {
      {&flat, 0.0, kPi / 2, kPi, kPi, 1, 1e-14},
      {&flat, kPi, kPi / 2, 0.0, kPi, -1, 1e-14},
      {&tilted, 0.3, 2.0, 4.0, 3.7, 1, 1e-12},
      {&tilted, 4.0, 2.0, 0.3, 3.7, -1, 1e-12},
      {&tilted, 0.3, 6.0, 0.5, 2 * kPi - 0.2, -1, 1e-12},  // the long way round
      {&far, 1.0, 1.5, 1.6, 0.6, 1, 1e-7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a1);
    const OdGePoint3d p1 = k.c->at(k.a1), p2 = k.c->at(k.a2), p3 = k.c->at(k.a3);
    OdGeCircArc3dImpl arc;
    int status = -1;
    arc.setThroughPointsWithStatus(p1, p2, p3, status);
    ASSERT_EQ(status, 0);
    EXPECT_LT(arc.center().distanceTo(k.c->centre), k.eps);
    EXPECT_NEAR(arc.radius(), k.c->radius, k.eps);
    const OdGeVector3d n = arc.normal().normal();
    EXPECT_LT((n - k.c->u.crossProduct(k.c->w) * k.sense).length(), 1e-9);
    EXPECT_EQ(arc.startParam(), 0.0);
    EXPECT_EQ(arc.paramToAngle(), 0.0);
    EXPECT_NEAR(arc.endParam() - arc.startParam(), k.sweep, std::max(1e-9, k.eps));
    EXPECT_GE(arc.endParam(), 0.0);
    EXPECT_LT(arc.endParam(), 2 * kPi);
    EXPECT_LT(arc.evalPoint(arc.startParam()).distanceTo(p1), k.eps);
    EXPECT_LT(arc.evalPoint(arc.endParam()).distanceTo(p3), k.eps);
    EXPECT_TRUE(arc.isOnPoint(p2, OdGeTolerance(1e-6, 1e-6)));
  }
}

TEST(OdGeCircArc3dImplThroughPoints, CollinearPointsLeaveTheArc) {
  const OdGeCircArc3dImpl original(OdGePoint3d(5, 6, 7), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, 0.5, 1.5);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const OdGePoint3d triples[][3] = {
      {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)},
      {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)},
      {OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)},
      // Cross product 1e-11: within the vector tolerance.
      {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1e-11, 0), OdGePoint3d(2, 0, 0)},
      {OdGePoint3d(0, 0, 0), OdGePoint3d(nan, 1, 0), OdGePoint3d(2, 0, 0)},
      {OdGePoint3d(0, 0, 0), OdGePoint3d(inf, 1, 0), OdGePoint3d(2, 0, 0)},
  };
  for (const auto& t : triples) {
    OdGeCircArc3dImpl arc = original;
    int status = 0;
    arc.setThroughPointsWithStatus(t[0], t[1], t[2], status);
    EXPECT_EQ(status, 8);
    EXPECT_EQ(arc.center(), original.center());
    EXPECT_EQ(arc.radius(), original.radius());
    EXPECT_EQ(arc.startParam(), original.startParam());
    EXPECT_EQ(arc.endParam(), original.endParam());
    try {
      arc.setThroughPoints(t[0], t[1], t[2]);
      ADD_FAILURE() << "no error";
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eInvalidInput);
    }
    EXPECT_EQ(arc.center(), original.center());
  }
  // Just above the tolerance the circle exists: a huge one through the points.
  OdGeCircArc3dImpl arc;
  int status = -1;
  arc.setThroughPointsWithStatus(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1e-9, 0), OdGePoint3d(2, 0, 0), status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(arc.radius(), 0.5e9, 1.0);  // r = (1 + h^2) / (2 h)
}

TEST(OdGeCircArc3dImplThroughPoints, ConstructorFallsBackToDiameterCircles) {
  struct Case {
    OdGePoint3d p1, p2, p3;
    OdGePoint3d centre;
    double radius;
  };
  const Case cases[] = {
      {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(2, 0, 0), 2.0},
      {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 9), OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 6), 3.0},
      {OdGePoint3d(7, 7, 7), OdGePoint3d(7, 7, 7), OdGePoint3d(7, 7, 7), OdGePoint3d(0, 0, 0), 1.0},
  };
  for (const Case& k : cases) {
    OdGeCircArc3dImpl arc;
    arc.setThroughPointsOrFallback(k.p1, k.p2, k.p3);
    EXPECT_LT(arc.center().distanceTo(k.centre), 1e-14);
    EXPECT_EQ(arc.radius(), k.radius);
    EXPECT_EQ(arc.startParam(), 0.0);
    EXPECT_EQ(arc.endParam(), 2 * kPi);
    EXPECT_NEAR(arc.normal().length(), 1.0, 1e-15);
    if (k.radius != 1.0) {
      // The circle starts at p1 and its normal is perpendicular to the diameter.
      EXPECT_LT(arc.evalPoint(0.0).distanceTo(k.p1), 1e-14);
      EXPECT_NEAR(arc.normal().dotProduct(k.p1 - arc.center()), 0.0, 1e-14);
    } else {
      EXPECT_EQ(arc.normal(), OdGeVector3d(0, 0, 1));
    }
  }
  // The public constructor uses the same fallback and does not report.
  const OdGeCircArc3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(4, 0, 0));
  EXPECT_LT(line.center().distanceTo(OdGePoint3d(2, 0, 0)), 1e-14);
  EXPECT_EQ(line.radius(), 2.0);
  const OdGeCircArc3d ok(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, -1, 0));
  EXPECT_LT(ok.center().distanceTo(OdGePoint3d(0, 0, 0)), 1e-15);
  EXPECT_LT((ok.normal() - OdGeVector3d(0, 0, -1)).length(), 1e-15);
  EXPECT_NEAR(ok.endAng() - ok.startAng(), kPi, 1e-15);
}
