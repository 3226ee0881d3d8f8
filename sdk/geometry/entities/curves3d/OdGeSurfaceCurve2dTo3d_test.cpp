#include "sdk/geometry/entities/curves3d/OdGeSurfaceCurve2dTo3d.h"

#include <gtest/gtest.h>

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

namespace {
// The plane z = 1 with u along x and v along y.
OdGePlane liftedPlane() {
  return OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
}
}  // namespace

TEST(GeSurfaceCurve2dTo3dPublic, CopiesAndModes) {
  const OdGeLineSeg2d uv(OdGePoint2d(0, 0), OdGePoint2d(2, 1));
  const OdGePlane plane = liftedPlane();
  const OdGeSurfaceCurve2dTo3d c(uv, plane);
  EXPECT_EQ(c.type(), OdGe::kSurfaceCurve2dTo3d);
  EXPECT_TRUE(c.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 0.5, 1)));
  std::unique_ptr<OdGeCurve2d> back(c.curve());
  std::unique_ptr<OdGeSurface> surf(c.surface());
  ASSERT_TRUE(back && surf);
  EXPECT_EQ(back->type(), OdGe::kLineSeg2d);
  EXPECT_TRUE(back->evalPoint(1.0).isEqualTo(OdGePoint2d(2, 1)));
  EXPECT_TRUE(surf->isKindOf(OdGe::kPlane));
  const OdGeSurfaceCurve2dTo3d copy(c);
  EXPECT_TRUE(copy.evalPoint(1.0).isEqualTo(OdGePoint3d(2, 1, 1)));

  // Adopted objects belong to the curve (ASan checks that nothing leaks or
  // is freed twice); referred ones stay the caller's.
  OdGeLineSeg2d referred(OdGePoint2d(1, 1), OdGePoint2d(1, 3));
  const OdGeSurfaceCurve2dTo3d mixed(&referred, new OdGePlane(liftedPlane()),
                                     OdGeSurfaceCurve2dTo3d::kReferCurve | OdGeSurfaceCurve2dTo3d::kAdoptSurface);
  EXPECT_TRUE(mixed.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 2, 1)));
  const OdGeSurfaceCurve2dTo3d adopted(new OdGeLineSeg2d(uv), new OdGePlane(plane),
                                       OdGeSurfaceCurve2dTo3d::kAdoptCurve | OdGeSurfaceCurve2dTo3d::kAdoptSurface);
  EXPECT_TRUE(adopted.evalPoint(0.0).isEqualTo(OdGePoint3d(0, 0, 1)));

  OdGeLineSeg2d seg(uv);
  for (int mode : {5, 0}) {
    try {
      OdGeSurfaceCurve2dTo3d bad(&seg, mode == 5 ? nullptr : new OdGePlane(plane),
                                 mode == 5 ? mode : OdGeSurfaceCurve2dTo3d::kAdoptSurface);
      ADD_FAILURE() << mode;
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), mode == 5 ? eNullPtr : eInvalidInput);
    }
  }
}
