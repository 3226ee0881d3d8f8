#include "sdk/geometry/entities/curves3d/OdGeCompositeCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

namespace {

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// A unit segment along x, a quarter circle of radius 1 about (1, 1, 0) from
// (1, 0, 0) to (2, 1, 0), and a segment up to (2, 3, 0): length 3 + pi/2.
OdGeCurve3dPtrArray hook() {
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  list.append(std::make_shared<OdGeCircArc3d>(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, -1, 0), 1.0,
                                              0.0, M_PI / 2));
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(2, 1, 0), OdGePoint3d(2, 3, 0)));
  return list;
}

const double kHookLength = 3.0 + M_PI / 2;

OdGeCurve3dPtrArray unitSquare() {
  OdGeCurve3dPtrArray list;
  const OdGePoint3d c[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) list.append(std::make_shared<OdGeLineSeg3d>(c[i], c[i + 1]));
  return list;
}

}  // namespace

TEST(GeCompositeCurve3d, ChainParameterIsArcLength) {
  const OdGeCompositeCurve3d c(hook());
  EXPECT_EQ(c.type(), OdGe::kCompositeCrv3d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve3d));
  OdGeInterval r;
  c.getInterval(r);
  EXPECT_TRUE(r.isBounded());
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_NEAR(r.upperBound(), kHookLength, 1e-12);

  int seg = -7;
  EXPECT_DOUBLE_EQ(c.globalToLocalParam(0.5, seg), 0.5);
  EXPECT_EQ(seg, 0);
  // A joint belongs to the earlier component: its upper bound.
  EXPECT_EQ(c.globalToLocalParam(1.0, seg), 1.0);
  EXPECT_EQ(seg, 0);
  OdGeInterval arcRange;
  c.curveList()[1]->getInterval(arcRange);
  const double local = c.globalToLocalParam(1.0 + M_PI / 4, seg);
  EXPECT_EQ(seg, 1);
  EXPECT_NEAR(local, arcRange.lowerBound() + M_PI / 4, 1e-9);
  EXPECT_NEAR(c.localToGlobalParam(local, 1), 1.0 + M_PI / 4, 1e-9);
  // The last segment runs over [0, 1] with length 2.
  EXPECT_NEAR(c.localToGlobalParam(0.25, 2), 1.5 + M_PI / 2, 1e-12);

  expectPoint(c.evalPoint(0.25), 0.25, 0, 0);
  expectPoint(c.evalPoint(1.0 + M_PI / 4), 1 + M_SQRT1_2, 1 - M_SQRT1_2, 0);
  expectPoint(c.evalPoint(kHookLength - 0.5), 2, 2.5, 0);
  // Derivatives with respect to arc length: unit tangent, curvature 1 towards
  // the arc's centre.
  OdGeVector3dArray d;
  c.evalPoint(1.0 + M_PI / 4, 2, d);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NEAR(d[0].x, M_SQRT1_2, 1e-9);
  EXPECT_NEAR(d[0].y, M_SQRT1_2, 1e-9);
  EXPECT_NEAR(d[1].x, -M_SQRT1_2, 1e-9);
  EXPECT_NEAR(d[1].y, M_SQRT1_2, 1e-9);
  EXPECT_THROW(c.evalPoint(0.5, 3, d), OdError);

  EXPECT_EQ(c.length(2.0, 5.0), 3.0);
  EXPECT_EQ(c.paramAtLength(2.0, 3.0, false), -1.0);
  OdGePoint3d s, e;
  ASSERT_TRUE(c.hasStartPoint(s));
  ASSERT_TRUE(c.hasEndPoint(e));
  expectPoint(s, 0, 0, 0);
  expectPoint(e, 2, 3, 0);

  GeErrorCapture capture(false);
  EXPECT_THROW(c.localToGlobalParam(0.0, 3), OdError_InvalidIndex);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GeCompositeCurve3d, ClosestPointsAndPointTests) {
  const OdGeCompositeCurve3d c(hook());
  expectPoint(c.closestPointTo(OdGePoint3d(3, 2, 0)), 2, 2, 0);
  EXPECT_NEAR(c.paramOf(OdGePoint3d(3, 2, 0)), 2.0 + M_PI / 2, 1e-9);
  EXPECT_NEAR(c.paramOf(OdGePoint3d(0.5, -1, 0)), 0.5, 1e-9);
  // Inside the arc's circle, nearest to its middle.
  const OdGePoint3d mid(1 + 0.5 * M_SQRT1_2, 1 - 0.5 * M_SQRT1_2, 0);
  expectPoint(c.closestPointTo(mid), 1 + M_SQRT1_2, 1 - M_SQRT1_2, 0);
  EXPECT_NEAR(c.paramOf(mid), 1.0 + M_PI / 4, 1e-9);
  double t = -1;
  EXPECT_TRUE(c.isOn(OdGePoint3d(2, 2, 0), t));
  EXPECT_NEAR(t, 2.0 + M_PI / 2, 1e-9);
  EXPECT_FALSE(c.isOn(OdGePoint3d(3, 3, 0), t));

  // Within a range: the nearest point of that stretch only.
  const auto* impl = dynamic_cast<const OdGeCompositeCurve3dImpl*>(c.impl());
  ASSERT_TRUE(impl);
  const OdGeInterval range(0.25, 0.75);
  double param = 0;
  expectPoint(impl->closestPointTo(&c, OdGePoint3d(2, 3, 0), &param, &range), 0.75, 0, 0);
  EXPECT_NEAR(param, 0.75, 1e-9);

  // Against another curve, either way round: a polyline uses the generic
  // search, which hands the composite partner the whole task.
  OdGePoint3dArray wallPoints;
  wallPoints.append(OdGePoint3d(3, -1, 0));
  wallPoints.append(OdGePoint3d(3, 5, 0));
  const OdGePolyline3d wall(wallPoints);
  OdGePoint3d onWall, onHook;
  onHook = c.closestPointTo(wall, onWall);
  EXPECT_NEAR(onHook.x, 2.0, 1e-9);
  EXPECT_NEAR(onWall.x, 3.0, 1e-9);
  EXPECT_NEAR(onHook.y, onWall.y, 1e-9);
  EXPECT_GE(onHook.y, 1.0 - 1e-9);
  EXPECT_LE(onHook.y, 3.0 + 1e-9);
  onWall = wall.closestPointTo(c, onHook);
  EXPECT_NEAR(onWall.x, 3.0, 1e-9);
  EXPECT_NEAR(onHook.x, 2.0, 1e-9);
  EXPECT_NEAR(c.distanceTo(wall), 1.0, 1e-9);
  EXPECT_NEAR(wall.distanceTo(c), 1.0, 1e-9);
}

TEST(GeCompositeCurve3d, ExtentsSamplesSplitAndIntervals) {
  OdGeCompositeCurve3d c(hook());
  OdGeExtents3d ext;
  c.getGeomExtents(ext, OdGeInterval(0.0, kHookLength));
  expectPoint(ext.minPoint(), 0, 0, 0);
  expectPoint(ext.maxPoint(), 2, 3, 0);
  c.getGeomExtents(ext, OdGeInterval(0.5, 1.0 + M_PI / 4));
  expectPoint(ext.minPoint(), 0.5, 0, 0);
  expectPoint(ext.maxPoint(), 1 + M_SQRT1_2, 1 - M_SQRT1_2, 0);
  {
    GeErrorCapture capture(false);
    c.getGeomExtents(ext, OdGeInterval(20.0, 30.0));
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }

  // Joints appear once; parameters ascend.
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  c.getSamplePoints(0.0, kHookLength, 0.01, pts, params);
  ASSERT_GE(pts.size(), 4u);
  ASSERT_EQ(pts.size(), params.size());
  expectPoint(pts.first(), 0, 0, 0);
  expectPoint(pts.last(), 2, 3, 0);
  for (OdUInt32 i = 1; i < pts.size(); ++i) {
    EXPECT_FALSE(pts[i].isEqualTo(pts[i - 1]));
    EXPECT_GT(params[i], params[i - 1]);
    expectPoint(c.evalPoint(params[i]), pts[i].x, pts[i].y, pts[i].z, 1e-9);
  }

  OdGeCurve3d* a = nullptr;
  OdGeCurve3d* b = nullptr;
  c.getSplitCurves(2.0, a, b);
  std::unique_ptr<OdGeCurve3d> pa(a), pb(b);
  ASSERT_TRUE(pa && pb);
  OdGeInterval r;
  pa->getInterval(r);
  EXPECT_EQ(r.upperBound(), 2.0);
  pb->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 2.0);
  OdGePoint3d end;
  ASSERT_TRUE(pa->hasEndPoint(end));
  expectPoint(end, 1 + std::sin(1.0), 1 - std::cos(1.0), 0);
  c.getSplitCurves(kHookLength + 1.0, a, b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);

  // Open windows are refused; a window lasts until the components change.
  EXPECT_FALSE(c.setInterval(OdGeInterval(true, 1.0)));
  c.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_TRUE(c.setInterval(OdGeInterval(1.0, 2.0)));
  OdGePoint3d start;
  ASSERT_TRUE(c.hasStartPoint(start));
  expectPoint(start, 1, 0, 0);
  c.translateBy(OdGeVector3d(0, 0, 1));
  c.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_NEAR(r.upperBound(), kHookLength, 1e-12);
  expectPoint(c.evalPoint(0.5), 0.5, 0, 1);

  c.reverseParam();
  ASSERT_TRUE(c.hasStartPoint(start));
  expectPoint(start, 2, 3, 1);
  expectPoint(c.evalPoint(0.5), 2, 2.5, 1);
}

TEST(GeCompositeCurve3d, ListsClosedChainsAndCopies) {
  // A zero-length segment is dropped from the chain.
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0)));
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  OdGeCompositeCurve3d c(list);
  EXPECT_EQ(c.curveList().size(), 1u);
  OdGeInterval r;
  c.getInterval(r);
  EXPECT_EQ(r.upperBound(), 1.0);

  // A closed chain wraps parameters by whole turns.
  c.setCurveList(unitSquare());
  int seg = -1;
  EXPECT_EQ(c.globalToLocalParam(-2.0, seg), 1.0);
  EXPECT_EQ(seg, 1);
  expectPoint(c.evalPoint(-1.5), 0.5, 1, 0);
  expectPoint(c.evalPoint(9.25), 1, 0.25, 0);
  EXPECT_TRUE(c.isClosed());
  // NaN and huge parameters come back without hanging.
  EXPECT_TRUE(std::isnan(c.evalPoint(std::numeric_limits<double>::quiet_NaN()).x));
  (void)c.evalPoint(1e300);

  // Copies own copies of the components; the list itself is shared.
  OdGeCurve3dPtrArray shared;
  c.getCurveList(shared);
  EXPECT_EQ(shared[0].get(), c.curveList()[0].get());
  const OdGeCompositeCurve3d copy(c);
  EXPECT_NE(copy.curveList()[0].get(), c.curveList()[0].get());
  EXPECT_TRUE(copy.isEqualTo(c));
  EXPECT_TRUE(copy == c);
  OdGeCompositeCurve3d other(hook());
  EXPECT_FALSE(other == c);
  other = c;
  EXPECT_TRUE(other == c);

  const OdGeCompositeCurve3d dflt;
  EXPECT_EQ(dflt.curveList().size(), 1u);
  expectPoint(dflt.evalPoint(1.0), 1, 0, 0);

  OdGeCompositeCurve3d empty(OdGeCurve3dPtrArray{});
  EXPECT_EQ(empty.globalToLocalParam(0.5, seg), 0.0);
  EXPECT_EQ(seg, -1);
  OdGePoint3d p;
  EXPECT_TRUE(empty.hasStartPoint(p));
  expectPoint(p, 0, 0, 0);
  GeErrorCapture capture(false);
  (void)empty.evalPoint(0.5);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GeCompositeCurve3d, ComponentChangedBehindTheChain) {
  // A shared component turned into another kind of entity cannot answer:
  // the chain reports it instead of reading a wrong object.
  OdGeCurve3dPtrArray list = hook();
  const OdGeCompositeCurve3d c(list);
  OdGePoint3dArray pts;
  c.getSamplePoints(0.0, 1.0, 0.01, pts);
  ASSERT_GE(pts.size(), 2u);
  expectPoint(pts.last(), 1, 0, 0);
  static_cast<OdGeEntity3d&>(*list[0]) = OdGePlane();
  try {
    (void)c.evalPoint(0.5);
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNullPtr);
  }
}
