// Operations that answer with a position entity.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/common/OdGePosition2d.h"
#include "sdk/geometry/entities/common/OdGePosition3d.h"

namespace {

OdGeNurbCurve3d cubic3d(const OdGePoint3d (&pts)[4]) {
  const double k[] = {0, 0, 0, 0, 1, 1, 1, 1};
  OdGePoint3dArray cp;
  for (const OdGePoint3d& p : pts) cp.append(p);
  return OdGeNurbCurve3d(3, odGeKnots(8, k, 1e-9), cp);
}

}  // namespace

TEST(GePositionAnswers, DegenerateNurbsCurve3dGivesPositionAtFirstControlPoint) {
  // Control points spread over less than the point tolerance (1e-10).
  const OdGeNurbCurve3d dot = cubic3d({{1, 2, 3}, {1 + 3e-11, 2, 3}, {1, 2 + 2e-11, 3}, {1, 2, 3 + 4e-11}});
  OdGeEntity3d* entity = nullptr;
  ASSERT_TRUE(dot.isDegenerate(entity));
  std::unique_ptr<OdGeEntity3d> owned(entity);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->type(), OdGe::kPosition3d);
  EXPECT_TRUE(owned->isEqualTo(OdGePosition3d(OdGePoint3d(1, 2, 3)), OdGeTolerance(1e-14, 1e-14)));
  OdGe::EntityKind kind = OdGe::kEntity3d;
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);

  // A real curve: no entity, kind untouched.
  const OdGeNurbCurve3d curve = cubic3d({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  entity = nullptr;
  EXPECT_FALSE(curve.isDegenerate(entity));
  EXPECT_EQ(entity, nullptr);
  kind = OdGe::kEntity3d;
  EXPECT_FALSE(curve.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kEntity3d);
  // A looser tolerance makes it a point (box diagonal sqrt(10) < 5).
  EXPECT_TRUE(curve.isDegenerate(entity, OdGeTolerance(5.0, 5.0)));
  owned.reset(entity);
  ASSERT_TRUE(owned);
  EXPECT_TRUE(owned->isEqualTo(OdGePosition3d(OdGePoint3d(0, 0, 0))));
}

TEST(GePositionAnswers, DegenerateNurbsCurve2dGivesPosition2d) {
  const double k[] = {0, 0, 0, 1, 1, 1};
  OdGePoint2dArray cp;
  cp.append(OdGePoint2d(-4, 5));
  cp.append(OdGePoint2d(-4 + 2e-11, 5));
  cp.append(OdGePoint2d(-4, 5 - 3e-11));
  const OdGeNurbCurve2d dot(2, odGeKnots(6, k, 1e-9), cp);
  OdGeEntity2d* entity = nullptr;
  ASSERT_TRUE(dot.isDegenerate(entity));
  std::unique_ptr<OdGeEntity2d> owned(entity);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->type(), OdGe::kPosition2d);
  EXPECT_TRUE(owned->isEqualTo(OdGePosition2d(OdGePoint2d(-4, 5)), OdGeTolerance(1e-14, 1e-14)));
  OdGe::EntityKind kind = OdGe::kEntity2d;
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);

  cp[2] = OdGePoint2d(0, 0);
  const OdGeNurbCurve2d curve(2, odGeKnots(6, k, 1e-9), cp);
  entity = nullptr;
  EXPECT_FALSE(curve.isDegenerate(entity));
  EXPECT_EQ(entity, nullptr);
}
