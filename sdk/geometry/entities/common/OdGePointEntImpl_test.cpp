#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"
#include "sdk/geometry/entities/common/OdGePosition2d.h"
#include "sdk/geometry/entities/common/OdGePosition3d.h"

TEST(GePointEntities, KindsOfEveryClass) {
  const OdGePosition3dImpl p3;
  const OdGePosition2dImpl p2;
  const OdGePointOnCurve3dImpl c3;
  const OdGePointOnCurve2dImpl c2;
  EXPECT_EQ(p3.type(), OdGe::kPosition3d);
  EXPECT_EQ(p2.type(), OdGe::kPosition2d);
  EXPECT_EQ(c3.type(), OdGe::kPointOnCurve3d);
  EXPECT_EQ(c2.type(), OdGe::kPointOnCurve2d);
  for (const OdGeEntity3dImpl* e :
       {static_cast<const OdGeEntity3dImpl*>(&p3), static_cast<const OdGeEntity3dImpl*>(&c3)}) {
    EXPECT_TRUE(e->isKindOf(OdGe::kPointEnt3d));
    EXPECT_TRUE(e->isKindOf(OdGe::kEntity3d));
    EXPECT_FALSE(e->isKindOf(OdGe::kPointEnt2d));
    EXPECT_FALSE(e->isKindOf(OdGe::kCurve3d));
  }
  for (const OdGeEntity2dImpl* e :
       {static_cast<const OdGeEntity2dImpl*>(&p2), static_cast<const OdGeEntity2dImpl*>(&c2)}) {
    EXPECT_TRUE(e->isKindOf(OdGe::kPointEnt2d));
    EXPECT_TRUE(e->isKindOf(OdGe::kEntity2d));
    EXPECT_FALSE(e->isKindOf(OdGe::kPointEnt3d));
  }
  EXPECT_FALSE(p3.isKindOf(OdGe::kPointOnCurve3d));
  EXPECT_FALSE(c2.isKindOf(OdGe::kPosition2d));
}

TEST(GePointEntities, PositionsComeFromTheirPoolAndGoBack) {
  OdGeHeap& heap = odGeHeapFor<OdGePosition3dImpl>();
  if (OdGeHeap::isDisabled()) GTEST_SKIP();
  const int before = heap.blocksInUse();
  {
    OdGePosition3d p(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(heap.blocksInUse(), before + 1);
  }
  EXPECT_EQ(heap.blocksInUse(), before);
}

TEST(GePointEntities, PositionCopyTransformAndCompare) {
  OdGePosition3d p(OdGePoint3d(1, 2, 3));
  std::unique_ptr<OdGeEntity3d> c(p.copy());
  ASSERT_TRUE(c && c->type() == OdGe::kPosition3d);
  p.translateBy(OdGeVector3d(10, 0, -1));
  EXPECT_TRUE(p.point3d().isEqualTo(OdGePoint3d(11, 2, 2)));
  EXPECT_TRUE(static_cast<const OdGePosition3dImpl*>(c->impl())->point3d().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_FALSE(p.isEqualTo(*c));
  p.set(1, 2, 3 + 1e-11);
  EXPECT_TRUE(p.isEqualTo(*c));
  const OdGeLine3d line(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0));
  const OdGePointOnCurve3d onLine(line, 0.0);
  EXPECT_FALSE(p.isEqualTo(onLine));  // same point, other kind
  const OdGePoint3d asPoint = p;
  EXPECT_TRUE(asPoint.isEqualTo(OdGePoint3d(1, 2, 3)));

  OdGePosition2d q(OdGePoint2d(-1, 4));
  q.rotateBy(std::acos(0.0));
  EXPECT_NEAR(q.point2d().x, -4.0, 1e-12);
  EXPECT_NEAR(q.point2d().y, -1.0, 1e-12);
  OdGePosition2d r;
  EXPECT_TRUE(r.point2d().isEqualTo(OdGePoint2d(0, 0)));
  r = q;
  q.set(7, 7);
  EXPECT_NEAR(r.point2d().x, -4.0, 1e-12);
  EXPECT_TRUE(r.isKindOf(OdGe::kPointEnt2d));
}

TEST(GePointEntities, PointOnCurveParametersAndCurves) {
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 2, 0));
  OdGePointOnCurve3dImpl a(&line, 1.0), b(&line, 1.0 + 5e-11), c(&line, 1.0 + 2e-10);
  EXPECT_TRUE(a.isEqualTo(b));
  EXPECT_FALSE(a.isEqualTo(c));
  const OdGeLine3d other(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 2, 0));
  const OdGePointOnCurve3dImpl d(&other, 1.0);
  EXPECT_FALSE(a.isEqualTo(d));

  OdGePointOnCurve3dImpl p;
  EXPECT_TRUE(p.point(line, 0.5).isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_EQ(p.parameter(), 0.5);
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(p.point(2.0).isEqualTo(OdGePoint3d(0, 4, 0)));
  EXPECT_TRUE(p.point3d().isEqualTo(OdGePoint3d(0, 4, 0)));

  const OdGeLine2d line2(OdGePoint2d(1, 0), OdGeVector2d(0, 1));
  OdGePointOnCurve2dImpl q;
  EXPECT_TRUE(q.point(line2, 3.0).isEqualTo(OdGePoint2d(1, 3)));
  EXPECT_TRUE(q.point2d().isEqualTo(OdGePoint2d(1, 3)));
  const OdGePointOnCurve2dImpl q2(&line2, 3.0 + 5e-11);
  EXPECT_TRUE(q.isEqualTo(q2));
}

TEST(GePointEntities, MissingCurveAndUnimplementedOperations) {
  {
    GeErrorCapture capture(false);
    const OdGePointOnCurve3dImpl p3;
    const OdGePointOnCurve2dImpl p2;
    EXPECT_TRUE(p3.point().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(p2.point().isEqualTo(OdGePoint2d(0, 0)));
    EXPECT_EQ(capture.codes(), (std::vector<OdResult>{eNotInitializedYet, eNotInitializedYet}));
  }
  {
    GeErrorCapture capture(false);
    const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    OdGePointOnCurve3dImpl p(&line, 1.0);
    EXPECT_EQ(p.curvature(3.0), 0.0);
    EXPECT_EQ(p.parameter(), 3.0);
    EXPECT_FALSE(p.isSingular());
    EXPECT_TRUE(p.deriv(1).isZeroLength());
    p.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(capture.codes().size(), 4u);
    for (OdResult r : capture.codes()) EXPECT_EQ(r, eNotImplementedYet);
  }
  const OdGePointOnCurve2dImpl p;
  EXPECT_THROW(p.deriv(1), OdError_GeNotImplemted);
  EXPECT_THROW(p.curvature(), OdError_GeNotImplemted);
  EXPECT_THROW(p.point(), OdError);
}
