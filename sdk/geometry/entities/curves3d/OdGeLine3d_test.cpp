#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

namespace {
bool near(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-12) {
  return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol && std::fabs(p.z - z) <= tol;
}
bool near(const OdGeVector3d& v, double x, double y, double z, double tol = 1e-12) {
  return std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol && std::fabs(v.z - z) <= tol;
}

class TestSeg : public OdGeLineSeg3d {
public:
  using OdGeLineSeg3d::OdGeLineSeg3d;
  void dropImpl() { setImpl(nullptr); }
};
}  // namespace

TEST(GeLineSeg3d, ConstructionAndQueries) {
  const OdGeLineSeg3d def;
  EXPECT_EQ(def.type(), OdGe::kLineSeg3d);
  EXPECT_TRUE(near(def.startPoint(), 0, 0, 0));
  EXPECT_TRUE(near(def.endPoint(), 1, 0, 0));

  const OdGeLineSeg3d seg(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 3));
  EXPECT_TRUE(near(seg.startPoint(), 1, 2, 3));
  EXPECT_TRUE(near(seg.endPoint(), 4, 6, 3));
  EXPECT_TRUE(near(seg.direction(), 0.6, 0.8, 0, 1e-15));
  EXPECT_NEAR(seg.length(0.0, 1.0), 5.0, 1e-12);
  // |(P - A) x D| / |D| with P - A = (-1, -2), D = (3, 4): 2 / 5.
  EXPECT_NEAR(seg.perpDistanceTo(OdGePoint3d(0, 0, 3)), 0.4, 1e-12);
  EXPECT_TRUE(near(seg.evalPoint(0.5), 2.5, 4, 3));
  OdGeLine3d carrier;
  seg.getLine(carrier);
  EXPECT_EQ(carrier.type(), OdGe::kLine3d);
  EXPECT_TRUE(near(carrier.pointOnLine(), 1, 2, 3));
  EXPECT_TRUE(near(carrier.direction(), 0.6, 0.8, 0, 1e-15));

  const OdGeLineSeg3d byVector(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, -2));
  EXPECT_TRUE(near(byVector.endPoint(), 1, 1, -1));

  OdGeLineSeg3d s;
  OdGeEntity3dImpl* const before = s.impl();
  EXPECT_EQ(&s.set(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 3, 1)), &s);
  EXPECT_TRUE(near(s.endPoint(), 0, 3, 1));
  s.set(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 1, 1));
  EXPECT_TRUE(near(s.endPoint(), 3, 1, 1));
  EXPECT_EQ(s.impl(), before);
}

TEST(GeLineSeg3d, JoinParallelAndPlanes) {
  // A segment continuing this one extends it; any other leaves it alone.
  OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  a.joinWith(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 0)));
  EXPECT_TRUE(near(a.startPoint(), 0, 0, 0));
  EXPECT_TRUE(near(a.endPoint(), 3, 0, 0));
  a.joinWith(OdGeLineSeg3d(OdGePoint3d(3, 0, 0), OdGePoint3d(3, 1, 0)));
  EXPECT_TRUE(near(a.endPoint(), 3, 0, 0));

  const OdGeLineSeg3d diag(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  EXPECT_TRUE(diag.isParallelTo(OdGeLine3d(OdGePoint3d(5, 5, 5), OdGeVector3d(-2, -2, 0))));
  EXPECT_FALSE(diag.isParallelTo(a));
  // A zero-length direction is parallel to nothing.
  const OdGeLineSeg3d dot(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1));
  EXPECT_FALSE(dot.isParallelTo(diag));

  OdGePoint3d x(9, 9, 9);
  EXPECT_TRUE(OdGeLineSeg3d(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1)).intersectWith(OdGePlane::kXYPlane(), x));
  EXPECT_TRUE(near(x, 0, 0, 0));
  // The carrier meets the plane outside the segment.
  x = OdGePoint3d(9, 9, 9);
  EXPECT_FALSE(OdGeLineSeg3d(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 2)).intersectWith(OdGePlane::kXYPlane(), x));
  EXPECT_TRUE(near(x, 9, 9, 9));
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d(1, 2, 5), OdGeVector3d(0, 0, 1)).intersectWith(OdGePlane::kXYPlane(), x));
  EXPECT_TRUE(near(x, 1, 2, 0));
  EXPECT_FALSE(OdGeLine3d(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0)).intersectWith(OdGePlane::kXYPlane(), x));

  // Mirroring in z = 1 takes z to 2 - z.
  OdGeLineSeg3d m(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 3));
  EXPECT_EQ(&m.mirror(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 5))), &m);
  EXPECT_TRUE(near(m.startPoint(), 1, 2, -1));
  EXPECT_TRUE(near(m.endPoint(), 4, 6, -1));
  m.mirror(OdGePlane::kXYPlane());
  EXPECT_TRUE(near(m.startPoint(), 1, 2, 1));
}

TEST(GeLine3d, SetAndAssign) {
  OdGeLine3d line;
  EXPECT_TRUE(near(line.direction(), 1, 0, 0));
  line.set(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 3));
  EXPECT_TRUE(near(line.pointOnLine(), 1, 1, 1));
  EXPECT_TRUE(near(line.direction(), 0, 0, 1));
  // The difference vector is stored: (1, 1, 3) lies at parameter 1.
  EXPECT_NEAR(line.paramOf(OdGePoint3d(1, 1, 3)), 1.0, 1e-15);
  line.set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 4, 0));
  EXPECT_NEAR(line.paramOf(OdGePoint3d(0, 2, 0)), 0.5, 1e-15);

  OdGeEntity3dImpl* const kept = line.impl();
  const OdGeLine3d other(OdGePoint3d(7, 0, 0), OdGeVector3d(0, 0, -1));
  line = other;
  EXPECT_EQ(line.impl(), kept);
  EXPECT_TRUE(line == other);
  const OdGeLine3d copied(other);
  EXPECT_NE(copied.impl(), other.impl());
}

TEST(GeLineSeg3d, AssignmentByKind) {
  OdGeLineSeg3d target;
  const OdGeLineSeg3d source(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0));
  OdGeEntity3dImpl* const kept = target.impl();
  target = source;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_TRUE(near(target.endPoint(), 0, 5, 0));

  // A segment assigned into another curve's handle: a copy of the segment's
  // implementation replaces the arc's.
  OdGeCircArc3d arc;
  OdGeCurve3d& handle = arc;
  handle = source;
  EXPECT_EQ(arc.type(), OdGe::kLineSeg3d);
  EXPECT_NE(arc.impl(), source.impl());
  EXPECT_TRUE(near(arc.evalPoint(1.0), 0, 5, 0));
}

TEST(GeLineSeg3d, WrongKindAndMissingImplementation) {
  OdGeLineSeg3d seg;
  OdGeEntity3d& base = seg;
  base = OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 2.0);
  EXPECT_EQ(seg.type(), OdGe::kCircArc3d);
  {
    GeErrorCapture capture(false);
    EXPECT_TRUE(near(seg.startPoint(), 0, 0, 0));
    EXPECT_TRUE(near(seg.direction(), 0, 0, 0));
    seg.set(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
    OdGeLineSeg3d plain;
    plain.joinWith(seg);
    OdGePoint3d x;
    EXPECT_FALSE(seg.intersectWith(OdGePlane::kXYPlane(), x));
    ASSERT_EQ(capture.codes().size(), 5u);
    for (OdResult code : capture.codes()) EXPECT_EQ(code, eNotImplementedYet);
  }
  try {
    seg.endPoint();
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& err) {
    EXPECT_TRUE(err.description() ==
                OdString(u"Not implemented yet method OdGeLineSeg3d::endPoint for Ge type kCircArc3d"));
  }
  // Curve operations still reach the arc.
  EXPECT_TRUE(near(seg.evalPoint(0.0), 2, 0, 0));

  TestSeg none;
  none.dropImpl();
  for (int op = 0; op < 3; ++op) {
    try {
      switch (op) {
        case 0:
          none.startPoint();
          break;
        case 1:
          none.mirror(OdGePlane::kXYPlane());
          break;
        default:
          OdGeLineSeg3d().joinWith(none);
          break;
      }
      ADD_FAILURE() << op;
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eNullPtr) << op;
    }
  }
}

TEST(GeLineSeg3d, ClosestPointsToAnotherCurve) {
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  const OdGeLineSeg3d b(OdGePoint3d(1, 1, -1), OdGePoint3d(1, 1, 1));
  OdGePoint3d onOther;
  EXPECT_TRUE(near(a.closestPointTo(b, onOther), 1, 0, 0));
  EXPECT_TRUE(near(onOther, 1, 1, 0));
  EXPECT_NEAR(a.distanceTo(b), 1.0, 1e-12);
  // The unit circle and the segment y = 3: (0, 1, 0) and (0, 3, 0), by the
  // generic search.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  const OdGeLineSeg3d c(OdGePoint3d(-5, 3, 0), OdGePoint3d(5, 3, 0));
  EXPECT_TRUE(near(circle.closestPointTo(c, onOther), 0, 1, 0, 1e-6));
  EXPECT_TRUE(near(onOther, 0, 3, 0, 1e-6));
  EXPECT_NEAR(circle.distanceTo(c), 2.0, 1e-9);
}

TEST(GeLine3d, ConstantAxes) {
  EXPECT_TRUE(near(OdGeLine3d::kXAxis().direction(), 1, 0, 0));
  EXPECT_TRUE(near(OdGeLine3d::kYAxis().direction(), 0, 1, 0));
  EXPECT_TRUE(near(OdGeLine3d::kZAxis().direction(), 0, 0, 1));
  EXPECT_TRUE(near(OdGeLine3d::kZAxis().pointOnLine(), 0, 0, 0));
  {
    OdGeLine3d copy(OdGeLine3d::kZAxis());
    EXPECT_NE(copy.impl(), OdGeLine3d::kZAxis().impl());
    copy.set(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0));
  }
  EXPECT_TRUE(near(OdGeLine3d::kZAxis().direction(), 0, 0, 1));
  OdGePoint3d x;
  EXPECT_TRUE(OdGeLine3d::kZAxis().intersectWith(OdGePlane(OdGePoint3d(0, 0, 4), OdGeVector3d(1, 1, 1)), x));
  EXPECT_TRUE(near(x, 0, 0, 4));
}
