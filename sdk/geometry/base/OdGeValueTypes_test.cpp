#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeQuaternion.h"
#include "sdk/geometry/base/OdGeScale3d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {
const double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(GeValueTypes, DefaultsAndConstants) {
  EXPECT_EQ(odGeGlobalTolerance.vectorTolerance(), 1e-10);
  EXPECT_EQ(odGeGlobalTolerance.pointTolerance(), 1e-10);
  OdGeVector3d v;
  OdGePoint2d p;
  OdGeScale3d s;
  EXPECT_EQ(v.x + v.y + v.z, 0.0);
  EXPECT_EQ(p.x + p.y, 0.0);
  EXPECT_EQ(s.sx + s.sy + s.sz, 0.0);
  EXPECT_EQ(OdGeScale3d::kIdentity.sy, 1.0);
  EXPECT_EQ(OdGeVector3d::kZAxis.z, 1.0);
  OdGeMatrix3d m;
  EXPECT_TRUE(m.isEqualTo(OdGeMatrix3d::kIdentity, OdGeTolerance(0.0, 0.0)));
}

TEST(GeValueTypes, EntityKindNames) {
  EXPECT_STREQ(odGeEntityKindNameA(OdGe::kSpunSurface), "kSpunSurface");
  EXPECT_STREQ(odGeEntityKindNameA(0), "kEntity2d");
  EXPECT_STREQ(odGeEntityKindNameA(OdGe::kLine3d), "kLine3d");
  EXPECT_STREQ(odGeEntityKindNameA(OdGe::kExternalBoundedSurface), "kExternalBoundedSurface");
  EXPECT_STREQ(odGeEntityKindNameA(OdGe::kEllipCone), "kEllipCone");
  EXPECT_STREQ(odGeEntityKindNameA(82), "???");
  EXPECT_STREQ(odGeEntityKindNameA(-1), "???");
}

TEST(GeVector3d, LengthIsOverflowSafe) {
  EXPECT_DOUBLE_EQ(OdGeVector3d(1e200, 1e200, 0).length(), 1.414213562373095e200);
  EXPECT_EQ(OdGeVector3d(3, 4, 12).length(), 13.0);
  EXPECT_EQ(OdGeVector3d().length(), 0.0);
  EXPECT_TRUE(std::isnan(OdGeVector3d(kNaN, 0, 0).length()));
  EXPECT_TRUE(std::isinf(OdGeVector3d(HUGE_VAL, 1, 0).length()));
  EXPECT_DOUBLE_EQ(OdGeVector2d(3e200, 4e200).length(), 5e200);
}

TEST(GeVector3d, ZeroLengthAndEquality) {
  EXPECT_TRUE(OdGeVector3d(1e-10, 0, 0).isZeroLength());
  EXPECT_FALSE(OdGeVector3d(1.1e-10, 0, 0).isZeroLength());
  EXPECT_FALSE(OdGeVector3d(kNaN, 0, 0).isZeroLength());
  // Componentwise for 3d vectors: each difference 0.9e-10 passes although the
  // Euclidean distance exceeds the tolerance.
  EXPECT_TRUE(OdGeVector3d(0.9e-10, 0.9e-10, 0.9e-10) == OdGeVector3d());
  EXPECT_TRUE(OdGeVector3d(1.1e-10, 0, 0) != OdGeVector3d());
  // Euclidean for 2d vectors.
  EXPECT_FALSE(OdGeVector2d(0.9e-10, 0.9e-10) == OdGeVector2d());
  // Points: squared distance in 3d, distance in 2d.
  EXPECT_FALSE(OdGePoint3d(0.9e-10, 0.9e-10, 0) == OdGePoint3d());
  EXPECT_TRUE(OdGePoint3d(0.6e-10, 0.6e-10, 0.6e-10) != OdGePoint3d());
  EXPECT_TRUE(OdGePoint2d(0.6e-10, 0.7e-10) == OdGePoint2d());
}

TEST(GeVector3d, NormalizeReportsZeroVectors) {
  {
    GeErrorCapture capture(true);
    OdGeVector3d v;
    EXPECT_THROW(v.normalize(), GeReportedError);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  {
    GeErrorCapture capture(false);  // a host callback that returns
    OdGeVector3d v(1e-11, 0, 0);
    OdGeVector3d n = v.normal();
    EXPECT_EQ(n.x, 1e-11);
    OdGeVector3d nan(kNaN, 1, 0);
    nan.normalize();
    EXPECT_EQ(capture.codes().size(), 2u);
  }
  OdGeVector3d v(0, 3, 4);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.y, 0.6);
  EXPECT_DOUBLE_EQ(v.z, 0.8);
  int status = -1;
  OdGeVector3d z;
  z.normalizeGetStatus(odGeGlobalTolerance, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(z.normalizeGetLength(1e-300), 0.0);
  EXPECT_EQ(z.x, 0.0);
  OdGeVector3d w(0, 0, 2);
  EXPECT_EQ(w.normalizeGetLength(), 2.0);
  EXPECT_EQ(w.z, 1.0);
  OdGeVector3d s(0, 0, 0);
  s.setLength(5);
  EXPECT_EQ(s.length(), 0.0);
  OdGeVector3d t(3, 0, 4);
  t.setLength(10);
  EXPECT_DOUBLE_EQ(t.x, 6.0);
}

TEST(GeError, DefaultCallbackThrowsOdErrorWithCode) {
  OdGeVector3d v;
  try {
    v.normalize();
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted&) {
    ADD_FAILURE() << "a zero vector is not a not-implemented error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  EXPECT_EQ(v.x, 0.0);
  try {
    OdGeMatrix3d m;
    m.entry[2][2] = 0.0;
    m.invert();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eDegenerateGeometry);
  }
}

TEST(GeError, NotImplementedProtocol) {
  try {
    odGeReportNotImplemented("OdGeCurve3dImpl::getSplitCurves", OdGe::kLine3d);
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
    EXPECT_TRUE(e.description() ==
                OdString(u"Not implemented yet method OdGeCurve3dImpl::getSplitCurves for Ge type kLine3d"));
  }
  {
    // Another code from the callback is passed on unchanged.
    GeErrorCapture capture(false);
    odGeReportNotImplemented("OdGeEntity3dImpl::isOn", OdGe::kPlane);  // a returning callback: no throw
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eNotImplementedYet);
  }
  OdGeErrorFuncPtr saved = odGeErrorFunc;
  odGeErrorFunc = [](OdResult) { throw OdError(eInvalidInput); };
  try {
    odGeReportNotImplemented("OdGeEntity3dImpl::isOn", OdGe::kPlane);
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted&) {
    ADD_FAILURE() << "converted a foreign code";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  odGeErrorFunc = saved;
  EXPECT_TRUE(odGeEntityKindName(81) == OdString(u"kSpunSurface"));
  EXPECT_TRUE(odGeEntityKindName(82) == OdString(u"???"));
}

TEST(GeVector3d, Angles) {
  const OdGeVector3d x(1, 0, 0);
  EXPECT_EQ(x.angleTo(OdGeVector3d()), 0.0);
  EXPECT_DOUBLE_EQ(x.angleTo(OdGeVector3d(-1, 0, 0)), kPi);
  EXPECT_DOUBLE_EQ(x.angleTo(OdGeVector3d(0, 5, 0)), kPi / 2);
  EXPECT_NEAR(x.angleToRef(OdGeVector3d(0, -1, 0), OdGeVector3d(0, 0, 1)), 4.71238898038469, 1e-14);
  EXPECT_DOUBLE_EQ(x.angleToRef(OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1)), kPi / 2);
}

TEST(GeVector3d, LargestElement) {
  EXPECT_EQ(OdGeVector3d(1, 1, 1).largestElement(), 2u);
  EXPECT_EQ(OdGeVector3d(2, 2, 1).largestElement(), 1u);
  EXPECT_EQ(OdGeVector3d(-3, 2, 1).largestElement(), 0u);
  EXPECT_EQ(OdGeVector3d(0, -3, 1).largestElement(), 1u);
}

TEST(GeVector3d, PerpendicularParallelCodirectional) {
  const OdGeVector3d zero;
  const OdGeVector3d x(1, 0, 0);
  EXPECT_TRUE(zero.isPerpendicularTo(x));
  EXPECT_TRUE(x.isPerpendicularTo(zero));
  EXPECT_TRUE(x.isPerpendicularTo(OdGeVector3d(0, 7, 1)));
  EXPECT_FALSE(x.isPerpendicularTo(OdGeVector3d(1e-3, 1, 0)));
  int status = -1;
  EXPECT_TRUE(zero.isParallelTo(zero, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(zero.isParallelTo(x, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(x.isParallelTo(zero, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(x.isParallelTo(OdGeVector3d(-4, 0, 0), odGeGlobalTolerance, status));
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(x.isCodirectionalTo(OdGeVector3d(-4, 0, 0)));
  EXPECT_TRUE(x.isCodirectionalTo(OdGeVector3d(4, 1e-11, 0)));
  EXPECT_FALSE(x.isParallelTo(OdGeVector3d(kNaN, 0, 0)));
}

TEST(GeVector3d, PerpVectorUsesArbitraryAxisRule) {
  OdGeVector3d p = OdGeVector3d(0, 0, 5).perpVector();
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 0.0);
  EXPECT_EQ(p.z, 0.0);
  EXPECT_TRUE(std::signbit(p.z));  // −0.0, kept as computed
  p = OdGeVector3d(1, 0, 0).perpVector();
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 1.0);
  EXPECT_EQ(p.z, 0.0);
  GeErrorCapture capture(true);
  EXPECT_THROW(OdGeVector3d().perpVector(), GeReportedError);
}

TEST(GeVector3d, RotateByGuards) {
  OdGeVector3d v(1, 0, 0);
  v.rotateBy(1e-17, OdGeVector3d(0, 0, 1));
  EXPECT_EQ(v.x, 1.0);
  EXPECT_EQ(v.y, 0.0);
  {
    GeErrorCapture capture(false);
    v.rotateBy(2e10, OdGeVector3d(0, 0, 1));
    v.rotateBy(kNaN, OdGeVector3d(0, 0, 1));
    ASSERT_EQ(capture.codes().size(), 2u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
    EXPECT_EQ(v.x, 1.0);
  }
  v.rotateBy(kPi / 2, OdGeVector3d(0, 0, 3));
  EXPECT_NEAR(v.x, 0.0, 1e-15);
  EXPECT_NEAR(v.y, 1.0, 1e-15);
}

TEST(GeVector3d, OrthoProjectAndProject) {
  const OdGeVector3d v(1, 2, 3);
  const OdGeVector3d o = v.orthoProject(OdGeVector3d(0, 0, 7));
  EXPECT_DOUBLE_EQ(o.x, 1.0);
  EXPECT_DOUBLE_EQ(o.y, 2.0);
  EXPECT_EQ(o.z, 0.0);
  const OdGeVector3d p = v.project(OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 1));
  EXPECT_DOUBLE_EQ(p.x, -2.0);
  EXPECT_DOUBLE_EQ(p.y, 2.0);
  EXPECT_DOUBLE_EQ(p.z, 0.0);
  GeErrorCapture capture(false);
  v.project(OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0));
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidAxis);
}

TEST(GePoint3d, ProjectAlongDirection) {
  const OdGePoint3d p(1, 2, 3);
  OdGePoint3d r = odGeProjectPointAlong(p, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 1));
  EXPECT_DOUBLE_EQ(r.x, 1.0);
  EXPECT_DOUBLE_EQ(r.y, 0.0);
  EXPECT_DOUBLE_EQ(r.z, 1.0);
  GeErrorCapture capture(false);
  r = odGeProjectPointAlong(p, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidAxis);
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 0.0);
  EXPECT_EQ(r.z, 0.0);
  // A zero direction counts as perpendicular to the normal.
  odGeProjectPointAlong(p, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d());
  EXPECT_EQ(capture.codes().size(), 2u);
}

TEST(GePoint3d, IntersectLinePlane) {
  bool inPlane = true;
  OdGePoint3d r(9, 9, 9);
  EXPECT_TRUE(odGeIntersectLinePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0),
                                     OdGeVector3d(0, 0, -4), inPlane, r));
  EXPECT_FALSE(inPlane);
  EXPECT_DOUBLE_EQ(r.z, 2.0);
  r.set(9, 9, 9);
  EXPECT_FALSE(odGeIntersectLinePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0),
                                      OdGeVector3d(1, 0, 0), inPlane, r));
  EXPECT_FALSE(inPlane);
  EXPECT_EQ(r.x, 9.0);
  EXPECT_TRUE(odGeIntersectLinePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 2),
                                     OdGeVector3d(1, 0, 0), inPlane, r));
  EXPECT_TRUE(inPlane);
}

TEST(GePoint3d, IntersectLinePlaneWithZeroToleranceNeverDividesByZero) {
  const OdGeTolerance zero(0.0, 0.0);
  bool inPlane = true;
  OdGePoint3d r(9, 9, 9);
  // Exactly parallel and off the plane: no intersection, the result untouched.
  EXPECT_FALSE(odGeIntersectLinePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0),
                                      OdGeVector3d(1, 0, 0), inPlane, r, zero));
  EXPECT_FALSE(inPlane);
  EXPECT_EQ(r.x, 9.0);
  // Exactly parallel and inside the plane.
  EXPECT_TRUE(odGeIntersectLinePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 2),
                                     OdGeVector3d(1, 0, 0), inPlane, r, zero));
  EXPECT_TRUE(inPlane);
  EXPECT_EQ(r.x, 9.0);
}

TEST(GePoint3d, TransformsAndScale) {
  OdGePoint3d p(2, 0, 0);
  p.rotateBy(kPi / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 0, 0));
  EXPECT_NEAR(p.x, 1.0, 1e-15);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  EXPECT_EQ(p.z, 0.0);
  OdGePoint3d q(3, 4, 5);
  q.scaleBy(2, OdGePoint3d(1, 1, 1));
  EXPECT_EQ(q.x, 5.0);
  EXPECT_EQ(q.y, 7.0);
  EXPECT_EQ(q.z, 9.0);
  // Homogeneous divide for points, none for vectors.
  OdGeMatrix3d m;
  m.entry[3][3] = 2.0;
  m.entry[0][3] = 4.0;
  OdGePoint3d h(2, 4, 6);
  h.transformBy(m);
  EXPECT_EQ(h.x, 3.0);
  EXPECT_EQ(h.y, 2.0);
  EXPECT_EQ(h.z, 3.0);
  OdGeVector3d v(2, 4, 6);
  v.transformBy(m);
  EXPECT_EQ(v.x, 2.0);
  OdGePoint3d s;
  s.set(OdGePoint2d(1, 2), 3);
  EXPECT_EQ(s.z, 3.0);
}

TEST(GeVector2d, Operations) {
  EXPECT_DOUBLE_EQ(OdGeVector2d(0, -1).angle(), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(OdGeVector2d(1, 0).angleTo(OdGeVector2d(-1, 0)), kPi);
  EXPECT_EQ(OdGeVector2d(1, 0).angleTo(OdGeVector2d()), 0.0);
  EXPECT_TRUE(OdGeVector2d(1e-11, 0).isPerpendicularTo(OdGeVector2d(1, 0)));
  EXPECT_TRUE(OdGeVector2d(1, 0).isParallelTo(OdGeVector2d(-2, 0)));
  EXPECT_TRUE(OdGeVector2d().isParallelTo(OdGeVector2d()));
  EXPECT_FALSE(OdGeVector2d(1, 0).isCodirectionalTo(OdGeVector2d(-2, 0)));
  {
    GeErrorCapture capture(true);
    EXPECT_THROW(OdGeVector2d().isParallelTo(OdGeVector2d(1, 0)), GeReportedError);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  int status = -1;
  EXPECT_FALSE(OdGeVector2d().isParallelTo(OdGeVector2d(1, 0), odGeGlobalTolerance, status));
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(OdGeVector2d(1, 0).isParallelTo(OdGeVector2d(), odGeGlobalTolerance, status));
  EXPECT_EQ(status, 2);
  OdGeVector2d r(1, 0);
  r.rotateBy(kPi / 2);
  EXPECT_NEAR(r.x, 0.0, 1e-16);
  EXPECT_DOUBLE_EQ(r.y, 1.0);
  EXPECT_TRUE(OdGeVector2d(1e-10, 0).isZeroLength());
}

TEST(GePoint2d, TransformIgnoresBottomRow) {
  OdGeMatrix2d m;
  m.entry[0][2] = 1.0;
  m.entry[1][2] = 2.0;
  m.entry[2][0] = 5.0;
  m.entry[2][2] = 7.0;
  OdGePoint2d p(1, 1);
  p.transformBy(m);
  EXPECT_EQ(p.x, 2.0);
  EXPECT_EQ(p.y, 3.0);
  OdGePoint2d q(2, 1);
  q.rotateBy(kPi, OdGePoint2d(1, 1));
  EXPECT_NEAR(q.x, 0.0, 1e-15);
  EXPECT_NEAR(q.y, 1.0, 1e-15);
}
