// Straight 3d curves: overlaps, offsets and projections; planes meeting lines
// and planes, and their iso-lines; the straight-curve shortcut of the generic
// curve-curve closest points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

namespace {

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

}  // namespace

TEST(OdGeLinear3dOps, Overlap) {
  OdGeLinearEnt3d* common = nullptr;
  const OdGeLineSeg3d s(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 0, 1));
  ASSERT_TRUE(s.overlap(OdGeLineSeg3d(OdGePoint3d(6, 0, 1), OdGePoint3d(2, 0, 1)), common));
  std::unique_ptr<OdGeLinearEnt3d> owned(common);
  auto* seg = dynamic_cast<OdGeLineSeg3d*>(common);
  ASSERT_NE(seg, nullptr);
  expectPoint(seg->startPoint(), 2, 0, 1);
  expectPoint(seg->endPoint(), 4, 0, 1);

  const OdGeLine3d line(OdGePoint3d(0, 0, 1), OdGeVector3d(3, 0, 0));
  ASSERT_TRUE(line.overlap(OdGeLine3d(OdGePoint3d(7, 0, 1), OdGeVector3d(-1, 0, 0)), common));
  owned.reset(common);
  ASSERT_NE(dynamic_cast<OdGeLine3d*>(common), nullptr);
  expectPoint(OdGePoint3d::kOrigin + common->direction(), 1, 0, 0);

  EXPECT_FALSE(line.overlap(OdGeLine3d(OdGePoint3d(0, 1, 1), OdGeVector3d(1, 0, 0)), common));  // parallel
  EXPECT_EQ(common, nullptr);
  EXPECT_FALSE(s.overlap(OdGeLineSeg3d(OdGePoint3d(5, 0, 1), OdGePoint3d(9, 0, 1)), common));  // disjoint
  EXPECT_FALSE(s.overlap(OdGeLineSeg3d(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)), common));  // no direction
}

TEST(OdGeLinear3dOps, OffsetAndProjection) {
  const OdGeLine3dImpl line(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> pieces;
  line.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, pieces, 0);
  ASSERT_EQ(pieces.size(), 1u);
  expectPoint(pieces[0]->evalPoint(0), 0, 1, 0);
  expectPoint(pieces[0]->evalPoint(1), 2, 1, 0);
  {
    GeErrorCapture capture(false);
    line.getTrimmedOffset(1.0, OdGeVector3d(5, 0, 0), pieces, 0);  // normal along the line
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }

  OdGeLineSeg3dImpl seg(OdGePoint3d(0, 0, 1), OdGePoint3d(2, 0, 3));
  seg.setInterval(OdGeInterval(0.25, 0.75));
  std::unique_ptr<OdGeEntity3dImpl> p(seg.project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 1)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->type(), OdGe::kLineSeg3d);
  auto* ps = static_cast<OdGeLineSeg3dImpl*>(p.get());
  expectPoint(ps->startPoint(), 0.5, 0, 0);
  expectPoint(ps->endPoint(), 1.5, 0, 0);
  // Oblique direction: points slide along (1, 0, 1) onto z = 0.
  p.reset(OdGeLine3dImpl(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 1, 0))
              .project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1)));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type(), OdGe::kLine3d);
  expectPoint(static_cast<OdGeLine3dImpl*>(p.get())->pointOnLine(), -2, 0, 0);
  // Along the entity itself: a position where its base point lands, (0, 0, 1)
  // slid along (1, 0, 1) onto z = 0.
  p.reset(seg.project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->type(), OdGe::kPosition3d);
  expectPoint(static_cast<OdGePosition3dImpl*>(p.get())->point3d(), -1, 0, 0);
  const OdGeRay3dImpl ray(OdGePoint3d(3, 4, 5), OdGeVector3d(0, 0, -2));
  p.reset(ray.project(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 7)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->type(), OdGe::kPosition3d);
  expectPoint(static_cast<OdGePosition3dImpl*>(p.get())->point3d(), 3, 4, 1);
  // A direction in the plane: error 148 through the default callback.
  try {
    p.reset(ray.project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0)));
    ADD_FAILURE() << "projection along a direction in the plane";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), OdResult(148));
  }
  // A direction in the plane.
  GeErrorCapture capture(false);
  p.reset(seg.project(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0)));
  ASSERT_FALSE(capture.codes().empty());
  EXPECT_EQ(capture.codes()[0], eInvalidAxis);
}

TEST(OdGeLinear3dOps, PlanesMeetLinesAndPlanes) {
  const OdGePlane xy;
  OdGePoint3d onLine;
  // Crossing segment: the meeting point on both.
  OdGePoint3d q = xy.closestPointToLinearEnt(OdGeLineSeg3d(OdGePoint3d(1, 1, -1), OdGePoint3d(1, 1, 3)), onLine);
  expectPoint(q, 1, 1, 0);
  expectPoint(onLine, 1, 1, 0);
  // A segment above the plane: its lower end and that end's foot.
  q = xy.closestPointToLinearEnt(OdGeLineSeg3d(OdGePoint3d(2, 3, 5), OdGePoint3d(0, 0, 1)), onLine);
  expectPoint(onLine, 0, 0, 1);
  expectPoint(q, 0, 0, 0);

  // x + z = 2 meets z = 0 in the line x = 2 along y.
  const OdGePlane slant(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 0, 1));
  OdGeLine3d common;
  ASSERT_TRUE(xy.intersectWith(slant, common));
  expectPoint(common.pointOnLine(), 2, 0, 0);
  EXPECT_NEAR(std::fabs(common.direction().y), 1.0, 1e-15);
  EXPECT_TRUE(common.isOn(OdGePoint3d(2, -7, 0)));
  EXPECT_FALSE(xy.intersectWith(OdGePlane(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, -2)), common));  // parallel
  EXPECT_FALSE(xy.intersectWith(xy, common));                                                       // coincident
  // Far planes x = 1e8 and y = -1e8 meet along z through (1e8, -1e8, 0).
  ASSERT_TRUE(OdGePlane(OdGePoint3d(1e8, 5, 5), OdGeVector3d(1, 0, 0))
                  .intersectWith(OdGePlane(OdGePoint3d(3, -1e8, 9), OdGeVector3d(0, 1, 0)), common));
  expectPoint(common.pointOnLine(), 1e8, -1e8, 0, 1e-6);

  // Iso-lines of a plane through (1, 1, 1) with axes (2, 0, 0), (0, 3, 0).
  const OdGePlaneImpl plane(OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  std::unique_ptr<OdGeCurve3dImpl> iso(plane.makeIsoparamCurve(true, 2.0, OdGeInterval(0, 1)));
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->type(), OdGe::kLineSeg3d);
  OdGePoint3d a, b;
  ASSERT_TRUE(iso->hasStartPoint(a));
  ASSERT_TRUE(iso->hasEndPoint(b));
  expectPoint(a, 5, 1, 1);
  expectPoint(b, 5, 4, 1);
  OdGeInterval open;
  open.setUnbounded();
  iso.reset(plane.makeIsoparamCurve(false, 1.0, open));
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->type(), OdGe::kLine3d);
  expectPoint(iso->evalPoint(0.5), 2, 4, 1);
}

TEST(OdGeLinear3dOps, StraightCurveShortcutOfClosestPoints) {
  // A long line passing a small circle a million units out: the grid over the
  // line's open interval alone would never come near it.
  const OdGeLine3dImpl line(OdGePoint3d(0, 5, 3), OdGeVector3d(1, 0, 0));
  const OdGeCircArc3dImpl circle(OdGePoint3d(1e6, 0, 0), OdGeVector3d::kZAxis, 1.0);
  double t1 = 0, t2 = 0;
  line.getClosestPointToCurve(nullptr, circle, t1, t2);
  expectPoint(line.evalPoint(t1), 1e6, 5, 3, 1e-6);
  expectPoint(circle.evalPoint(t2), 1e6, 1, 0, 1e-6);

  // A segment wholly to one side: its nearer end and the circle's closest
  // point to it (the roles swapped too).
  const OdGeLineSeg3dImpl seg(OdGePoint3d(10, 0, 0), OdGePoint3d(20, 0, 2));
  const OdGeCircArc3dImpl unit(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  seg.getClosestPointToCurve(nullptr, unit, t1, t2);
  EXPECT_EQ(t1, 0.0);
  expectPoint(unit.evalPoint(t2), 1, 0, 0, 1e-9);
  unit.OdGeCurve3dImpl::getClosestPointToCurve(nullptr, seg, t2, t1);
  EXPECT_EQ(t1, 0.0);
  expectPoint(unit.evalPoint(t2), 1, 0, 0, 1e-9);
}
