#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"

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

TEST(LightNurbConversions, TwoDimensionalCurves) {
  // The quarter circle as a rational quadratic: weights 1, √2/2, 1.
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) k.append(v);
  OdGePoint2dArray p;
  p.append(OdGePoint2d(1, 0));
  p.append(OdGePoint2d(1, 1));
  p.append(OdGePoint2d(0, 1));
  OdGeDoubleArray w;
  w.append(1.0);
  w.append(std::sqrt(0.5));
  w.append(1.0);
  const OdGeNurbCurve2d full(2, odGeKnots(k, 1e-9), p, w);
  OdGeLightNurbCurve view;
  view.setFromNurbCurve2d(full);
  EXPECT_EQ(view.allocator, nullptr);
  EXPECT_EQ(view.weightCount, 3);
  const OdGePoint3d mid = view.evalPoint(0.5);
  EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-15);
  EXPECT_EQ(mid.z, 0.0);

  // Split, then each half back to a 2d NURBS curve on the same circle.
  OdGeLightNurbCurve left, right;
  left.allocator = right.allocator = &g_geMallocAllocator;
  view.split(0.5, left, right);
  std::unique_ptr<OdGeNurbCurve2d> l(left.toNurbCurve2d(1e-9));
  std::unique_ptr<OdGeNurbCurve2d> r(right.toNurbCurve2d(1e-9));
  ASSERT_TRUE(l && r);
  EXPECT_TRUE(left.isEmpty());
  EXPECT_TRUE(right.isEmpty());
  EXPECT_TRUE(l->isRational());
  for (double t : {0.0, 0.1, 0.3, 0.5}) EXPECT_NEAR(l->evalPoint(t).asVector().length(), 1.0, 1e-14) << t;
  for (double t : {0.5, 0.8, 1.0}) EXPECT_NEAR(r->evalPoint(t).asVector().length(), 1.0, 1e-14) << t;
  EXPECT_NEAR(r->evalPoint(1.0).x, 0.0, 1e-15);
  // An empty light curve gives no curve.
  EXPECT_EQ(left.toNurbCurve2d(1e-9), nullptr);
  // A 2d NURBS curve without a definition gives an empty view.
  OdGeLightNurbCurve none;
  none.setFromNurbCurve2d(OdGeNurbCurve2d());
  EXPECT_TRUE(none.isEmpty());
}

TEST(LightNurbConversions, ConversionHandsArrayBuffersOver) {
  const double s = std::sqrt(0.5);
  const double knots[] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d pts[] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const double w[] = {1, s, 1};
  OdGeLightNurbCurve c;
  c.allocator = &g_geArrayBufferAllocator;
  c.setData(knots, 6, pts, 3, w, 3);
  std::unique_ptr<OdGeNurbCurve3d> n(c.toNurbCurve3d(1e-9));
  ASSERT_TRUE(n);
  EXPECT_TRUE(c.isEmpty());
  EXPECT_EQ(c.allocator, &g_geArrayBufferAllocator);
  ASSERT_EQ(n->numControlPoints(), 3);
  EXPECT_EQ(n->controlPointAt(1), OdGePoint3d(1, 1, 0));
  EXPECT_NEAR(n->weightAt(1), s, 0.0);
  EXPECT_NEAR(n->evalPoint(0.5).distanceTo(OdGePoint3d(s, s, 0)), 0.0, 1e-12);
  // From another allocator: a copy, and the light arrays are released.
  OdGeLightNurbCurve o;
  o.allocator = &g_geMallocAllocator;
  o.setData(knots, 6, pts, 3, w, 3);
  std::unique_ptr<OdGeNurbCurve3d> m(o.toNurbCurve3d(1e-9));
  ASSERT_TRUE(m);
  EXPECT_TRUE(o.isEmpty());
  EXPECT_NEAR(m->evalPoint(0.5).distanceTo(OdGePoint3d(s, s, 0)), 0.0, 1e-12);
}

}  // namespace
