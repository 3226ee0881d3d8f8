#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

namespace {
bool nearPoint(const OdGePoint3d& p, double x, double y, double z) {
  return std::fabs(p.x - x) <= 1e-9 && std::fabs(p.y - y) <= 1e-9 && std::fabs(p.z - z) <= 1e-9;
}
}  // namespace

TEST(GeArcPublicIntersections, CircularArcs) {
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  int n = -1;
  OdGePoint3d p1, p2;
  ASSERT_TRUE(circle.intersectWith(OdGeLineSeg3d(OdGePoint3d(-2, 0, 0), OdGePoint3d(2, 0, 0)), n, p1, p2));
  ASSERT_EQ(n, 2);
  EXPECT_TRUE((nearPoint(p1, 1, 0, 0) && nearPoint(p2, -1, 0, 0)) ||
              (nearPoint(p1, -1, 0, 0) && nearPoint(p2, 1, 0, 0)));
  // The segment stops short of the circle.
  EXPECT_FALSE(circle.intersectWith(OdGeLineSeg3d(OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0.5, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 0);

  const OdGeCircArc3d other(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 1.0);
  ASSERT_TRUE(circle.intersectWith(other, n, p1, p2));
  ASSERT_EQ(n, 2);
  const double h = std::sqrt(0.75);
  EXPECT_TRUE((nearPoint(p1, 0.5, h, 0) && nearPoint(p2, 0.5, -h, 0)) ||
              (nearPoint(p1, 0.5, -h, 0) && nearPoint(p2, 0.5, h, 0)));
  EXPECT_FALSE(circle.intersectWith(OdGeCircArc3d(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, 1.0), n, p1, p2));
}

TEST(GeArcPublicIntersections, EllipticalArcs) {
  const OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  int n = -1;
  OdGePoint3d p1, p2;
  ASSERT_TRUE(e.intersectWith(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(p1.x), 2.0, 1e-9);
  EXPECT_NEAR(p1.x + p2.x, 0.0, 1e-9);
  // Any other bounded curve goes through the generic intersector.
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, -2, 0));
  pts.append(OdGePoint3d(0, 2, 0));
  ASSERT_TRUE(e.intersectWith(OdGePolyline3d(pts), n, p1, p2));
  ASSERT_EQ(n, 2);
  EXPECT_TRUE((nearPoint(p1, 0, 1, 0) && nearPoint(p2, 0, -1, 0)) ||
              (nearPoint(p1, 0, -1, 0) && nearPoint(p2, 0, 1, 0)));
  pts[0] = OdGePoint3d(5, -2, 0);
  pts[1] = OdGePoint3d(5, 2, 0);
  EXPECT_FALSE(e.intersectWith(OdGePolyline3d(pts), n, p1, p2));
  EXPECT_EQ(n, 0);
}

TEST(GeArcPublicIntersections, OrthogonalizeAxes) {
  // Conjugate semi-diameters (1,0,0) and (1,1,0) over a quarter: the
  // principal radii are the golden ratio and its reciprocal.
  OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0) / std::sqrt(2.0), 1.0, std::sqrt(2.0),
                   0.0, M_PI / 2);
  e.orthogonalizeAxes();
  EXPECT_NEAR(e.majorRadius(), 1.618033988749895, 1e-12);
  EXPECT_NEAR(e.minorRadius(), 0.6180339887498948, 1e-12);
  EXPECT_NEAR(e.majorAxis().x, 0.8506508083520399, 1e-12);
  EXPECT_NEAR(e.majorAxis().y, 0.5257311121191336, 1e-12);
  EXPECT_NEAR(e.majorAxis().dotProduct(e.minorAxis()), 0.0, 1e-12);
  EXPECT_GT(e.normal().z, 0.0);
  EXPECT_TRUE(nearPoint(e.startPoint(), 1, 0, 0));
  EXPECT_TRUE(nearPoint(e.endPoint(), 1, 1, 0));

  // Degenerate axes are reported and leave the arc.
  OdGeEllipArc3d flat(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kXAxis, 1.0, 1.0);
  GeErrorCapture capture(false);
  flat.orthogonalizeAxes();
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eDegenerateGeometry);
  EXPECT_EQ(flat.minorAxis(), OdGeVector3d::kXAxis);
}
