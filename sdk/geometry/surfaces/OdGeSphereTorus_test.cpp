// Sphere and torus: closed-form parameters and closest points, transforms,
// equality, closed directions, poles and angle ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/common/OdGePointOnSurface.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

OdGeMatrix3d rigidScaled(double scale) {
  OdGeMatrix3d m = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal(), OdGePoint3d(1, -1, 2));
  m = OdGeMatrix3d::scaling(scale, OdGePoint3d(0.5, 0, 0)) * m;
  return OdGeMatrix3d::translation(OdGeVector3d(3, -2, 5)) * m;
}

OdGeMatrix3d mirrorMatrix() {
  return OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 2, 0), OdGeVector3d(1, 1, 1)));
}

// The smallest distance from the point to the surface over a fine grid of the envelope.
double gridDistance(const OdGeSurface& s, const OdGePoint3d& p) {
  OdGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  double best = 1e300;
  for (int i = 0; i <= 400; ++i)
    for (int j = 0; j <= 400; ++j) {
      const double u = iu.lowerBound() + (iu.upperBound() - iu.lowerBound()) * i / 400.0;
      const double v = iv.lowerBound() + (iv.upperBound() - iv.lowerBound()) * j / 400.0;
      best = std::fmin(best, s.evalPoint(OdGePoint2d(u, v)).distanceTo(p));
    }
  return best;
}

// Whether the returned normal points against d/du x d/dv.
bool normalAgainstCross(const OdGeSurface& s, const OdGePoint2d& uv) {
  OdGeVector3dArray d;
  OdGeVector3d n;
  s.evalPoint(uv, 1, d, n);
  return n.dotProduct(d[0].crossProduct(d[1])) < 0.0;
}

}  // namespace

TEST(OdGeSphereTorusTest, SphereParamOfReturnsTheParametersOfItsPoints) {
  const OdGeSphere s(2.5, OdGePoint3d(1, -2, 3), OdGeVector3d(0, 1, 1), OdGeVector3d(1, 0, 0));
  const double cases[][2] = {{0.3, 0.4}, {-1.2, 2.9}, {1.5, -3.0}, {0.0, 0.0}, {-0.7, -1.6}};
  for (const auto& c : cases) {
    const OdGePoint2d uv = s.paramOf(s.evalPoint(OdGePoint2d(c[0], c[1])));
    EXPECT_NEAR(uv.x, c[0], 1e-12);
    EXPECT_NEAR(uv.y, c[1], 1e-12);
  }
  // Poles: latitude ±π/2, the longitude is that of a point on the axis (0).
  for (double u : {-M_PI / 2, M_PI / 2}) {
    const OdGePoint2d uv = s.paramOf(s.evalPoint(OdGePoint2d(u, 1.0)));
    EXPECT_NEAR(uv.x, u, 1e-7);
    EXPECT_TRUE(s.evalPoint(uv).isEqualTo(s.evalPoint(OdGePoint2d(u, 1.0))));
  }
  // Seam of the full longitude range: either end, the same point.
  const OdGePoint3d seam = s.evalPoint(OdGePoint2d(0.2, M_PI));
  const OdGePoint2d uv = s.paramOf(seam);
  EXPECT_NEAR(std::fabs(uv.y), M_PI, 1e-12);
  EXPECT_TRUE(s.evalPoint(uv).isEqualTo(seam));
  // A point off the surface gets the parameters of its radial foot.
  const OdGePoint2d off = s.paramOf(s.center() + (s.evalPoint(OdGePoint2d(0.3, 0.4)) - s.center()) * 3.0);
  EXPECT_NEAR(off.x, 0.3, 1e-12);
  EXPECT_NEAR(off.y, 0.4, 1e-12);
}

TEST(OdGeSphereTorusTest, SphereParamOfInTheGapOfAPartialRangeAndWithABox) {
  const OdGeSphere s(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -1.0, 1.0, 0.0, M_PI / 2);
  // Longitude -0.1 lies in the gap, nearer the start: it stays below the start.
  const OdGePoint3d p(std::cos(-0.1) * std::cos(0.2), std::sin(-0.1) * std::cos(0.2), std::sin(0.2));
  OdGePoint2d uv = s.paramOf(p);
  EXPECT_NEAR(uv.x, 0.2, 1e-12);
  EXPECT_NEAR(uv.y, -0.1, 1e-12);
  // With the envelope as the box the parameters are clamped to it.
  OdGeUvBox env;
  s.getEnvelope(env);
  uv = s.paramOf(p, &env);
  EXPECT_NEAR(uv.y, 0.0, 1e-15);
  // Longitude 2π + 1 (a whole turn away) comes back into the box.
  const OdGePoint3d q(std::cos(1.0), std::sin(1.0), 0.0);
  uv = s.paramOf(q, &env);
  EXPECT_NEAR(uv.y, 1.0, 1e-12);
  // A latitude above the range is clamped to its end by the box form.
  const OdGePoint3d high(std::cos(0.5) * std::cos(1.4), std::sin(0.5) * std::cos(1.4), std::sin(1.4));
  EXPECT_NEAR(s.paramOf(high, &env).x, 1.0, 1e-15);
  EXPECT_NEAR(s.paramOf(high).x, 1.4, 1e-12);
}

TEST(OdGeSphereTorusTest, SphereClosestPointInsideAndOutsideThePatch) {
  const OdGeSphere full(2.0, OdGePoint3d(1, 1, 1));
  const OdGePoint3d far = full.center() + (full.evalPoint(OdGePoint2d(0.3, -2.0)) - full.center()) * 2.0;
  EXPECT_TRUE(full.closestPointTo(far).isEqualTo(full.evalPoint(OdGePoint2d(0.3, -2.0))));
  OdGePointOnSurface pos;
  full.getClosestPointTo(far, pos);
  EXPECT_NEAR(pos.parameter().x, 0.3, 1e-12);
  EXPECT_NEAR(pos.parameter().y, -2.0, 1e-12);

  // A patch: the nearest point of a point beyond its longitude range lies on an
  // end meridian, and beyond its latitude range on an end circle.
  const OdGeSphere patch(2.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.0, 1.0, 0.0, 1.5);
  const OdGePoint3d tests[] = {OdGePoint3d(3, -1, 0.5), OdGePoint3d(-1, 3, 1.0), OdGePoint3d(1, 1, 5),
                               OdGePoint3d(1, 1, -2), OdGePoint3d(-2, -2, 1)};
  for (const OdGePoint3d& p : tests) {
    const OdGePoint3d c = patch.closestPointTo(p);
    EXPECT_TRUE(patch.isOn(c, OdGeTolerance(1e-9, 1e-9)));
    EXPECT_LE(c.distanceTo(p), gridDistance(patch, p) + 1e-9);
    EXPECT_GE(c.distanceTo(p), gridDistance(patch, p) - 2e-2);
  }
}

TEST(OdGeSphereTorusTest, TransformsKeepEveryPointAtItsParameters) {
  const OdGeSphere sphere(1.5, OdGePoint3d(1, 0, 2), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 1, 0), -1.0, 1.2, -2.0,
                          2.5);
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 1), OdGeVector3d(0, 1, 0), -2.0, 2.0, -3.0,
                        1.0);
  const double params[][2] = {{0.3, 0.4}, {-0.9, 2.0}, {1.0, -1.5}};
  for (const OdGeMatrix3d& m : {rigidScaled(2.0), rigidScaled(0.5), mirrorMatrix(), mirrorMatrix() * rigidScaled(3)}) {
    OdGeSphere sphereCopy(sphere);
    OdGeTorus torusCopy(torus);
    const std::pair<const OdGeSurface*, OdGeSurface*> pairs[] = {{&sphere, &sphereCopy}, {&torus, &torusCopy}};
    for (const auto& [s, t] : pairs) {
      t->transformBy(m);
      for (const auto& c : params) {
        const OdGePoint2d uv(c[0], c[1]);
        const OdGePoint3d expected = s->evalPoint(uv).transformBy(m);
        EXPECT_TRUE(t->evalPoint(uv).isEqualTo(expected, OdGeTolerance(1e-9, 1e-9)));
        // The normal stays outward and the point's parameters come back.
        OdGeVector3dArray d;
        OdGeVector3d n0, n1;
        s->evalPoint(uv, 0, d, n0);
        t->evalPoint(uv, 0, d, n1);
        n0.transformBy(m);
        EXPECT_NEAR(n1.dotProduct(n0.normal()), 1.0, 1e-12);
        const OdGePoint2d back = t->paramOf(expected);
        EXPECT_NEAR(back.x, uv.x, 1e-9);
        EXPECT_NEAR(back.y, uv.y, 1e-9);
        EXPECT_EQ(normalAgainstCross(*t, uv), t->isNormalReversed());
      }
    }
  }
  // Mirrored twice: the same surface again.
  OdGeSphere twice(sphere);
  twice.transformBy(mirrorMatrix());
  EXPECT_FALSE(twice.isEqualTo(sphere));
  twice.transformBy(mirrorMatrix());
  EXPECT_TRUE(twice.isEqualTo(sphere, OdGeTolerance(1e-9, 1e-9)));
  // Public handles: radius scaled, centre moved.
  OdGeSphere moved(sphere);
  moved.transformBy(rigidScaled(2.0));
  EXPECT_NEAR(moved.radius(), 3.0, 1e-12);
  EXPECT_TRUE(moved.center().isEqualTo(OdGePoint3d(1, 0, 2).transformBy(rigidScaled(2.0))));
  OdGeTorus tmoved(torus);
  tmoved.transformBy(rigidScaled(0.5));
  EXPECT_NEAR(tmoved.majorRadius(), 1.5, 1e-12);
  EXPECT_NEAR(tmoved.minorRadius(), 0.5, 1e-12);
}

TEST(OdGeSphereTorusTest, RefusedMatricesLeaveTheSurfaceUnchanged) {
  OdGeMatrix3d perspective;
  perspective.entry[3][0] = 0.5;
  OdGeMatrix3d withNan;
  withNan.entry[0][0] = kNan;
  const OdGeMatrix3d refused[] = {OdGeMatrix3d::scalingNonUniform(OdGeScale3d(1, 2, 1)), perspective, withNan};
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 2, 3));
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis);
  for (const OdGeMatrix3d& m : refused) {
    OdGeSphere s(sphere);
    s.transformBy(m);
    EXPECT_TRUE(s.isEqualTo(sphere, OdGeTolerance(0, 0)));
    OdGeTorus t(torus);
    t.transformBy(m);
    EXPECT_TRUE(t.isEqualTo(torus, OdGeTolerance(0, 0)));
  }
}

TEST(OdGeSphereTorusTest, Equality) {
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(s.isEqualTo(OdGeSphere(s)));
  EXPECT_TRUE(s.isEqualTo(OdGeSphere(2.0 + 1e-12, OdGePoint3d(1, 2, 3 + 1e-12))));
  EXPECT_FALSE(s.isEqualTo(OdGeSphere(2.001, OdGePoint3d(1, 2, 3))));
  EXPECT_FALSE(s.isEqualTo(OdGeSphere(-2.0, OdGePoint3d(1, 2, 3))));
  OdGeSphere reversed(s);
  reversed.reverseNormal();
  EXPECT_FALSE(s.isEqualTo(reversed));
  OdGeSphere patch(s);
  patch.setAnglesInV(0.0, 1.0);
  EXPECT_FALSE(s.isEqualTo(patch));
  EXPECT_TRUE(patch.isEqualTo(patch));
  // A looser tolerance accepts the larger sphere.
  EXPECT_TRUE(s.isEqualTo(OdGeSphere(2.001, OdGePoint3d(1, 2, 3)), OdGeTolerance(1e-2, 1e-2)));

  const OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  EXPECT_TRUE(t.isEqualTo(OdGeTorus(t)));
  EXPECT_FALSE(t.isEqualTo(OdGeTorus(3.0, -1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis)));
  EXPECT_FALSE(t.isEqualTo(OdGeTorus(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
  EXPECT_FALSE(t.isEqualTo(s));
  EXPECT_FALSE(s.isEqualTo(t));
}

TEST(OdGeSphereTorusTest, ClosedDirectionsAndAngleSetters) {
  OdGeSphere s;
  EXPECT_FALSE(s.isClosedInU());
  EXPECT_TRUE(s.isClosedInV());
  EXPECT_TRUE(s.isClosed());
  double a, b;
  s.setAnglesInU(-2.0, 2.0);  // span above π: the whole latitude range
  s.getAnglesInU(a, b);
  EXPECT_EQ(a, -M_PI / 2);
  EXPECT_EQ(b, M_PI / 2);
  s.setAnglesInU(0.5, -0.25);
  s.getAnglesInU(a, b);
  EXPECT_EQ(a, -0.25);
  EXPECT_EQ(b, 0.5);
  s.setAnglesInV(1.0, 1.0 - 2 * M_PI);  // exactly a full turn: kept
  s.getAnglesInV(a, b);
  EXPECT_EQ(a, 1.0 - 2 * M_PI);
  EXPECT_EQ(b, 1.0);
  EXPECT_TRUE(s.isClosedInV());
  s.setAnglesInV(0.0, 2 * M_PI + 2e-10);  // beyond the limit: [-π, π]
  s.getAnglesInV(a, b);
  EXPECT_EQ(a, -M_PI);
  EXPECT_EQ(b, M_PI);
  s.setAnglesInV(0.0, kNan);
  s.getAnglesInV(a, b);
  EXPECT_EQ(a, -M_PI);
  s.setAnglesInV(0.0, 3.0);
  EXPECT_FALSE(s.isClosedInV());
  EXPECT_TRUE(s.isClosedInV(OdGeTolerance(4.0, 4.0)));

  OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  EXPECT_TRUE(t.isClosedInU());
  EXPECT_TRUE(t.isClosedInV());
  t.setAnglesInU(0.0, 1.0);
  EXPECT_FALSE(t.isClosedInU());
  EXPECT_TRUE(t.setEnvelope(OdGeInterval(-1.0, 1.0), OdGeInterval(0.0, 2.0)));
  t.getAnglesInV(a, b);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 2.0);
}

TEST(OdGeSphereTorusTest, TorusShapesLimitTheTubeRangeAndGivePoles) {
  struct Case {
    double major, minor;
    bool lemon, apple, vortex, doughnut;
    double v0, v1;
  };
  const Case cases[] = {{-1.0, 2.0, true, false, false, false, -M_PI / 3, M_PI / 3},
                        {1.0, 2.0, false, true, false, false, M_PI / 3 - M_PI, M_PI - M_PI / 3},
                        {2.0, 2.0, false, false, true, false, -M_PI, M_PI},
                        {3.0, 1.0, false, false, false, true, -M_PI, M_PI}};
  for (const Case& c : cases) {
    const OdGeTorus t(c.major, c.minor, OdGePoint3d(1, 1, 1), OdGeVector3d::kZAxis);
    EXPECT_EQ(t.isLemon(), c.lemon);
    EXPECT_EQ(t.isApple(), c.apple);
    EXPECT_EQ(t.isVortex(), c.vortex);
    EXPECT_EQ(t.isDoughnut(), c.doughnut);
    EXPECT_EQ(t.isSelfIntersecting(), !c.doughnut);
    double a, b;
    t.getAnglesInV(a, b);
    EXPECT_NEAR(a, c.v0, 1e-15);
    EXPECT_NEAR(b, c.v1, 1e-15);
    OdGeDoubleArray up, vp;
    OdGePoint3dArray upt, vpt;
    EXPECT_EQ(t.getPoles(&up, &vp, &upt, &vpt), !c.doughnut);
    EXPECT_EQ(up.size(), 0u);
    if (c.doughnut) {
      EXPECT_EQ(vp.size(), 0u);
      continue;
    }
    ASSERT_EQ(vp.size(), 2u);
    ASSERT_EQ(vpt.size(), 2u);
    EXPECT_NEAR(vp[0], -vp[1], 1e-15);
    for (int k = 0; k < 2; ++k) {
      // The circle about the axis at that tube angle shrinks to the point.
      EXPECT_TRUE(t.evalPoint(OdGePoint2d(0.7, vp[k])).isEqualTo(vpt[k]));
      EXPECT_TRUE(t.evalPoint(OdGePoint2d(-2.1, vp[k])).isEqualTo(vpt[k]));
    }
    if (c.lemon) {
      EXPECT_NEAR(vp[1], std::acos(0.5), 1e-15);
      EXPECT_TRUE(vpt[1].isEqualTo(OdGePoint3d(1, 1, 1 + std::sqrt(3.0))));
    }
  }
  // A tube range wholly in the cut part: empty (1, 0).
  OdGeTorus lemon(-1.0, 2.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  lemon.setAnglesInV(2.0, 3.0);
  double a, b;
  lemon.getAnglesInV(a, b);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 0.0);
  // A new major radius reopens the whole valid range.
  lemon.setMajorRadius(4.0);
  lemon.getAnglesInV(a, b);
  EXPECT_EQ(a, -M_PI);
  EXPECT_EQ(b, M_PI);
}

TEST(OdGeSphereTorusTest, SpherePoles) {
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  EXPECT_TRUE(s.northPole().isEqualTo(OdGePoint3d(3, 2, 3)));
  EXPECT_TRUE(s.southPole().isEqualTo(OdGePoint3d(-1, 2, 3)));
  OdGeDoubleArray up, vp;
  OdGePoint3dArray upt, vpt;
  EXPECT_TRUE(s.getPoles(&up, &vp, &upt, &vpt));
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], -M_PI / 2);
  EXPECT_EQ(up[1], M_PI / 2);
  EXPECT_TRUE(upt[0].isEqualTo(s.southPole()));
  EXPECT_TRUE(upt[1].isEqualTo(s.northPole()));
  EXPECT_EQ(vp.size(), 0u);
  // A band that reaches neither pole has none.
  const OdGeSphere band(2.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -1.0, 1.0, -M_PI, M_PI);
  up.clear();
  EXPECT_FALSE(band.getPoles(&up, nullptr, nullptr, nullptr));
  EXPECT_EQ(up.size(), 0u);
  // The pole has the radial normal.
  OdGeVector3dArray d;
  OdGeVector3d n;
  s.evalPoint(OdGePoint2d(M_PI / 2, 0.3), 1, d, n);
  EXPECT_TRUE(n.isEqualTo(OdGeVector3d::kXAxis));
}

TEST(OdGeSphereTorusTest, TorusParamOfAndClosestPoint) {
  const OdGeTorus t(3.0, 1.0, OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0), OdGeVector3d(0, 0, 1), -M_PI, M_PI, -M_PI,
                    M_PI);
  const double cases[][2] = {{0.3, 0.4}, {-2.5, 2.9}, {3.0, -3.0}, {0.0, 0.0}, {1.6, -1.6}};
  for (const auto& c : cases) {
    const OdGePoint2d uv(c[0], c[1]);
    const OdGePoint3d p = t.evalPoint(uv);
    const OdGePoint2d back = t.paramOf(p);
    EXPECT_NEAR(back.x, uv.x, 1e-12);
    EXPECT_NEAR(back.y, uv.y, 1e-12);
    // Along the normal, outside and inside the tube: the same foot.
    OdGeVector3dArray d;
    OdGeVector3d n;
    t.evalPoint(uv, 0, d, n);
    for (double off : {0.5, -0.5}) {
      OdGePointOnSurface pos;
      t.getClosestPointTo(p + n * off, pos);
      EXPECT_TRUE(pos.point().isEqualTo(p, OdGeTolerance(1e-12, 1e-12)));
      EXPECT_NEAR(pos.parameter().x, uv.x, 1e-12);
      EXPECT_NEAR(pos.parameter().y, uv.y, 1e-12);
    }
  }
  // Seams: either end, the same point.
  const OdGePoint3d seam = t.evalPoint(OdGePoint2d(M_PI, M_PI));
  EXPECT_TRUE(t.evalPoint(t.paramOf(seam)).isEqualTo(seam));
  // On the axis: the inner equator, R - r away.
  EXPECT_NEAR(t.distanceTo(OdGePoint3d(1, 2, 3)), 2.0, 1e-12);
  // Four along the axis: sqrt(3² + 4²) - 1 to the tube.
  EXPECT_NEAR(t.distanceTo(OdGePoint3d(1, 2, 3) + OdGeVector3d(1, 1, 0).normal() * 4.0), 4.0, 1e-12);

  // A patch: points beyond it against a grid search.
  const OdGeTorus patch(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.0, 1.5, -1.0,
                        2.0);
  for (const OdGePoint3d& p : {OdGePoint3d(3, -2, 0.5), OdGePoint3d(-3, 1, 0), OdGePoint3d(2, 2, -3),
                               OdGePoint3d(0, 0, 0), OdGePoint3d(1, 4, 2)}) {
    const double d = patch.closestPointTo(p).distanceTo(p);
    EXPECT_LE(d, gridDistance(patch, p) + 1e-9);
    EXPECT_GE(d, gridDistance(patch, p) - 2e-2);
  }
  // The lemon: its points come back.
  const OdGeTorus lemon(-1.0, 2.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  for (const auto& c : {std::pair<double, double>{0.4, 0.9}, {-2.0, -0.5}}) {
    const OdGePoint2d back = lemon.paramOf(lemon.evalPoint(OdGePoint2d(c.first, c.second)));
    EXPECT_NEAR(back.x, c.first, 1e-12);
    EXPECT_NEAR(back.y, c.second, 1e-12);
  }
}

TEST(OdGeSphereTorusTest, OrientationInClosedForm) {
  OdGeSphere s(2.0, OdGePoint3d::kOrigin);
  OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  const OdGePoint2d uv(0.3, 0.4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.isNormalReversed(), normalAgainstCross(s, uv));
    EXPECT_EQ(t.isNormalReversed(), normalAgainstCross(t, uv));
    if (k == 1) {
      s.reverseNormal();
      t.reverseNormal();
    } else {
      s.transformBy(mirrorMatrix());
      t.transformBy(mirrorMatrix());
    }
  }
  EXPECT_FALSE(OdGeSphere(-1.0, OdGePoint3d::kOrigin).isOuterNormal());
  EXPECT_TRUE(OdGeTorus(3.0, -1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis).isInnerNormal());
}

TEST(OdGeSphereTorusTest, NotANumberGivesNoCrash) {
  const OdGeSphere s(2.0, OdGePoint3d::kOrigin);
  const OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  const OdGePoint3d bad(kNan, 0, 0);
  // Sphere: |p| = 2; torus: (√(x² + y²) − 3)² + z² = 1.
  const auto onSphere = [](const OdGePoint3d& p) { return std::fabs(p.asVector().length() - 2.0) <= 1e-12; };
  const auto onTorus = [](const OdGePoint3d& p) {
    const double r = std::hypot(p.x, p.y) - 3.0;
    return std::fabs(std::sqrt(r * r + p.z * p.z) - 1.0) <= 1e-12;
  };
  for (const OdGeSurface* surf : {static_cast<const OdGeSurface*>(&s), static_cast<const OdGeSurface*>(&t)}) {
    SCOPED_TRACE(surf == &s ? "sphere" : "torus");
    OdGeUvBox env;
    surf->getEnvelope(env);
    // No made-up parameters: a NaN point has NaN parameters.
    OdGePoint2d uv;
    EXPECT_NO_THROW(uv = surf->paramOf(bad));
    EXPECT_TRUE(std::isnan(uv.x) || std::isnan(uv.y));
    EXPECT_NO_THROW(uv = surf->paramOf(bad, &env));
    EXPECT_TRUE(std::isnan(uv.x) || std::isnan(uv.y));
    // The closest point is still a point of the surface.
    OdGePoint3d closest;
    EXPECT_NO_THROW(closest = surf->closestPointTo(bad));
    EXPECT_TRUE(surf == &s ? onSphere(closest) : onTorus(closest)) << closest.x << " " << closest.y << " " << closest.z;
    OdGePoint3d projected;
    EXPECT_NO_THROW(surf->project(bad, projected));
  }
  // A point at the centre of the sphere: the parameters of atan2(0, 0).
  const OdGePoint2d uv = s.paramOf(OdGePoint3d::kOrigin);
  EXPECT_EQ(uv.x, 0.0);
  EXPECT_EQ(uv.y, 0.0);
}

namespace {

// Extents of a dense grid over the box (in the matrix's coordinates).
OdGeExtents3d gridExtents(const OdGeSurface& s, const OdGeUvBox& box, const OdGeMatrix3d* matrix) {
  OdGeExtents3d e;
  OdGeMatrix3d inv;
  if (matrix) inv = matrix->inverse();
  const double u0 = box.intervals[0].lowerBound(), u1 = box.intervals[0].upperBound();
  const double v0 = box.intervals[1].lowerBound(), v1 = box.intervals[1].upperBound();
  for (int i = 0; i <= 300; ++i)
    for (int j = 0; j <= 300; ++j) {
      OdGePoint3d p = s.evalPoint(OdGePoint2d(u0 + (u1 - u0) * i / 300.0, v0 + (v1 - v0) * j / 300.0));
      if (matrix) p.transformBy(inv);
      e.addPoint(p);
    }
  return e;
}

void expectExtentsNear(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a.minPoint()[k], b.minPoint()[k], tol);
    EXPECT_NEAR(a.maxPoint()[k], b.maxPoint()[k], tol);
  }
}

}  // namespace

TEST(OdGeSphereTorusTest, ExactExtents) {
  OdGeExtents3d e;
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 1), OdGeVector3d(1, 0, 0));
  OdGeUvBox env;
  s.getEnvelope(env);
  s.getGeomExtents(e, env);
  expectExtentsNear(e, OdGeExtents3d(OdGePoint3d(-1, 0, 1), OdGePoint3d(3, 4, 5)), 1e-12);
  const OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  t.getEnvelope(env);
  t.getGeomExtents(e, env);
  expectExtentsNear(e, OdGeExtents3d(OdGePoint3d(-4, -4, -1), OdGePoint3d(4, 4, 1)), 1e-12);

  // Patches, boxes a whole turn away and a matrix: against a dense grid (the
  // grid lies inside and nearly fills the exact box).
  const OdGeMatrix3d m = rigidScaled(1.5);
  const OdGeSphere patch(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 1), OdGeVector3d(1, 0, 0), -0.5, 1.2, 0.3, 2.5);
  const OdGeTorus tpatch(3.0, 1.0, OdGePoint3d(1, 0, 0), OdGeVector3d(1, 1, 1), OdGeVector3d(1, -1, 0), -1.0, 2.0, 0.5,
                         3.0);
  for (const OdGeSurface* surf : {static_cast<const OdGeSurface*>(&patch), static_cast<const OdGeSurface*>(&tpatch)}) {
    for (const OdGeMatrix3d* pm : {static_cast<const OdGeMatrix3d*>(nullptr), &m}) {
      surf->getEnvelope(env);
      surf->getGeomExtents(e, env, pm);
      expectExtentsNear(e, gridExtents(*surf, env, pm), 1e-3);
      OdGeUvBox shifted = env;
      shifted.intervals[1].set(env.intervals[1].lowerBound() + 2 * M_PI, env.intervals[1].upperBound() + 2 * M_PI);
      if (surf == &tpatch)
        shifted.intervals[0].set(env.intervals[0].lowerBound() - 2 * M_PI, env.intervals[0].upperBound() - 2 * M_PI);
      OdGeExtents3d e2;
      surf->getGeomExtents(e2, shifted, pm);
      expectExtentsNear(e2, e, 1e-12);
    }
  }
  // A box beside the patch: empty.
  OdGeUvBox beside = env;
  beside.intervals[1].set(-2.0, -1.0);
  patch.getGeomExtents(e, beside);
  EXPECT_FALSE(e.isValidExtents());
}

TEST(OdGeSphereTorusTest, CurveGivenOnTheSurfaceProjectsToItsOwnImage) {
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 2, 3));
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis);
  const OdGeLineSeg2dImpl line(OdGePoint2d(0.2, -1.0), OdGeVector2d(0.5, 1.0));
  for (const OdGeSurface* s : {static_cast<const OdGeSurface*>(&sphere), static_cast<const OdGeSurface*>(&torus)}) {
    const OdGeSurfaceImpl& impl = *static_cast<const OdGeSurfaceImpl*>(s->impl());
    const std::unique_ptr<OdGeCurve3d> curve(odGeWrapCurve3d(new OdGeSurfaceCurve2dTo3dImpl(line, impl)));
    OdGeCurve2d* out = nullptr;
    OdGeInterval range;
    ASSERT_TRUE(odGeProjectCurveOnSurface(*curve, OdGeInterval(0.0, 1.0), *s, out, range, OdGeTolerance(1e-10, 1e-10),
                                          kOdGeProjSkipGeneric));
    const std::unique_ptr<OdGeCurve2d> image(out);
    EXPECT_EQ(image->type(), OdGe::kLineSeg2d);
    EXPECT_EQ(image->evalPoint(0.5), OdGePoint2d(0.45, -0.5));
  }
}
