#include "sdk/geometry/queries/OdGeProjectCurveOnSurface.h"

#include <gtest/gtest.h>

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

TEST(GeProjectCurveOnSurfacePublic, SegmentOnPlane) {
  // The plane z = 2 with u along x and v along y: a segment on it maps to the
  // segment between its points' (x, y).
  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  const OdGeLineSeg3d seg(OdGePoint3d(1, 1, 2), OdGePoint3d(4, 5, 2));
  std::unique_ptr<OdGeCurve2d> uv(odGeProjectCurveOnSurface(&seg, &plane));
  ASSERT_TRUE(uv);
  OdGeInterval r;
  uv->getInterval(r);
  ASSERT_TRUE(r.isBounded());
  const OdGePoint2d a = uv->evalPoint(r.lowerBound()), b = uv->evalPoint(r.upperBound());
  const bool forward = a.isEqualTo(OdGePoint2d(1, 1)) && b.isEqualTo(OdGePoint2d(4, 5));
  const bool backward = b.isEqualTo(OdGePoint2d(1, 1)) && a.isEqualTo(OdGePoint2d(4, 5));
  EXPECT_TRUE(forward || backward);

  for (int which = 0; which < 2; ++which) {
    try {
      (void)odGeProjectCurveOnSurface(which ? &seg : nullptr, which ? nullptr : &plane);
      ADD_FAILURE();
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eInvalidInput);
    }
  }
}
