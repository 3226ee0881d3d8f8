// Overlaps, offsets, splits and bounding blocks of the straight 2d curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve2d.h"

namespace {

void expectPoint(const OdGePoint2d& p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

}  // namespace

TEST(OdGeLinearEnt2dOps, Overlap) {
  OdGeLinearEnt2d* common = nullptr;
  const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(2, 0));
  ASSERT_TRUE(line.overlap(OdGeLine2d(OdGePoint2d(5, 0), OdGeVector2d(-1, 0)), common));
  std::unique_ptr<OdGeLinearEnt2d> owned(common);
  EXPECT_EQ(common->type(), OdGe::kLine2d);
  ASSERT_NE(dynamic_cast<OdGeLine2d*>(common), nullptr);
  expectPoint(common->pointOnLine(), 0, 0);
  expectPoint(OdGePoint2d::kOrigin + common->direction(), 1, 0);

  // Parallel one unit apart, crossing, and a zero direction: no overlap.
  EXPECT_FALSE(line.overlap(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0)), common));
  EXPECT_EQ(common, nullptr);
  EXPECT_FALSE(line.overlap(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 1)), common));
  EXPECT_FALSE(line.overlap(OdGeLineSeg2d(OdGePoint2d(1, 0), OdGePoint2d(1, 0)), common));

  // Segments running against each other share [2, 4], in this one's direction.
  const OdGeLineSeg2d s(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  ASSERT_TRUE(s.overlap(OdGeLineSeg2d(OdGePoint2d(6, 0), OdGePoint2d(2, 0)), common));
  owned.reset(common);
  auto* seg = dynamic_cast<OdGeLineSeg2d*>(common);
  ASSERT_NE(seg, nullptr);
  expectPoint(seg->startPoint(), 2, 0);
  expectPoint(seg->endPoint(), 4, 0);
  // With a line: the segment itself.
  ASSERT_TRUE(s.overlap(line, common));
  owned.reset(common);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->startPoint(), 0, 0);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->endPoint(), 4, 0);
  // Touching end to end: the single common point.
  ASSERT_TRUE(s.overlap(OdGeLineSeg2d(OdGePoint2d(4, 0), OdGePoint2d(9, 0)), common));
  owned.reset(common);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->startPoint(), 4, 0);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->endPoint(), 4, 0);
  EXPECT_FALSE(s.overlap(OdGeLineSeg2d(OdGePoint2d(5, 0), OdGePoint2d(9, 0)), common));

  // Far from the origin.
  const OdGeLineSeg2d f1(OdGePoint2d(1e12, 3), OdGePoint2d(1e12 + 4, 3));
  ASSERT_TRUE(f1.overlap(OdGeLineSeg2d(OdGePoint2d(1e12 + 2, 3), OdGePoint2d(1e12 + 6, 3)), common));
  owned.reset(common);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->startPoint(), 1e12 + 2, 3, 1e-3);
  expectPoint(static_cast<OdGeLineSeg2d*>(common)->endPoint(), 1e12 + 4, 3, 1e-3);

  EXPECT_TRUE(line.isColinearTo(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0))));
  EXPECT_TRUE(line.isPerpendicularTo(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(0, 3))));
}

TEST(OdGeLinearEnt2dOps, TrimmedOffsetAndLinearTests) {
  const OdGeLine2dImpl line(OdGePoint2d(0, 0), OdGeVector2d(2, 0));
  OdGeCurve2dImplPieces pieces;
  line.getTrimmedOffset(1.0, pieces, 0);
  ASSERT_EQ(pieces.size(), 1u);
  auto* moved = dynamic_cast<OdGeLine2dImpl*>(pieces[0].get());
  ASSERT_NE(moved, nullptr);
  expectPoint(moved->pointOnLine(), 0, 1);
  expectPoint(moved->evalPoint(1), 2, 1);

  OdGeLineSeg2dImpl seg(OdGePoint2d(1, 1), OdGePoint2d(1, 5));
  seg.setInterval(OdGeInterval(0.5, 1));
  seg.getTrimmedOffset(2.0, pieces, 0);  // up the y axis: left is -x
  ASSERT_EQ(pieces.size(), 1u);
  auto* ms = dynamic_cast<OdGeLineSeg2dImpl*>(pieces[0].get());
  ASSERT_NE(ms, nullptr);
  expectPoint(ms->startPoint(), -1, 3);
  expectPoint(ms->endPoint(), -1, 5);

  {
    GeErrorCapture capture(false);
    OdGeLine2dImpl(OdGePoint2d(3, 3), OdGeVector2d(0, 0)).getTrimmedOffset(1.0, pieces, 0);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
    ASSERT_EQ(pieces.size(), 1u);
  }

  OdGeLine2d carrier;
  const OdGeLineSeg2d s(OdGePoint2d(1, 2), OdGePoint2d(4, 6));
  ASSERT_TRUE(s.isLinear(carrier));
  expectPoint(carrier.pointOnLine(), 1, 2);
  expectPoint(OdGePoint2d::kOrigin + carrier.direction(), 0.6, 0.8);

  double t = -1;
  EXPECT_TRUE(s.impl() && static_cast<OdGeLinearEnt2dImpl*>(s.impl())->getNormalPoint(OdGePoint2d(2.5, 4), t));
  EXPECT_NEAR(t, 0.5, 1e-15);
  EXPECT_FALSE(static_cast<OdGeLinearEnt2dImpl*>(s.impl())->getNormalPoint(OdGePoint2d(9, 9), t));

  OdGePointOnCurve2d poc;
  s.getClosestPointTo(OdGePoint2d(10, 10), poc);  // projection at 2.36
  EXPECT_EQ(poc.curve(), &s);
  EXPECT_NEAR(poc.parameter(), 1.0, 1e-15);  // clamped to the end
}

TEST(OdGeLinearEnt2dOps, SplitsAndBlocks) {
  const OdGeLineSeg2d s(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  OdGeCurve2d* a = nullptr;
  OdGeCurve2d* b = nullptr;
  s.getSplitCurves(0.25, a, b);
  std::unique_ptr<OdGeCurve2d> first(a), second(b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->type(), OdGe::kLineSeg2d);
  OdGePoint2d p;
  ASSERT_TRUE(a->hasEndPoint(p));
  expectPoint(p, 1, 0);
  ASSERT_TRUE(b->hasStartPoint(p));
  expectPoint(p, 1, 0);
  ASSERT_TRUE(b->hasEndPoint(p));
  expectPoint(p, 4, 0);
  s.getSplitCurves(1e-11, a, b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);

  // A line splits into two rays meeting at the cut, with its parameters.
  const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(2, 0));
  line.getSplitCurves(1.0, a, b);
  first.reset(a);
  second.reset(b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->type(), OdGe::kRay2d);
  EXPECT_EQ(b->type(), OdGe::kRay2d);
  EXPECT_FALSE(a->hasStartPoint(p));
  ASSERT_TRUE(a->hasEndPoint(p));
  expectPoint(p, 2, 0);
  ASSERT_TRUE(b->hasStartPoint(p));
  expectPoint(p, 2, 0);
  expectPoint(b->evalPoint(3), 6, 0);
  EXPECT_TRUE(a->isOn(OdGePoint2d(-5, 0)));
  EXPECT_FALSE(a->isOn(OdGePoint2d(5, 0)));
  EXPECT_TRUE(b->isOn(OdGePoint2d(5, 0)));
  line.getSplitCurves(std::numeric_limits<double>::quiet_NaN(), a, b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);

  // Blocks: an infinite line needs a bounded range.
  OdGeBoundBlock2dImpl block;
  const auto* li = static_cast<const OdGeLinearEnt2dImpl*>(line.impl());
  try {
    li->orthoBoundBlock(block);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInfinite);
  }
  li->orthoBoundBlockInRange(block, OdGeInterval(0, 1));
  OdGePoint2d lo, hi;
  block.getMinMaxPoints(lo, hi);
  expectPoint(lo, -1e-8, -1e-8, 1e-20);
  expectPoint(hi, 2 + 1e-8, 1e-8, 1e-15);

  // A segment running down-left still gets a valid box.
  const OdGeLineSeg2d down(OdGePoint2d(2, 2), OdGePoint2d(0, 0));
  const OdGeBoundBlock2d box = down.orthoBoundBlock();
  EXPECT_TRUE(box.isBox());
  box.getMinMaxPoints(lo, hi);
  expectPoint(lo, -1e-8, -1e-8, 1e-20);
  expectPoint(hi, 2 + 1e-8, 2 + 1e-8, 1e-15);

  // The thin parallelogram around (0, 0)-(3, 4): N = (-0.8, 0.6).
  const OdGeBoundBlock2d thin = OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(3, 4)).boundBlock();
  EXPECT_FALSE(thin.isBox());
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  thin.get(base, s1, s2);
  expectPoint(base, -0.6e-8 + 0.8e-8, -0.8e-8 - 0.6e-8, 1e-22);
  EXPECT_NEAR(s1.x, 3 * (1 + 0.4e-8), 1e-15);
  EXPECT_NEAR(s1.y, 4 * (1 + 0.4e-8), 1e-15);
  EXPECT_NEAR(s2.x, -1.6e-8, 1e-22);
  EXPECT_NEAR(s2.y, 1.2e-8, 1e-22);

  // A segment of no length: a 2e-8 square about its point, no error.
  GeErrorCapture capture(true);
  const OdGeBoundBlock2d dot = OdGeLineSeg2d(OdGePoint2d(5, 5), OdGePoint2d(5, 5)).boundBlock();
  dot.getMinMaxPoints(lo, hi);
  expectPoint(lo, 5 - 1e-8, 5 - 1e-8, 1e-15);
  expectPoint(hi, 5 + 1e-8, 5 + 1e-8, 1e-15);
  EXPECT_TRUE(capture.codes().empty());
}

#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"

TEST(OdGeLinearEnt2dOps, ArgumentLessBlocksMeasureTheWholeCurve) {
  // Arcs need a bounded range: the argument-less forms use the curve's own.
  const OdGeCircArc2d arc(OdGePoint2d(1, 1), 2.0);
  OdGePoint2d lo, hi;
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  expectPoint(lo, -1 - 1e-8, -1 - 1e-8, 1e-7);
  expectPoint(hi, 3 + 1e-8, 3 + 1e-8, 1e-7);
  arc.boundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, -1, 1e-6);
  EXPECT_NEAR(hi.y, 3, 1e-6);
}
