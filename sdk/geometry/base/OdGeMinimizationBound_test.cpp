#include "sdk/geometry/base/internal/OdGeMinimizationBound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MinimizationBound, ThresholdPolicy) {
  EXPECT_EQ(OdGeMinimizationBetterBoundSimple(0.0, 0.9).betterBound(1e100), 9e99);
  EXPECT_EQ(OdGeMinimizationBetterBoundSimple(0.001, 1.0).betterBound(1e100), 1e100);
  EXPECT_DOUBLE_EQ(OdGeMinimizationBetterBoundSimple(0.001, 1.0).betterBound(1.0), 0.999);
  // At the margin the threshold is not positive: the search ends.
  EXPECT_LE(OdGeMinimizationBetterBoundSimple(0.001, 1.0).betterBound(0.001), 0.0);
  const OdGeMinimizationBetterBoundSimple p = odGeClosestPointBound(-1e-6, true);
  EXPECT_EQ(p.margin, 1e-6);
  EXPECT_EQ(p.factor, 0.9);
  EXPECT_TRUE(odGeIsWithinPointTolerance(0.0, 1e-10));
  EXPECT_FALSE(odGeIsWithinPointTolerance(1e-10 * 1e-10, 1e-10));  // exactly at the tolerance: not on
  EXPECT_TRUE(odGeIsWithinPointTolerance(0.5e-20, -1e-10));
}

TEST(MinimizationBound, ClampedNewtonStep) {
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0), diag(1, 1, 0);
  // Inside: unchanged.
  OdGePoint2d r = odGeClampNewtonStepToBox(OdGePoint2d(0.5, 0.5), 0, 1, 0, 1, x, diag, 1e-5, 1e-5);
  EXPECT_EQ(r.x, 0.5);
  EXPECT_EQ(r.y, 0.5);
  // Perpendicular tangents or a short tangent: the plain clamp.
  r = odGeClampNewtonStepToBox(OdGePoint2d(2, 0.5), 0, 1, 0, 1, x, y, 1e-5, 1e-5);
  EXPECT_EQ(r.x, 1.0);
  EXPECT_EQ(r.y, 0.5);
  r = odGeClampNewtonStepToBox(OdGePoint2d(2, 0.5), 0, 1, 0, 1, x, OdGeVector3d(1e-7, 0, 0), 1e-5, 1e-5);
  EXPECT_EQ(r.x, 1.0);
  // Oblique tangents: the best point on the clamped edge minimises the model
  // step |T1 (s − s0) + T2 (t − t0)|; check against a fine scan of the edge.
  const OdGePoint2d p(2, 0.5);
  r = odGeClampNewtonStepToBox(p, 0, 1, 0, 1, x, diag, 1e-5, 1e-5);
  EXPECT_EQ(r.x, 1.0);
  auto len = [&](double s, double t) { return (x * (s - p.x) + diag * (t - p.y)).length(); };
  double best = 1e100;
  for (int i = 0; i <= 100000; ++i) best = std::min(best, len(1.0, i / 100000.0));
  EXPECT_NEAR(len(r.x, r.y), best, 1e-9);
  EXPECT_LT(len(r.x, r.y), len(1.0, 0.5));
}

}  // namespace
