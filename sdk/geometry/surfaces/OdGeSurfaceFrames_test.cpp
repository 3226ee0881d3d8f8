#include "sdk/geometry/surfaces/internal/OdGeSurfaceFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"

namespace {

void expectNear(const OdGeVector3d& p, const OdGeVector3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

void expectNear(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-12) {
  expectNear(p.asVector(), q.asVector(), tol);
}

const OdGeSurfaceImpl& implOf(const OdGeEntity3d& e) {
  return static_cast<const OdGeSurfaceImpl&>(*e.impl());
}

// The partials of S(u, v) = (u, v, u²v + v³) in a grid of the given order.
void polynomialGrid(double u, double v, int n, OdGeVector3d* grid) {
  const int stride = n + 1;
  for (int k = 0; k < stride * stride; ++k) grid[k] = OdGeVector3d();
  auto at = [&](int i, int j) -> OdGeVector3d& { return grid[i * stride + j]; };
  at(0, 0) = OdGeVector3d(u, v, u * u * v + v * v * v);
  if (n >= 1) {
    at(1, 0) = OdGeVector3d(1, 0, 2 * u * v);
    at(0, 1) = OdGeVector3d(0, 1, u * u + 3 * v * v);
  }
  if (n >= 2) {
    at(2, 0) = OdGeVector3d(0, 0, 2 * v);
    at(1, 1) = OdGeVector3d(0, 0, 2 * u);
    at(0, 2) = OdGeVector3d(0, 0, 6 * v);
  }
  if (n >= 3) {
    at(2, 1) = OdGeVector3d(0, 0, 2);
    at(0, 3) = OdGeVector3d(0, 0, 6);
  }
}

}  // namespace

// C(t) = S(t², t + 1) = (t², t + 1, t⁵ + t⁴ + (t + 1)³), differentiated by hand.
TEST(OdGeSurfaceFramesTest, CurveOnSurfaceDerivativesFollowTheChainRule) {
  const double t = 0.5, u = t * t, v = t + 1;
  const double uv[8] = {u, v, 2 * t, 1, 2, 0, 0, 0};
  OdGeVector3d grid[25];
  polynomialGrid(u, v, 3, grid);
  OdGeVector3d out[5];
  out[4] = OdGeVector3d(7, 7, 7);
  odGeSurfaceCurveDerivatives(3, grid, uv, out);
  const double z = std::pow(t, 5) + std::pow(t, 4) + std::pow(t + 1, 3);
  const double z1 = 5 * std::pow(t, 4) + 4 * std::pow(t, 3) + 3 * (t + 1) * (t + 1);
  const double z2 = 20 * std::pow(t, 3) + 12 * t * t + 6 * (t + 1);
  const double z3 = 60 * t * t + 24 * t + 6;
  expectNear(out[0], OdGeVector3d(u, v, z));
  expectNear(out[1], OdGeVector3d(2 * t, 1, z1));
  expectNear(out[2], OdGeVector3d(2, 0, z2));
  expectNear(out[3], OdGeVector3d(0, 0, z3));
  expectNear(out[4], OdGeVector3d(7, 7, 7), 0.0);  // nothing past order 3

  // Order 0 writes only the point.
  OdGeVector3d one[2] = {OdGeVector3d(), OdGeVector3d(7, 7, 7)};
  polynomialGrid(u, v, 0, grid);
  odGeSurfaceCurveDerivatives(0, grid, uv, one);
  expectNear(one[0], OdGeVector3d(u, v, z));
  expectNear(one[1], OdGeVector3d(7, 7, 7), 0.0);

  // Order 4 writes four entries, then refuses.
  polynomialGrid(u, v, 4, grid);
  for (auto& o : out) o = OdGeVector3d(7, 7, 7);
  try {
    odGeSurfaceCurveDerivatives(4, grid, uv, out);
    ADD_FAILURE() << "order 4 accepted";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
    EXPECT_TRUE(e.description() == OdString("Derivative order too high"));
  }
  expectNear(out[3], OdGeVector3d(0, 0, z3));
  expectNear(out[4], OdGeVector3d(7, 7, 7), 0.0);

  // A straight uv line on a plane: C' = S_u, C'' = 0.
  OdGeVector3d plane[4] = {OdGeVector3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(1, 0, 0), OdGeVector3d()};
  const double line[8] = {0.5, 0.0, 1, 0, 0, 0, 0, 0};
  OdGeVector3d c[2];
  odGeSurfaceCurveDerivatives(1, plane, line, c);
  expectNear(c[1], OdGeVector3d(1, 0, 0));
}

TEST(OdGeSurfaceFramesTest, RevolutionFramesByKind) {
  struct Case {
    const char* name;
    std::unique_ptr<OdGeEntity3d> surface;
    OdGePoint3d origin;
    OdGeVector3d axis;
  };
  Case cases[] = {
      {"sphere", std::make_unique<OdGeSphere>(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kYAxis), OdGePoint3d(1, 2, 3),
       OdGeVector3d::kYAxis},
      {"cylinder", std::make_unique<OdGeCylinder>(2.0, OdGePoint3d(0, 0, 4), OdGeVector3d::kXAxis),
       OdGePoint3d(0, 0, 4), OdGeVector3d::kXAxis},
      {"torus", std::make_unique<OdGeTorus>(5.0, 1.0, OdGePoint3d(1, 1, 1), OdGeVector3d::kZAxis), OdGePoint3d(1, 1, 1),
       OdGeVector3d::kZAxis},
      {"cone", std::make_unique<OdGeCone>(0.6, 0.8, OdGePoint3d(0, 3, 0), 2.0, OdGeVector3d::kZAxis),
       OdGePoint3d(0, 3, 0), OdGeVector3d::kZAxis},
      {"revolved",
       std::make_unique<OdGeRevolvedSurface>(OdGeLineSeg3d(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 1)),
                                             OdGePoint3d(4, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis),
       OdGePoint3d(4, 0, 0), OdGeVector3d::kZAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d origin;
    OdGeVector3d axis, ref;
    bool valid = false;
    ASSERT_TRUE(odGeRevolutionFrame(implOf(*c.surface), origin, axis, ref, valid));
    EXPECT_TRUE(valid);
    expectNear(origin, c.origin);
    expectNear(axis, c.axis);
    EXPECT_NEAR(axis.dotProduct(ref), 0.0, 1e-12);
  }
  // A profile on the negative side of the axis turns the reference round.
  const OdGeRevolvedSurface negative(OdGeLineSeg3d(OdGePoint3d(-2, 0, 0), OdGePoint3d(-1, 0, 1)), OdGePoint3d::kOrigin,
                                     OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  OdGePoint3d origin;
  OdGeVector3d axis, ref;
  bool valid = false;
  ASSERT_TRUE(odGeRevolutionFrame(implOf(negative), origin, axis, ref, valid));
  expectNear(ref, -OdGeVector3d::kXAxis);
  // Planes have no revolution frame.
  valid = false;
  EXPECT_FALSE(
      odGeRevolutionFrame(implOf(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis)), origin, axis, ref, valid));
  EXPECT_FALSE(valid);
}

TEST(OdGeSurfaceFramesTest, AlignedFramesOfPlanesAndSpheres) {
  OdGePoint3d origin;
  OdGeVector3d axis, ref;
  OdGeCurve3d* profile = nullptr;
  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis);
  ASSERT_TRUE(odGeAlignedRevolutionFrame(implOf(plane), OdGePoint3d(1, 1, 5), OdGeVector3d::kZAxis,
                                         OdGeVector3d::kXAxis, origin, axis, ref, &profile));
  std::unique_ptr<OdGeCurve3d> ray(profile);
  expectNear(origin, OdGePoint3d(1, 1, 2));
  expectNear(axis, OdGeVector3d::kZAxis);
  expectNear(ref, OdGeVector3d::kXAxis);
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(ray->type(), OdGe::kRay3d);
  EXPECT_TRUE(ray->isOn(OdGePoint3d(4, 1, 2)));
  EXPECT_FALSE(ray->isOn(OdGePoint3d(-4, 1, 2)));

  // A sphere off the axis: the reference points from the axis to the centre.
  const OdGeSphere sphere(1.5, OdGePoint3d(3, 0, 7));
  ASSERT_TRUE(odGeAlignedRevolutionFrame(implOf(sphere), OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis,
                                         OdGeVector3d::kYAxis, origin, axis, ref, &profile));
  std::unique_ptr<OdGeCurve3d> meridian(profile);
  expectNear(origin, OdGePoint3d(3, 0, 7));
  expectNear(ref, OdGeVector3d(3, 0, 0));
  ASSERT_NE(meridian, nullptr);
  EXPECT_TRUE(meridian->isOn(OdGePoint3d(3, 0, 8.5)));
  EXPECT_TRUE(meridian->isOn(OdGePoint3d(4.5, 0, 7)));
  // Its centre on the axis: the other surface's reference is taken.
  const OdGeSphere onAxis(1.5, OdGePoint3d(0, 0, 7));
  ASSERT_TRUE(odGeAlignedRevolutionFrame(implOf(onAxis), OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis,
                                         OdGeVector3d::kYAxis, origin, axis, ref, nullptr));
  expectNear(ref, OdGeVector3d::kYAxis);
  EXPECT_FALSE(odGeAlignedRevolutionFrame(implOf(OdGeCylinder(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis)),
                                          OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, origin,
                                          axis, ref, nullptr));
}

TEST(OdGeSurfaceFramesTest, AnalyticKinds) {
  for (OdGe::EntityKind k :
       {OdGe::kBoundedPlane, OdGe::kCircArc3d, OdGe::kLine3d, OdGe::kLinearEnt3d, OdGe::kLineSeg3d, OdGe::kPlanarEnt,
        OdGe::kPlane, OdGe::kRay3d, OdGe::kSphere, OdGe::kCylinder, OdGe::kTorus, OdGe::kCone})
    EXPECT_TRUE(odGeIsAnalyticKind(k)) << k;
  for (OdGe::EntityKind k : {OdGe::kEllipArc3d, OdGe::kEllipCone, OdGe::kNurbSurface, OdGe::kRevolvedSurface})
    EXPECT_FALSE(odGeIsAnalyticKind(k)) << k;
}
