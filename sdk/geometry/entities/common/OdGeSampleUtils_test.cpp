#include "sdk/geometry/entities/common/internal/OdGeSampleUtils.h"

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"

TEST(OdGeSampleUtils, ParamsOverBoundedAndOpenIntervals) {
  const OdGeInterval open;
  // count 1: the middle of the bounded range; count 0: nothing.
  OdGeDoubleArray p = OdGeSampleUtils::sampleParams(open, OdGeInterval(2.0, 4.0), 1);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0], 3.0);
  EXPECT_TRUE(OdGeSampleUtils::sampleParams(open, OdGeInterval(2.0, 4.0), 0).isEmpty());
  EXPECT_TRUE(OdGeSampleUtils::sampleParams(open, OdGeInterval(2.0, 4.0), -5).isEmpty());
  // Open on both sides with an open fallback: [-1000, 1000], ends exact.
  p = OdGeSampleUtils::sampleParams(open, open, 5);
  ASSERT_EQ(p.size(), 5u);
  const double expected[5] = {-1000.0, -500.0, 0.0, 500.0, 1000.0};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(p[i], expected[i]);
  // A half-bounded interval takes the missing end from the curve's interval.
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));  // [0, 1]
  p = OdGeSampleUtils::sampleCurveParams(&seg, OdGeInterval(true, 0.5), 3);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_DOUBLE_EQ(p[0], 0.5);
  EXPECT_DOUBLE_EQ(p[1], 0.75);
  EXPECT_DOUBLE_EQ(p[2], 1.0);
  const OdGePoint3dArray pts = OdGeSampleUtils::sampleCurve3dPoints(&seg, OdGeInterval(true, 0.5), 3);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_NEAR(pts[1].x, 0.75, 1e-15);
  EXPECT_TRUE(OdGeSampleUtils::sampleCurve3dPoints(nullptr, open, 3).isEmpty());
  EXPECT_TRUE(OdGeSampleUtils::evalSurfacePoints(nullptr, OdGePoint2dArray()).isEmpty());
}

TEST(OdGeSampleUtils, UvGridRunsUOuterVInner) {
  const OdGeUvBox open;
  const OdGePoint2dArray g =
      OdGeSampleUtils::sampleUvGrid(open, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 2.0)), 3, 2);
  const double expected[6][2] = {{0, 0}, {0, 2}, {0.5, 0}, {0.5, 2}, {1, 0}, {1, 2}};
  ASSERT_EQ(g.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(g[i].x, expected[i][0]);
    EXPECT_DOUBLE_EQ(g[i].y, expected[i][1]);
  }
  // One sample in a direction: the middle of its range.
  const OdGePoint2dArray m =
      OdGeSampleUtils::sampleUvGrid(open, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 2.0)), 1, 2);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_DOUBLE_EQ(m[0].x, 0.5);
  EXPECT_DOUBLE_EQ(m[1].y, 2.0);
  EXPECT_TRUE(OdGeSampleUtils::sampleUvGrid(open, open, 0, 4).isEmpty());
  EXPECT_THROW(OdGeSampleUtils::sampleUvGrid(open, open, 1 << 14, 1 << 14), OdError);
}
