#include "sdk/geometry/silhouettes/internal/OdGeAnalyticSilhouettes.h"
#include "sdk/geometry/silhouettes/internal/OdGeSilhouetteBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/surfaces/OdGeEllipCylinder.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"
#include "sdk/geometry/queries/internal/OdGeNewtonIteration.h"

namespace {

struct Recorder : OdGeSilhouetteSink {
  struct Circle {
    OdGePoint3d c;
    OdGeVector3d n;
    double r;
  };
  std::vector<Circle> circles;
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> segments;
  void addCircle(const OdGePoint3d& c, const OdGeVector3d& n, double r) override { circles.push_back({c, n, r}); }
  void addSegment(const OdGePoint3d& a, const OdGePoint3d& b) override { segments.emplace_back(a, b); }
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  void addCurve(OdGeCurve3d* c) override { curves.emplace_back(c); }
};

// Cylinder or cone about z from the origin: radius(u) = r0 + u·slope,
// P(u, v) = (radius cos v, radius sin v, u) with v measured from x.
struct RevolvedLine : OdGeSurfaceAccess {
  double r0 = 2, slope = 0;
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v = OdGeInterval(0.0, 6.283185307179586);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    const double r = r0 + uv.x * slope;
    return OdGePoint3d(r * std::cos(uv.y), r * std::sin(uv.y), uv.x);
  }
  // Outward normal at a point of the surface.
  OdGeVector3d normalAt(const OdGePoint3d& p) const {
    const double rho = std::hypot(p.x, p.y);
    return OdGeVector3d(p.x / rho, p.y / rho, -slope);
  }
};

OdGeAnalyticSurfaceData revolved(int kind, const RevolvedLine& s) {
  OdGeAnalyticSurfaceData d;
  d.kind = kind;
  d.axis = OdGeVector3d(0, 0, 1);
  d.refAxis = OdGeVector3d(1, 0, 0);
  d.radius = s.r0;
  d.surface = &s;
  return d;
}

TEST(AnalyticSilhouettes, SphereGivesOneCircle) {
  OdGeAnalyticSurfaceData s;
  s.kind = OdGe::kSphere;
  s.centre = OdGePoint3d(1, 2, 3);
  s.radius = 2;
  s.axis = OdGeVector3d(0, 0, 1);
  s.refAxis = OdGeVector3d(1, 0, 0);
  Recorder r;
  ASSERT_TRUE(odGeAnalyticSilhouettes(s, OdGeVector3d(0, 0, 5), OdGeInterval(), odGeGlobalTolerance, r));
  ASSERT_EQ(r.circles.size(), 1u);
  EXPECT_EQ(r.circles[0].c.distanceTo(OdGePoint3d(1, 2, 3)), 0.0);
  EXPECT_DOUBLE_EQ(r.circles[0].r, 2.0);
  EXPECT_NEAR(r.circles[0].n.z, 1.0, 1e-15);
  // Zero and NaN directions are refused.
  EXPECT_FALSE(odGeAnalyticSilhouettes(s, OdGeVector3d(0, 0, 0), OdGeInterval(), odGeGlobalTolerance, r));
  EXPECT_FALSE(odGeAnalyticSilhouettes(s, OdGeVector3d(NAN, 0, 1), OdGeInterval(), odGeGlobalTolerance, r));
  s.kind = OdGe::kPlane;
  Recorder none;
  EXPECT_TRUE(odGeAnalyticSilhouettes(s, OdGeVector3d(0, 0, 1), OdGeInterval(), odGeGlobalTolerance, none));
  EXPECT_TRUE(none.circles.empty() && none.segments.empty());
}

TEST(AnalyticSilhouettes, CylinderSeenFromTheSide) {
  RevolvedLine cyl;
  Recorder r;
  ASSERT_TRUE(odGeAnalyticSilhouettes(revolved(OdGe::kCylinder, cyl), OdGeVector3d(1, 0, 0), OdGeInterval(-1.0, 4.0),
                                      odGeGlobalTolerance, r));
  ASSERT_EQ(r.segments.size(), 2u);
  for (const auto& s : r.segments) {
    EXPECT_NEAR(s.first.x, 0.0, 1e-12);
    EXPECT_NEAR(s.second.x, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(s.first.y), 2.0, 1e-12);
    EXPECT_NEAR(s.first.z, -1.0, 1e-12);
    EXPECT_NEAR(s.second.z, 4.0, 1e-12);
  }
  EXPECT_NEAR(r.segments[0].first.y, -r.segments[1].first.y, 1e-12);
  // Along the axis: nothing.
  Recorder end;
  ASSERT_TRUE(odGeAnalyticSilhouettes(revolved(OdGe::kCylinder, cyl), OdGeVector3d(0, 0, -3), OdGeInterval(-1.0, 4.0),
                                      odGeGlobalTolerance, end));
  EXPECT_TRUE(end.segments.empty());
}

TEST(AnalyticSilhouettes, ConeGeneratorsAreTangentToTheView) {
  RevolvedLine cone;
  cone.r0 = 0;
  cone.slope = std::tan(0.5);  // half angle 0.5
  OdGeAnalyticSurfaceData data = revolved(OdGe::kCone, cone);
  data.radius = 0;
  data.sinAngle = std::sin(0.5);
  data.cosAngle = std::cos(0.5);
  for (const OdGeVector3d& d : {OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0.3), OdGeVector3d(-0.2, 0.7, -0.4)}) {
    Recorder r;
    ASSERT_TRUE(odGeAnalyticSilhouettes(data, d, OdGeInterval(1.0, 3.0), odGeGlobalTolerance, r));
    ASSERT_EQ(r.segments.size(), 2u);
    for (const auto& s : r.segments) {
      EXPECT_NEAR(cone.normalAt(s.first).dotProduct(d), 0.0, 1e-12);
      EXPECT_NEAR(cone.normalAt(s.second).dotProduct(d), 0.0, 1e-12);
    }
  }
  // From inside the opening (steeper than the half angle): no silhouette.
  Recorder inside;
  ASSERT_TRUE(
      odGeAnalyticSilhouettes(data, OdGeVector3d(0.1, 0, 1), OdGeInterval(1.0, 3.0), odGeGlobalTolerance, inside));
  EXPECT_TRUE(inside.segments.empty());
  // Exactly along a generator's slope (|x| = 1): one double generator.
  Recorder grazing;
  ASSERT_TRUE(odGeAnalyticSilhouettes(data, OdGeVector3d(std::sin(0.5), 0, std::cos(0.5)), OdGeInterval(1.0, 3.0),
                                      OdGeTolerance(1e-10, 1e-9), grazing));
  EXPECT_EQ(grazing.segments.size(), 1u);
}

TEST(AnalyticSilhouettes, TorusAlongAndAcrossItsAxis) {
  OdGeAnalyticSurfaceData t;
  t.kind = OdGe::kTorus;
  t.axis = OdGeVector3d(0, 0, 1);
  t.refAxis = OdGeVector3d(1, 0, 0);
  t.majorRadius = 3;
  t.radius = 1;
  Recorder along;
  ASSERT_TRUE(odGeAnalyticSilhouettes(t, OdGeVector3d(0, 0, 1), OdGeInterval(), odGeGlobalTolerance, along));
  ASSERT_EQ(along.circles.size(), 2u);
  EXPECT_DOUBLE_EQ(along.circles[0].r, 4.0);
  EXPECT_DOUBLE_EQ(along.circles[1].r, 2.0);
  Recorder across;
  ASSERT_TRUE(odGeAnalyticSilhouettes(t, OdGeVector3d(1, 0, 0), OdGeInterval(), odGeGlobalTolerance, across));
  ASSERT_EQ(across.circles.size(), 4u);
  EXPECT_NEAR(std::fabs(across.circles[0].c.y), 3.0, 1e-15);
  EXPECT_NEAR(across.circles[0].c.y, -across.circles[1].c.y, 1e-15);
  EXPECT_DOUBLE_EQ(across.circles[0].r, 1.0);
  EXPECT_NEAR(across.circles[0].n.x, 1.0, 1e-15);
  EXPECT_NEAR(across.circles[2].c.z, 1.0, 1e-15);
  EXPECT_NEAR(across.circles[3].c.z, -1.0, 1e-15);
  EXPECT_DOUBLE_EQ(across.circles[2].r, 3.0);
  EXPECT_NEAR(across.circles[2].n.z, 1.0, 1e-15);
  // A horn torus (R = |r|) seen along its axis: only the outer circle.
  t.majorRadius = 1;
  Recorder horn;
  ASSERT_TRUE(odGeAnalyticSilhouettes(t, OdGeVector3d(0, 0, 1), OdGeInterval(), odGeGlobalTolerance, horn));
  ASSERT_EQ(horn.circles.size(), 1u);
  EXPECT_DOUBLE_EQ(horn.circles[0].r, 2.0);
}

// Seen obliquely, a torus has two closed silhouette curves; at every point the
// torus normal (found from the point itself) is perpendicular to the view.
TEST(AnalyticSilhouettes, TorusSeenObliquely) {
  struct Case {
    OdGePoint3d centre;
    OdGeVector3d axis, ref;
    double R, r;
    OdGeVector3d dir;
  };
  const Case cases[] = {
      {OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 3, 1, OdGeVector3d(1, 0, 1)},
      {OdGePoint3d(1, -2, 5), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 3, -1, OdGeVector3d(0.3, -1, 2)},
      {OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0.6, 0.8), OdGeVector3d(1, 0, 0), 3, 1, OdGeVector3d(0, 0, 7)},
      {OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1, 2, OdGeVector3d(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.R * 10 + c.r);
    OdGeAnalyticSurfaceData t;
    t.kind = OdGe::kTorus;
    t.centre = c.centre;
    t.axis = c.axis;
    t.refAxis = c.ref;
    t.majorRadius = c.R;
    t.radius = c.r;
    Recorder rec;
    ASSERT_TRUE(odGeAnalyticSilhouettes(t, c.dir, OdGeInterval(), odGeGlobalTolerance, rec));
    EXPECT_TRUE(rec.circles.empty());
    ASSERT_EQ(rec.curves.size(), 2u);
    const OdGeVector3d d = c.dir / c.dir.length();
    for (const auto& curve : rec.curves) {
      OdGeInterval iv;
      curve->getInterval(iv);
      EXPECT_NEAR(iv.lowerBound(), 0.0, 1e-12);
      EXPECT_NEAR(iv.upperBound(), 2 * 3.141592653589793, 1e-12);
      EXPECT_LE(curve->evalPoint(iv.lowerBound()).distanceTo(curve->evalPoint(iv.upperBound())), 1e-9);
      for (int k = 0; k <= 400; ++k) {
        const OdGePoint3d p = curve->evalPoint(iv.lowerBound() + iv.length() * k / 400.0);
        const OdGeVector3d w = p - c.centre;
        OdGeVector3d rho = w - c.axis * w.dotProduct(c.axis);
        rho /= rho.length();
        // On a spindle torus (R < |r|) the point may lie across the axis
        // from its tube centre: take the side that fits.
        OdGeVector3d q = w - rho * c.R;
        const OdGeVector3d q2 = w + rho * c.R;
        if (std::fabs(q2.length() - std::fabs(c.r)) < std::fabs(q.length() - std::fabs(c.r))) q = q2;
        ASSERT_NEAR(q.length(), std::fabs(c.r), 1e-9) << k;
        ASSERT_LE(std::fabs(q.dotProduct(d)) / q.length(), 1e-9) << k;
      }
    }
  }
  // Hand values for R = 3, r = 1 about z seen along (1, 0, 1): at the start
  // the normal is y, on the far side (0, -2, 0) and on the near (0, 4, 0).
  OdGeAnalyticSurfaceData t;
  t.kind = OdGe::kTorus;
  t.axis = OdGeVector3d(0, 0, 1);
  t.refAxis = OdGeVector3d(1, 0, 0);
  t.majorRadius = 3;
  t.radius = 1;
  Recorder rec;
  ASSERT_TRUE(odGeAnalyticSilhouettes(t, OdGeVector3d(1, 0, 1), OdGeInterval(), odGeGlobalTolerance, rec));
  ASSERT_EQ(rec.curves.size(), 2u);
  EXPECT_LE(rec.curves[0]->evalPoint(0.0).distanceTo(OdGePoint3d(0, -2, 0)), 1e-12);
  EXPECT_LE(rec.curves[1]->evalPoint(0.0).distanceTo(OdGePoint3d(0, 4, 0)), 1e-12);
  // A quarter turn on, the normal is (-1, 0, 1)/sqrt(2): the points are
  // (-(3 + 1/sqrt(2)), 0, 1/sqrt(2)) and (3 - 1/sqrt(2), 0, 1/sqrt(2)).
  const double s = std::sqrt(0.5), q = 3.141592653589793 / 2;
  EXPECT_LE(rec.curves[0]->evalPoint(q).distanceTo(OdGePoint3d(3 - s, 0, s)), 1e-9);
  EXPECT_LE(rec.curves[1]->evalPoint(q).distanceTo(OdGePoint3d(-3 - s, 0, s)), 1e-9);
}

}  // namespace

namespace {

// Elliptic cone about z: P(u, v) = (1 + u/4)(2 cos v, sin v) + u z, major
// radius 2 along x, minor radius 1 along y, tan(half angle) = 1/2 along x.
struct EllipticCone : OdGeSurfaceAccess {
  int type() const override { return OdGe::kEllipCone; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v = OdGeInterval(0.0, 6.283185307179586);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    const double g = 1.0 + uv.x / 4, c = std::cos(uv.y), s = std::sin(uv.y);
    if (du) *du = OdGeVector3d(0.5 * c, 0.25 * s, 1.0);
    if (dv) *dv = OdGeVector3d(-2 * g * s, g * c, 0.0);
    return OdGePoint3d(2 * g * c, g * s, uv.x);
  }
};

}  // namespace

TEST(AnalyticSilhouettes, EllipticConeGenerators) {
  const EllipticCone cone;
  OdGeAnalyticSurfaceData data;
  data.kind = OdGe::kEllipCone;
  data.axis = OdGeVector3d(0, 0, 1);
  data.refAxis = OdGeVector3d(1, 0, 0);
  data.majorRadius = 2;
  data.minorRadius = 1;
  data.sinAngle = 1 / std::sqrt(5.0);
  data.cosAngle = 2 / std::sqrt(5.0);
  data.surface = &cone;
  struct Case {
    OdGeVector3d d;
    size_t segments;
  };
  // Along the axis and from inside the opening: nothing; across and
  // obliquely: two generators whose normals are perpendicular to d.
  const Case cases[] = {{OdGeVector3d(0, 0, 2), 0},    {OdGeVector3d(0.1, 0, 1), 0},     {OdGeVector3d(1, 0, 0), 2},
                        {OdGeVector3d(1, 2, 0.3), 2},  {OdGeVector3d(-1, 0.5, -0.2), 2}, {OdGeVector3d(0, 1, -0.4), 2},
                        {OdGeVector3d(1, -2, 0.3), 2}, {OdGeVector3d(-0.5, -1, 0.2), 2}};
  for (const Case& c : cases) {
    Recorder rec;
    ASSERT_TRUE(odGeAnalyticSilhouettes(data, c.d, OdGeInterval(0.0, 2.0), OdGeTolerance(1e-10, 1e-10), rec));
    ASSERT_EQ(rec.segments.size(), c.segments) << c.d.x << " " << c.d.y << " " << c.d.z;
    const OdGeVector3d d = c.d / c.d.length();
    for (const auto& seg : rec.segments) {
      EXPECT_NEAR(seg.first.z, 0.0, 1e-12);
      EXPECT_NEAR(seg.second.z, 2.0, 1e-12);
      // At the base, v is the angle of (x / 2, y); the normal there is Pu x Pv.
      const double v = std::atan2(seg.first.y, seg.first.x / 2);
      OdGeVector3d du, dv;
      cone.evaluate(OdGePoint2d(0.0, v), &du, &dv);
      const OdGeVector3d n = du.crossProduct(dv);
      EXPECT_NEAR(n.dotProduct(d) / n.length(), 0.0, 1e-9);
    }
    if (c.segments == 2) {
      EXPECT_GT(rec.segments[0].first.distanceTo(rec.segments[1].first), 1e-3);
    }
  }
}

namespace {

odGeKnots knotsOf(std::initializer_list<double> values) {
  OdGeDoubleArray k;
  for (double x : values) k.append(x);
  return odGeKnots(k, 1e-9);
}

// The profile (a control polygon of the given degree in the xy plane,
// clamped knots on [0, 1] given) extruded by `lift`: a NURBS surface linear in
// u, S(u, v) = C(v) + u * lift over [0, 1] x [0, 1].
OdGeNurbSurfaceImpl extruded(const std::vector<OdGePoint3d>& profile, const std::vector<double>& weights,
                             const odGeKnots& vKnots, int degree, const OdGeVector3d& lift) {
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  for (int i = 0; i < 2; ++i)
    for (size_t j = 0; j < profile.size(); ++j) {
      pts.append(profile[j] + lift * i);
      if (!weights.empty()) w.append(weights[j]);
    }
  const int nv = static_cast<int>(profile.size());
  return OdGeNurbSurfaceImpl(1, degree, 0, 0, 2, nv, pts, w, knotsOf({0, 0, 1, 1}), vKnots);
}

// The parabola (2t, 4t(1 - t), 0) extruded by (0, 0, 3).
OdGeNurbSurfaceImpl parabolaPrism() {
  return extruded({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {}, knotsOf({0, 0, 0, 1, 1, 1}), 2, OdGeVector3d(0, 0, 3));
}

// The circle of radius 2 about z as a rational quadratic with nine control
// points, extruded by (0, 0, 5).
OdGeNurbSurfaceImpl circlePrism() {
  const double h = std::sqrt(0.5);
  return extruded(
      {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {-2, 2, 0}, {-2, 0, 0}, {-2, -2, 0}, {0, -2, 0}, {2, -2, 0}, {2, 0, 0}},
      {1, h, 1, h, 1, h, 1, h, 1}, knotsOf({0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}), 2,
      OdGeVector3d(0, 0, 5));
}

const OdGeInterval kUnit(0.0, 1.0);
const OdGeTolerance kTol(1e-10, 1e-10);

// The segment runs along z from base - 3 lift to base + 3 lift.
void expectSegment(const std::pair<OdGePoint3d, OdGePoint3d>& seg, const OdGePoint3d& base, const OdGeVector3d& lift,
                   double tol) {
  EXPECT_NEAR(seg.first.distanceTo(base - lift * 3.0), 0.0, tol);
  EXPECT_NEAR(seg.second.distanceTo(base + lift * 3.0), 0.0, tol);
}

TEST(ExtrusionSilhouettes, ParabolaPrismSeenAcross) {
  const OdGeNurbSurfaceImpl prism = parabolaPrism();
  // The view projected into the xy plane is parallel to C'(t) = (2, 4 - 8t):
  // along (1, 0) at t = 0.5, along (1, 1) at t = 0.25, along (1, -1) at 0.75
  // and along (1, 2) at the start.
  struct Case {
    OdGeVector3d d;
    OdGePoint3d p;
  };
  const Case cases[] = {{OdGeVector3d(1, 0, 0.5), OdGePoint3d(1, 1, 0)},
                        {OdGeVector3d(1, 1, 0.3), OdGePoint3d(0.5, 0.75, 0)},
                        {OdGeVector3d(-2, 2, -1), OdGePoint3d(1.5, 0.75, 0)},
                        {OdGeVector3d(1, 2, 0), OdGePoint3d(0, 0, 0)}};
  for (const Case& c : cases) {
    Recorder rec;
    ASSERT_TRUE(odGeExtrusionSilhouettes(prism, c.d, kUnit, kUnit, kTol, rec));
    ASSERT_EQ(rec.segments.size(), 1u) << c.d.x << " " << c.d.y;
    expectSegment(rec.segments[0], c.p, OdGeVector3d(0, 0, 3), 1e-8);
  }
  // A smaller domain scales the extent: v over [0, 1], u over [0, 0.5].
  Recorder rec;
  ASSERT_TRUE(odGeExtrusionSilhouettes(prism, OdGeVector3d(1, 0, 0), OdGeInterval(0.0, 0.5), kUnit, kTol, rec));
  ASSERT_EQ(rec.segments.size(), 1u);
  expectSegment(rec.segments[0], OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1.5), 1e-8);
}

TEST(ExtrusionSilhouettes, CircleAsNurbsGivesTwoLines) {
  const OdGeNurbSurfaceImpl prism = circlePrism();
  // Seen along (1, 0, 0.3) the silhouette runs through (0, 2) and (0, -2);
  // seen along (1, 1, 0) through +-(sqrt 2, -sqrt 2).
  const double r = std::sqrt(2.0);
  struct Case {
    OdGeVector3d d;
    OdGePoint3d a, b;
  };
  const Case cases[] = {{OdGeVector3d(1, 0, 0.3), OdGePoint3d(0, 2, 0), OdGePoint3d(0, -2, 0)},
                        {OdGeVector3d(1, 1, 0), OdGePoint3d(-r, r, 0), OdGePoint3d(r, -r, 0)}};
  for (const Case& c : cases) {
    Recorder rec;
    // Through the dispatch: no closed-form data, so the extrusion case.
    ASSERT_TRUE(odGeSurfaceSilhouettes(prism, nullptr, c.d, kUnit, kUnit, kTol, rec));
    ASSERT_EQ(rec.segments.size(), 2u);
    const bool firstIsA = rec.segments[0].first.y > 0;
    expectSegment(rec.segments[firstIsA ? 0 : 1], c.a, OdGeVector3d(0, 0, 5), 1e-8);
    expectSegment(rec.segments[firstIsA ? 1 : 0], c.b, OdGeVector3d(0, 0, 5), 1e-8);
  }
}

TEST(ExtrusionSilhouettes, AnalyticCylindersThroughTheExtrusionCase) {
  // An elliptical cylinder (no closed form of its own): radius 2 along x, 1
  // along y, about z. Seen along (1, 0, 0.3) the silhouette runs through
  // (0, 1) and (0, -1); along (0, 1, -2) through (2, 0) and (-2, 0).
  const OdGeEllipCylinderImpl ell(1.0, 2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                                  OdGeInterval(0.0, 2.0), 0.0, 2 * M_PI);
  OdGeInterval u, v;
  ell.getEnvelope(u, v);
  const OdGeVector3d lift = ell.evalPoint(OdGePoint2d(u.upperBound(), v.lowerBound())) -
                            ell.evalPoint(OdGePoint2d(u.lowerBound(), v.lowerBound()));
  ASSERT_NEAR(lift.length(), 2.0, 1e-12);
  for (const auto& c : {std::make_pair(OdGeVector3d(1, 0, 0.3), OdGePoint3d(0, 1, 0)),
                        std::make_pair(OdGeVector3d(0, 1, -2), OdGePoint3d(2, 0, 0))}) {
    Recorder rec;
    ASSERT_TRUE(odGeSurfaceSilhouettes(ell, nullptr, c.first, u, v, kTol, rec));
    ASSERT_EQ(rec.segments.size(), 2u);
    // Each segment is centred on one of the two profile points.
    for (const auto& seg : rec.segments) {
      const OdGePoint3d mid = seg.first + (seg.second - seg.first) * 0.5;
      const OdGePoint3d want = mid.distanceTo(c.second) < 0.5 ? c.second : OdGePoint3d(-c.second.x, -c.second.y, 0);
      expectSegment(seg, want, lift, 1e-8);
    }
    EXPECT_GT(rec.segments[0].first.distanceTo(rec.segments[1].first), 1.0);
  }
  // A circular cylinder without closed-form data also goes through it.
  const OdGeCylinderImpl cyl(2.0, OdGePoint3d(1, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                             OdGeInterval(0.0, 4.0), 0.0, 2 * M_PI);
  cyl.getEnvelope(u, v);
  Recorder rec;
  ASSERT_TRUE(odGeSurfaceSilhouettes(cyl, nullptr, OdGeVector3d(0, 1, 1), u, v, kTol, rec));
  ASSERT_EQ(rec.segments.size(), 2u);
  for (const auto& seg : rec.segments) {
    EXPECT_NEAR(seg.first.y, 0.0, 1e-8);
    EXPECT_NEAR(std::fabs(seg.first.x - 1.0), 2.0, 1e-8);
    EXPECT_NEAR(seg.first.x, seg.second.x, 1e-12);
  }
}

TEST(ExtrusionSilhouettes, NoSilhouetteOrNotHandled) {
  const OdGeNurbSurfaceImpl prism = parabolaPrism();
  // Along the extrusion, either way: handled, nothing.
  for (const OdGeVector3d& d : {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, -2)}) {
    Recorder rec;
    EXPECT_TRUE(odGeExtrusionSilhouettes(prism, d, kUnit, kUnit, kTol, rec));
    EXPECT_TRUE(rec.segments.empty());
  }
  // The profile's tangent never runs along x + 3y (slopes of C' are in [-2, 2]).
  {
    Recorder rec;
    EXPECT_TRUE(odGeExtrusionSilhouettes(prism, OdGeVector3d(1, 3, 0), kUnit, kUnit, kTol, rec));
    EXPECT_TRUE(rec.segments.empty());
  }
  // A planar patch: handled, nothing.
  OdGePoint3dArray quad;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(2, 0, 1), OdGePoint3d(3, 2, 4)})
    quad.append(p);
  const OdGeNurbSurfaceImpl flat(1, 1, 0, 0, 2, 2, quad, OdGeDoubleArray(), knotsOf({0, 0, 1, 1}),
                                 knotsOf({0, 0, 1, 1}));
  Recorder none;
  EXPECT_TRUE(odGeSurfaceSilhouettes(flat, nullptr, OdGeVector3d(1, 0, 0), kUnit, kUnit, kTol, none));
  EXPECT_TRUE(none.segments.empty() && none.circles.empty());
  // Extruded obliquely to the profile's plane, a profile out of plane, and
  // a sphere through the extrusion case alone: not handled.
  const OdGeNurbSurfaceImpl slanted =
      extruded({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {}, knotsOf({0, 0, 0, 1, 1, 1}), 2, OdGeVector3d(0, 1, 1));
  const OdGeNurbSurfaceImpl twisted = extruded({{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {2, 1, 1}}, {},
                                               knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), 3, OdGeVector3d(0, 0, 3));
  const OdGeSphereImpl sphere;
  for (const OdGeSurfaceImpl* s :
       {static_cast<const OdGeSurfaceImpl*>(&slanted), static_cast<const OdGeSurfaceImpl*>(&twisted)}) {
    Recorder rec;
    EXPECT_FALSE(odGeSurfaceSilhouettes(*s, nullptr, OdGeVector3d(1, 0, 0), kUnit, kUnit, kTol, rec));
    EXPECT_TRUE(rec.segments.empty());
  }
  {
    Recorder rec;
    EXPECT_FALSE(odGeExtrusionSilhouettes(sphere, OdGeVector3d(1, 0, 0), kUnit, kUnit, kTol, rec));
    EXPECT_TRUE(rec.segments.empty() && rec.circles.empty());
  }
  // Zero and NaN directions are refused.
  Recorder rec;
  EXPECT_FALSE(odGeExtrusionSilhouettes(prism, OdGeVector3d(0, 0, 0), kUnit, kUnit, kTol, rec));
  EXPECT_FALSE(odGeSurfaceSilhouettes(prism, nullptr, OdGeVector3d(NAN, 1, 0), kUnit, kUnit, kTol, rec));
}

TEST(ExtrusionSilhouettes, DispatchTakesClosedFormsFirst) {
  // A sphere with its closed-form data: one circle.
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -M_PI / 2,
                              M_PI / 2, -M_PI, M_PI);
  OdGeAnalyticSurfaceData data;
  data.kind = OdGe::kSphere;
  data.centre = OdGePoint3d(1, 2, 3);
  data.radius = 2;
  data.axis = OdGeVector3d(0, 0, 1);
  data.refAxis = OdGeVector3d(1, 0, 0);
  Recorder rec;
  ASSERT_TRUE(odGeSurfaceSilhouettes(sphere, &data, OdGeVector3d(0, 0, 1), kUnit, kUnit, kTol, rec));
  ASSERT_EQ(rec.circles.size(), 1u);
  EXPECT_DOUBLE_EQ(rec.circles[0].r, 2.0);
  // Without data the sphere's own description is read: seen along (1, 0, 1)
  // the great circle about (1, 2, 3) with that normal, radius 2; no
  // extrusion or revolution case is asked.
  Recorder own;
  ASSERT_TRUE(odGeSurfaceSilhouettes(sphere, nullptr, OdGeVector3d(1, 0, 1), kUnit, kUnit, kTol, own));
  ASSERT_EQ(own.circles.size(), 1u);
  EXPECT_TRUE(own.segments.empty() && own.curves.empty());
  EXPECT_TRUE(own.circles[0].c.isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_NEAR(own.circles[0].r, 2.0, 1e-15);
  EXPECT_NEAR(own.circles[0].n.x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(own.circles[0].n.y, 0.0, 1e-15);
  EXPECT_NEAR(own.circles[0].n.z, std::sqrt(0.5), 1e-15);
  // The sphere is no extrusion.
  Recorder outline;
  EXPECT_FALSE(odGeExtrusionSilhouettes(sphere, OdGeVector3d(1, 0, 0), kUnit, kUnit, kTol, outline));
  // Data of a kind without a closed form of its own (an elliptical
  // cylinder) go on to the extrusion case: two lines, at (0, +-1).
  const OdGeEllipCylinderImpl ell(1.0, 2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                                  OdGeInterval(0.0, 2.0), 0.0, 2 * M_PI);
  OdGeAnalyticSurfaceData ellData;
  ellData.kind = OdGe::kEllipCylinder;
  OdGeInterval u, v;
  ell.getEnvelope(u, v);
  Recorder two;
  ASSERT_TRUE(odGeSurfaceSilhouettes(ell, &ellData, OdGeVector3d(1, 0, 0), u, v, kTol, two));
  EXPECT_EQ(two.segments.size(), 2u);
}

TEST(ExtrusionSilhouettes, TangencySolve) {
  const OdGeNurbSurfaceImpl prism = parabolaPrism();
  // Along u = 0 the silhouette function for (1, 1, 0) is
  // (1, 1, 0) . ((0, 0, 3) x (2, 4 - 8v, 0)) = 24v - 6: zero at v = 0.25.
  const OdGeLineSeg2dImpl line(OdGePoint2d(0, 0), OdGePoint2d(0, 1));
  OdGeEdgeSilhouetteFunction f;
  f.init(&prism, &line, OdGeVector3d(1, 1, 0), OdGeVector2d(0, 0), kUnit);
  double t = 0.0, value = 1.0;
  uint32_t status = odGeSolveTangency(f, 0.9, t, value, odGeTangencySolveSettings(kTol));
  EXPECT_FALSE(status & (kOdGeNewtonEvalFailed | OdGeCurveOnSurfaceRefiner::kStopped)) << std::hex << status;
  EXPECT_NEAR(t, 0.25, 1e-14);
  EXPECT_NEAR(value, 0.0, 1e-12);
  // Within a range that misses the zero, the solve stops at the nearer end.
  f.init(&prism, &line, OdGeVector3d(1, 1, 0), OdGeVector2d(0, 0), OdGeInterval(0.5, 1.0));
  status = odGeSolveTangency(f, 0.75, t, value, odGeTangencySolveSettings(kTol));
  EXPECT_EQ(status, OdGeCurveOnSurfaceRefiner::kStalledAtBound);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_NEAR(value, 6.0, 1e-12);
  // A function without a surface fails to evaluate: status 0x100 at once.
  const OdGeEdgeSilhouetteFunction empty;
  status = odGeSolveTangency(empty, 0.5, t, value, odGeTangencySolveSettings(kTol));
  EXPECT_EQ(status, kOdGeNewtonEvalFailed);
  EXPECT_EQ(t, 0.5);
  const OdGeRefinerSettings s = odGeTangencySolveSettings(OdGeTolerance(1e-7, 1e-9));
  EXPECT_EQ(s.nearDist, 1e-9);
  EXPECT_EQ(s.stopDist, 0.0);
  EXPECT_EQ(s.minRatio, 2.0);
  EXPECT_EQ(s.minIterations, 10);
  EXPECT_EQ(s.maxNearHits, 3);
  EXPECT_EQ(s.divergeFactor, 1e5);
}

}  // namespace

namespace {

TEST(ExtrusionSilhouettes, ParallelRangesOfAProfileAreTight) {
  // The parabola (2t, 4t(1 - t), 0) runs along (1, s) where 4 - 8t = 2s:
  // the ranges found hold that parameter within a few angle tolerances,
  // whichever side the search comes from.
  const OdGeNurbSurfaceImpl prism = parabolaPrism();
  std::unique_ptr<OdGeCurve3d> profile(prism.makeIsoCurve(true, 0.0, kUnit));
  ASSERT_NE(profile, nullptr);
  const auto* impl = dynamic_cast<const OdGeCurve3dImpl*>(profile->impl());
  ASSERT_NE(impl, nullptr);
  for (double slope : {1.0, 0.9, 1.1, -0.3, 0.0}) {
    OdGeSilhouetteFunctions::RangeArray ranges;
    OdGeSilhouetteFunctions::parallelTangentRanges(ranges, *impl, OdGeVector3d(1, slope, 0), 1e-10);
    ASSERT_EQ(ranges.size(), 1u) << slope;
    const double t = (4 - 2 * slope) / 8;
    EXPECT_NEAR(ranges[0].lowerBound(), t, 1e-9) << slope;
    EXPECT_NEAR(ranges[0].upperBound(), t, 1e-9) << slope;
  }
}

}  // namespace

namespace {

TEST(ExtrusionSilhouettes, RevolvedCylinder) {
  // A line at distance 2 from the z axis, swept about it over heights 0..3:
  // seen along (1, 0, 0.5) the silhouette runs through (0, +-2).
  const OdGeRevolvedSurfaceImpl s(OdGeLineSeg3d(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 3)), OdGePoint3d(0, 0, 0),
                                  OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0));
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  const OdGeVector3d lift = s.evalPoint(OdGePoint2d(u.upperBound(), v.lowerBound())) -
                            s.evalPoint(OdGePoint2d(u.lowerBound(), v.lowerBound()));
  ASSERT_NEAR((lift - OdGeVector3d(0, 0, 3)).length(), 0.0, 1e-12);
  Recorder rec;
  ASSERT_TRUE(odGeSurfaceSilhouettes(s, nullptr, OdGeVector3d(1, 0, 0.5), u, v, kTol, rec));
  ASSERT_EQ(rec.segments.size(), 2u);
  const bool firstUp = rec.segments[0].first.y > 0;
  expectSegment(rec.segments[firstUp ? 0 : 1], OdGePoint3d(0, 2, 0), lift, 1e-8);
  expectSegment(rec.segments[firstUp ? 1 : 0], OdGePoint3d(0, -2, 0), lift, 1e-8);
}

}  // namespace

namespace {

TEST(ExtrusionSilhouettes, AtDrawingCoordinates) {
  // The parabola prism moved far from the origin: the same line, moved.
  const OdGeVector3d far(123456.789, -98765.4321, 555.5);
  const OdGeNurbSurfaceImpl prism =
      extruded({OdGePoint3d(0, 0, 0) + far, OdGePoint3d(1, 2, 0) + far, OdGePoint3d(2, 0, 0) + far}, {},
               knotsOf({0, 0, 0, 1, 1, 1}), 2, OdGeVector3d(0, 0, 3));
  Recorder rec;
  ASSERT_TRUE(odGeSurfaceSilhouettes(prism, nullptr, OdGeVector3d(1, 1, 0.3), kUnit, kUnit, odGeGlobalTolerance, rec));
  ASSERT_EQ(rec.segments.size(), 1u);
  expectSegment(rec.segments[0], OdGePoint3d(0.5, 0.75, 0) + far, OdGeVector3d(0, 0, 3), 1e-7);
}

}  // namespace

namespace {

TEST(ExtrusionSilhouettes, ProfileStraightAlongTheView) {
  // A bent profile: from (0, 0) straight along x to (1, 0), then to (2, 1).
  // Seen along x the straight part is seen edge-on: every line on it is
  // outline, and one is recorded, from a point of that stretch.
  const OdGeNurbSurfaceImpl prism =
      extruded({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, {}, knotsOf({0, 0, 0.5, 1, 1}), 1, OdGeVector3d(0, 0, 2));
  Recorder rec;
  ASSERT_TRUE(odGeExtrusionSilhouettes(prism, OdGeVector3d(1, 0, 0.2), kUnit, kUnit, kTol, rec));
  ASSERT_EQ(rec.segments.size(), 1u);
  const OdGePoint3d a = rec.segments[0].first, b = rec.segments[0].second;
  EXPECT_NEAR(a.y, 0.0, 1e-12);
  EXPECT_GT(a.x, 0.25);
  EXPECT_LT(a.x, 0.75);
  EXPECT_NEAR((b - a - OdGeVector3d(0, 0, 12)).length(), 0.0, 1e-12);
  EXPECT_NEAR(a.z, -6.0, 1e-12);
  // Seen along (1, 1) the second piece is, at a point (1 + s, s).
  Recorder other;
  ASSERT_TRUE(odGeExtrusionSilhouettes(prism, OdGeVector3d(-1, -1, 0), kUnit, kUnit, kTol, other));
  ASSERT_EQ(other.segments.size(), 1u);
  const OdGePoint3d c = other.segments[0].first;
  EXPECT_NEAR(c.x - c.y, 1.0, 1e-12);
  EXPECT_GT(c.y, 0.25);
  EXPECT_LT(c.y, 0.75);
}

}  // namespace

TEST(ExtrusionSilhouettes, ReachedFromTheBuilderAndClippedToTheFace) {
  // The parabola prism S(u, v) = (2v, 4v(1 - v), 3u) seen along (1, 0, 0.5):
  // the silhouette is the line through (1, 1) at v = 0.5, clipped to the
  // face's heights 3u.
  const OdGeNurbSurfaceImpl prism = parabolaPrism();
  struct Case {
    OdGeInterval u, v;
    bool seen;
    double zHigh;
  } cases[] = {{kUnit, kUnit, true, 3.0},
               {OdGeInterval(0.0, 0.5), kUnit, true, 1.5},
               {kUnit, OdGeInterval(0.0, 0.4), false, 0.0}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    OdGeSilhouetteBuilder b;
    b.setSurface(&prism, nullptr, c.u, c.v)
        .setDirection(OdGeVector3d(1, 0, 0.5))
        .setTolerance(kTol)
        .setGenericCase(false);
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.isAnalytic());
    ASSERT_EQ(b.silhouettes().size(), c.seen ? 1u : 0u);
    if (!c.seen) continue;
    const OdGeSilhouette& s = b.silhouettes()[0];
    const OdGePoint3d a = s.curve3d->evalPoint(s.range3d[0]), e = s.curve3d->evalPoint(s.range3d[1]);
    EXPECT_NEAR(std::min(a.z, e.z), 0.0, 1e-9);
    EXPECT_NEAR(std::max(a.z, e.z), c.zHigh, 1e-9);
    for (const OdGePoint3d& p : {a, e}) {
      EXPECT_NEAR(p.x, 1.0, 1e-9);
      EXPECT_NEAR(p.y, 1.0, 1e-9);
    }
    // Its parameter-space curve runs at v = 0.5.
    ASSERT_NE(s.curve2d, nullptr);
    EXPECT_NEAR(s.curve2d->evalPoint(0.5 * (s.range2d[0] + s.range2d[1])).y, 0.5, 1e-8);
  }
}

TEST(OdGeAnalyticSilhouettes, DescriptionsReadFromCylinderAndCone) {
  // A unit cylinder about z over z in [0, 2], seen along x: the generators
  // at y = +-1.
  const OdGeCylinder c(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeInterval(0.0, 2.0),
                       -M_PI, M_PI);
  const auto& impl = static_cast<const OdGeSurfaceImpl&>(*c.impl());
  const OdGeSurfaceImplAccess access(impl);
  OdGeAnalyticSurfaceData data;
  ASSERT_TRUE(odGeAnalyticSurfaceDataOf(impl, &access, data));
  OdGeInterval u, v;
  c.getEnvelope(u, v);
  Recorder sink;
  ASSERT_TRUE(odGeAnalyticSilhouettes(data, OdGeVector3d::kXAxis, u, OdGeTolerance(), sink));
  ASSERT_EQ(sink.segments.size(), 2u);
  for (const auto& s : sink.segments) {
    EXPECT_NEAR(std::fabs(s.first.y), 1.0, 1e-12);
    EXPECT_NEAR(s.first.x, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(s.second.z - s.first.z), 2.0, 1e-12);
  }
  // The 30-degree cone seen across its axis: two generators whose normals
  // are perpendicular to the view.
  // Half angle 30 degrees, base radius 1 at z = 0.
  const OdGeCone cone(std::sqrt(3.0) / 2, 0.5, OdGePoint3d::kOrigin, 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                      OdGeInterval(-3.0, 1.0), -M_PI, M_PI);
  const auto& coneImpl = static_cast<const OdGeSurfaceImpl&>(*cone.impl());
  const OdGeSurfaceImplAccess coneAccess(coneImpl);
  ASSERT_TRUE(odGeAnalyticSurfaceDataOf(coneImpl, &coneAccess, data));
  cone.getEnvelope(u, v);
  Recorder coneSink;
  ASSERT_TRUE(odGeAnalyticSilhouettes(data, OdGeVector3d::kXAxis, u, OdGeTolerance(), coneSink));
  ASSERT_EQ(coneSink.segments.size(), 2u);
  for (const auto& s : coneSink.segments) {
    const OdGePoint3d mid = s.first + (s.second - s.first) * 0.5;
    const OdGePoint2d uv = cone.paramOf(mid);
    OdGeVector3dArray d;
    OdGeVector3d n;
    cone.evalPoint(uv, 1, d, n);
    EXPECT_NEAR(n.dotProduct(OdGeVector3d::kXAxis), 0.0, 1e-9);
  }
  EXPECT_FALSE(
      odGeAnalyticSurfaceDataOf(*static_cast<const OdGeSurfaceImpl*>(OdGeEllipCylinder().impl()), nullptr, data));
}
