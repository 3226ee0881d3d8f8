#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"

namespace {
const double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}
}  // namespace

TEST(GeExtents3d, EmptyBox) {
  OdGeExtents3d e;
  EXPECT_FALSE(e.isValidExtents());
  EXPECT_EQ(e.minPoint().x, 1e20);
  EXPECT_EQ(e.maxPoint().z, -1e20);
  e.addPoints(nullptr, 0);
  EXPECT_FALSE(e.isValidExtents());
  // The empty box stays empty under any transform.
  e.transformBy(OdGeMatrix3d::kIdentity);
  EXPECT_FALSE(e.isValidExtents());
  e.transformBy(OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 1, 1)));
  EXPECT_FALSE(e.isValidExtents());
  EXPECT_TRUE(e.isEqualTo(OdGeExtents3d::kInvalid));
  EXPECT_FALSE(e.isEqualTo(box(0, 0, 0, 0, 0, 0)));
  e.expandBy(OdGeVector3d(1, 1, 1));
  EXPECT_FALSE(e.isValidExtents());
}

TEST(GeExtents3d, AddPointsSkipsNonFinite) {
  const OdGePoint3d pts[] = {OdGePoint3d(1, 2, 3), OdGePoint3d(kNaN, 0, 0), OdGePoint3d(-1, 5, 0),
                             OdGePoint3d(0, std::numeric_limits<double>::infinity(), 0)};
  OdGeExtents3d e;
  e.addPoints(pts, 4);
  EXPECT_TRUE(e.isEqualTo(box(-1, 2, 0, 1, 5, 3)));
  // A later non-finite point does not lose the extents either.
  e.addPoints(pts + 1, 1);
  EXPECT_TRUE(e.isEqualTo(box(-1, 2, 0, 1, 5, 3)));
  OdGePoint3dArray more;
  more.append(OdGePoint3d(7, 0, 0));
  e.addPoints(more);
  e.addPoints(OdGePoint3dArray());
  EXPECT_TRUE(e.isEqualTo(box(-1, 0, 0, 7, 5, 3)));
  OdGeExtents2d e2;
  const OdGePoint2d p2[] = {OdGePoint2d(kNaN, 1), OdGePoint2d(3, 4)};
  e2.addPoints(p2, 2);
  EXPECT_EQ(e2.minPoint().x, 3.0);
  EXPECT_EQ(e2.maxPoint().y, 4.0);
}

TEST(GeExtents3d, TransformRotatedBox) {
  OdGeExtents3d e = box(0, 0, 0, 1, 1, 1);
  e.transformBy(OdGeMatrix3d::rotation(kPi / 4, OdGeVector3d(0, 0, 1)));
  EXPECT_NEAR(e.minPoint().x, -0.7071067811865475, 1e-15);
  EXPECT_NEAR(e.minPoint().y, 0.0, 1e-15);
  EXPECT_EQ(e.minPoint().z, 0.0);
  EXPECT_NEAR(e.maxPoint().x, 0.7071067811865476, 1e-15);
  EXPECT_NEAR(e.maxPoint().y, 1.414213562373095, 1e-15);
  EXPECT_EQ(e.maxPoint().z, 1.0);
  // A flat box keeps zero height under translation.
  OdGeExtents3d flat = box(0, 0, 2, 3, 4, 2);
  flat.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)));
  EXPECT_EQ(flat.minPoint().z, 3.0);
  EXPECT_EQ(flat.maxPoint().z, 3.0);
  EXPECT_EQ(flat.maxPoint().x, 4.0);
  OdGeExtents2d e2(OdGePoint2d(0, 0), OdGePoint2d(2, 1));
  e2.transformBy(OdGeMatrix2d::rotation(kPi / 2));
  EXPECT_NEAR(e2.minPoint().x, -1.0, 1e-15);
  EXPECT_NEAR(e2.maxPoint().y, 2.0, 1e-15);
}

TEST(GeExtents3d, IntersectionClassification) {
  const OdGeExtents3d a = box(0, 0, 0, 2, 2, 2);
  EXPECT_EQ(a.intersectWith(box(3, 0, 0, 4, 1, 1)), OdGeExtents3d::kIntersectNot);
  EXPECT_EQ(a.intersectWith(box(0.5, 0.5, 0.5, 1, 1, 1)), OdGeExtents3d::kIntersectOpIn);
  EXPECT_EQ(a.intersectWith(box(-1, -1, -1, 3, 3, 3)), OdGeExtents3d::kIntersectOpOut);
  EXPECT_EQ(a.intersectWith(a), OdGeExtents3d::kIntersectOpIn);
  EXPECT_EQ(a.intersectWith(box(1, 1, 1, 3, 3, 3)), OdGeExtents3d::kIntersectOk);
  // Touching at a face: never disjoint, and a valid zero-thickness result.
  const OdGeExtents3d touch = box(2, 0, 0, 3, 2, 2);
  EXPECT_NE(a.intersectWith(touch), OdGeExtents3d::kIntersectNot);
  OdGeExtents3d result;
  EXPECT_EQ(a.intersectWith(touch, &result), OdGeExtents3d::kIntersectOk);
  EXPECT_EQ(result.minPoint().x, 2.0);
  EXPECT_EQ(result.maxPoint().x, 2.0);
  EXPECT_EQ(a.intersectWith(box(3, 0, 0, 4, 1, 1), &result), OdGeExtents3d::kIntersectUnknown);
  const OdGeExtents2d b2(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  EXPECT_EQ(b2.intersectWith(OdGeExtents2d(OdGePoint2d(2, 2), OdGePoint2d(3, 3))), OdGeExtents2d::kIntersectNot);
  EXPECT_EQ(b2.intersectWith(OdGeExtents2d(OdGePoint2d(0.5, 0.5), OdGePoint2d(3, 3))), OdGeExtents2d::kIntersectOk);
}

TEST(GeExtents3d, DisjointAndDistances) {
  const OdGeExtents3d a = box(0, 0, 0, 1, 1, 1);
  EXPECT_FALSE(a.isDisjoint(box(1 + 1e-11, 0, 0, 2, 1, 1)));
  EXPECT_TRUE(a.isDisjoint(box(1 + 1e-9, 0, 0, 2, 1, 1)));
  EXPECT_EQ(a.distanceTo(OdGePoint3d(0.5, 0.5, 0.5)), 0.0);
  EXPECT_DOUBLE_EQ(a.distanceTo(OdGePoint3d(4, 5, 0.5)), 5.0);
  EXPECT_DOUBLE_EQ(a.distanceToExtents(box(4, 5, 0, 6, 6, 1)), 5.0);
  EXPECT_EQ(a.distanceToExtents(box(0.5, 0.5, 0.5, 6, 6, 6)), 0.0);
}

TEST(GeExtents3d, ToExtents2d) {
  const OdGeExtents3d a = box(1, 2, 3, 4, 5, 6);
  OdGeExtents2d xy = a.toExtents2d();
  EXPECT_EQ(xy.minPoint().x, 1.0);
  EXPECT_EQ(xy.minPoint().y, 2.0);
  OdGeExtents2d zx = a.toExtents2d(2 | (0 << 2));
  EXPECT_EQ(zx.minPoint().x, 3.0);
  EXPECT_EQ(zx.maxPoint().y, 4.0);
  // Axis 3 does not exist: an empty box, no read beyond the point.
  EXPECT_FALSE(a.toExtents2d(3).isValidExtents());
  EXPECT_FALSE(a.toExtents2d(12).isValidExtents());
}
