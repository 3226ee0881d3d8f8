#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGeQuaternion.h"
#include "sdk/geometry/base/OdGeScale3d.h"

namespace {
const double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

OdGeMatrix3d diag(double a, double b, double c) {
  OdGeMatrix3d m;
  m.entry[0][0] = a;
  m.entry[1][1] = b;
  m.entry[2][2] = c;
  return m;
}

void expectVec(const OdGeVector3d& v, double x, double y, double z, double tol = 0.0) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}
}  // namespace

TEST(GeMatrix3d, PlaneToWorldArbitraryAxis) {
  EXPECT_TRUE(
      OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, 1)).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
  // |Nx| < 1/64: world Y is the auxiliary axis.
  OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(OdGeVector3d(0.01, 0, 1));
  expectVec(m.getCsXAxis(), 0.9999500037496877, 0, -0.009999500037496877, 1e-16);
  // Otherwise world Z.
  m = OdGeMatrix3d::planeToWorld(OdGeVector3d(0.02, 0, 1));
  expectVec(m.getCsXAxis(), 0, 1, 0, 0);
  expectVec(m.getCsYAxis(), -0.9998000599800071, 0, 0.01999600119960014, 1e-16);
  // World-to-plane is the transpose, and undoes the plane-to-world matrix.
  const OdGeMatrix3d w = OdGeMatrix3d::worldToPlane(OdGeVector3d(0.02, 0, 1));
  EXPECT_TRUE((w * m).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(1e-15, 1e-15)));
  EXPECT_EQ(w.entry[0][1], m.entry[1][0]);
  GeErrorCapture capture(true);
  EXPECT_THROW(OdGeMatrix3d::planeToWorld(OdGeVector3d()), GeReportedError);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GeMatrix3d, AffineInverse) {
  OdGeMatrix3d m;
  m.setCoordSystem(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 4, 0), OdGeVector3d(0, 0, 0.5));
  OdGeMatrix3d expected = diag(0.5, 0.25, 2);
  expected.setTranslation(OdGeVector3d(-0.5, -0.5, -6));
  EXPECT_TRUE(m.inverse().isEqualTo(expected, OdGeTolerance(0, 0)));
  // Row 3 is ignored.
  m.entry[3][2] = 1.0;
  EXPECT_TRUE(m.inverse().isEqualTo(expected, OdGeTolerance(0, 0)));
  OdGeMatrix3d inv = m;
  inv.invert();
  EXPECT_TRUE(inv.isEqualTo(expected, OdGeTolerance(0, 0)));
  // A rotation and translation round trip.
  OdGeMatrix3d r = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  EXPECT_TRUE((r * r.inverse()).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(1e-14, 1e-14)));
}

TEST(GeMatrix3d, SingularInverseReports) {
  struct Case {
    double a;
    bool invertible;
  };
  const Case cases[] = {{1e-101, false}, {1e-99, true}, {0.0, false}, {kNaN, false}};
  for (const Case& c : cases) {
    const OdGeMatrix3d m = diag(c.a, 1e-100, 1e-100);
    OdGeMatrix3d out;
    EXPECT_EQ(m.inverseWithTolerance(out, 1e-300), c.invertible) << c.a;
    GeErrorCapture capture(true);
    if (c.invertible) {
      EXPECT_NO_THROW(m.inverse());
      EXPECT_DOUBLE_EQ(m.inverse().entry[1][1], 1e100);
    } else {
      EXPECT_THROW(m.inverse(), GeReportedError);
      ASSERT_EQ(capture.codes().size(), 1u);
      EXPECT_EQ(capture.codes()[0], eDegenerateGeometry);
    }
  }
  // A failed in-place inversion keeps the matrix when the callback throws and
  // leaves the identity when it returns.
  OdGeMatrix3d z = diag(2, 0, 3);
  {
    GeErrorCapture capture(true);
    EXPECT_THROW(z.invert(), GeReportedError);
    EXPECT_EQ(z.entry[0][0], 2.0);
  }
  {
    GeErrorCapture capture(false);
    z.invert();
    EXPECT_TRUE(z.isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
    EXPECT_TRUE(diag(1, 1, 0).inverse().isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
  }
  // inverseWithTolerance leaves out untouched on failure.
  OdGeMatrix3d out = diag(7, 7, 7);
  EXPECT_FALSE(diag(1, 0, 1).inverseWithTolerance(out, 1e-300));
  EXPECT_EQ(out.entry[0][0], 7.0);
}

TEST(GeMatrix3d, Rotation) {
  OdGeMatrix3d r = OdGeMatrix3d::rotation(1e-17, OdGeVector3d(1, 2, 3), OdGePoint3d(5, 5, 5));
  EXPECT_TRUE(r.isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
  r = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 0, 0));
  OdGePoint3d p(2, 0, 0);
  p.transformBy(r);
  EXPECT_NEAR(p.x, 1.0, 1e-15);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  // General path agrees with the fast path for a non-unit axis.
  const OdGeMatrix3d g = OdGeMatrix3d::rotation(0.3, OdGeVector3d(0, 0, 2));
  const OdGeMatrix3d f = OdGeMatrix3d::rotation(0.3, OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(g.isEqualTo(f, OdGeTolerance(1e-16, 1e-16)));
  // Axis (-1, 0, 0) turns the other way.
  OdGeVector3d v(0, 1, 0);
  v.transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(-1, 0, 0)));
  expectVec(v, 0, 0, -1, 1e-15);
  GeErrorCapture capture(false);
  r = OdGeMatrix3d::rotation(2e10, OdGeVector3d(0, 0, 1));
  r = OdGeMatrix3d::rotation(kNaN, OdGeVector3d(0, 0, 1));
  ASSERT_EQ(capture.codes().size(), 2u);
  EXPECT_EQ(capture.codes()[1], eInvalidInput);
  EXPECT_TRUE(r.isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
}

TEST(GeMatrix3d, ScalingMirroringProjection) {
  OdGeMatrix3d s = OdGeMatrix3d::scaling(2, OdGePoint3d(1, 1, 1));
  OdGePoint3d p(2, 3, 4);
  p.transformBy(s);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 5.0);
  EXPECT_EQ(p.z, 7.0);
  const OdGePoint3d c(1, 2, 3);
  const OdGeMatrix3d m = OdGeMatrix3d::mirroring(c);
  OdGePoint3d q = c;
  q.transformBy(m);
  EXPECT_TRUE(q.isEqualTo(c));
  q = c + OdGeVector3d(1, -2, 5);
  q.transformBy(m);
  EXPECT_TRUE(q.isEqualTo(c - OdGeVector3d(1, -2, 5)));
  // Projection onto z = 1 along (1, 0, 1).
  OdGeMatrix3d proj;
  proj.setToProjectionOnPlane(0, 0, 1, -1, OdGeVector3d(1, 0, 1));
  OdGePoint3d r(0, 0, 3);
  r.transformBy(proj);
  EXPECT_DOUBLE_EQ(r.x, -2.0);
  EXPECT_DOUBLE_EQ(r.z, 1.0);
  GeErrorCapture capture(false);
  proj.setToProjectionOnPlane(0, 0, 1, -1, OdGeVector3d(1, 0, 0));
  EXPECT_EQ(capture.codes().size(), 1u);
  EXPECT_TRUE(proj.isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0, 0)));
}

TEST(GeMatrix3d, Predicates) {
  OdGeMatrix3d m;
  EXPECT_FALSE(m.isPerspective());
  m.entry[3][2] = 1e-9;
  EXPECT_TRUE(m.isPerspective());
  m.entry[3][2] = 0.0;
  m.entry[3][3] = 5.0;
  EXPECT_FALSE(m.isPerspective());
  EXPECT_TRUE(diag(2, 2, 2).isUniScaledOrtho());
  EXPECT_FALSE(diag(2, 3, 2).isUniScaledOrtho());
  EXPECT_TRUE(diag(2, 3, 2).isScaledOrtho());
  EXPECT_TRUE(diag(2, 0, 2).isSingular());
  OdGeMatrix3d par;
  par.setCoordSystem(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(-2, 0, 0), OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(par.isSingular());
  EXPECT_FALSE(diag(1e-5, 1, 1).isSingular());
  EXPECT_DOUBLE_EQ(diag(2, -3, 1).scale(), 3.0);
  EXPECT_DOUBLE_EQ(diag(2, -3, 1).det(), -6.0);
  OdGeMatrix3d z;
  z.entry[0][1] = 1e-11;
  z.entry[0][2] = 1e-9;
  z.validateZero();
  EXPECT_EQ(z.entry[0][1], 0.0);
  EXPECT_EQ(z.entry[0][2], 1e-9);
}

TEST(GeMatrix3d, ProductsAndAlignment) {
  OdGeMatrix3d a = OdGeMatrix3d::rotation(0.5, OdGeVector3d(1, 1, 0), OdGePoint3d(1, 2, 3));
  a.entry[3][0] = 0.25;  // a full 4x4 product, not only the affine part
  const OdGeMatrix3d expected = a * a;
  OdGeMatrix3d sq = a;
  sq.setToProduct(sq, sq);
  EXPECT_TRUE(sq.isEqualTo(expected, OdGeTolerance(0, 0)));
  OdGeMatrix3d post = a;
  post.postMultBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  OdGeMatrix3d pre = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
  pre.preMultBy(a);
  EXPECT_TRUE(pre.isEqualTo(post, OdGeTolerance(0, 0)));
  const OdGeMatrix3d t = a.transpose();
  EXPECT_EQ(t.entry[0][3], a.entry[3][0]);

  // Align: the from-system maps onto the to-system.
  const OdGeMatrix3d al = OdGeMatrix3d::alignCoordSys(
      OdGePoint3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 5),
      OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  OdGePoint3d p(1, 2, 0);  // from-origin + 2·fromX
  p.transformBy(al);
  EXPECT_NEAR(p.x, 2.0, 1e-15);
  EXPECT_NEAR(p.y, 0.0, 1e-15);
  EXPECT_NEAR(p.z, 5.0, 1e-15);
  OdGePoint3d o;
  OdGeVector3d x, y, zz;
  al.getCoordSystem(o, x, y, zz);
  EXPECT_NEAR(x.y, -1.0, 1e-15);
}

TEST(GeMatrix3d, ConvertToPlane2d) {
  OdGeVector3d n(0, 0, 1);
  double elev = 5.0;
  OdGeMatrix2d m2 = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)).convertToPlane2d(n, elev);
  EXPECT_EQ(elev, 8.0);
  EXPECT_EQ(m2.entry[0][2], 1.0);
  EXPECT_EQ(m2.entry[1][2], 2.0);
  EXPECT_EQ(m2.entry[0][0], 1.0);
  // A half turn about x flips the plane: the normal turns over.
  n.set(0, 0, 1);
  elev = 2.0;
  m2 = OdGeMatrix3d::rotation(kPi, OdGeVector3d(1, 0, 0)).convertToPlane2d(n, elev);
  EXPECT_NEAR(n.z, -1.0, 1e-15);
  EXPECT_NEAR(elev, 2.0, 1e-14);
  // The flipped plane's own axes are (-1, 0, 0) and (0, 1, 0) (arbitrary-axis
  // rule), so the mirror image reads as a half turn in plane coordinates.
  EXPECT_NEAR(m2.entry[0][0], -1.0, 1e-15);
  EXPECT_NEAR(m2.entry[1][1], -1.0, 1e-15);
}

TEST(GeMatrix2d, InverseSingularAndMirroring) {
  OdGeMatrix2d m = OdGeMatrix2d::rotation(0.3, OdGePoint2d(1, 2));
  m.postMultBy(OdGeMatrix2d::scaling(2, OdGePoint2d(-1, 0)));
  EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix2d::kIdentity, OdGeTolerance(1e-15, 1e-15)));
  OdGeMatrix2d tiny;
  tiny.entry[0][0] = 1e-101;
  {
    GeErrorCapture capture(false);
    EXPECT_TRUE(tiny.inverse().isEqualTo(OdGeMatrix2d::kIdentity, OdGeTolerance(0, 0)));
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  OdGeMatrix2d half;
  half.entry[0][0] = 0.5;
  EXPECT_TRUE(half.isSingular(OdGeTolerance(0, 1)));
  EXPECT_FALSE(half.isSingular(OdGeTolerance(1, 0)));
  OdGeMatrix2d mx;
  mx.setToMirroringLine(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  OdGeMatrix2d expected;
  expected.entry[1][1] = -1.0;
  EXPECT_TRUE(mx.isEqualTo(expected, OdGeTolerance(0, 0)));
  OdGeMatrix2d diagonal;
  diagonal.setToMirroringLine(OdGePoint2d(1, 1), OdGeVector2d(1, 1));
  OdGePoint2d p(3, -2);
  p.transformBy(diagonal);
  EXPECT_NEAR(p.x, -2.0, 1e-14);
  EXPECT_NEAR(p.y, 3.0, 1e-14);
  OdGeMatrix2d shifted;
  shifted.setToMirroringLine(OdGePoint2d(5, 2), OdGeVector2d(-3, 0));
  OdGePoint2d q(1, 5);
  q.transformBy(shifted);
  EXPECT_DOUBLE_EQ(q.y, -1.0);
  EXPECT_TRUE(OdGeMatrix2d::rotation(0.4).isUniScaledOrtho());
  EXPECT_DOUBLE_EQ(OdGeMatrix2d::scaling(3).scale(), 3.0);
  OdGeVector2d v(1, 1);
  v = odGeMatrix2dTimesVector2d(OdGeMatrix2d::translation(OdGeVector2d(5, 5)), v);
  EXPECT_EQ(v.x, 1.0);
}

TEST(GeScale3d, ExtractRemoveInverse) {
  OdGeMatrix3d m = OdGeMatrix3d::rotation(0.3, OdGeVector3d(0, 0, 1));
  m.postMultBy(OdGeMatrix3d::scalingNonUniform(OdGeScale3d(2, 3, -4)));
  OdGeScale3d s;
  s.extractScale(m);
  EXPECT_DOUBLE_EQ(s.sx, 2.0);
  EXPECT_DOUBLE_EQ(s.sy, 3.0);
  EXPECT_DOUBLE_EQ(s.sz, -4.0);
  OdGeMatrix3d r = m;
  OdGeScale3d removed;
  removed.removeScale(r);
  EXPECT_DOUBLE_EQ(removed.sz, -4.0);
  EXPECT_TRUE(r.isEqualTo(OdGeMatrix3d::rotation(0.3, OdGeVector3d(0, 0, 1)), OdGeTolerance(1e-15, 1e-15)));
  r = m;
  removed.removeScale(r, true);
  EXPECT_DOUBLE_EQ(removed.sx, -2.0);
  EXPECT_DOUBLE_EQ(removed.sz, 4.0);
  EXPECT_TRUE(OdGeScale3d(2, -2, 2).isProportional());
  EXPECT_FALSE(OdGeScale3d(2, 3, 2).isProportional());
  EXPECT_DOUBLE_EQ(OdGeScale3d(2, 4, 8).inverse().sz, 0.125);
  GeErrorCapture capture(false);
  const OdGeScale3d z = OdGeScale3d(2, 0, 1).inverse();
  EXPECT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(z.sx, 2.0);
  OdGeMatrix3d collapsed = diag(2, 0, 1);
  removed.removeScale(collapsed);
  EXPECT_EQ(capture.codes().size(), 2u);
  EXPECT_TRUE(std::isfinite(collapsed.entry[1][1]));
  EXPECT_TRUE(OdGeScale3d(1, 2, 3).toMatrix3d().isEqualTo(diag(1, 2, 3), OdGeTolerance(0, 0)));
}

TEST(GeQuaternion, FromMatrix) {
  OdGeQuaternion q;
  q.set(OdGeMatrix3d::kIdentity);
  EXPECT_EQ(q.w, 1.0);
  EXPECT_EQ(q.x, 0.0);
  q.set(OdGeMatrix3d::rotation(kPi, OdGeVector3d(0, 0, 1)));
  EXPECT_NEAR(q.w, 0.0, 1e-15);
  EXPECT_NEAR(q.z, 1.0, 1e-15);
  EXPECT_EQ(q.x, 0.0);
  q.set(OdGeMatrix3d::rotation(kPi / 3, OdGeVector3d(1, 0, 0)));
  EXPECT_NEAR(q.w, std::cos(kPi / 6), 1e-15);
  EXPECT_NEAR(q.x, std::sin(kPi / 6), 1e-15);
}
