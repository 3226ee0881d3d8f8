#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/nurbs/OdGeEllipArcUtils.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"

namespace {
const double kPi = 3.14159265358979323846;

OdGeEllipArcData arc(const OdGeVector3d& major, double r1, const OdGeVector3d& minor, double r2, double start,
                     double end) {
  OdGeEllipArcData a;
  a.majorAxis = major;
  a.minorAxis = minor;
  a.majorRadius = r1;
  a.minorRadius = r2;
  a.startParam = start;
  a.endParam = end;
  return a;
}
}  // namespace

TEST(GeEllipArc, RepairConjugateAxes) {
  OdGeEllipArcData a =
      arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(1, 1, 0) / std::sqrt(2.0), std::sqrt(2.0), 0, kPi / 2);
  const OdGePoint3d s0 = a.pointAt(a.startParam), e0 = a.pointAt(a.endParam);
  ASSERT_EQ(odGeOrthogonalizeEllipAxes(a), 0);
  EXPECT_NEAR(a.majorRadius, 1.618033988749895, 1e-14);
  EXPECT_NEAR(a.minorRadius, 0.6180339887498948, 1e-14);
  EXPECT_NEAR(a.majorAxis.x, 0.8506508083520399, 1e-14);
  EXPECT_NEAR(a.majorAxis.y, 0.5257311121191336, 1e-14);
  EXPECT_NEAR(a.majorAxis.dotProduct(a.minorAxis), 0.0, 1e-15);
  const OdGeVector3d n = a.majorAxis.crossProduct(a.minorAxis);
  EXPECT_NEAR(n.z, 1.0, 1e-14);
  EXPECT_TRUE(a.pointAt(a.startParam).isEqualTo(s0, OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(a.pointAt(a.endParam).isEqualTo(e0, OdGeTolerance(1e-12, 1e-12)));
  EXPECT_EQ(a.startParam, 0.0);
  EXPECT_EQ(a.endParam, kPi / 2);
  EXPECT_TRUE(s0.isEqualTo(OdGePoint3d(1, 0, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(e0.isEqualTo(OdGePoint3d(1, 1, 0), OdGeTolerance(1e-12, 1e-12)));
}

TEST(GeEllipArc, RepairCases) {
  // A circle is left alone; so is a huge one.
  OdGeEllipArcData c = arc(OdGeVector3d(1, 0, 0), 2.0, OdGeVector3d(0, 1, 0), 2.0, 0, 2 * kPi);
  const OdGeEllipArcData before = c;
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(c), 0);
  EXPECT_EQ(c.majorRadius, before.majorRadius);
  EXPECT_EQ(c.baseAngle, 0.0);
  OdGeEllipArcData big = arc(OdGeVector3d(1, 0, 0), 1e10, OdGeVector3d(0, 1, 0), 1e10, 0, 2 * kPi);
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(big), 0);
  // Minor larger than major: swapped, start point kept.
  OdGeEllipArcData sw = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0, 1, 0), 3.0, 0.3, 1.2);
  const OdGePoint3d s0 = sw.pointAt(0.3), e0 = sw.pointAt(1.2);
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(sw), 0);
  EXPECT_DOUBLE_EQ(sw.majorRadius, 3.0);
  EXPECT_DOUBLE_EQ(sw.minorRadius, 1.0);
  EXPECT_NEAR(sw.majorAxis.y, 1.0, 1e-15);
  EXPECT_NEAR(sw.majorAxis.crossProduct(sw.minorAxis).z, 1.0, 1e-15);
  EXPECT_TRUE(sw.pointAt(0.3).isEqualTo(s0, OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(sw.pointAt(1.2).isEqualTo(e0, OdGeTolerance(1e-12, 1e-12)));
  // A sheared circle (axes 60° apart) becomes principal with the same normal.
  OdGeEllipArcData sh = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0.5, std::sqrt(0.75), 0), 1.0, 0.2, 2.0);
  const OdGePoint3d a0 = sh.pointAt(0.2), a1 = sh.pointAt(2.0);
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(sh), 0);
  EXPECT_NEAR(sh.majorAxis.dotProduct(sh.minorAxis), 0.0, 1e-15);
  EXPECT_GT(sh.majorAxis.crossProduct(sh.minorAxis).z, 0.0);
  EXPECT_TRUE(sh.pointAt(0.2).isEqualTo(a0, OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(sh.pointAt(2.0).isEqualTo(a1, OdGeTolerance(1e-12, 1e-12)));
  // Degenerate semi-diameters: 13, nothing changed.
  OdGeEllipArcData flat = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(1, 0, 0), 2.0, 0, 1);
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(flat), 13);
  EXPECT_EQ(flat.minorRadius, 2.0);
  // A huge start parameter does not hang.
  OdGeEllipArcData far = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0, 1, 0), 3.0, 1e20, 1e20 + 1);
  EXPECT_EQ(odGeOrthogonalizeEllipAxes(far), 0);
  OdGeEllipArcData inf = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0, 1, 0), 3.0, HUGE_VAL, HUGE_VAL);
  odGeOrthogonalizeEllipAxes(inf);
}

TEST(GeEllipArc, TangentParams) {
  const OdGeEllipArcData c = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0, 1, 0), 1.0, 0, 2 * kPi);
  OdGeDoubleArray params;
  EXPECT_EQ(odGeEllipArcTangentParams(c, OdGeVector3d(1, 0, 0), params), 0);
  ASSERT_EQ(params.size(), 2u);
  EXPECT_NEAR(params[0], 3 * kPi / 2, 1e-14);
  EXPECT_NEAR(params[1], kPi / 2, 1e-14);
  // Only the part of the sweep that holds a candidate.
  const OdGeEllipArcData half = arc(OdGeVector3d(1, 0, 0), 1.0, OdGeVector3d(0, 1, 0), 1.0, 0, kPi);
  params.clear();
  EXPECT_EQ(odGeEllipArcTangentParams(half, OdGeVector3d(1, 0, 0), params), 0);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_NEAR(params[0], kPi / 2, 1e-14);
  params.clear();
  EXPECT_EQ(odGeEllipArcTangentParams(c, OdGeVector3d(0, 0, 1), params), eDegenerateGeometry);
  EXPECT_TRUE(params.isEmpty());
}

TEST(GeEllipArc, IsInside) {
  const OdGeEllipArcData e = arc(OdGeVector3d(1, 0, 0), 2.0, OdGeVector3d(0, 1, 0), 1.0, 0, 2 * kPi);
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {{0, 0, true},        {1, 0.8, true},         {1, 0.9, false}, {-1.9, 0.3, true},
                        {-1.9, 0.32, false}, {2.0 + 1e-9, 0, false}, {2.0, 0, true},  {0, -1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(odGeEllipArcIsInside(e, OdGePoint3d(c.x, c.y, 0)), c.inside) << c.x << "," << c.y;
}

TEST(GeEllipArc, AnglesRadiiAndTangents) {
  OdGeEllipArcData a = arc(OdGeVector3d(1, 0, 0), 2.0, OdGeVector3d(0, 1, 0), 1.0, 0, 1);
  a.setAngles(3 * kPi, kPi);
  EXPECT_EQ(a.endParam, 3 * kPi);
  EXPECT_EQ(a.endParam, 9.42477796076938);
  a.setAngles(2.5 * kPi, kPi);
  EXPECT_DOUBLE_EQ(a.endParam, 3 * kPi);
  a.baseAngle = 0.5;
  a.setAngles(1.0, 2.0);
  EXPECT_DOUBLE_EQ(a.startParam, 0.5);
  EXPECT_DOUBLE_EQ(a.endAng(), 2.0);
  a.setMinorRadius(-2);
  EXPECT_EQ(a.minorRadius, 2.0);
  EXPECT_EQ(a.minorAxis.y, -1.0);
  EXPECT_TRUE(a.isCircular());
  EXPECT_EQ(a.normal().z, -1.0);
  a.setMajorRadius(3);
  EXPECT_FALSE(a.isCircular());
  a.baseAngle = 0.0;
  const OdGeVector3d t = a.tangentAt(0.0);
  EXPECT_NEAR(t.y, -1.0, 1e-15);  // along the (reversed) minor axis
}
