#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCompositeCurve3d.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/queries/internal/OdGeFittingEngine.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Projection {
  std::unique_ptr<OdGeCurve2d> curve;
  OdGeInterval range;
  bool ok = false;
};

Projection project(const OdGeCurve3d& c, const OdGeInterval& r, const OdGeSurface& s, uint32_t flags,
                   const OdGeTolerance& tol = OdGeTolerance(1e-10, 1e-10)) {
  Projection p;
  OdGeCurve2d* out = reinterpret_cast<OdGeCurve2d*>(1);  // must be overwritten
  p.ok = odGeProjectCurveOnSurface(c, r, s, out, p.range, tol, flags);
  p.curve.reset(out);
  return p;
}

const OdGeSurfaceImpl& implOf(const OdGeSurface& s) {
  return *static_cast<const OdGeSurfaceImpl*>(s.impl());
}

// The surface point of the 2d curve at t against the 3d curve at t.
double gapAt(const OdGeCurve3d& c, const OdGeSurface& s, const OdGeCurve2d& c2, double t) {
  return implOf(s).evalPoint(c2.evalPoint(t)).distanceTo(c.evalPoint(t));
}

// A 3d curve given by a 2d curve on the surface.
std::unique_ptr<OdGeCurve3d> onSurface(const OdGeCurve2dImpl& c, const OdGeSurface& s) {
  return std::unique_ptr<OdGeCurve3d>(odGeWrapCurve3d(new OdGeSurfaceCurve2dTo3dImpl(c, implOf(s))));
}

TEST(CurveProjection, LineOnPlaneMapsThroughThePlaneAxes) {
  // Plane point O + u (2, 0, 0) + v (0, 1, 0), O = (1, 2, 3).
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeLineSeg3d seg(OdGePoint3d(3, 2, 3), OdGePoint3d(1, 4, 3));
  OdGeInterval r;
  seg.getInterval(r);
  Projection p = project(seg, r, plane, 0);
  ASSERT_TRUE(p.ok);
  ASSERT_TRUE(p.curve);
  EXPECT_EQ(p.curve->type(), OdGe::kLineSeg2d);
  EXPECT_NEAR(p.range.lowerBound(), r.lowerBound(), 1e-15);
  EXPECT_NEAR(p.range.upperBound(), r.upperBound(), 1e-15);
  // (3, 2, 3) is (1, 0) and (1, 4, 3) is (0, 2); the image follows the 3d parameter.
  const double t = r.lowerBound() + 0.25 * (r.upperBound() - r.lowerBound());
  EXPECT_NEAR(p.curve->evalPoint(t).x, 0.75, 1e-12);
  EXPECT_NEAR(p.curve->evalPoint(t).y, 0.5, 1e-12);

  // An infinite line: an infinite 2d line with the unbounded range.
  const OdGeLine3d line(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 1, 0));
  OdGeInterval all;
  line.getInterval(all);
  p = project(line, all, plane, kOdGeProjSameParametrization);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kLine2d);
  EXPECT_FALSE(p.range.isBoundedBelow());
  EXPECT_FALSE(p.range.isBoundedAbove());
  for (double s : {-3.0, 0.0, 2.5}) EXPECT_LT(gapAt(line, plane, *p.curve, s), 1e-12) << s;

  // Off the plane by 1e-3: no image, from either method.
  const OdGeLineSeg3d above(OdGePoint3d(3, 2, 3.001), OdGePoint3d(1, 4, 3.001));
  above.getInterval(r);
  p = project(above, r, plane, 0);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
}

TEST(CurveProjection, ArcsOnPlanesBecomeArcsOrEllipses) {
  // Circles map to circles when the plane's axes are perpendicular and of
  // equal length, to ellipses otherwise; ellipses to ellipses. Every image
  // follows the 3d parameter (checked with bit 1 on).
  const OdGePlane square(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(-2, 0, 0));
  const OdGePlane stretched(OdGePoint3d(1, 2, 3), OdGeVector3d(3, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeCircArc3d up(OdGePoint3d(2, 3, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 1, 0), 1.5, 0.5, 4.0);
  const OdGeCircArc3d down(OdGePoint3d(2, 3, 3), OdGeVector3d(0, 0, -1), OdGeVector3d(1, 0, 0), 1.5, -1.0, 2.0);
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 1, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3.0, 1.0, 0.2, 5.0);
  struct Case {
    const OdGeCurve3d* curve;
    const OdGePlane* plane;
    OdGe::EntityKind kind;
  };
  for (const Case& c : {Case{&up, &square, OdGe::kCircArc2d}, Case{&down, &square, OdGe::kCircArc2d},
                        Case{&ellipse, &stretched, OdGe::kEllipArc2d}, Case{&ellipse, &square, OdGe::kEllipArc2d}}) {
    OdGeInterval r;
    c.curve->getInterval(r);
    Projection p = project(*c.curve, r, *c.plane, kOdGeProjSameParametrization | kOdGeProjSkipGeneric);
    ASSERT_TRUE(p.ok) << c.kind;
    EXPECT_EQ(p.curve->type(), c.kind);
    EXPECT_NEAR(p.range.lowerBound(), r.lowerBound(), 1e-12);
    EXPECT_NEAR(p.range.upperBound(), r.upperBound(), 1e-12);
    for (int i = 0; i <= 10; ++i) {
      const double t = r.lowerBound() + r.length() * i / 10.0;
      EXPECT_LT(gapAt(*c.curve, *c.plane, *p.curve, t), 1e-12) << c.kind << " " << t;
    }
  }
  // On the stretched plane the circle's image axes are skew: the ellipse is
  // taken on its principal axes, its parameter shifted.
  Projection skew = project(up, OdGeInterval(0.5, 4.0), stretched, kOdGeProjSkipGeneric);
  ASSERT_TRUE(skew.ok);
  EXPECT_EQ(skew.curve->type(), OdGe::kEllipArc2d);
  EXPECT_NEAR(skew.range.length(), 3.5, 1e-12);
  for (int i = 0; i <= 10; ++i) {
    const double f = i / 10.0;
    const OdGePoint2d uv = skew.curve->evalPoint(skew.range.lowerBound() + f * skew.range.length());
    EXPECT_LT(implOf(stretched).evalPoint(uv).distanceTo(up.evalPoint(0.5 + 3.5 * f)), 1e-12) << f;
  }
  // The circle of radius 1.5 on the square plane (axes of length 2) has radius 0.75.
  Projection p = project(up, OdGeInterval(0.5, 4.0), square, 0);
  ASSERT_TRUE(p.ok);
  EXPECT_NEAR(static_cast<const OdGeCircArc2d&>(*p.curve).radius(), 0.75, 1e-12);
}

TEST(CurveProjection, CompositeCurveOnPlaneChainsItsImages) {
  // A segment followed by a quarter circle on the plane z = 1 with unit axes,
  // where 2d and 3d arc lengths agree.
  OdGeCurve3dPtrArray list;
  list.append(OdGeCurve3dPtr(new OdGeLineSeg3d(OdGePoint3d(0, 0, 1), OdGePoint3d(2, 0, 1))));
  list.append(OdGeCurve3dPtr(
      new OdGeCircArc3d(OdGePoint3d(2, 1, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, -kPi / 2, 0.0)));
  const OdGeCompositeCurve3d composite(list);
  OdGeInterval r;
  composite.getInterval(r);
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  Projection p = project(composite, r, plane, kOdGeProjSameParametrization | kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kCompositeCrv2d);
  EXPECT_NEAR(p.range.upperBound(), 2 + kPi / 2, 1e-9);
  for (int i = 0; i <= 20; ++i) {
    const double t = r.lowerBound() + r.length() * i / 20.0;
    EXPECT_LT(gapAt(composite, plane, *p.curve, t), 1e-9) << t;
  }
  // Not on other surfaces, and not when a piece leaves the plane.
  const OdGeSphere sphere(2.0, OdGePoint3d(0, 0, 0));
  EXPECT_FALSE(project(composite, r, sphere, kOdGeProjSkipGeneric).ok);
  const OdGePlane lower(OdGePoint3d(0, 0, 0.5), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  EXPECT_FALSE(project(composite, r, lower, 0).ok);
}

TEST(CurveProjection, BothMethodsSkippedOrBadRangesFail) {
  const OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  Projection p = project(seg, OdGeInterval(0.0, 1.0), plane, kOdGeProjSkipAnalytic | kOdGeProjSkipGeneric);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
  // NaN range ends and NaN tolerances give no curve.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const OdGeSphere sphere(2.0, OdGePoint3d(0, 0, 0));
  const OdGeCircArc3d lat(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), std::sqrt(3.0), 0.0, 1.0);
  for (uint32_t flags : {0u, unsigned(kOdGeProjSkipAnalytic)}) {
    p = project(lat, OdGeInterval(nan, 1.0), sphere, flags);
    EXPECT_FALSE(p.ok) << flags;
    EXPECT_FALSE(p.curve) << flags;
    p = project(lat, OdGeInterval(0.0, 1.0), sphere, flags, OdGeTolerance(nan, nan));
    EXPECT_FALSE(p.ok) << flags;
    EXPECT_FALSE(p.curve) << flags;
  }
  p = project(seg, OdGeInterval(nan, nan), plane, kOdGeProjSkipAnalytic);
  EXPECT_FALSE(p.ok);
  // A curve with a NaN point.
  const OdGeLineSeg3d bad(OdGePoint3d(0, 0, 0), OdGePoint3d(nan, 1, 0));
  for (uint32_t flags : {0u, unsigned(kOdGeProjSkipAnalytic)}) {
    EXPECT_FALSE(project(bad, OdGeInterval(0.0, 1.0), plane, flags).ok) << flags;
    EXPECT_FALSE(project(bad, OdGeInterval(0.0, 1.0), sphere, flags).ok) << flags;
  }
}

TEST(CurveProjection, LatitudeCircleOnSphereIsALongitudeSegment) {
  // Sphere of radius 2 about (1, 1, 1): the circle at height 1 above the
  // centre has radius √3 and latitude π/6.
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 1, 1));
  for (double nz : {1.0, -1.0}) {
    const OdGeCircArc3d arc(OdGePoint3d(1, 1, 2), OdGeVector3d(0, 0, nz), OdGeVector3d(1, 0, 0), std::sqrt(3.0), 0.5,
                            2.0);
    const OdGeInterval r(0.5, 2.0);
    Projection p = project(arc, r, sphere, kOdGeProjSkipGeneric);
    ASSERT_TRUE(p.ok) << nz;
    EXPECT_EQ(p.curve->type(), OdGe::kLineSeg2d);
    // Constant latitude, longitude over 1.5 radians, running with the arc.
    for (double f : {0.0, 0.3, 1.0}) {
      const OdGePoint2d uv = p.curve->evalPoint(p.range.lowerBound() + f * p.range.length());
      EXPECT_NEAR(uv.x, kPi / 6, 1e-9);
      const OdGePoint3d want = arc.evalPoint(0.5 + f * 1.5);
      EXPECT_LT(implOf(sphere).evalPoint(uv).distanceTo(want), 1e-9) << nz << " " << f;
    }
  }
}

TEST(CurveProjection, HalfMeridianOfSphereFromPoleToPole) {
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 1, 1));
  // Normal -y and reference x: the point at t is the centre + 2 (cos t, 0, sin t).
  const OdGeCircArc3d meridian(OdGePoint3d(1, 1, 1), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 2.0, -kPi / 2,
                               kPi / 2);
  Projection p = project(meridian, OdGeInterval(-kPi / 2, kPi / 2), sphere, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kLineSeg2d);
  // Latitude from -π/2 to π/2 at longitude 0, starting at the south pole.
  OdGePoint2d a = p.curve->evalPoint(p.range.lowerBound()), b = p.curve->evalPoint(p.range.upperBound());
  EXPECT_NEAR(a.x, -kPi / 2, 1e-9);
  EXPECT_NEAR(b.x, kPi / 2, 1e-9);
  EXPECT_NEAR(p.curve->evalPoint(0.5 * (p.range.lowerBound() + p.range.upperBound())).y, 0.0, 1e-9);
  // The same half meridian about a far centre, where the middle's latitude
  // carries rounding.
  const OdGeSphere far(3.0, OdGePoint3d(1e3, -2e3, 7e2));
  const OdGeCircArc3d farMeridian(OdGePoint3d(1e3, -2e3, 7e2), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 3.0,
                                  -kPi / 2, kPi / 2);
  EXPECT_TRUE(project(farMeridian, OdGeInterval(-kPi / 2, kPi / 2), far, kOdGeProjSkipGeneric).ok);
  // A meridian arc longer than π is left to the other methods.
  p = project(meridian, OdGeInterval(-kPi / 2, kPi / 2 + 0.5), sphere, kOdGeProjSkipGeneric);
  EXPECT_FALSE(p.ok);
  // An arc off centre by more than the tolerance is not a meridian.
  const OdGeCircArc3d off(OdGePoint3d(1, 1.001, 1), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 2.0, -1.0, 1.0);
  p = project(off, OdGeInterval(-1.0, 1.0), sphere, kOdGeProjSkipGeneric);
  EXPECT_FALSE(p.ok);
}

TEST(CurveProjection, CircleOnCylinderIsASegmentAtConstantU) {
  // Cylinder of radius 2 about the z axis through (1, 2, 3).
  const OdGeCylinder cylinder(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  for (double nz : {1.0, -1.0}) {
    const OdGeCircArc3d circle(OdGePoint3d(1, 2, 5), OdGeVector3d(0, 0, nz), OdGeVector3d(1, 0, 0), 2.0, 0.3, 1.8);
    Projection p = project(circle, OdGeInterval(0.3, 1.8), cylinder, kOdGeProjSkipGeneric);
    ASSERT_TRUE(p.ok) << nz;
    EXPECT_TRUE(p.curve->type() == OdGe::kLineSeg2d || p.curve->type() == OdGe::kLine2d);
    const OdGePoint2d a = p.curve->evalPoint(p.range.lowerBound()), b = p.curve->evalPoint(p.range.upperBound());
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(std::fabs(b.y - a.y), 1.5, 1e-9);
    for (double f : {0.0, 0.4, 1.0}) {
      const OdGePoint2d uv = p.curve->evalPoint(p.range.lowerBound() + f * p.range.length());
      EXPECT_LT(implOf(cylinder).evalPoint(uv).distanceTo(circle.evalPoint(0.3 + 1.5 * f)), 1e-9) << nz << " " << f;
    }
  }
  // Off the axis by 1e-3 the closed form does not apply.
  const OdGeCircArc3d off(OdGePoint3d(1.001, 2, 5), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, 0.3, 1.8);
  EXPECT_FALSE(project(off, OdGeInterval(0.3, 1.8), cylinder, kOdGeProjSkipGeneric).ok);
}

TEST(CurveProjection, RulingsOfCylindersAndCones) {
  const OdGeCylinder cylinder(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  // A segment on the generator through (3, 2, z) and the infinite line on it.
  const OdGeLineSeg3d seg(OdGePoint3d(3, 2, 1), OdGePoint3d(3, 2, 6));
  Projection p = project(seg, OdGeInterval(0.0, 1.0), cylinder, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kLineSeg2d);
  for (double f : {0.0, 0.5, 1.0})
    EXPECT_LT(implOf(cylinder)
                  .evalPoint(p.curve->evalPoint(p.range.lowerBound() + f * p.range.length()))
                  .distanceTo(seg.evalPoint(f)),
              1e-9)
        << f;
  const OdGeLine3d line(OdGePoint3d(3, 2, 1), OdGeVector3d(0, 0, 1));
  OdGeInterval all;
  line.getInterval(all);
  p = project(line, all, cylinder, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kLine2d);
  EXPECT_FALSE(p.range.isBoundedBelow());
  for (double t : {-5.0, 0.0, 7.0}) EXPECT_LT(gapAt(line, cylinder, *p.curve, t), 1e-9) << t;
  // A line across the axis is no ruling.
  const OdGeLineSeg3d across(OdGePoint3d(3, 2, 1), OdGePoint3d(-1, 2, 1));
  EXPECT_FALSE(project(across, OdGeInterval(0.0, 1.0), cylinder, kOdGeProjSkipGeneric).ok);

  // Cone: the segment from a surface point to the apex keeps that point's v.
  const OdGeCone cone(std::sqrt(0.5), std::sqrt(0.5), OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d(0, 0, 1));
  const OdGeConeImpl& ci = static_cast<const OdGeConeImpl&>(implOf(cone));
  const OdGePoint3d apex = ci.apex();
  const OdGePoint3d onCone = ci.evalPoint(OdGePoint2d(0.5 * ci.apexParam(), 0.7));
  for (bool toApex : {true, false}) {
    const OdGeLineSeg3d ruling(toApex ? onCone : apex, toApex ? apex : onCone);
    p = project(ruling, OdGeInterval(0.0, 1.0), cone, kOdGeProjSkipGeneric);
    ASSERT_TRUE(p.ok) << toApex;
    const OdGePoint2d a = p.curve->evalPoint(p.range.lowerBound()), b = p.curve->evalPoint(p.range.upperBound());
    EXPECT_NEAR(a.y, 0.7, 1e-9) << toApex;
    EXPECT_NEAR(b.y, 0.7, 1e-9) << toApex;
    for (double f : {0.0, 0.3, 1.0})
      EXPECT_LT(
          ci.evalPoint(p.curve->evalPoint(p.range.lowerBound() + f * p.range.length())).distanceTo(ruling.evalPoint(f)),
          1e-9)
          << toApex << " " << f;
  }
}

TEST(CurveProjection, CurveDefinedOnTheSameSurfaceGivesItsOwnImage) {
  // A helix-like curve given by the 2d segment (0.2 + t, -1 + 0.5 t) on a
  // cylinder: the image is a copy of that segment over the 3d range.
  const OdGeCylinder cylinder(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  const OdGeLineSeg2dImpl line(OdGePoint2d(0.2, -1.0), OdGeVector2d(1.0, 0.5));
  const std::unique_ptr<OdGeCurve3d> curve = onSurface(line, cylinder);
  Projection p = project(*curve, OdGeInterval(0.0, 1.0), cylinder, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kLineSeg2d);
  EXPECT_EQ(p.range.lowerBound(), 0.0);
  EXPECT_EQ(p.range.upperBound(), 1.0);
  EXPECT_EQ(p.curve->evalPoint(0.5), OdGePoint2d(0.7, -0.75));
  // The same cylinder cut to a height that holds the curve is the same
  // surface given another box.
  const OdGeCylinder cut(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                         OdGeInterval(-5.0, 5.0), -kPi, kPi);
  const std::unique_ptr<OdGeCurve3d> onCut = onSurface(line, cut);
  p = project(*onCut, OdGeInterval(0.0, 1.0), cylinder, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->evalPoint(0.5), OdGePoint2d(0.7, -0.75));
  // A curve on a cylinder of another radius is no curve of this one.
  const OdGeCylinder wider(3.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  const std::unique_ptr<OdGeCurve3d> onWider = onSurface(line, wider);
  EXPECT_FALSE(project(*onWider, OdGeInterval(0.0, 1.0), cylinder, kOdGeProjSkipGeneric).ok);
}

TEST(CurveProjection, TorusLatitudeAndTubeCircles) {
  // Major radius 3, minor 1 about z: u runs about the axis, v about the tube.
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeCircArc3d top(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 3.0, 0.2, 1.2);
  Projection p = project(top, OdGeInterval(0.2, 1.2), torus, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  for (double f : {0.0, 0.5, 1.0}) {
    const OdGePoint2d uv = p.curve->evalPoint(p.range.lowerBound() + f * p.range.length());
    EXPECT_NEAR(uv.y, kPi / 2, 1e-9);
    EXPECT_LT(implOf(torus).evalPoint(uv).distanceTo(top.evalPoint(0.2 + f)), 1e-9);
  }
  // The tube circle in the plane y = 0 around (3, 0, 0).
  const OdGeCircArc3d tube(OdGePoint3d(3, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0), 1.0, -1.0, 0.5);
  p = project(tube, OdGeInterval(-1.0, 0.5), torus, kOdGeProjSkipGeneric);
  ASSERT_TRUE(p.ok);
  for (double f : {0.0, 0.5, 1.0}) {
    const OdGePoint2d uv = p.curve->evalPoint(p.range.lowerBound() + f * p.range.length());
    EXPECT_NEAR(uv.x, 0.0, 1e-9);
    EXPECT_LT(implOf(torus).evalPoint(uv).distanceTo(tube.evalPoint(-1.0 + 1.5 * f)), 1e-9);
  }
}

TEST(CurveProjection, NurbsOnPlaneAnalyticAndFittedAgreeWithPointProjection) {
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePoint3dArray pts;
  for (const OdGePoint3d& q :
       {OdGePoint3d(0, 0, 1), OdGePoint3d(1, 2, 1), OdGePoint3d(3, 2, 1), OdGePoint3d(4, 0, 1), OdGePoint3d(5, -1, 1)})
    pts.append(q);
  const double k[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  const OdGeNurbCurve3d nurb(3, odGeKnots(9, k, 1e-9), pts);
  const OdGeTolerance tol(1e-6, 1e-6);
  for (uint32_t flags : {unsigned(kOdGeProjSkipGeneric), unsigned(kOdGeProjSkipAnalytic)}) {
    // Over a part of the curve: the image is trimmed to it.
    const OdGeInterval r(0.1, 0.9);
    Projection p = project(nurb, r, plane, flags | kOdGeProjParametrize, tol);
    ASSERT_TRUE(p.ok) << flags;
    EXPECT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
    EXPECT_NEAR(p.range.lowerBound(), 0.1, 1e-9);
    EXPECT_NEAR(p.range.upperBound(), 0.9, 1e-9);
    for (int i = 0; i <= 40; ++i) {
      const double t = 0.1 + 0.8 * i / 40.0;
      const OdGePoint3d c = nurb.evalPoint(t);
      const OdGePoint2d uv = p.curve->evalPoint(t);
      // The plane's (u, v) of a point is its (x, y).
      EXPECT_NEAR(uv.x, c.x, 1e-6) << flags << " " << t;
      EXPECT_NEAR(uv.y, c.y, 1e-6) << flags << " " << t;
    }
  }
}

TEST(CurveProjection, FittedImageOnTorusFollowsTheCurveAcrossTheSeam) {
  // The curve runs along the 2d line (π - 0.5 + t, 0.3 + 0.4 t) on the torus,
  // crossing the seam u = ±π at t = 0.5.
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  OdGeLineSeg2dImpl line(OdGePoint2d(kPi - 0.5, 0.3), OdGeVector2d(1.0, 0.4));
  const std::unique_ptr<OdGeCurve3d> curve = onSurface(line, torus);
  const OdGeTolerance tol(1e-7, 1e-7);
  Projection p = project(*curve, OdGeInterval(0.0, 1.0), torus, kOdGeProjSkipAnalytic | kOdGeProjParametrize, tol);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
  EXPECT_NEAR(p.range.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(p.range.upperBound(), 1.0, 1e-12);
  const OdGePoint2d start = p.curve->evalPoint(0.0);
  for (int i = 0; i <= 50; ++i) {
    const double t = i / 50.0;
    EXPECT_LT(gapAt(*curve, torus, *p.curve, t), 2e-7) << t;
    // One continuous piece: the known image moved by the start's whole turns.
    const OdGePoint2d uv = p.curve->evalPoint(t);
    const double shift = start.x - (kPi - 0.5);
    EXPECT_NEAR(std::remainder(shift, 2 * kPi), 0.0, 1e-9);
    EXPECT_NEAR(uv.x, kPi - 0.5 + t + shift, 1e-6) << t;
    EXPECT_NEAR(uv.y, 0.3 + 0.4 * t, 1e-6) << t;
  }
}

TEST(CurveProjection, CurveFromPoleToPoleIsFittedInHalves) {
  // On a sphere: latitude t from -π/2 to π/2 while the longitude turns.
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 1, 1));
  OdGeLineSeg2dImpl line(OdGePoint2d(-kPi / 2, 0.2), OdGeVector2d(kPi, 1.0));
  const std::unique_ptr<OdGeCurve3d> curve = onSurface(line, sphere);
  const OdGeTolerance tol(1e-7, 1e-7);
  Projection p = project(*curve, OdGeInterval(0.0, 1.0), sphere, kOdGeProjSkipAnalytic, tol);
  ASSERT_TRUE(p.ok);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    EXPECT_LT(gapAt(*curve, sphere, *p.curve, t), 2e-7) << t;
    if (i > 0 && i < 40) {
      EXPECT_NEAR(p.curve->evalPoint(t).y, 0.2 + t, 1e-5) << t;
    }
  }
  // Ending at one pole only: fitted whole from the regular end.
  p = project(*curve, OdGeInterval(0.25, 1.0), sphere, kOdGeProjSkipAnalytic, tol);
  ASSERT_TRUE(p.ok);
  for (int i = 0; i <= 20; ++i) EXPECT_LT(gapAt(*curve, sphere, *p.curve, 0.25 + 0.75 * i / 20.0), 2e-7) << i;
}

TEST(CurveProjection, TiltedCircleOnSphereIsFittedWithinTheTolerance) {
  // A plane section of the sphere that is no latitude circle: its image is
  // not polynomial, so the fit must subdivide. Also at drawing coordinates
  // near 1e6.
  OdGeVector3d n(0.3, 0.2, 1.0);
  n.normalize();
  struct Case {
    OdGePoint3d centre;
    double radius, offset, tol;
  };
  for (const Case& c :
       {Case{OdGePoint3d(1, 1, 1), 2.0, 1.0, 1e-8}, Case{OdGePoint3d(1e6, 1e6, 0), 1000.0, 500.0, 1e-6}}) {
    const OdGeSphere sphere(c.radius, c.centre);
    const OdGeCircArc3d arc(c.centre + n * c.offset, n, n.perpVector(),
                            std::sqrt(c.radius * c.radius - c.offset * c.offset), 0.0, 2 * kPi);
    const OdGeInterval r(0.0, 2 * kPi);
    Projection p = project(arc, r, sphere, kOdGeProjParametrize, OdGeTolerance(c.tol, c.tol));
    ASSERT_TRUE(p.ok) << c.radius;
    EXPECT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
    EXPECT_NEAR(p.range.lowerBound(), 0.0, 1e-12);
    EXPECT_NEAR(p.range.upperBound(), 2 * kPi, 1e-12);
    double worst = 0.0;
    for (int i = 0; i <= 400; ++i) worst = std::max(worst, gapAt(arc, sphere, *p.curve, 2 * kPi * i / 400.0));
    EXPECT_LT(worst, 1.5 * c.tol) << c.radius;
    // Point by point: the image at t is the sphere's (u, v) of the arc's point.
    for (double t : {0.3, 2.0, 4.4}) {
      const OdGePoint2d uv = implOf(sphere).paramOf(&sphere, arc.evalPoint(t));
      const OdGePoint2d got = p.curve->evalPoint(t);
      EXPECT_NEAR(got.x, uv.x, 10 * c.tol / c.radius) << t;
      EXPECT_NEAR(std::remainder(got.y - uv.y, 2 * kPi), 0.0, 10 * c.tol / c.radius) << t;
    }
  }
}

TEST(CurveProjection, RationalNurbsEllipseOnCylinderAroundTheSeam) {
  // The plane z = 3 + (x - 1)/2 cuts the cylinder of radius 2 about the z
  // axis through (1, 2, 3) in the ellipse (1 + 2 cos t, 2 + 2 sin t, 3 + cos t),
  // held as a rational NURBS curve; the whole turn crosses the seam.
  const OdGeCylinder cylinder(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  const OdGeEllipArc3d ellipse(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 1).normal(), OdGeVector3d(0, 1, 0),
                               std::sqrt(5.0), 2.0, 0.0, 2 * kPi);
  const OdGeNurbCurve3d nurb(ellipse);
  OdGeInterval r;
  nurb.getInterval(r);
  const OdGeTolerance tol(1e-7, 1e-7);
  Projection p = project(nurb, r, cylinder, kOdGeProjParametrize, tol);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
  double previous = p.curve->evalPoint(r.lowerBound()).y;
  for (int i = 0; i <= 200; ++i) {
    const double t = r.lowerBound() + r.length() * i / 200.0;
    const OdGePoint3d c = nurb.evalPoint(t);
    EXPECT_NEAR(c.z, 3 + 0.5 * (c.x - 1), 1e-12);  // the curve is the ellipse
    EXPECT_LT(gapAt(nurb, cylinder, *p.curve, t), 1.5e-7) << t;
    // Point by point: the cylinder's (u, v) of the curve point, v up to turns.
    const OdGePoint2d uv = implOf(cylinder).paramOf(&cylinder, c);
    const OdGePoint2d got = p.curve->evalPoint(t);
    EXPECT_NEAR(got.x, uv.x, 1e-6) << t;
    EXPECT_NEAR(std::remainder(got.y - uv.y, 2 * kPi), 0.0, 1e-6) << t;
    // No jump at the seam: v moves steadily through one whole turn.
    EXPECT_LT(std::fabs(got.y - previous), 0.1) << t;
    previous = got.y;
  }
  EXPECT_NEAR(std::fabs(p.curve->evalPoint(r.upperBound()).y - p.curve->evalPoint(r.lowerBound()).y), 2 * kPi, 1e-6);
}

TEST(CurveProjection, CurveOffTheSurfaceIsRefused) {
  const OdGeSphere sphere(2.0, OdGePoint3d(0, 0, 0));
  // A chord of the sphere's equator runs inside it.
  const OdGeLineSeg3d chord(OdGePoint3d(2, 0, 0), OdGePoint3d(0, 2, 0));
  Projection p = project(chord, OdGeInterval(0.0, 1.0), sphere, 0, OdGeTolerance(1e-6, 1e-6));
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
  // A latitude circle lifted off the sphere by 1e-4.
  const OdGeCircArc3d lifted(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), std::sqrt(3.0) + 1e-4,
                             0.0, 1.0);
  p = project(lifted, OdGeInterval(0.0, 1.0), sphere, kOdGeProjSkipAnalytic, OdGeTolerance(1e-6, 1e-6));
  EXPECT_FALSE(p.ok);
}

TEST(CurveProjection, SameParametrizationCheckRejectsAnotherParameter) {
  // The latitude image is a segment over [0, 1] while the arc runs over
  // [0.5, 2]: with bit 1 it fails, and the generic fit follows the arc.
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 1, 1));
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 2), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), std::sqrt(3.0), 0.5, 2.0);
  Projection p = project(arc, OdGeInterval(0.5, 2.0), sphere, kOdGeProjSameParametrization | kOdGeProjSkipGeneric);
  EXPECT_FALSE(p.ok);
  p = project(arc, OdGeInterval(0.5, 2.0), sphere, kOdGeProjSameParametrization, OdGeTolerance(1e-7, 1e-7));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
  EXPECT_NEAR(p.range.lowerBound(), 0.5, 1e-12);
  for (double t : {0.5, 0.9, 1.7, 2.0}) EXPECT_LT(gapAt(arc, sphere, *p.curve, t), 2e-7) << t;
}

// A source with a jump the fit cannot follow.
class JumpSource : public OdGeFitSource2d {
public:
  Status evaluate(double t, const OdGePoint2d*, OdGePoint2d& p, OdGeVector2d& d) override {
    p = OdGePoint2d(t, t < 0.3 ? t : t + 1.0);
    d = OdGeVector2d(1.0, 1.0);
    return kOk;
  }
  double deviation(double t, const OdGePoint2d& q) override {
    OdGePoint2d p;
    OdGeVector2d d;
    evaluate(t, nullptr, p, d);
    return p.distanceTo(q);
  }
};

TEST(FittingEngine, CodesAndRecord) {
  JumpSource jump;
  OdGeFittedCurve2d fit;
  EXPECT_EQ(odGeFittingEngine(jump, 0.0, 1.0, 1e-9, fit), kOdGeFitCannotAdvance);
  EXPECT_TRUE(fit.points.empty());
  // Backwards from 0.29, before the jump: parameter s = 0.29 - t on [0, 0.29].
  ASSERT_EQ(odGeFittingEngine(jump, 0.29, 0.0, 1e-9, fit), kOdGeFitOk);
  EXPECT_EQ(fit.knots.size(), fit.points.size() + 4);
  EXPECT_EQ(fit.knots.front(), 0.0);
  EXPECT_NEAR(fit.knots.back(), 0.29, 1e-15);
  EXPECT_EQ(fit.points.front(), OdGePoint2d(0.29, 0.29));
  EXPECT_NEAR(fit.points.back().x, 0.0, 1e-15);
  EXPECT_NEAR(fit.points.back().y, 0.0, 1e-15);
  // The inner control points lie on the line too, a third of a span along.
  EXPECT_NEAR(fit.points[1].x, fit.points[1].y, 1e-15);
  EXPECT_EQ(odGeFittingEngine(jump, 1.0, 1.0, 1e-9, fit), kOdGeFitFailed);
  EXPECT_EQ(odGeFittingEngine(jump, 0.0, std::numeric_limits<double>::infinity(), 1e-9, fit), kOdGeFitFailed);
}

}  // namespace
