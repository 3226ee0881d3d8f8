#include "sdk/geometry/regions/internal/OdGeTrimCurveToFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kPi = 3.141592653589793;
const double kBig = 1e100;
const OdGeTolerance kTol(1e-10, 1e-10);

struct Trim {
  std::vector<OdGeParamPair> ranges;
  OdGePoint3dArray points;
};

Trim trim(const OdGeCurve3dImpl& c, double t0, double t1, const OdGeSurfaceImpl& s, const double u[2],
          const double v[2], const OdGeRegionInterface* region = nullptr) {
  Trim out;
  OdGeRegionIndicator ind;
  ind.setRegion(region).setTolerance2d(1e-10);
  const double r[2] = {t0, t1};
  odGeTrimCurveToFace(c, r, out.ranges, out.points, s, u, v, ind, region, kTol);
  return out;
}

void expectRanges(const Trim& t, std::vector<OdGeParamPair> expected, double tol = 1e-8) {
  ASSERT_EQ(t.ranges.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(t.ranges[i].first, expected[i].first, tol) << i;
    EXPECT_NEAR(t.ranges[i].second, expected[i].second, tol) << i;
  }
}

// Unit cylinder about z: u the height, v the angle from x.
OdGeCylinderImpl unitCylinder() {
  return OdGeCylinderImpl(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                          OdGeInterval(-10.0, 10.0), -kPi, kPi);
}

// Unit sphere at the origin: u the latitude, v the longitude from x.
OdGeSphereImpl unitSphere() {
  return OdGeSphereImpl(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kPi / 2, kPi / 2,
                        -kPi, kPi);
}

// A region of one polygon loop in the (u, v) plane on the surface.
struct PolygonRegion {
  OdGeRegion region;
  OdGeSurfaceImplAccess access;
  std::vector<std::unique_ptr<OdGeRegionLineSeg2d>> edges;
  PolygonRegion(const OdGeSurfaceImpl& s, std::vector<OdGePoint2d> corners) : access(s) {
    region.surface = &access;
    region.curves2d.emplace_back();
    for (size_t i = 0; i < corners.size(); ++i) {
      edges.push_back(std::make_unique<OdGeRegionLineSeg2d>(corners[i], corners[(i + 1) % corners.size()]));
      region.curves2d[0].push_back(edges.back().get());
    }
  }
};

}  // namespace

TEST(OdGeTrimCurveToFace, PointsOnTheFace) {
  const OdGeCylinderImpl cyl = unitCylinder();
  OdGeRegionIndicator none;
  const double u[2] = {0.0, 2.0}, v[2] = {3.0, 4.0};
  // The angle 3.5 - 2 pi is the angle 3.5 of the periodic cylinder.
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(1.0, 3.5 - 2 * kPi), cyl, u, v, none, nullptr, kTol));
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(1.0, 3.5 + 4 * kPi), cyl, u, v, none, nullptr, kTol));
  EXPECT_FALSE(odGeIsUvOnFace(OdGePoint2d(1.0, 2.5), cyl, u, v, none, nullptr, kTol));
  EXPECT_FALSE(odGeIsUvOnFace(OdGePoint2d(2.5, 3.5), cyl, u, v, none, nullptr, kTol));
  EXPECT_FALSE(odGeIsUvOnFace(OdGePoint2d(NAN, 3.5), cyl, u, v, none, nullptr, kTol));
  // The height is not periodic; the box edge itself is on the face.
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(2.0, 3.5), cyl, u, v, none, nullptr, kTol));
  // A plane is periodic in neither direction; unbounded ranges hold all.
  const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const double open[2] = {-kBig, kBig};
  EXPECT_FALSE(odGeIsUvOnFace(OdGePoint2d(1.0, 3.5 - 2 * kPi), plane, u, v, none, nullptr, kTol));
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(1e50, -1e50), plane, open, open, none, nullptr, kTol));
  // With a region: the triangle (0, 0), (2, 0), (0, 2) in (u, v).
  PolygonRegion tri(plane, {{0, 0}, {2, 0}, {0, 2}});
  OdGeRegionIndicator ind;
  ind.setRegion(&tri.region).setTolerance2d(1e-10);
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(0.5, 0.5), plane, open, open, ind, &tri.region, kTol));
  EXPECT_TRUE(odGeIsUvOnFace(OdGePoint2d(1.0, 1.0), plane, open, open, ind, &tri.region, kTol));  // boundary
  EXPECT_FALSE(odGeIsUvOnFace(OdGePoint2d(1.5, 1.5), plane, open, open, ind, &tri.region, kTol));
  // A curve point off the surface is not on the face.
  const OdGeLineSeg3dImpl above(OdGePoint3d(0.5, 0.5, 1), OdGePoint3d(0.6, 0.5, 1));
  OdGeCurveOnFaceContext ctx;
  ctx.curve = &above;
  ctx.surface = &plane;
  ctx.uRange = open;
  ctx.vRange = open;
  ctx.indicator = &ind;
  ctx.region = &tri.region;
  ctx.tol = kTol;
  EXPECT_FALSE(odGeCurvePointOnFace(ctx, 0.5));
  const OdGeLineSeg3dImpl on(OdGePoint3d(0.5, 0.5, 0), OdGePoint3d(0.6, 0.5, 0));
  ctx.curve = &on;
  EXPECT_TRUE(odGeCurvePointOnFace(ctx, 0.5));
}

TEST(OdGeTrimCurveToFace, BoxBoundaryCurves) {
  // Plane: four segments through the corners in loop order.
  const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGeFaceEdgeList edges;
  odGeUvBoxBoundaryCurves(plane, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 2.0)), edges, 1e-10);
  ASSERT_EQ(edges.size(), 4);
  const OdGePoint3d corners[4] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(edges.curves[k]->evalPoint(edges.ranges[k].first).isEqualTo(corners[k]));
    EXPECT_TRUE(edges.curves[k]->evalPoint(edges.ranges[k].second).isEqualTo(corners[(k + 1) % 4]));
  }
  // Sphere cap from the south pole to the equator: the side at the pole
  // collapses and is left out; the others still run round the loop.
  const OdGeSphereImpl sphere = unitSphere();
  OdGeFaceEdgeList cap;
  odGeUvBoxBoundaryCurves(sphere, OdGeUvBox(OdGeInterval(-kPi / 2, 0.0), OdGeInterval(0.0, 1.0)), cap, 1e-10);
  ASSERT_EQ(cap.size(), 3);
  // Side 2 runs along the equator from longitude 1 back to 0.
  EXPECT_TRUE(cap.curves[1]->evalPoint(cap.ranges[1].first).isEqualTo(OdGePoint3d(std::cos(1.0), std::sin(1.0), 0)));
  EXPECT_TRUE(cap.curves[1]->evalPoint(cap.ranges[1].second).isEqualTo(OdGePoint3d(1, 0, 0)));
  // An unbounded height has no sides at its open ends.
  const OdGeCylinderImpl cyl = unitCylinder();
  OdGeInterval height;
  height.setLower(0.0);
  OdGeFaceEdgeList open;
  odGeUvBoxBoundaryCurves(cyl, OdGeUvBox(height, OdGeInterval(0.0, 1.0)), open, 1e-10);
  EXPECT_EQ(open.size(), 3);
}

TEST(OdGeTrimCurveToFace, PlaneAndCylinderBoxes) {
  // Unbounded plane: the whole range, no points.
  const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const double open[2] = {-kBig, kBig}, unit[2] = {0.0, 1.0};
  const OdGeLineSeg3dImpl seg(OdGePoint3d(-1, 0.5, 0), OdGePoint3d(2, 0.5, 0));
  Trim t = trim(seg, 0.0, 1.0, plane, open, open);
  expectRanges(t, {{0.0, 1.0}});
  EXPECT_EQ(t.points.size(), 0u);
  // The unit square: x = -1 + 3t meets x = 0 and x = 1 at t = 1/3 and 2/3.
  t = trim(seg, 0.0, 1.0, plane, unit, unit);
  expectRanges(t, {{1.0 / 3, 2.0 / 3}});
  EXPECT_EQ(t.points.size(), 0u);
  // A range given within the curve: its ends are kept.
  t = trim(seg, 0.4, 0.5, plane, unit, unit);
  expectRanges(t, {{0.4, 0.5}});
  // Zero length and a range beside the curve: nothing.
  t = trim(seg, 0.5, 0.5, plane, unit, unit);
  EXPECT_TRUE(t.ranges.empty());
  t = trim(seg, 2.0, 3.0, plane, unit, unit);
  EXPECT_TRUE(t.ranges.empty());
  // Entirely off the face: neither pieces nor touching points.
  const OdGeLineSeg3dImpl far(OdGePoint3d(5, 5, 0), OdGePoint3d(6, 5, 0));
  t = trim(far, 0.0, 1.0, plane, unit, unit);
  EXPECT_TRUE(t.ranges.empty());
  EXPECT_EQ(t.points.size(), 0u);

  // A generator of the cylinder at angle 0.3, z = t over [-1, 3], crosses
  // the box's height ends 0 and 2.
  const OdGeCylinderImpl cyl = unitCylinder();
  const OdGeLineSeg3dImpl gen(OdGePoint3d(std::cos(0.3), std::sin(0.3), -1),
                              OdGePoint3d(std::cos(0.3), std::sin(0.3), 3));
  const double h[2] = {0.0, 2.0}, ang[2] = {0.0, kPi};
  t = trim(gen, 0.0, 1.0, cyl, h, ang);
  expectRanges(t, {{0.25, 0.75}});
  EXPECT_EQ(t.points.size(), 0u);
  // Outside the angle range: nothing.
  const double other[2] = {1.0, 2.0};
  t = trim(gen, 0.0, 1.0, cyl, h, other);
  EXPECT_TRUE(t.ranges.empty());
}

TEST(OdGeTrimCurveToFace, CircleAcrossTheSeams) {
  // The circle of height 1 from angle 0 to 2 pi on a face of angles
  // [-0.5, 1]: the face holds the circle's start and its end, two pieces.
  const OdGeCylinderImpl cyl = unitCylinder();
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 2 * kPi);
  const double h[2] = {0.0, 2.0}, ang[2] = {-0.5, 1.0};
  Trim t = trim(circle, 0.0, 2 * kPi, cyl, h, ang);
  expectRanges(t, {{0.0, 1.0}, {2 * kPi - 0.5, 2 * kPi}});
  EXPECT_EQ(t.points.size(), 0u);
  // The same face given in the next period of the angle.
  const double next[2] = {2 * kPi - 0.5, 2 * kPi + 1.0};
  t = trim(circle, 0.0, 2 * kPi, cyl, h, next);
  expectRanges(t, {{0.0, 1.0}, {2 * kPi - 0.5, 2 * kPi}});
  // A face across the cylinder's own seam at pi.
  const double back[2] = {2.5, 4.0};
  t = trim(circle, 0.0, 2 * kPi, cyl, h, back);
  expectRanges(t, {{2.5, 4.0}});
}

TEST(OdGeTrimCurveToFace, SphereCapAndTouchingPoint) {
  const OdGeSphereImpl sphere = unitSphere();
  const double north[2] = {0.0, kPi / 2}, lon[2] = {-kPi, kPi};
  // The great circle (0, cos a, sin a) is on the northern cap for a in
  // [0, pi]; it passes the pole, where the seam sides meet.
  const OdGeCircArc3dImpl great(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 1.0, 0.0, 2 * kPi);
  Trim t = trim(great, 0.0, 2 * kPi, sphere, north, lon);
  expectRanges(t, {{0.0, kPi}});
  EXPECT_EQ(t.points.size(), 0u);
  // A small circle of angular radius 0.5 about the direction at latitude
  // -0.5 touches the equator at (1, 0, 0) and lies below it elsewhere.
  const double a = 0.5;
  const OdGeVector3d w(std::cos(a), 0, -std::sin(a));
  const OdGeCircArc3dImpl touch(OdGePoint3d(0, 0, 0) + w * std::cos(a), w, OdGeVector3d(0, 1, 0), std::sin(a), 0.0,
                                2 * kPi);
  t = trim(touch, 0.0, 2 * kPi, sphere, north, lon);
  EXPECT_TRUE(t.ranges.empty());
  ASSERT_EQ(t.points.size(), 1u);
  EXPECT_TRUE(t.points[0].isEqualTo(OdGePoint3d(1, 0, 0), OdGeTolerance(1e-6, 1e-6)));
  // Seen from the southern cap, the same circle lies on the face whole.
  const double south[2] = {-kPi / 2, 0.0};
  t = trim(touch, 0.0, 2 * kPi, sphere, south, lon);
  ASSERT_GE(t.ranges.size(), 1u);
  EXPECT_NEAR(t.ranges.front().first, 0.0, 1e-9);
  EXPECT_NEAR(t.ranges.back().second, 2 * kPi, 1e-9);
}

TEST(OdGeTrimCurveToFace, CurveAlongTheBoundary) {
  // The generator at angle 0 is the face's side v = 0 from height 0 to 2.
  const OdGeCylinderImpl cyl = unitCylinder();
  const OdGeLineSeg3dImpl side(OdGePoint3d(1, 0, -1), OdGePoint3d(1, 0, 3));
  const double h[2] = {0.0, 2.0}, ang[2] = {0.0, kPi / 2};
  Trim t = trim(side, 0.0, 1.0, cyl, h, ang);
  expectRanges(t, {{0.25, 0.75}});
  EXPECT_EQ(t.points.size(), 0u);
  // The circle of height 2 runs along the top side over [0, pi/2].
  const OdGeCircArc3dImpl top(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 2 * kPi);
  t = trim(top, 0.0, 2 * kPi, cyl, h, ang);
  expectRanges(t, {{0.0, kPi / 2}});
}

TEST(OdGeTrimCurveToFace, RegionOnCylinder) {
  // The triangle (0, 0), (2, 0), (0, 2) in (height, angle).
  const OdGeCylinderImpl cyl = unitCylinder();
  PolygonRegion tri(cyl, {{0, 0}, {2, 0}, {0, 2}});
  const double h[2] = {0.0, 2.0}, ang[2] = {0.0, 2.0};
  // The circle of height 1 meets the side u + v = 2 at angle 1.
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 2 * kPi);
  Trim t = trim(circle, 0.0, 2 * kPi, cyl, h, ang, &tri.region);
  expectRanges(t, {{0.0, 1.0}});
  // The generator at angle 0.5 runs inside from height 0 to 1.5.
  const OdGeLineSeg3dImpl gen(OdGePoint3d(std::cos(0.5), std::sin(0.5), -1),
                              OdGePoint3d(std::cos(0.5), std::sin(0.5), 3));
  t = trim(gen, 0.0, 1.0, cyl, h, ang, &tri.region);
  expectRanges(t, {{0.25, 0.625}});
  // The edges the trimmer sees: three, traced on the cylinder.
  OdGeFaceEdgeList edges;
  odGeCollectRegionEdges(tri.region, edges, true);
  ASSERT_EQ(edges.size(), 3);
  EXPECT_EQ(edges.tolerances.size(), 3u);
  EXPECT_TRUE(
      edges.curves[1]->evalPoint(edges.ranges[1].second).isEqualTo(OdGePoint3d(std::cos(2.0), std::sin(2.0), 0)));
  EXPECT_TRUE(edges.curves[2]->evalPoint(edges.ranges[2].second).isEqualTo(OdGePoint3d(1, 0, 0)));
}

TEST(OdGeTrimCurveToFace, EdgeToleranceDropsTheSliverAtTheStart) {
  // A square region on the plane whose side x = 0 has a tolerance of 0.01:
  // a segment starting 0.001 before that side gives one piece, starting
  // within the side's tolerance, and no sliver.
  const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  PolygonRegion sq(plane, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  sq.region.curveTolerances = {{0.0, 0.0, 0.0, 0.01}};
  const double open[2] = {-kBig, kBig};
  const OdGeLineSeg3dImpl seg(OdGePoint3d(-0.001, 0.5, 0), OdGePoint3d(0.5, 0.5, 0));
  Trim t = trim(seg, 0.0, 1.0, plane, open, open, &sq.region);
  ASSERT_EQ(t.ranges.size(), 1u);
  EXPECT_NEAR(seg.evalPoint(t.ranges[0].first).x, 0.0, 0.011);
  EXPECT_EQ(t.points.size(), 0u);
  EXPECT_NEAR(t.ranges[0].second, 1.0, 1e-12);
  // Without the tolerance the sliver before the side is outside anyway.
  sq.region.curveTolerances.clear();
  t = trim(seg, 0.0, 1.0, plane, open, open, &sq.region);
  ASSERT_EQ(t.ranges.size(), 1u);
  EXPECT_NEAR(seg.evalPoint(t.ranges[0].first).x, 0.0, 1e-9);
}

TEST(OdGeTrimCurveToFace, UnboundedLineAndFailedIntersection) {
  // The x axis shifted to y = 0.5 crosses the unit square of the plane at
  // x = 0 and 1: parameters 1 and 2 on the line through (-1, 0.5, 0).
  const OdGePlaneImpl plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const double unit[2] = {0.0, 1.0};
  const OdGeLine3dImpl line(OdGePoint3d(-1, 0.5, 0), OdGeVector3d(1, 0, 0));
  Trim t = trim(line, -kBig, kBig, plane, unit, unit);
  expectRanges(t, {{1.0, 2.0}});
  EXPECT_EQ(t.points.size(), 0u);
  // A search that cannot run (no tolerance) is reported as a failed
  // intersection.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(-1, 0.5, 0), OdGePoint3d(2, 0.5, 0));
  OdGeRegionIndicator ind;
  std::vector<OdGeParamPair> ranges;
  OdGePoint3dArray points;
  const double r[2] = {0.0, 1.0};
  try {
    odGeTrimCurveToFace(seg, r, ranges, points, plane, unit, unit, ind, nullptr, OdGeTolerance(0.0, 0.0));
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eGeneralModelingFailure);
    EXPECT_NE(e.description().find(u"intersection failed"), -1);
  }
  EXPECT_TRUE(ranges.empty());
}

TEST(OdGeTrimCurveToFace, RegionEdgeTracedOnTheSurfaceWithItsDisplacement) {
  // S(u, v) = (1 + u, 2 + 2v, 3). The edge runs from (0, 0) to (1, 1) in
  // (u, v), displaced by (2, 0.5): at the fraction f it is at
  // (2 + f, 0.5 + f), that is (3 + f, 3 + 2f, 3), moving by (1, 2, 0) per f.
  const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 2, 0));
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeRegionPublicCurve2d edge(seg);
  double lo = 0.0, hi = 0.0;
  edge.getInterval(lo, hi);
  const OdGeSurfaceImplAccess access(plane);
  const OdGeRegionEdgeOnSurface onAccess(edge, OdGeVector2d(2, 0.5), access, lo, hi);
  const OdGeRegionEdgeOnSurface onImpl(edge, OdGeVector2d(2, 0.5), plane, lo, hi);
  const std::unique_ptr<OdGeEntity3dImpl> copied(onImpl.copy());
  const auto* copy = dynamic_cast<const OdGeCurve3dImpl*>(copied.get());
  ASSERT_NE(copy, nullptr);
  for (const OdGeCurve3dImpl* c :
       {static_cast<const OdGeCurve3dImpl*>(&onAccess), static_cast<const OdGeCurve3dImpl*>(&onImpl), copy}) {
    OdGeInterval range;
    c->getInterval(range);
    EXPECT_EQ(range.lowerBound(), lo);
    EXPECT_EQ(range.upperBound(), hi);
    for (double f : {0.0, 0.25, 1.0}) {
      const double t = lo + f * (hi - lo);
      EXPECT_TRUE(c->evalPoint(t).isEqualTo(OdGePoint3d(3 + f, 3 + 2 * f, 3), OdGeTolerance(1e-12, 1e-12)));
      OdGeVector3d v[3];
      c->evaluate(t, 2, v);
      EXPECT_TRUE((OdGePoint3d::kOrigin + v[0]).isEqualTo(OdGePoint3d(3 + f, 3 + 2 * f, 3)));
      EXPECT_TRUE((v[1] * (hi - lo)).isEqualTo(OdGeVector3d(1, 2, 0), OdGeTolerance(1e-12, 1e-12)));
      EXPECT_TRUE(v[2].isZeroLength());
    }
  }
}
