#include "sdk/geometry/silhouettes/internal/OdGeSilhouetteBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

namespace {

const double kTwoPi = 6.283185307179586;

// Cylinder or cone about z: P(u, v) = (r(u) cos v, r(u) sin v, u) with
// r(u) = r0 + slope·u, u along the axis and v the angle from x.
class RevolvedLineSurface : public OdGeSurfaceImpl {
public:
  RevolvedLineSurface(double r0, double slope) : m_r0(r0), m_slope(slope) {}
  // The builder projects its curves through a public surface over a copy.
  OdGeEntity3dImpl* copy() const override { return new RevolvedLineSurface(*this); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v = OdGeInterval(0.0, kTwoPi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double c = std::cos(uv.y), d = std::sin(uv.y), r = m_r0 + m_slope * uv.x;
    grid[0] = OdGeVector3d(r * c, r * d, uv.x);
    if (n >= 1) {
      grid[1 * s] = OdGeVector3d(m_slope * c, m_slope * d, 1);
      grid[1] = OdGeVector3d(-r * d, r * c, 0);
      grid[1 * s + 1] = OdGeVector3d(-m_slope * d, m_slope * c, 0);
    }
    if (n >= 2) grid[2] = OdGeVector3d(-r * c, -r * d, 0);
    if (normal) *normal = grid[1 * s].crossProduct(grid[1]);
  }

private:
  double m_r0, m_slope;
};

OdGeAnalyticSurfaceData revolvedData(int kind, const OdGeSurfaceAccess& access, double r0, double slope) {
  OdGeAnalyticSurfaceData d;
  d.kind = kind;
  d.axis = OdGeVector3d(0, 0, 1);
  d.refAxis = OdGeVector3d(1, 0, 0);
  d.radius = r0;
  const double l = std::hypot(1.0, slope);
  d.sinAngle = slope / l;
  d.cosAngle = 1.0 / l;
  d.surface = &access;
  return d;
}

// Every sample of every record lies where the surface normal is
// perpendicular to d, at the given distance from the axis in the view plane.
void expectOnSilhouette(const OdGeSilhouetteBuilder& b, const OdGeVector3d& d, double slope) {
  for (const OdGeSilhouette& s : b.silhouettes()) {
    ASSERT_NE(s.curve3d, nullptr);
    for (int k = 0; k <= 10; ++k) {
      const OdGePoint3d p = s.curve3d->evalPoint(s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 10);
      const double rho = std::hypot(p.x, p.y);
      const OdGeVector3d n(p.x / rho, p.y / rho, -slope);
      EXPECT_NEAR(n.dotProduct(d), 0.0, 1e-8);
    }
  }
}

}  // namespace

TEST(OdGeSilhouetteBuilder, ClosedFormsAlongAndAcrossTheAxis) {
  struct Case {
    int kind;
    double slope;
    OdGeVector3d direction;
    int records;
  };
  const Case cases[] = {
      {OdGe::kCylinder, 0.0, OdGeVector3d(1, 0, 0), 2}, {OdGe::kCylinder, 0.0, OdGeVector3d(0, 0, 3), 0},
      {OdGe::kCylinder, 0.0, OdGeVector3d(1, 1, 0), 2}, {OdGe::kCone, 0.5, OdGeVector3d(0, 1, 0), 2},
      {OdGe::kCone, 0.5, OdGeVector3d(0, 0, -1), 0},    {OdGe::kCone, 0.5, OdGeVector3d(1, 0, 1), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction.x << " " << c.direction.y
                                    << " " << c.direction.z);
    const RevolvedLineSurface surface(2.0, c.slope);
    const OdGeSurfaceImplAccess access(surface);
    const OdGeAnalyticSurfaceData data = revolvedData(c.kind, access, 2.0, c.slope);
    OdGeSilhouetteBuilder b;
    b.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi))
        .setTolerance(OdGeTolerance(1e-10, 1e-10))
        .setDirection(c.direction)
        .setValidate(true);
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.isAnalytic());
    ASSERT_EQ(b.silhouettes().size(), size_t(c.records));
    expectOnSilhouette(b, c.direction / c.direction.length(), c.slope);
    for (const OdGeSilhouette& s : b.silhouettes()) {
      // Segments run the whole height of the domain.
      const OdGePoint3d a = s.curve3d->evalPoint(s.range3d[0]), e = s.curve3d->evalPoint(s.range3d[1]);
      EXPECT_NEAR(std::fabs(a.z - e.z), 3.0, 1e-9);
    }
  }
}

TEST(OdGeSilhouetteBuilder, CylinderSegmentsLieOnTheSideLinesAndAreDetachable) {
  const RevolvedLineSurface surface(2.0, 0.0);
  const OdGeSurfaceImplAccess access(surface);
  const OdGeAnalyticSurfaceData data = revolvedData(OdGe::kCylinder, access, 2.0, 0.0);
  OdGeSilhouetteBuilder b;
  b.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi)).setDirection(OdGeVector3d(1, 0, 0));
  ASSERT_TRUE(b.run());
  ASSERT_EQ(b.silhouettes().size(), 2u);
  double ys[2];
  for (int i = 0; i < 2; ++i) {
    const OdGeSilhouette& s = b.silhouettes()[i];
    const OdGePoint3d m = s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1]));
    EXPECT_NEAR(m.x, 0.0, 1e-12);
    ys[i] = m.y;
    // Oriented so that (T x N) . d > 0 with N = Pu x Pv = (-x, -y, 0): the
    // two sides run in opposite directions.
    OdGeVector3dArray der;
    const OdGePoint3d p = s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1]), 1, der);
    EXPECT_GT(der[0].crossProduct(OdGeVector3d(-p.x, -p.y, 0)).dotProduct(OdGeVector3d(1, 0, 0)), 0.0);
  }
  EXPECT_NEAR(std::max(ys[0], ys[1]), 2.0, 1e-12);
  EXPECT_NEAR(std::min(ys[0], ys[1]), -2.0, 1e-12);
  // The caller keeps a detached curve after the builder is gone.
  std::unique_ptr<OdGeCurve3d> kept(b.silhouettes()[0].curve3d);
  b.detachCurve3d(kept.get());
}

TEST(OdGeSilhouetteBuilder, SphereGivesOneCircle) {
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kTwoPi / 4,
                              kTwoPi / 4, -kTwoPi / 2, kTwoPi / 2);
  OdGeAnalyticSurfaceData data;
  data.kind = OdGe::kSphere;
  data.centre = OdGePoint3d(1, 2, 3);
  data.radius = 2;
  data.axis = OdGeVector3d(0, 0, 1);
  data.refAxis = OdGeVector3d(1, 0, 0);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, &data, OdGeInterval(), OdGeInterval()).setDirection(OdGeVector3d(0, 0, 5));
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  // The equator, in one or two records (cut where its longitudes pass the
  // seam at pi), with parameter-space curves at latitude 0.
  ASSERT_GE(b.silhouettes().size(), 1u);
  double total = 0.0;
  for (const OdGeSilhouette& s : b.silhouettes()) {
    total += s.range3d[1] - s.range3d[0];
    ASSERT_NE(s.curve2d, nullptr);
    for (int k = 0; k <= 8; ++k) {
      const OdGePoint3d p = s.curve3d->evalPoint(s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 8);
      EXPECT_NEAR(p.distanceTo(data.centre), 2.0, 1e-12);
      EXPECT_NEAR(p.z, 3.0, 1e-12);
      const OdGePoint2d uv = s.curve2d->evalPoint(s.range2d[0] + (s.range2d[1] - s.range2d[0]) * k / 8);
      EXPECT_NEAR(uv.x, 0.0, 1e-7);
      EXPECT_LE(std::fabs(uv.y), kTwoPi / 2 + 1e-9);
    }
  }
  EXPECT_NEAR(total, kTwoPi, 1e-9);
}

TEST(OdGeSilhouetteBuilder, TracedCylinderIsOrientedAndValid) {
  // Without a closed form the silhouette is traced over the domain box.
  const RevolvedLineSurface surface(2.0, 0.0);
  const OdGeVector3d d(1, 0, 0);
  OdGeSilhouetteBuilder b;
  b.setSurface(&surface, nullptr, OdGeInterval(0.0, 1.0), OdGeInterval(0.0, kTwoPi))
      .setTolerance(OdGeTolerance(1e-10, 1e-10))
      .setDirection(d)
      .setValidate(true);
  ASSERT_TRUE(b.run());
  EXPECT_FALSE(b.isAnalytic());
  ASSERT_EQ(b.silhouettes().size(), 2u);
  expectOnSilhouette(b, d, 0.0);
  for (const OdGeSilhouette& s : b.silhouettes()) {
    ASSERT_NE(s.curve2d, nullptr);
    // The parameter-space curve runs on v = pi/2 or 3 pi/2 and matches the 3d one.
    const double t = 0.5 * (s.range2d[0] + s.range2d[1]);
    const OdGePoint2d uv = s.curve2d->evalPoint(t);
    EXPECT_NEAR(std::cos(uv.y), 0.0, 1e-8);
    // Oriented: (T x N) . d is not negative, N = Pu x Pv.
    OdGeVector3dArray der;
    const OdGePoint3d p = s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1]), 1, der);
    const OdGeVector3d n(-p.x, -p.y, 0.0);
    EXPECT_GE(der[0].crossProduct(n).dotProduct(d), 0.0);
  }
  // No generic case: nothing to fall back on.
  OdGeSilhouetteBuilder off;
  off.setSurface(&surface, nullptr, OdGeInterval(0.0, 1.0), OdGeInterval(0.0, kTwoPi)).setGenericCase(false);
  EXPECT_FALSE(off.run());
}

TEST(OdGeSilhouetteBuilder, MinimumLengthDropsShortPieces) {
  const RevolvedLineSurface surface(2.0, 0.0);
  const OdGeSurfaceImplAccess access(surface);
  const OdGeAnalyticSurfaceData data = revolvedData(OdGe::kCylinder, access, 2.0, 0.0);
  for (double minLength : {0.0, 2.9, 3.1}) {
    OdGeSilhouetteBuilder b;
    b.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi)).setMinimumLength(minLength);
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.silhouettes().size(), minLength > 3.0 ? 0u : 2u) << minLength;
  }
}

TEST(OdGeSilhouetteBuilder, CurveModeFindsStretchesSeenEndOn) {
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdGeInterval range;
  seg.getInterval(range);
  OdGeSilhouetteBuilder along;
  along.setCurve(&seg, range).setDirection(OdGeVector3d(-2, 0, 0));
  ASSERT_TRUE(along.run());
  ASSERT_EQ(along.silhouettes().size(), 1u);
  EXPECT_EQ(along.silhouettes()[0].curve3d, nullptr);
  EXPECT_NEAR(along.silhouettes()[0].range3d[0], range.lowerBound(), 1e-12);
  EXPECT_NEAR(along.silhouettes()[0].range3d[1], range.upperBound(), 1e-12);
  EXPECT_EQ(along.silhouettes()[0].range2d[0], 1e100);
  OdGeSilhouetteBuilder across;
  across.setCurve(&seg, range).setDirection(OdGeVector3d(0, 1, 0));
  ASSERT_TRUE(across.run());
  EXPECT_TRUE(across.silhouettes().empty());
}

TEST(OdGeSilhouetteBuilder, LinesSeenEndOnAreAnsweredInClosedForm) {
  // A line runs parallel to the view over its whole domain or nowhere: the
  // record is the domain as given, unbounded ends as +-1e100.
  const double tilt = 1e-12;  // sine of the angle to x, below the tolerance 1e-10
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const OdGeLineSeg3d nearly(OdGePoint3d(1, 1, 1), OdGePoint3d(5, 1 + 4 * tilt, 1));
  const OdGeLineSeg3d off(OdGePoint3d(1, 1, 1), OdGePoint3d(5, 1 + 4e-6, 1));
  const OdGeLine3d line(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0));
  const OdGeLineSeg3d point(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1));
  struct Case {
    const OdGeCurve3d* curve;
    OdGeVector3d direction;
    OdGeInterval domain;
    bool endOn;
    double lo, hi;
  } cases[] = {
      {&seg, OdGeVector3d(-2, 0, 0), OdGeInterval(0.25, 0.5), true, 0.25, 0.5},
      {&seg, OdGeVector3d(3, 0, 0), OdGeInterval(), true, -1e100, 1e100},
      {&seg, OdGeVector3d(0, 1, 0), OdGeInterval(0.0, 1.0), false, 0, 0},
      {&nearly, OdGeVector3d(1, 0, 0), OdGeInterval(0.0, 1.0), true, 0.0, 1.0},
      {&off, OdGeVector3d(1, 0, 0), OdGeInterval(0.0, 1.0), false, 0, 0},
      {&line, OdGeVector3d(-2, -2, 0), OdGeInterval(true, -3.0), true, -3.0, 1e100},
      {&line, OdGeVector3d(1, 1, 1e-3), OdGeInterval(-1.0, 1.0), false, 0, 0},
      // A segment of zero length is seen as a point, not end-on.
      {&point, OdGeVector3d(1, 0, 0), OdGeInterval(0.0, 1.0), false, 0, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    OdGeSilhouetteBuilder b;
    b.setCurve(c.curve, c.domain)
        .setDirection(c.direction)
        .setTolerance(OdGeTolerance(1e-10, 1e-10))
        .setGenericCase(false);
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.isAnalytic());
    ASSERT_EQ(b.silhouettes().size(), c.endOn ? 1u : 0u);
    if (!c.endOn) continue;
    const OdGeSilhouette& s = b.silhouettes()[0];
    EXPECT_EQ(s.curve3d, nullptr);
    EXPECT_EQ(s.curve2d, nullptr);
    EXPECT_EQ(s.range3d[0], c.lo);
    EXPECT_EQ(s.range3d[1], c.hi);
    EXPECT_EQ(s.range2d[0], 1e100);
    EXPECT_EQ(s.range2d[1], -1e100);
  }
  // Without the closed forms the generic search finds the same range, not
  // as an analytic answer.
  OdGeSilhouetteBuilder generic;
  generic.setCurve(&seg, OdGeInterval(0.25, 0.5)).setDirection(OdGeVector3d(1, 0, 0)).setAnalyticCases(false);
  ASSERT_TRUE(generic.run());
  EXPECT_FALSE(generic.isAnalytic());
  ASSERT_EQ(generic.silhouettes().size(), 1u);
  EXPECT_NEAR(generic.silhouettes()[0].range3d[0], 0.25, 1e-12);
  EXPECT_NEAR(generic.silhouettes()[0].range3d[1], 0.5, 1e-12);
  // Other curve kinds have no closed form: without the generic search the
  // run fails; a zero direction is an error.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  OdGeSilhouetteBuilder arc;
  arc.setCurve(&circle, OdGeInterval(0.0, 1.0)).setDirection(OdGeVector3d(1, 0, 0)).setGenericCase(false);
  EXPECT_FALSE(arc.run());
  EXPECT_FALSE(arc.isAnalytic());
  OdGeSilhouetteBuilder zero;
  zero.setCurve(&seg, OdGeInterval(0.0, 1.0)).setDirection(OdGeVector3d(0, 0, 0));
  EXPECT_FALSE(zero.run());
}

TEST(OdGeSilhouetteBuilder, Errors) {
  OdGeSilhouetteBuilder b;
  try {
    b.addSilhouette(nullptr);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  // Nothing set, or a zero or NaN direction: false.
  EXPECT_FALSE(b.run());
  const RevolvedLineSurface surface(2.0, 0.0);
  const OdGeSurfaceImplAccess access(surface);
  const OdGeAnalyticSurfaceData data = revolvedData(OdGe::kCylinder, access, 2.0, 0.0);
  for (const OdGeVector3d& d : {OdGeVector3d(0, 0, 0), OdGeVector3d(std::nan(""), 0, 0)}) {
    OdGeSilhouetteBuilder z;
    z.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi)).setDirection(d);
    EXPECT_FALSE(z.run());
  }
  // A closed form that does not describe the surface fails validation: with
  // its reference axis turned, the cylinder's segments lie on the surface
  // but where the normal is not perpendicular to the view.
  OdGeAnalyticSurfaceData wrong = data;
  wrong.refAxis = OdGeVector3d(std::cos(0.5), std::sin(0.5), 0);
  OdGeSilhouetteBuilder v;
  v.setSurface(&surface, &wrong, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi))
      .setDirection(OdGeVector3d(1, 0, 0))
      .setValidate(true);
  try {
    v.run();
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eGeneralModelingFailure);
    EXPECT_NE(e.description().find(u"Silhouette deviates from surface by"), -1);
  }
}

TEST(OdGeSilhouetteBuilder, CurveThatCannotBeProjectedIsAnError) {
  auto expectNotOnSurface = [](const std::function<void()>& f) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eGeneralModelingFailure);
      EXPECT_NE(e.description().find(u"analytic surfaces intersection: added curve not on surface"), -1);
    }
  };
  // A surface whose copy the projection cannot take: the curve is not
  // recorded (and still owned by the builder: no leak).
  struct Uncopyable : RevolvedLineSurface {
    Uncopyable() : RevolvedLineSurface(2.0, 0.0) {}
    OdGeEntity3dImpl* copy() const override { return nullptr; }
  };
  const Uncopyable surface;
  const RevolvedLineSurface copyable(2.0, 0.0);
  OdGeSilhouetteBuilder b;
  b.setSurface(&copyable, nullptr, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi));
  b.addSilhouette(new OdGeLineSeg3d(OdGePoint3d(0, 2, 0), OdGePoint3d(0, 2, 3)));
  ASSERT_EQ(b.silhouettes().size(), 1u);
  b.setSurface(&surface, nullptr, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi));
  expectNotOnSurface([&] { b.addSilhouette(new OdGeLineSeg3d(OdGePoint3d(0, -2, 0), OdGePoint3d(0, -2, 3))); });
  EXPECT_EQ(b.silhouettes().size(), 1u);
  // Inside a run the error fails the run, closed form or not, generic case
  // or not.
  const OdGeSurfaceImplAccess access(surface);
  const OdGeAnalyticSurfaceData data = revolvedData(OdGe::kCylinder, access, 2.0, 0.0);
  OdGeSilhouetteBuilder run;
  run.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi))
      .setDirection(OdGeVector3d(1, 0, 0));
  EXPECT_FALSE(run.run());
  EXPECT_FALSE(run.isAnalytic());
  EXPECT_TRUE(run.silhouettes().empty());
  // The same closed form on the copyable surface: the two side lines.
  OdGeSilhouetteBuilder good;
  good.setSurface(&copyable, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi))
      .setDirection(OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(good.run());
  EXPECT_EQ(good.silhouettes().size(), 2u);
}

TEST(OdGeSilhouetteBuilder, ExclusionKeepsWhatLiesInTheRegion) {
  // Seen along x the cylinder's sides are at v = pi/2 and 3 pi/2; the region
  // covers v in [0, 2] only, so one side stays (the closed forms are clipped
  // to the face, exclusion or not).
  const RevolvedLineSurface surface(2.0, 0.0);
  const OdGeSurfaceImplAccess access(surface);
  const OdGeAnalyticSurfaceData data = revolvedData(OdGe::kCylinder, access, 2.0, 0.0);
  OdGeUvBox box(OdGeInterval(0.0, 3.0), OdGeInterval(0.0, 2.0));
  std::unique_ptr<OdGeRegion> region = OdGeRegion::createForUvBox(&access, OdGeTolerance(1e-10, 1e-10), &box);
  ASSERT_TRUE(region);
  for (bool exclude : {false, true}) {
    OdGeSilhouetteBuilder b;
    b.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi), region.get())
        .setDirection(OdGeVector3d(1, 0, 0))
        .setExclude(exclude);
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.silhouettes().size(), 1u);
    const OdGeSilhouette& s = b.silhouettes()[0];
    EXPECT_NEAR(s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1])).y, 2.0, 1e-9);
  }
  // A region lying on the boundary only: the side at v = pi/2 on the edge of
  // [0, pi/2] is removed as well.
  OdGeUvBox edge(OdGeInterval(0.0, 3.0), OdGeInterval(0.0, 1.5707963267948966));
  std::unique_ptr<OdGeRegion> edgeRegion = OdGeRegion::createForUvBox(&access, OdGeTolerance(1e-10, 1e-10), &edge);
  OdGeSilhouetteBuilder b;
  b.setSurface(&surface, &data, OdGeInterval(0.0, 3.0), OdGeInterval(0.0, kTwoPi), edgeRegion.get())
      .setTolerance(OdGeTolerance(1e-8, 1e-8))
      .setDirection(OdGeVector3d(1, 0, 0))
      .setExclude(true);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.silhouettes().empty());
}

namespace {

// Torus about z with major radius 3 and minor radius 1: u around the axis,
// v around the tube.
class TorusSurface : public OdGeSurfaceImpl {
public:
  OdGeEntity3dImpl* copy() const override { return new TorusSurface(*this); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, kTwoPi);
    v = OdGeInterval(0.0, kTwoPi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double cu = std::cos(uv.x), su = std::sin(uv.x), cv = std::cos(uv.y), sv = std::sin(uv.y);
    const double w = 3.0 + cv;
    grid[0] = OdGeVector3d(w * cu, w * su, sv);
    if (n >= 1) {
      grid[1 * s] = OdGeVector3d(-w * su, w * cu, 0);
      grid[1] = OdGeVector3d(-sv * cu, -sv * su, cv);
      grid[1 * s + 1] = OdGeVector3d(sv * su, -sv * cu, 0);
    }
    if (n >= 2) {
      grid[2 * s] = OdGeVector3d(-w * cu, -w * su, 0);
      grid[2] = OdGeVector3d(-cv * cu, -cv * su, -sv);
    }
    if (normal) *normal = grid[1 * s].crossProduct(grid[1]);
  }
};

}  // namespace

TEST(OdGeSilhouetteBuilder, ObliqueTorusClosedFormAndTraced) {
  // Seen obliquely, the closed form gives two closed curves; with the closed
  // forms off the view is traced. Every point found is a silhouette point on
  // the torus.
  const TorusSurface torus;
  OdGeAnalyticSurfaceData data;
  data.kind = OdGe::kTorus;
  data.axis = OdGeVector3d(0, 0, 1);
  data.refAxis = OdGeVector3d(1, 0, 0);
  data.majorRadius = 3;
  data.radius = 1;
  const OdGeVector3d d(1, 0, 1);
  for (bool analytic : {true, false}) {
    SCOPED_TRACE(analytic);
    OdGeSilhouetteBuilder b;
    b.setSurface(&torus, &data, OdGeInterval(0.0, kTwoPi), OdGeInterval(0.0, kTwoPi))
        .setTolerance(OdGeTolerance(1e-6, 1e-6))
        .setDirection(d)
        .setAnalyticCases(analytic)
        .setValidate(true);
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.isAnalytic(), analytic);
    ASSERT_FALSE(b.silhouettes().empty());
    // The two closed curves over [0, 2pi] each, cut where their parameter-
    // space images cross the seams of the envelope.
    double total = 0.0;
    for (const OdGeSilhouette& s : b.silhouettes()) total += s.range3d[1] - s.range3d[0];
    if (analytic) {
      EXPECT_NEAR(total, 2 * kTwoPi, 1e-9);
    }
    for (const OdGeSilhouette& s : b.silhouettes()) {
      ASSERT_NE(s.curve2d, nullptr);
      for (int k = 0; k <= 10; ++k) {
        const OdGePoint2d uv = s.curve2d->evalPoint(s.range2d[0] + (s.range2d[1] - s.range2d[0]) * k / 10);
        EXPECT_GE(uv.x, -1e-6);
        EXPECT_LE(uv.x, kTwoPi + 1e-6);
        EXPECT_GE(uv.y, -1e-6);
        EXPECT_LE(uv.y, kTwoPi + 1e-6);
      }
      for (int k = 0; k <= 10; ++k) {
        const double t = s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 10;
        const OdGePoint3d p = s.curve3d->evalPoint(t);
        // On the torus, with the tube normal perpendicular to d.
        const double rho = std::hypot(p.x, p.y);
        const OdGeVector3d n(p.x - 3 * p.x / rho, p.y - 3 * p.y / rho, p.z);
        EXPECT_NEAR(n.length(), 1.0, 1e-6);
        EXPECT_NEAR(n.dotProduct(d) / d.length(), 0.0, 1e-6);
      }
    }
  }
}

TEST(OdGeSilhouetteBuilder, NormalConeShortcutFindsNoSilhouette) {
  // A sphere patch between latitudes 70° and 80°, longitudes 0 to 30°: its
  // normals stay within 20° of the axis (the cone bound of its control net
  // within about 40°), so seen along the axis no normal is perpendicular to
  // the view.
  const double deg = 3.141592653589793 / 180;
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -90 * deg,
                              90 * deg, 0, 360 * deg);
  // The sphere's closed form is switched off, so only the shortcut can
  // answer.
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, nullptr, OdGeInterval(70 * deg, 80 * deg), OdGeInterval(0.0, 30 * deg))
      .setDirection(OdGeVector3d(0, 0, -3))
      .setGenericCase(false)
      .setAnalyticCases(false);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  EXPECT_TRUE(b.silhouettes().empty());
  // With it the sphere's own description answers first: the equator, which
  // misses the patch.
  OdGeSilhouetteBuilder closed;
  closed.setSurface(&sphere, nullptr, OdGeInterval(70 * deg, 80 * deg), OdGeInterval(0.0, 30 * deg))
      .setDirection(OdGeVector3d(0, 0, -3))
      .setGenericCase(false);
  ASSERT_TRUE(closed.run());
  EXPECT_TRUE(closed.isAnalytic());
  EXPECT_TRUE(closed.silhouettes().empty());
  // Seen from the side the cone holds perpendicular normals: no shortcut,
  // and without the generic case the run fails.
  b.setDirection(OdGeVector3d(1, 0, 0));
  EXPECT_FALSE(b.run());
  EXPECT_FALSE(b.isAnalytic());
  // A patch too wide for a hull net gives no cone: no shortcut either.
  b.setSurface(&sphere, nullptr, OdGeInterval(0.0, 85 * deg), OdGeInterval(0.0, 80 * deg))
      .setDirection(OdGeVector3d(0, 0, 1));
  EXPECT_FALSE(b.run());
}

TEST(OdGeSilhouetteBuilder, ClosedFormsGetParameterSpaceCurves) {
  // The sphere of radius 2 about (1, 2, 3) seen along z: the equator, whose
  // parameter-space image runs at latitude u = 0 across the longitudes.
  const double pi = 3.141592653589793;
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -pi / 2, pi / 2, 0,
                              2 * pi);
  OdGeAnalyticSurfaceData data;
  data.kind = OdGe::kSphere;
  data.centre = OdGePoint3d(1, 2, 3);
  data.radius = 2;
  data.axis = OdGeVector3d(0, 0, 1);
  data.refAxis = OdGeVector3d(1, 0, 0);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, &data, OdGeInterval(-pi / 2, pi / 2), OdGeInterval(0, 2 * pi))
      .setDirection(OdGeVector3d(0, 0, 5));
  ASSERT_TRUE(b.run());
  ASSERT_EQ(b.silhouettes().size(), 1u);
  const OdGeSilhouette& s = b.silhouettes()[0];
  ASSERT_NE(s.curve2d, nullptr);
  for (int k = 0; k <= 8; ++k) {
    const double t = s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 8;
    const OdGePoint3d p3 = s.curve3d->evalPoint(t);
    EXPECT_NEAR(p3.z, 3.0, 1e-9);
    const double t2 = s.range2d[0] + (s.range2d[1] - s.range2d[0]) * k / 8;
    const OdGePoint2d uv = s.curve2d->evalPoint(t2);
    EXPECT_NEAR(uv.x, 0.0, 1e-7);
    // Inside the envelope in v.
    EXPECT_GE(uv.y, -1e-9);
    EXPECT_LE(uv.y, 2 * pi + 1e-9);
    EXPECT_NEAR(sphere.evalPoint(uv).z, 3.0, 1e-7);
  }
}

namespace {

TEST(OdGeSilhouetteBuilder, FaceEdgesThatAreSilhouettesAreRecorded) {
  // Half a cylinder of radius 2 about z (angles pi/2 to 3pi/2, u from 0 to
  // 5, that is heights 0 to 10) seen along x: its two straight edges, (0, 2, z) and (0, -2, z), are
  // silhouettes over their whole length.
  const double pi = 3.141592653589793;
  const OdGeCylinderImpl cyl(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                             OdGeInterval(0.0, 5.0), pi / 2, 3 * pi / 2);
  OdGeSilhouetteBuilder b;
  b.setSurface(&cyl, nullptr, OdGeInterval(0.0, 5.0), OdGeInterval(pi / 2, 3 * pi / 2))
      .setTolerance(OdGeTolerance(1e-6, 1e-6))
      .setDirection(OdGeVector3d(1, 0, 0))
      .setAnalyticCases(false);
  ASSERT_TRUE(b.run());
  bool seen[2] = {false, false};
  for (const OdGeSilhouette& s : b.silhouettes()) {
    const OdGePoint3d a = s.curve3d->evalPoint(s.range3d[0]), e = s.curve3d->evalPoint(s.range3d[1]);
    EXPECT_NEAR(a.x, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(a.y), 2.0, 1e-9);
    EXPECT_NEAR(e.x, 0.0, 1e-9);
    EXPECT_NEAR(e.y, a.y, 1e-9);
    // u is the height over the radius: the whole edges run 10 high (the
    // tracer may also give pieces along them).
    if (std::fabs(std::fabs(e.z - a.z) - 10.0) > 1e-9) continue;
    seen[a.y > 0 ? 0 : 1] = true;
    ASSERT_NE(s.curve2d, nullptr);
    // The parameter-space curve runs along the edge at v = pi/2 or 3pi/2.
    const OdGePoint2d m = s.curve2d->evalPoint(0.5 * (s.range2d[0] + s.range2d[1]));
    EXPECT_NEAR(std::fabs(m.y - pi), pi / 2, 1e-9);
  }
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

}  // namespace

namespace {

const double kPi = 3.141592653589793;

OdGeAnalyticSurfaceData dataOf(const OdGeSurfaceImpl& s, const OdGeSurfaceAccess& access) {
  OdGeAnalyticSurfaceData d;
  EXPECT_TRUE(odGeAnalyticSurfaceDataOf(s, &access, d));
  return d;
}

double totalRange(const OdGeSilhouetteBuilder& b) {
  double total = 0.0;
  for (const OdGeSilhouette& s : b.silhouettes()) total += s.range3d[1] - s.range3d[0];
  return total;
}

}  // namespace

TEST(OdGeSilhouetteBuilder, SphereCapKeepsTheHalfCircleOnIt) {
  // The northern half of the sphere of radius 2 about (1, 2, 3) seen along
  // x: the outline is the circle x = 1, of which the half with z >= 3 (half
  // the length, 2 pi) lies on the face.
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kPi / 2, kPi / 2,
                              -kPi, kPi);
  const OdGeSurfaceImplAccess access(sphere);
  const OdGeAnalyticSurfaceData data = dataOf(sphere, access);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, &data, OdGeInterval(0.0, kPi / 2), OdGeInterval(-kPi, kPi))
      .setDirection(OdGeVector3d(3, 0, 0))
      .setValidate(true);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  ASSERT_FALSE(b.silhouettes().empty());
  double length = 0.0;
  for (const OdGeSilhouette& s : b.silhouettes()) {
    length += s.curve3d->length(s.range3d[0], s.range3d[1]);
    ASSERT_NE(s.curve2d, nullptr);
    for (int k = 0; k <= 10; ++k) {
      const OdGePoint3d p = s.curve3d->evalPoint(s.range3d[0] + (s.range3d[1] - s.range3d[0]) * k / 10);
      EXPECT_NEAR(p.x, 1.0, 1e-9);
      EXPECT_NEAR(p.distanceTo(OdGePoint3d(1, 2, 3)), 2.0, 1e-9);
      EXPECT_GE(p.z, 3.0 - 1e-9);
    }
  }
  EXPECT_NEAR(length, 2 * kPi, 1e-7);
  // The southern cap's sliver below the equator: nothing of the circle.
  OdGeSilhouetteBuilder none;
  none.setSurface(&sphere, &data, OdGeInterval(-kPi / 2, -0.1), OdGeInterval(0.5, 1.0))
      .setDirection(OdGeVector3d(1, 0, 0));
  ASSERT_TRUE(none.run());
  EXPECT_TRUE(none.silhouettes().empty());
}

TEST(OdGeSilhouetteBuilder, OutlineThroughThePolesAndAlongTheSeam) {
  // Seen along y, the unit sphere's outline is the circle y = 0: it passes
  // both poles and runs along the seam meridian at longitude pi. The records
  // still cover it once, and validate.
  const OdGeSphereImpl sphere(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kPi / 2, kPi / 2,
                              -kPi, kPi);
  const OdGeSurfaceImplAccess access(sphere);
  const OdGeAnalyticSurfaceData data = dataOf(sphere, access);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, &data, OdGeInterval(-kPi / 2, kPi / 2), OdGeInterval(-kPi, kPi))
      .setDirection(OdGeVector3d(0, 1, 0))
      .setValidate(true);
  ASSERT_TRUE(b.run());
  EXPECT_NEAR(totalRange(b), 2 * kPi, 1e-9);
  for (const OdGeSilhouette& s : b.silhouettes()) {
    // Cut at the poles: no sliver pieces, each with its (u, v) curve.
    EXPECT_GT(s.range3d[1] - s.range3d[0], 0.1);
    EXPECT_NE(s.curve2d, nullptr);
    EXPECT_NEAR(s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1])).y, 0.0, 1e-12);
  }
}

TEST(OdGeSilhouetteBuilder, CylinderFaceBoundedByARegion) {
  // Cylinder of radius 2 about z; the face is the triangle (0, 1), (4, 1),
  // (0, 3) in (u, v). Seen along x the outline lines are at v = pi/2 and
  // 3 pi/2; the first leaves the triangle through its long side
  // v = 1 + (4 - u) / 2 at u = 6 - pi, the second misses it.
  const OdGeCylinderImpl cyl(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                             OdGeInterval(-10.0, 10.0), -kPi, kPi);
  const OdGeSurfaceImplAccess access(cyl);
  const OdGeAnalyticSurfaceData data = dataOf(cyl, access);
  OdGeRegion region;
  region.surface = &access;
  region.curves2d.emplace_back();
  const OdGePoint2d c[3] = {{0, 1}, {4, 1}, {0, 3}};
  std::vector<std::unique_ptr<OdGeRegionLineSeg2d>> edges;
  for (int i = 0; i < 3; ++i) {
    edges.push_back(std::make_unique<OdGeRegionLineSeg2d>(c[i], c[(i + 1) % 3]));
    region.curves2d[0].push_back(edges.back().get());
  }
  OdGeSilhouetteBuilder b;
  b.setSurface(&cyl, &data, OdGeInterval(0.0, 4.0), OdGeInterval(1.0, 3.0), &region)
      .setDirection(OdGeVector3d(1, 0, 0))
      .setValidate(true);
  ASSERT_TRUE(b.run());
  ASSERT_EQ(b.silhouettes().size(), 1u);
  const OdGeSilhouette& s = b.silhouettes()[0];
  const OdGePoint3d ends[2] = {s.curve3d->evalPoint(s.range3d[0]), s.curve3d->evalPoint(s.range3d[1])};
  const OdGePoint3d low = cyl.evalPoint(OdGePoint2d(0.0, kPi / 2)), high = cyl.evalPoint(OdGePoint2d(6 - kPi, kPi / 2));
  const bool forward = ends[0].distanceTo(low) < ends[1].distanceTo(low);
  EXPECT_TRUE(ends[forward ? 0 : 1].isEqualTo(low, OdGeTolerance(1e-9, 1e-9)));
  EXPECT_TRUE(ends[forward ? 1 : 0].isEqualTo(high, OdGeTolerance(1e-9, 1e-9)));
  EXPECT_NEAR(ends[0].y, 2.0, 1e-12);
}

TEST(OdGeSilhouetteBuilder, AddCurveKeepsOnlyWhatLiesOnTheFace) {
  const OdGeSphereImpl sphere(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kPi / 2, kPi / 2,
                              -kPi, kPi);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, nullptr, OdGeInterval(0.0, kPi / 2), OdGeInterval(-kPi, kPi));
  try {
    b.addCurve(nullptr);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  // Off the surface: deleted (the sanitizer sees a leak otherwise).
  b.addCurve(new OdGeCircArc3d(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis, 1.0));
  EXPECT_TRUE(b.silhouettes().empty());
  // Below the face (a circle of latitude -0.5): deleted as well.
  b.addCurve(new OdGeCircArc3d(OdGePoint3d(0, 0, -std::sin(0.5)), OdGeVector3d::kZAxis, std::cos(0.5)));
  EXPECT_TRUE(b.silhouettes().empty());
  // The latitude 0.5 circle lies on the face whole.
  b.addCurve(new OdGeCircArc3d(OdGePoint3d(0, 0, std::sin(0.5)), OdGeVector3d::kZAxis, std::cos(0.5)));
  ASSERT_FALSE(b.silhouettes().empty());
  double total = 0.0;
  for (const OdGeSilhouette& s : b.silhouettes()) total += s.range3d[1] - s.range3d[0];
  EXPECT_NEAR(total, 2 * kPi, 1e-9);
}

TEST(OdGeSilhouetteBuilder, ParameterCurvePastTheSeamIsCutThere) {
  // Sphere with longitudes [0, 2 pi]; the equator given as a circle starting
  // at longitude 1 runs over longitudes [1, 2 pi + 1]: cut where it passes
  // 2 pi (circle parameter 2 pi - 1), the part past the seam moved to [0, 1].
  const OdGeSphereImpl sphere(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kPi / 2, kPi / 2,
                              0.0, 2 * kPi);
  OdGeSilhouetteBuilder b;
  b.setSurface(&sphere, nullptr, OdGeInterval(-kPi / 2, kPi / 2), OdGeInterval());
  b.addSilhouette(new OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis,
                                    OdGeVector3d(std::cos(1.0), std::sin(1.0), 0), 1.0, 0.0, 2 * kPi));
  ASSERT_EQ(b.silhouettes().size(), 2u);
  // The part past the seam is recorded first.
  const double expected[2][2] = {{2 * kPi - 1, 2 * kPi}, {0.0, 2 * kPi - 1}};
  const double longitudes[2][2] = {{0.0, 1.0}, {1.0, 2 * kPi}};
  for (int i = 0; i < 2; ++i) {
    const OdGeSilhouette& s = b.silhouettes()[i];
    EXPECT_NEAR(s.range3d[0], expected[i][0], 1e-9);
    EXPECT_NEAR(s.range3d[1], expected[i][1], 1e-9);
    ASSERT_NE(s.curve2d, nullptr);
    double lo = 1e9, hi = -1e9;
    for (int k = 0; k <= 16; ++k) {
      const OdGePoint2d uv = s.curve2d->evalPoint(s.range2d[0] + (s.range2d[1] - s.range2d[0]) * k / 16);
      EXPECT_NEAR(uv.x, 0.0, 1e-9);
      lo = std::min(lo, uv.y);
      hi = std::max(hi, uv.y);
    }
    EXPECT_NEAR(lo, longitudes[i][0], 1e-7);
    EXPECT_NEAR(hi, longitudes[i][1], 1e-7);
  }
}

TEST(OdGeSilhouetteBuilder, ObliqueTorusRecordsHaveParameterCurves) {
  // The library torus (R 3, r 1 about z, both angles in [-pi, pi]) seen
  // along (1, 0, 1): two closed curves, cut at the seams, every record with
  // a parameter-space curve inside the envelope; validation passes.
  const OdGeTorusImpl torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis);
  const OdGeSurfaceImplAccess access(torus);
  const OdGeAnalyticSurfaceData data = dataOf(torus, access);
  OdGeInterval u, v;
  torus.getEnvelope(u, v);
  OdGeSilhouetteBuilder b;
  b.setSurface(&torus, &data, u, v)
      .setTolerance(OdGeTolerance(1e-6, 1e-6))
      .setDirection(OdGeVector3d(1, 0, 1))
      .setValidate(true);
  ASSERT_TRUE(b.run());
  EXPECT_TRUE(b.isAnalytic());
  EXPECT_NEAR(totalRange(b), 4 * kPi, 1e-9);
  for (const OdGeSilhouette& s : b.silhouettes()) {
    ASSERT_NE(s.curve2d, nullptr);
    for (int k = 0; k <= 10; ++k) {
      const double t = s.range2d[0] + (s.range2d[1] - s.range2d[0]) * k / 10;
      const OdGePoint2d uv = s.curve2d->evalPoint(t);
      EXPECT_LE(std::fabs(uv.x), kPi + 1e-6);
      EXPECT_LE(std::fabs(uv.y), kPi + 1e-6);
      // The tube normal at (u, v) is perpendicular to the view.
      const OdGePoint3d p = torus.evalPoint(uv);
      const double rho = std::hypot(p.x, p.y);
      const OdGeVector3d n(p.x - 3 * p.x / rho, p.y - 3 * p.y / rho, p.z);
      EXPECT_NEAR(n.dotProduct(OdGeVector3d(1, 0, 1)) / std::sqrt(2.0), 0.0, 2e-6);
    }
  }
}

TEST(OdGeSilhouetteBuilder, FaceAcrossTheCylinderSeam) {
  // Angles [2, 4.5] run past the cylinder's envelope end at pi. Seen along
  // (1, 1, 0) the outline lines are at 3 pi/4 (inside) and -pi/4 = 7 pi/4
  // (outside): one line, (-sqrt 2, sqrt 2, z), over the heights 0 to 1.
  const OdGeCylinderImpl cyl(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                             OdGeInterval(-10.0, 10.0), -kPi, kPi);
  const OdGeSurfaceImplAccess access(cyl);
  const OdGeAnalyticSurfaceData data = dataOf(cyl, access);
  OdGeSilhouetteBuilder b;
  b.setSurface(&cyl, &data, OdGeInterval(0.0, 0.5), OdGeInterval(2.0, 4.5))
      .setDirection(OdGeVector3d(1, 1, 0))
      .setValidate(true);
  ASSERT_TRUE(b.run());
  ASSERT_EQ(b.silhouettes().size(), 1u);
  const OdGeSilhouette& s = b.silhouettes()[0];
  const OdGePoint3d m = s.curve3d->evalPoint(0.5 * (s.range3d[0] + s.range3d[1]));
  EXPECT_NEAR(m.x, -std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(m.y, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(s.curve3d->evalPoint(s.range3d[0]).distanceTo(s.curve3d->evalPoint(s.range3d[1])),
              cyl.evalPoint(OdGePoint2d(0.5, 0.0)).z - cyl.evalPoint(OdGePoint2d(0.0, 0.0)).z, 1e-12);
  // The angles [4.5, 6] hold the other line only.
  OdGeSilhouetteBuilder other;
  other.setSurface(&cyl, &data, OdGeInterval(0.0, 0.5), OdGeInterval(4.5, 6.0)).setDirection(OdGeVector3d(1, 1, 0));
  ASSERT_TRUE(other.run());
  ASSERT_EQ(other.silhouettes().size(), 1u);
  const OdGeSilhouette& o = other.silhouettes()[0];
  EXPECT_NEAR(o.curve3d->evalPoint(0.5 * (o.range3d[0] + o.range3d[1])).x, std::sqrt(2.0), 1e-12);
}
