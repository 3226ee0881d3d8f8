#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeSplineEnt3d.h"

namespace {
class TestSpline : public OdGeSplineEnt3d {
public:
  explicit TestSpline(OdGeEntity3dImpl* impl) { setImpl(impl); }
};

TestSpline quadratic() {
  const double k[] = {0, 0, 0, 1, 1, 1};
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(1, 2, 0));
  pts.append(OdGePoint3d(2, 0, 0));
  return TestSpline(new OdGeNurbCurve3dImpl(3, 2, odGeKnots(6, k, 1e-9), pts, false));
}
}  // namespace

TEST(GeSplineEnt3dPublic, Forwarding) {
  TestSpline s = quadratic();
  EXPECT_EQ(s.degree(), 2);
  EXPECT_EQ(s.order(), 3);
  EXPECT_EQ(s.numKnots(), 6);
  EXPECT_EQ(s.knots().length(), 6);
  EXPECT_EQ(s.numControlPoints(), 3);
  EXPECT_FALSE(s.isRational());
  EXPECT_EQ(s.startParam(), 0.0);
  EXPECT_EQ(s.endParam(), 1.0);
  EXPECT_TRUE(s.startPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(s.endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(s.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_EQ(s.knotAt(3), 1.0);
  s.setControlPointAt(1, OdGePoint3d(1, 4, 0));
  EXPECT_TRUE(s.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 2, 0)));
  EXPECT_EQ(s.controlPointAt(1).y, 4.0);
  try {
    s.knotAt(6);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
}
