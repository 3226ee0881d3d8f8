// Rays in 2d and 3d, and where the straight curves make them: splits of lines,
// overlaps with half-open results, conversions and projections.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeRay2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

TEST(OdGeRay, TwoD) {
  OdGeRay2dImpl ray(OdGePoint2d(1, 1), OdGeVector2d(2, 0));
  EXPECT_EQ(ray.type(), OdGe::kRay2d);
  EXPECT_TRUE(ray.isKindOf(OdGe::kLinearEnt2d));
  for (int pass = 0; pass < 2; ++pass) {  // the same points after reversal
    EXPECT_TRUE(ray.isOn(nullptr, OdGePoint2d(5, 1)));
    EXPECT_FALSE(ray.isOn(nullptr, OdGePoint2d(0, 1)));
    EXPECT_TRUE(ray.isOn(nullptr, OdGePoint2d(1, 1)));
    EXPECT_FALSE(ray.isOn(nullptr, OdGePoint2d(5, 1.1)));
    ray.reverseParam();
  }
  OdGePoint2d p;
  ray.reverseParam();
  EXPECT_FALSE(ray.hasStartPoint(p));
  ASSERT_TRUE(ray.hasEndPoint(p));
  EXPECT_EQ(p.x, 1.0);
  EXPECT_FALSE(ray.setInterval(OdGeInterval(0, 1)));
  EXPECT_FALSE(ray.hasStartPoint(p));
  // Parameter test: |D| = 2 makes the allowance 5e-11.
  EXPECT_TRUE(ray.isOnAtParam(-1.0));
  EXPECT_TRUE(ray.isOnAtParam(4e-11));
  EXPECT_FALSE(ray.isOnAtParam(1e-10));
  const OdGeRay2dImpl still(OdGePoint2d(1, 1), OdGeVector2d(0, 0));
  EXPECT_TRUE(still.isOnAtParam(0.0));
  EXPECT_FALSE(still.isOnAtParam(-1e-300));

  // 3d twin: same points at the same parameters.
  std::unique_ptr<OdGeCurve3dImpl> r3(ray.makeCurve3dOnXYPlane());
  ASSERT_EQ(r3->type(), OdGe::kRay3d);
  OdGePoint3d q;
  EXPECT_FALSE(r3->hasStartPoint(q));
  ASSERT_TRUE(r3->hasEndPoint(q));
  EXPECT_EQ(q.x, 1.0);
  EXPECT_EQ(r3->evalPoint(-1).x, ray.evalPoint(-1).x);
  OdGeLine3dImpl wrong;
  EXPECT_THROW(ray.convertTo3d(wrong), OdError);

  // Overlap of a line with a ray running against it: a ray from the ray's
  // origin along the ray's direction.
  const OdGeLine2dImpl line(OdGePoint2d(0, 1), OdGeVector2d(1, 0));
  const OdGeRay2dImpl against(OdGePoint2d(3, 1), OdGeVector2d(-1, 0));
  OdGeLinearEnt2dImpl* common = nullptr;
  ASSERT_TRUE(line.overlap(against, common));
  std::unique_ptr<OdGeLinearEnt2dImpl> owned(common);
  ASSERT_EQ(common->type(), OdGe::kRay2d);
  ASSERT_TRUE(common->hasStartPoint(p));
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(common->direction().x, -1.0);
  // With a ray along it: from the ray's origin onwards.
  ASSERT_TRUE(line.overlap(OdGeRay2dImpl(OdGePoint2d(3, 1), OdGeVector2d(4, 0)), common));
  owned.reset(common);
  ASSERT_TRUE(common->hasStartPoint(p));
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(common->direction().x, 1.0);
}

TEST(OdGeRay, ThreeD) {
  // Splitting an infinite line at 1: two rays meeting at (2, 0, 0).
  const OdGeLine3dImpl line(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
  OdGeCurve3dImpl* a = nullptr;
  OdGeCurve3dImpl* b = nullptr;
  line.getSplitCurves(1.0, a, b);
  std::unique_ptr<OdGeCurve3dImpl> first(a), second(b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  OdGePoint3d p;
  ASSERT_TRUE(a->hasEndPoint(p));
  EXPECT_EQ(p.x, 2.0);
  ASSERT_TRUE(b->hasStartPoint(p));
  EXPECT_EQ(p.x, 2.0);
  EXPECT_TRUE(a->isOn(nullptr, OdGePoint3d(-9, 0, 0)));
  EXPECT_FALSE(a->isOn(nullptr, OdGePoint3d(9, 0, 0)));
  EXPECT_TRUE(b->isOn(nullptr, OdGePoint3d(9, 0, 0)));

  // A ray splits into a segment and a ray; at its start, into nothing.
  const OdGeRay3dImpl ray(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  ray.getSplitCurves(3.0, a, b);
  first.reset(a);
  second.reset(b);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type(), OdGe::kLineSeg3d);
  EXPECT_EQ(b->type(), OdGe::kRay3d);
  ASSERT_TRUE(a->hasEndPoint(p));
  EXPECT_EQ(p.y, 3.0);
  ray.getSplitCurves(0.0, a, b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  ray.getSplitCurves(-1.0, a, b);
  EXPECT_EQ(a, nullptr);
  OdGeRay3dImpl back(ray);
  back.reverseParam();
  back.reverseParam();
  EXPECT_TRUE(back.isEqualTo(ray));

  // Half-open conversions keep their side and bound.
  OdGeRay3dImpl down(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 5));
  down.reverseParam();
  std::unique_ptr<OdGeCurve2dImpl> flat(down.convertTo2d());
  ASSERT_NE(flat, nullptr);
  ASSERT_EQ(flat->type(), OdGe::kRay2d);
  OdGePoint2d q;
  EXPECT_FALSE(flat->hasStartPoint(q));
  ASSERT_TRUE(flat->hasEndPoint(q));
  EXPECT_EQ(q.y, 2.0);
  EXPECT_EQ(flat->evalPoint(2).y, 0.0);  // 2 - 2·1

  // Projection of a reversed ray stays reversed.
  std::unique_ptr<OdGeEntity3dImpl> proj(down.project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kZAxis));
  ASSERT_NE(proj, nullptr);
  ASSERT_EQ(proj->type(), OdGe::kRay3d);
  EXPECT_FALSE(static_cast<OdGeCurve3dImpl*>(proj.get())->hasStartPoint(p));

  // Overlap of a segment-free pair: line and ray along it.
  OdGeLinearEnt3dImpl* common = nullptr;
  ASSERT_TRUE(OdGeLine3dImpl(OdGePoint3d(1, 5, 0), OdGeVector3d(0, 1, 0)).overlap(ray, common));
  std::unique_ptr<OdGeLinearEnt3dImpl> owned(common);
  EXPECT_EQ(common->type(), OdGe::kRay3d);
  ASSERT_TRUE(common->hasStartPoint(p));
  EXPECT_EQ(p.y, 0.0);
}

#include "sdk/geometry/entities/curves2d/OdGeRay2d.h"
#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"

TEST(OdGeRay, PublicClasses) {
  const OdGeRay2d r2(OdGePoint2d(3, 1), OdGeVector2d(-1, 0));
  EXPECT_EQ(r2.type(), OdGe::kRay2d);
  OdGeLinearEnt2d* common = nullptr;
  ASSERT_TRUE(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0)).overlap(r2, common));
  std::unique_ptr<OdGeLinearEnt2d> owned(common);
  ASSERT_NE(dynamic_cast<OdGeRay2d*>(common), nullptr);
  OdGePoint2d p;
  ASSERT_TRUE(common->hasStartPoint(p));
  EXPECT_EQ(p.x, 3.0);
  OdGeRay2d copy;
  const OdGeEntity2dImpl* own = copy.impl();
  copy = r2;
  EXPECT_EQ(copy.impl(), own);
  EXPECT_TRUE(copy.isEqualTo(r2));

  const OdGeRay3d r3(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2));
  OdGeLinearEnt3d* c3 = nullptr;
  ASSERT_TRUE(OdGeLine3d(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 1)).overlap(r3, c3));
  std::unique_ptr<OdGeLinearEnt3d> owned3(c3);
  ASSERT_NE(dynamic_cast<OdGeRay3d*>(c3), nullptr);
  EXPECT_TRUE(c3->isOn(OdGePoint3d(0, 0, 100)));
  EXPECT_FALSE(c3->isOn(OdGePoint3d(0, 0, -1)));
}
