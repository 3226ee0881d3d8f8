#include "queries/OdGeParamWithOptions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeSurfaceImpl.h"
#include "OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(ParamWithOptions, EllipticalArcsSearchTheHalfTurnWindow) {
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0, 4.0, 6.0);
  const OdGePoint3d p(2 * std::cos(5.0), std::sin(5.0), 0.0);
  OdGeParamOptions o;
  o.flags = OdGeParamOptions::kPublicParamOf;
  const double t = odGeCurve3dParamWithOptions(arc, p, OdGeTolerance(), o);
  EXPECT_NEAR(t, 5.0 - 2 * kPi, 1e-9);
  EXPECT_GE(t, -kPi);
  EXPECT_LE(t, kPi);
  // Without bit 0 the arc's own range applies.
  o.flags = 0;
  EXPECT_NEAR(odGeCurve3dParamWithOptions(arc, p, OdGeTolerance(), o), 5.0, 1e-9);
}

TEST(ParamWithOptions, CircleParameterAndClosestPoint) {
  const OdGeCircArc3d circle(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), 2.0);
  OdGeParamOptions o;
  EXPECT_NEAR(odGeCurve3dParamWithOptions(circle, OdGePoint3d(1 + 2 * std::cos(1.0), 1 + 2 * std::sin(1.0), 0),
                                          OdGeTolerance(), o),
              1.0, 1e-12);
  o.flags = OdGeParamOptions::kClosestPoint;
  EXPECT_NEAR(odGeCurve3dParamWithOptions(circle, OdGePoint3d(1 + 5 * std::cos(2.0), 1 + 5 * std::sin(2.0), 3),
                                          OdGeTolerance(), o),
              2.0, 1e-12);
}

// The elliptical cylinder (2 cos v, sin v, u) whose own parameter search is
// deliberately rough, so that the Newton steps show.
class RoughEllipticCylinder : public OdGeSurfaceImpl {
 public:
  OdGe::EntityKind type() const override { return OdGe::kEllipCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval();
    v = OdGeInterval(0.0, 2 * kPi);
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const double v = uv.y;
    grid[0] = OdGeVector3d(2 * std::cos(v), std::sin(v), uv.x);
    if (n >= 1) {
      grid[1] = OdGeVector3d(-2 * std::sin(v), std::cos(v), 0);  // d/dv
      grid[2] = OdGeVector3d(0, 0, 1);                            // d/du
      grid[3] = OdGeVector3d(0, 0, 0);
    }
    if (normal) *normal = OdGeVector3d(std::cos(v), 2 * std::sin(v), 0).normal();
  }
  OdGePoint2d paramOf(const OdGeEntity3d*, const OdGePoint3d& p, const OdGeUvBox*,
                      const OdGeTolerance&) const override {
    return OdGePoint2d(p.z + 0.05, std::atan2(2 * p.y, p.x) - 0.05);
  }
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& p, const OdGeTolerance& tol) const override {
    return paramOf(owner, p, nullptr, tol);
  }
};

TEST(ParamWithOptions, EllipticCylinderNewtonSteps) {
  const RoughEllipticCylinder s;
  const OdGePoint3d p(2 * std::cos(1.2), std::sin(1.2), 3.0);
  OdGeParamOptions o;
  OdGePoint2d uv;
  odGeSurfaceParamWithOptions(uv, s, nullptr, p, OdGeTolerance(), o);
  EXPECT_NEAR(uv.x, 3.0, 1e-9);
  EXPECT_NEAR(uv.y, 1.2, 1e-8);
  // Bit 16 returns the first answer exactly.
  o.flags = OdGeParamOptions::kSkipNewton;
  odGeSurfaceParamWithOptions(uv, s, nullptr, p, OdGeTolerance(), o);
  EXPECT_EQ(uv.x, 3.05);
  EXPECT_EQ(uv.y, 1.2 - 0.05);
  // The box clamps the steps.
  const OdGeUvBox box(OdGeInterval(0.0, 10.0), OdGeInterval(0.0, 1.0));
  o.flags = 0;
  o.range = &box;
  odGeSurfaceParamWithOptions(uv, s, nullptr, p, OdGeTolerance(), o);
  EXPECT_EQ(uv.y, 1.0);
  // Bit 0: unclamped, and v comes back in the envelope's period window.
  const OdGePoint3d q(2 * std::cos(-0.5), std::sin(-0.5), 0.0);
  o.flags = OdGeParamOptions::kPublicParamOf;
  o.range = nullptr;
  odGeSurfaceParamWithOptions(uv, s, nullptr, q, OdGeTolerance(), o);
  EXPECT_NEAR(uv.y, 2 * kPi - 0.5, 1e-8);
}

}  // namespace
