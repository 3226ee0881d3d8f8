// Regions carried over to a public surface by projecting their model-space
// edges, then classified in the new parameter space.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

// A region of one or more loops of model-space edges without 2d curves.
struct Region3d {
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;
  OdGeRegion region;
  void addEdge(OdGeCurve3dImpl* c, double lo, double hi, bool reversed) {
    owned.emplace_back(c);
    region.curves2d.back().push_back(nullptr);
    region.ranges2d.back().push_back({lo, hi});
    region.reversed2d.back().push_back(reversed);
    region.curves3d.back().push_back(c);
    region.ranges3d.back().push_back({lo, hi});
    region.reversed3d.back().push_back(reversed);
    region.curveTolerances.back().push_back(1e-9);
  }
  void newLoop() {
    region.curves2d.emplace_back();
    region.ranges2d.emplace_back();
    region.reversed2d.emplace_back();
    region.curves3d.emplace_back();
    region.ranges3d.emplace_back();
    region.reversed3d.emplace_back();
    region.curveTolerances.emplace_back();
  }
};

int classify(const OdGeRegionInterface& r, double u, double v) {
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(1e-9);
  return ind.classifyPoint(OdGePoint2d(u, v));
}

const OdGeTolerance kTol(1e-9, 1e-9);

TEST(RegionOnSurface, SquareOfSegmentsOnAPlane) {
  Region3d src;
  src.newLoop();
  const OdGePoint3d c[4] = {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
  for (int i = 0; i < 4; ++i) {
    auto* seg = new OdGeLineSeg3dImpl(c[i], c[(i + 1) % 4]);
    OdGeInterval iv;
    seg->getInterval(iv);
    src.addEdge(seg, iv.lowerBound(), iv.upperBound(), false);
  }
  // The plane z = 1 with u along x and v along y.
  auto region = OdGeRegion::createOnSurface(
      &src.region, new OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)), true, kTol);
  ASSERT_TRUE(region);
  ASSERT_TRUE(region->ownedSurface);
  EXPECT_EQ(region->surface, region->surfaceAdapter.get());
  EXPECT_EQ(region->ownedCurves2d.size(), 4u);
  EXPECT_EQ(classify(*region, 1, 1), 0);
  EXPECT_EQ(classify(*region, 3, 1), 1);
  EXPECT_EQ(classify(*region, 1, -0.5), 1);
  EXPECT_EQ(classify(*region, 2, 1), 2);
  // A region owning its surface cannot be copied.
  OdGeRegion copy;
  EXPECT_THROW(copy = *region, OdError);
}

TEST(RegionOnSurface, BandBetweenTwoCirclesOnACylinder) {
  // Circles of the cylinder of radius 2 about z at heights 1 and 3, the upper
  // one run backwards: in (u, v) they bound the band between the heights.
  Region3d src;
  src.newLoop();
  const OdGeVector3d z(0, 0, 1), x(1, 0, 0);
  const double kTwoPi = 6.283185307179586;
  src.addEdge(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 1), z, x, 2.0, 0.0, kTwoPi), 0.0, kTwoPi, false);
  src.addEdge(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 3), z, x, 2.0, 0.0, kTwoPi), 0.0, kTwoPi, true);
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), z);
  auto region = OdGeRegion::createOnSurface(&src.region, &cylinder, false, kTol);
  ASSERT_TRUE(region);
  EXPECT_FALSE(region->ownedSurface);
  ASSERT_EQ(region->reversed2d.size(), 1u);
  EXPECT_EQ(region->reversed2d[0], (std::vector<bool>{false, true}));
  // The band fills the parameter box of its two edges: one side spans the
  // whole turn, the other the height between the circles. Which way round
  // the loop runs follows the cylinder's parametrisation, so the test asks
  // for a winding of either sign.
  OdGeUvBox box;
  region->getUvBox(box);
  const double uLo = box.intervals[0].lowerBound(), uHi = box.intervals[0].upperBound();
  const double vLo = box.intervals[1].lowerBound(), vHi = box.intervals[1].upperBound();
  const bool angleInU = std::fabs(uHi - uLo - kTwoPi) < 1e-6;
  EXPECT_TRUE(angleInU || std::fabs(vHi - vLo - kTwoPi) < 1e-6);
  EXPECT_GT(angleInU ? vHi - vLo : uHi - uLo, 1e-3);
  const double uMid = 0.5 * (uLo + uHi), vMid = 0.5 * (vLo + vHi);
  OdGeRegionIndicator ind;
  ind.setRegion(region.get()).setTolerance2d(1e-9);
  bool on = true;
  EXPECT_NEAR(std::fabs(ind.windingNumber(OdGePoint2d(uMid, vMid), on)), 1.0, 1e-9);
  EXPECT_FALSE(on);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(uMid, vMid), true), 0);
  // Beyond either circle: outside.
  const double du = angleInU ? 0.0 : (uHi - uLo), dv = angleInU ? (vHi - vLo) : 0.0;
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(uMid + du, vMid + dv), true), 1);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(uMid - du, vMid - dv), true), 1);
  // A copy shares the surface adapter and classifies alike.
  OdGeRegion copy;
  region->ownedCurves2d.swap(copy.ownedCurves2d);
  OdGeRegion shared(*region);
  region->ownedCurves2d.swap(copy.ownedCurves2d);
  EXPECT_EQ(shared.surface, region->surface);
  ind.setRegion(&shared);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(uMid, vMid), true), 0);
}

TEST(RegionOnSurface, EdgesWithoutModelCurvesFollowTheirTraceOnTheSurface) {
  // Only public 2d curves: each is traced on the new surface and projected
  // back into its parameter space.
  OdGeRegion src;
  src.curves2d.emplace_back();
  std::vector<std::unique_ptr<OdGeRegionPublicCurve2d>> edges;
  const OdGePoint2d c[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i) {
    edges.push_back(std::make_unique<OdGeRegionPublicCurve2d>(std::make_unique<OdGeLineSeg2d>(c[i], c[(i + 1) % 4])));
    src.curves2d[0].push_back(edges.back().get());
  }
  OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  auto region = OdGeRegion::createOnSurface(&src, &plane, false, kTol);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->ownedCurves2d.size(), 4u);
  EXPECT_EQ(classify(*region, 1, 1), 0);
  EXPECT_EQ(classify(*region, -1, 1), 1);
  EXPECT_EQ(classify(*region, 0, 1), 2);
}

TEST(RegionOnSurface, NullInputsAndEdgesOffTheSurface) {
  Region3d src;
  src.newLoop();
  src.addEdge(new OdGeLineSeg3dImpl(OdGePoint3d(0, 0, 5), OdGePoint3d(1, 0, 5)), 0.0, 1.0, false);
  OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  EXPECT_FALSE(OdGeRegion::createOnSurface(&src.region, nullptr, true, kTol));
  // The owned surface is deleted (ASan reports a leak otherwise).
  EXPECT_FALSE(OdGeRegion::createOnSurface(nullptr, new OdGePlane(plane), true, kTol));
  // The segment lies 5 above the plane: it cannot be carried over.
  EXPECT_FALSE(OdGeRegion::createOnSurface(&src.region, &plane, false, kTol));
}

// Regions whose edges are known only in the parameters of the surface they
// lie on, carried over to the same geometry parametrised differently. The
// expected boxes follow from the two parametrisations by hand.
const double kPi = 3.141592653589793;

const OdGeSurfaceImpl& implOf(const OdGeSurface& s) {
  return *static_cast<const OdGeSurfaceImpl*>(s.impl());
}

// The square [u0, u1] x [v0, v1] of segments, counter-clockwise, each edge
// given the displacement shift (the segments themselves lie at -shift).
struct Square2d {
  std::vector<std::unique_ptr<OdGeRegionLineSeg2d>> edges;
  OdGeRegion region;
  Square2d(double u0, double u1, double v0, double v1, const OdGeVector2d& shift, const OdGeSurfaceAccess* surface) {
    const OdGePoint2d c[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    region.curves2d.emplace_back();
    region.displacements2d.emplace_back();
    for (int i = 0; i < 4; ++i) {
      edges.push_back(std::make_unique<OdGeRegionLineSeg2d>(c[i] - shift, c[(i + 1) % 4] - shift));
      region.curves2d[0].push_back(edges.back().get());
      region.displacements2d[0].push_back(shift);
    }
    region.surface = surface;
  }
};

// A surface read through its access interface only (no implementation
// object behind it, as far as the region can tell).
class AccessOnly : public OdGeSurfaceAccess {
public:
  explicit AccessOnly(const OdGeSurfaceAccess& s) : m_s(s) {}
  int type() const override { return m_s.type(); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override { m_s.getEnvelope(u, v); }
  bool isClosedInU(const OdGeTolerance& tol) const override { return m_s.isClosedInU(tol); }
  bool isClosedInV(const OdGeTolerance& tol) const override { return m_s.isClosedInV(tol); }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    return m_s.evaluate(uv, du, dv);
  }

private:
  const OdGeSurfaceAccess& m_s;
};

void expectBox(const OdGeRegion& r, double u0, double u1, double v0, double v1) {
  OdGeUvBox box;
  r.getUvBox(box);
  EXPECT_NEAR(box.intervals[0].lowerBound(), u0, 1e-7);
  EXPECT_NEAR(box.intervals[0].upperBound(), u1, 1e-7);
  EXPECT_NEAR(box.intervals[1].lowerBound(), v0, 1e-7);
  EXPECT_NEAR(box.intervals[1].upperBound(), v1, 1e-7);
}

void expectNoDisplacements(const OdGeRegion& r) {
  for (const auto& loop : r.displacements2d)
    for (const OdGeVector2d& d : loop) EXPECT_TRUE(d.x == 0.0 && d.y == 0.0);
}

TEST(RegionOnSurface, EdgesWithoutModelCurvesAreTracedOnTheSourceSurface) {
  // Source plane z = 0 with u = x, v = y. Target: the same plane with origin
  // (5, 2, 0), u along y and v along -x (same normal), so the point (x, y)
  // has u = y - 2 and v = 5 - x: the unit square [0, 1]^2 of the source
  // becomes [-2, -1] x [4, 5], still counter-clockwise.
  OdGePlane source(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePlane target(OdGePoint3d(5, 2, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  const OdGeSurfaceImplAccess sourceAccess(implOf(source));
  // The square as given, and given ten units to the right with a
  // displacement of -10 in u bringing it back.
  for (double shift : {0.0, -10.0}) {
    SCOPED_TRACE(shift);
    Square2d sq(0, 1, 0, 1, OdGeVector2d(shift, 0), &sourceAccess);
    auto region = OdGeRegion::createOnSurface(&sq.region, &target, false, kTol);
    ASSERT_TRUE(region);
    expectNoDisplacements(*region);
    expectBox(*region, -2, -1, 4, 5);
    EXPECT_EQ(classify(*region, -1.5, 4.5), 0);
    EXPECT_EQ(classify(*region, -1.0, 4.5), 2);
    // Where the square's own parameters would put it on the target.
    EXPECT_EQ(classify(*region, 0.5, 0.5), 1);
    EXPECT_NEAR(region->getParamArea(1e-12), 1.0, 1e-7);
  }

  // A source surface seen only through its access interface is used when it
  // traces the edges as the target does, and refused otherwise.
  const OdGeSurfaceImplAccess targetAccess(implOf(target));
  const AccessOnly likeTarget(targetAccess), likeSource(sourceAccess);
  Square2d same(0, 1, 0, 1, OdGeVector2d(3, 0), &likeTarget);
  auto region = OdGeRegion::createOnSurface(&same.region, &target, false, kTol);
  ASSERT_TRUE(region);
  expectNoDisplacements(*region);
  expectBox(*region, 0, 1, 0, 1);
  Square2d other(0, 1, 0, 1, OdGeVector2d(0, 0), &likeSource);
  EXPECT_FALSE(OdGeRegion::createOnSurface(&other.region, &target, false, kTol));
}

TEST(RegionOnSurface, TracedEdgesFollowACylinderWithAnotherFrame) {
  // Source: radius 2 about z through the origin, reference axis x, u scale 2:
  // (u, v) -> (2 cos v, 2 sin v, 2u). Target: origin (0, 0, 1), reference
  // axis y (so the third axis is z x y = -x), u scale 1:
  // (u, v) -> (-2 sin v, 2 cos v, 1 + u). A source point has target
  // u = 2 u_s - 1 and v = v_s - pi/2; the square [1, 1.5] x [0, 1] becomes
  // [1, 2] x [-pi/2, 1 - pi/2], area 1, still counter-clockwise.
  const OdGeVector3d z(0, 0, 1);
  OdGeCylinder source(2.0, OdGePoint3d(0, 0, 0), z, OdGeVector3d(1, 0, 0), OdGeInterval(-10, 10), -kPi, kPi);
  OdGeCylinder target(2.0, OdGePoint3d(0, 0, 1), z, OdGeVector3d(0, 1, 0), OdGeInterval(-10, 10), -kPi, kPi);
  target.setUScale(1.0);
  ASSERT_DOUBLE_EQ(source.uScale(), 2.0);
  ASSERT_DOUBLE_EQ(target.uScale(), 1.0);
  const OdGeSurfaceImplAccess sourceAccess(implOf(source));
  // As given, and a whole turn up in v with a displacement of -2 pi (the
  // copied displacement would move the new curves a turn off).
  for (double shift : {0.0, -2 * kPi}) {
    SCOPED_TRACE(shift);
    Square2d sq(1, 1.5, 0, 1, OdGeVector2d(0, shift), &sourceAccess);
    auto region = OdGeRegion::createOnSurface(&sq.region, &target, false, kTol);
    ASSERT_TRUE(region);
    expectNoDisplacements(*region);
    expectBox(*region, 1, 2, -kPi / 2, 1 - kPi / 2);
    EXPECT_EQ(classify(*region, 1.5, 0.5 - kPi / 2), 0);
    EXPECT_EQ(classify(*region, 1.5, -kPi / 2), 2);
    EXPECT_EQ(classify(*region, 1.25, 0.5), 1);
    EXPECT_EQ(classify(*region, 2.5, 0.5 - kPi / 2), 1);
    EXPECT_NEAR(region->getParamArea(1e-12), 1.0, 1e-6);
  }
}

}  // namespace
