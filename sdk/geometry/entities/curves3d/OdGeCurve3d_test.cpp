#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeBoundBlock3d.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"

namespace {
const double kPi = 3.14159265358979323846;

// A public curve over a given implementation (the concrete public curve
// classes do the same with their own implementations).
class TestCurve : public OdGeCurve3d {
public:
  explicit TestCurve(OdGeEntity3dImpl* impl) { setImpl(impl); }
  TestCurve(const TestCurve& other) : OdGeCurve3d(other) {}
  TestCurve& operator=(const TestCurve& other) {
    OdGeCurve3d::operator=(other);
    return *this;
  }
};

TestCurve quarterArc() {
  return TestCurve(
      new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, 0.0, kPi / 2));
}
}  // namespace

TEST(GeCurve3d, ForwardsToTheArc) {
  const TestCurve arc = quarterArc();
  EXPECT_EQ(arc.type(), OdGe::kCircArc3d);
  EXPECT_TRUE(arc.isKindOf(OdGe::kCurve3d));
  OdGeInterval range;
  OdGePoint3d s, e;
  arc.getInterval(range, s, e);
  EXPECT_NEAR(range.upperBound(), kPi / 2, 1e-15);
  EXPECT_TRUE(s.isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(0, 2, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(
      arc.evalPoint(kPi / 4).isEqualTo(OdGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_NEAR(arc.length(0.0, kPi / 2), kPi, 1e-9);
  EXPECT_FALSE(arc.isClosed());
  double param = -1.0;
  EXPECT_TRUE(arc.isOn(OdGePoint3d(0, 2, 0), param, OdGeTolerance(1e-9, 1e-9)));
  EXPECT_NEAR(param, kPi / 2, 1e-9);
  EXPECT_TRUE(arc.isOn(OdGePoint3d(2, 0, 0)));
  OdGePoint3d start;
  EXPECT_TRUE(arc.hasStartPoint(start));
  OdGePoint3dArray pts;
  arc.getSamplePoints(5, pts);
  EXPECT_EQ(pts.size(), 5u);
  OdGeVector3dArray d;
  arc.evalPoint(0.0, 1, d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].y, 2.0, 1e-12);
  OdGeExtents3d ext;
  arc.getGeomExtents(ext, range);
  EXPECT_NEAR(ext.maxPoint().x, 2.0, 1e-9);
  const OdGeBoundBlock3d box = arc.boundBlock();
  EXPECT_TRUE(box.contains(OdGePoint3d(1, 1, 0)));
}

TEST(GeCurve3d, SplitCopyAndAssignment) {
  const TestCurve arc = quarterArc();
  OdGeCurve3d* a = nullptr;
  OdGeCurve3d* b = nullptr;
  arc.getSplitCurves(kPi / 4, a, b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  OdGePoint3d end;
  EXPECT_TRUE(a->hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(arc.evalPoint(kPi / 4), OdGeTolerance(1e-12, 1e-12)));
  delete a;
  delete b;
  OdGeEntity3d* c = arc.copy();
  EXPECT_NE(c->impl(), arc.impl());
  EXPECT_TRUE(*c == arc);
  delete c;
  // Assigning a curve of another kind replaces the implementation by a copy.
  TestCurve other(new OdGeCircArc3dImpl(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 0, 1), 1.0));
  other = quarterArc();
  EXPECT_TRUE(other.evalPoint(0.0).isEqualTo(OdGePoint3d(2, 0, 0)));
}

TEST(GeCurve3d, ForeignImplementationIsReportedNotCast) {
  // A block assigned into a curve handle through the base: curve calls make
  // the not-implemented report instead of reading the block as a curve.
  TestCurve curve = quarterArc();
  const OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  static_cast<OdGeEntity3d&>(curve) = block;
  EXPECT_EQ(curve.type(), OdGe::kBoundBlock3d);
  try {
    curve.evalPoint(0.0);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
}

TEST(GeBoundBlock3d, PublicBlock) {
  OdGeBoundBlock3d b(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2));
  EXPECT_TRUE(b.isBox());
  EXPECT_TRUE(b.contains(OdGePoint3d(1, 1, 1)));
  b.extend(OdGePoint3d(3, 0, 0));
  EXPECT_EQ(b.maxPoint().x, 3.0);
  b.swell(1.0);
  EXPECT_EQ(b.minPoint().x, -1.0);
  OdGeBoundBlock3d c;
  const OdGeEntity3dImpl* kept = c.impl();
  c = b;  // in place: same implementation object
  EXPECT_EQ(c.impl(), kept);
  EXPECT_EQ(c.maxPoint().x, 4.0);
  OdGeBoundBlock3d d(b);
  EXPECT_NE(d.impl(), b.impl());
  d.set(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6));
  OdGePoint3d mn, mx;
  d.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn.x, 5.0);
}
