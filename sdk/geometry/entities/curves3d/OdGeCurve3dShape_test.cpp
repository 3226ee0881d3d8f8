#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The generic base algorithms run on NURBS forms and composites, which do not
// replace them.
std::unique_ptr<OdGeNurbCurve3dImpl> nurbOfCircle(const OdGePoint3d& c, const OdGeVector3d& n, double r, double from,
                                                  double to) {
  const OdGeCircArc3d arc(c, n, n.perpVector(), r, from, to);
  return std::unique_ptr<OdGeNurbCurve3dImpl>(odGeCurve3dToNurbsImpl(static_cast<const OdGeCurve3dImpl*>(arc.impl()),
                                                                     OdGeInterval(), odGeGlobalTolerance, false));
}

}  // namespace

TEST(GeCurve3dShape, AreaBetweenCurveAndChord) {
  // Half disc of radius 2: area 2 pi between the half circle and its diameter.
  auto half = nurbOfCircle(OdGePoint3d(1, 1, 1), OdGeVector3d::kZAxis, 2.0, 0.0, kPi);
  ASSERT_TRUE(half);
  const OdGeCurve3dImpl& c = *half;
  double value = 0.0;
  ASSERT_TRUE(c.area(0.0, kPi, value, OdGeTolerance(1e-6, 1e-6)));
  EXPECT_NEAR(std::fabs(value), 2.0 * kPi, 1e-4);
  // A quarter of it: pi - 2 (sector pi minus triangle 2).
  ASSERT_TRUE(c.area(0.0, kPi / 2, value, OdGeTolerance(1e-6, 1e-6)));
  EXPECT_NEAR(std::fabs(value), kPi - 2.0, 1e-4);
}

TEST(GeCurve3dShape, PlanarLinearAndCoplanar) {
  const OdGeVector3d n = OdGeVector3d(1, 2, 2).normal();
  auto circle = nurbOfCircle(OdGePoint3d(0, 0, 3), n, 1.5, 0.0, 2 * kPi);
  ASSERT_TRUE(circle);
  const OdGeCurve3dImpl& c = *circle;
  OdGePlaneImpl plane;
  ASSERT_TRUE(c.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(n));
  EXPECT_TRUE(plane.isOn(OdGePoint3d(0, 0, 3)));
  OdGeLine3dImpl line;
  EXPECT_FALSE(c.isLinear(line));

  // Straight along z: a plane containing it (normal perpendicular to z).
  OdGeCurve3dPtrArray seg;
  seg.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 2)));
  seg.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(1, 1, 2), OdGePoint3d(1, 1, 5)));
  const OdGeCompositeCurve3dImpl straight(seg);
  const OdGeCurve3dImpl& s = straight;
  OdGePlaneImpl ps;
  ASSERT_TRUE(s.isPlanar(ps));
  EXPECT_NEAR(ps.normal().z, 0.0, 1e-12);
  EXPECT_TRUE(ps.isOn(OdGePoint3d(1, 1, 4)));
  ASSERT_TRUE(s.isLinear(line));
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d::kZAxis));

  // Circles in parallel planes z = 0 and z = 1: not coplanar, plane kept.
  auto a = nurbOfCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0, 0.0, 2 * kPi);
  auto b = nurbOfCircle(OdGePoint3d(5, 0, 1), OdGeVector3d::kZAxis, 2.0, 0.0, 2 * kPi);
  auto d = nurbOfCircle(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, 2.0, 0.0, kPi);
  OdGePlaneImpl kept(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis);
  EXPECT_FALSE(static_cast<const OdGeCurve3dImpl&>(*a).isCoplanarWith(*b, kept));
  EXPECT_TRUE(kept.normal().isParallelTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(static_cast<const OdGeCurve3dImpl&>(*a).isCoplanarWith(*d, kept));
  EXPECT_TRUE(kept.normal().isParallelTo(OdGeVector3d::kZAxis));
}

TEST(GeCurve3dShape, StraightCurvesAreCoplanarWithThePlaneTheyLieIn) {
  // A segment and an arc in z = 2; the segment alone would report an arbitrary
  // plane through itself.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 2), OdGePoint3d(3, 1, 2));
  const OdGeCircArc3dImpl arc(OdGePoint3d(5, 5, 2), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, 2.0);
  const OdGeCurve3dImpl& s = seg;
  const OdGeCurve3dImpl& a = arc;
  for (int order = 0; order < 2; ++order) {
    OdGePlaneImpl p(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis);
    EXPECT_TRUE(order == 0 ? s.isCoplanarWith(a, p) : a.isCoplanarWith(s, p)) << order;
    EXPECT_TRUE(p.normal().isParallelTo(OdGeVector3d::kZAxis));
    EXPECT_NEAR(p.signedDistanceTo(OdGePoint3d(1, 1, 2)), 0.0, 1e-12);
  }
  // Lifted off the plane, or tilted out of it: not coplanar, plane kept.
  const OdGeLineSeg3dImpl above(OdGePoint3d(0, 0, 2.5), OdGePoint3d(3, 1, 2.5));
  const OdGeLineSeg3dImpl through(OdGePoint3d(5, 5, 2), OdGePoint3d(5, 6, 3));
  OdGePlaneImpl kept(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis);
  EXPECT_FALSE(static_cast<const OdGeCurve3dImpl&>(above).isCoplanarWith(a, kept));
  EXPECT_FALSE(a.isCoplanarWith(through, kept));
  EXPECT_TRUE(kept.normal().isParallelTo(OdGeVector3d::kXAxis));

  // Two straight curves: intersecting and parallel ones are coplanar (the
  // plane holds both), skew ones are not.
  struct Case {
    OdGePoint3d a0, a1, b0, b1;
    bool coplanar;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, true},   // crossing at the origin
      {{0, 0, 0}, {1, 0, 0}, {5, 3, 4}, {7, 3, 4}, true},   // parallel
      {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, true},   // on one line
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, false},  // skew
  };
  for (const Case& c : cases) {
    const OdGeLineSeg3dImpl l1(c.a0, c.a1), l2(c.b0, c.b1);
    OdGePlaneImpl p(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis);
    EXPECT_EQ(static_cast<const OdGeCurve3dImpl&>(l1).isCoplanarWith(l2, p), c.coplanar);
    if (c.coplanar) {
      for (const OdGePoint3d& q : {c.a0, c.a1, c.b0, c.b1}) EXPECT_NEAR(p.signedDistanceTo(q), 0.0, 1e-12);
    }
  }
}

TEST(GeCurve3dShape, NurbsPlaneTestThroughTheBaseSlot) {
  // The base slot on a NURBS curve answers as the NURBS curve's own test of
  // its control points, and both forms agree.
  OdGeDoubleArray kv;
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) kv.append(v);
  const odGeKnots knots(kv, 1e-9);
  auto curve = [&](std::initializer_list<OdGePoint3d> pts) {
    OdGePoint3dArray a;
    for (const OdGePoint3d& p : pts) a.append(p);
    return OdGeNurbCurve3dImpl(3, 3, knots, a, OdGeDoubleArray(), false);
  };
  // In the plane x + y + z = 3, on a line, and off any plane by 1e-6.
  const OdGeNurbCurve3dImpl tilted = curve({{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1, 1, 1}});
  const OdGeNurbCurve3dImpl straight = curve({{1, 1, 1}, {2, 3, 4}, {3, 5, 7}, {5, 9, 13}});
  const OdGeNurbCurve3dImpl warped = curve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1e-6}});
  struct Case {
    const OdGeNurbCurve3dImpl* c;
    bool planar;
  };
  for (const Case& k : {Case{&tilted, true}, Case{&straight, true}, Case{&warped, false}}) {
    OdGePoint3d o;
    OdGeVector3d n;
    OdGePlaneImpl p(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis);
    const bool own = k.c->isPlanar(o, n);
    EXPECT_EQ(own, k.planar);
    EXPECT_EQ(static_cast<const OdGeCurve3dImpl&>(*k.c).isPlanar(p), own);
    if (!own) continue;
    EXPECT_TRUE(p.normal().isParallelTo(n));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.signedDistanceTo(k.c->controlPointAt(i)), 0.0, 1e-12);
  }
  OdGePlaneImpl p;
  ASSERT_TRUE(static_cast<const OdGeCurve3dImpl&>(tilted).isPlanar(p));
  EXPECT_TRUE(p.normal().isParallelTo(OdGeVector3d(1, 1, 1)));
  // A segment lying in the tilted curve's plane is coplanar with it.
  const OdGeLineSeg3dImpl seg(OdGePoint3d(3, 0, 0), OdGePoint3d(0, 0, 3));
  EXPECT_TRUE(static_cast<const OdGeCurve3dImpl&>(seg).isCoplanarWith(tilted, p));
}

TEST(GeCurve3dShape, ProjectionAndTwoDimensionalFormOfAComposite) {
  // A segment then a tilted half circle, projected straight down onto z = -1.
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 1)));
  list.append(std::make_shared<OdGeCircArc3d>(OdGePoint3d(3, 0, 1), OdGeVector3d(0, 1, 1).normal(),
                                              OdGeVector3d(-1, 0, 0), 1.0, 0.0, kPi));
  const OdGeCompositeCurve3dImpl comp(list);
  const OdGeCurve3dImpl& c = comp;
  std::unique_ptr<OdGeEntity3dImpl> shadow(c.orthoProject(OdGePoint3d(0, 0, -1), OdGeVector3d::kZAxis));
  ASSERT_TRUE(shadow);
  const auto* s = dynamic_cast<const OdGeCurve3dImpl*>(shadow.get());
  ASSERT_TRUE(s);
  // The projection runs with the parameter of the chain's NURBS form.
  std::unique_ptr<OdGeNurbCurve3dImpl> ref(odGeCurve3dToNurbsImpl(&comp, OdGeInterval(), odGeGlobalTolerance, false));
  ASSERT_TRUE(ref);
  OdGeInterval r, own, rr;
  s->getInterval(r);
  comp.getInterval(own);
  ref->getInterval(rr);
  EXPECT_NEAR(r.lowerBound(), rr.lowerBound(), 1e-12);
  EXPECT_NEAR(r.upperBound(), rr.upperBound(), 1e-12);
  for (int i = 0; i <= 20; ++i) {
    const double t = r.lowerBound() + r.length() * i / 20;
    const OdGePoint3d p = s->evalPoint(t);
    const OdGePoint3d q = ref->evalPoint(t);
    EXPECT_NEAR(p.z, -1.0, 1e-12);
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    // ... and q lies on the chain.
    EXPECT_LT(comp.distanceTo(nullptr, q), 1e-9);
  }
  // Oblique direction: every point moves along it.
  std::unique_ptr<OdGeEntity3dImpl> slanted(
      c.project(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1)));
  ASSERT_TRUE(slanted);
  const OdGePoint3d end = static_cast<const OdGeCurve3dImpl*>(slanted.get())->evalPoint(r.upperBound());
  const OdGePoint3d q = comp.evalPoint(own.upperBound());
  EXPECT_NEAR(end.distanceTo(OdGePoint3d(q.x - q.z, q.y, 0)), 0.0, 1e-9);

  // The 2d form: x and y of the chain.
  std::unique_ptr<OdGeCurve2dImpl> flat(c.convertTo2d(nullptr, false));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->type(), OdGe::kNurbCurve2d);
  OdGePoint2d a, b;
  ASSERT_TRUE(flat->hasStartPoint(a));
  ASSERT_TRUE(flat->hasEndPoint(b));
  EXPECT_NEAR(a.distanceTo(OdGePoint2d(0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(b.distanceTo(OdGePoint2d(q.x, q.y)), 0.0, 1e-12);
  // An unbounded line has no NURBS form: no 2d curve, no projection.
  const OdGeLine3dImpl endless(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1));
  EXPECT_EQ(static_cast<const OdGeCurve3dImpl&>(endless).convertTo2d(nullptr, false), nullptr);
}

TEST(GeCurve3dShape, ProjectedClosestPointAlongADirection) {
  // A unit circle in z = 0 seen along an oblique direction from a point off
  // its plane: the answer is the circle point whose shadow is nearest.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  const OdGeCurve3dImpl& c = *static_cast<const OdGeCurve3dImpl*>(circle.impl());
  const OdGeVector3d dir = OdGeVector3d(1, 0, 2).normal();
  const OdGePoint3d q(3, 1, 4);
  const double t = c.projClosestParamTo(q, dir);
  // Brute force: distance of q to the line through each circle point along dir.
  const auto seen = [&](double s) {
    const OdGeVector3d v = c.evalPoint(s) - q;
    return (v - dir * v.dotProduct(dir)).length();
  };
  double best = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const double s = 2 * kPi * i / 20000;
    if (seen(s) < seen(best)) best = s;
  }
  EXPECT_NEAR(seen(t), seen(best), 1e-7);
  EXPECT_NEAR(std::remainder(t - best, 2 * kPi), 0.0, 1e-3);
}
