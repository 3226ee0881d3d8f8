// Straight curves between 2d and 3d.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

TEST(OdGeLinearConversions, ThreeDToTwoD) {
  OdGeLineSeg3dImpl seg(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 9));
  seg.setInterval(OdGeInterval(0.25, 0.75));
  std::unique_ptr<OdGeCurve2dImpl> c(seg.convertTo2d());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->type(), OdGe::kLineSeg2d);
  auto* s2 = static_cast<OdGeLineSeg2dImpl*>(c.get());
  EXPECT_DOUBLE_EQ(s2->startPoint().x, 1.75);
  EXPECT_DOUBLE_EQ(s2->startPoint().y, 3.0);
  EXPECT_DOUBLE_EQ(s2->endPoint().x, 3.25);
  EXPECT_DOUBLE_EQ(s2->endPoint().y, 5.0);
  OdGeInterval r;
  s2->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.25);
  EXPECT_EQ(r.upperBound(), 0.75);

  c.reset(OdGeLine3dImpl(OdGePoint3d(1, 2, 3), OdGeVector3d(3, 4, 5)).convertTo2d());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type(), OdGe::kLine2d);
  EXPECT_EQ(c->evalPoint(1).x, 4.0);
  EXPECT_EQ(c->evalPoint(1).y, 6.0);
  // Along z the 2d direction vanishes: a segment over [0, 1] at the point.
  c.reset(OdGeLine3dImpl(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 5)).convertTo2d());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type(), OdGe::kLineSeg2d);
  c->getInterval(r);
  EXPECT_EQ(r.upperBound(), 1.0);
  EXPECT_EQ(c->evalPoint(1).x, 1.0);
}

TEST(OdGeLinearConversions, TwoDToThreeD) {
  const OdGeLine2dImpl line(OdGePoint2d(1, 2), OdGeVector2d(3, 4));
  OdGeLine3dImpl l3;
  line.convertTo3d(l3);
  const OdGePoint3d p = l3.evalPoint(2);
  EXPECT_EQ(p.x, 7.0);
  EXPECT_EQ(p.y, 10.0);
  EXPECT_EQ(p.z, 0.0);

  OdGeLineSeg3dImpl target(OdGePoint3d(9, 9, 9), OdGePoint3d(8, 8, 8));
  try {
    line.convertTo3d(target);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  EXPECT_EQ(target.startPoint().x, 9.0);  // unchanged

  OdGeLineSeg2dImpl seg(OdGePoint2d(0, 0), OdGePoint2d(4, 2));
  seg.setInterval(OdGeInterval(0.5, 1.5));
  EXPECT_THROW(seg.convertTo3d(l3), OdError);
  std::unique_ptr<OdGeCurve3dImpl> view(seg.makeCurve3dOnXYPlane());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->type(), OdGe::kLineSeg3d);
  OdGeInterval r;
  view->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.5);
  EXPECT_EQ(r.upperBound(), 1.5);
  EXPECT_EQ(static_cast<OdGeLineSeg3dImpl*>(view.get())->endPoint().x, 6.0);

  std::unique_ptr<OdGeCurve3dImpl> lineView(line.makeCurve3dOnXYPlane());
  ASSERT_NE(lineView, nullptr);
  EXPECT_EQ(lineView->type(), OdGe::kLine3d);

  // Public forms.
  const OdGeLineSeg2d pub(OdGePoint2d(1, 1), OdGePoint2d(3, 1));
  std::unique_ptr<OdGeCurve3d> c3(pub.convertTo3d());
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->type(), OdGe::kLineSeg3d);
  EXPECT_EQ(c3->evalPoint(1).x, 3.0);
  std::unique_ptr<OdGeCurve3d> l3pub(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 1)).convertTo3d());
  ASSERT_NE(l3pub, nullptr);
  EXPECT_EQ(l3pub->type(), OdGe::kLine3d);
}
