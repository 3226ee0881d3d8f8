#include "sdk/geometry/silhouettes/internal/OdGeRevolvedSilhouettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct CurveSink : OdGeSilhouetteSink {
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  int others = 0;
  void addCircle(const OdGePoint3d&, const OdGeVector3d&, double) override { ++others; }
  void addSegment(const OdGePoint3d&, const OdGePoint3d&) override { ++others; }
  void addCurve(OdGeCurve3d* curve) override { curves.emplace_back(curve); }
};

const OdGeSurfaceImpl& implOf(const OdGeEntity3d& e) {
  return static_cast<const OdGeSurfaceImpl&>(*e.impl());
}

std::vector<OdGePoint3d> samples(const OdGeCurve3d& curve) {
  OdGeInterval range;
  curve.getInterval(range);
  std::vector<OdGePoint3d> out;
  for (int k = 0; k <= 8; ++k)
    out.push_back(curve.evalPoint(range.lowerBound() + (range.upperBound() - range.lowerBound()) * k / 8.0));
  return out;
}

// Every sampled point lies on the surface with its normal across the view.
void expectOnOutline(const OdGeRevolvedSurface& s, const OdGeCurve3d& curve, const OdGeVector3d& d) {
  for (const OdGePoint3d& p : samples(curve)) {
    const OdGePoint2d uv = s.paramOf(p);
    OdGeVector3dArray derivs;
    OdGeVector3d normal;
    const OdGePoint3d q = s.evalPoint(uv, 1, derivs, normal);
    EXPECT_LT(q.distanceTo(p), 1e-9);
    EXPECT_NEAR(normal.dotProduct(d.normal()), 0.0, 1e-9);
  }
}

// The tube circle (5 + cos u, 0, sin u) about z: a torus with R = 5, r = 1.
OdGeRevolvedSurface tube() {
  OdGeCircArc3d circle;
  circle.set(OdGePoint3d(5, 0, 0), -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, 1.0, 0.0, kTwoPi);
  return OdGeRevolvedSurface(circle, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
}

}  // namespace

// Seen along x: the tube circles of radius 1 about (0, ±5, 0) in the plane
// x = 0, and the top and bottom circles of radius 5 at z = ±1.
TEST(OdGeRevolvedSilhouettesTest, TubeSeenAcrossItsAxis) {
  const OdGeRevolvedSurface s = tube();
  CurveSink sink;
  ASSERT_TRUE(odGeRevolutionSilhouettes(implOf(s), OdGeVector3d(3, 0, 0), OdGeTolerance(), sink));
  EXPECT_EQ(sink.others, 0);
  ASSERT_EQ(sink.curves.size(), 4u);
  int meridians[2] = {0, 0}, parallels[2] = {0, 0};
  for (const auto& c : sink.curves) {
    expectOnOutline(s, *c, OdGeVector3d::kXAxis);
    const std::vector<OdGePoint3d> pts = samples(*c);
    const bool inPlaneX =
        std::all_of(pts.begin(), pts.end(), [](const OdGePoint3d& p) { return std::fabs(p.x) < 1e-9; });
    if (inPlaneX) {
      const OdGePoint3d centre(0, pts[0].y > 0 ? 5 : -5, 0);
      for (const OdGePoint3d& p : pts) EXPECT_NEAR(p.distanceTo(centre), 1.0, 1e-9);
      ++meridians[pts[0].y > 0 ? 0 : 1];
    } else {
      for (const OdGePoint3d& p : pts) {
        EXPECT_NEAR(std::fabs(p.z), 1.0, 1e-9);
        EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 1e-9);
      }
      ++parallels[pts[0].z > 0 ? 0 : 1];
    }
  }
  EXPECT_EQ(meridians[0], 1);
  EXPECT_EQ(meridians[1], 1);
  EXPECT_EQ(parallels[0], 1);
  EXPECT_EQ(parallels[1], 1);
}

// A revolved slanted segment (a cone frustum) about an axis off the origin,
// seen along (1, 1, 0): two generators in the plane of the axis across the
// view, and no parallels.
TEST(OdGeRevolvedSilhouettesTest, FrustumGivesTwoGenerators) {
  const OdGePoint3d base(1, 1, 0);
  const OdGeRevolvedSurface s(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 3)), base, OdGeVector3d::kZAxis,
                              OdGeVector3d::kXAxis);
  const OdGeVector3d d(1, 1, 0);
  CurveSink sink;
  ASSERT_TRUE(odGeRevolutionSilhouettes(implOf(s), d, OdGeTolerance(), sink));
  ASSERT_EQ(sink.curves.size(), 2u);
  double sides = 0.0;
  for (const auto& c : sink.curves) {
    expectOnOutline(s, *c, d);
    for (const OdGePoint3d& p : samples(*c)) EXPECT_NEAR((p - base).dotProduct(d.normal()), 0.0, 1e-9);
    sides += (c->evalPoint(0.5) - base).dotProduct(OdGeVector3d(-1, 1, 0));
  }
  EXPECT_NEAR(sides, 0.0, 1e-9);  // one on each side of the axis
}

TEST(OdGeRevolvedSilhouettesTest, RefusedViews) {
  const OdGeRevolvedSurface s = tube();
  CurveSink sink;
  EXPECT_FALSE(odGeRevolutionSilhouettes(implOf(s), OdGeVector3d(0, 0, 1), OdGeTolerance(), sink));
  EXPECT_FALSE(odGeRevolutionSilhouettes(implOf(s), OdGeVector3d(1, 0, 1), OdGeTolerance(), sink));
  EXPECT_FALSE(odGeRevolutionSilhouettes(implOf(s), OdGeVector3d(0, 0, 0), OdGeTolerance(), sink));
  EXPECT_FALSE(odGeRevolutionSilhouettes(implOf(s), OdGeVector3d(NAN, 0, 0), OdGeTolerance(), sink));
  const OdGePlane plane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  EXPECT_FALSE(odGeRevolutionSilhouettes(implOf(plane), OdGeVector3d(1, 0, 0), OdGeTolerance(), sink));
  EXPECT_TRUE(sink.curves.empty());
}

// The dispatch of every closed form reaches the revolution case for a
// revolved surface that is no extrusion: a meridian half circle of radius 3
// about z gives the outline circle in the plane across the view.
TEST(OdGeRevolvedSilhouettesTest, DispatchReachesRevolution) {
  OdGeCircArc3d meridian;
  meridian.set(OdGePoint3d::kOrigin, -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, 3.0, -M_PI / 2, M_PI / 2);
  const OdGeRevolvedSurface s(meridian, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  CurveSink sink;
  ASSERT_TRUE(odGeSurfaceSilhouettes(implOf(s), nullptr, OdGeVector3d(0, 2, 0), u, v, OdGeTolerance(), sink));
  ASSERT_EQ(sink.curves.size(), 2u);
  for (const auto& c : sink.curves) {
    expectOnOutline(s, *c, OdGeVector3d::kYAxis);
    for (const OdGePoint3d& p : samples(*c)) {
      EXPECT_NEAR(p.y, 0.0, 1e-9);
      EXPECT_NEAR(p.distanceTo(OdGePoint3d::kOrigin), 3.0, 1e-9);
    }
  }
}
