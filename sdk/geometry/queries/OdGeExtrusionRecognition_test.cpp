#include "sdk/geometry/queries/internal/OdGeExtrusionRecognition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

namespace {

// Clamped knots of a Bézier segment of the given degree on [0, 1].
odGeKnots bezierKnots(int degree) {
  OdGeDoubleArray k;
  for (int i = 0; i <= degree; ++i) k.append(0.0);
  for (int i = 0; i <= degree; ++i) k.append(1.0);
  return odGeKnots(k, 1e-9);
}

// A single Bézier patch from a u-major net (point (i, j) at i * nv + j).
OdGeNurbSurfaceImpl bezierPatch(int nu, int nv, const std::vector<OdGePoint3d>& net,
                                const std::vector<double>& weights = {}) {
  OdGePoint3dArray pts;
  for (const OdGePoint3d& p : net) pts.append(p);
  OdGeDoubleArray w;
  for (double x : weights) w.append(x);
  return OdGeNurbSurfaceImpl(nu - 1, nv - 1, 0, 0, nu, nv, pts, w, bezierKnots(nu - 1), bezierKnots(nv - 1));
}

const OdGeInterval kUnit(0.0, 1.0);

struct Answer {
  int code = -7;
  OdGeVector3d vector;
  OdGePoint3d point;
  std::unique_ptr<OdGeCurve3d> profile;
  bool flag = false;
};

Answer recognise(const OdGeSurfaceImpl& s, const OdGeInterval& u = kUnit, const OdGeInterval& v = kUnit) {
  Answer a;
  OdGeCurve3d* profile = nullptr;
  a.code = odGeRecognizeExtrusion(s, u, v, a.vector, a.point, &profile, a.flag);
  a.profile.reset(profile);
  return a;
}

TEST(ExtrusionRecognition, BilinearParallelogramIsPlanar) {
  // P(0,0) = (0,0,0), P(0,1) = (1,2,3), P(1,0) = (2,0,1), P(1,1) = P(0,1) + P(1,0).
  const OdGeNurbSurfaceImpl s = bezierPatch(2, 2, {{0, 0, 0}, {1, 2, 3}, {2, 0, 1}, {3, 2, 4}});
  const Answer a = recognise(s);
  ASSERT_EQ(a.code, kOdGeExtrusionPlanar);
  // (2,0,1) x (1,2,3) = (-2,-5,4), normalised.
  const double len = std::sqrt(4.0 + 25.0 + 16.0);
  EXPECT_NEAR(a.vector.x, -2.0 / len, 1e-15);
  EXPECT_NEAR(a.vector.y, -5.0 / len, 1e-15);
  EXPECT_NEAR(a.vector.z, 4.0 / len, 1e-15);
  EXPECT_EQ(a.point, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(a.profile, nullptr);
  EXPECT_TRUE(a.flag);
}

TEST(ExtrusionRecognition, NetTranslatedAlongVGivesCodeThree) {
  // Rows (fixed i) are straight in v and each is the first one moved by
  // (0, 0, 2); the u direction is a parabola in the xy plane.
  std::vector<OdGePoint3d> net;
  const OdGePoint3d rowStart[3] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  for (const OdGePoint3d& p : rowStart)
    for (int j = 0; j < 3; ++j) net.push_back(p + OdGeVector3d(0, 0, 1.0 * j));
  const OdGeNurbSurfaceImpl s = bezierPatch(3, 3, net);
  const Answer a = recognise(s, kUnit, OdGeInterval(0.25, 1.0));
  ASSERT_EQ(a.code, kOdGeExtrusionAlongV);
  EXPECT_FALSE(a.flag);
  EXPECT_TRUE(a.vector.isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(a.point, OdGePoint3d(0, 0, 0));
  // The profile is the curve at v = 0.25 (height 0.5) over u: the parabola
  // (2t, 4t(1 - t), 0.5).
  ASSERT_NE(a.profile, nullptr);
  for (double t : {0.0, 0.3, 0.5, 1.0}) {
    const OdGePoint3d p = a.profile->evalPoint(t);
    EXPECT_NEAR(p.distanceTo(OdGePoint3d(2 * t, 4 * t * (1 - t), 0.5)), 0.0, 1e-12) << t;
  }
}

TEST(ExtrusionRecognition, NetTranslatedAlongUGivesCodeTwo) {
  // Columns (fixed j) are straight in u, with an inner point on the line:
  // three rows at heights 0, 1 and 3.
  std::vector<OdGePoint3d> net;
  const double heights[3] = {0, 1, 3};
  const OdGePoint3d profile[4] = {{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 0, 0}};
  for (double h : heights)
    for (const OdGePoint3d& p : profile) net.push_back(p + OdGeVector3d(0, 0, h));
  const OdGeNurbSurfaceImpl s = bezierPatch(3, 4, net);
  const Answer a = recognise(s);
  ASSERT_EQ(a.code, kOdGeExtrusionAlongU);
  EXPECT_FALSE(a.flag);
  EXPECT_TRUE(a.vector.isEqualTo(OdGeVector3d(0, 0, 1)));
  ASSERT_NE(a.profile, nullptr);
  // The cubic at u = 0: at t = 0.5 the Bézier point (1.5, 0, 0).
  EXPECT_NEAR(a.profile->evalPoint(0.5).distanceTo(OdGePoint3d(1.5, 0, 0)), 0.0, 1e-12);
  // Without a profile pointer the code is the same.
  OdGeVector3d v;
  OdGePoint3d p;
  bool flag = true;
  EXPECT_EQ(odGeRecognizeExtrusion(s, kUnit, kUnit, v, p, nullptr, flag), kOdGeExtrusionAlongU);
  // The public form answers the same.
  OdGePoint3dArray pts;
  for (const OdGePoint3d& q : net) pts.append(q);
  const OdGeNurbSurface pub(2, 3, 0, 0, 3, 4, pts, OdGeDoubleArray(), bezierKnots(2), bezierKnots(3));
  EXPECT_EQ(odGeRecognizeExtrusion(pub, kUnit, kUnit, v, p, nullptr, flag), kOdGeExtrusionAlongU);
}

TEST(ExtrusionRecognition, NetsThatAreNotExtrusions) {
  // A saddle (hyperbolic paraboloid over a twisted quadrilateral).
  const OdGeNurbSurfaceImpl saddle = bezierPatch(2, 2, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}});
  // An inner point off the line in both directions.
  std::vector<OdGePoint3d> bent;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) bent.push_back(OdGePoint3d(i, j, (i == 1 && j == 1) ? 1.0 : 0.0));
  const OdGeNurbSurfaceImpl bump = bezierPatch(3, 3, bent);
  // Every control point the same: no direction has a length.
  const OdGeNurbSurfaceImpl point = bezierPatch(2, 2, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  // A straight net whose weights do not factor: the surface is not a
  // translation of its profile.
  const OdGeNurbSurfaceImpl weighted =
      bezierPatch(2, 3, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {0, 0, 1}, {1, 2, 1}, {2, 0, 1}}, {1, 1, 1, 1, 3, 1});
  for (const OdGeNurbSurfaceImpl* s : {&saddle, &bump, &point, &weighted}) {
    const Answer a = recognise(*s);
    EXPECT_EQ(a.code, kOdGeNotExtrusion);
    EXPECT_EQ(a.profile, nullptr);
  }
  // Factoring weights keep the translation: code 2.
  const OdGeNurbSurfaceImpl factored =
      bezierPatch(2, 3, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {0, 0, 1}, {1, 2, 1}, {2, 0, 1}}, {1, 3, 1, 2, 6, 2});
  EXPECT_EQ(recognise(factored).code, kOdGeExtrusionAlongU);
  // The weighted surface is indeed not an extrusion: its line at v = 0.5
  // runs from (1, 1, 0) to (1, 1.5, 1), not along z.
  const OdGeVector3d ruling = weighted.evalPoint(OdGePoint2d(1.0, 0.5)) - weighted.evalPoint(OdGePoint2d(0.0, 0.5));
  EXPECT_TRUE(ruling.isEqualTo(OdGeVector3d(0, 0.5, 1), OdGeTolerance(1e-12, 1e-12)));
}

TEST(ExtrusionRecognition, AnalyticKinds) {
  const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 2));
  Answer a = recognise(plane);
  EXPECT_EQ(a.code, kOdGeExtrusionPlanar);
  EXPECT_TRUE(a.vector.isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(a.point, OdGePoint3d(1, 2, 3));

  const OdGeCylinderImpl cyl(2.0, OdGePoint3d(1, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                             OdGeInterval(0.0, 5.0), 0.0, 2 * M_PI);
  OdGeInterval u, v;
  cyl.getEnvelope(u, v);
  a = recognise(cyl, u, v);
  ASSERT_EQ(a.code, kOdGeExtrusionAlongU);
  EXPECT_TRUE(a.flag);
  EXPECT_TRUE(a.vector.isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(a.point, OdGePoint3d(1, 0, 0));
  // The profile is the circle of radius 2 about (1, 0, 0) at the bottom.
  ASSERT_NE(a.profile, nullptr);
  OdGeInterval pr;
  a.profile->getInterval(pr);
  for (double s : {0.0, 0.3, 0.7}) {
    const OdGePoint3d p = a.profile->evalPoint(pr.lowerBound() + s * pr.length());
    EXPECT_NEAR(std::hypot(p.x - 1.0, p.y), 2.0, 1e-12);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
  }

  const OdGeEllipCylinderImpl ell(1.0, 2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0),
                                  OdGeInterval(-1.0, 1.0), 0.0, 2 * M_PI);
  ell.getEnvelope(u, v);
  a = recognise(ell, u, v);
  EXPECT_EQ(a.code, kOdGeExtrusionAlongU);
  EXPECT_TRUE(a.vector.isEqualTo(OdGeVector3d(0, 1, 0)));

  const OdGeSphereImpl sphere;
  a = recognise(sphere);
  EXPECT_EQ(a.code, kOdGeNotExtrusion);
  EXPECT_EQ(a.profile, nullptr);
  EXPECT_TRUE(a.flag);
}

TEST(ExtrusionRecognition, RevolvedSurfacesWithStraightProfiles) {
  // Axis through (1, 1, 0) along y, reference x; the profile's x is the
  // distance from the axis and its z the height along it.
  const OdGePoint3d axisPoint(1, 1, 0);
  const OdGeVector3d axis(0, 1, 0), ref(1, 0, 0);
  // Along the axis at distance 2: a cylinder of radius 2.
  {
    const OdGeRevolvedSurfaceImpl s(OdGeLineSeg3d(OdGePoint3d(2, 0, -1), OdGePoint3d(2, 0, 3)), axisPoint, axis, ref);
    OdGeInterval u, v;
    s.getEnvelope(u, v);
    const Answer a = recognise(s, u, v);
    ASSERT_EQ(a.code, kOdGeExtrusionAlongU);
    EXPECT_TRUE(a.flag);
    EXPECT_TRUE(a.vector.isEqualTo(axis));
    EXPECT_EQ(a.point, axisPoint);
    // The profile is the circle of radius 2 about the axis at height -1.
    ASSERT_NE(a.profile, nullptr);
    OdGeInterval pr;
    a.profile->getInterval(pr);
    for (double k : {0.0, 0.25, 0.6}) {
      const OdGePoint3d p = a.profile->evalPoint(pr.lowerBound() + k * pr.length());
      EXPECT_NEAR(p.y, 0.0, 1e-12);
      EXPECT_NEAR(std::hypot(p.x - 1.0, p.z), 2.0, 1e-12);
    }
  }
  // Across the axis at height 2: the plane y = 3 (the point is moved there).
  {
    const OdGeRevolvedSurfaceImpl s(OdGeLineSeg3d(OdGePoint3d(1, 0, 2), OdGePoint3d(3, 0, 2)), axisPoint, axis, ref);
    OdGeInterval u, v;
    s.getEnvelope(u, v);
    const Answer a = recognise(s, u, v);
    ASSERT_EQ(a.code, kOdGeExtrusionPlanar);
    EXPECT_TRUE(a.vector.isParallelTo(axis));
    EXPECT_NEAR(a.point.y, 3.0, 1e-12);
    EXPECT_NEAR(s.evalPoint(OdGePoint2d(0.3, 1.0)).y, 3.0, 1e-12);
    EXPECT_EQ(a.profile, nullptr);
  }
  // A straight degree-1 NURBS profile along the axis is simplified to a line.
  {
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(2, 0, 0));
    pts.append(OdGePoint3d(2, 0, 1));
    pts.append(OdGePoint3d(2, 0, 3));
    OdGeDoubleArray k;
    for (double x : {0.0, 0.0, 0.5, 1.0, 1.0}) k.append(x);
    const OdGeRevolvedSurfaceImpl s(OdGeNurbCurve3d(1, odGeKnots(k, 1e-9), pts), axisPoint, axis, ref);
    OdGeInterval u, v;
    s.getEnvelope(u, v);
    EXPECT_EQ(recognise(s, u, v).code, kOdGeExtrusionAlongU);
  }
  // A slanted line (a cone) and an arc (a torus or sphere): not extrusions.
  {
    const OdGeRevolvedSurfaceImpl cone(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 1)), axisPoint, axis, ref);
    const OdGeRevolvedSurfaceImpl torus(OdGeCircArc3d(OdGePoint3d(3, 0, 0), OdGeVector3d(0, 1, 0), 1.0), axisPoint,
                                        axis, ref);
    for (const OdGeRevolvedSurfaceImpl* s : {&cone, &torus}) {
      OdGeInterval u, v;
      s->getEnvelope(u, v);
      const Answer a = recognise(*s, u, v);
      EXPECT_EQ(a.code, kOdGeNotExtrusion);
      EXPECT_EQ(a.profile, nullptr);
    }
  }
  // Without a profile: nothing.
  const OdGeRevolvedSurfaceImpl empty;
  EXPECT_EQ(recognise(empty).code, kOdGeNotExtrusion);
}

}  // namespace
