// The evaluation forwards of public curves and surfaces against closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

namespace {

TEST(EntityEvaluate, CirclesGiveTheirPointAndDerivatives) {
  // c + r (cos t, sin t): derivatives r (-sin t, cos t) and -r (cos t, sin t).
  const OdGeCircArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, 3.0);
  const double t = 0.7;
  OdGeVector3d v[3];
  arc.evaluate(t, 2, v);
  EXPECT_NEAR(v[0].x, 1 + 2 * std::cos(t), 1e-14);
  EXPECT_NEAR(v[0].y, 2 + 2 * std::sin(t), 1e-14);
  EXPECT_NEAR(v[0].z, 3, 1e-14);
  EXPECT_NEAR(v[1].x, -2 * std::sin(t), 1e-14);
  EXPECT_NEAR(v[1].y, 2 * std::cos(t), 1e-14);
  EXPECT_NEAR(v[2].x, -2 * std::cos(t), 1e-14);
  EXPECT_NEAR(v[2].y, -2 * std::sin(t), 1e-14);

  const OdGeCircArc2d circle(OdGePoint2d(-1, 4), 0.5);
  OdGeVector2d w[2];
  circle.evaluate(t, 1, w);
  EXPECT_NEAR(w[0].x, -1 + 0.5 * std::cos(t), 1e-14);
  EXPECT_NEAR(w[0].y, 4 + 0.5 * std::sin(t), 1e-14);
  EXPECT_NEAR(w[1].x, -0.5 * std::sin(t), 1e-14);
  EXPECT_NEAR(w[1].y, 0.5 * std::cos(t), 1e-14);
}

TEST(EntityEvaluate, PlaneGivesItsAxesAndNormal) {
  const OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  OdGeVector3d grid[4], normal;
  plane.evaluate(OdGePoint2d(2, -3), 1, grid, &normal);
  EXPECT_NEAR((grid[0] - OdGeVector3d(1, 3, -2)).length(), 0.0, 1e-14);
  EXPECT_NEAR((grid[2] - OdGeVector3d::kYAxis).length(), 0.0, 1e-14);  // d/du
  EXPECT_NEAR((grid[1] - OdGeVector3d::kZAxis).length(), 0.0, 1e-14);  // d/dv
  EXPECT_NEAR((normal - OdGeVector3d::kXAxis).length(), 0.0, 1e-14);
  // Without a grid nothing is written, not even the normal.
  normal = OdGeVector3d(7, 8, 9);
  plane.evaluate(OdGePoint2d(0, 0), 1, nullptr, &normal);
  EXPECT_EQ(normal, OdGeVector3d(7, 8, 9));
}

}  // namespace
