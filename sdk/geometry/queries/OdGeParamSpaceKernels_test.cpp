#include "sdk/geometry/queries/internal/OdGeParamSpaceKernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// S(u, v) = (u, 2v, 0), or the unit cylinder (cos u, sin u, v); counts evaluations.
struct Surf : OdGeSurfaceAccess {
  bool cylinder = false;
  mutable int evaluations = 0;
  int type() const override { return OdGe::kPlane; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v.setUnbounded();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    ++evaluations;
    if (cylinder) return OdGePoint3d(std::cos(uv.x), std::sin(uv.x), uv.y);
    return OdGePoint3d(uv.x, 2 * uv.y, 0);
  }
};

TEST(ParamSpaceKernels, GapsAndBoxDistances) {
  Surf s;
  const double a[2] = {0, 1}, b[2] = {3, 4}, c[2] = {0.5, 2};
  EXPECT_EQ(odGeIntervalGap(a, b), 2.0);
  EXPECT_EQ(odGeIntervalGap(a, c), 0.0);
  EXPECT_EQ(odGeUvBoxGap(a, a, a, a), 0.0);
  EXPECT_EQ(odGeUvBoxGap(a, a, b, c), 2.0);
  EXPECT_EQ(odGeUvBoxSurfaceDistance(a, a, a, a, s), 0.0);
  // Touching at a corner: overlapping by zero in both directions.
  const double one[2] = {1, 2};
  EXPECT_EQ(odGeUvBoxSurfaceDistance(a, a, one, one, s), 0.0);
  // Apart in both: chord from (1, 1) to (3, 3): model distance |(2, 4)|.
  EXPECT_NEAR(odGeUvBoxSurfaceDistance(a, a, b, b, s), std::sqrt(20.0), 1e-12);
  // Overlap in u, apart in v by 2 (model 4).
  EXPECT_NEAR(odGeUvBoxSurfaceDistance(a, a, c, b, s), 4.0, 1e-12);
  // Overlap in v, apart in u by 2.
  EXPECT_NEAR(odGeUvBoxSurfaceDistance(a, a, b, c, s), 2.0, 1e-12);
  const double nan[2] = {NAN, NAN};
  EXPECT_EQ(odGeUvBoxSurfaceDistance(nan, a, b, c, s), -1.0);
  const double inside[2] = {0.5, 0.5}, outside[2] = {2, 0.5};
  EXPECT_EQ(odGeUvPointBoxGap(a, a, inside), 0.0);
  EXPECT_EQ(odGeUvPointBoxGap(a, a, outside), 1.0);
  s.evaluations = 0;
  EXPECT_EQ(odGeUvPointBoxSurfaceDistance(a, a, inside, s), 0.0);
  EXPECT_EQ(s.evaluations, 0);
  EXPECT_NEAR(odGeUvPointBoxSurfaceDistance(a, a, outside, s), 1.0, 1e-12);
}

TEST(ParamSpaceKernels, ChordLengths) {
  Surf cyl;
  cyl.cylinder = true;
  const double s0[2] = {0, 0}, s1[2] = {3.141592653589793, 0};
  EXPECT_EQ(odGeSurfaceChordLength(s0, s1, cyl, 0), 0.0);
  EXPECT_NEAR(odGeSurfaceChordLength(s0, s1, cyl, 1), 2.0, 1e-12);  // the diameter
  EXPECT_NEAR(odGeSurfaceChordLength(s0, s1, cyl, 2), 2 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(odGeSurfaceChordLength(s0, s1, cyl, 1000), 3.141592653589793, 1e-5);
}

TEST(ParamSpaceKernels, CullingTests) {
  const OdGePoint3d a[] = {{0, 0, 0}, {1, 0, 0}}, b[] = {{3, 0, 0}, {4, 1, 0}};
  const OdGeVector3d axes[] = {{0, 1, 0}, {1, 0, 0}};
  EXPECT_FALSE(odGeSeparatedAlongAxes(a, 2, b, 2, axes, 0, 0.0));
  EXPECT_TRUE(odGeSeparatedAlongAxes(a, 2, b, 2, axes, 2, 0.5));
  EXPECT_FALSE(odGeSeparatedAlongAxes(a, 2, b, 2, axes, 2, 2.5));
  EXPECT_TRUE(odGeSeparatedAlongAxes(b, 2, a, 2, axes, 2, 0.5));  // B on the negative side

  const double box[6] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d pts[] = {{-1, 0.5, 0.5}, {2, 2, 2}, {1, 1, 1}, {0.5, -3, 9}};
  uint8_t codes[4];
  odGeBoxOutcodes(pts, 4, box, codes);
  EXPECT_EQ(codes[0], 1);
  EXPECT_EQ(codes[1], 2 | 8 | 32);
  EXPECT_EQ(codes[2], 0);  // on the faces: no bits
  EXPECT_EQ(codes[3], 4 | 32);
  uint8_t w[4] = {1, 1, 3, 2};
  odGeAndOutcodeWindows(w, 4, 2);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[1], 1);
  EXPECT_EQ(w[2], 2);
  EXPECT_EQ(w[3], 0);
  uint8_t x[3] = {1, 2, 3};
  odGeAndOutcodeWindows(x, 3, 1);
  EXPECT_EQ(x[2], 3);
  odGeAndOutcodeWindows(x, 3, 5);
  EXPECT_EQ(x[0] | x[1] | x[2], 0);
  uint8_t y[2] = {3, 3}, z[2] = {1, 2};
  odGeAndOutcodes(y, z, 2);
  EXPECT_EQ(y[0], 1);
  EXPECT_EQ(y[1], 2);

  const OdGePoint3d grid[] = {{0, 0, 5}, {0, 0, 4}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}};
  EXPECT_EQ(odGeGridMinDot(grid, 3, 0, 1, 2, 2, OdGeVector3d(0, 0, 1)), 0.0);
  EXPECT_EQ(odGeGridMinDot(grid, 3, 0, 0, 1, 2, OdGeVector3d(0, 0, 1)), 4.0);
  EXPECT_EQ(odGeGridMinDot(grid, 3, 0, 0, 0, 2, OdGeVector3d(0, 0, 1)), 1e100);
  double r[2];
  odGeProjectionRange(r, grid, 0, OdGeVector3d(0, 0, 1));
  EXPECT_EQ(r[0], 1e100);
  EXPECT_EQ(r[1], -1e100);
  odGeProjectionRange(r, grid, 6, OdGeVector3d(0, 0, -2));
  EXPECT_EQ(r[0], -10.0);
  EXPECT_EQ(r[1], 0.0);
}

}  // namespace
