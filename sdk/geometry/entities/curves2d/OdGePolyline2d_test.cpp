#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"

namespace {
bool near(const OdGePoint2d& p, double x, double y, double tol = 1e-12) {
  return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol;
}

// (0, 0) -> (3, 0) -> (3, 4): chord parameters 0, 3, 7.
OdGePolyline2d corner() {
  OdGePoint2dArray pts;
  pts.append(OdGePoint2d(0, 0));
  pts.append(OdGePoint2d(3, 0));
  pts.append(OdGePoint2d(3, 4));
  return OdGePolyline2d(pts);
}
}  // namespace

TEST(GePolyline2dPublic, PointsAndEvaluation) {
  const OdGePolyline2d p = corner();
  EXPECT_EQ(p.type(), OdGe::kPolyline2d);
  EXPECT_TRUE(p.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(p.numFitPoints(), 3);
  EXPECT_TRUE(near(p.fitPointAt(2), 3, 4));
  for (int bad : {-1, 3}) {
    try {
      p.fitPointAt(bad);
      ADD_FAILURE() << bad;
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eInvalidIndex);
    }
  }
  OdGeInterval range;
  p.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 7.0);
  EXPECT_TRUE(near(p.evalPoint(1.5), 1.5, 0));
  EXPECT_TRUE(near(p.evalPoint(5.0), 3, 2));
  OdGeVector2dArray d;
  p.evalPoint(5.0, 2, d);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NEAR(d[0].x, 0.0, 1e-12);
  EXPECT_NEAR(d[0].y, 1.0, 1e-12);
  EXPECT_EQ(d[1].length(), 0.0);
  EXPECT_NEAR(p.length(), 7.0, 1e-12);
  EXPECT_FALSE(p.isClosed());
  // Fraction 0 is the end.
  EXPECT_TRUE(near(p.pointAtFraction(0.0), 3, 4));
  OdGePoint2d s;
  EXPECT_TRUE(p.hasStartPoint(s));
  EXPECT_TRUE(near(s, 0, 0));

  OdGePolyline2d moved(p);
  moved.translateBy(OdGeVector2d(1, 1));
  EXPECT_TRUE(near(moved.fitPointAt(0), 1, 1));
  EXPECT_TRUE(near(p.fitPointAt(0), 0, 0));
  EXPECT_FALSE(moved == p);
  EXPECT_TRUE(OdGePolyline2d(p) == p);
}

TEST(GePolyline2dPublic, SetFitPointAndAssignment) {
  OdGePolyline2d p = corner();
  EXPECT_EQ(&p.setFitPointAt(1, OdGePoint2d(3, -1)), &p);
  EXPECT_TRUE(near(p.fitPointAt(1), 3, -1));
  {
    GeErrorCapture capture(false);
    p.setFitPointAt(3, OdGePoint2d(9, 9));
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  EXPECT_EQ(p.numFitPoints(), 3);

  OdGePolyline2d target = corner();
  OdGeEntity2dImpl* const kept = target.impl();
  target = p;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_TRUE(near(target.fitPointAt(1), 3, -1));

  // Holding a line after a generic assignment: the polyline forms report.
  OdGeEntity2d& base = target;
  base = OdGeLine2d();
  EXPECT_EQ(target.type(), OdGe::kLine2d);
  {
    GeErrorCapture capture(false);
    EXPECT_EQ(target.numFitPoints(), 0);
    target.setFitPointAt(0, OdGePoint2d(1, 1));
    ASSERT_EQ(capture.codes().size(), 2u);
    EXPECT_EQ(capture.codes()[1], eNotImplementedYet);
  }
  target = p;
  EXPECT_EQ(target.type(), OdGe::kPolyline2d);
  EXPECT_NE(target.impl(), p.impl());
}
