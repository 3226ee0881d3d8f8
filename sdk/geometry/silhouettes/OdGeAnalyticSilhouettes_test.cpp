#include "silhouettes/OdGeAnalyticSilhouettes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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
  ASSERT_TRUE(odGeAnalyticSilhouettes(data, OdGeVector3d(0.1, 0, 1), OdGeInterval(1.0, 3.0), odGeGlobalTolerance,
                                      inside));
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
  const Case cases[] = {{OdGeVector3d(0, 0, 2), 0},     {OdGeVector3d(0.1, 0, 1), 0}, {OdGeVector3d(1, 0, 0), 2},
                        {OdGeVector3d(1, 2, 0.3), 2},   {OdGeVector3d(-1, 0.5, -0.2), 2},
                        {OdGeVector3d(0, 1, -0.4), 2},  {OdGeVector3d(1, -2, 0.3), 2}, {OdGeVector3d(-0.5, -1, 0.2), 2}};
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
