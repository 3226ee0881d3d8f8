#include "sdk/geometry/queries/internal/OdGeParamWithOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"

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
      grid[2] = OdGeVector3d(0, 0, 1);                           // d/du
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

TEST(ParamWithOptions, TwoDimensionalCurves) {
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  OdGeParamOptions o;
  EXPECT_NEAR(odGeCurve2dParamWithOptions(seg, OdGePoint2d(1, 3), OdGeTolerance(), o), 0.25, 1e-12);
  o.flags = OdGeParamOptions::kPublicParamOf;
  EXPECT_NEAR(odGeCurve2dParamWithOptions(seg, OdGePoint2d(3, -1), OdGeTolerance(), o), 0.75, 1e-12);
  // The closest point within a range.
  const OdGeInterval upper(0.5, 1.0);
  o.flags = OdGeParamOptions::kClosestPoint;
  o.range = &upper;
  EXPECT_NEAR(odGeCurve2dParamWithOptions(seg, OdGePoint2d(1, 3), OdGeTolerance(), o), 0.5, 1e-12);
  // The local minimiser is not available for 2d curves.
  o.flags = OdGeParamOptions::kLocalMinimise;
  o.range = nullptr;
  try {
    odGeCurve2dParamWithOptions(seg, OdGePoint2d(1, 3), OdGeTolerance(), o);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
}

TEST(ParamWithOptions, LocalMinimisersConvergeToTheFootPoint) {
  // Circle of radius 2 about the origin; the point at angle 1 and distance 5.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 2.0);
  const OdGePoint3d p(5 * std::cos(1.0), 5 * std::sin(1.0), 0);
  EXPECT_NEAR(odGeCurveLocalMinimiser(circle, p, 0.6, 10, 1e-12), 1.0, 1e-10);
  // A start with no descent stays where it is (the far side is a maximum).
  EXPECT_EQ(odGeCurveLocalMinimiser(circle, p, 1.0 + kPi, 10, 1e-12), 1.0 + kPi);
  // Sphere of radius 2: the foot point of (3, 3, 3·√2) has latitude π/4 and
  // longitude π/4.
  const OdGeSphere sphere(2.0, OdGePoint3d(0, 0, 0));
  const OdGeSurfaceImpl& s = *static_cast<const OdGeSurfaceImpl*>(sphere.impl());
  const OdGePoint2d uv =
      odGeSurfaceLocalMinimiser(s, OdGePoint3d(3, 3, 3 * std::sqrt(2.0)), OdGePoint2d(0.5, 0.5), 10, 1e-12);
  EXPECT_NEAR(uv.x, kPi / 4, 1e-10);
  EXPECT_NEAR(uv.y, kPi / 4, 1e-10);
}

TEST(ParamWithOptions, CurveOnSurfaceIsRefinedOnTheComposedCurve) {
  // The 2d line (1 + t, 0.3 + 0.4 t) on a torus; the point at t = 0.37.
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeSurfaceImpl& s = *static_cast<const OdGeSurfaceImpl*>(torus.impl());
  const OdGeLineSeg2dImpl line(OdGePoint2d(1.0, 0.3), OdGeVector2d(1.0, 0.4));
  std::unique_ptr<OdGeCurve3d> curve(odGeWrapCurve3d(new OdGeSurfaceCurve2dTo3dImpl(line, s)));
  const OdGePoint3d p = s.evalPoint(OdGePoint2d(1.37, 0.3 + 0.4 * 0.37));
  for (uint32_t flags : {0u, unsigned(OdGeParamOptions::kPublicParamOf), unsigned(OdGeParamOptions::kLocalMinimise)}) {
    OdGeParamOptions o;
    o.flags = flags;
    EXPECT_NEAR(odGeCurve3dParamWithOptions(*curve, p, OdGeTolerance(), o), 0.37, 1e-10) << flags;
  }
}

}  // namespace

// An elliptical tube: the ellipse (5 + 2cos u, 0, sin u) turned about z.
TEST(ParamWithOptions, RevolvedEllipticalProfileNewtonSteps) {
  const OdGeEllipArc3d ellipse(OdGePoint3d(5, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 2.0, 1.0, 0.0,
                               2 * kPi);
  const OdGeRevolvedSurface tube(ellipse, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  const auto& s = static_cast<const OdGeSurfaceImpl&>(*tube.impl());
  auto at = [](double u, double v) {
    const double r = 5 + 2 * std::cos(u);
    return OdGePoint3d(r * std::cos(v), r * std::sin(v), std::sin(u));
  };
  OdGeParamOptions o;
  OdGePoint2d uv;
  for (double u : {0.3, 2.0, 4.5}) {
    for (double v : {0.7, 3.5}) {
      odGeSurfaceParamWithOptions(uv, s, nullptr, at(u, v), OdGeTolerance(), o);
      EXPECT_NEAR(uv.x, u, 1e-9);
      EXPECT_NEAR(uv.y, v, 1e-9);
    }
  }
  // The box clamps the angle.
  const OdGeUvBox box(OdGeInterval(0.0, 2 * kPi), OdGeInterval(0.0, 1.0));
  o.range = &box;
  odGeSurfaceParamWithOptions(uv, s, nullptr, at(2.0, 1.2), OdGeTolerance(), o);
  EXPECT_NEAR(uv.y, 1.0, 1e-12);
  // Bit 0: both parameters come back in the envelope's period windows (the
  // profile is closed and the angles make a full turn).
  o.range = nullptr;
  o.flags = OdGeParamOptions::kPublicParamOf;
  odGeSurfaceParamWithOptions(uv, s, nullptr, at(-0.4, -0.5), OdGeTolerance(), o);
  EXPECT_NEAR(uv.x, 2 * kPi - 0.4, 1e-9);
  EXPECT_NEAR(uv.y, 2 * kPi - 0.5, 1e-9);
  // Bit 1 on a straight profile keeps the closed-form answer (no minimiser),
  // and bit 16 returns the surface's own answer.
  const OdGeRevolvedSurface cone(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 3)), OdGePoint3d::kOrigin,
                                 OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  const auto& c = static_cast<const OdGeSurfaceImpl&>(*cone.impl());
  const OdGePoint3d p(1.5 * std::cos(0.8), 1.5 * std::sin(0.8), 1.5);
  const OdGePoint2d plain = c.paramOf(nullptr, p);
  for (uint32_t flags : {uint32_t(OdGeParamOptions::kSkipNewton), uint32_t(OdGeParamOptions::kLocalMinimise)}) {
    o.flags = flags;
    odGeSurfaceParamWithOptions(uv, c, nullptr, p, OdGeTolerance(), o);
    EXPECT_NEAR(uv.x, plain.x, 1e-12);
    EXPECT_NEAR(uv.y, plain.y, 1e-12);
  }
  EXPECT_NEAR(plain.x, 0.5, 1e-9);
  EXPECT_NEAR(plain.y, 0.8, 1e-9);
}
