#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"

namespace {
OdGePoint3dArray corner() {
  OdGePoint3dArray p;
  p.append(OdGePoint3d(0, 0, 0));
  p.append(OdGePoint3d(3, 0, 0));
  p.append(OdGePoint3d(3, 4, 0));
  return p;
}
}  // namespace

TEST(GePolyline3dPublic, ConstructionAndForwarding) {
  const OdGePolyline3d p(corner());
  EXPECT_EQ(p.type(), OdGe::kPolyline3d);
  EXPECT_EQ(p.numFitPoints(), 3);
  EXPECT_EQ(p.fitPointAt(2), OdGePoint3d(3, 4, 0));
  try {
    p.fitPointAt(3);
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eInvalidIndex);
  }
  EXPECT_TRUE(p.evalPoint(5.0).isEqualTo(OdGePoint3d(3, 2, 0)));
  // The spline layer answers for polylines too.
  EXPECT_EQ(p.order(), 1);
  EXPECT_EQ(p.numKnots(), 3);
  EXPECT_EQ(p.knotAt(2), 7.0);
  EXPECT_EQ(p.numControlPoints(), 3);
  EXPECT_EQ(p.endParam(), 7.0);
  EXPECT_NEAR(p.paramOf(OdGePoint3d(4, 1, 0)), 4.0, 1e-12);
  EXPECT_NEAR(p.length(0.0, 7.0), 7.0, 0.0);
  OdGeCurve3d* a = nullptr;
  OdGeCurve3d* b = nullptr;
  p.getSplitCurves(5.0, a, b);
  std::unique_ptr<OdGeCurve3d> pa(a), pb(b);
  ASSERT_TRUE(pa && pb);
  EXPECT_EQ(pa->type(), OdGe::kPolyline3d);
  OdGePoint3d end;
  ASSERT_TRUE(pa->hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(3, 2, 0)));

  const OdGePoint3d raw[2] = {{1, 1, 1}, {1, 1, 3}};
  const OdGePolyline3d two(2, raw);
  EXPECT_DOUBLE_EQ(two.endParam(), 2.0);
  const double k[3] = {0, 10, 20};
  const OdGePolyline3d knotted(odGeKnots(3, k, 1e-9), corner());
  EXPECT_TRUE(knotted.evalPoint(15.0).isEqualTo(OdGePoint3d(3, 2, 0)));

  const OdGePolyline3d empty;
  EXPECT_EQ(empty.numFitPoints(), 0);
  OdGePoint3d s;
  EXPECT_FALSE(empty.hasStartPoint(s));
}

TEST(GePolyline3dPublic, AssignmentAndFromCurve) {
  OdGePolyline3d target(corner());
  OdGeEntity3dImpl* const kept = target.impl();
  OdGePolyline3d source;
  target = source;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_EQ(target.numFitPoints(), 0);

  const OdGeCircArc3d arc(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0);
  const OdGePolyline3d ring(arc, 1e-3);
  ASSERT_GT(ring.numFitPoints(), 10);
  EXPECT_TRUE(ring.fitPointAt(0).isEqualTo(ring.fitPointAt(ring.numFitPoints() - 1), OdGeTolerance(1e-9, 1e-9)));
  EXPECT_NEAR(ring.endParam(), 4 * M_PI, 0.01);

  GeErrorCapture capture(false);
  const OdGePolyline3d none(OdGeLine3d(OdGePoint3d(), OdGeVector3d::kXAxis), 0.1);
  EXPECT_EQ(none.numFitPoints(), 0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GePolyline2dPublic, FromCurve) {
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(2, 0));
  const OdGePolyline2d p(seg, 0.01);
  ASSERT_GE(p.numFitPoints(), 2);
  EXPECT_TRUE(p.fitPointAt(0).isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(p.fitPointAt(p.numFitPoints() - 1).isEqualTo(OdGePoint2d(2, 0)));
  EXPECT_NEAR(p.length(), 2.0, 1e-12);
  EXPECT_NEAR(p.paramOf(OdGePoint2d(1.5, 3)), 1.5, 1e-12);

  GeErrorCapture capture(false);
  const OdGePolyline2d none(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0)), 0.1);
  EXPECT_EQ(none.numFitPoints(), 0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}
