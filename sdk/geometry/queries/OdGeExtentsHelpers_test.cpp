#include "queries/OdGeExtentsHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "OdError.h"

namespace {

struct Cylinder : OdGeSurfaceAccess {
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(-2.0, 3.0);
    v = OdGeInterval(0.0, 6.283185307179586);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    return OdGePoint3d(std::cos(uv.y), std::sin(uv.y), uv.x);
  }
};

TEST(ExtentsHelpers, PointExtentsInAFrame) {
  const OdGePoint3d pts[] = {{1, 2, 3}, {-1, 5, 0}};
  OdGeExtents3d e;
  odGePointsExtents3dInFrame(e, pts, 2, nullptr);
  EXPECT_EQ(e.minPoint().x, -1.0);
  EXPECT_EQ(e.maxPoint().y, 5.0);
  odGePointsExtents3dInFrame(e, pts, 0, nullptr);
  EXPECT_EQ(e.minPoint().x, 1e20);
  EXPECT_EQ(e.maxPoint().x, -1e20);
  // Frame: origin (1, 1, 1), axes rotated a quarter turn about z.
  OdGeMatrix3d m;
  m(0, 0) = 0; m(1, 0) = 1; m(2, 0) = 0;
  m(0, 1) = -1; m(1, 1) = 0; m(2, 1) = 0;
  m(0, 2) = 0; m(1, 2) = 0; m(2, 2) = 1;
  m(0, 3) = 1; m(1, 3) = 1; m(2, 3) = 1;
  odGePointsExtents3dInFrame(e, pts, 1, &m);
  EXPECT_DOUBLE_EQ(e.minPoint().x, 1.0);   // (0, 1, 2)·(0, 1, 0)
  EXPECT_DOUBLE_EQ(e.minPoint().y, 0.0);   // (0, 1, 2)·(-1, 0, 0)
  EXPECT_DOUBLE_EQ(e.minPoint().z, 2.0);
  OdGeExtents2d e2;
  odGePointsExtents2dInFrame(e2, pts, 2, nullptr);
  EXPECT_EQ(e2.maxPoint().x, 1.0);
  const OdGePoint3d grid[] = {{0, 0, 0}, {9, 9, 9}, {1, 1, 1}, {2, 2, 2}};
  odGeGridExtents3dInFrame(e, grid, 2, 1, 0, 1, 2, nullptr);
  EXPECT_EQ(e.minPoint().x, 1.0);
  EXPECT_EQ(e.maxPoint().x, 2.0);
}

TEST(ExtentsHelpers, ClampWidenFill) {
  OdGeInterval out;
  odGeClampInterval(out, OdGeInterval(-5.0, -4.0), OdGeInterval(0.0, 1.0));
  EXPECT_EQ(out.lowerBound(), 0.0);
  EXPECT_EQ(out.upperBound(), 0.0);
  odGeClampInterval(out, OdGeInterval(0.5, 4.0), OdGeInterval(0.0, 1.0));
  EXPECT_EQ(out.upperBound(), 1.0);
  odGeClampInterval(out, OdGeInterval(true, 0.5), OdGeInterval(0.0, 1.0));
  EXPECT_EQ(out.lowerBound(), 0.0);
  EXPECT_EQ(out.upperBound(), 1.0);

  odGeWidenInterval(out, OdGeInterval(0.0, 0.1), OdGeInterval(0.0, 10.0), 1.0);
  EXPECT_DOUBLE_EQ(out.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(out.upperBound(), 1.0);
  odGeWidenInterval(out, OdGeInterval(5.0, 5.1), OdGeInterval(0.0, 10.0), 1.0);
  EXPECT_DOUBLE_EQ(out.lowerBound(), 4.5);
  EXPECT_DOUBLE_EQ(out.upperBound(), 5.6);
  odGeWidenInterval(out, OdGeInterval(9.95, 10.0), OdGeInterval(0.0, 10.0), 1.0);
  EXPECT_DOUBLE_EQ(out.lowerBound(), 9.0);
  // Unbounded limits do not pull the interval to 0 (their stored value).
  OdGeInterval open;
  odGeWidenInterval(out, OdGeInterval(5.0, 5.1), open, 1.0);
  EXPECT_DOUBLE_EQ(out.lowerBound(), 4.5);
  EXPECT_DOUBLE_EQ(out.upperBound(), 5.6);
  odGeWidenInterval(out, OdGeInterval(-7.0, -6.95), OdGeInterval(true, -100.0), 1.0);
  EXPECT_DOUBLE_EQ(out.lowerBound(), -7.5);

  OdGeInterval half(true, 2.0);
  odGeFillIntervalBounds(half, OdGeInterval(), -1000.0, 1000.0);
  EXPECT_TRUE(half.isBounded());
  EXPECT_EQ(half.lowerBound(), 2.0);
  EXPECT_EQ(half.upperBound(), 1000.0);
  OdGeInterval none;
  odGeFillIntervalBounds(none, OdGeInterval(false, 7.0), -1.0, 1.0);
  EXPECT_EQ(none.lowerBound(), -1.0);
  EXPECT_EQ(none.upperBound(), 7.0);
}

TEST(ExtentsHelpers, SampledSurfaceExtents) {
  Cylinder c;
  OdGeExtents3d e;
  odGeSurfaceSampledExtents(e, c, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 6.283185307179586)), nullptr);
  EXPECT_NEAR(e.minPoint().x, -1.0, 1e-12);
  EXPECT_NEAR(e.maxPoint().x, 1.0, 1e-12);
  EXPECT_NEAR(e.maxPoint().y, std::sin(0.4 * 3.141592653589793), 1e-12);  // grid at multiples of 2π/10
  EXPECT_EQ(e.minPoint().z, 0.0);
  EXPECT_EQ(e.maxPoint().z, 1.0);
  EXPECT_THROW(odGeSurfaceSampledExtents(e, c, OdGeUvBox(OdGeInterval(5.0, 6.0), OdGeInterval(0.0, 1.0)), nullptr),
               OdError);
}

}  // namespace
