#include <gtest/gtest.h>

#include <cmath>

#include "OdGeDirectionCone.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

OdGeDirectionCone cone(const OdGeVector3d& axis, double halfDeg) {
  return OdGeDirectionCone(axis, std::cos(halfDeg * kDeg), std::sin(halfDeg * kDeg));
}

TEST(DirectionCone, AddDirectionWidensAndTurns) {
  OdGeDirectionCone c = cone(OdGeVector3d(1, 0, 0), 10);
  c.addDirection(OdGeVector3d(1, 0, 0), 1e-10);
  EXPECT_NEAR(c.cosHalfAngle(), std::cos(10 * kDeg), 1e-15);
  // A direction at 50°: half-angle 30°, axis turned by 20° toward it.
  c.addDirection(OdGeVector3d(std::cos(50 * kDeg), std::sin(50 * kDeg), 0), 1e-10);
  EXPECT_NEAR(std::acos(c.cosHalfAngle()) / kDeg, 30, 1e-9);
  EXPECT_NEAR(std::atan2(c.axis().y, c.axis().x) / kDeg, 20, 1e-9);
  // The opposite of a narrow cone's axis makes it full.
  OdGeDirectionCone d = cone(OdGeVector3d(0, 0, 1), 5);
  d.addDirection(OdGeVector3d(0, 0, -1), 1e-10);
  EXPECT_TRUE(d.isFull());
}

TEST(DirectionCone, FromPolylines) {
  const OdGePoint3d straight[3] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  OdGeDirectionCone c;
  c.setFromPolyline(straight, 3, 1e-10);
  EXPECT_EQ(c.cosHalfAngle(), 1.0);
  const OdGePoint3d corner[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  c.setFromPolyline(corner, 3, 1e-10);
  EXPECT_NEAR(std::acos(c.cosHalfAngle()) / kDeg, 45, 1e-9);
  EXPECT_NEAR(c.axis().x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(c.axis().y, std::sqrt(0.5), 1e-12);
  const OdGePoint3d shortFirst[3] = {{0, 0, 0}, {1e-12, 0, 0}, {1, 0, 0}};
  c.setFromPolyline(shortFirst, 3, 1e-10);
  EXPECT_TRUE(c.isFull());
  c.setFromPolyline(shortFirst, 2, 1e-10);
  EXPECT_TRUE(c.isZero());
  // A 2 x 3 net: differences along rows all along x, between rows along y.
  const OdGePoint3d net[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  c.setFromNet(net, 2, 3, 1, 1e-10);
  EXPECT_EQ(c.axis().x, 1.0);
  EXPECT_EQ(c.cosHalfAngle(), 1.0);
  c.setFromNet(net, 2, 3, 0, 1e-10);
  EXPECT_EQ(c.axis().y, 1.0);
}

TEST(DirectionCone, OverlapTests) {
  const double x = 1e-10;
  EXPECT_FALSE(cone(OdGeVector3d(1, 0, 0), 30).overlaps(cone(OdGeVector3d(0, 1, 0), 30), x));
  EXPECT_TRUE(cone(OdGeVector3d(1, 0, 0), 46).overlaps(cone(OdGeVector3d(0, 1, 0), 46), x));
  // The zero cone bounds nothing: it overlaps and contains everything.
  const OdGeDirectionCone zero;
  EXPECT_TRUE(zero.overlaps(cone(OdGeVector3d(1, 0, 0), 1), x));
  EXPECT_TRUE(cone(OdGeVector3d(1, 0, 0), 1).overlaps(zero, x));
  EXPECT_TRUE(zero.contains(OdGeVector3d(0, 1, 0), x));
  const OdGeDirectionCone a = cone(OdGeVector3d(1, 0, 0), 10);
  EXPECT_TRUE(a.contains(OdGeVector3d(1, 0.1, 0), x));
  EXPECT_FALSE(a.contains(OdGeVector3d(1, 1, 0), x));
  EXPECT_TRUE(a.hasPerpendicular(OdGeVector3d(std::cos(85 * kDeg), std::sin(85 * kDeg), 0), x));
  EXPECT_FALSE(a.hasPerpendicular(OdGeVector3d(1, 0, 0), x));
  EXPECT_TRUE(a.overlapsUpToSign(cone(OdGeVector3d(-1, 0, 0), 5), x));
  EXPECT_TRUE(a.hasPerpendicularPair(cone(OdGeVector3d(0, 1, 0), 5), x));
  EXPECT_FALSE(a.hasPerpendicularPair(cone(OdGeVector3d(1, 0, 0), 5), x));
  // Normal cone: of coinciding cones full; of x and y cones about z.
  EXPECT_TRUE(a.normalCone(a, x).isFull());
  const OdGeDirectionCone n = a.normalCone(cone(OdGeVector3d(0, 1, 0), 10), x);
  EXPECT_EQ(n.axis().z, 1.0);
  EXPECT_NEAR(n.sinHalfAngle(), std::sqrt(2) * std::sin(10 * kDeg), 1e-12);
}

}  // namespace
