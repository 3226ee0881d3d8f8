// Straight and arc curves in 3d answer the line and plane they lie in; the
// operations only some curves answer make the not-implemented report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3dPtrArray.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"
#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

void expectNotImplemented(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no report";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
}

TEST(GeShapeSlots, LinearEntityIsLinearAndPlanar) {
  const OdGeLineSeg3dImpl seg(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 3));
  OdGeLine3dImpl line;
  ASSERT_TRUE(seg.isLinear(line));
  EXPECT_TRUE(line.pointOnLine().isEqualTo(OdGePoint3d(1, 2, 3), OdGeTolerance(1e-15, 1e-15)));
  EXPECT_TRUE(line.direction().isEqualTo(OdGeVector3d(0.6, 0.8, 0), OdGeTolerance(1e-15, 1e-15)));
  OdGePlaneImpl plane;
  ASSERT_TRUE(seg.isPlanar(plane));
  // The plane holds the base point and the whole segment: its normal is
  // perpendicular to the direction (3, 4, 0).
  EXPECT_NEAR(plane.normal().dotProduct(OdGeVector3d(3, 4, 0)), 0.0, 1e-14);
  EXPECT_NEAR(plane.normal().length(), 1.0, 1e-14);
  EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(plane.isOn(OdGePoint3d(4, 6, 3)));
  expectNotImplemented([&] { seg.isOn(plane); });
  OdGePoint3d a, b;
  expectNotImplemented([&] { seg.projIntersectWith(seg, OdGeVector3d::kZAxis, a, b); });
}

TEST(GeShapeSlots, ArcsArePlanarAndTheNoOpSlotChangesNothing) {
  OdGeCircArc3dImpl circle(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 2), OdGeVector3d(1, 0, 0), 2, 0, 1);
  OdGePlaneImpl plane;
  ASSERT_TRUE(circle.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(plane.isOn(circle.evalPoint(0.7)));
  EXPECT_FALSE(plane.isOn(OdGePoint3d(1, 1, 1.5)));
  // A tilted ellipse: its plane holds its points.
  OdGeEllipArc3dImpl ellipse(
      OdGeCircArc3dImpl(OdGePoint3d(0, 0, 5), OdGeVector3d(1, 1, 1), OdGeVector3d(1, -1, 0), 3, 0, 6.283185307179586));
  ASSERT_TRUE(ellipse.isPlanar(plane));
  for (double t : {0.0, 1.0, 2.5, 4.0}) EXPECT_TRUE(plane.isOn(ellipse.evalPoint(t)));
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d(1, 1, 1)));
  const OdGeCircArc3dImpl before(circle);
  double p1 = 1, p2 = 2, p3 = 3;
  bool ok = true;
  circle.setNoOp(before, before, before, p1, p2, p3, ok);
  EXPECT_TRUE(circle.isEqualTo(before, OdGeTolerance(0, 0)));
  EXPECT_EQ(p1 + p2 + p3, 6.0);
  EXPECT_TRUE(ok);
}

TEST(GeShapeSlots, CurveBaseReportsItsOptionalOperations) {
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, 1);
  double t = 0;
  expectNotImplemented([&] { circle.getNormalPoint(OdGePoint3d(2, 0, 0), t); });
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> pieces;
  expectNotImplemented([&] { circle.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, pieces, 0); });
  OdGeIntArray indices;
  expectNotImplemented([&] { circle.explode(nullptr, pieces, indices); });
  const OdGeCircArc2dImpl arc2d;
  OdGeCurve2dImplPieces pieces2d;
  expectNotImplemented([&] { arc2d.explode(nullptr, pieces2d, indices); });
}

TEST(GeShapeSlots, PublicNormalPointAndTrimmedOffset) {
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(4, 0, 0));
  OdGePointOnCurve3d foot;
  ASSERT_TRUE(line.getNormalPoint(OdGePoint3d(2, 5, 0), foot));
  // The stored direction (4, 0, 0) gives the foot (2, 0, 0) the parameter 0.5.
  EXPECT_DOUBLE_EQ(foot.parameter(), 0.5);
  EXPECT_TRUE(foot.point().isEqualTo(OdGePoint3d(2, 0, 0)));
  OdGeCurve3dPtrArray offsets;
  offsets.append(OdGeCurve3dPtr());  // emptied first
  line.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, offsets, 0);
  ASSERT_EQ(offsets.size(), 1u);
  ASSERT_TRUE(offsets[0]);
  // Moved by 1 along z x (1, 0, 0) = (0, 1, 0).
  EXPECT_TRUE(offsets[0]->isOn(OdGePoint3d(7, 1, 0)));
  EXPECT_FALSE(offsets[0]->isOn(OdGePoint3d(7, 0, 0)));
}

TEST(GeShapeSlots, NurbCurve2dTrimmedOffsetGoesToItsCarrier) {
  const double kv[] = {0, 0, 0, 1, 1, 1};
  const OdGeNurbCurve2dImpl spline(2, odGeKnots(6, kv, 1e-9), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  OdGeCurve2dImplPieces pieces;
  // The carrier has no offset: its report.
  expectNotImplemented([&] { spline.getTrimmedOffset(0.5, pieces, 0); });
  // With a returning callback: one report, and the caller's list keeps what
  // it held (a null entry has no 3d form and is reported by the spline).
  GeErrorCapture capture(false);
  pieces.emplace_back(new OdGeLineSeg2dImpl(OdGePoint2d(0, 0), OdGePoint2d(1, 0)));
  spline.getTrimmedOffset(0.5, pieces, 0);
  EXPECT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(pieces.size(), 1u);
  pieces.emplace_back(nullptr);
  spline.getTrimmedOffset(0.5, pieces, 0);
  EXPECT_EQ(capture.codes().size(), 2u);
  EXPECT_EQ(pieces.size(), 2u);
}

}  // namespace
