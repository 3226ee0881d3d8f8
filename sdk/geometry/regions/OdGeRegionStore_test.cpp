// Stored regions: the short forms of segment and arc edges (public curves
// underneath), copies that own their surface, and regions carried over to a
// surface from edges that only have a 2d curve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

int classify(const OdGeRegionInterface& r, double u, double v, double tol = 1e-9) {
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(tol);
  return ind.classifyPoint(OdGePoint2d(u, v));
}

const OdGeSurfaceImpl& implOf(const OdGeSurface& s) {
  return *static_cast<const OdGeSurfaceImpl*>(s.impl());
}

TEST(RegionStore, SegmentAndArcEdgesAreThePublicCurves) {
  // Arc of radius 3 about (1, 2) from -π/2 to π/2: the parameter is the angle.
  const OdGeRegionCircArc2d arc(OdGePoint2d(1, 2), 3.0, -kPi / 2, kPi / 2);
  const auto* pub = dynamic_cast<const OdGeRegionPublicCurve2d*>(&arc);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub->curve().type(), OdGe::kCircArc2d);
  EXPECT_EQ(arc.type(), OdGe::kCircArc2d);
  double lo = 0, hi = 0;
  arc.getInterval(lo, hi);
  EXPECT_DOUBLE_EQ(lo, -kPi / 2);
  EXPECT_DOUBLE_EQ(hi, kPi / 2);
  for (double a : {-kPi / 2, -0.3, 0.0, 1.1, kPi / 2}) {
    const OdGePoint2d p = arc.evalPoint(a);
    EXPECT_NEAR(p.x, 1 + 3 * std::cos(a), 1e-12);
    EXPECT_NEAR(p.y, 2 + 3 * std::sin(a), 1e-12);
    const OdGeVector2d d = arc.evalDerivative(a);
    EXPECT_NEAR(d.x, -3 * std::sin(a), 1e-9);
    EXPECT_NEAR(d.y, 3 * std::cos(a), 1e-9);
  }
  // Box of the part from π/4 to 3π/4 (parameters beyond the arc's own
  // interval evaluate the circle): top at π/2, sides at the ends.
  OdGePoint2d mn, mx;
  const OdGeRegionCircArc2d circle(OdGePoint2d(1, 2), 3.0, 0.0, kTwoPi);
  circle.boxOf(kPi / 4, 3 * kPi / 4, mn, mx);
  const double h = 3 / std::sqrt(2.0);
  EXPECT_NEAR(mn.x, 1 - h, 1e-9);
  EXPECT_NEAR(mx.x, 1 + h, 1e-9);
  EXPECT_NEAR(mn.y, 2 + h, 1e-9);
  EXPECT_NEAR(mx.y, 5, 1e-9);
  // On the arc inside its range, on the circle outside it, off the circle.
  EXPECT_TRUE(arc.isOn(OdGePoint2d(4, 2), 1e-9, lo, hi));
  EXPECT_TRUE(arc.isOn(OdGePoint2d(1, -1), 1e-9, lo, hi));
  EXPECT_FALSE(arc.isOn(OdGePoint2d(-2, 2), 1e-9, lo, hi));
  EXPECT_FALSE(arc.isOn(OdGePoint2d(4.01, 2), 1e-9, lo, hi));

  // Segment: start + t (end - start) over [0, 1].
  const OdGeRegionLineSeg2d seg(OdGePoint2d(1, 2), OdGePoint2d(3, 6));
  EXPECT_EQ(dynamic_cast<const OdGeRegionPublicCurve2d&>(seg).curve().type(), OdGe::kLineSeg2d);
  seg.getInterval(lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 1.0);
  EXPECT_EQ(seg.evalPoint(0.25), OdGePoint2d(1.5, 3));
  EXPECT_TRUE(seg.evalDerivative(0.5).isEqualTo(OdGeVector2d(2, 4)));
  seg.boxOf(0.25, 0.75, mn, mx);
  EXPECT_TRUE(mn.isEqualTo(OdGePoint2d(1.5, 3)));
  EXPECT_TRUE(mx.isEqualTo(OdGePoint2d(2.5, 5)));
  EXPECT_TRUE(seg.isOn(OdGePoint2d(2, 4), 1e-9, 0, 1));
  EXPECT_FALSE(seg.isOn(OdGePoint2d(2, 4), 1e-9, 0.75, 1));
  // Copies are independent public curves with the same geometry.
  std::unique_ptr<OdGeRegionCurve2d> c(seg.copy());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type(), OdGe::kLineSeg2d);
  EXPECT_EQ(c->evalPoint(1.0), OdGePoint2d(3, 6));
  std::unique_ptr<OdGeRegionCurve2d> a(arc.copy());
  EXPECT_NEAR(a->evalPoint(0.0).x, 4.0, 1e-12);

  // A segment of zero length: its point, and a point box.
  const OdGeRegionLineSeg2d dot(OdGePoint2d(5, 5), OdGePoint2d(5, 5));
  EXPECT_EQ(dot.evalPoint(0.5), OdGePoint2d(5, 5));
  dot.boxOf(0, 1, mn, mx);
  EXPECT_EQ(mn, OdGePoint2d(5, 5));
  EXPECT_EQ(mx, OdGePoint2d(5, 5));
  EXPECT_TRUE(dot.isOn(OdGePoint2d(5, 5), 1e-9, 0, 1));
  EXPECT_FALSE(dot.isOn(OdGePoint2d(5, 5.1), 1e-9, 0, 1));
}

TEST(RegionStore, SquareWithADegenerateEdgeClassifies) {
  // A unit square whose corner (1, 1) carries an edge of zero length.
  const OdGeRegionLineSeg2d s0({0, 0}, {1, 0}), s1({1, 0}, {1, 1}), dot({1, 1}, {1, 1}), s2({1, 1}, {0, 1}),
      s3({0, 1}, {0, 0});
  OdGeRegion r;
  r.curves2d = {{&s0, &s1, &dot, &s2, &s3}};
  EXPECT_EQ(classify(r, 0.5, 0.5), 0);
  EXPECT_EQ(classify(r, 1.5, 0.5), 1);
  EXPECT_EQ(classify(r, 1, 1), 2);
  EXPECT_NEAR(r.getParamArea(1e-12), 1.0, 1e-12);
}

TEST(RegionStore, CopiedGeometryOwnsACopyOfTheSurface) {
  // Sphere of radius 2 about (1, 2, 3): u latitude, v longitude from x.
  auto sphere = std::make_unique<OdGeSphere>(2.0, OdGePoint3d(1, 2, 3));
  auto access = std::make_unique<OdGeSurfaceImplAccess>(implOf(*sphere));
  const OdGeUvBox box(OdGeInterval(-0.5, 0.5), OdGeInterval(0.0, 1.0));
  auto src = OdGeRegion::createForUvBox(access.get(), odGeGlobalTolerance, &box);
  ASSERT_TRUE(src);

  // Shared geometry: the same surface, nothing owned.
  auto shared = OdGeRegion::createFrom(src.get(), false);
  EXPECT_EQ(shared->surface, access.get());
  EXPECT_FALSE(shared->ownedSurface);

  auto copy = OdGeRegion::createFrom(src.get(), true);
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->ownedSurface);
  EXPECT_NE(copy->ownedSurface->impl(), sphere->impl());
  EXPECT_EQ(copy->surface, copy->surfaceAdapter.get());
  EXPECT_NE(copy->surface, access.get());
  // A region owning its surface is not copied by assignment.
  try {
    OdGeRegion again(*copy);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_EQ(narrow(e.description()), "can't copy region with owned geometry");
  }
  // The copy outlives the source, its surface and its curves.
  src.reset();
  shared.reset();
  access.reset();
  sphere.reset();
  const double u = 0.25, v = 0.5;
  const OdGePoint3d p = copy->surface->evaluate(OdGePoint2d(u, v), nullptr, nullptr);
  EXPECT_NEAR(p.x, 1 + 2 * std::cos(u) * std::cos(v), 1e-12);
  EXPECT_NEAR(p.y, 2 + 2 * std::cos(u) * std::sin(v), 1e-12);
  EXPECT_NEAR(p.z, 3 + 2 * std::sin(u), 1e-12);
  EXPECT_EQ(classify(*copy, 0.0, 0.5), 0);
  EXPECT_EQ(classify(*copy, 0.0, 1.5), 1);
  EXPECT_EQ(classify(*copy, 0.5, 0.5), 2);
  // Vertex 0 at (u, v) = (-0.5, 0): computed again from the copied edges.
  copy->vertexPoints.clear();
  OdGePoint3d vertex;
  double tol = -1;
  copy->getVertexProps3d(0, 0, vertex, &tol);
  EXPECT_NEAR(vertex.x, 1 + 2 * std::cos(-0.5), 1e-12);
  EXPECT_NEAR(vertex.z, 3 + 2 * std::sin(-0.5), 1e-12);
  EXPECT_NEAR(tol, 0.0, 1e-12);

  // A copy of the copy owns a surface of its own again.
  auto second = OdGeRegion::createFrom(copy.get(), true);
  ASSERT_TRUE(second->ownedSurface);
  EXPECT_NE(second->ownedSurface->impl(), copy->ownedSurface->impl());
  copy.reset();
  EXPECT_EQ(classify(*second, 0.0, 0.5), 0);
}

// A surface answered by hand, without an implementation object.
struct FlatSurface : OdGeSurfaceAccess {
  int type() const override { return OdGe::kPlane; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 1.0);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    return OdGePoint3d(uv.x, uv.y, 7.0);
  }
};

TEST(RegionStore, SurfacesWithoutImplementationAreShared) {
  FlatSurface flat;
  auto src = OdGeRegion::createForUvBox(&flat, odGeGlobalTolerance);
  auto copy = OdGeRegion::createFrom(src.get(), true);
  EXPECT_EQ(copy->surface, &flat);
  EXPECT_FALSE(copy->ownedSurface);
  EXPECT_EQ(copy->ownedCurves2d.size(), 4u);
  // Filling a region from itself changes nothing.
  copy->initFrom(*copy, true);
  EXPECT_EQ(copy->curves2d[0].size(), 4u);
  EXPECT_EQ(copy->ownedCurves2d.size(), 4u);
}

TEST(RegionStore, RegionsOnPublicSurfacesShareOrCopyTheirAdapter) {
  // Carried over onto a cylinder it does not own: a copy without geometry
  // shares the adapter (kept alive with the copy); a copy with geometry
  // owns a new cylinder.
  const OdGeRegionLineSeg2d s0({0, 0}, {1, 0}), s1({1, 0}, {1, 1}), s2({1, 1}, {0, 1}), s3({0, 1}, {0, 0});
  OdGeRegion src;
  src.curves2d = {{&s0, &s1, &s2, &s3}};
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  auto onCylinder = OdGeRegion::createOnSurface(&src, &cylinder, false, OdGeTolerance(1e-9, 1e-9));
  ASSERT_TRUE(onCylinder);
  std::unique_ptr<OdGeRegion> shared = OdGeRegion::createFrom(onCylinder.get(), false);
  EXPECT_EQ(shared->surfaceAdapter, onCylinder->surfaceAdapter);
  std::unique_ptr<OdGeRegion> owning = OdGeRegion::createFrom(onCylinder.get(), true);
  ASSERT_TRUE(owning->ownedSurface);
  EXPECT_NE(owning->surfaceAdapter, onCylinder->surfaceAdapter);
  onCylinder.reset();
  const OdGePoint3d p = shared->surface->evaluate(OdGePoint2d(0.5, 0.5), nullptr, nullptr);
  const OdGePoint3d q = owning->surface->evaluate(OdGePoint2d(0.5, 0.5), nullptr, nullptr);
  EXPECT_TRUE(p.isEqualTo(q));
  EXPECT_NEAR(std::hypot(q.x, q.y), 2.0, 1e-12);
}

TEST(RegionStore, EdgesOfSegmentsAndArcsAloneAreCarriedOver) {
  const OdGeTolerance tol(1e-9, 1e-9);
  // A disc of radius 1 about (3, 1) given by one arc edge, no model curve.
  const OdGeRegionCircArc2d circle(OdGePoint2d(3, 1), 1.0, 0.0, kTwoPi);
  OdGeRegion disc;
  disc.curves2d = {{&circle}};
  OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  auto onPlane = OdGeRegion::createOnSurface(&disc, &plane, false, tol);
  ASSERT_TRUE(onPlane);
  EXPECT_EQ(onPlane->ownedCurves2d.size(), 1u);
  EXPECT_EQ(classify(*onPlane, 3.5, 1.0), 0);
  EXPECT_EQ(classify(*onPlane, 4.5, 1.0), 1);
  EXPECT_EQ(classify(*onPlane, 4.0, 1.0, 1e-6), 2);
  EXPECT_NEAR(onPlane->getParamArea(1e-12), kPi, 1e-6);

  // A square of segments, with an edge of zero length at a corner, traced on
  // a cylinder (u along the axis, v the angle) and projected back.
  const OdGeRegionLineSeg2d s0({0, 0}, {1, 0}), s1({1, 0}, {1, 1}), dot({1, 1}, {1, 1}), s2({1, 1}, {0, 1}),
      s3({0, 1}, {0, 0});
  OdGeRegion square;
  square.curves2d = {{&s0, &s1, &dot, &s2, &s3}};
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  auto onCylinder = OdGeRegion::createOnSurface(&square, &cylinder, false, tol);
  ASSERT_TRUE(onCylinder);
  EXPECT_EQ(classify(*onCylinder, 0.5, 0.5), 0);
  EXPECT_EQ(classify(*onCylinder, 0.5, 1.5), 1);
  EXPECT_EQ(classify(*onCylinder, 1.0, 0.5, 1e-6), 2);
  EXPECT_NEAR(std::fabs(onCylinder->getParamArea(1e-12)), 1.0, 1e-6);
}

}  // namespace

namespace {

struct Box3 {
  double lo[3], hi[3];
};

void expectBox(const OdGeExtents3d& e, const Box3& want, double tol) {
  ASSERT_TRUE(e.isValidExtents());
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(e.minPoint()[k], want.lo[k], tol) << "axis " << k;
    EXPECT_NEAR(e.maxPoint()[k], want.hi[k], tol) << "axis " << k;
  }
}

void expectContains(const OdGeExtents3d& e, const Box3& want, double slack) {
  ASSERT_TRUE(e.isValidExtents());
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(e.minPoint()[k], want.lo[k] + 1e-12) << "axis " << k;
    EXPECT_GE(e.maxPoint()[k], want.hi[k] - 1e-12) << "axis " << k;
    EXPECT_GE(e.minPoint()[k], want.lo[k] - slack) << "axis " << k;
    EXPECT_LE(e.maxPoint()[k], want.hi[k] + slack) << "axis " << k;
  }
}

// The extents of the patch of a box region on a surface.
OdGeExtents3d patchExtents(const OdGeSurface& s, const OdGeUvBox& box, const OdGeMatrix3d* m = nullptr) {
  const OdGeSurfaceImplAccess access(implOf(s));
  auto r = OdGeRegion::createForUvBox(&access, odGeGlobalTolerance, &box);
  return r->getGeomExtents(m);
}

}  // namespace

TEST(RegionStore, PatchExtentsOfClosedFormSurfaces) {
  // Sphere of radius 2 about (1, 2, 3), latitude u in [-0.5, 1], longitude
  // v in [-1, 2]: x = 1 + 2 cos u cos v is largest at (0, 0) and smallest at
  // (0, 2); y = 2 + 2 cos u sin v spans (0, -1) to (0, π/2); z follows u.
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 2, 3));
  const OdGeUvBox sbox(OdGeInterval(-0.5, 1.0), OdGeInterval(-1.0, 2.0));
  const Box3 sWant{{1 + 2 * std::cos(2.0), 2 + 2 * std::sin(-1.0), 3 + 2 * std::sin(-0.5)},
                   {3.0, 4.0, 3 + 2 * std::sin(1.0)}};
  expectBox(patchExtents(sphere, sbox), sWant, 1e-9);
  // An eighth of a turn about z through the origin: x' = (x - y)/√2 =
  // -1/√2 + 2 cos u cos(v + π/4) and y' = (x + y)/√2 = 3/√2 + 2 cos u
  // sin(v + π/4), with v + π/4 in [π/4 - 1, π/4 + 2].
  OdGeMatrix3d turn;
  turn.setToRotation(kPi / 4, OdGeVector3d(0, 0, 1));
  const double r2 = std::sqrt(2.0);
  expectBox(patchExtents(sphere, sbox, &turn),
            Box3{{-1 / r2 + 2 * std::cos(kPi / 4 + 2), 3 / r2 + 2 * std::sin(kPi / 4 - 1), sWant.lo[2]},
                 {-1 / r2 + 2, 3 / r2 + 2, sWant.hi[2]}},
            1e-9);
  // A mirror in x = 0 keeps the parametrisation out of the question: the
  // moved corners of the box still hold the patch.
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  expectContains(patchExtents(sphere, sbox, &mirror),
                 Box3{{-sWant.hi[0], sWant.lo[1], sWant.lo[2]}, {-sWant.lo[0], sWant.hi[1], sWant.hi[2]}}, 1e-9);

  // A box across the longitude envelope's end at π: cos v reaches -1 there.
  const OdGeSphere unit(1.0, OdGePoint3d(0, 0, 0));
  expectBox(patchExtents(unit, OdGeUvBox(OdGeInterval(0.0, 0.5), OdGeInterval(3.0, 3.5))),
            Box3{{-1.0, std::sin(3.5), 0.0}, {std::cos(0.5) * std::cos(3.5), std::sin(3.0), std::sin(0.5)}}, 1e-9);

  // Torus R = 3, r = 1 about z: u turns about the axis, v round the tube.
  // u in [0.2, 1], v in [-0.5, 2]: the distance from the axis runs from
  // 3 + cos 2 to 4, the height from sin(-0.5) to 1.
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeUvBox tbox(OdGeInterval(0.2, 1.0), OdGeInterval(-0.5, 2.0));
  const double rhoMin = 3 + std::cos(2.0);
  expectBox(patchExtents(torus, tbox),
            Box3{{rhoMin * std::cos(1.0), rhoMin * std::sin(0.2), std::sin(-0.5)},
                 {4 * std::cos(0.2), 4 * std::sin(1.0), 1.0}},
            1e-9);

  // Cylinder of radius 2 about z from x: the height is 2u; u in [0.5, 1.5],
  // angle v in [0.3, 2.5].
  const OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                              OdGeInterval(-10, 10), -kPi, kPi);
  const OdGeUvBox cbox(OdGeInterval(0.5, 1.5), OdGeInterval(0.3, 2.5));
  expectBox(patchExtents(cylinder, cbox),
            Box3{{2 * std::cos(2.5), 2 * std::sin(0.3), 1.0}, {2 * std::cos(0.3), 2.0, 3.0}}, 1e-9);
}

TEST(RegionStore, PatchExtentsOfRevolvedSurfacesOfLinesAndArcs) {
  const OdGePoint3d o(0, 0, 0);
  const OdGeVector3d z(0, 0, 1), x(1, 0, 0);
  // The segment from distance 1, height 0 to distance 3, height 2 turned
  // about z: u in [0.25, 0.75] gives distance d = 1 + 2u in [1.5, 2.5] and
  // height 2u in [0.5, 1.5]; angle v in [0.3, 2.5] (through pi/2). x = d cos v
  // spans 2.5 cos 2.5 to 2.5 cos 0.3, y = d sin v spans 1.5 sin 0.3 to 2.5.
  const OdGeRevolvedSurface frustum(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 2)), o, z, x);
  expectBox(patchExtents(frustum, OdGeUvBox(OdGeInterval(0.25, 0.75), OdGeInterval(0.3, 2.5))),
            Box3{{2.5 * std::cos(2.5), 1.5 * std::sin(0.3), 0.5}, {2.5 * std::cos(0.3), 2.5, 1.5}}, 1e-9);

  // The circle of radius 1 about distance 3 (a torus): u in [0.2, 1.2] gives
  // distance d = 3 + cos u in [3 + cos 1.2, 3 + cos 0.2] and height sin u;
  // v in [0, 1]: x = d cos v from (3 + cos 1.2) cos 1 to 3 + cos 0.2, y from 0
  // to (3 + cos 0.2) sin 1.
  const OdGeRevolvedSurface torus(OdGeCircArc3d(OdGePoint3d(3, 0, 0), OdGeVector3d(0, -1, 0), x, 1.0, 0.0, kTwoPi), o,
                                  z, x);
  const OdGeUvBox tbox(OdGeInterval(0.2, 1.2), OdGeInterval(0.0, 1.0));
  const double dLo = 3 + std::cos(1.2), dHi = 3 + std::cos(0.2);
  expectBox(patchExtents(torus, tbox),
            Box3{{dLo * std::cos(1.0), 0.0, std::sin(0.2)}, {dHi, dHi * std::sin(1.0), std::sin(1.2)}}, 1e-9);
  // Turned a quarter of pi about z and moved by (1, 0, 0): the angles become
  // [pi/4, 1 + pi/4] (through pi/2).
  OdGeMatrix3d turn;
  turn.setToRotation(kPi / 4, z);
  turn.setTranslation(OdGeVector3d(1, 0, 0));
  expectBox(patchExtents(torus, tbox, &turn),
            Box3{{1 + dHi * std::cos(1 + kPi / 4), dLo * std::sin(kPi / 4), std::sin(0.2)},
                 {1 + dHi * std::cos(kPi / 4), dHi, std::sin(1.2)}},
            1e-9);
}

// A unit sphere about the origin answered by hand (u longitude, v latitude),
// with its first derivatives.
struct HandSphere : OdGeSurfaceAccess {
  int type() const override { return OdGe::kSphere; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, kTwoPi);
    v = OdGeInterval(-kPi / 2, kPi / 2);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    const double cu = std::cos(uv.x), su = std::sin(uv.x), cv = std::cos(uv.y), sv = std::sin(uv.y);
    if (du) *du = OdGeVector3d(-cv * su, cv * cu, 0.0);
    if (dv) *dv = OdGeVector3d(-sv * cu, -sv * su, cv);
    return OdGePoint3d(cv * cu, cv * su, sv);
  }
};

TEST(RegionStore, PatchExtentsOfOtherSurfacesAreWidenedSamples) {
  // Longitude [0.1, 1.4], latitude [0.2, 1.2]: the patch's box, exactly, is
  // x from cos 1.2 cos 1.4 to cos 0.2 cos 0.1, y from cos 1.2 sin 0.1 to
  // cos 0.2 sin 1.4, z from sin 0.2 to sin 1.2. The widened samples hold it
  // and stay within a small part of a cell's step of it.
  HandSphere s;
  const OdGeUvBox box(OdGeInterval(0.1, 1.4), OdGeInterval(0.2, 1.2));
  auto r = OdGeRegion::createForUvBox(&s, odGeGlobalTolerance, &box);
  const Box3 want{{std::cos(1.2) * std::cos(1.4), std::cos(1.2) * std::sin(0.1), std::sin(0.2)},
                  {std::cos(0.2) * std::cos(0.1), std::cos(0.2) * std::sin(1.4), std::sin(1.2)}};
  const OdGeExtents3d e = r->getGeomExtents();
  expectContains(e, want, 0.1);
  // Cached: the same box again.
  EXPECT_EQ(r->getGeomExtents().minPoint(), e.minPoint());
  // Under a translation, the same box moved.
  OdGeMatrix3d shift;
  shift.setToTranslation(OdGeVector3d(10, 0, 0));
  const OdGeExtents3d moved = r->getGeomExtents(&shift);
  EXPECT_NEAR(moved.minPoint().x, e.minPoint().x + 10, 1e-12);
  EXPECT_NEAR(moved.maxPoint().z, e.maxPoint().z, 1e-12);
}

namespace {

// A loop of one model-space circle on the unit sphere about the origin
// (latitude u in [-π/2, π/2], longitude v in [-π, π] from x, closed in v),
// classified in 3d. Its 2d curve (which only the boundary box reads) is the
// given stand-in.
struct CircleOnSphere {
  OdGeSphere sphere{1.0, OdGePoint3d(0, 0, 0)};
  OdGeSurfaceImplAccess access{implOf(sphere)};
  std::unique_ptr<OdGeCircArc3dImpl> circle;
  std::unique_ptr<OdGeRegionCurve2d> curve2d;
  OdGeRegion region;
  CircleOnSphere(OdGeCircArc3dImpl* c, OdGeRegionCurve2d* c2) : circle(c), curve2d(c2) {
    double lo = 0, hi = 0;
    curve2d->getInterval(lo, hi);
    region.surface = &access;
    region.curves2d = {{curve2d.get()}};
    region.ranges2d = {{{lo, hi}}};
    region.curves3d = {{circle.get()}};
    region.ranges3d = {{{-kPi, kPi}}};
    region.curveTolerances = {{1e-9}};
    region.pointInRegion3d = true;
  }
  int classifyAt(double u, double v) const {
    OdGeRegionIndicator ind;
    ind.setRegion(&region).setTolerance2d(1e-10).setTolerance3d(odGeGlobalTolerance);
    return ind.classifyPoint(OdGePoint2d(u, v));
  }
};

void expectInterval(const OdGeInterval& i, double lo, double hi) {
  ASSERT_TRUE(i.isBounded());
  EXPECT_NEAR(i.lowerBound(), lo, 1e-12);
  EXPECT_NEAR(i.upperBound(), hi, 1e-12);
}

}  // namespace

TEST(RegionStore, UvBoxOfACapReachesThePole) {
  // The circle of latitude 1: its boundary box is the line u = 1. Classified
  // along the seam, the cap reaches the north pole and the rest the south
  // pole, whichever way the loop runs.
  for (bool reversed : {false, true}) {
    CircleOnSphere cap(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, std::sin(1.0)), OdGeVector3d(0, 0, 1),
                                             OdGeVector3d(1, 0, 0), std::cos(1.0), -kPi, kPi),
                       new OdGeRegionLineSeg2d(OdGePoint2d(1.0, -kPi), OdGePoint2d(1.0, kPi)));
    cap.region.loopReversed = {reversed};
    const int north = cap.classifyAt(1.3, 0.5);
    ASSERT_TRUE(north == 0 || north == 1);
    ASSERT_EQ(cap.classifyAt(0.3, 0.5), 1 - north);
    OdGeUvBox box, second;
    cap.region.getUvBox(box, &second);
    if (north == 0)
      expectInterval(box.intervals[0], 1.0, kPi / 2);
    else
      expectInterval(box.intervals[0], -kPi / 2, 1.0);
    expectInterval(box.intervals[1], -kPi, kPi);
    expectInterval(second.intervals[0], box.intervals[0].lowerBound(), box.intervals[0].upperBound());
    expectInterval(second.intervals[1], -kPi, kPi);
    // The boundary is the circle, widened by its tolerance 1e-9; moved by
    // (10, 0, 0) its box moves so.
    const double c = std::cos(1.0), z = std::sin(1.0);
    OdGeMatrix3d shift;
    shift.setToTranslation(OdGeVector3d(10, 0, 0));
    expectBox(cap.region.getBoundaryExtents(&shift), Box3{{10 - c, -c, z}, {10 + c, c, z}}, 2e-9);
    // The patch: the cap up to the pole, or the rest down to the other.
    expectBox(cap.region.getGeomExtents(), north == 0 ? Box3{{-c, -c, z}, {c, c, 1.0}} : Box3{{-1, -1, -1}, {1, 1, z}},
              2e-9);
  }
}

TEST(RegionStore, UvBoxOfASphereWithAHoleWrapsRound) {
  // The circle at angular distance 0.2 about (1, 0, 0), which lies at
  // (u, v) = (0, 0): its boundary box is [-0.2, 0.2]². The disc keeps it; the
  // sphere without the disc reaches both poles and the whole turn in v.
  for (bool reversed : {false, true}) {
    // Seen from outside, counter-clockwise in (u, v) as the 2d arc runs.
    CircleOnSphere hole(new OdGeCircArc3dImpl(OdGePoint3d(std::cos(0.2), 0, 0), OdGeVector3d(-1, 0, 0),
                                              OdGeVector3d(0, 0, 1), std::sin(0.2), -kPi, kPi),
                        new OdGeRegionCircArc2d(OdGePoint2d(0, 0), 0.2, -kPi, kPi));
    hole.region.loopReversed = {reversed};
    const int centre = hole.classifyAt(0.0, 0.0);
    ASSERT_TRUE(centre == 0 || centre == 1);
    ASSERT_EQ(hole.classifyAt(0.0, 2.0), 1 - centre);
    OdGeUvBox box, second;
    hole.region.getUvBox(box, &second);
    if (centre == 0) {
      expectInterval(box.intervals[0], -0.2, 0.2);
      expectInterval(box.intervals[1], -0.2, 0.2);
    } else {
      expectInterval(box.intervals[0], -kPi / 2, kPi / 2);
      expectInterval(box.intervals[1], -kPi, kPi);
    }
    expectInterval(second.intervals[1], box.intervals[1].lowerBound(), box.intervals[1].upperBound());
  }
}

TEST(RegionStore, UvBoxOfABandOnACylinderOrOfTheRest) {
  // Circles at heights 1 and 3 on the cylinder of radius 2 between heights
  // -10 and 10 (u = height / 2 in [-5, 5], v the angle, closed). Run one way
  // the loop bounds the band, whose box is that of its two edges; run the
  // other way it bounds the rest of the cylinder, which reaches both ends.
  // Classified in 3d, the isolines along the open u direction read the box
  // being computed without asking for it again.
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-10, 10),
                        -kPi, kPi);
  const OdGeSurfaceImplAccess access(implOf(cylinder));
  OdGeCircArc3dImpl low(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, -kPi, kPi);
  OdGeCircArc3dImpl high(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, -kPi, kPi);
  const OdGeRegionLineSeg2d s0({0.5, -kPi}, {0.5, kPi}), s1({1.5, kPi}, {1.5, -kPi});
  int sides = 0;  // both ways round are met
  for (bool reversed : {false, true}) {
    OdGeRegion r;
    r.surface = &access;
    r.loopReversed = {reversed};
    r.curves2d = {{&s0, &s1}};
    r.curves3d = {{&low, &high}};
    r.ranges3d = {{{-kPi, kPi}, {-kPi, kPi}}};
    r.reversed3d = {{false, true}};
    r.pointInRegion3d = true;
    OdGeRegionIndicator ind;
    ind.setRegion(&r).setTolerance2d(1e-10).setTolerance3d(odGeGlobalTolerance);
    const int band = ind.classifyPoint(OdGePoint2d(1.0, 0.5));
    ASSERT_TRUE(band == 0 || band == 1);
    sides |= 1 << band;
    ASSERT_EQ(ind.classifyPoint(OdGePoint2d(-2.0, 0.5)), 1 - band);
    OdGeUvBox box, second;
    r.getUvBox(box, &second);
    if (band == 0)
      expectInterval(box.intervals[0], 0.5, 1.5);
    else
      expectInterval(box.intervals[0], -5.0, 5.0);
    expectInterval(box.intervals[1], -kPi, kPi);
    expectInterval(second.intervals[1], -kPi, kPi);
  }
  EXPECT_EQ(sides, 3);
}

TEST(RegionStore, UvBoxOfABandOnATorusOrOfTheRest) {
  // Torus R = 3, r = 1 about z (u about the axis, v round the tube, both
  // closed over [-π, π]): the circles of tube angles 0.5 and 1 bound a band,
  // or, run the other way, the rest of the torus, whose box takes a whole
  // turn of the tube from the band's lower edge.
  OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeSurfaceImplAccess access(implOf(torus));
  auto circleAt = [](double v) {
    return OdGeCircArc3dImpl(OdGePoint3d(0, 0, std::sin(v)), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                             3 + std::cos(v), -kPi, kPi);
  };
  OdGeCircArc3dImpl low = circleAt(0.5), high = circleAt(1.0);
  const OdGeRegionLineSeg2d s0({-kPi, 0.5}, {kPi, 0.5}), s1({kPi, 1.0}, {-kPi, 1.0});
  int sides = 0;  // both ways round are met
  for (bool reversed : {false, true}) {
    OdGeRegion r;
    r.surface = &access;
    r.loopReversed = {reversed};
    r.curves2d = {{&s0, &s1}};
    r.curves3d = {{&low, &high}};
    r.ranges3d = {{{-kPi, kPi}, {-kPi, kPi}}};
    r.reversed3d = {{false, true}};
    r.pointInRegion3d = true;
    OdGeRegionIndicator ind;
    ind.setRegion(&r).setTolerance2d(1e-10).setTolerance3d(odGeGlobalTolerance);
    const int band = ind.classifyPoint(OdGePoint2d(0.3, 0.75));
    ASSERT_TRUE(band == 0 || band == 1);
    sides |= 1 << band;
    ASSERT_EQ(ind.classifyPoint(OdGePoint2d(0.3, 2.0)), 1 - band);
    OdGeUvBox box, second;
    r.getUvBox(box, &second);
    expectInterval(box.intervals[0], -kPi, kPi);
    if (band == 0) {
      expectInterval(box.intervals[1], 0.5, 1.0);
      expectInterval(second.intervals[1], 0.5, 1.0);
    } else {
      expectInterval(box.intervals[1], 0.5, 0.5 + kTwoPi);
      expectInterval(second.intervals[1], -kPi, kPi);
    }
  }
  EXPECT_EQ(sides, 3);
}

TEST(RegionStore, SecondUvBoxLiesInTheEnvelope) {
  // Squares of segments on the cylinder above (2d classification): the first
  // box is their boundary's (after assembly, which may move the loop by whole
  // turns); the second is moved by whole turns into the angle envelope
  // [-π, π], or takes all of it when it crosses π.
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-10, 10),
                        -kPi, kPi);
  const OdGeSurfaceImplAccess access(implOf(cylinder));
  struct Case {
    double v0, v1, secondLo, secondHi;
  };
  const Case cases[] = {{-3.0, -2.0, -3.0, -2.0},
                        {2.8, 3.5, -kPi, kPi},
                        {3.3, 3.6, 3.3 - kTwoPi, 3.6 - kTwoPi},
                        {-9.0, -8.5, -9.0 + kTwoPi, -8.5 + kTwoPi}};
  for (const Case& c : cases) {
    const OdGeRegionLineSeg2d s0({0, c.v0}, {1, c.v0}), s1({1, c.v0}, {1, c.v1}), s2({1, c.v1}, {0, c.v1}),
        s3({0, c.v1}, {0, c.v0});
    OdGeRegion r;
    r.surface = &access;
    r.curves2d = {{&s0, &s1, &s2, &s3}};
    OdGeUvBox box, second;
    r.getUvBox(box, &second);
    expectInterval(box.intervals[0], 0.0, 1.0);
    // Assembled first: the loop may have moved by whole turns.
    const double turns = (box.intervals[1].lowerBound() - c.v0) / kTwoPi;
    EXPECT_NEAR(turns, std::round(turns), 1e-12);
    expectInterval(box.intervals[1], c.v0 + std::round(turns) * kTwoPi, c.v1 + std::round(turns) * kTwoPi);
    expectInterval(second.intervals[0], 0.0, 1.0);
    expectInterval(second.intervals[1], c.secondLo, c.secondHi);
  }
  // No loops: an error in 2d, an open box in 3d.
  OdGeRegion empty;
  empty.surface = &access;
  OdGeUvBox box;
  EXPECT_THROW(empty.getUvBox(box), OdError);
  empty.pointInRegion3d = true;
  empty.getUvBox(box);
  EXPECT_FALSE(box.intervals[0].isBounded());
}

TEST(RegionStore, BoxRegionEdgesRunAlongTheirIsoLines) {
  // Every kept edge's model curve starts and ends, in the loop's direction,
  // at the surface points of its 2d segment's ends; consecutive edges meet.
  OdGeSphere sphere(2.0, OdGePoint3d(1, 2, 3));
  OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 2, 0));
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-10, 10),
                        -kPi, kPi);
  struct Case {
    OdGeSurface* surface;
    OdGeUvBox box;
    int edges;
  };
  Case cases[] = {{&sphere, OdGeUvBox(OdGeInterval(-0.5, 1.0), OdGeInterval(-1.0, 2.0)), 4},
                  {&sphere, OdGeUvBox(OdGeInterval(0.5, kPi / 2), OdGeInterval(-1.0, 2.0)), 3},
                  {&plane, OdGeUvBox(OdGeInterval(-1, 2), OdGeInterval(0.5, 1.5)), 4},
                  {&cylinder, OdGeUvBox(OdGeInterval(0.5, 1.5), OdGeInterval(0.3, 2.5)), 4}};
  for (Case& c : cases) {
    for (bool reversedNormal : {false, true}) {
      if (reversedNormal) c.surface->reverseNormal();
      const OdGeSurfaceImplAccess access(implOf(*c.surface));
      ASSERT_EQ(access.isNormalReversed(), reversedNormal);
      auto r = OdGeRegion::createForUvBox(&access, odGeGlobalTolerance, &c.box);
      ASSERT_TRUE(r);
      ASSERT_EQ(r->curves2d[0].size(), static_cast<size_t>(c.edges));
      ASSERT_EQ(r->curves3d.size(), 1u);
      for (int e = 0; e < c.edges; ++e) {
        const OdGeRegionCurve2d* c2 = nullptr;
        double r2[2], r3[2];
        bool rev2 = false, rev3 = false;
        OdGeVector2d disp;
        r->getCurveProps2d(0, e, c2, r2, rev2, disp);
        const OdGeCurve3dImpl* c3 = nullptr;
        r->getCurveProps3d(0, e, c3, r3, rev3, nullptr);
        ASSERT_NE(c3, nullptr);
        EXPECT_EQ(rev2, reversedNormal);
        const OdGePoint2d from2 = c2->evalPoint(rev2 ? r2[1] : r2[0]), to2 = c2->evalPoint(rev2 ? r2[0] : r2[1]);
        const OdGePoint3d from3 = c3->evalPoint(rev3 ? r3[1] : r3[0]), to3 = c3->evalPoint(rev3 ? r3[0] : r3[1]);
        EXPECT_LE(from3.distanceTo(c.surface->evalPoint(from2)), 1e-9) << e;
        EXPECT_LE(to3.distanceTo(c.surface->evalPoint(to2)), 1e-9) << e;
      }
      // Counter-clockwise: the upper and left iso-lines run backwards; the
      // reversed loop takes the sides the other way round, each turned.
      if (c.edges == 4) {
        const std::vector<bool> want{false, false, true, true};
        EXPECT_EQ(r->reversed3d[0], want);
      }
    }
    c.surface->reverseNormal();
  }
}

TEST(RegionStore, ExtentsAssembleTheLoopsFirst) {
  // A square u in [0, 1], v in [0.5, 1] on the cylinder (v the angle, period
  // 2π) whose upper side is given a turn further on, and no range, reversed
  // or displacement arrays: the box is asked for after the loop is assembled,
  // which moves that side back by a whole turn.
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-10, 10),
                        -kPi, kPi);
  const OdGeSurfaceImplAccess access(implOf(cylinder));
  const OdGeRegionLineSeg2d s0({0, 0.5}, {1, 0.5}), s1({1, 0.5}, {1, 1}), s2({1, 1 + kTwoPi}, {0, 1 + kTwoPi}),
      s3({0, 1}, {0, 0.5});
  OdGeRegion r;
  r.surface = &access;
  r.curves2d = {{&s0, &s1, &s2, &s3}};
  const OdGeExtents2d e = r.getExtents2d();
  EXPECT_TRUE(r.assembled);
  ASSERT_EQ(r.displacements2d.size(), 1u);
  ASSERT_EQ(r.displacements2d[0].size(), 4u);
  EXPECT_NEAR(e.maxPoint().y - e.minPoint().y, 0.5, 1e-12);
  EXPECT_NEAR(e.maxPoint().x - e.minPoint().x, 1.0, 1e-12);
  EXPECT_NEAR(r.displacements2d[0][2].y - r.displacements2d[0][0].y, -kTwoPi, 1e-12);
  // Assembled once: a displacement set afterwards stays.
  r.displacements2d[0][1] = OdGeVector2d(0, kTwoPi);
  r.getExtents2d();
  EXPECT_EQ(r.displacements2d[0][1], OdGeVector2d(0, kTwoPi));
  EXPECT_NEAR(std::fabs(r.getParamArea(1e-12)), 0.5, 1e-12);
}
