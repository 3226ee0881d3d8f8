#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/intersect/internal/OdGeCurveSurfaceIntersection.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

namespace {

const OdGeTolerance kTol(1e-10, 1e-10);

// The plane z = 0 with (u, v) -> (u, v, 0).
const OdGePlaneImpl& xyPlane() {
  static const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  return plane;
}

struct Pieces {
  OdGeCurvePiece curve;
  OdGeSurfacePiece surface;
  Pieces(const OdGeCurve3d& c, double t0, double t1, double u0, double u1, double v0, double v1) {
    const double r[2] = {t0, t1};
    curve = odGeMakeCurvePiece(c, r, &g_geMallocAllocator, false);
    surface = odGeMakeSurfacePiece(xyPlane(), u0, u1, v0, v1);
  }
  ~Pieces() { curve.release(); }
};

// The bilinear patch with corners (0,0,0), (0,0,0), (1,0,0), (1,1,0): S(u, v)
// = (u, u v, 0) over [0, 1]², whose line u = 0 collapses to the origin.
void makeFan(OdGeNurbSurfaceImpl& s) {
  OdGePoint3dArray p;
  p.append(OdGePoint3d(0, 0, 0));
  p.append(OdGePoint3d(0, 0, 0));
  p.append(OdGePoint3d(1, 0, 0));
  p.append(OdGePoint3d(1, 1, 0));
  odGeKnots k;
  for (double x : {0.0, 0.0, 1.0, 1.0}) k.append(x);
  s.set(1, 1, 0, 0, 2, 2, p, OdGeDoubleArray(), k, k);
}

}  // namespace

TEST(OdGeCurveSurfacePointWidth, TransversalCrossing) {
  // The segment (0,0,-1)-(0,0,1) crosses the plane at t = 0.5, |C'| = 2.
  const OdGeLineSeg3d line(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1));
  const Pieces p(line, 0, 1, -1, 1, -1, 1);
  const OdGeParamRange w =
      pointWidth(line, xyPlane(), p.curve, p.surface, 0.5, OdGePoint2d(0, 0), {}, 0.0, true, kTol, 1e-9);
  // Widened tolerance max(1.5e-10, 1.1e-9) = 1.1e-9, i.e. 0.55e-9 in t; the
  // ends are the bad steps of four bisections, so within 1/16 beyond it.
  const double r = 0.55e-9;
  EXPECT_GE(0.5 - w.lower, r * (1 - 1e-6));
  EXPECT_LE(0.5 - w.lower, r * (1 + 1.0 / 16) * (1 + 1e-6));
  EXPECT_GE(w.upper - 0.5, r * (1 - 1e-6));
  EXPECT_LE(w.upper - 0.5, r * (1 + 1.0 / 16) * (1 + 1e-6));
  // Not widened: the point tolerance itself.
  const OdGeParamRange n =
      pointWidth(line, xyPlane(), p.curve, p.surface, 0.5, OdGePoint2d(0, 0), {}, 0.0, false, kTol, 1e-9);
  EXPECT_GE(n.upper - 0.5, 0.5e-10 * (1 - 1e-6));
  EXPECT_LE(n.upper - 0.5, 0.5e-10 * (1 + 1.0 / 16) * (1 + 1e-6));
}

TEST(OdGeCurveSurfacePointWidth, TangentStretchAndEnds) {
  // A segment lying in the plane: the width reaches both ends of the piece.
  const OdGeLineSeg3d inPlane(OdGePoint3d(0, 0.5, 0), OdGePoint3d(1, 0.5, 0));
  const Pieces p(inPlane, 0, 1, -1, 2, -1, 2);
  const OdGeParamRange w =
      pointWidth(inPlane, xyPlane(), p.curve, p.surface, 0.3, OdGePoint2d(0.3, 0.5), {}, 0.0, true, kTol, 1e-9);
  EXPECT_EQ(w.lower, 0.0);
  EXPECT_EQ(w.upper, 1.0);

  // A crossing 1e-13 from the upper end of the piece: that side is the end,
  // unsearched.
  const OdGeLineSeg3d line(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1));
  const Pieces q(line, 0, 0.5 + 1e-13, -1, 2, -1, 2);
  const OdGeParamRange e =
      pointWidth(line, xyPlane(), q.curve, q.surface, 0.5, OdGePoint2d(0, 0), {}, 0.0, true, kTol, 1e-9);
  EXPECT_EQ(e.upper, 0.5 + 1e-13);
  EXPECT_LT(e.lower, 0.5);
}

TEST(OdGeCurveSurfacePointWidth, OverlapsCountAsOnTheSurface) {
  const OdGeLineSeg3d line(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1));
  const Pieces p(line, 0, 1, -1, 1, -1, 1);
  std::vector<CurveSurfaceOverlap> overlaps(1);
  overlaps[0].range = OdGeParamRange(0.5, 0.75);
  const OdGeParamRange w =
      pointWidth(line, xyPlane(), p.curve, p.surface, 0.5, OdGePoint2d(0, 0), overlaps, 0.0, true, kTol, 1e-9);
  EXPECT_GT(w.upper, 0.625);
  EXPECT_LE(w.upper, 1.0);
  EXPECT_GT(w.lower, 0.5 - 1e-8);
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
  // The unit circle about (0.3, 0, 1) in the xz plane, angle 0 at its lowest
  // point (0.3, 0, 0), where it touches the plane.
  const OdGeCircArc3d arc(OdGePoint3d(0.3, 0, 1), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, -1), 1.0, -1.0, 1.0);
  const Pieces p(arc, -1, 1, -1, 2, -1, 2);
  GoldenContext g;
  g.curvePiece = &p.curve;
  g.curve = &arc;
  g.surfacePiece = &p.surface;
  g.surface = &xyPlane();
  g.tolPoint = 1e-10;
  g.paramTol = 1e-9;
  g.startUv = OdGePoint2d(0.3, 0);
  double best = 0, a = 0, b = 0;
  const double d = goldenSectionSearch(-1e-5, 2e-5, g, 50, &best, &a, &b);
  EXPECT_LT(d, 1e-12);
  // Height 1 - cos(t) < 1e-12 for |t| < 1.4e-6.
  EXPECT_NEAR(best, 0.0, 1.5e-6);
  EXPECT_LE(a, best);
  EXPECT_GE(b, best);
  EXPECT_NEAR(g.lastUv.x, 0.3 - std::sin(best), 1e-9);
  // Off the band every distance counts as 1e100, and so does a parameter
  // outside the curve piece.
  EXPECT_EQ(distanceAtParam(g, 0.5), 1e100);
  EXPECT_EQ(distanceAtParam(g, 5.0), 1e100);
  EXPECT_EQ(distanceAtParam(g, std::nan("")), 1e100);
}

TEST(OdGeCurveSurfacePointWidth, RecordPoint) {
  const OdGeLineSeg3d line(OdGePoint3d(0.25, -0.5, -1), OdGePoint3d(0.25, -0.5, 1));
  OdGeCurveSurfaceGenericIntersector x;
  x.setCurve(&line, {0, 1});
  x.setSurface(&xyPlane(), {-1, 1}, {-1, 1});
  EXPECT_THROW(x.recordPoint(0.5, OdGePoint2d(0.25, -0.5), false), OdError);
  x.setTolerance(kTol, 1e-9);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(x.recordPoint(bad, OdGePoint2d(0.25, -0.5), false), OdError);
    EXPECT_THROW(x.recordPoint(0.5, OdGePoint2d(bad, -0.5), false), OdError);
  }
  EXPECT_TRUE(x.points().empty());
  const OdGeParamRange w = x.recordPoint(0.5 + 2.5e-11, OdGePoint2d(0.2, -0.4), true);
  ASSERT_EQ(x.points().size(), 1u);
  const CurveSurfaceIntersection& p = x.points()[0];
  EXPECT_NEAR(p.param, 0.5, 1e-10);
  EXPECT_NEAR(p.uv.x, 0.25, 1e-9);
  EXPECT_NEAR(p.uv.y, -0.5, 1e-9);
  EXPECT_EQ(p.range.lower, w.lower);
  EXPECT_EQ(p.range.upper, w.upper);
  EXPECT_EQ(p.uvCurve, nullptr);
  EXPECT_TRUE(p.uvRange.isEmpty());
  // A covered parameter is measured but not stored.
  x.coveredRanges().push_back(OdGeParamRange(0.25, 0.75));
  const OdGeParamRange w2 = x.recordPoint(0.5, OdGePoint2d(0.25, -0.5), false);
  EXPECT_LT(w2.lower, 0.5);
  EXPECT_EQ(x.points().size(), 1u);
}

TEST(OdGeCurveSurfacePointWidth, RecordPointInsideTheTrimmingRegionOnly) {
  // The region: the square [0, 1]² run counter-clockwise.
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> owned;
  OdGeRegion region;
  region.curves2d.emplace_back();
  const OdGePoint2d c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    owned.push_back(std::make_unique<OdGeRegionLineSeg2d>(c[i], c[(i + 1) % 4]));
    region.curves2d.back().push_back(owned.back().get());
  }
  struct Case {
    double u, v;
    bool stored;
  };
  // Inside, outside, on an edge, on a corner.
  const Case cases[] = {{0.5, 0.5, true}, {1.5, 0.5, false}, {1.0, 0.5, false}, {0.0, 0.0, false}};
  for (const Case& k : cases) {
    const OdGeLineSeg3d line(OdGePoint3d(k.u, k.v, -1), OdGePoint3d(k.u, k.v, 1));
    OdGeCurveSurfaceGenericIntersector x;
    x.setTolerance(kTol, 1e-9);
    x.setCurve(&line, {0, 1});
    x.setSurface(&xyPlane(), {-2, 2}, {-2, 2});
    x.setRegion(&region);
    const OdGeParamRange w = x.recordPoint(0.5, OdGePoint2d(k.u, k.v), false);
    EXPECT_EQ(x.points().size(), k.stored ? 1u : 0u) << k.u << " " << k.v;
    // The width is measured in every case.
    EXPECT_LT(w.lower, 0.5);
    EXPECT_GT(w.upper, 0.5);
    EXPECT_LT(w.upper - w.lower, 1e-8);
  }
}

TEST(OdGeCurveSurfacePointWidth, SingularBoundaryOfANurbsPatch) {
  OdGeNurbSurfaceImpl fan;
  makeFan(fan);
  // The segment (0,0,0)-(1,0.5,0) lies in the patch along v = 0.5 and starts
  // at the collapsed line u = 0. The candidate's uv names that line at v =
  // 0.9: Newton steps from there do not reach the curve's points, so the
  // search must start from the direction in which the curve leaves the pole.
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0.5, 0));
  OdGeCurveSurfaceGenericIntersector x;
  x.setTolerance(kTol, 1e-9);
  x.setCurve(&seg, {0, 1});
  x.setSurface(&fan, {0, 1}, {0, 1});
  const OdGeParamRange w = x.recordPoint(0.0, OdGePoint2d(0.0, 0.9), false);
  EXPECT_EQ(w.lower, 0.0);
  EXPECT_EQ(w.upper, 1.0);
  ASSERT_EQ(x.points().size(), 1u);

  // A segment crossing the patch at its pole: a short width.
  const OdGeLineSeg3d across(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1));
  OdGeCurveSurfaceGenericIntersector y;
  y.setTolerance(kTol, 1e-9);
  y.setCurve(&across, {0, 1});
  y.setSurface(&fan, {0, 1}, {0, 1});
  const OdGeParamRange n = y.recordPoint(0.5, OdGePoint2d(0.0, 0.3), false);
  EXPECT_LT(n.upper - n.lower, 1e-8);
  EXPECT_LE(n.lower, 0.5);
  EXPECT_GE(n.upper, 0.5);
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
