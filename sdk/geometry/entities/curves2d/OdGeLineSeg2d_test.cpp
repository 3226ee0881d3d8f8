#include <gtest/gtest.h>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

TEST(OdGeLineSeg2d, ConstructionAndForwarding) {
  const OdGeLineSeg2d def;
  EXPECT_EQ(def.type(), OdGe::kLineSeg2d);
  EXPECT_EQ(def.endPoint().x, 1.0);
  EXPECT_EQ(def.endPoint().y, 0.0);

  OdGeLineSeg2d s(OdGePoint2d(1, 2), OdGePoint2d(4, 6));
  EXPECT_DOUBLE_EQ(s.length(), 5.0);
  EXPECT_EQ(s.startPoint().x, 1.0);
  EXPECT_EQ(s.endPoint().y, 6.0);
  EXPECT_NEAR(s.direction().x, 0.6, 1e-15);
  EXPECT_NEAR(s.evalPoint(0.5).x, 2.5, 1e-15);
  OdGePoint2d p;
  EXPECT_TRUE(s.intersectWith(OdGeLineSeg2d(OdGePoint2d(4, 6), OdGeVector2d(1, -5)), p));  // touching ends
  EXPECT_EQ(p.x, 4.0);

  ASSERT_TRUE(s.setInterval(OdGeInterval(-1, 2)));
  EXPECT_DOUBLE_EQ(s.startPoint().x, -2.0);
  EXPECT_DOUBLE_EQ(s.endPoint().y, 10.0);
  s.set(OdGePoint2d(0, 0), OdGeVector2d(0, 3));  // resets the range
  OdGeInterval r;
  s.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), 1.0);
  EXPECT_EQ(s.endPoint().y, 3.0);

  const OdGeLineSeg2d v(OdGePoint2d(5, 5), OdGeVector2d(-1, 0));
  EXPECT_EQ(v.endPoint().x, 4.0);
}

TEST(OdGeLineSeg2d, AssignmentKeepsOrReplacesTheImplementation) {
  OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeLineSeg2d b(OdGePoint2d(2, 0), OdGePoint2d(2, 7));
  const OdGeEntity2dImpl* own = a.impl();
  a = b;
  EXPECT_EQ(a.impl(), own);  // values copied in place
  EXPECT_EQ(a.endPoint().y, 7.0);
  EXPECT_NE(a.impl(), b.impl());

  OdGeLineSeg2d copy(b);
  EXPECT_NE(copy.impl(), b.impl());
  EXPECT_EQ(copy.startPoint().x, 2.0);

  // Into a line through the generic assignment: the target takes a copy.
  OdGeLine2d line;
  static_cast<OdGeEntity2d&>(line) = b;
  ASSERT_NE(line.impl(), nullptr);
  EXPECT_EQ(line.impl()->type(), OdGe::kLineSeg2d);
  EXPECT_NE(line.impl(), b.impl());
}
