#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

OdGeInterval iv(double a, double b) {
  return OdGeInterval(a, b);
}

void expectInterval(const OdGeInterval& i, double lo, double hi) {
  EXPECT_TRUE(i.isBounded());
  EXPECT_NEAR(i.lowerBound(), lo, 1e-12);
  EXPECT_NEAR(i.upperBound(), hi, 1e-12);
}

// The paraboloid (u, v, u² + v²) on [-1, 1]², with a normal that can be
// reported reversed.
class Paraboloid : public OdGeSurfaceImpl {
public:
  explicit Paraboloid(bool reversed) { m_reversedNormal = reversed; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = iv(-1, 1);
    v = iv(-1, 1);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const double u = uv.x, v = uv.y;
    grid[0] = OdGeVector3d(u, v, u * u + v * v);
    if (n >= 1) {
      grid[1] = OdGeVector3d(0, 1, 2 * v);  // d/dv
      grid[2] = OdGeVector3d(1, 0, 2 * u);  // d/du
      grid[3] = OdGeVector3d(0, 0, 0);
    }
    if (normal) {
      OdGeVector3d nn(-2 * u, -2 * v, 1);
      nn /= nn.length();
      *normal = m_reversedNormal ? -nn : nn;
    }
  }
};

TEST(ExtentsHelpers, PointExtentsInFrameAndEmptySets) {
  const OdGePoint3d pts[3] = {{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}};
  OdGeExtents3d e;
  odGePointsExtents3dInFrame(e, pts, 3, nullptr);
  EXPECT_EQ(e.minPoint(), OdGePoint3d(-1, -2, 0));
  EXPECT_EQ(e.maxPoint(), OdGePoint3d(4, 5, 3));
  // A frame at (1, 1, 1) whose x axis is world y and y axis is world -x.
  OdGeMatrix3d m;
  m.entry[0][0] = 0;
  m.entry[1][0] = 1;
  m.entry[0][1] = -1;
  m.entry[1][1] = 0;
  m.entry[0][3] = m.entry[1][3] = m.entry[2][3] = 1;
  odGePointsExtents3dInFrame(e, pts, 3, &m);
  // Frame coordinates ((p - t)·y, -(p - t)·x, (p - t)·z).
  EXPECT_EQ(e.minPoint(), OdGePoint3d(-3, -3, -1));
  EXPECT_EQ(e.maxPoint(), OdGePoint3d(4, 2, 2));
  OdGeExtents2d e2;
  odGePointsExtents2dInFrame(e2, pts, 3, &m);
  EXPECT_EQ(e2.minPoint(), OdGePoint2d(-3, -3));
  EXPECT_EQ(e2.maxPoint(), OdGePoint2d(4, 2));
  odGePointsExtents3dInFrame(e, pts, 0, nullptr);
  EXPECT_EQ(e.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(e.maxPoint(), OdGePoint3d(-1e20, -1e20, -1e20));
  // Array ranges are checked.
  OdGePoint3dArray arr;
  for (const auto& p : pts) arr.append(p);
  odGePointsExtents3dInFrame(e, arr, 1, 2, nullptr);
  EXPECT_EQ(e.minPoint(), OdGePoint3d(-1, -2, 0));
  EXPECT_EQ(e.maxPoint(), OdGePoint3d(4, 5, 1));
  EXPECT_THROW(odGePointsExtents3dInFrame(e, arr, 2, 2, nullptr), OdError);
  EXPECT_THROW(odGePointsExtents3dInFrame(e, arr, -1, 1, nullptr), OdError);
}

TEST(ExtentsHelpers, GridBlockExtents) {
  // A 3 x 4 grid with points (r, c, r*c); block rows 1-2, columns 2-3.
  OdGePoint3d grid[12];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) grid[r * 4 + c] = OdGePoint3d(r, c, r * c);
  OdGeExtents3d e;
  odGeGridExtents3dInFrame(e, grid, 4, 1, 2, 2, 2, nullptr);
  EXPECT_EQ(e.minPoint(), OdGePoint3d(1, 2, 2));
  EXPECT_EQ(e.maxPoint(), OdGePoint3d(2, 3, 6));
  EXPECT_THROW(odGeGridExtents3dInFrame(e, grid, 4, 0, 3, 1, 2, nullptr), OdError);
}

TEST(ExtentsHelpers, ClampInterval) {
  OdGeInterval out;
  expectInterval(odGeClampInterval(out, iv(-5, -3), iv(0, 10)), 0, 0);  // entirely below
  expectInterval(odGeClampInterval(out, iv(2, 12), iv(0, 10)), 2, 10);
  // An open end of the outer interval does not clamp.
  expectInterval(odGeClampInterval(out, iv(-5, 12), OdGeInterval(true, 0.0)), 0, 12);
  // An unbounded inner interval gives the outer one.
  odGeClampInterval(out, OdGeInterval(false, 3.0), iv(1, 2));
  expectInterval(out, 1, 2);
  OdGeUvBox box;
  odGeClampUvBox(box, OdGeUvBox(iv(-1, 0.5), iv(0.5, 3)), OdGeUvBox(iv(0, 1), iv(0, 1)));
  expectInterval(box.intervals[0], 0, 0.5);
  expectInterval(box.intervals[1], 0.5, 1);
}

TEST(ExtentsHelpers, WidenInterval) {
  OdGeInterval out;
  expectInterval(odGeWidenInterval(out, iv(0, 0.1), iv(0, 10), 1.0), 0, 1);
  expectInterval(odGeWidenInterval(out, iv(5, 5.1), iv(0, 10), 1.0), 4.5, 5.6);
  expectInterval(odGeWidenInterval(out, iv(9.95, 10), iv(0, 10), 1.0), 9, 10);
  // Limits shorter than the minimum length: the limits.
  expectInterval(odGeWidenInterval(out, iv(0.1, 0.2), iv(0, 0.5), 1.0), 0, 0.5);
  // Long enough: unchanged.
  expectInterval(odGeWidenInterval(out, iv(2, 4), iv(0, 10), 1.0), 2, 4);
  // Open limits do not restrict (they are not read as 0).
  expectInterval(odGeWidenInterval(out, iv(5, 5.1), OdGeInterval(), 1.0), 4.5, 5.6);
  expectInterval(odGeWidenInterval(out, iv(-5, -4.9), OdGeInterval(false, 10.0), 1.0), -5.5, -4.4);
  // A box with an open end is copied.
  OdGeUvBox box;
  odGeWidenUvBox(box, OdGeUvBox(iv(0, 0.1), OdGeInterval(true, 0.0)), OdGeUvBox(iv(0, 10), iv(0, 10)), 1, 1);
  expectInterval(box.intervals[0], 0, 0.1);
  EXPECT_FALSE(box.intervals[1].isBoundedAbove());
  odGeWidenUvBox(box, OdGeUvBox(iv(0, 0.1), iv(5, 5.1)), OdGeUvBox(iv(0, 10), iv(0, 10)), 1, 2);
  expectInterval(box.intervals[0], 0, 1);
  expectInterval(box.intervals[1], 4, 6.1);
}

TEST(ExtentsHelpers, FillBounds) {
  OdGeInterval a;  // unbounded both ways
  odGeFillIntervalBounds(a, OdGeInterval(true, 2.0), -7, 7);
  expectInterval(a, 2, 7);
  OdGeInterval b(false, 3.0);  // (open, 3]
  odGeFillIntervalBounds(b, iv(-1, 1), -7, 7);
  expectInterval(b, -1, 3);
  OdGeUvBox box;
  odGeFillUvBoxBounds(box, OdGeUvBox(), -1, 1, -2, 2);
  expectInterval(box.intervals[0], -1, 1);
  expectInterval(box.intervals[1], -2, 2);
}

TEST(ExtentsHelpers, SampledCurveExtents) {
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  OdGeExtents3d e;
  odGeCurve3dSampledExtents(e, circle, iv(0, 2 * kPi), nullptr);
  EXPECT_NEAR(e.minPoint().x, -1, 1e-5);
  EXPECT_NEAR(e.minPoint().y, -1, 1e-5);
  EXPECT_NEAR(e.maxPoint().x, 1, 1e-5);
  EXPECT_NEAR(e.maxPoint().y, 1, 1e-5);
  EXPECT_LE(e.maxPoint().x, 1 + 1e-12);
  // A quarter given four periods away is moved back: x and y in [0, 1].
  odGeCurve3dSampledExtents(e, circle, iv(8 * kPi, 8.5 * kPi), nullptr);
  EXPECT_NEAR(e.minPoint().x, 0, 1e-9);
  EXPECT_NEAR(e.minPoint().y, 0, 1e-9);
  EXPECT_NEAR(e.maxPoint().x, 1, 1e-9);
  EXPECT_NEAR(e.maxPoint().y, 1, 1e-9);
  // In a frame translated by (10, 0, 0) the circle lies around x = -10.
  OdGeMatrix3d m;
  m.entry[0][3] = 10;
  odGeCurve3dSampledExtents(e, circle, iv(0, 2 * kPi), &m);
  EXPECT_NEAR(e.minPoint().x, -11, 1e-5);
  EXPECT_NEAR(e.maxPoint().x, -9, 1e-5);
}

TEST(ExtentsHelpers, SampledSurfaceExtentsAndMisses) {
  const Paraboloid s(false);
  OdGeExtents3d e;
  odGeSurfaceSampledExtents(e, s, OdGeUvBox(iv(-1, 1), iv(-1, 1)), nullptr);
  EXPECT_NEAR(e.minPoint().z, 0, 1e-15);
  EXPECT_NEAR(e.maxPoint().z, 2, 1e-15);
  // An open box is cut by the envelope.
  odGeSurfaceSampledExtents(e, s, OdGeUvBox(OdGeInterval(true, 0.0), OdGeInterval()), nullptr);
  EXPECT_NEAR(e.minPoint().x, 0, 1e-15);
  EXPECT_NEAR(e.maxPoint().x, 1, 1e-15);
  EXPECT_NEAR(e.minPoint().y, -1, 1e-15);
  EXPECT_THROW(odGeSurfaceSampledExtents(e, s, OdGeUvBox(iv(2, 3), iv(0, 1)), nullptr), OdError);
}

// A periodic direction meets the request modulo the period: on the unit
// cylinder about z (height u in [0, 1], angle v), every box below is the
// closed-form box of its arc of the circle.
TEST(ExtentsHelpers, SampledSurfaceExtentsModuloThePeriod) {
  const OdGeCylinderImpl whole(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), iv(0, 1), -kPi,
                               kPi);
  const OdGeCylinderImpl quarter(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), iv(0, 1), 0.0,
                                 kPi / 2);
  OdGeInterval eu, ev;
  whole.getEnvelope(eu, ev);
  ASSERT_NEAR(ev.lowerBound(), -kPi, 1e-15);
  ASSERT_NEAR(ev.upperBound(), kPi, 1e-15);
  struct Case {
    const OdGeCylinderImpl* cylinder;
    double v0, v1;
    double minX, minY, maxX, maxY;
  } cases[] = {
      {&whole, 0.0, kPi / 2, 0, 0, 1, 1},                                     // inside the envelope
      {&whole, 2 * kPi, 2.5 * kPi, 0, 0, 1, 1},                               // the same arc one turn on
      {&whole, -4 * kPi, -3.5 * kPi, 0, 0, 1, 1},                             // two turns back
      {&whole, kPi / 2, 1.5 * kPi, -1, -1, 0, 1},                             // across the seam at π
      {&whole, -1.5 * kPi, -kPi / 2, -1, -1, 0, 1},                           // across the seam at -π
      {&quarter, 2 * kPi, 2.25 * kPi, std::sqrt(0.5), 0, 1, std::sqrt(0.5)},  // part of a partial envelope
      {&quarter, -1.75 * kPi, -kPi, 0, std::sqrt(0.5), std::sqrt(0.5), 1},    // cut to the envelope
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v0 << " " << c.v1);
    OdGeExtents3d e;
    odGeSurfaceSampledExtents(e, *c.cylinder, OdGeUvBox(iv(0, 1), iv(c.v0, c.v1)), nullptr);
    EXPECT_NEAR(e.minPoint().x, c.minX, 1e-12);
    EXPECT_NEAR(e.minPoint().y, c.minY, 1e-12);
    EXPECT_NEAR(e.maxPoint().x, c.maxX, 1e-12);
    EXPECT_NEAR(e.maxPoint().y, c.maxY, 1e-12);
    EXPECT_NEAR(e.minPoint().z, 0, 1e-12);
    EXPECT_NEAR(e.maxPoint().z, 1, 1e-12);
  }
  OdGeExtents3d e;
  // No turn of the angle meets the quarter's envelope.
  EXPECT_THROW(odGeSurfaceSampledExtents(e, quarter, OdGeUvBox(iv(0, 1), iv(kPi, 1.5 * kPi)), nullptr), OdError);
  EXPECT_THROW(odGeSurfaceSampledExtents(e, quarter, OdGeUvBox(iv(0, 1), iv(3 * kPi, 3.5 * kPi)), nullptr), OdError);
  // The height is not periodic: a box beyond it misses.
  EXPECT_THROW(odGeSurfaceSampledExtents(e, whole, OdGeUvBox(iv(2, 3), iv(0, 1)), nullptr), OdError);
}

TEST(ExtentsHelpers, NormalReversalBySampling) {
  EXPECT_FALSE(odGeSurfaceNormalReversedBySampling(Paraboloid(false)));
  EXPECT_TRUE(odGeSurfaceNormalReversedBySampling(Paraboloid(true)));
}

}  // namespace

TEST(ExtentsHelpers, MapRangeToCurve) {
  // Target: the same unit circle measured from the y axis, so a source angle
  // a lies at target angle a - π/2 (mod 2π).
  const OdGeCircArc3d source(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  const OdGeCircArc3d target(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0), 1.0, 0.0, 2 * kPi);
  OdGeInterval r;
  odGeMapRangeToCurve(r, source, iv(kPi / 2, kPi), target, odGeGlobalTolerance);
  EXPECT_NEAR(r.lowerBound(), 0.0, 1e-9);
  EXPECT_NEAR(r.upperBound(), kPi / 2, 1e-9);
  // The full source circle: both ends at (1, 0, 0), target angle 3π/2; the
  // closed target is covered once from there.
  odGeMapRangeToCurve(r, source, iv(0, 2 * kPi), target, odGeGlobalTolerance);
  EXPECT_TRUE(r.isBounded());
  EXPECT_NEAR(r.lowerBound(), 1.5 * kPi, 1e-9);
  EXPECT_NEAR(r.upperBound(), 3.5 * kPi, 1e-9);
  // Segments: source x = 10 s, target x = 2 + 10 t; the range comes out
  // ordered even when the target runs the other way.
  const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdGeLineSeg3d back(OdGePoint3d(12, 0, 0), OdGePoint3d(2, 0, 0));
  odGeMapRangeToCurve(r, line, iv(0.3, 0.5), back, odGeGlobalTolerance);
  EXPECT_NEAR(r.lowerBound(), 0.7, 1e-12);
  EXPECT_NEAR(r.upperBound(), 0.9, 1e-12);
}

TEST(ExtentsHelpers, MapUvBoxToSurface) {
  // Source: the xy plane, (u, v) = (x, y). Target: origin (1, 1, 0), u axis
  // (0, 2, 0), v axis (1, 0, 0), so (x, y) has u = (y - 1)/2 and v = x - 1.
  const OdGePlaneImpl source;
  const OdGePlaneImpl target(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 2, 0), OdGeVector3d(1, 0, 0));
  OdGeUvBox out;
  odGeMapUvBoxToSurface(out, source, OdGeUvBox(iv(1, 2), iv(3, 5)), target, odGeGlobalTolerance);
  expectInterval(out.intervals[0], 1.0, 2.0);
  expectInterval(out.intervals[1], 0.0, 1.0);
  // A whole turn of a cylinder onto itself: the seam corners coincide, so the
  // u range spans the full 2π instead of collapsing.
  const OdGeCylinderImpl cyl(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), iv(0, 1), -kPi,
                             kPi);
  OdGeInterval eu, ev;
  cyl.getEnvelope(eu, ev);
  ASSERT_TRUE(eu.isBounded() && ev.isBounded());
  // Which direction is the angle: its range is the one 2π long.
  const int angle = std::fabs(eu.length() - 2 * kPi) < 1e-12 ? 0 : 1;
  ASSERT_NEAR((angle ? ev : eu).length(), 2 * kPi, 1e-12);
  odGeMapUvBoxToSurface(out, cyl, OdGeUvBox(eu, ev), cyl, odGeGlobalTolerance);
  // ... and it is the cylinder's own range, not one turn further on.
  expectInterval(out.intervals[0], eu.lowerBound(), eu.upperBound());
  expectInterval(out.intervals[1], ev.lowerBound(), ev.upperBound());
}

TEST(ExtentsHelpers, MapRangeToCircleAcrossSeam) {
  // Unit circles about z from the x axis: the point at angle a is the one at
  // a (mod 2π) on every one of them. A point on the seam is reported at
  // either end of a circle's range; the mapped range must still be the one
  // the source range covers.
  const OdGeCircArc3d half(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, -kPi, kPi);
  const OdGeCircArc3d whole(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 2 * kPi);
  struct Case {
    const OdGeCircArc3d* source;
    double a, b;
    const OdGeCircArc3d* target;
    double lo, hi;
  } cases[] = {
      {&half, -kPi, kPi, &half, -kPi, kPi},                                                 // once round onto itself
      {&half, -kPi, 0.0, &half, -kPi, 0.0},                                                 // starts on the seam
      {&half, 0.5, kPi, &half, 0.5, kPi},                                                   // ends on the seam
      {&whole, 0.0, 2 * kPi, &whole, 0.0, 2 * kPi}, {&half, -0.5, 0.5, &whole, -0.5, 0.5},  // across the target's seam
      {&half, 0.2, 1.0, &whole, 0.2, 1.0},                                                  // away from every seam
      {&half, -kPi, kPi, &whole, kPi, 3 * kPi},  // once round from the source's start
      {&half, 0.3, 0.3, &whole, 0.3, 0.3},       // a range of zero length is no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "]");
    OdGeInterval r;
    odGeMapRangeToCurve(r, *c.source, iv(c.a, c.b), *c.target, odGeGlobalTolerance);
    EXPECT_TRUE(r.isBounded());
    EXPECT_NEAR(r.lowerBound(), c.lo, 1e-12);
    EXPECT_NEAR(r.upperBound(), c.hi, 1e-12);
  }
}

TEST(ExtentsHelpers, MapUvBoxOntoPeriodicSurfaces) {
  // Tori (R 3, r 1) about z from the x axis share their points: (u, v) is the
  // same point on each (mod 2π in both). The whole envelope mapped onto
  // itself must give exactly the envelope, whichever turn it is.
  const double envelopes[3][4] = {
      {-kPi, kPi, -kPi, kPi}, {1.0, 1.0 + 2 * kPi, -0.5, 2 * kPi - 0.5}, {0.0, 2 * kPi, 0.0, 2 * kPi}};
  for (const auto& e : envelopes) {
    SCOPED_TRACE(testing::Message() << "torus u from " << e[0] << ", v from " << e[2]);
    const OdGeTorusImpl torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), e[0], e[1],
                              e[2], e[3]);
    OdGeInterval eu, ev;
    torus.getEnvelope(eu, ev);
    expectInterval(eu, e[0], e[1]);
    expectInterval(ev, e[2], e[3]);
    OdGeUvBox out;
    odGeMapUvBoxToSurface(out, torus, OdGeUvBox(eu, ev), torus, odGeGlobalTolerance);
    expectInterval(out.intervals[0], e[0], e[1]);
    expectInterval(out.intervals[1], e[2], e[3]);
  }

  // Partial boxes, closing in one direction only, and boxes against or across
  // a seam. Expected: the same point set in the target's parameters.
  const OdGeTorusImpl centred(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kPi, kPi,
                              -kPi, kPi);
  const OdGeTorusImpl fromZero(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 0.0,
                               2 * kPi, 0.0, 2 * kPi);
  // Sphere: u the latitude, v the longitude (periodic); poles at u = ±π/2.
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kPi / 2,
                              kPi / 2, -kPi, kPi);
  struct Case {
    const char* what;
    const OdGeSurfaceImpl* source;
    OdGeUvBox box;
    const OdGeSurfaceImpl* target;
    double u0, u1, v0, v1;
  } cases[] = {
      {"torus inside", &centred, OdGeUvBox(iv(0.2, 1.0), iv(-1.0, 0.5)), &centred, 0.2, 1.0, -1.0, 0.5},
      {"torus on the seams", &centred, OdGeUvBox(iv(-kPi, -2.0), iv(0.5, kPi)), &centred, -kPi, -2.0, 0.5, kPi},
      {"torus across the target's seam", &centred, OdGeUvBox(iv(-0.5, 0.5), iv(1.0, 2.0)), &fromZero, -0.5, 0.5, 1.0,
       2.0},
      // Once round from where the source's seam lies on the target.
      {"torus round in u", &centred, OdGeUvBox(iv(-kPi, kPi), iv(-kPi, -2.0)), &fromZero, kPi, 3 * kPi, kPi,
       2 * kPi - 2.0},
      {"torus round in v", &fromZero, OdGeUvBox(iv(1.0, 2.0), iv(0.0, 2 * kPi)), &centred, 1.0, 2.0, 0.0, 2 * kPi},
      {"torus round in v from its seam", &fromZero, OdGeUvBox(iv(1.0, 2.0), iv(-kPi, kPi)), &centred, 1.0, 2.0, -kPi,
       kPi},
      {"flat torus box", &centred, OdGeUvBox(iv(1.0, 1.0), iv(0.5, 1.0)), &centred, 1.0, 1.0, 0.5, 1.0},
      {"whole sphere", &sphere, OdGeUvBox(iv(-kPi / 2, kPi / 2), iv(-kPi, kPi)), &sphere, -kPi / 2, kPi / 2, -kPi, kPi},
      // The two upper corners are the north pole: the box does not close.
      {"sphere cap at a pole", &sphere, OdGeUvBox(iv(0.0, kPi / 2), iv(0.0, 1.0)), &sphere, 0.0, kPi / 2, 0.0, 1.0},
      {"sphere band", &sphere, OdGeUvBox(iv(-0.5, 0.5), iv(-kPi, kPi)), &sphere, -0.5, 0.5, -kPi, kPi},
      {"sphere on the seam", &sphere, OdGeUvBox(iv(-0.5, 0.5), iv(-kPi, 0.0)), &sphere, -0.5, 0.5, -kPi, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdGeUvBox out;
    odGeMapUvBoxToSurface(out, *c.source, c.box, *c.target, odGeGlobalTolerance);
    expectInterval(out.intervals[0], c.u0, c.u1);
    expectInterval(out.intervals[1], c.v0, c.v1);
  }
}

TEST(ExtentsHelpers, PlaneSectionOfBox) {
  OdGeExtents3d cube;
  cube.addPoint(OdGePoint3d(0, 0, 0)).addPoint(OdGePoint3d(2, 1, 2));
  struct Case {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    bool hit;
    double u0, u1, v0, v1;
  };
  const Case cases[] = {
      // z = 0.5 across the box: the section is [0, 2] x [0, 1].
      {OdGePoint3d(0, 0, 0.5), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), true, 0, 2, 0, 1},
      // z = x with u along (1, 0, 1): corners (0,0,0), (2,0,2), (0,1,0),
      // (2,1,2) give u in [0, 2] and v in [0, 1]; two edges lie in the plane.
      {OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1), OdGeVector3d(0, 1, 0), true, 0, 2, 0, 1},
      // The top face (edges lying in the plane), origin moved to (1, 0, 2).
      {OdGePoint3d(1, 0, 2), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), true, -1, 1, 0, 1},
      // Just above the top within the point tolerance still touches it.
      {OdGePoint3d(0, 0, 2 + 1e-12), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), true, 0, 2, 0, 1},
      // Clearly above: no section.
      {OdGePoint3d(0, 0, 2 + 1e-6), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), false, 0, 0, 0, 0},
      {OdGePoint3d(0, 0, 5), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const OdGePlaneImpl plane(c.origin, c.u, c.v);
    OdGePlaneBoxUvBoxData data;
    data.plane = &plane;
    data.box = cube;
    ASSERT_EQ(odGePlaneBoxUvBox(data), c.hit) << c.origin.z;
    if (!c.hit) continue;
    EXPECT_NEAR(data.uvBox.intervals[0].lowerBound(), c.u0, 1e-9);
    EXPECT_NEAR(data.uvBox.intervals[0].upperBound(), c.u1, 1e-9);
    EXPECT_NEAR(data.uvBox.intervals[1].lowerBound(), c.v0, 1e-9);
    EXPECT_NEAR(data.uvBox.intervals[1].upperBound(), c.v1, 1e-9);
  }
  // An empty box has no section.
  const OdGePlaneImpl xy;
  OdGePlaneBoxUvBoxData empty;
  empty.plane = &xy;
  EXPECT_FALSE(odGePlaneBoxUvBox(empty));
}

TEST(ExtentsHelpers, SampledCurve2dExtents) {
  const OdGeCircArc2d circle(OdGePoint2d(0, 0), 1.0);
  OdGeExtents2d e;
  odGeCurve2dSampledExtents(e, circle, iv(0, 2 * kPi), nullptr);
  EXPECT_NEAR(e.minPoint().x, -1, 1e-5);
  EXPECT_NEAR(e.minPoint().y, -1, 1e-5);
  EXPECT_NEAR(e.maxPoint().x, 1, 1e-5);
  EXPECT_NEAR(e.maxPoint().y, 1, 1e-5);
  // A quarter four periods away is moved back into the first quadrant.
  odGeCurve2dSampledExtents(e, circle, iv(8 * kPi, 8.5 * kPi), nullptr);
  EXPECT_NEAR(e.minPoint().x, 0, 1e-9);
  EXPECT_NEAR(e.minPoint().y, 0, 1e-9);
  EXPECT_NEAR(e.maxPoint().x, 1, 1e-9);
  EXPECT_NEAR(e.maxPoint().y, 1, 1e-9);
  // In a frame translated by (10, 0) the circle lies around x = -10.
  OdGeMatrix2d m;
  m.entry[0][2] = 10;
  odGeCurve2dSampledExtents(e, circle, iv(0, 2 * kPi), &m);
  EXPECT_NEAR(e.minPoint().x, -11, 1e-5);
  EXPECT_NEAR(e.maxPoint().x, -9, 1e-5);
  // A range missing a segment's interval, and a singular matrix.
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  EXPECT_THROW(odGeCurve2dSampledExtents(e, seg, iv(2, 3), nullptr), OdError);
  OdGeMatrix2d flat;
  flat.entry[1][1] = 0;
  EXPECT_THROW(odGeCurve2dSampledExtents(e, seg, iv(0, 1), &flat), OdError);
}
