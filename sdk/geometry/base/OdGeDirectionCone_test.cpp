#include "sdk/geometry/base/internal/OdGeDirectionCone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kDeg = M_PI / 180.0;

OdGeDirectionCone coneAbout(const OdGeVector3d& axis, double halfAngleDeg) {
  return OdGeDirectionCone(axis, std::cos(halfAngleDeg * kDeg), std::sin(halfAngleDeg * kDeg));
}

}  // namespace

TEST(OdGeDirectionCone, AddDirection) {
  OdGeDirectionCone c(OdGeVector3d(1, 0, 0), 1.0, 0.0);
  c.addDirection(OdGeVector3d(5, 0, 0), 1e-10);
  EXPECT_EQ(c.cosHalfAngle(), 1.0);
  EXPECT_EQ(c.axis().x, 1.0);
  // A direction 60 degrees off widens to 30 degrees, axis turned 30 degrees toward it.
  c.addDirection(OdGeVector3d(std::cos(60 * kDeg), std::sin(60 * kDeg), 0) * 3.0, 1e-10);
  EXPECT_NEAR(c.cosHalfAngle(), std::cos(30 * kDeg), 1e-15);
  EXPECT_NEAR(c.sinHalfAngle(), 0.5, 1e-15);
  EXPECT_NEAR(c.axis().x, std::cos(30 * kDeg), 1e-15);
  EXPECT_NEAR(c.axis().y, 0.5, 1e-15);
  EXPECT_NEAR(c.axis().length(), 1.0, 1e-15);
  // Inside already: unchanged.
  c.addDirection(OdGeVector3d(1, 0.1, 0), 1e-10);
  EXPECT_NEAR(c.sinHalfAngle(), 0.5, 1e-15);
  EXPECT_TRUE(c.isNarrow());
  // The opposite of the axis makes the cone full.
  c.addDirection(-c.axis(), 1e-10);
  EXPECT_TRUE(c.isFull());
  // A zero-length direction makes it full as well.
  OdGeDirectionCone d(OdGeVector3d(0, 0, 1), 1.0, 0.0);
  d.addDirection(OdGeVector3d(0, 0, 0), 1e-10);
  EXPECT_TRUE(d.isFull());
  // The opposite of a zero-width cone's axis.
  OdGeDirectionCone e(OdGeVector3d(0, 0, 1), 1.0, 0.0);
  e.addDirection(OdGeVector3d(0, 0, -2), 1e-10);
  EXPECT_TRUE(e.isFull());
}

TEST(OdGeDirectionCone, FromPolylineAndNet) {
  const OdGePoint3d straight[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 3)};
  OdGeDirectionCone c;
  c.setFromPolyline(straight, 3, 1e-10);
  EXPECT_EQ(c.sinHalfAngle(), 0.0);
  EXPECT_NEAR(c.axis().x, 1 / std::sqrt(3.0), 1e-15);

  const OdGePoint3d bend[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};
  c.setFromPolyline(bend, 3, 1e-10);
  EXPECT_NEAR(c.cosHalfAngle(), std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(c.sinHalfAngle(), std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(c.axis().x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(c.axis().y, std::sqrt(0.5), 1e-15);

  c.setFromPolyline(bend, 1, 1e-10);
  EXPECT_TRUE(c.isZero());
  // A first segment shorter than the tolerance: zero alone, full with a follower.
  const OdGePoint3d shortFirst[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1e-12, 0, 0), OdGePoint3d(1, 0, 0)};
  c.setFromPolyline(shortFirst, 2, 1e-10);
  EXPECT_TRUE(c.isZero());
  c.setFromPolyline(shortFirst, 3, 1e-10);
  EXPECT_TRUE(c.isFull());
  // Zero tolerance and a zero-length first segment do not divide by zero.
  const OdGePoint3d repeated[2] = {OdGePoint3d(2, 2, 2), OdGePoint3d(2, 2, 2)};
  c.setFromPolyline(repeated, 2, 0.0);
  EXPECT_TRUE(c.isZero());

  // 2 x 3 grid: rows differ by (0,0,1), columns by (1,0,0) then (1,1,0).
  const OdGePoint3d net[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 0),
                              OdGePoint3d(0, 0, 1), OdGePoint3d(1, 0, 1), OdGePoint3d(2, 1, 1)};
  c.setFromNet(net, 2, 3, 0, 1e-10);
  EXPECT_EQ(c.sinHalfAngle(), 0.0);
  EXPECT_EQ(c.axis().z, 1.0);
  c.setFromNet(net, 2, 3, 1, 1e-10);
  EXPECT_NEAR(c.cosHalfAngle(), std::cos(22.5 * kDeg), 1e-15);
  c.setFromNet(net, 1, 3, 0, 1e-10);
  EXPECT_TRUE(c.isZero());
}

TEST(OdGeDirectionCone, Tests) {
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  EXPECT_FALSE(coneAbout(x, 30).overlaps(coneAbout(y, 30), 1e-10));
  EXPECT_TRUE(coneAbout(x, 46).overlaps(coneAbout(y, 46), 1e-10));
  EXPECT_TRUE(coneAbout(x, 30).contains(OdGeVector3d(1, 0.5, 0), 1e-10));
  EXPECT_FALSE(coneAbout(x, 30).contains(OdGeVector3d(1, 1, 0), 1e-10));
  EXPECT_TRUE(coneAbout(x, 30).contains(OdGeVector3d(0, 0, 0), 1e-10));
  EXPECT_TRUE(coneAbout(x, 30).hasPerpendicular(OdGeVector3d(1, 2, 0), 1e-10));  // 63.4 deg off
  EXPECT_FALSE(coneAbout(x, 30).hasPerpendicular(OdGeVector3d(1, 0, 0), 1e-10));
  EXPECT_TRUE(coneAbout(x, 30).hasPerpendicularPair(coneAbout(y, 10), 1e-10));
  EXPECT_FALSE(coneAbout(x, 10).hasPerpendicularPair(coneAbout(x, 10), 1e-10));
  EXPECT_TRUE(coneAbout(x, 10).overlapsUpToSign(coneAbout(-x, 10), 1e-10));
  EXPECT_FALSE(coneAbout(x, 10).overlaps(coneAbout(-x, 10), 1e-10));
  EXPECT_FALSE(coneAbout(x, 10).overlapsUpToSign(coneAbout(y, 10), 1e-10));

  // The full cone and the zero cone bound nothing: every test answers true.
  const OdGeDirectionCone full = OdGeDirectionCone::full(), zero;
  for (const OdGeDirectionCone* c : {&full, &zero}) {
    EXPECT_TRUE(c->contains(y, 1e-10));
    EXPECT_TRUE(c->overlaps(coneAbout(x, 1), 1e-10));
    EXPECT_TRUE(coneAbout(x, 1).overlaps(*c, 1e-10));
    EXPECT_TRUE(c->hasPerpendicularPair(coneAbout(x, 1), 1e-10));
    EXPECT_TRUE(coneAbout(x, 1).hasPerpendicularPair(*c, 1e-10));
    EXPECT_TRUE(c->overlapsUpToSign(coneAbout(x, 1), 1e-10));
    EXPECT_TRUE(c->hasPerpendicular(x, 1e-10));
    EXPECT_TRUE(c->normalCone(coneAbout(x, 1), 1e-10).isFull());
  }
}

TEST(OdGeDirectionCone, NormalCone) {
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  const OdGeDirectionCone n = coneAbout(x, 0).normalCone(coneAbout(y, 0), 1e-10);
  EXPECT_EQ(n.axis().z, 1.0);
  EXPECT_EQ(n.sinHalfAngle(), 0.0);
  EXPECT_EQ(n.cosHalfAngle(), 1.0);
  // Half-angles 10 and 20 degrees about perpendicular axes: sin = sqrt(s1^2 + s2^2).
  const OdGeDirectionCone m = coneAbout(x, 10).normalCone(coneAbout(y, 20), 1e-10);
  const double s1 = std::sin(10 * kDeg), s2 = std::sin(20 * kDeg);
  EXPECT_NEAR(m.sinHalfAngle(), std::sqrt(s1 * s1 + s2 * s2), 1e-15);
  EXPECT_TRUE(coneAbout(x, 5).normalCone(coneAbout(x, 5), 1e-10).isFull());
}
