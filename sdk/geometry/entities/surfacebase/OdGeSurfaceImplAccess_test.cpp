#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

#include <gtest/gtest.h>

#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceProps.h"

namespace {

TEST(SurfaceImplAccess, PlaneIsoLinesAndProperties) {
  // Origin (1, 2, 3), U (1, 0, 0), V (0, 2, 0).
  OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 2, 0));
  OdGeSurfaceImplAccess access(plane);
  EXPECT_EQ(access.type(), OdGe::kPlane);
  auto u = odGeStraightIsoLineRecord(&access, true, 5.0);
  ASSERT_TRUE(u);
  EXPECT_NEAR(u->origin.x, 6.0, 1e-12);
  EXPECT_NEAR(u->origin.y, 2.0, 1e-12);
  EXPECT_NEAR(u->direction.y, 2.0, 1e-12);
  EXPECT_NEAR(u->direction.x, 0.0, 1e-12);
  auto v = odGeStraightIsoLineRecord(&access, false, 5.0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->origin.y, 12.0, 1e-12);
  EXPECT_NEAR(v->direction.x, 1.0, 1e-12);
  // An unbounded plane: no properties, outputs untouched.
  int pu = 7, pv = 9;
  EXPECT_FALSE(odGeComputeSurfaceProps(&access, pu, pv));
  EXPECT_EQ(pu, 7);
  EXPECT_EQ(pv, 9);
  double period = 0;
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &access, 1e-10, &period));
}

}  // namespace
