#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/queries/internal/OdGeParamSpaceKernels.h"

namespace {

constexpr double kPi = 3.141592653589793;

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-9) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

// Cylinder of radius r about z: S(u, v) = (r cos u, r sin u, v), u in
// [0, 2π] (closed), v in [vLo, vHi].
class TestCylinder : public OdGeSurfaceImpl {
public:
  TestCylinder(double r, double vLo, double vHi) : m_r(r), m_vLo(vLo), m_vHi(vHi) {}
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * kPi);
    v = OdGeInterval(m_vLo, m_vHi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evalPoint(const OdGePoint2d& uv) const override {
    return OdGePoint3d(m_r * std::cos(uv.x), m_r * std::sin(uv.x), uv.y);
  }
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& d) const override {
    d.clear();
    const double c = std::cos(uv.x), s = std::sin(uv.x);
    if (n >= 1) {
      d.append(OdGeVector3d(-m_r * s, m_r * c, 0));
      if (n >= 2) d.append(OdGeVector3d(-m_r * c, -m_r * s, 0));
      d.append(OdGeVector3d(0, 0, 1));
      if (n >= 2) {
        d.append(OdGeVector3d(0, 0, 0));
        d.append(OdGeVector3d(0, 0, 0));
      }
    }
    return evalPoint(uv);
  }

private:
  double m_r, m_vLo, m_vHi;
};

OdGeNurbCurve3dImpl cubicBezier() {
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) k.append(v);
  OdGePoint3dArray p;
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)})
    p.append(q);
  return OdGeNurbCurve3dImpl(3, 3, odGeKnots(k, 1e-9), p, false);
}

}  // namespace

TEST(GeClosestPointSearch, LineSegmentAgainstProjection) {
  const OdGeLineSeg3dImpl seg(OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0));
  // (point, expected closest)
  const struct {
    OdGePoint3d q, c;
  } cases[] = {{{3, 4, 2}, {3, 1, 0}}, {{-2, 0, 0}, {1, 1, 0}}, {{9, 3, 0}, {5, 1, 0}}, {{2.5, 1, 0}, {2.5, 1, 0}}};
  for (const auto& c : cases) {
    double t = -1;
    const OdGePoint3d p = odGeCurveClosestPoint(seg, c.q, t, nullptr, false);
    expectPoint(p, c.c.x, c.c.y, c.c.z);
    expectPoint(seg.evalPoint(t), c.c.x, c.c.y, c.c.z);
  }
  // An unbounded line: the search window is finite, the polish is not.
  const OdGeLine3dImpl line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  double t = 0;
  expectPoint(odGeCurveClosestPoint(line, OdGePoint3d(5e4, 3, 0), t, nullptr, false), 5e4, 0, 0, 1e-6);
}

TEST(GeClosestPointSearch, CircleAndEllipseClosedForms) {
  const OdGeCircArc3dImpl circle(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), 2.0);
  for (double ang : {0.3, 2.0, 4.0, 6.0}) {
    const OdGePoint3d q(1 + 5 * std::cos(ang), 2 + 5 * std::sin(ang), 7);
    double t = 0;
    const OdGePoint3d p = odGeCurveClosestPoint(circle, q, t, nullptr, false);
    expectPoint(p, 1 + 2 * std::cos(ang), 2 + 2 * std::sin(ang), 3);
  }
  // Ellipse a = 3, b = 1: a point on the major axis outside gives the vertex;
  // inside near the centre on the minor axis gives the co-vertex.
  OdGeEllipArc3dImpl ellipse;
  ellipse.set(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3.0, 1.0);
  double t = 0;
  expectPoint(odGeCurveClosestPoint(ellipse, OdGePoint3d(7, 0, 0), t, nullptr, false), 3, 0, 0);
  expectPoint(odGeCurveClosestPoint(ellipse, OdGePoint3d(0, 0.5, 0), t, nullptr, false), 0, 1, 0);
  // Against the ellipse's own analytic answer at an oblique point.
  const OdGePoint3d q(2, 2, 0);
  expectPoint(odGeCurveClosestPoint(ellipse, q, t, nullptr, false), ellipse.closestPointTo(nullptr, q).x,
              ellipse.closestPointTo(nullptr, q).y, 0, 1e-7);
}

TEST(GeClosestPointSearch, NurbsAndRangesAndRelaxedMode) {
  const OdGeNurbCurve3dImpl c = cubicBezier();
  // The apex of the Bezier at t = 0.5 is (2, 1.5) with a horizontal tangent.
  double t = 0;
  expectPoint(odGeCurveClosestPoint(c, OdGePoint3d(2, 5, 0), t, nullptr, false), 2, 1.5, 0);
  EXPECT_NEAR(t, 0.5, 1e-9);
  EXPECT_NEAR(odGeCurveParamOf(c, c.evalPoint(0.3), nullptr), 0.3, 1e-9);
  // A range keeps the answer inside it.
  const OdGeInterval range(0.0, 0.25);
  odGeCurveClosestPoint(c, OdGePoint3d(2, 5, 0), t, &range, false);
  EXPECT_NEAR(t, 0.25, 1e-12);
  // On-curve test: strict against the point tolerance.
  const OdGeTolerance tol(1e-10, 1e-3);
  EXPECT_TRUE(odGeCurveIsOnWithParam(c, c.evalPoint(0.7), t, nullptr, tol));
  // The search ends as soon as a candidate is within the tolerance.
  EXPECT_LT(c.evalPoint(t).distanceTo(c.evalPoint(0.7)), 1e-3);
  EXPECT_FALSE(odGeCurveIsOnWithParam(c, OdGePoint3d(2, 1.5 + 2e-3, 0), t, nullptr, tol));
  // A negative tolerance behaves like its absolute value.
  EXPECT_TRUE(odGeCurveIsOnWithParam(c, OdGePoint3d(2, 1.5 + 5e-4, 0), t, nullptr, OdGeTolerance(1e-10, -1e-3)));
}

TEST(GeClosestPointSearch, DegenerateInputsEndQuietly) {
  // Every point of a circle is nearest to its centre: some point of the
  // circle comes back, at distance r, without running away.
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 2.0);
  double t = 0;
  EXPECT_NEAR(odGeCurveClosestPoint(circle, OdGePoint3d(0, 0, 0), t, nullptr, false).distanceTo(OdGePoint3d()), 2.0,
              1e-12);
  // A collapsed range gives its only point.
  const OdGeInterval one(1.0, 1.0);
  expectPoint(odGeCurveClosestPoint(circle, OdGePoint3d(5, 5, 5), t, &one, false), 2 * std::cos(1.0), 2 * std::sin(1.0),
              0);
  // A NaN query finds nothing and keeps the starting outputs.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const double nan = std::nan("");
  odGeCurveClosestPoint(seg, OdGePoint3d(nan, 0, 0), t, nullptr, false);
  EXPECT_TRUE(std::isfinite(t));
  const TestCylinder cyl(1.0, 0.0, 1.0);
  EXPECT_EQ(odGeSurfaceParamOf(cyl, OdGePoint3d(nan, 0, 0), nullptr).x, 0.0);
}

TEST(GeClosestPointSearch, PlaneAndCylinderClosedForms) {
  const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePoint2d uv;
  expectPoint(odGeSurfaceClosestPoint(plane, OdGePoint3d(4, -6, 10), uv, nullptr, false), 4, -6, 3, 1e-7);
  EXPECT_TRUE(odGeSurfaceIsOnWithParam(plane, OdGePoint3d(7, 8, 3), uv, nullptr));
  EXPECT_FALSE(odGeSurfaceIsOnWithParam(plane, OdGePoint3d(7, 8, 3.001), uv, nullptr));

  const TestCylinder cyl(2.0, -1.0, 4.0);
  for (double ang : {0.1, 1.5, 3.1, 5.9}) {
    const OdGePoint3d q(5 * std::cos(ang), 5 * std::sin(ang), 1.5);
    const OdGePoint3d p = odGeSurfaceClosestPoint(cyl, q, uv, nullptr, false);
    expectPoint(p, 2 * std::cos(ang), 2 * std::sin(ang), 1.5);
    EXPECT_NEAR(uv.x, ang, 1e-9);
  }
  // Beyond the end of the cylinder: the rim.
  expectPoint(odGeSurfaceClosestPoint(cyl, OdGePoint3d(3, 0, 9), uv, nullptr, false), 2, 0, 4);
  // A box restricts the search.
  const OdGeUvBox box(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 1.0));
  const OdGePoint2d p2 = odGeSurfaceParamOf(cyl, OdGePoint3d(-5, 0, 0.5), &box);
  EXPECT_GE(p2.x, 0.0);
  EXPECT_LE(p2.x, 1.0);
  EXPECT_NEAR(p2.x, 1.0, 1e-6);
  EXPECT_NEAR(p2.y, 0.5, 1e-6);
}

TEST(GeClosestPointSearch, MinimiserStopsOnceOnTheEntity) {
  // A policy with margin 0.5: the search ends at the first candidate within
  // 0.5 of the point, long before the true minimum.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdGeCurveMinimiser m(seg, false);
  const OdGeMinimizationBetterBoundSimple bound(100.0, 1.0);
  m.start(OdGePoint3d(5, 1, 0), &bound);
  m.run();
  // The first sample (the start of the segment) already satisfies the policy.
  EXPECT_LT(m.bestDistance(), 1e100);
  EXPECT_NEAR(m.bestParam(), 0.0, 1e-12);
}

TEST(GeClosestPointSearch, Curve2dChordLength) {
  const OdGeLine2dImpl line(OdGePoint2d(1, 1), OdGeVector2d(3, 4));
  const double range[2] = {0.0, 2.0};
  const double expected = line.evalPoint(0.0).distanceTo(line.evalPoint(2.0));
  EXPECT_NEAR(odGeCurve2dChordLength(line, range, 4), expected, 1e-12);
  EXPECT_GT(expected, 0.0);
  EXPECT_EQ(odGeCurve2dChordLength(line, range, 0), 0.0);
  EXPECT_EQ(odGeCurve2dChordLength(line, range, -3), 0.0);
}

TEST(GeClosestPointSearch, CurveAndSurfaceBasesUseTheSearch) {
  // The NURBS curve and a surface without their own closed forms answer
  // through the generic forms of their bases.
  const OdGeNurbCurve3dImpl c = cubicBezier();
  expectPoint(c.closestPointTo(nullptr, OdGePoint3d(2, 5, 0)), 2, 1.5, 0);
  EXPECT_NEAR(c.paramOf(nullptr, c.evalPoint(0.8)), 0.8, 1e-9);
  const OdGeInterval range(0.0, 0.25);
  double t = 0;
  c.closestPointTo(nullptr, OdGePoint3d(2, 5, 0), &t, &range);
  EXPECT_NEAR(t, 0.25, 1e-12);

  const TestCylinder cyl(2.0, -1.0, 4.0);
  expectPoint(cyl.closestPointTo(nullptr, OdGePoint3d(0, 7, 2)), 0, 2, 2);
  const OdGePoint2d uv = cyl.paramOf(nullptr, OdGePoint3d(-2, 0, 3));
  EXPECT_NEAR(uv.x, kPi, 1e-9);
  EXPECT_NEAR(uv.y, 3.0, 1e-9);
  OdGePoint2d on;
  EXPECT_TRUE(cyl.isOnWithParam(nullptr, OdGePoint3d(0, -2, 1), on));
  EXPECT_FALSE(cyl.isOnWithParam(nullptr, OdGePoint3d(0, -2.5, 1), on));
}

TEST(GeClosestPointSearch, OnEntityTestIsStrictAndExactModeRefines) {
  const OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdGeTolerance tol(1e-10, 0.25);
  double t = 0;
  // Exactly at the tolerance: not on the segment; just inside: on it.
  EXPECT_FALSE(odGeCurveIsOnWithParam(seg, OdGePoint3d(5, 0.25, 0), t, nullptr, tol));
  EXPECT_TRUE(odGeCurveIsOnWithParam(seg, OdGePoint3d(5, 0.2499, 0), t, nullptr, tol));
  const TestCylinder cyl(1.0, 0.0, 1.0);
  OdGePoint2d uv;
  EXPECT_FALSE(odGeSurfaceIsOnWithParam(cyl, OdGePoint3d(1.25, 0, 0.5), uv, nullptr, tol));
  EXPECT_TRUE(odGeSurfaceIsOnWithParam(cyl, OdGePoint3d(1.2499, 0, 0.5), uv, nullptr, tol));
  // Exact mode with a tiny tolerance finds the foot of the perpendicular.
  const OdGePoint3d p = odGeCurveClosestPoint(seg, OdGePoint3d(3.3, 7, 0), t, nullptr, false, OdGeTolerance(0, 0));
  expectPoint(p, 3.3, 0, 0, 1e-12);
}
