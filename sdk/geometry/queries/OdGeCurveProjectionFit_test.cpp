#include "sdk/geometry/queries/internal/OdGeCurveProjectionFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(CurveProjectionFit, HalvesFittedFromTheMiddleJoinIntoTheWholeCurve) {
  // A cubic over [0, 2] with a double knot at the middle 1, cut there: the
  // left part (P0..P3, Q) was fitted backwards from the middle, so it comes
  // reversed, with its inner knot 0.7 reflected to 0.3. The common point Q
  // is dropped by the join.
  const OdGePoint2d P[8] = {{0, 0}, {1, 2}, {2, 3}, {3, 2}, {5, 1}, {6, 0}, {7, 2}, {8, 1}};
  const OdGePoint2d Q(4, 1.5);
  OdGeFittedCurve2d first, second, joined;
  first.knots = {0, 0, 0, 0, 0.3, 1, 1, 1, 1};
  first.points = {Q, P[3], P[2], P[1], P[0]};
  second.knots = {1, 1, 1, 1, 1.5, 2, 2, 2, 2};
  second.points = {Q, P[4], P[5], P[6], P[7]};
  ASSERT_TRUE(odGeJoinFittedHalves(first, second, joined));
  const std::vector<double> knots = {0, 0, 0, 0, 0.7, 1, 1, 1.5, 2, 2, 2, 2};
  ASSERT_EQ(joined.knots.size(), knots.size());
  for (size_t i = 0; i < knots.size(); ++i) EXPECT_NEAR(joined.knots[i], knots[i], 1e-15) << i;
  ASSERT_EQ(joined.points.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(joined.points[static_cast<size_t>(i)], P[i]) << i;
  EXPECT_TRUE(joined.weights.empty());
  // Weights travel with their points.
  first.weights = {1, 2, 3, 4, 5};
  second.weights = {1, 6, 7, 8, 9};
  ASSERT_TRUE(odGeJoinFittedHalves(first, second, joined));
  const std::vector<double> w = {5, 4, 3, 2, 6, 7, 8, 9};
  EXPECT_EQ(joined.weights, w);
}

TEST(CurveProjectionFit, InconsistentHalvesAreRefused) {
  OdGeFittedCurve2d a, b, out;
  a.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  a.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  b = a;
  EXPECT_TRUE(odGeJoinFittedHalves(a, b, out));
  b.knots.pop_back();  // not cubic
  EXPECT_FALSE(odGeJoinFittedHalves(a, b, out));
  b = a;
  b.weights = {1, 1, 1, 1};  // rational against polynomial
  EXPECT_FALSE(odGeJoinFittedHalves(a, b, out));
  a.weights = {1, 1};
  EXPECT_FALSE(odGeJoinFittedHalves(a, b, out));
  EXPECT_FALSE(odGeJoinFittedHalves(OdGeFittedCurve2d(), OdGeFittedCurve2d(), out));
}

TEST(CurveProjectionFit, SecondHalfShiftedAcrossTheSeam) {
  OdGeFittedCurve2d first, second;
  first.points = {{1, 6.2}, {0, 6.0}};
  second.points = {{1, -0.05}, {2, 0.3}, {3, 0.5}};
  const double periods[2] = {0.0, 2 * kPi};
  odGeAlignFittedHalves(first, second, periods);
  EXPECT_NEAR(second.points[0].y, 2 * kPi - 0.05, 1e-12);
  EXPECT_NEAR(second.points[2].y, 2 * kPi + 0.5, 1e-12);
  EXPECT_EQ(second.points[2].x, 3.0);  // u is not periodic
  // Already in the window: unchanged.
  const OdGeFittedCurve2d before = second;
  odGeAlignFittedHalves(first, second, periods);
  EXPECT_EQ(second.points[1], before.points[1]);
}

class Cylinder : public OdGeSurfaceAccess {
public:
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval();
    v = OdGeInterval(0.0, 2 * kPi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    return OdGePoint3d(std::cos(uv.y), std::sin(uv.y), uv.x);
  }
};

// v running from v0 to v1 at u = 0 over [0, 1].
struct VLine : OdGeCurveOnSurfaceRefiner::Curve2d {
  VLine(double a, double b) : v0(a), v1(b) {}
  OdGePoint2d evaluate(double t, OdGeVector2d& d) const override {
    d = OdGeVector2d(0, v1 - v0);
    return OdGePoint2d(0, v0 + t * (v1 - v0));
  }
  double v0, v1;
};

TEST(CurveProjectionFit, ReversalTest) {
  const Cylinder cyl;
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  const OdGeInterval half(0.0, kPi);
  EXPECT_FALSE(odGeIsProjectionReversed(circle, half, cyl, VLine(0, kPi), OdGeInterval(0.0, 1.0)));
  EXPECT_TRUE(odGeIsProjectionReversed(circle, half, cyl, VLine(kPi, 0), OdGeInterval(0.0, 1.0)));
  // A symmetric image (both quarter points equally far) is not reversed.
  EXPECT_FALSE(odGeIsProjectionReversed(circle, half, cyl, VLine(kPi / 2, kPi / 2), OdGeInterval(0.0, 1.0)));
}

}  // namespace
