#include "queries/OdGePointParams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

// Nearest angle in [s, e] by a dense scan: an independent answer.
double scan(double a, double b, double x, double y, double s, double e) {
  double best = s, bd = 1e300;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) {
    const double t = s + (e - s) * i / n;
    const double dx = a * std::cos(t) - x, dy = b * std::sin(t) - y;
    if (dx * dx + dy * dy < bd) {
      bd = dx * dx + dy * dy;
      best = t;
    }
  }
  return best;
}

double dist(double a, double b, double x, double y, double t) { return std::hypot(a * std::cos(t) - x, b * std::sin(t) - y); }

TEST(PointParams, EllipseClosestAngleAgreesWithAScan) {
  struct Case {
    double a, b, x, y, s, e;
  } cases[] = {
      {3, 2, 5, 4, -kPi, kPi},       {3, 2, -5, 1, -kPi, kPi},   {3, 2, 1, -0.3, -kPi, kPi},
      {2, 3, 0.5, 4, -kPi, kPi},     {3, 2, 5, 4, 2.0, 3.0},      {3, 2, 0.5, 0.1, 1.0, 4.0},
      {3, 2, 1, 0, -kPi, kPi},       {5, 1, 0.2, 0.05, 0.5, 2.5}, {3, 2, 5, 4, 7.0, 8.0},
  };
  for (const Case& c : cases) {
    const double t = odGeEllipseClosestAngle(c.a, c.b, c.x, c.y, c.s, c.e);
    EXPECT_GE(t, c.s - 1e-12);
    EXPECT_LE(t, c.e + 1e-12);
    const double ref = scan(c.a, c.b, c.x, c.y, c.s, c.e);
    EXPECT_NEAR(dist(c.a, c.b, c.x, c.y, t), dist(c.a, c.b, c.x, c.y, ref), 1e-9) << c.x << " " << c.y;
  }
  // On the major axis inside the evolute: cos θ = x·a/g.
  const double t = odGeEllipseClosestAngle(3, 2, 1, 0, -kPi, kPi);
  EXPECT_NEAR(std::cos(t), 1.0 * 3 / 5, 1e-12);
}

// The plane S(u, v) = (u, v, 0) and the line c(t) = (t, 2t).
struct Plane : OdGeSurfaceAccess {
  int type() const override { return OdGe::kPlane; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v.setUnbounded();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) *du = OdGeVector3d(1, 0, 0);
    if (dv) *dv = OdGeVector3d(0, 1, 0);
    return OdGePoint3d(uv.x, uv.y, 0);
  }
};
struct Line : OdGeParamCurve2d {
  void evaluate(double t, OdGePoint2d& p, OdGeVector2d& d) const override {
    p.set(t, 2 * t);
    d.set(1, 2);
  }
};

TEST(PointParams, RefinerFindsTheFootAndStopsAtBounds) {
  Plane plane;
  Line line;
  // Target (1, 2, 3): the foot is t = 1 at distance 3.
  OdGeCurveOnSurfaceRefiner r(plane, line, OdGePoint3d(1, 2, 3), -10, 10);
  double t = 4, best = 0, d = 0;
  OdGeRefinerSettings s;
  s.minIterations = 10;
  r.refine(t, best, d, s);
  EXPECT_NEAR(best, 1.0, 1e-12);
  EXPECT_NEAR(d, 3.0, 1e-12);
  // With the foot outside [2, 10], starting at the bound: stalled at it.
  OdGeCurveOnSurfaceRefiner atBound(plane, line, OdGePoint3d(1, 2, 3), 2, 10);
  t = 2;
  EXPECT_EQ(atBound.refine(t, best, d, s), 0x210);
  EXPECT_EQ(best, 2.0);
  // On the curve: stopDist reached.
  OdGeCurveOnSurfaceRefiner on(plane, line, OdGePoint3d(3, 6, 0), -10, 10);
  s.stopDist = 1e-9;
  t = 0;
  EXPECT_EQ(on.refine(t, best, d, s), 0x20000);
  EXPECT_NEAR(best, 3.0, 1e-12);
}

}  // namespace
