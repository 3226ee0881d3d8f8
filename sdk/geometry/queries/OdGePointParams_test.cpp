#include "sdk/geometry/queries/internal/OdGePointParams.h"

#include <gtest/gtest.h>

#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

#include <cmath>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"

namespace {

constexpr double kPi = 3.141592653589793;

double dist2(double a, double b, double x, double y, double t) {
  const double dx = a * std::cos(t) - x, dy = b * std::sin(t) - y;
  return dx * dx + dy * dy;
}

// The smallest distance over [s, e] by dense sampling and golden-section
// refinement around the best sample.
double bruteMinDistance(double a, double b, double x, double y, double s, double e) {
  const int n = 20000;
  int best = 0;
  double bestD = dist2(a, b, x, y, s);
  for (int k = 1; k <= n; ++k) {
    const double d = dist2(a, b, x, y, s + (e - s) * k / n);
    if (d < bestD) {
      bestD = d;
      best = k;
    }
  }
  double lo = s + (e - s) * std::max(0, best - 1) / n, hi = s + (e - s) * std::min(n, best + 1) / n;
  const double r = 0.6180339887498949;
  for (int it = 0; it < 200; ++it) {
    const double m1 = hi - r * (hi - lo), m2 = lo + r * (hi - lo);
    if (dist2(a, b, x, y, m1) < dist2(a, b, x, y, m2))
      hi = m2;
    else
      lo = m1;
  }
  return std::min(bestD, dist2(a, b, x, y, 0.5 * (lo + hi)));
}

TEST(PointParams, EllipseClosestAngleAgainstSampling) {
  const struct {
    double a, b, x, y, s, e;
  } cases[] = {
      {2, 1, 3, 2, -kPi, kPi},     {2, 1, -3, 2, -kPi, kPi},      {2, 1, -3, -2, -kPi, kPi},
      {2, 1, 0.5, 0.1, -kPi, kPi}, {1, 3, 0.2, 0.5, -kPi, kPi},   {1, 1, 0.3, -0.4, 0, 2 * kPi},
      {2, 1, 3, 2, 1.0, 2.5},      {2, 1, 0.5, 0.01, -1.5, -0.2}, {5, 2, 1, 0.5, 2 * kPi, 3 * kPi},
      {3, 1, 0.2, 0.3, -0.3, 0.3}, {2, 1, 0, 0, -kPi, kPi},       {4, 2.5, -1, 0.2, 2.0, 4.0},
  };
  for (const auto& c : cases) {
    const double t = odGeEllipseClosestAngle(c.a, c.b, c.x, c.y, c.s, c.e);
    EXPECT_GE(t, c.s - 1e-12) << c.x << " " << c.y;
    EXPECT_LE(t, c.e + 1e-12) << c.x << " " << c.y;
    const double ref = bruteMinDistance(c.a, c.b, c.x, c.y, c.s, c.e);
    EXPECT_NEAR(dist2(c.a, c.b, c.x, c.y, t), ref, 1e-10 * std::max(1.0, ref)) << c.x << " " << c.y << " " << c.s;
  }
}

TEST(PointParams, EllipsePointOnMajorAxisInsideEvolute) {
  // x < g/a with g = a² - b²: cos θ = x·a/g.
  EXPECT_NEAR(odGeEllipseClosestAngle(2, 1, 0.5, 0.0, -kPi, kPi), std::acos(1.0 / 3.0), 1e-14);
  // Beyond the evolute the nearest point is the vertex.
  EXPECT_NEAR(odGeEllipseClosestAngle(2, 1, 1.8, 0.0, -kPi, kPi), 0.0, 1e-14);
}

// The plane S(u, v) = (u, v, 0), and a sphere with u the latitude.
class Surface : public OdGeSurfaceAccess {
public:
  explicit Surface(bool sphere) : m_sphere(sphere) {}
  int type() const override { return m_sphere ? OdGe::kSphere : OdGe::kPlane; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_sphere ? OdGeInterval(-kPi / 2, kPi / 2) : OdGeInterval();
    v = m_sphere ? OdGeInterval(0.0, 2 * kPi) : OdGeInterval();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return m_sphere; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    const double u = uv.x, v = uv.y;
    if (!m_sphere) {
      if (du) *du = OdGeVector3d(1, 0, 0);
      if (dv) *dv = OdGeVector3d(0, 1, 0);
      return OdGePoint3d(u, v, 0);
    }
    if (du) *du = OdGeVector3d(-std::sin(u) * std::cos(v), -std::sin(u) * std::sin(v), std::cos(u));
    if (dv) *dv = OdGeVector3d(-std::cos(u) * std::sin(v), std::cos(u) * std::cos(v), 0);
    return OdGePoint3d(std::cos(u) * std::cos(v), std::cos(u) * std::sin(v), std::sin(u));
  }

private:
  bool m_sphere;
};

// c(t) = (t, t²).
struct Parabola : OdGeCurveOnSurfaceRefiner::Curve2d {
  OdGePoint2d evaluate(double t, OdGeVector2d& d) const override {
    d = OdGeVector2d(1, 2 * t);
    return OdGePoint2d(t, t * t);
  }
};

TEST(PointParams, RefinerConvergesToAPointOnTheCurve) {
  const Surface plane(false);
  const Parabola c;
  const OdGeCurveOnSurfaceRefiner r(plane, c, OdGePoint3d(0.5, 0.25, 0), -10, 10);
  OdGeRefinerSettings s;
  s.nearDist = 1e-10;
  double t = 2.0, best = 0, dist = -1;
  const uint32_t status = r.refine(t, best, dist, s);
  EXPECT_TRUE(status == OdGeCurveOnSurfaceRefiner::kNearHits || status == OdGeCurveOnSurfaceRefiner::kStalledNear ||
              status == OdGeCurveOnSurfaceRefiner::kReachedStop)
      << std::hex << status;
  EXPECT_NEAR(best, 0.5, 1e-9);
  EXPECT_LE(dist, 1e-9);
}

TEST(PointParams, RefinerStopsAtABoundAndOnStagnation) {
  const Surface plane(false);
  const Parabola c;
  // At the lower bound with the step pointing outside.
  const OdGeCurveOnSurfaceRefiner r(plane, c, OdGePoint3d(-1, 1, 0), 0, 10);
  double t = 0.0, best = 5, dist = -1;
  EXPECT_EQ(r.refine(t, best, dist, OdGeRefinerSettings()), OdGeCurveOnSurfaceRefiner::kStalledAtBound);
  EXPECT_EQ(best, 0.0);
  EXPECT_NEAR(dist, std::sqrt(2.0), 1e-15);
  // A start outside is clamped first: the same stall at the lower bound, at
  // the curve point (0, 0), √2 from the target.
  t = -4.0;
  best = 5;
  dist = -1;
  EXPECT_EQ(r.refine(t, best, dist, OdGeRefinerSettings()), OdGeCurveOnSurfaceRefiner::kStalledAtBound);
  EXPECT_EQ(best, 0.0);
  EXPECT_NEAR(dist, std::sqrt(2.0), 1e-15);
  // Off the curve: the distance stops decreasing near the foot t = 1/√2 of
  // (0, 1), distance √0.75; the best distance never exceeds the start's.
  const OdGeCurveOnSurfaceRefiner off(plane, c, OdGePoint3d(0, 1, 0), -10, 10);
  t = 1.0;
  const uint32_t status = off.refine(t, best, dist, OdGeRefinerSettings());
  EXPECT_EQ(status & 0x200u, 0x200u);
  EXPECT_LE(dist, 1.0);
  EXPECT_GE(dist, std::sqrt(0.75) - 1e-12);
  // A NaN start stops at once (the loop does not run on NaN distances) and
  // measures no distance.
  t = std::nan("");
  dist = -1;
  const OdGeCurveOnSurfaceRefiner wide(plane, c, OdGePoint3d(0, 1, 0), -1e100, 1e100);
  EXPECT_EQ(wide.refine(t, best, dist, OdGeRefinerSettings()), OdGeCurveOnSurfaceRefiner::kStopped);
  EXPECT_FALSE(dist < 1e10);
}

// A cylinder (cos v, sin v, u) with v periodic.
class Cylinder : public OdGeSurfaceAccess {
public:
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(-10.0, 10.0);
    v = OdGeInterval(0.0, 2 * kPi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) *du = OdGeVector3d(0, 0, 1);
    if (dv) *dv = OdGeVector3d(-std::sin(uv.y), std::cos(uv.y), 0);
    return OdGePoint3d(std::cos(uv.y), std::sin(uv.y), uv.x);
  }
};

// The parameter-space segment from a to b over [0, 1].
struct UvSegment : OdGePeriodicSearchCurve2d {
  UvSegment(OdGePoint2d a, OdGePoint2d b) : a(a), b(b) {}
  OdGePoint2d evaluate(double t, OdGeVector2d& d) const override {
    d = OdGeVector2d(b.x - a.x, b.y - a.y);
    return OdGePoint2d(a.x + t * d.x, a.y + t * d.y);
  }
  void extents(const OdGeInterval&, OdGePoint2d& lo, OdGePoint2d& hi) const override {
    lo = OdGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y));
    hi = OdGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y));
  }
  double paramOf(const OdGePoint2d& p, const OdGeInterval&) const override {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    return std::min(1.0, std::max(0.0, t));
  }
  OdGePoint2d a, b;
};

TEST(PointParams, BestParameterOverPeriodicImages) {
  const Cylinder cyl;
  // The ruling v = 1 from u = 0 to u = 4; the point's v is one period off.
  const UvSegment ruling(OdGePoint2d(0, 1), OdGePoint2d(4, 1));
  const struct { double shift; } cases[] = {{0.0}, {2 * kPi}, {-2 * kPi}, {-6 * kPi}};
  for (const auto& c : cases) {
    OdGePoint2d uv(2.0, 1.0 + c.shift);
    double t = -1;
    odGeBestParamOverPeriods(cyl, ruling, OdGeInterval(0.0, 1.0), OdGePoint3d(std::cos(1.0), std::sin(1.0), 2.0), uv, t,
                             1e-10);
    EXPECT_NEAR(t, 0.5, 1e-12) << c.shift;
    EXPECT_NEAR(uv.x, 2.0, 1e-12);
    EXPECT_NEAR(uv.y, 1.0, 1e-12);  // the curve's v, not the point's
  }
  // A billion periods away: the shifts start next to the curve, so the
  // search stays short and still returns a point of the curve.
  OdGePoint2d uv(2.0, 1.0 + 1e9 * 2 * kPi);
  double t = -1;
  odGeBestParamOverPeriods(cyl, ruling, OdGeInterval(0.0, 1.0), OdGePoint3d(std::cos(1.0), std::sin(1.0), 2.0), uv, t,
                           1e-10);
  EXPECT_GE(t, 0.0);
  EXPECT_LE(t, 1.0);
  EXPECT_EQ(uv.y, 1.0);
}

TEST(PointParams, BestParameterOverPeriodsOnLibraryCurves) {
  // The cylinder of radius 2 about z (u along the axis, v the angle) and the
  // 2d segment (0.2 + t, 2.8 + 0.5 t), whose v crosses π; the point is the
  // curve's point at t = 0.5 given with v one turn lower.
  const OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeSurfaceImpl& s = *static_cast<const OdGeSurfaceImpl*>(cylinder.impl());
  const OdGeSurfaceImplAccess access(s);
  const OdGeLineSeg2dImpl segment(OdGePoint2d(0.2, 2.8), OdGeVector2d(1.0, 0.5));
  OdGePoint2d uv(0.7, 3.05 - 2 * kPi);
  const OdGePoint3d point = s.evalPoint(OdGePoint2d(0.7, 3.05));
  double t = -1;
  odGeBestParamOverPeriods(access, segment, OdGeInterval(0.0, 1.0), point, uv, t, 1e-10);
  EXPECT_NEAR(t, 0.5, 1e-10);
  EXPECT_NEAR(uv.x, 0.7, 1e-10);
  EXPECT_NEAR(uv.y, 3.05, 1e-10);
}

TEST(PointParams, PoleDirection) {
  const Surface sphere(true);
  // At the north pole (u = π/2) the surface leaves along -(cos v, sin v, 0)
  // as u decreases; with negate the direction (0, 2, 0) is reached at v = π/2.
  OdGeVector2d step;
  double v = -1;
  odGeParamFromPoleDirection(step, sphere, OdGePoint2d(kPi / 2, 0), OdGeVector3d(0, 2, 0), 0, true, v);
  EXPECT_NEAR(v, kPi / 2, 1e-12);
  EXPECT_NEAR(step.x, -2.0, 1e-12);
  EXPECT_EQ(step.y, 0.0);
  // Midway between samples 2 and 3 (the samples lie 2π/16 apart): the
  // refinement between the neighbouring samples finds it exactly.
  const double mid = 2.5 * (2 * kPi / 16);
  odGeParamFromPoleDirection(step, sphere, OdGePoint2d(kPi / 2, 0), OdGeVector3d(std::cos(mid), std::sin(mid), 0), 0,
                             true, v);
  EXPECT_NEAR(v, mid, 1e-12);
  EXPECT_LT(step.x, 0.0);
  // Without negate the derivative points the other way: a direction opposite
  // to it is found at v + π.
  odGeParamFromPoleDirection(step, sphere, OdGePoint2d(kPi / 2, 0), OdGeVector3d(0, -1, 0), 0, false, v);
  EXPECT_NEAR(v, kPi / 2, 1e-12);
  EXPECT_NEAR(step.x, 1.0, 1e-12);
}

}  // namespace
