#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve2d.h"

TEST(OdGePointOnCurve2dTest, ParameterPointAndCurve) {
  OdGePointOnCurve2d p;
  EXPECT_EQ(p.type(), OdGe::kPointOnCurve2d);
  EXPECT_EQ(p.parameter(), 0.0);
  EXPECT_EQ(p.curve(), nullptr);
  try {
    p.point();
    ADD_FAILURE() << "point without a curve";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNullPtr);
  }
  const OdGeLine2d line(OdGePoint2d(1, 1), OdGeVector2d(2, 0));
  p.setCurve(line).setParameter(0.25);
  EXPECT_EQ(p.curve(), &line);
  EXPECT_EQ(p.parameter(), 0.25);
  const OdGePoint2d q = p.point();
  EXPECT_NEAR(q.x, 1.5, 1e-15);
  EXPECT_NEAR(q.y, 1.0, 1e-15);
}

TEST(OdGePointOnCurve2dTest, AssignmentCopiesInPlaceAndCopiesAreIndependent) {
  const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(0, 3));
  OdGePointOnCurve2d a;
  a.setCurve(line).setParameter(2.0);
  OdGePointOnCurve2d b;
  const OdGeEntity2dImpl* before = b.impl();
  b = a;
  EXPECT_EQ(b.impl(), before);
  EXPECT_EQ(b.point().y, 6.0);
  OdGePointOnCurve2d c(b);
  c.setParameter(-1.0);
  EXPECT_EQ(b.parameter(), 2.0);
  EXPECT_EQ(c.point().y, -3.0);
  // Through the base class a line replaces the implementation.
  static_cast<OdGeEntity2d&>(c) = line;
  EXPECT_EQ(c.type(), OdGe::kLine2d);
  c = a;
  EXPECT_EQ(c.type(), OdGe::kPointOnCurve2d);
  EXPECT_EQ(c.parameter(), 2.0);
}

TEST(OdGePointOnCurve2dTest, PoolReusesReleasedBlocks) {
  if (OdGeHeap::isDisabled()) GTEST_SKIP() << "pools disabled";
  const void* first;
  {
    OdGePointOnCurve2d p;
    first = p.impl();
  }
  OdGePointOnCurve2d again;
  EXPECT_EQ(static_cast<const void*>(again.impl()), first);
}
