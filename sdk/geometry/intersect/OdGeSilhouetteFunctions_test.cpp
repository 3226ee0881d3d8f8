#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curvecurve/internal/IntersectTestCurves.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"

using namespace OdGeSilhouetteFunctions;

namespace {

class TestPlane : public OdGeSurfaceAccess {
public:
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

// (cos u, sin u, v) over [0, 2 pi] x [0, 1].
class TestCylinder : public OdGeSurfaceAccess {
public:
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * M_PI);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) *du = OdGeVector3d(-std::sin(uv.x), std::cos(uv.x), 0);
    if (dv) *dv = OdGeVector3d(0, 0, 1);
    return OdGePoint3d(std::cos(uv.x), std::sin(uv.x), uv.y);
  }
};

}  // namespace

TEST(OdGeSilhouetteFunctions, MergeRanges) {
  const double x = 1e-6;
  RangeArray in, out;
  in.append(OdGeInterval(1 + 0.5 * x, 2.0));
  in.append(OdGeInterval(0.0, 1.0));
  mergeRanges(out, in, x);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].lowerBound(), 0.0);
  EXPECT_EQ(out[0].upperBound(), 2.0);
  RangeArray in2, out2;
  in2.append(OdGeInterval(0.0, 1.0));
  in2.append(OdGeInterval(1 + 2 * x, 2.0));
  mergeRanges(out2, in2, x);
  EXPECT_EQ(out2.size(), 2u);
  RangeArray none;
  mergeRanges(out2, none, x);
  EXPECT_EQ(out2.size(), 2u);
}

TEST(OdGeSilhouetteFunctions, ParallelTangentRangesOfLines) {
  // A segment along D: one range, its whole interval, found analytically.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1));
  RangeArray out;
  parallelTangentRanges(out, seg, OdGeVector3d(0, 0, 1), 1e-10);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].lowerBound(), 0.0);
  EXPECT_EQ(out[0].upperBound(), 1.0);
  RangeArray across;
  parallelTangentRanges(across, seg, OdGeVector3d(1, 0, 0), 1e-10);
  EXPECT_TRUE(across.isEmpty());
  // A straight curve of no linear kind: the parallel stretch is measured by
  // doubling, not walked in steps of the tolerance.
  const TestLineCurve line(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2));
  RangeArray general;
  parallelTangentRanges(general, line, OdGeVector3d(0, 0, -3), 1e-10);
  ASSERT_EQ(general.size(), 1u);
  EXPECT_EQ(general[0].lowerBound(), 0.0);
  EXPECT_EQ(general[0].upperBound(), 1.0);
}

TEST(OdGeSilhouetteFunctions, ParallelTangentsOfACircle) {
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0,
                                 2 * M_PI);
  RangeArray out;
  parallelTangentRanges(out, circle, OdGeVector3d(1, 0, 0), 1e-10);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].lowerBound(), M_PI / 2, 1e-8);
  EXPECT_NEAR(out[1].lowerBound(), 3 * M_PI / 2, 1e-8);
  // Each is a single parameter, or the tiny stretch around it where the
  // tangent stays within the angle tolerance.
  for (const OdGeInterval& r : out) EXPECT_LT(r.length(), 1e-7);
  // Seen along its normal the circle has no tangent along D.
  RangeArray normal;
  parallelTangentRanges(normal, circle, OdGeVector3d(0, 0, 1), 1e-10);
  EXPECT_TRUE(normal.isEmpty());
  RangeArray candidates;
  candidateParallelRanges(candidates, circle, OdGeVector3d(1, 0, 0), 1e-10);
  ASSERT_FALSE(candidates.isEmpty());
  bool covers = false;
  for (const OdGeInterval& r : candidates) covers = covers || r.contains(3 * M_PI / 2);
  EXPECT_TRUE(covers);

  double t = 0;
  // The Newton jump may answer a parallel parameter behind the start; the
  // caller skips those.
  EXPECT_TRUE(findParallelTangent(t, circle, OdGeVector3d(1, 0, 0), 0.1, M_PI, 1e-10));
  EXPECT_NEAR(std::cos(t), 0.0, 1e-9);
  EXPECT_TRUE(findParallelTangent(t, circle, OdGeVector3d(-1, 0, 0), 1.2, 2.0, 1e-10));
  EXPECT_NEAR(t, M_PI / 2, 1e-9);
  EXPECT_FALSE(findParallelTangent(t, circle, OdGeVector3d(1, 0, 0), 1.0, 0.5, 1e-10));
  EXPECT_FALSE(findParallelTangent(t, circle, OdGeVector3d(0, 0, 1), 0.0, 6.0, 1e-10));
}

TEST(OdGeSilhouetteFunctions, SurfaceFunctions) {
  const TestCylinder cyl;
  EXPECT_NEAR(silhouetteValue(cyl, OdGePoint2d(0, 0.5), OdGeVector3d(1, 0, 0)), 1.0, 1e-15);
  OdGePoint2d pts[3];
  int count = 0;
  EXPECT_TRUE(findIsolineSilhouettePoints(cyl, OdGePoint2d(0, 0.5), 0, OdGeInterval(0.0, 2 * M_PI),
                                          OdGeVector3d(1, 0, 0), pts, count));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(pts[0].x, M_PI / 2, 1e-12);
  EXPECT_NEAR(pts[1].x, 3 * M_PI / 2, 1e-12);
  EXPECT_FALSE(findIsolineSilhouettePoints(cyl, OdGePoint2d(0, 0.5), 0, OdGeInterval(0.0, 3 * M_PI),
                                           OdGeVector3d(1, 0, 0), pts, count));
  EXPECT_EQ(count, 3);
  // Along v the normal does not change: no zero.
  EXPECT_TRUE(findIsolineSilhouettePoints(cyl, OdGePoint2d(0.3, 0), 1, OdGeInterval(0.0, 1.0), OdGeVector3d(1, 0, 0),
                                          pts, count));
  EXPECT_EQ(count, 0);

  EXPECT_TRUE(isTangentEverywhere(cyl, OdGeVector3d(0, 0, 1), 1e-10));
  EXPECT_FALSE(isTangentEverywhere(cyl, OdGeVector3d(1, 0, 0), 1e-10));
  EXPECT_EQ(isTangentEverywhere(cyl, OdGeVector3d(0, 0, 1), 1e-10),
            isTangentEverywhere(cyl, OdGeVector3d(0, 0, 1), 1e-10));
  const TestPlane plane;
  EXPECT_TRUE(isTangentEverywhere(plane, OdGeVector3d(1, 1, 0), 1e-10));
  EXPECT_FALSE(isTangentEverywhere(plane, OdGeVector3d(0, 0, 1), 1e-10));
}

TEST(OdGeSilhouetteFunctions, ReverseAndMapRange) {
  OdGeCircArc3dImpl arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, M_PI);
  const OdGePoint3d before = arc.evalPoint(0.3);
  OdGeInterval range(0.2, 0.4);
  reverseAndMapRange(arc, range);
  EXPECT_NEAR(range.length(), 0.2, 1e-12);
  const OdGePoint3d after = arc.evalPoint((range.lowerBound() + range.upperBound()) / 2);
  EXPECT_NEAR(after.distanceTo(before), 0.0, 1e-12);
  // The curve is reversed: its start is the old end.
  OdGeInterval whole;
  arc.getInterval(whole);
  EXPECT_NEAR(arc.evalPoint(whole.lowerBound()).x, -1.0, 1e-12);
}

namespace {

// (cos u, sin u, v) with first and second derivatives: a unit cylinder about z.
class EdgeTestCylinder : public OdGeSurfaceImpl {
public:
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * M_PI);
    v = OdGeInterval(0.0, 1.0);
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d*) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double c = std::cos(uv.x), d = std::sin(uv.x);
    grid[0] = OdGeVector3d(c, d, uv.y);
    if (n >= 1) {
      grid[s] = OdGeVector3d(-d, c, 0);
      grid[1] = OdGeVector3d(0, 0, 1);
    }
    if (n >= 2) grid[2 * s] = OdGeVector3d(-c, -d, 0);
  }
};

}  // namespace

TEST(OdGeSilhouetteFunctions, EdgeFunctionAlongAParameterCurve) {
  // c(t) = (t, 0.5): F = D . (Su x Sv) = cos u for D = x, dF/dt = -sin u.
  const EdgeTestCylinder cyl;
  const OdGeLineSeg2dImpl line(OdGePoint2d(0, 0.5), OdGePoint2d(1, 0.5));
  OdGeEdgeSilhouetteFunction f;
  f.init(&cyl, &line, OdGeVector3d(1, 0, 0), OdGeVector2d(0, 0), OdGeInterval(0.0, 2.0));
  double v = 0.0, dv = 0.0;
  EXPECT_EQ(f.evaluate(1.0, v, dv), 0);
  EXPECT_NEAR(v, std::cos(1.0), 1e-14);
  EXPECT_NEAR(dv, -std::sin(1.0), 1e-14);
  // The shift moves the curve: u = t + 0.5. Along D = y: F = sin u.
  f.init(&cyl, &line, OdGeVector3d(0, 1, 0), OdGeVector2d(0.5, 0), OdGeInterval(0.0, 2.0));
  f.evaluate(1.0, v, dv);
  EXPECT_NEAR(v, std::sin(1.5), 1e-14);
  EXPECT_NEAR(dv, std::cos(1.5), 1e-14);
  // A vertical curve c(t) = (0.3, t): F is constant along it.
  const OdGeLineSeg2dImpl up(OdGePoint2d(0.3, 0), OdGePoint2d(0.3, 1));
  f.init(&cyl, &up, OdGeVector3d(1, 0, 0), OdGeVector2d(0, 0), OdGeInterval(0.0, 1.0));
  f.evaluate(0.7, v, dv);
  EXPECT_NEAR(v, std::cos(0.3), 1e-14);
  EXPECT_NEAR(dv, 0.0, 1e-14);
  OdGeEdgeSilhouetteFunction empty;
  EXPECT_EQ(empty.evaluate(0.5, v, dv), 1);
  double t = 3.0;
  f.clamp(t);
  EXPECT_EQ(t, 1.0);
  t = -1.0;
  f.clamp(t);
  EXPECT_EQ(t, 0.0);
  t = 0.5;
  f.clamp(t);
  EXPECT_EQ(t, 0.5);
}

TEST(OdGeSilhouetteFunctions, ReverseAndMapRangeIn2d) {
  // (0,0)-(4,0) over [0, 1]: [0.25, 0.5] covers x in [1, 2]; reversed, the
  // same stretch is [0.5, 0.75].
  OdGeLineSeg2dImpl seg(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  OdGeInterval r(0.25, 0.5);
  reverseAndMapRange(seg, r);
  EXPECT_NEAR(r.lowerBound(), 0.5, 1e-12);
  EXPECT_NEAR(r.upperBound(), 0.75, 1e-12);
  EXPECT_TRUE(seg.evalPoint(0.0).isEqualTo(OdGePoint2d(4, 0)));
  // Near an end the mapped range is clamped into the interval.
  OdGeInterval end(0.9, 1.0);
  OdGeLineSeg2dImpl seg2(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  reverseAndMapRange(seg2, end);
  EXPECT_NEAR(end.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(end.upperBound(), 0.1, 1e-12);
}
