#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

TEST(OdGeLine2dImpl, Basics) {
  const OdGeLine2dImpl l(OdGePoint2d(1, 1), OdGePoint2d(3, 1));
  EXPECT_EQ(l.type(), OdGe::kLine2d);
  EXPECT_TRUE(l.isKindOf(OdGe::kLinearEnt2d));
  EXPECT_TRUE(l.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(l.paramOfProjection(OdGePoint2d(5, 0)), 2.0);
  EXPECT_EQ(l.direction().x, 1.0);
  EXPECT_TRUE(l.isOn(nullptr, OdGePoint2d(-7, 1)));
  EXPECT_FALSE(l.isOn(nullptr, OdGePoint2d(-7, 1.001)));
  EXPECT_DOUBLE_EQ(l.distanceTo(nullptr, OdGePoint2d(9, 4)), 3.0);
  OdGeInterval r(0, 1);
  r.setTolerance(1e-4);
  l.getInterval(r);
  EXPECT_FALSE(r.isBoundedBelow());
  EXPECT_EQ(r.tolerance(), 1e-4);
  OdGeVector2dArray d;
  l.evalPointDerivs(0.5, 3, d);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].x, 2.0);
  EXPECT_EQ(d[1].length(), 0.0);
  EXPECT_EQ(odGeStaticLine2dYAxis().direction().y, 1.0);
  EXPECT_EQ(odGeStaticLine2dXAxis().pointOnLine().x, 0.0);
  std::unique_ptr<OdGeEntity2dImpl> c(l.copy());
  EXPECT_TRUE(l.isEqualTo(*c));
  OdGeLine2dImpl perp;
  l.getPerpLine(OdGePoint2d(2, 2), perp);
  EXPECT_TRUE(perp.isPerpendicularTo(l));
  EXPECT_EQ(l.paramAtLength(1, 4), 3.0);
  OdGe::EntityKind kind = OdGe::kEntity2d;
  EXPECT_TRUE(OdGeLine2dImpl(OdGePoint2d(1, 1), OdGeVector2d()).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);
}

TEST(OdGeLine2dImpl, IntersectionsAndRelations) {
  const OdGeLine2dImpl x(OdGePoint2d(0, 0), OdGeVector2d(2, 0));
  const OdGeLine2dImpl y(OdGePoint2d(3, -1), OdGeVector2d(0, 5));
  OdGePoint2d p;
  ASSERT_TRUE(x.intersectWith(y, p));
  EXPECT_NEAR(p.x, 3.0, 1e-15);
  EXPECT_NEAR(p.y, 0.0, 1e-15);
  const OdGeLine2dImpl x2(OdGePoint2d(0, 1), OdGeVector2d(-1, 0));
  EXPECT_FALSE(x.intersectWith(x2, p));
  EXPECT_TRUE(x.isParallelTo(x2));
  EXPECT_TRUE(x.isColinearTo(x2));  // position is not examined
  // Colinear infinite lines have no end points: no single intersection.
  EXPECT_FALSE(x.intersectWith(OdGeLine2dImpl(OdGePoint2d(5, 0), OdGeVector2d(1, 0)), p));
  {
    GeErrorCapture capture(false);
    EXPECT_FALSE(x.isParallelTo(OdGeLine2dImpl(OdGePoint2d(), OdGeVector2d())));
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  // Extents need a bounded range; a matrix gives them in its coordinates.
  OdGeExtents2d e;
  x.getGeomExtents(e, OdGeInterval(1, 2));
  EXPECT_EQ(e.minPoint().x, 2.0);
  EXPECT_EQ(e.maxPoint().x, 4.0);
  EXPECT_THROW(x.getGeomExtents(e, OdGeInterval()), OdError);
  const OdGeMatrix2d shift = OdGeMatrix2d::translation(OdGeVector2d(10, 0));
  x.getGeomExtents(e, OdGeInterval(1, 2), &shift);
  EXPECT_EQ(e.minPoint().x, -8.0);
  // Transforms.
  OdGeLine2dImpl t(OdGePoint2d(1, 0), OdGeVector2d(1, 0));
  t.rotateBy(3.141592653589793 / 2);
  EXPECT_NEAR(t.pointOnLine().y, 1.0, 1e-15);
  EXPECT_NEAR(t.direction().y, 1.0, 1e-15);
  t.mirror(OdGePoint2d(0, 0), OdGeVector2d(0, 1));
  EXPECT_NEAR(t.pointOnLine().y, 1.0, 1e-15);
  EXPECT_NEAR(t.pointOnLine().x, 0.0, 1e-15);
}
