#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

void expectNear(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-9) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

void expectNear(const OdGeVector3d& p, const OdGeVector3d& q, double tol = 1e-9) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

const OdGeRevolvedSurfaceImpl& implOf(const OdGeRevolvedSurface& s) {
  return static_cast<const OdGeRevolvedSurfaceImpl&>(*s.impl());
}

// x = 2, z from 0 to 3 (u in [0, 1]) about z: the cylinder (2cos v, 2sin v, 3u).
OdGeRevolvedSurface cylinder() {
  return OdGeRevolvedSurface(OdGeLineSeg3d(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 3)), OdGePoint3d::kOrigin,
                             OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
}

// The meridian (3cos u, 0, 3sin u), u in [-π/2, π/2], about z: the sphere of
// radius 3.
OdGeRevolvedSurface sphere(const OdGePoint3d& base = OdGePoint3d::kOrigin) {
  OdGeCircArc3d meridian;
  meridian.set(OdGePoint3d::kOrigin, -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, 3.0, -M_PI / 2, M_PI / 2);
  return OdGeRevolvedSurface(meridian, base, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
}

// The tube circle (5 + cos u, 0, sin u) about z: the torus R = 5, r = 1.
OdGeRevolvedSurface torus() {
  OdGeCircArc3d tube;
  tube.set(OdGePoint3d(5, 0, 0), -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, 1.0, 0.0, kTwoPi);
  return OdGeRevolvedSurface(tube, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
}

struct Eval {
  OdGeVector3d grid[9];
  OdGeVector3d normal;
  OdGePoint3d point() const { return OdGePoint3d::kOrigin + grid[0]; }
  const OdGeVector3d& du() const { return grid[3]; }
  const OdGeVector3d& dv() const { return grid[1]; }
};

Eval evaluate(const OdGeRevolvedSurface& s, double u, double v) {
  Eval e;
  implOf(s).evaluate(OdGePoint2d(u, v), 2, e.grid, &e.normal);
  return e;
}

}  // namespace

TEST(OdGeRevolvedSurfaceTest, RevolvedLineIsCylinder) {
  const OdGeRevolvedSurface s = cylinder();
  EXPECT_EQ(s.type(), OdGe::kRevolvedSurface);
  EXPECT_TRUE(s.isKindOf(OdGe::kSurface));
  for (double u : {0.0, 0.3, 1.0}) {
    for (double v : {0.0, 1.0, 2.5, -2.0}) {
      const Eval e = evaluate(s, u, v);
      expectNear(e.point(), OdGePoint3d(2 * std::cos(v), 2 * std::sin(v), 3 * u));
      expectNear(e.du(), OdGeVector3d(0, 0, 3));
      expectNear(e.dv(), OdGeVector3d(-2 * std::sin(v), 2 * std::cos(v), 0));
      expectNear(e.grid[2], OdGeVector3d(-2 * std::cos(v), -2 * std::sin(v), 0));  // d2/dv2
      expectNear(e.grid[4], OdGeVector3d(0, 0, 0));                                // d2/dudv
      // The reported normal points away from the axis.
      expectNear(e.normal, OdGeVector3d(std::cos(v), std::sin(v), 0));
    }
  }
  // Round trips, with the v answer in [0, 2π].
  for (double u : {0.1, 0.9}) {
    for (double v : {0.2, 3.0, 5.9}) {
      const OdGePoint3d p = s.evalPoint(OdGePoint2d(u, v));
      const OdGePoint2d uv = s.paramOf(p);
      EXPECT_NEAR(uv.x, u, 1e-9);
      EXPECT_NEAR(uv.y, v, 1e-9);
      // Off the surface: the closest point is on the radius through it.
      const OdGePoint3d off(5 * std::cos(v), 5 * std::sin(v), 3 * u);
      expectNear(s.closestPointTo(off), p);
    }
  }
  // On the axis v is 0.
  EXPECT_NEAR(s.paramOf(OdGePoint3d(0, 0, 1.5)).y, 0.0, 1e-15);
  EXPECT_NEAR(s.paramOf(OdGePoint3d(0, 0, 1.5)).x, 0.5, 1e-9);
}

TEST(OdGeRevolvedSurfaceTest, RevolvedArcIsSphereWithSecondDerivatives) {
  const OdGeRevolvedSurface s = sphere(OdGePoint3d(1, 2, 3));
  const OdGeVector3d c(1, 2, 3);
  for (double u : {-1.2, 0.0, 0.7}) {
    for (double v : {0.0, 1.1, 4.0}) {
      const Eval e = evaluate(s, u, v);
      const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
      expectNear(e.point(), OdGePoint3d(3 * cu * cv, 3 * cu * sv, 3 * su) + c);
      expectNear(e.du(), OdGeVector3d(-3 * su * cv, -3 * su * sv, 3 * cu));
      expectNear(e.dv(), OdGeVector3d(-3 * cu * sv, 3 * cu * cv, 0));
      expectNear(e.grid[6], OdGeVector3d(-3 * cu * cv, -3 * cu * sv, -3 * su));  // d2/du2
      expectNear(e.grid[4], OdGeVector3d(3 * su * sv, -3 * su * cv, 0));         // d2/dudv
      expectNear(e.grid[2], OdGeVector3d(-3 * cu * cv, -3 * cu * sv, 0));        // d2/dv2
      expectNear(e.normal, OdGeVector3d(cu * cv, cu * sv, su));                  // outward
      const OdGePoint2d uv = s.paramOf(e.point());
      EXPECT_NEAR(uv.x, u, 1e-9);
      expectNear(s.evalPoint(uv), e.point());
    }
  }
  // The poles lie on the axis: v is 0 there and the normal is still a unit
  // vector along the axis, found from a profile point off the axis.
  const Eval north = evaluate(s, M_PI / 2, 0.7);
  expectNear(north.normal, OdGeVector3d(0, 0, 1));
  const Eval south = evaluate(s, -M_PI / 2, 0.0);
  expectNear(south.normal, OdGeVector3d(0, 0, -1));
  EXPECT_NEAR(s.paramOf(OdGePoint3d(1, 2, 6)).y, 0.0, 1e-15);
  // Closed in v only.
  EXPECT_TRUE(s.isClosedInV());
  EXPECT_FALSE(s.isClosedInU());
}

TEST(OdGeRevolvedSurfaceTest, TorusAndApexNormals) {
  const OdGeRevolvedSurface t = torus();
  EXPECT_TRUE(t.isClosedInU());
  EXPECT_TRUE(t.isClosedInV());
  for (double u : {0.0, 1.0, 3.5}) {
    for (double v : {0.5, 2.0}) {
      const Eval e = evaluate(t, u, v);
      const double rr = 5 + std::cos(u);
      expectNear(e.point(), OdGePoint3d(rr * std::cos(v), rr * std::sin(v), std::sin(u)));
      expectNear(e.normal, OdGeVector3d(std::cos(u) * std::cos(v), std::cos(u) * std::sin(v), std::sin(u)));
      const OdGePoint2d uv = t.paramOf(e.point());
      EXPECT_NEAR(uv.y, v, 1e-9);
      expectNear(t.evalPoint(uv), e.point());
    }
  }
  // A cone whose profile starts on the axis: at the apex the normal comes
  // from a profile point off the axis and equals the normal along the
  // generator, (2, 0, -1)/√5 at v = 0.
  const OdGeRevolvedSurface cone(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 2)), OdGePoint3d::kOrigin,
                                 OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  const OdGeVector3d expected = OdGeVector3d(2, 0, -1) / std::sqrt(5.0);
  expectNear(evaluate(cone, 0.0, 0.0).normal, expected);
  expectNear(evaluate(cone, 0.5, 0.0).normal, expected);
  // A profile on the axis side x < 0 reports the same surface with the
  // normal still pointing away from the axis.
  const OdGeRevolvedSurface negative(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(-1, 0, 2)), OdGePoint3d::kOrigin,
                                     OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  expectNear(evaluate(negative, 0.0, M_PI).normal, expected);
  expectNear(evaluate(negative, 0.5, M_PI).normal, expected);
}

TEST(OdGeRevolvedSurfaceTest, AnglesEnvelopeAndClosure) {
  OdGeRevolvedSurface s = cylinder();
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  EXPECT_DOUBLE_EQ(u.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(u.upperBound(), 1.0);
  EXPECT_DOUBLE_EQ(v.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(v.upperBound(), kTwoPi);
  EXPECT_TRUE(s.isClosedInV(OdGeTolerance(0.0, 0.0)));
  s.setAngles(3, 1);
  s.getEnvelope(u, v);
  EXPECT_DOUBLE_EQ(v.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(v.upperBound(), 3.0);
  EXPECT_FALSE(s.isClosedInV());
  s.setAngles(0.0, kTwoPi - 1e-11);
  EXPECT_TRUE(s.isClosedInV(OdGeTolerance(1e-10, 1e-10)));
  EXPECT_FALSE(s.isClosedInV(OdGeTolerance(1e-12, 1e-12)));
  // set resets the angles.
  s.setAngles(1, 2);
  s.set(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1)), OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 5),
        OdGeVector3d::kXAxis);
  s.getEnvelope(u, v);
  EXPECT_DOUBLE_EQ(v.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(v.upperBound(), kTwoPi);
  expectNear(s.axisDirection(), OdGeVector3d::kZAxis, 1e-15);
  // setEnvelope narrows the profile and the angles.
  EXPECT_TRUE(s.setEnvelope(OdGeInterval(0.25, 0.5), OdGeInterval(2.0, 0.5)));
  s.getEnvelope(u, v);
  EXPECT_DOUBLE_EQ(u.lowerBound(), 0.25);
  EXPECT_DOUBLE_EQ(u.upperBound(), 0.5);
  EXPECT_DOUBLE_EQ(v.lowerBound(), 0.5);
  EXPECT_DOUBLE_EQ(v.upperBound(), 2.0);

  // Public construction with the angles reversed stores them ordered.
  const OdGeRevolvedSurface r(OdGeLineSeg3d(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 3)), OdGePoint3d(1, 1, 1),
                              OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 3.0, 1.0);
  r.getEnvelope(u, v);
  EXPECT_DOUBLE_EQ(v.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(v.upperBound(), 3.0);
  expectNear(r.basePoint(), OdGePoint3d(1, 1, 1), 0.0);
  expectNear(r.refDirection(), OdGeVector3d(2, 0, 0), 0.0);  // stored as given
  ASSERT_NE(r.profile(), nullptr);
  EXPECT_EQ(r.profile()->type(), OdGe::kLineSeg3d);

  // The period about the axis is a full turn only when the range closes.
  const OdGeRevolvedSurface full = sphere();
  const OdGeSurfaceImplAccess fa(implOf(full)), ra(implOf(r));
  double period = 0.0;
  EXPECT_TRUE(odGeSurfacePeriodIn(false, &fa, 1e-10, &period));
  EXPECT_EQ(period, kTwoPi);
  EXPECT_FALSE(odGeSurfacePeriodIn(false, &ra, 1e-10, &period));
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &fa, 1e-10, &period));
}

TEST(OdGeRevolvedSurfaceTest, PartialRangeParamsAndClosestPoints) {
  OdGeRevolvedSurface s = cylinder();
  s.setAngles(0.0, M_PI / 2);
  // An angle outside the range is clamped to the nearer end.
  EXPECT_NEAR(s.paramOf(OdGePoint3d(2 * std::cos(2.0), 2 * std::sin(2.0), 1.5)).y, M_PI / 2, 1e-12);
  EXPECT_NEAR(s.paramOf(OdGePoint3d(2 * std::cos(-0.3), 2 * std::sin(-0.3), 1.5)).y, 0.0, 1e-12);
  // Closest points outside the range lie on the nearer boundary line.
  expectNear(s.closestPointTo(OdGePoint3d(3, -1, 1)), OdGePoint3d(2, 0, 1));
  expectNear(s.closestPointTo(OdGePoint3d(-1, 3, 2)), OdGePoint3d(0, 2, 2));
  // Past the profile's end the closest point is on the end circle.
  expectNear(s.closestPointTo(OdGePoint3d(0, 4, 7)), OdGePoint3d(0, 2, 3));

  // A point across the axis from the profile, on a partial surface that
  // covers both sides: the opposite half-plane holds the nearer point.
  const OdGeRevolvedSurface half(OdGeLineSeg3d(OdGePoint3d(-2, 0, 0), OdGePoint3d(2, 0, 0)), OdGePoint3d::kOrigin,
                                 OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.0, 1.0);
  // A disc sector; the point at angle π + 0.5 lies on the x < 0 half.
  const OdGePoint3d p(std::cos(M_PI + 0.5), std::sin(M_PI + 0.5), 0.0);
  const OdGePoint2d uv = half.paramOf(p);
  expectNear(half.evalPoint(uv), p);
  EXPECT_NEAR(uv.y, 0.5, 1e-9);
  expectNear(half.closestPointTo(p + OdGeVector3d(0, 0, 1)), p);
}

TEST(OdGeRevolvedSurfaceTest, TransformsKeepShapeAndOutwardNormal) {
  const OdGeRevolvedSurface original = cylinder();
  struct Case {
    const char* name;
    OdGeMatrix3d xfm;
  };
  OdGeMatrix3d mirror, scaled, rotated;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(0.3, 0.2, 1.0)));
  scaled.setToScaling(2.5, OdGePoint3d(1, -1, 2));
  rotated = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0), OdGePoint3d(3, 0, 0)) * scaled * mirror;
  for (const Case& c : {Case{"mirror", mirror}, Case{"scale", scaled}, Case{"combined", rotated}}) {
    SCOPED_TRACE(c.name);
    OdGeRevolvedSurface s = original;
    s.transformBy(c.xfm);
    for (double u : {0.2, 0.8}) {
      for (double v : {0.4, 3.0}) {
        OdGePoint3d expected = original.evalPoint(OdGePoint2d(u, v));
        expected.transformBy(c.xfm);
        const Eval e = evaluate(s, u, v);
        expectNear(e.point(), expected);
        // The normal still points away from the axis.
        const OdGeVector3d radial =
            (e.point() - s.basePoint()) - s.axisDirection() * s.axisDirection().dotProduct(e.point() - s.basePoint());
        expectNear(e.normal, radial.normal());
      }
    }
  }
  // A shear leaves the surface unchanged.
  OdGeRevolvedSurface s = original;
  OdGeMatrix3d shear;
  shear.entry[0][1] = 0.5;
  s.transformBy(shear);
  EXPECT_TRUE(s.isEqualTo(original));
}

TEST(OdGeRevolvedSurfaceTest, EqualityCopiesAndAssignment) {
  const OdGeRevolvedSurface a = sphere();
  OdGeRevolvedSurface b = a;
  EXPECT_TRUE(a.isEqualTo(b));
  EXPECT_NE(a.profile(), b.profile());  // the copy owns its own profile
  b.setAngles(0, 1);
  EXPECT_FALSE(a.isEqualTo(b));
  OdGeRevolvedSurface c = cylinder();
  EXPECT_FALSE(a.isEqualTo(c));
  c = a;
  EXPECT_TRUE(c.isEqualTo(a));
  std::unique_ptr<OdGeEntity3d> copy(a.copy());
  EXPECT_TRUE(copy->isEqualTo(a));
  // A zero axis is reported.
  GeErrorCapture capture(true);
  EXPECT_THROW(OdGeRevolvedSurface(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1)), OdGePoint3d::kOrigin,
                                   OdGeVector3d(0, 0, 0), OdGeVector3d::kXAxis),
               GeReportedError);
}

TEST(OdGeRevolvedSurfaceTest, ExtentsAndIsoCurves) {
  OdGeRevolvedSurface s = cylinder();
  OdGeExtents3d ext;
  s.getGeomExtents(ext, OdGeUvBox());
  expectNear(ext.minPoint(), OdGePoint3d(-2, -2, 0));
  expectNear(ext.maxPoint(), OdGePoint3d(2, 2, 3));
  s.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 0.5), OdGeInterval(0.0, M_PI / 2)));
  expectNear(ext.minPoint(), OdGePoint3d(0, 0, 0));
  expectNear(ext.maxPoint(), OdGePoint3d(2, 2, 1.5));
  // In a frame turned a quarter about z, the extents come out in that frame.
  const OdGeMatrix3d frame = OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis);
  s.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, M_PI / 2)), &frame);
  expectNear(ext.minPoint(), OdGePoint3d(0, -2, 0));
  expectNear(ext.maxPoint(), OdGePoint3d(2, 0, 3));

  const OdGeRevolvedSurface sp = sphere(OdGePoint3d(0, 0, 1));
  std::unique_ptr<OdGeCurve3d> circle(sp.makeIsoparamCurve(true, M_PI / 6));
  ASSERT_NE(circle, nullptr);
  ASSERT_EQ(circle->type(), OdGe::kCircArc3d);
  const auto& arc = static_cast<const OdGeCircArc3d&>(*circle);
  EXPECT_NEAR(arc.radius(), 3 * std::cos(M_PI / 6), 1e-12);
  expectNear(arc.center(), OdGePoint3d(0, 0, 1 + 1.5));
  for (double v : {0.3, 2.0}) expectNear(circle->evalPoint(v), sp.evalPoint(OdGePoint2d(M_PI / 6, v)));
  std::unique_ptr<OdGeCurve3d> meridian(sp.makeIsoparamCurve(false, 1.0));
  ASSERT_NE(meridian, nullptr);
  for (double u : {-1.0, 0.2, 1.3}) expectNear(meridian->evalPoint(u), sp.evalPoint(OdGePoint2d(u, 1.0)));
  std::unique_ptr<OdGeCurve3d> generator(cylinder().makeIsoparamCurve(false, 2.0, OdGeInterval(0.25, 0.75)));
  ASSERT_NE(generator, nullptr);
  OdGeInterval range;
  generator->getInterval(range);
  EXPECT_NEAR(range.lowerBound(), 0.25, 1e-12);
  EXPECT_NEAR(range.upperBound(), 0.75, 1e-12);
  expectNear(generator->evalPoint(0.5), OdGePoint3d(2 * std::cos(2.0), 2 * std::sin(2.0), 1.5));
  // A range open at one end gives the ray of the generator from (or up to)
  // the surface point at the bounded end, z = 3u.
  const double gx = 2 * std::cos(2.0), gy = 2 * std::sin(2.0);
  for (const bool fromBelow : {true, false}) {
    std::unique_ptr<OdGeCurve3d> half(cylinder().makeIsoparamCurve(false, 2.0, OdGeInterval(fromBelow, 0.25)));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->type(), OdGe::kRay3d);
    OdGePoint3d end;
    ASSERT_TRUE(fromBelow ? half->hasStartPoint(end) : half->hasEndPoint(end));
    expectNear(end, OdGePoint3d(gx, gy, 0.75));
    EXPECT_EQ(half->isOn(OdGePoint3d(gx, gy, 40.0)), fromBelow);
    EXPECT_EQ(half->isOn(OdGePoint3d(gx, gy, -40.0)), !fromBelow);
  }
}

// A profile on the far side of the axis (x < 0): its circles and extents are
// those of the surface it sweeps.
TEST(OdGeRevolvedSurfaceTest, ProfileOnTheNegativeSide) {
  OdGeRevolvedSurface s(OdGeLineSeg3d(OdGePoint3d(-1, 0, 0), OdGePoint3d(-3, 0, 2)), OdGePoint3d(0, 0, 1),
                        OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  s.setAngles(0.0, M_PI / 2);
  std::unique_ptr<OdGeCurve3d> circle(s.makeIsoparamCurve(true, 0.5));
  ASSERT_NE(circle, nullptr);
  for (double v : {0.0, 0.6, M_PI / 2}) {
    const OdGePoint3d expected(-2 * std::cos(v), -2 * std::sin(v), 2);
    expectNear(s.evalPoint(OdGePoint2d(0.5, v)), expected);
    expectNear(circle->evalPoint(v), expected);
  }
  // The quarter at angles [0, π/2] with x from -3 to -1 covers the third
  // quadrant.
  OdGeExtents3d ext;
  s.getGeomExtents(ext, OdGeUvBox());
  expectNear(ext.minPoint(), OdGePoint3d(-3, -3, 1));
  expectNear(ext.maxPoint(), OdGePoint3d(0, 0, 3));
  // Its points round trip with the angle inside the range.
  const OdGePoint2d uv = s.paramOf(OdGePoint3d(-2 * std::cos(0.6), -2 * std::sin(0.6), 2));
  EXPECT_NEAR(uv.x, 0.5, 1e-9);
  EXPECT_NEAR(uv.y, 0.6, 1e-9);
}
