#include <gtest/gtest.h>

#include <cmath>

#include "IntersectTestCurves.h"
#include "OdError.h"
#include "OdGeCurveSurfaceIntersection.h"
#include "OdGeSurfaceAccess.h"

namespace {

// The plane z = 0 with (u, v) -> (u, v, 0).
class TestPlane : public OdGeSurfaceAccess {
 public:
  int type() const override { return OdGe::kPlane; }
  void getEnvelope(OdGeInterval&, OdGeInterval&) const override {}
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) *du = OdGeVector3d(1, 0, 0);
    if (dv) *dv = OdGeVector3d(0, 1, 0);
    return OdGePoint3d(uv.x, uv.y, 0);
  }
};

// (t, 0, (t - 0.3)^2): touches the plane at t = 0.3.
class TestParabola : public OdGeCurve3dImpl {
 public:
  void evaluate(double t, int n, OdGeVector3d* v) const override {
    v[0] = OdGeVector3d(t, 0, (t - 0.3) * (t - 0.3));
    if (n >= 1) v[1] = OdGeVector3d(1, 0, 2 * (t - 0.3));
    if (n >= 2) v[2] = OdGeVector3d(0, 0, 2);
  }
};

const OdGeTolerance kTol(1e-10, 1e-10);

}  // namespace

TEST(OdGeCurveSurfacePointWidth, TransversalCrossing) {
  // The line (0,0,-1) + t (0,0,1) crosses the plane at t = 1 at a right angle.
  const TestLineCurve line(OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0, 1));
  const TestPlane plane;
  const OdGeCsCurvePiece cp{&line, {0, 2}};
  const OdGeCsSurfacePiece sp{&plane, {-1, 1}, {-1, 1}};
  const OdGeParamRange w = pointWidth(cp, sp, 1.0, OdGePoint2d(0, 0), {}, 0.0, true, kTol, 1e-9);
  // Widened tolerance max(1.5e-10, 1.1e-9) = 1.1e-9; the ends are the bad
  // steps of four bisections, so within 1/16 beyond it.
  const double r = 1.1e-9;
  EXPECT_GE(1.0 - w.lower, r * (1 - 1e-6));
  EXPECT_LE(1.0 - w.lower, r * (1 + 1.0 / 16) * (1 + 1e-6));
  EXPECT_GE(w.upper - 1.0, r * (1 - 1e-6));
  EXPECT_LE(w.upper - 1.0, r * (1 + 1.0 / 16) * (1 + 1e-6));
  // Not widened: the point tolerance itself.
  const OdGeParamRange n = pointWidth(cp, sp, 1.0, OdGePoint2d(0, 0), {}, 0.0, false, kTol, 1e-9);
  EXPECT_GE(n.upper - 1.0, 1e-10 * (1 - 1e-6));
  EXPECT_LE(n.upper - 1.0, 1e-10 * (1 + 1.0 / 16) * (1 + 1e-6));
}

TEST(OdGeCurveSurfacePointWidth, TangentStretchAndEnds) {
  // A line lying in the plane: the width reaches both ends of the piece.
  const TestLineCurve inPlane(OdGePoint3d(0, 0.5, 0), OdGeVector3d(1, 0, 0));
  const TestPlane plane;
  const OdGeCsCurvePiece cp{&inPlane, {0, 1}};
  const OdGeCsSurfacePiece sp{&plane, {-1, 2}, {-1, 2}};
  const OdGeParamRange w = pointWidth(cp, sp, 0.3, OdGePoint2d(0.3, 0.5), {}, 0.0, true, kTol, 1e-9);
  EXPECT_EQ(w.lower, 0.0);
  EXPECT_EQ(w.upper, 1.0);

  // A crossing 1e-13 from the upper end: that side is the end, unsearched.
  const TestLineCurve line(OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0, 1));
  const OdGeCsCurvePiece short1{&line, {0, 1 + 1e-13}};
  const OdGeParamRange e = pointWidth(short1, sp, 1.0, OdGePoint2d(0, 0), {}, 0.0, true, kTol, 1e-9);
  EXPECT_EQ(e.upper, 1 + 1e-13);
  EXPECT_LT(e.lower, 1.0);
}

TEST(OdGeCurveSurfacePointWidth, OverlapsCountAsOnTheSurface) {
  const TestLineCurve line(OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0, 1));
  const TestPlane plane;
  const OdGeCsCurvePiece cp{&line, {0, 2}};
  const OdGeCsSurfacePiece sp{&plane, {-1, 1}, {-1, 1}};
  std::vector<CurveSurfaceOverlap> overlaps(1);
  overlaps[0].range = OdGeParamRange(1.0, 1.5);
  const OdGeParamRange w = pointWidth(cp, sp, 1.0, OdGePoint2d(0, 0), overlaps, 0.0, true, kTol, 1e-9);
  EXPECT_GT(w.upper, 1.25);
  EXPECT_LE(w.upper, 2.0);
  EXPECT_GT(w.lower, 1.0 - 1e-8);
}

TEST(OdGeCurveSurfacePointWidth, StepSearchRefusesNonPositiveStart) {
  WidthContext c;
  double good = 0, bad = 0;
  for (double initial : {0.0, -1.0, std::nan("")}) {
    try {
      stepSearch(initial, c, 4, good, bad, 100);
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eGeneralModelingFailure);
      EXPECT_TRUE(e.description() == OdString("Initial estimate should be positive"));
    }
  }
}

TEST(OdGeCurveSurfacePointWidth, GoldenSectionFindsTheTouch) {
  const TestParabola curve;
  const TestPlane plane;
  const OdGeCsCurvePiece cp{&curve, {0, 1}};
  const OdGeCsSurfacePiece sp{&plane, {-1, 2}, {-1, 2}};
  GoldenContext g;
  g.curvePiece = &cp;
  g.surfacePiece = &sp;
  g.tolPoint = 1e-10;
  g.paramTol = 1e-9;
  g.startUv = OdGePoint2d(0.3, 0);
  double best = 0, a = 0, b = 0;
  const double d = goldenSectionSearch(0.3 - 1e-5, 0.3 + 2e-5, g, 50, &best, &a, &b);
  EXPECT_LT(d, 1e-12);
  EXPECT_NEAR(best, 0.3, 1e-6);
  EXPECT_LE(a, best);
  EXPECT_GE(b, best);
  // Off the band every distance counts as 1e100.
  EXPECT_EQ(distanceAtParam(g, 0.9), 1e100);
  EXPECT_EQ(distanceAtParam(g, 5.0), 1e100);
}

TEST(OdGeCurveSurfacePointWidth, RecordPoint) {
  const TestLineCurve line(OdGePoint3d(0.25, -0.5, -1), OdGeVector3d(0, 0, 1));
  const TestPlane plane;
  OdGeCurveSurfaceGenericIntersector x;
  x.setCurve(&line, {0, 2});
  x.setSurface(&plane, {-1, 1}, {-1, 1});
  EXPECT_THROW(x.recordPoint(1.0, OdGePoint2d(0.25, -0.5), false), OdError);
  x.setTolerance(kTol, 1e-9);
  const OdGeParamRange w = x.recordPoint(1.0 + 5e-11, OdGePoint2d(0.2, -0.4), true);
  ASSERT_EQ(x.points().size(), 1u);
  const CurveSurfaceIntersection& p = x.points()[0];
  EXPECT_NEAR(p.param, 1.0, 1e-10);
  EXPECT_NEAR(p.uv.x, 0.25, 1e-9);
  EXPECT_NEAR(p.uv.y, -0.5, 1e-9);
  EXPECT_EQ(p.range.lower, w.lower);
  EXPECT_EQ(p.range.upper, w.upper);
  EXPECT_EQ(p.uvCurve, nullptr);
  EXPECT_TRUE(p.uvRange.isEmpty());
  // A covered parameter is measured but not stored.
  x.coveredRanges().push_back(OdGeParamRange(0.5, 1.5));
  const OdGeParamRange w2 = x.recordPoint(1.0, OdGePoint2d(0.25, -0.5), false);
  EXPECT_LT(w2.lower, 1.0);
  EXPECT_EQ(x.points().size(), 1u);
}

TEST(OdGeCurveSurfacePointWidth, Records) {
  const CurveSurfaceIntersection p = makePointResult(0.5, OdGePoint2d(1, 2));
  EXPECT_EQ(p.range.lower, 0.5);
  EXPECT_EQ(p.range.upper, 0.5);
  EXPECT_EQ(p.isReversed, 0);
  try {
    makeOverlapResult(OdGeParamRange(0, 1), OdGeParamRange(0, 1), nullptr, false);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("Curve-surface overlapping without UV-curve"));
  }
  const CurveSurfaceOverlap o;
  EXPECT_TRUE(std::isinf(o.param));
  EXPECT_TRUE(std::isinf(o.uv.x));
  EXPECT_EQ(o.spanIndex, -1);
}
