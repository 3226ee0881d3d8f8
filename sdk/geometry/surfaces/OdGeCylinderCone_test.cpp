#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/surfaces/OdGeEllipCone.h"
#include "sdk/geometry/surfaces/OdGeEllipCylinder.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/common/OdGePointOnSurface.h"

namespace {

void expectNear(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

void expectNear(const OdGeVector3d& p, const OdGeVector3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// Central differences of the points against the first derivatives.
void expectDerivatives(const OdGeSurface& s, const OdGePoint2d& uv) {
  OdGeVector3dArray d;
  s.evalPoint(uv, 1, d);
  const double h = 1e-6;
  const OdGeVector3d du =
      (s.evalPoint(OdGePoint2d(uv.x + h, uv.y)) - s.evalPoint(OdGePoint2d(uv.x - h, uv.y))) / (2 * h);
  const OdGeVector3d dv =
      (s.evalPoint(OdGePoint2d(uv.x, uv.y + h)) - s.evalPoint(OdGePoint2d(uv.x, uv.y - h))) / (2 * h);
  expectNear(d[0], du, 1e-7);
  expectNear(d[1], dv, 1e-7);
}

// Radius 3 about z through (1, 2, 3), height [0, 6], half turn [0, π].
OdGeCylinder halfCylinder() {
  return OdGeCylinder(3.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(0.0, 6.0),
                      0.0, M_PI);
}

const double kRoot3 = std::sqrt(3.0);

// Half angle 30 degrees, opening along z, unit base radius at the origin.
OdGeCone cone30() {
  return OdGeCone(kRoot3 / 2, 0.5, OdGePoint3d::kOrigin, 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                  OdGeInterval(-3.0, 1.0), -M_PI, M_PI);
}

}  // namespace

TEST(OdGeCylinderTest, DefaultsPointsNormalsAndParameters) {
  const OdGeCylinder d;
  EXPECT_EQ(d.type(), OdGe::kCylinder);
  EXPECT_EQ(d.radius(), 2.0);
  EXPECT_EQ(d.uScale(), 2.0);
  // w = (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  expectNear(d.evalPoint(OdGePoint2d(1.0, M_PI / 2)), OdGePoint3d(0, 2, -2));
  OdGeInterval u, v;
  d.getEnvelope(u, v);
  EXPECT_FALSE(u.isBoundedBelow());
  EXPECT_TRUE(d.isClosedInV());
  EXPECT_FALSE(d.isClosedInU());

  const OdGeCylinder c = halfCylinder();
  const OdGePoint2d uv(1.0, M_PI / 3);
  const OdGePoint3d p(1 + 1.5, 2 + 3 * std::sin(M_PI / 3), 6);
  OdGeVector3dArray der;
  OdGeVector3d n;
  expectNear(c.evalPoint(uv, 1, der, n), p);
  expectNear(n, OdGeVector3d(0.5, std::sin(M_PI / 3), 0));
  expectNear(der[0], OdGeVector3d(0, 0, 3));
  expectDerivatives(c, uv);
  EXPECT_TRUE(c.isNormalReversed());  // d/du x d/dv points inwards
  const OdGePoint2d back = c.paramOf(p);
  EXPECT_NEAR(back.x, 1.0, 1e-12);
  EXPECT_NEAR(back.y, M_PI / 3, 1e-12);
  OdGePoint2d on;
  EXPECT_TRUE(c.isOn(p, on));
  EXPECT_FALSE(c.isOn(p + OdGeVector3d(0, 0, 4), on));  // above the height
  c.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 0.0);
  EXPECT_EQ(u.upperBound(), 2.0);
  EXPECT_FALSE(c.isClosedInV());

  // Angles in the gap (-π, 0): the nearer end side, below the start on a tie.
  struct Case {
    double angle, expected;
  };
  for (const Case& k : {Case{-M_PI / 3, -M_PI / 3}, Case{-2 * M_PI / 3, 4 * M_PI / 3}, Case{-M_PI / 2, -M_PI / 2}}) {
    const OdGePoint3d q(1 + 3 * std::cos(k.angle), 2 + 3 * std::sin(k.angle), 3);
    EXPECT_NEAR(c.paramOf(q).y, k.expected, 1e-12) << k.angle;
  }
  // With the envelope as box, the parameter is clamped into it.
  OdGeUvBox box;
  c.getEnvelope(box);
  const OdGePoint2d clamped =
      c.paramOf(OdGePoint3d(1 + 3 * std::cos(-M_PI / 3), 2 + 3 * std::sin(-M_PI / 3), 30), &box);
  EXPECT_NEAR(clamped.x, 2.0, 1e-12);
  EXPECT_NEAR(clamped.y, 0.0, 1e-12);
}

TEST(OdGeCylinderTest, ClosestPointsAndProjection) {
  const OdGeCylinder c = halfCylinder();
  // Radially outside at 45 degrees.
  const double a = M_PI / 4;
  expectNear(c.closestPointTo(OdGePoint3d(1 + 5 * std::cos(a), 2 + 5 * std::sin(a), 4)),
             OdGePoint3d(1 + 3 * std::cos(a), 2 + 3 * std::sin(a), 4));
  // Above the height: on the top section.
  expectNear(c.closestPointTo(OdGePoint3d(1, 7, 20)), OdGePoint3d(1, 5, 9));
  // In the gap: the nearer end generator; equidistant: the upper angle's.
  expectNear(c.closestPointTo(OdGePoint3d(2, 0, 4)), OdGePoint3d(4, 2, 4));
  expectNear(c.closestPointTo(OdGePoint3d(1, -5, 4)), OdGePoint3d(-2, 2, 4));
  OdGePointOnSurface pos;
  c.getClosestPointTo(OdGePoint3d(1 + 5 * std::cos(a), 2 + 5 * std::sin(a), 4), pos);
  EXPECT_EQ(pos.surface(), &c);
  EXPECT_NEAR(pos.parameter().y, a, 1e-12);
  expectNear(pos.point(), OdGePoint3d(1 + 3 * std::cos(a), 2 + 3 * std::sin(a), 4));
  EXPECT_NEAR(c.distanceTo(OdGePoint3d(1 + 5 * std::cos(a), 2 + 5 * std::sin(a), 4)), 2.0, 1e-12);

  OdGePoint3d q;
  EXPECT_TRUE(c.project(OdGePoint3d(1, -4, 5), q));  // the angle range is not consulted
  expectNear(q, OdGePoint3d(1, -1, 5));
  EXPECT_FALSE(c.project(OdGePoint3d(1, 2, 5), q));   // on the axis
  EXPECT_FALSE(c.project(OdGePoint3d(5, 2, 10), q));  // above the height
}

TEST(OdGeCylinderTest, SettersKeepOrientationAndHeightOrder) {
  OdGeCylinder c = halfCylinder();
  c.setOuterNormal(false);
  EXPECT_EQ(c.radius(), 3.0);
  EXPECT_FALSE(c.isOuterNormal());
  OdGeVector3dArray d;
  OdGeVector3d n;
  c.evalPoint(OdGePoint2d(1, 0), 1, d, n);
  expectNear(n, OdGeVector3d(-1, 0, 0));
  c.setOuterNormal(true);
  c.setRadius(-2.0);
  EXPECT_EQ(c.radius(), 2.0);
  EXPECT_TRUE(c.isOuterNormal());
  EXPECT_EQ(c.uScale(), 2.0);
  OdGeInterval u, v;
  c.getEnvelope(u, v);
  EXPECT_EQ(u.upperBound(), 3.0);
  c.setUScale(0.0);
  EXPECT_EQ(c.uScale(), 2.0);
  c.setUScale(-1.0);
  OdGeInterval h;
  c.getHeight(h);
  EXPECT_EQ(h.lowerBound(), 6.0);
  EXPECT_EQ(h.upperBound(), 0.0);
  c.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), -6.0);
  EXPECT_EQ(u.upperBound(), 0.0);
  EXPECT_EQ(c.heightAt(2.0), -2.0);
  // Angle spans: exactly 2π is kept, beyond it gives [-π, π].
  c.setAngles(2 * M_PI, 0.0);
  double s, e;
  c.getAngles(s, e);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 2 * M_PI);
  EXPECT_TRUE(c.isClosed());
  c.setAngles(0.0, 2 * M_PI + 2e-10);
  c.getAngles(s, e);
  EXPECT_EQ(s, -M_PI);
  EXPECT_EQ(e, M_PI);
  // A reference axis along the axis: the axis becomes perpendicular to it.
  const OdGeCylinder p(1.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGeInterval(), 0, 1);
  EXPECT_NEAR(p.axisOfSymmetry().dotProduct(p.refAxis()), 0.0, 1e-15);
  EXPECT_NEAR(p.axisOfSymmetry().length(), 1.0, 1e-15);
  EXPECT_TRUE(p.refAxis().isEqualTo(OdGeVector3d(0, 0, 1)));
  // A zero reference axis is reported.
  GeErrorCapture capture(false);
  OdGeCylinder z(1.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 1), OdGeVector3d(), OdGeInterval(), 0, 1);
  ASSERT_FALSE(capture.codes().empty());
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(OdGeCylinderTest, TransformsIsoCurvesAndExtents) {
  OdGeCylinder c = halfCylinder();
  const OdGeCylinder keep = c;
  OdGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  c.transformBy(stretch);
  EXPECT_TRUE(c.isEqualTo(keep));
  // A mirror in the plane x = 0 keeps every point's parameters and the orientation.
  OdGeMatrix3d mirror;
  mirror.entry[0][0] = -1.0;
  c.transformBy(mirror);
  EXPECT_TRUE(c.isOuterNormal());
  for (const OdGePoint2d uv : {OdGePoint2d(0.5, 0.3), OdGePoint2d(1.7, 2.9)}) {
    OdGePoint3d p = keep.evalPoint(uv);
    p.transformBy(mirror);
    expectNear(c.evalPoint(uv), p);
  }
  OdGeMatrix3d scale;
  scale.setToScaling(2.0, OdGePoint3d::kOrigin);
  c = keep;
  c.transformBy(scale);
  EXPECT_EQ(c.radius(), 6.0);
  expectNear(c.evalPoint(OdGePoint2d(1.0, 0.0)), OdGePoint3d(8, 4, 12));
  // An unbounded height stays unbounded.
  OdGeCylinder open(1.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 1));
  open.transformBy(scale);
  OdGeInterval h;
  open.getHeight(h);
  EXPECT_FALSE(h.isBoundedBelow());

  // Iso-curves: the section arc and the generator segment.
  std::unique_ptr<OdGeCurve3d> arc(keep.makeIsoparamCurve(true, 1.0));
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->type(), OdGe::kCircArc3d);
  expectNear(arc->evalPoint(2.0), keep.evalPoint(OdGePoint2d(1.0, 2.0)));
  std::unique_ptr<OdGeCurve3d> gen(keep.makeIsoparamCurve(false, 0.7));
  ASSERT_TRUE(gen);
  expectNear(gen->evalPoint(1.5), keep.evalPoint(OdGePoint2d(1.5, 0.7)));
  EXPECT_EQ(open.makeIsoparamCurve(true, 0.0, OdGeInterval(true, 0.0)), nullptr);

  // Extents of a quarter of the unit cylinder over [0, 2].
  const OdGeCylinder quarter(1.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                             OdGeInterval(0.0, 2.0), 0.0, M_PI / 2);
  OdGeExtents3d ext;
  quarter.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 2.0), OdGeInterval(0.0, M_PI / 2)));
  expectNear(ext.minPoint(), OdGePoint3d(0, 0, 0));
  expectNear(ext.maxPoint(), OdGePoint3d(1, 1, 2));
  EXPECT_FALSE(quarter.getPoles(nullptr, nullptr, nullptr, nullptr));
}

TEST(OdGeEllipCylinderTest, PointsNormalsAndParameters) {
  const OdGeEllipCylinder e(1.0, 2.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                            OdGeInterval(0.0, 4.0), -M_PI, M_PI);
  EXPECT_EQ(e.type(), OdGe::kEllipCylinder);
  EXPECT_EQ(e.radiusRatio(), 0.5);
  EXPECT_EQ(e.uScale(), 2.0);
  const OdGePoint2d uv(1.5, 2.0);
  OdGeVector3dArray d;
  OdGeVector3d n;
  const OdGePoint3d p = e.evalPoint(uv, 1, d, n);
  expectNear(p, OdGePoint3d(2 * std::cos(2.0), std::sin(2.0), 3.0));
  expectNear(n, OdGeVector3d(std::cos(2.0), 2 * std::sin(2.0), 0).normal());
  expectDerivatives(e, uv);
  const OdGePoint2d back = e.paramOf(p);
  EXPECT_NEAR(back.x, 1.5, 1e-12);
  EXPECT_NEAR(back.y, 2.0, 1e-12);
  // The closest point comes from the generic search.
  const OdGePoint3d out = p + n * 0.5;
  expectNear(e.closestPointTo(out), p, 1e-7);
  OdGePoint3d q;
  EXPECT_TRUE(e.project(p, q));
  expectNear(q, p);
  EXPECT_FALSE(e.project(OdGePoint3d(1, 0, 9), q));
}

TEST(OdGeConeTest, DefaultConeReachesItsApex) {
  const OdGeCone c;
  EXPECT_EQ(c.type(), OdGe::kCone);
  const double d = -2.0 * std::cos(M_PI / 4) / -std::sin(M_PI / 4);
  expectNear(c.apex(), OdGePoint3d(0, d, 0), 0.0);
  OdGeInterval h, u, v;
  c.getHeight(h);
  EXPECT_EQ(h.lowerBound(), 0.0);
  EXPECT_EQ(h.upperBound(), d);
  c.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 0.0);
  EXPECT_NEAR(u.upperBound(), std::sqrt(2.0), 1e-15);
  expectNear(c.evalPoint(OdGePoint2d(u.upperBound(), 1.0)), c.apex(), 1e-12);
  EXPECT_NEAR(c.halfAngle(), M_PI / 4, 1e-15);
  const OdGeCone s(std::sqrt(0.75), -0.5, OdGePoint3d::kOrigin, 1.0, OdGeVector3d::kZAxis);
  EXPECT_NEAR(s.halfAngle(), M_PI / 6, 1e-15);
  double cs, sn;
  s.getHalfAngle(cs, sn);
  EXPECT_EQ(sn, 0.5);
}

TEST(OdGeConeTest, PointsNormalsParametersAndApex) {
  const OdGeCone c = cone30();
  EXPECT_EQ(c.uScale(), 1.0);
  for (double u : {-1.5, -0.5, 0.0, 0.8})
    for (double v : {-2.0, 0.0, 1.0, 3.0}) {
      const OdGePoint3d p = c.evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(std::hypot(p.x, p.y), 1 + p.z / kRoot3, 1e-12);
      EXPECT_NEAR(p.z, u * kRoot3 / 2, 1e-15);
      const OdGePoint2d back = c.paramOf(p);
      EXPECT_NEAR(back.x, u, 1e-12);
      EXPECT_NEAR(back.y, v, 1e-12);
    }
  OdGeVector3dArray d;
  OdGeVector3d n;
  c.evalPoint(OdGePoint2d(0.5, 0.0), 1, d, n);
  expectNear(n, OdGeVector3d(kRoot3 / 2, 0, -0.5));
  expectDerivatives(c, OdGePoint2d(0.3, 0.7));
  expectNear(c.apex(), OdGePoint3d(0, 0, -kRoot3), 1e-15);
  EXPECT_NEAR(c.apexValue(), -2.0, 1e-15);
  // The height is cut at the apex.
  OdGeInterval h;
  c.getHeight(h);
  EXPECT_NEAR(h.lowerBound(), -kRoot3, 1e-15);
  EXPECT_EQ(h.upperBound(), 1.0);
  // The apex is the pole at constant u.
  OdGeDoubleArray up;
  OdGePoint3dArray upt;
  EXPECT_TRUE(c.getPoles(&up, nullptr, &upt, nullptr));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_NEAR(up[0], -2.0, 1e-15);
  expectNear(upt[0], c.apex(), 1e-15);
}

TEST(OdGeConeTest, ProjectionClosestPointAndTransforms) {
  const OdGeCone c = cone30();
  const OdGePoint3d A = c.apex();
  const OdGeVector3d g(0.5, 0, kRoot3 / 2);  // the generator at v = 0 from the apex
  OdGePoint3d q;
  EXPECT_TRUE(c.project(A, q));
  expectNear(q, A, 0.0);
  EXPECT_FALSE(c.project(OdGePoint3d(0, 0, -5), q));
  EXPECT_TRUE(c.project(OdGePoint3d(2, 0, 0), q));
  expectNear(q, A + g * ((OdGePoint3d(2, 0, 0) - A).dotProduct(g)));
  // Closest point on the bounded generator.
  expectNear(c.closestPointTo(OdGePoint3d(3, 0, 0)), A + g * 3.0);
  // Beyond the top section: the segment's end.
  expectNear(c.closestPointTo(OdGePoint3d(10, 0, 10)), c.evalPoint(OdGePoint2d(2.0 / kRoot3, 0.0)));

  OdGeCone m = c;
  OdGeMatrix3d mirror;
  mirror.entry[2][2] = -1.0;
  m.transformBy(mirror);
  EXPECT_TRUE(m.isOuterNormal());
  for (const OdGePoint2d uv : {OdGePoint2d(0.5, 0.3), OdGePoint2d(-1.0, 2.0)}) {
    OdGePoint3d p = c.evalPoint(uv);
    p.transformBy(mirror);
    expectNear(m.evalPoint(uv), p);
  }
  std::unique_ptr<OdGeCurve3d> section(c.makeIsoparamCurve(true, 0.5));
  ASSERT_TRUE(section);
  expectNear(section->evalPoint(1.0), c.evalPoint(OdGePoint2d(0.5, 1.0)));
  OdGeExtents3d ext;
  c.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(-M_PI, M_PI)));
  const double r1 = c.evalPoint(OdGePoint2d(1.0, 0.0)).x;
  expectNear(ext.maxPoint(), OdGePoint3d(r1, r1, kRoot3 / 2));
  expectNear(ext.minPoint(), OdGePoint3d(-r1, -r1, 0));
}

TEST(OdGeEllipConeTest, SectionsParametersAndDefaults) {
  const OdGeEllipCone d;
  double cs, sn;
  d.getHalfAngle(cs, sn);
  EXPECT_LT(sn, 0.0);
  OdGeInterval h;
  d.getHeight(h);
  EXPECT_EQ(h.lowerBound(), 0.0);
  EXPECT_NEAR(h.upperBound(), 1.0, 1e-15);
  // Minor 1, major 2 about z, opening upwards at 45 degrees.
  const double c = M_SQRT1_2;
  const OdGeEllipCone e(c, c, OdGePoint3d::kOrigin, 1.0, 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                        OdGeInterval(0.0, 2.0), -M_PI, M_PI);
  for (double u : {0.0, 0.5, 1.0})
    for (double v : {-2.5, 0.3, 1.9}) {
      const OdGePoint3d p = e.evalPoint(OdGePoint2d(u, v));
      const double rho = 2 + u * 2 * c;
      EXPECT_NEAR(p.x * p.x / (rho * rho) + 4 * p.y * p.y / (rho * rho), 1.0, 1e-12);
      const OdGePoint2d back = e.paramOf(p);
      EXPECT_NEAR(back.x, u, 1e-12);
      EXPECT_NEAR(back.y, v, 1e-12);
      expectDerivatives(e, OdGePoint2d(u, v));
    }
  OdGeVector3dArray der;
  OdGeVector3d n;
  const OdGePoint3d p = e.evalPoint(OdGePoint2d(0.5, 0.3), 1, der, n);
  EXPECT_NEAR(n.dotProduct(der[0]), 0.0, 1e-12);
  EXPECT_NEAR(n.dotProduct(der[1]), 0.0, 1e-12);
  EXPECT_GT(n.dotProduct(OdGeVector3d(p.x, p.y, 0)), 0.0);  // outward
  EXPECT_EQ(e.type(), OdGe::kEllipCone);
  // A zero sine has no apex: reported, 0.
  GeErrorCapture capture(false);
  const OdGeEllipCone flat(1.0, 0.0, OdGePoint3d::kOrigin, 1.0, 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                           OdGeInterval(-1.0, 1.0), -M_PI, M_PI);
  EXPECT_EQ(flat.apexParam(), 0.0);
  ASSERT_EQ(capture.codes().size(), 1u);
}

TEST(OdGeCylinderTest, EqualityEnvelopeAndBadInput) {
  const OdGeCylinder a = halfCylinder();
  OdGeCylinder b = halfCylinder();
  EXPECT_TRUE(a.isEqualTo(b));
  b.setOuterNormal(false);
  EXPECT_FALSE(a.isEqualTo(b));  // signed radius
  EXPECT_FALSE(a.isEqualTo(OdGeEllipCylinder(3.0, 3.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1))));
  // setEnvelope stores the height in length units.
  b = a;
  EXPECT_TRUE(b.setEnvelope(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, M_PI / 2)));
  OdGeInterval h;
  b.getHeight(h);
  EXPECT_EQ(h.upperBound(), 3.0);
  double s, e;
  b.getAngles(s, e);
  EXPECT_EQ(e, M_PI / 2);
  EXPECT_TRUE(b.setEnvelope(OdGeInterval(), OdGeInterval(0.0, M_PI / 2)));
  b.getHeight(h);
  EXPECT_FALSE(h.isBoundedAbove());
  // A NaN axis is reported; evaluation at NaN parameters stays harmless.
  {
    GeErrorCapture capture(false);
    const OdGeCylinder bad(1.0, OdGePoint3d::kOrigin, OdGeVector3d(NAN, 0, 0));
    EXPECT_FALSE(capture.codes().empty());
  }
  const OdGePoint3d p = a.evalPoint(OdGePoint2d(NAN, 0.5));
  EXPECT_TRUE(std::isnan(p.z));
  EXPECT_TRUE(std::isnan(a.paramOf(OdGePoint3d(NAN, 0, 0)).y));
}

TEST(OdGeConeTest, HeightBeyondTheApexAndEquality) {
  OdGeCone c = cone30();
  // Both ends beyond the apex collapse onto it: the part between base and apex.
  c.setHeight(OdGeInterval(-5.0, -4.0));
  OdGeInterval h;
  c.getHeight(h);
  EXPECT_NEAR(h.lowerBound(), -kRoot3, 1e-15);
  EXPECT_EQ(h.upperBound(), 0.0);
  // A negative u scale keeps the u range increasing.
  c.setUScale(-2.0);
  OdGeInterval u, v;
  c.getEnvelope(u, v);
  EXPECT_LT(u.lowerBound(), u.upperBound());
  EXPECT_NEAR(c.evalPoint(OdGePoint2d(u.upperBound(), 0.0)).distanceTo(c.apex()), 0.0, 1e-12);
  // Equality compares signed values.
  EXPECT_TRUE(cone30().isEqualTo(cone30()));
  const OdGeCone flipped(-kRoot3 / 2, 0.5, OdGePoint3d::kOrigin, 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                         OdGeInterval(-3.0, 1.0), -M_PI, M_PI);
  EXPECT_FALSE(flipped.isOuterNormal());
  EXPECT_FALSE(cone30().isEqualTo(flipped));
  // No apex: the apex value is reported.
  GeErrorCapture capture(false);
  const OdGeCone tube(1.0, 0.0, OdGePoint3d::kOrigin, 1.0, OdGeVector3d::kZAxis);
  EXPECT_EQ(tube.apexValue(), 0.0);
  EXPECT_FALSE(capture.codes().empty());
}

TEST(OdGeCylinderTest, ExactNurbsForms) {
  const OdGeCylinder c = halfCylinder();
  std::unique_ptr<OdGeNurbSurface> n(OdGeNurbSurface::convertFrom(&c, OdGeTolerance()));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->degreeInU(), 1);
  EXPECT_EQ(n->degreeInV(), 2);
  OdGeInterval u, v;
  n->getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 0.0);
  EXPECT_EQ(u.upperBound(), 2.0);
  EXPECT_NEAR(v.upperBound(), M_PI, 1e-15);
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      const OdGePoint3d p = n->evalPoint(OdGePoint2d(2.0 * i / 8, M_PI * j / 8));
      EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 3.0, 1e-12);
      EXPECT_NEAR(p.z, 3 + 6.0 * i / 8, 1e-12);
    }
  // The ends of the angle range and the u parameter are kept.
  expectNear(n->evalPoint(OdGePoint2d(1.0, M_PI)), c.evalPoint(OdGePoint2d(1.0, M_PI)));
  EXPECT_EQ(OdGeNurbSurface::convertFrom(&c, OdGeTolerance(), true), nullptr);
  // A cone over part of its range.
  const OdGeCone cone = cone30();
  std::unique_ptr<OdGeNurbSurface> k(
      OdGeNurbSurface::convertFrom(&cone, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 3.0)), OdGeTolerance()));
  ASSERT_TRUE(k);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 6; ++j) {
      const OdGePoint3d p = k->evalPoint(OdGePoint2d(i / 4.0, 3.0 * j / 6));
      EXPECT_NEAR(std::hypot(p.x, p.y), 1 + p.z / kRoot3, 1e-12);
    }
  // A plane keeps its parameters; an unbounded box gives nothing.
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 1));
  std::unique_ptr<OdGeNurbSurface> q(OdGeNurbSurface::convertFrom(
      &plane, OdGeUvBox(OdGeInterval(-1.0, 2.0), OdGeInterval(0.0, 1.0)), OdGeTolerance()));
  ASSERT_TRUE(q);
  expectNear(q->evalPoint(OdGePoint2d(0.5, 0.25)), plane.evalPoint(OdGePoint2d(0.5, 0.25)));
  EXPECT_EQ(OdGeNurbSurface::convertFrom(&plane, OdGeTolerance()), nullptr);
  // A NURBS surface is cut to the box.
  std::unique_ptr<OdGeNurbSurface> cut(OdGeNurbSurface::convertFrom(
      n.get(), OdGeUvBox(OdGeInterval(0.5, 1.0), OdGeInterval(0.5, 1.5)), OdGeTolerance()));
  ASSERT_TRUE(cut);
  expectNear(cut->evalPoint(OdGePoint2d(0.7, 1.2)), n->evalPoint(OdGePoint2d(0.7, 1.2)));
}
