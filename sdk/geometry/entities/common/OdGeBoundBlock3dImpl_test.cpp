#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"

namespace {

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

void expectVector(const OdGeVector3d& v, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

}  // namespace

TEST(OdGeBoundBlock3dImpl, KindAndEmptyDefault) {
  OdGeBoundBlock3dImpl b;
  EXPECT_EQ(b.type(), OdGe::kBoundBlock3d);
  EXPECT_TRUE(b.isKindOf(OdGe::kBoundBlock3d));
  EXPECT_TRUE(b.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(b.isKindOf(OdGe::kCurve3d));
  EXPECT_TRUE(b.isBox());
  EXPECT_FALSE(b.contains(OdGePoint3d(0, 0, 0)));
  b.extend(OdGePoint3d(1, 2, 3));
  expectPoint(b.minPoint(), 1, 2, 3);
  expectPoint(b.maxPoint(), 1, 2, 3);
  EXPECT_TRUE(b.contains(OdGePoint3d(1, 2, 3), OdGeTolerance(0, 0)));
  b.extend(OdGePoint3d(-1, 5, 3));
  expectPoint(b.minPoint(), -1, 2, 3);
  expectPoint(b.maxPoint(), 1, 5, 3);
}

TEST(OdGeBoundBlock3dImpl, CornersAndSides) {
  OdGeBoundBlock3dImpl b(OdGePoint3d(2, 0, 5), OdGePoint3d(0, 1, 3));
  expectPoint(b.minPoint(), 0, 0, 3);
  expectPoint(b.maxPoint(), 2, 1, 5);
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  b.getBaseAndSides(base, s1, s2, s3);
  expectPoint(base, 0, 0, 3);
  expectVector(s1, 2, 0, 0);
  expectVector(s2, 0, 1, 0);
  expectVector(s3, 0, 0, 2);

  OdGeBoundBlock3dImpl p(OdGePoint3d::kOrigin, OdGeVector3d(2, 0, 0), OdGeVector3d(0, 2, 0), OdGeVector3d(0, 0, 2));
  EXPECT_FALSE(p.isBox());
  expectPoint(p.center(), 1, 1, 1);
  p.getBaseAndSides(base, s1, s2, s3);
  expectPoint(base, 0, 0, 0);
  expectVector(s1, 2, 0, 0);
  expectVector(s2, 0, 2, 0);
  expectVector(s3, 0, 0, 2);
  expectPoint(p.minPoint(), 0, 0, 0);
  expectPoint(p.maxPoint(), 2, 2, 2);
}

TEST(OdGeBoundBlock3dImpl, InvalidSidesThrow) {
  OdGeBoundBlock3dImpl b;
  const OdGeVector3d cases[][3] = {
      {OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 1)},   // parallel
      {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 1, 0)},   // coplanar
      {OdGeVector3d(1, 0, 0), OdGeVector3d(-3, 0, 0), OdGeVector3d(0, 0, 0)},  // parallel, third missing
  };
  for (const auto& c : cases) {
    try {
      b.setFromBaseAndSides(OdGePoint3d::kOrigin, c[0], c[1], c[2]);
      ADD_FAILURE() << "expected eInvalidInput";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
}

TEST(OdGeBoundBlock3dImpl, MissingAxesAreMadeUp) {
  OdGeBoundBlock3dImpl b;
  b.setFromBaseAndSides(OdGePoint3d::kOrigin, OdGeVector3d(2, 0, 0), OdGeVector3d(), OdGeVector3d());
  EXPECT_FALSE(b.isBox());
  expectPoint(b.center(), 1, 0, 0);
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  b.getBaseAndSides(base, s1, s2, s3);
  expectVector(s1, 2, 0, 0);
  EXPECT_EQ(s2.length(), 0.0);
  EXPECT_EQ(s3.length(), 0.0);
  // A flat block still contains its segment and nothing off it.
  EXPECT_TRUE(b.contains(OdGePoint3d(1.5, 0, 0), OdGeTolerance(0, 0)));
  EXPECT_FALSE(b.contains(OdGePoint3d(1.5, 0.1, 0), OdGeTolerance(0, 0)));
  // All sides zero: the one-point box.
  b.setFromBaseAndSides(OdGePoint3d(4, 5, 6), OdGeVector3d(), OdGeVector3d(), OdGeVector3d());
  EXPECT_TRUE(b.isBox());
  expectPoint(b.minPoint(), 4, 5, 6);
}

TEST(OdGeBoundBlock3dImpl, SwellContainsDisjoint) {
  OdGeBoundBlock3dImpl b(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  OdGeBoundBlock3dImpl s = b;
  s.swell(0.5);
  expectPoint(s.minPoint(), -0.5, -0.5, -0.5);
  expectPoint(s.maxPoint(), 1.5, 1.5, 1.5);
  const OdGeTolerance zero(0, 0);
  OdGeBoundBlock3dImpl touching(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 1));
  EXPECT_FALSE(b.isDisjoint(touching, zero));
  OdGeBoundBlock3dImpl apart(OdGePoint3d(1.001, 0, 0), OdGePoint3d(2.001, 1, 1));
  EXPECT_TRUE(b.isDisjoint(apart, zero));
  EXPECT_FALSE(b.isDisjoint(apart, OdGeTolerance(0, 0.01)));
  // A parallelepiped turned 45 degrees about z around (1.5, 0.5, 0.5): its
  // corner (at x = 1.5 - 0.4 sqrt 2) pokes into the unit box.
  OdGeBoundBlock3dImpl rot(OdGePoint3d(1.1, 0.1, 0), OdGePoint3d(1.9, 0.9, 1));
  rot.rotateBy(M_PI / 4, OdGeVector3d::kZAxis, OdGePoint3d(1.5, 0.5, 0.5));
  EXPECT_FALSE(rot.isBox());
  EXPECT_FALSE(b.isDisjoint(rot, zero));
  EXPECT_FALSE(rot.isDisjoint(b, zero));
  // Moved away along x by more than its half diagonal it is disjoint.
  rot.translateBy(OdGeVector3d(0.5, 0, 0));
  EXPECT_TRUE(b.isDisjoint(rot, zero));
  // A diamond whose axis-aligned box overlaps the unit box's corner while the
  // diamond itself stays 0.85 - 0.5 away along the diagonal.
  OdGeBoundBlock3dImpl diamond(OdGePoint3d(1.1, 1.1, 0), OdGePoint3d(2.1, 2.1, 1));
  diamond.rotateBy(M_PI / 4, OdGeVector3d::kZAxis, OdGePoint3d(1.6, 1.6, 0));
  EXPECT_LT(diamond.minPoint().x, 1.0);
  EXPECT_TRUE(b.isDisjoint(diamond, zero));
  EXPECT_TRUE(diamond.isDisjoint(b, zero));
  // Parallelepiped containment.
  EXPECT_TRUE(rot.contains(OdGePoint3d(2.0, 0.5, 0.5), zero));
  EXPECT_FALSE(rot.contains(OdGePoint3d(2.1, 0.5, 1.5), zero));
}

TEST(OdGeBoundBlock3dImpl, ScaleRotateTransform) {
  OdGeBoundBlock3dImpl b(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
  OdGeBoundBlock3dImpl p = b;
  p.setToBox(false);
  b.scaleBy(2, OdGePoint3d::kOrigin);
  expectPoint(b.minPoint(), 2, 2, 2);
  expectPoint(b.maxPoint(), 4, 4, 4);
  p.scaleBy(2, OdGePoint3d::kOrigin);
  EXPECT_FALSE(p.isBox());
  expectPoint(p.center(), 3, 3, 3);
  expectPoint(p.minPoint(), 2, 2, 2);

  OdGeBoundBlock3dImpl r(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 1));
  OdGeBoundBlock3dImpl t = r;
  r.rotateBy(M_PI / 2, OdGeVector3d::kZAxis);
  EXPECT_FALSE(r.isBox());
  t.transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis));
  EXPECT_TRUE(t.isBox());
  expectPoint(t.minPoint(), -1, 0, 0);
  expectPoint(t.maxPoint(), 0, 2, 1);
  expectPoint(r.minPoint(), -1, 0, 0);
  expectPoint(r.maxPoint(), 0, 2, 1);

  // The unit cube turned 45 degrees: its axis-aligned box.
  OdGeBoundBlock3dImpl c(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  c.rotateBy(M_PI / 4, OdGeVector3d::kZAxis, OdGePoint3d(0.5, 0.5, 0));
  c.setToBox(true);
  const double h = std::sqrt(0.5);
  expectPoint(c.minPoint(), 0.5 - h, 0.5 - h, 0);
  expectPoint(c.maxPoint(), 0.5 + h, 0.5 + h, 1);

  // A non-uniform transform scales the half-lengths.
  OdGeBoundBlock3dImpl s(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  OdGeMatrix3d m;
  m[0][0] = 3;
  s.transformBy(m);
  EXPECT_TRUE(s.isBox());
  expectPoint(s.maxPoint(), 3, 1, 1);
}

TEST(OdGeBoundBlock3dImpl, CopyEqualAndMirror) {
  OdGeBoundBlock3dImpl b(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3));
  OdGeEntity3dImpl* c = b.copy();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(b.isEqualTo(*c));
  static_cast<OdGeBoundBlock3dImpl*>(c)->translateBy(OdGeVector3d(0, 0, 1e-3));
  EXPECT_FALSE(b.isEqualTo(*c));
  delete c;
  b.mirror(OdGePoint3d(5, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_FALSE(b.isBox());
  expectPoint(b.minPoint(), 9, 0, 0);
  expectPoint(b.maxPoint(), 10, 2, 3);
}
