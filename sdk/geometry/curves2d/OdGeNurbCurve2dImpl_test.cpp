#include <gtest/gtest.h>

#include <cmath>

#include "OdGeNurbCurve2dImpl.h"

namespace {

odGeKnots knots(std::initializer_list<double> v) {
  const std::vector<double> values(v);
  return odGeKnots(static_cast<int>(values.size()), values.data(), 1e-9);
}

TEST(NurbCurve2d, BezierPointAndDerivative) {
  OdGeNurbCurve2dImpl c(2, knots({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  EXPECT_EQ(c.type(), OdGe::kNurbCurve2d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(c.degree(), 2);
  EXPECT_EQ(c.numControlPoints(), 3);
  // B(t) = (1-t)² P0 + 2t(1-t) P1 + t² P2; B'(t) = 2((1-t)(P1-P0) + t(P2-P1)).
  const OdGePoint2d p = c.evalPoint(0.5);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 1.0, 1e-12);
  OdGeVector2d v[2];
  c.evaluate(0.25, 1, v);
  EXPECT_NEAR(v[0].x, 0.5, 1e-12);
  EXPECT_NEAR(v[0].y, 2 * 0.25 * 0.75 * 2, 1e-12);
  EXPECT_NEAR(v[1].x, 2.0, 1e-12);
  EXPECT_NEAR(v[1].y, 2 * (0.75 * 2 + 0.25 * -2), 1e-12);
  EXPECT_NEAR(c.endPoint().x, 2.0, 1e-12);
  EXPECT_EQ(c.controlPointAt(1).y, 2.0);
  EXPECT_FALSE(c.isClosed());
}

TEST(NurbCurve2d, RationalQuarterCircleSamplesOnTheCircle) {
  const double w = std::sqrt(0.5);
  OdGeNurbCurve2dImpl c(2, knots({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}},
                        OdGeDoubleArray{1, w, 1});
  EXPECT_TRUE(c.isRational());
  OdGePoint2dArray pts;
  OdGeInterval range;
  c.getInterval(range);
  c.appendSamplePoints(range.lowerBound(), range.upperBound(), 0.001, pts);
  ASSERT_GE(pts.size(), 3u);
  for (const OdGePoint2d& p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
  for (unsigned i = 0; i + 1 < pts.size(); ++i) {
    const OdGePoint2d mid((pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2);
    EXPECT_LE(1 - std::hypot(mid.x, mid.y), 0.001 + 1e-9);
  }
}

TEST(NurbCurve2d, ClosedPolygonAndTransform) {
  OdGeNurbCurve2dImpl tri(1, knots({0, 0, 1, 2, 3, 3}), OdGePoint2dArray{{0, 0}, {2, 0}, {1, 1}, {0, 0}});
  EXPECT_TRUE(tri.isClosed());
  OdGeMatrix2d m;
  m(0, 2) = 5;
  m(1, 2) = -1;
  tri.transformBy(m);
  const OdGePoint2d p = tri.evalPoint(1.0);
  EXPECT_NEAR(p.x, 7.0, 1e-12);
  EXPECT_NEAR(p.y, -1.0, 1e-12);
}

}  // namespace
