#include "sdk/geometry/regions/internal/OdGeRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kPi = 3.141592653589793;

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

// Unit sphere: u longitude [0, 2π], v latitude [-π/2, π/2].
struct Sphere : OdGeSurfaceAccess {
  bool reversed = false;
  int type() const override { return OdGe::kSphere; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * kPi);
    v = OdGeInterval(-kPi / 2, kPi / 2);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  bool isNormalReversed() const override { return reversed; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    return OdGePoint3d(std::cos(uv.y) * std::cos(uv.x), std::cos(uv.y) * std::sin(uv.x), std::sin(uv.y));
  }
};

TEST(Region, BoxRegionsDropSidesAtPoles) {
  Sphere s;
  const OdGeUvBox toPole(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, kPi / 2));
  auto r = OdGeRegion::createForUvBox(&s, odGeGlobalTolerance, &toPole);
  ASSERT_TRUE(r);
  bool rev = true;
  int m = 0;
  r->getLoopProps(0, rev, m);
  EXPECT_FALSE(rev);
  EXPECT_EQ(m, 3);  // the side at the north pole collapses
  OdGeRegionIndicator ind;
  ind.setRegion(r.get()).setTolerance2d(1e-10);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0.5)), 0);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(1.5, 0.5)), 1);
  // Reversed normal: every edge reversed, the loop flagged.
  s.reversed = true;
  const OdGeUvBox band(OdGeInterval(0.0, 1.0), OdGeInterval(-0.5, 0.5));
  auto rr = OdGeRegion::createForUvBox(&s, odGeGlobalTolerance, &band);
  ASSERT_TRUE(rr);
  rr->getLoopProps(0, rev, m);
  EXPECT_TRUE(rev);
  EXPECT_EQ(m, 4);
  for (bool b : rr->reversed2d[0]) EXPECT_TRUE(b);
  EXPECT_FALSE(OdGeRegion::createForUvBox(nullptr, odGeGlobalTolerance));
  OdGeUvBox open;
  EXPECT_FALSE(OdGeRegion::createForUvBox(&s, odGeGlobalTolerance, &open));
  // Copies of regions that own geometry are refused.
  try {
    OdGeRegion copy(*r);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_EQ(narrow(e.description()), "can't copy region with owned geometry");
  }
}

TEST(Region, VerticesFromAdjacentEdges) {
  // Two edges whose ends miss each other by 1.0 at vertex 1; no surface: the
  // xy plane.
  OdGeRegionLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(2, 0)), b(OdGePoint2d(3, 0), OdGePoint2d(0, 0));
  OdGeRegion r;
  r.curves2d = {{&a, &b}};
  r.ranges2d = {{{0.0, 1.0}, {0.0, 1.0}}};
  r.reversed2d = {{false, false}};
  OdGePoint3d p;
  double tol = -1;
  r.getVertexProps3d(0, 1, p, &tol);
  EXPECT_DOUBLE_EQ(p.x, 2.5);
  EXPECT_DOUBLE_EQ(tol, 0.6);
  r.getVertexProps3d(0, 2, p, &tol);  // = vertex 0
  EXPECT_DOUBLE_EQ(p.x, 0.0);
  EXPECT_DOUBLE_EQ(tol, 0.0);
  try {
    r.getVertexProps3d(0, 3, p, &tol);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
    EXPECT_EQ(narrow(e.description()), "OdGeRegion::getCurveProps3d invalid loop edge index");
  }
  // Without 3d curves: a null curve with the 2d range and flag.
  r.reversed2d = {{false, true}};
  const OdGeCurve3dImpl* c = reinterpret_cast<const OdGeCurve3dImpl*>(&r);
  double range[2] = {7, 7};
  bool rev = false;
  r.getCurveProps3d(0, 1, c, range, rev, &tol);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(range[0], 0.0);
  EXPECT_EQ(range[1], 1.0);
  EXPECT_TRUE(rev);
  EXPECT_EQ(tol, 0.0);
  // Stored vertices win; a plain copy drops them.
  r.vertexPoints = {{OdGePoint3d(9, 9, 9), OdGePoint3d(8, 8, 8)}};
  r.vertexTolerances = {{0.1, 0.2}};
  r.getVertexProps3d(0, 1, p, &tol);
  EXPECT_EQ(p.x, 8.0);
  OdGeRegion copy(r);
  copy.getVertexProps3d(0, 1, p, &tol);
  EXPECT_DOUBLE_EQ(p.x, 1.0);  // edge 1 now reversed: it starts at (0, 0)
}

// The unit square counter-clockwise and, optionally, the hole [0.25, 0.75]²
// clockwise.
struct SquareWithHole {
  OdGeRegionLineSeg2d s0{{0, 0}, {1, 0}}, s1{{1, 0}, {1, 1}}, s2{{1, 1}, {0, 1}}, s3{{0, 1}, {0, 0}};
  OdGeRegionLineSeg2d h0{{0.25, 0.25}, {0.25, 0.75}}, h1{{0.25, 0.75}, {0.75, 0.75}}, h2{{0.75, 0.75}, {0.75, 0.25}},
      h3{{0.75, 0.25}, {0.25, 0.25}};
  OdGeRegion region(bool hole) {
    OdGeRegion r;
    r.curves2d = {{&s0, &s1, &s2, &s3}};
    if (hole) r.curves2d.push_back({&h0, &h1, &h2, &h3});
    return r;
  }
};

TEST(Region, ParameterAreasOfLoops) {
  SquareWithHole sq;
  OdGeRegion r = sq.region(true);
  EXPECT_NEAR(r.getLoopParamArea(0, 1e-12), 1.0, 1e-15);
  EXPECT_NEAR(r.getLoopParamArea(1, 1e-12), -0.25, 1e-15);
  EXPECT_NEAR(r.getParamArea(1e-12), 0.75, 1e-15);
  r.loopReversed = {true, false};
  EXPECT_NEAR(r.getLoopParamArea(0, 1e-12), -1.0, 1e-15);
  // The unit circle as one arc (π), and a public circle of radius 2 (4π)
  // through the quadrature; a reversed edge counts negatively.
  OdGeRegionCircArc2d circle(OdGePoint2d(3, 1), 1.0, 0.0, 6.283185307179586);
  OdGeRegion c;
  c.curves2d = {{&circle}};
  EXPECT_NEAR(c.getParamArea(1e-12), 3.141592653589793, 1e-12);
  c.reversed2d = {{true}};
  EXPECT_NEAR(c.getParamArea(1e-12), -3.141592653589793, 1e-12);
  OdGeRegionPublicCurve2d big(std::unique_ptr<OdGeCurve2d>(new OdGeCircArc2d(OdGePoint2d(-1, 5), 2.0)));
  OdGeRegion b;
  b.curves2d = {{&big}};
  EXPECT_NEAR(b.getParamArea(1e-12), 4 * 3.141592653589793, 1e-10);
  // Displacements move the loop without changing its area.
  b.displacements2d = {{OdGeVector2d(6.283185307179586, 0)}};
  EXPECT_NEAR(b.getParamArea(1e-12), 4 * 3.141592653589793, 1e-10);
}

TEST(Region, ExtentsAndCachedBoxes) {
  SquareWithHole sq;
  OdGeRegion r = sq.region(true);
  // Only the outer loop counts while 3d classification is off.
  const OdGeExtents2d e = r.getExtents2d();
  EXPECT_EQ(e.minPoint(), OdGePoint2d(0, 0));
  EXPECT_EQ(e.maxPoint(), OdGePoint2d(1, 1));
  OdGeUvBox box, second, untouched;
  r.getUvBox(box, &second);
  EXPECT_EQ(box.intervals[0].upperBound(), 1.0);
  EXPECT_EQ(second.intervals[1].upperBound(), 1.0);
  // The cache answers later calls; their second box is not filled.
  r.getUvBox(box, &untouched);
  EXPECT_FALSE(untouched.intervals[0].isBounded());
  EXPECT_EQ(box.intervals[1].lowerBound(), 0.0);
  // No surface: the xy plane.
  const OdGeExtents3d g = r.getGeomExtents();
  EXPECT_EQ(g.maxPoint(), OdGePoint3d(1, 1, 0));
  OdGeMatrix3d shift;
  shift.setToTranslation(OdGeVector3d(0, 0, 5));
  EXPECT_EQ(r.getGeomExtents(&shift).minPoint(), OdGePoint3d(0, 0, 5));
  EXPECT_EQ(r.getGeomExtents().minPoint(), OdGePoint3d(0, 0, 0));

  OdGeRegion empty;
  try {
    empty.getExtents2d();
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eEmptySet);
    EXPECT_EQ(narrow(err.description()), "Empty loops");
  }
  r.displacements2d = {{OdGeVector2d(1, 0), OdGeVector2d(), OdGeVector2d(), OdGeVector2d()}, {}};
  try {
    r.getExtents2d();
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNullPtr);
  }
  r.enablePointInRegion3d(true);
  EXPECT_TRUE(r.isPointInRegion3dEnabled());
}

TEST(Region, FilledFromAnotherRegion) {
  EXPECT_FALSE(OdGeRegion::createFrom(nullptr, true));
  SquareWithHole sq;
  OdGeRegion src = sq.region(false);
  src.reversed2d = {{false, true, false, false}};
  // Shared curves: the same objects, no 3d data, computed vertices.
  std::unique_ptr<OdGeRegion> shared = OdGeRegion::createFrom(&src, false);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->curves2d[0][1], &sq.s1);
  EXPECT_TRUE(shared->reversed2d[0][1]);
  EXPECT_TRUE(shared->curves3d.empty());
  ASSERT_EQ(shared->vertexPoints[0].size(), 4u);
  // Vertex 2 is where the reversed edge 1 (run from (1, 1) to (1, 0)) and
  // edge 2 meet: (1, 1) and (1, 0) give the midpoint and a tolerance of 0.6.
  EXPECT_EQ(shared->vertexPoints[0][2], OdGePoint3d(1, 0.5, 0));
  EXPECT_DOUBLE_EQ(shared->vertexTolerances[0][2], 0.6);
  OdGeRegion plain(*shared);  // no owned geometry: may be copied
  EXPECT_EQ(plain.curves2d[0][0], &sq.s0);

  // Copied curves: owned by the new region, which then refuses to be copied.
  std::unique_ptr<OdGeRegion> copied = OdGeRegion::createFrom(&src, true);
  ASSERT_EQ(copied->ownedCurves2d.size(), 4u);
  EXPECT_NE(copied->curves2d[0][0], &sq.s0);
  EXPECT_EQ(copied->curves2d[0][0]->evalPoint(1.0), OdGePoint2d(1, 0));
  EXPECT_THROW(OdGeRegion again(*copied), OdError);

  // With 3d curves: they are kept (and copied), with their ranges.
  OdGeLineSeg3dImpl line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  src.curves3d = {{&line, nullptr, nullptr, nullptr}};
  src.ranges3d = {{{0.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}};
  copied = OdGeRegion::createFrom(&src, true);
  ASSERT_EQ(copied->ownedCurves3d.size(), 1u);
  EXPECT_NE(copied->curves3d[0][0], &line);
  EXPECT_EQ(copied->curves3d[0][0]->evalPoint(1.0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(copied->curves3d[0][1], nullptr);
}

TEST(Region, LoopsOfEdgePairs) {
  SquareWithHole sq;
  OdGeRegion r;
  OdGeLineSeg3dImpl a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), b(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  r.curves2d = {{&sq.s0, &sq.s1, &sq.s2, &sq.s3}, {&sq.s0, &sq.s1, &sq.s2}};
  r.curves3d = {{&a, &b, &b, &a}, {&a, &a, &a}};
  r.ranges3d = {{{0, 1}, {0, 1}, {0, 1}, {0, 1}}, {{0, 1}, {0, 1}, {0, 1}}};
  EXPECT_TRUE(r.isLoopOfEdgePairs(0));
  EXPECT_FALSE(r.isLoopOfEdgePairs(1));  // odd
  r.ranges3d[0][3] = {0, 0.5};
  EXPECT_FALSE(r.isLoopOfEdgePairs(0));  // a's two uses differ in range
}

}  // namespace
