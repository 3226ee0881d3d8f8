#include "sdk/geometry/silhouettes/internal/OdGeRecognizedSilhouettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/queries/internal/OdGeCurveSimplifier.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"
#include "sdk/geometry/silhouettes/internal/OdGeSilhouetteBuilder.h"

namespace {

const double kPi = 3.141592653589793;

odGeKnots knots(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

const OdGeSurfaceImpl* implOf(const OdGeSurface& s) {
  return static_cast<const OdGeSurfaceImpl*>(s.impl());
}

// A flat NURBS patch over [0, 2] x [0, 1] in z = 1.
OdGeNurbSurface flatPatch() {
  OdGePoint3dArray pts;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) pts.append(OdGePoint3d(i, j, 1.0));
  return OdGeNurbSurface(2, 1, 0, 0, 3, 2, pts, OdGeDoubleArray(), knots({0, 0, 0, 2, 2, 2}), knots({0, 0, 1, 1}));
}

// A rational quarter cylinder of radius 1 about z: u along the arc from
// (1, 0) to (0, 1), v from z = 0 to z = 2.
OdGeNurbSurface quarterCylinder() {
  const OdGePoint3d arc[3] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const double w[3] = {1, M_SQRT1_2, 1};
  OdGePoint3dArray pts;
  OdGeDoubleArray ws;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      pts.append(arc[i] + OdGeVector3d(0, 0, 2.0 * j));
      ws.append(w[i]);
    }
  return OdGeNurbSurface(2, 1, 0, 0, 3, 2, pts, ws, knots({0, 0, 0, 1, 1, 1}), knots({0, 0, 1, 1}));
}

// The silhouettes as lines parallel to z: their (x, y) and z extent.
struct SideLine {
  double x, y, zLow, zHigh;
};
std::vector<SideLine> sideLines(const OdGeSilhouetteBuilder& b) {
  std::vector<SideLine> out;
  for (const OdGeSilhouette& s : b.silhouettes()) {
    const OdGePoint3d a = s.curve3d->evalPoint(s.range3d[0]), e = s.curve3d->evalPoint(s.range3d[1]);
    const OdGePoint3d m = s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1]));
    EXPECT_NEAR(m.x, 0.5 * (a.x + e.x), 1e-7);
    EXPECT_NEAR(m.y, 0.5 * (a.y + e.y), 1e-7);
    out.push_back({m.x, m.y, std::min(a.z, e.z), std::max(a.z, e.z)});
  }
  return out;
}

}  // namespace

TEST(OdGeRecognizedSilhouettes, FlatNurbsPatchIsTakenOverAsAPlane) {
  const OdGeNurbSurface patch = flatPatch();
  const OdGeInterval u(0.0, 2.0), v(0.0, 1.0);
  // Without recognition the extrusion case takes the patch as planar:
  // analytic, without silhouettes; without the closed forms and tracing
  // there is no answer.
  OdGeSilhouetteBuilder plain;
  plain.setSurface(implOf(patch), nullptr, u, v).setDirection(OdGeVector3d(1, 0, 0)).setGenericCase(false);
  EXPECT_TRUE(plain.run());
  EXPECT_TRUE(plain.isAnalytic());
  EXPECT_TRUE(plain.silhouettes().empty());
  plain.setAnalyticCases(false);
  EXPECT_FALSE(plain.run());
  // Recognised as a plane: analytic, without silhouettes.
  OdGeSilhouetteBuilder b;
  b.setSurface(implOf(patch), nullptr, u, v)
      .setDirection(OdGeVector3d(1, 0, 0))
      .setGenericCase(false)
      .setRecognize(true);
  EXPECT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  EXPECT_TRUE(b.silhouettes().empty());
  // With a face region of model-space edges, carried over to the plane.
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> edges;
  OdGeRegion face;
  face.curves2d.emplace_back();
  face.ranges2d.emplace_back();
  face.reversed2d.emplace_back();
  face.curves3d.emplace_back();
  face.ranges3d.emplace_back();
  face.reversed3d.emplace_back();
  face.curveTolerances.emplace_back();
  const OdGePoint3d c[4] = {{0.5, 0.2, 1}, {1.5, 0.2, 1}, {1.5, 0.8, 1}, {0.5, 0.8, 1}};
  for (int i = 0; i < 4; ++i) {
    edges.emplace_back(new OdGeLineSeg3dImpl(c[i], c[(i + 1) % 4]));
    OdGeInterval iv;
    edges.back()->getInterval(iv);
    face.curves2d[0].push_back(nullptr);
    face.ranges2d[0].push_back({iv.lowerBound(), iv.upperBound()});
    face.reversed2d[0].push_back(false);
    face.curves3d[0].push_back(edges.back().get());
    face.ranges3d[0].push_back({iv.lowerBound(), iv.upperBound()});
    face.reversed3d[0].push_back(false);
    face.curveTolerances[0].push_back(1e-9);
  }
  OdGeSilhouetteBuilder r;
  r.setSurface(implOf(patch), nullptr, u, v, &face)
      .setDirection(OdGeVector3d(1, 0, 0))
      .setGenericCase(false)
      .setRecognize(true);
  EXPECT_TRUE(r.run());
  EXPECT_TRUE(r.isAnalytic());
  // The option needs the closed forms.
  b.setAnalyticCases(false);
  EXPECT_FALSE(b.run());
}

TEST(OdGeRecognizedSilhouettes, UnrecognisedNurbsCylinderFallsBackToTheSameSilhouettesAsTheCylinder) {
  // Seen along (1, -1, 0) the quarter cylinder's silhouette is its generator
  // at 45 degrees: (sqrt(1/2), sqrt(1/2), z) for z in [0, 2].
  const OdGeVector3d d(1, -1, 0);
  const OdGeNurbSurface nurbs = quarterCylinder();
  OdGeSilhouetteBuilder b;
  b.setSurface(implOf(nurbs), nullptr, OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 1.0))
      .setDirection(d)
      .setTolerance(OdGeTolerance(1e-9, 1e-9))
      .setRecognize(true);
  ASSERT_TRUE(b.run());
  // The same quarter as an analytic cylinder (angles from x, about z).
  const OdGeCylinder cylinder(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                              OdGeInterval(0.0, 2.0), 0.0, kPi / 2);
  OdGeInterval cu, cv;
  cylinder.getEnvelope(cu, cv);
  const OdGeSurfaceImplAccess access(*implOf(cylinder));
  OdGeAnalyticSurfaceData data;
  ASSERT_TRUE(odGeAnalyticSurfaceDataOf(*implOf(cylinder), &access, data));
  OdGeSilhouetteBuilder c;
  c.setSurface(implOf(cylinder), &data, cu, cv).setDirection(d).setTolerance(OdGeTolerance(1e-9, 1e-9));
  ASSERT_TRUE(c.run());
  EXPECT_TRUE(c.isAnalytic());

  // The closed form gives the opposite generator at 225 degrees as well
  // unless it is clipped to the face's angles.
  const std::vector<SideLine> got = sideLines(b);
  std::vector<SideLine> want;
  for (const SideLine& l : sideLines(c))
    if (l.x > 0.0) want.push_back(l);
  ASSERT_EQ(want.size(), 1u);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(want[0].x, M_SQRT1_2, 1e-12);
  EXPECT_NEAR(want[0].y, M_SQRT1_2, 1e-12);
  EXPECT_NEAR(got[0].x, want[0].x, 1e-7);
  EXPECT_NEAR(got[0].y, want[0].y, 1e-7);
  EXPECT_NEAR(got[0].zLow, 0.0, 1e-7);
  EXPECT_NEAR(got[0].zHigh, 2.0, 1e-7);
  EXPECT_NEAR(want[0].zLow, 0.0, 1e-12);
  EXPECT_NEAR(want[0].zHigh, 2.0, 1e-12);
}

TEST(OdGeRecognizedSilhouettes, StraightNurbsCurveSeenEndOn) {
  // Straight along (1, 2, 2) with uneven control points.
  const OdGeVector3d d(1, 2, 2);
  OdGePoint3dArray pts;
  for (double f : {0.0, 0.1, 0.9, 3.0}) pts.append(OdGePoint3d(1, 1, 1) + d * f);
  const OdGeNurbCurve3d line(1, knots({0, 0, 0.2, 0.7, 1, 1}), pts);
  OdGeSilhouetteBuilder along;
  // Recognised as a segment, whose closed form answers (also without the
  // generic search): end-on over the whole range.
  along.setCurve(&line, OdGeInterval(0.0, 1.0)).setDirection(d * -2.0).setRecognize(true).setGenericCase(false);
  ASSERT_TRUE(along.run());
  EXPECT_TRUE(along.isAnalytic());
  ASSERT_EQ(along.silhouettes().size(), 1u);
  EXPECT_NEAR(along.silhouettes()[0].range3d[0], 0.0, 1e-12);
  EXPECT_NEAR(along.silhouettes()[0].range3d[1], 1.0, 1e-12);
  EXPECT_EQ(along.silhouettes()[0].curve3d, nullptr);
  OdGeSilhouetteBuilder across;
  across.setCurve(&line, OdGeInterval(0.0, 1.0)).setDirection(OdGeVector3d(0, 1, -1)).setRecognize(true);
  ASSERT_TRUE(across.run());
  EXPECT_TRUE(across.isAnalytic());
  EXPECT_TRUE(across.silhouettes().empty());
  // Not recognised, the NURBS curve has no closed form of its own.
  OdGeSilhouetteBuilder plain;
  plain.setCurve(&line, OdGeInterval(0.0, 1.0)).setDirection(d).setGenericCase(false);
  EXPECT_FALSE(plain.run());
}

TEST(OdGeRecognizedSilhouettes, RevolvedLineIsTakenOverAsACylinder) {
  // A segment at distance 2 from the z axis, heights 1 to 5, turned fully.
  const OdGeLineSeg3d side(OdGePoint3d(2, 0, 1), OdGePoint3d(2, 0, 5));
  const OdGeRevolvedSurface rev(side, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  OdGeInterval u, v;
  rev.getEnvelope(u, v);
  // Without recognition the surface-of-revolution case finds the same side
  // lines on the input (its meridians at the angles pi/2 and 3pi/2).
  OdGeSilhouetteBuilder plain;
  plain.setSurface(implOf(rev), nullptr, u, v).setDirection(OdGeVector3d(1, 0, 0)).setGenericCase(false);
  ASSERT_TRUE(plain.run());
  EXPECT_TRUE(plain.isAnalytic());
  std::vector<SideLine> direct = sideLines(plain);
  ASSERT_EQ(direct.size(), 2u);
  std::sort(direct.begin(), direct.end(), [](const SideLine& a, const SideLine& c) { return a.y < c.y; });
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(direct[i].x, 0.0, 1e-12);
    EXPECT_NEAR(direct[i].y, i == 0 ? -2.0 : 2.0, 1e-12);
    EXPECT_NEAR(direct[i].zLow, 1.0, 1e-9);
    EXPECT_NEAR(direct[i].zHigh, 5.0, 1e-9);
  }
  OdGeSilhouetteBuilder b;
  b.setSurface(implOf(rev), nullptr, u, v)
      .setDirection(OdGeVector3d(1, 0, 0))
      .setGenericCase(false)
      .setRecognize(true)
      .setValidate(true);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  // The side lines (0, +-2, z), z from 1 to 5, as on the cylinder itself.
  std::vector<SideLine> lines = sideLines(b);
  ASSERT_EQ(lines.size(), 2u);
  std::sort(lines.begin(), lines.end(), [](const SideLine& a, const SideLine& c) { return a.y < c.y; });
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(lines[i].x, 0.0, 1e-12);
    EXPECT_NEAR(lines[i].y, i == 0 ? -2.0 : 2.0, 1e-12);
    EXPECT_NEAR(lines[i].zLow, 1.0, 1e-9);
    EXPECT_NEAR(lines[i].zHigh, 5.0, 1e-9);
  }
  // Each carries a parameter-space curve on the revolved surface: u at the
  // height (z - 1) / 4, v at the side's angle.
  for (const OdGeSilhouette& s : b.silhouettes()) {
    ASSERT_NE(s.curve2d, nullptr);
    for (double f : {0.0, 0.5, 1.0}) {
      const OdGePoint2d uv = s.curve2d->evalPoint(s.range2d[0] + f * (s.range2d[1] - s.range2d[0]));
      const OdGePoint3d p = rev.evalPoint(uv);
      const OdGePoint3d q = s.curve3d->evalPoint(s.curve3d->paramOf(p));
      EXPECT_LT(p.distanceTo(q), 1e-8);
    }
  }
}

TEST(OdGeRecognizedSilhouettes, FaceRegionCarriedOverByItsTraceOnTheInput) {
  // Revolved: u along the side (z = 1 + 4u), v the angle. The face: u in
  // [0.25, 0.75] (z from 2 to 4), v in [0, pi] (y >= 0).
  const OdGeLineSeg3d side(OdGePoint3d(2, 0, 1), OdGePoint3d(2, 0, 5));
  const OdGeRevolvedSurface rev(side, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  const OdGeSurfaceImplAccess access(*implOf(rev));
  const OdGeUvBox box(OdGeInterval(0.25, 0.75), OdGeInterval(0.0, kPi));
  const OdGeTolerance tol(1e-9, 1e-9);
  std::unique_ptr<OdGeRegion> face = OdGeRegion::createForUvBox(&access, tol, &box);
  ASSERT_NE(face, nullptr);
  OdGeCurveSimplifier recogniser;
  std::unique_ptr<OdGeSurface> cylinder(recogniser.simplifySurface(&rev));
  ASSERT_NE(cylinder, nullptr);
  ASSERT_EQ(cylinder->type(), OdGe::kCylinder);
  std::unique_ptr<OdGeRegion> traced = odGeRegionWithModelEdges(face.get(), *implOf(rev));
  ASSERT_NE(traced, nullptr);
  std::unique_ptr<OdGeRegion> carried = OdGeRegion::createOnSurface(traced.get(), cylinder.get(), false, tol);
  ASSERT_NE(carried, nullptr);
  OdGeRegionIndicator indicator;
  indicator.setRegion(carried.get()).setTolerance2d(1e-9);
  struct Probe {
    OdGePoint3d p;
    int expected;  // 0 inside, 1 outside
  };
  const Probe probes[] = {{OdGePoint3d(0, 2, 3), 0},   {OdGePoint3d(2 * M_SQRT1_2, 2 * M_SQRT1_2, 2.5), 0},
                          {OdGePoint3d(0, -2, 3), 1},  {OdGePoint3d(0, 2, 1.5), 1},
                          {OdGePoint3d(0, 2, 4.5), 1}, {OdGePoint3d(-2 * M_SQRT1_2, 2 * M_SQRT1_2, 3.9), 0}};
  for (const Probe& pr : probes) {
    const OdGePoint2d uv = cylinder->paramOf(pr.p);
    EXPECT_EQ(indicator.classifyPoint(uv), pr.expected) << pr.p.x << " " << pr.p.y << " " << pr.p.z;
  }
  EXPECT_EQ(odGeRegionWithModelEdges(nullptr, *implOf(rev)), nullptr);
}

TEST(OdGeRecognizedSilhouettes, RevolvedArcsAreTakenOverAsSphereAndTorus) {
  // Every recorded curve is an arc of a circle about c seen along d: its
  // points lie in the plane through c normal to d at one radius. The result
  // maps each radius to the total length of its arcs (a circle may come in
  // pieces cut at the face's seam).
  auto circles = [](const OdGeSilhouetteBuilder& b, const OdGePoint3d& c, const OdGeVector3d& d) {
    std::vector<std::pair<double, double>> out;  // radius, length
    for (const OdGeSilhouette& s : b.silhouettes()) {
      double r = -1.0, len = 0.0;
      OdGePoint3d prev;
      for (int k = 0; k <= 400; ++k) {
        const OdGePoint3d p = s.curve3d->evalPoint(s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 400);
        EXPECT_NEAR((p - c).dotProduct(d), 0.0, 1e-9);
        if (r < 0.0) r = p.distanceTo(c);
        EXPECT_NEAR(p.distanceTo(c), r, 1e-9);
        if (k > 0) len += p.distanceTo(prev);
        prev = p;
      }
      bool merged = false;
      for (auto& e : out)
        if (std::fabs(e.first - r) < 1e-9) {
          e.second += len;
          merged = true;
        }
      if (!merged) out.push_back({r, len});
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const OdGePoint3d base(1, 2, 3);
  // A half circle of radius 2 on the axis, turned fully: a sphere, whose
  // outline is one full circle of radius 2.
  const OdGeCircArc3d half(OdGePoint3d(0, 0, 1), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 2.0, -kPi / 2, kPi / 2);
  const OdGeRevolvedSurface ball(half, base, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  OdGeInterval u, v;
  ball.getEnvelope(u, v);
  const OdGeVector3d d = OdGeVector3d(1, 1, 1).normal();
  OdGeSilhouetteBuilder b;
  b.setSurface(implOf(ball), nullptr, u, v).setDirection(d).setGenericCase(false).setRecognize(true);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  std::vector<std::pair<double, double>> c = circles(b, OdGePoint3d(1, 2, 4), d);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].first, 2.0, 1e-9);
  EXPECT_NEAR(c[0].second, 4.0 * kPi, 1e-3);  // a 400-chord polygon
  // A full circle of radius 1 at distance 3, seen along the axis: a torus
  // whose outline is the circles of radius 4 and 2.
  const OdGeCircArc3d tube(OdGePoint3d(3, 0, 0), OdGeVector3d(0, 1, 0), 1.0);
  const OdGeRevolvedSurface ring(tube, base, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  ring.getEnvelope(u, v);
  OdGeSilhouetteBuilder t;
  t.setSurface(implOf(ring), nullptr, u, v)
      .setDirection(OdGeVector3d(0, 0, 2))
      .setGenericCase(false)
      .setRecognize(true);
  ASSERT_TRUE(t.run());
  EXPECT_TRUE(t.isAnalytic());
  c = circles(t, base, OdGeVector3d::kZAxis);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0].first, 2.0, 1e-9);
  EXPECT_NEAR(c[0].second, 4.0 * kPi, 1e-3);  // a 400-chord polygon
  EXPECT_NEAR(c[1].first, 4.0, 1e-9);
  EXPECT_NEAR(c[1].second, 8.0 * kPi, 1e-3);  // a 400-chord polygon
}
