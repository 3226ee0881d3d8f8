#include "regions/OdGeRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OdError.h"
#include "OdGeSurfaceAccess.h"
#include "regions/OdGeRegionIndicator.h"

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

}  // namespace
