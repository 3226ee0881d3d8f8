#include <gtest/gtest.h>

#include <memory>

#include "OdError.h"
#include "OdGeLightNurbCurve.h"
#include "OdGeNurbCurve3d.h"

namespace {

const double kKnots[] = {0, 0, 0, 0.5, 1, 1, 1};
const OdGePoint3d kPts[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 1), OdGePoint3d(4, 0, 2)};
const double kWeights[] = {1, 0.5, 2, 1};

TEST(LightNurbConversions, ViewOfANurbsCurveAndBack) {
  OdGeNurbCurve3d full(2, odGeKnots(7, kKnots, 1e-9), kPts, 4, kWeights, 4, false);
  OdGeLightNurbCurve view;
  view.setFromNurbCurve3d(full);
  EXPECT_EQ(view.allocator, nullptr);
  EXPECT_EQ(view.degree(), 2);
  EXPECT_EQ(view.weightCount, 4);
  for (double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
    const OdGePoint3d a = view.evalPoint(t), b = full.evalPoint(t);
    EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-12) << t;
  }
  // Through an owned copy to a new curve: the light curve ends empty.
  OdGeLightNurbCurve owned;
  owned.allocator = &g_geMallocAllocator;
  owned.copyFrom(view);
  std::unique_ptr<OdGeNurbCurve3d> copy(owned.copyToNurbCurve3d(1e-9));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(owned.isEmpty());
  std::unique_ptr<OdGeNurbCurve3d> moved(owned.toNurbCurve3d(1e-9));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(owned.isEmpty());
  for (double t : {0.1, 0.6}) {
    EXPECT_NEAR(moved->evalPoint(t).distanceTo(full.evalPoint(t)), 0.0, 1e-12);
    EXPECT_NEAR(copy->evalPoint(t).distanceTo(full.evalPoint(t)), 0.0, 1e-12);
  }
  // An empty light curve gives no curve rather than an unset one.
  EXPECT_EQ(owned.toNurbCurve3d(1e-9), nullptr);
  // A NURBS curve without a definition gives an empty view.
  OdGeNurbCurve3d empty;
  OdGeLightNurbCurve v2;
  v2.setFromNurbCurve3d(empty);
  EXPECT_TRUE(v2.isEmpty());
  EXPECT_EQ(v2.copyToNurbCurve3d(1e-9), nullptr);
}

}  // namespace
