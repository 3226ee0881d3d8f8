#include "sdk/geometry/queries/internal/OdGeIsoCurveProjection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

double wrap(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// Cylinder (cos v, sin v, u) and sphere (cos u cos v, cos u sin v, sin u),
// both periodic in v, with closed-form parameters of points (the sphere
// answers an arbitrary v at its poles).
class TestSurface : public OdGeSurfaceImpl {
public:
  explicit TestSurface(bool sphere) : m_sphere(sphere) {}
  OdGe::EntityKind type() const override { return m_sphere ? OdGe::kSphere : OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_sphere ? OdGeInterval(-kPi / 2, kPi / 2) : OdGeInterval(-10.0, 10.0);
    v = OdGeInterval(0.0, 2 * kPi);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* g, OdGeVector3d* normal) const override {
    const double u = uv.x, v = uv.y;
    if (m_sphere) {
      g[0] = OdGeVector3d(std::cos(u) * std::cos(v), std::cos(u) * std::sin(v), std::sin(u));
      if (n >= 1) {
        g[1] = OdGeVector3d(-std::cos(u) * std::sin(v), std::cos(u) * std::cos(v), 0);
        g[2] = OdGeVector3d(-std::sin(u) * std::cos(v), -std::sin(u) * std::sin(v), std::cos(u));
        g[3] = OdGeVector3d(std::sin(u) * std::sin(v), -std::sin(u) * std::cos(v), 0);
      }
    } else {
      g[0] = OdGeVector3d(std::cos(v), std::sin(v), u);
      if (n >= 1) {
        g[1] = OdGeVector3d(-std::sin(v), std::cos(v), 0);
        g[2] = OdGeVector3d(0, 0, 1);
        g[3] = OdGeVector3d(0, 0, 0);
      }
    }
    if (normal) *normal = g[0];
  }
  OdGePoint2d paramOf(const OdGeEntity3d*, const OdGePoint3d& p, const OdGeUvBox*,
                      const OdGeTolerance&) const override {
    if (!m_sphere) return OdGePoint2d(p.z, wrap(std::atan2(p.y, p.x)));
    const double u = std::asin(std::max(-1.0, std::min(1.0, p.z)));
    const double r = std::hypot(p.x, p.y);
    return OdGePoint2d(u, r < 1e-12 ? 1.234 : wrap(std::atan2(p.y, p.x)));
  }
  OdGePoint2d paramOf(const OdGeEntity3d* o, const OdGePoint3d& p, const OdGeTolerance& t) const override {
    return paramOf(o, p, nullptr, t);
  }

private:
  bool m_sphere;
};

bool project(const TestSurface& s, const OdGeCurve3d& c, double lo, double hi, OdGeIsoCurveImage& image) {
  OdGeInterval eu, ev, r2;
  s.getEnvelope(eu, ev);
  return odGeProjectIsoparametricCurve(s, c, eu, ev, OdGeInterval(lo, hi), image, r2, OdGeTolerance(), 100);
}

void expectUv(const OdGePoint2d& p, double u, double v) {
  EXPECT_NEAR(p.x, u, 1e-9);
  EXPECT_NEAR(p.y, v, 1e-9);
}

TEST(IsoCurveProjection, LatitudeCirclesOfACylinder) {
  const TestSurface cyl(false);
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), 1.0);
  OdGeIsoCurveImage image;
  ASSERT_TRUE(project(cyl, circle, 0.5, 2.0, image));
  expectUv(image.start, 2, 0.5);
  expectUv(image.end, 2, 2.0);
  expectUv(image.pointAt(1.25), 2, 1.25);
  // Across the seam the end keeps running past 2π.
  ASSERT_TRUE(project(cyl, circle, 5.5, 7.0, image));
  expectUv(image.start, 2, 5.5);
  expectUv(image.end, 2, 7.0);
  // The whole circle spans a full period.
  ASSERT_TRUE(project(cyl, circle, 0.0, 2 * kPi, image));
  expectUv(image.start, 2, 0.0);
  expectUv(image.end, 2, 2 * kPi);
  // Running the other way about the axis: the sense is negative.
  const OdGeCircArc3d back(OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0, -1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 1.0);
  ASSERT_TRUE(project(cyl, back, 0.0, 1.0, image));
  expectUv(image.start, -1, 0.0 + 2 * kPi);
  expectUv(image.end, -1, 2 * kPi - 1.0);
}

TEST(IsoCurveProjection, CurvesOffTheParameterLinesFail) {
  const TestSurface cyl(false);
  OdGeIsoCurveImage image;
  // Tilted circle: the tangent at the middle follows neither derivative.
  const OdGeCircArc3d tilted(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 1), 1.0);
  EXPECT_FALSE(project(cyl, tilted, 0.0, 1.0, image));
  // Tangent to the parameter line at the middle but leaving the cylinder.
  const OdGeEllipArc3d ell(OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 0.5, 1.0);
  EXPECT_FALSE(project(cyl, ell, -0.5, 0.5, image));
  // Unbounded range or envelope.
  OdGeInterval r2;
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), 1.0);
  EXPECT_FALSE(odGeProjectIsoparametricCurve(cyl, circle, OdGeInterval(), OdGeInterval(0.0, 2 * kPi),
                                             OdGeInterval(0.0, 1.0), image, r2, OdGeTolerance(), 100));
  EXPECT_FALSE(odGeProjectIsoparametricCurve(cyl, circle, OdGeInterval(-1.0, 1.0), OdGeInterval(0.0, 2 * kPi),
                                             OdGeInterval(true, 0.0), image, r2, OdGeTolerance(), 100));
}

TEST(IsoCurveProjection, MeridianFromPoleToPole) {
  const TestSurface sphere(true);
  // The meridian v = 0.7 from the south pole to the north pole.
  const OdGeVector3d ref(std::cos(0.7), std::sin(0.7), 0);
  const OdGeVector3d normal = ref.crossProduct(OdGeVector3d(0, 0, 1));  // normal × ref = z
  const OdGeCircArc3d meridian(OdGePoint3d(0, 0, 0), normal, ref, 1.0, -kPi / 2, kPi / 2);
  OdGeIsoCurveImage image;
  ASSERT_TRUE(project(sphere, meridian, -kPi / 2, kPi / 2, image));
  // The poles answer v = 1.234; the ends take the middle's v.
  expectUv(image.start, -kPi / 2, 0.7);
  expectUv(image.end, kPi / 2, 0.7);
}

TEST(IsoCurveProjection, PointNearLine) {
  const struct {
    OdGePoint3d p;
    OdGeVector3d d;
    double dist;
    bool near;
  } cases[] = {
      {{5, 0.5, 0}, {2, 0, 0}, 0.5, true},  // exactly at the distance
      {{5, 0.5, 0}, {2, 0, 0}, 0.49, false},
      {{-1e6, 0, 1e-11}, {0, 0, 0.0}, 1e-10, false},  // zero direction: the point only
      {{0, 0, 1e-11}, {0, 0, 0.0}, 1e-10, true},
      {{3, 4, 0}, {0, 0, 1e-12}, 1e-10, false},  // direction shorter than the distance
      {{0, 3, 4}, {1, 0, 0}, 5.0, true},
      {{0, std::nan(""), 0}, {1, 0, 0}, 5.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(odGePointNearLine(c.p, OdGePoint3d(0, 0, 0), c.d, c.dist), c.near) << c.p.x << " " << c.dist;
}

}  // namespace
