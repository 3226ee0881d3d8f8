#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

namespace {

OdGePoint3dArray pts(std::initializer_list<OdGePoint3d> list) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : list) a.append(p);
  return a;
}

// (0,0,0) -> (3,0,0) -> (3,4,0): knots 0, 3, 7.
OdGePolyline3dImpl corner() {
  return OdGePolyline3dImpl(pts({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}));
}

// The unit square, closed by repeating the first vertex: knots 0..4.
OdGePolyline3dImpl square() {
  return OdGePolyline3dImpl(pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
}

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

void expectPoints(const OdGePoint3dArray& got, std::initializer_list<OdGePoint3d> want) {
  ASSERT_EQ(got.size(), want.size());
  OdUInt32 i = 0;
  for (const OdGePoint3d& w : want) expectPoint(got[i++], w.x, w.y, w.z);
}

std::unique_ptr<OdGePolyline3dImpl> asPolyline(OdGeCurve3dImpl* c) {
  auto* p = dynamic_cast<OdGePolyline3dImpl*>(c);
  if (c && !p) delete c;
  return std::unique_ptr<OdGePolyline3dImpl>(p);
}

}  // namespace

TEST(GePolyline3dImpl, ArcLengthParametersAndEvaluation) {
  const OdGePolyline3dImpl p = corner();
  EXPECT_EQ(p.type(), OdGe::kPolyline3d);
  EXPECT_TRUE(p.isKindOf(OdGe::kCurve3d));
  EXPECT_FALSE(p.isKindOf(OdGe::kSplineEnt3d));
  ASSERT_EQ(p.numKnots(), 3);
  EXPECT_EQ(p.knotAt(0), 0.0);
  EXPECT_EQ(p.knotAt(1), 3.0);
  EXPECT_EQ(p.knotAt(2), 7.0);
  OdGeInterval r;
  p.getInterval(r);
  EXPECT_TRUE(r.isBounded());
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), 7.0);
  EXPECT_EQ(p.order(), 1);
  EXPECT_EQ(p.numControlPoints(), 3);

  expectPoint(p.evalPoint(5.0), 3, 2, 0);
  // Outside the knots the end segments are extended.
  expectPoint(p.evalPoint(-1.0), -1, 0, 0);
  expectPoint(p.evalPoint(8.0), 3, 5, 0);
  OdGeVector3d v[3];
  int seg = -5;
  p.evaluateWithSegment(5.0, 2, v, seg);
  EXPECT_EQ(seg, 1);
  EXPECT_NEAR(v[1].y, 1.0, 1e-15);
  EXPECT_EQ(v[2].length(), 0.0);
  // A joint belongs to the later segment.
  p.evaluateWithSegment(3.0, 0, v, seg);
  EXPECT_EQ(seg, 1);

  EXPECT_DOUBLE_EQ(p.length(), 7.0);
  EXPECT_EQ(p.lengthBetween(1.0, 4.0), 3.0);
  EXPECT_EQ(p.paramAtLength(2.0, 3.0, false), -1.0);
  EXPECT_EQ(p.paramAtLength(2.0, 3.0, true), 5.0);
  {
    GeErrorCapture capture(false);
    EXPECT_EQ(p.lengthBetween(4.0, 1.0), -3.0);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  OdGePoint3d s, e;
  ASSERT_TRUE(p.hasStartPoint(s));
  ASSERT_TRUE(p.hasEndPoint(e));
  expectPoint(s, 0, 0, 0);
  expectPoint(e, 3, 4, 0);
  double period = 0;
  EXPECT_FALSE(p.isPeriodic(period));
}

TEST(GePolyline3dImpl, SplineLayerAndEditing) {
  OdGePolyline3dImpl p = corner();
  // The spline operations it does not supply keep the not-implemented report.
  EXPECT_THROW(p.degree(), OdError);
  EXPECT_THROW(p.controlPointAt(3), OdError_InvalidIndex);
  EXPECT_THROW(p.getFitPointAt(-1), OdError_InvalidIndex);
  {
    GeErrorCapture capture(false);
    EXPECT_THROW(p.setFitPointAt(3, OdGePoint3d()), OdError_InvalidIndex);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  // Copies share the vertices until one of them changes them.
  OdGePolyline3dImpl copy(p);
  p.setFitPointAt(1, OdGePoint3d(3, -1, 0));
  expectPoint(p.getFitPointAt(1), 3, -1, 0);
  expectPoint(copy.getFitPointAt(1), 3, 0, 0);
  // Edits do not recompute the parameters.
  EXPECT_EQ(p.knotAt(1), 3.0);
  EXPECT_FALSE(p.isEqualTo(copy));
  EXPECT_TRUE(copy.isEqualTo(corner()));

  // Vertices move, knots stay.
  OdGePolyline3dImpl moved = corner();
  moved.transformBy(OdGeMatrix3d::scaling(2.0));
  expectPoint(moved.getFitPointAt(2), 6, 8, 0);
  EXPECT_EQ(moved.knotAt(2), 7.0);

  // Knots given with the points: taken as they are, the interval stays open.
  const OdGePolyline3dImpl k(odGeKnots(3, std::array<double, 3>{0, 1, 5}.data(), 1e-9), corner().vertices());
  OdGeInterval r;
  k.getInterval(r);
  EXPECT_FALSE(r.isBoundedBelow());
  EXPECT_FALSE(r.isBoundedAbove());
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), 0.0);
  expectPoint(k.evalPoint(3.0), 3, 2, 0);

  std::unique_ptr<OdGePolyline2dImpl> flat(corner().convertTo2d());
  ASSERT_EQ(flat->numControlPoints(), 3);
  EXPECT_EQ(flat->controlPointAt(2).y, 4.0);
}

TEST(GePolyline3dImpl, ReverseAndSampling) {
  OdGePolyline3dImpl p = corner();
  p.reverseParam();
  expectPoint(p.getFitPointAt(0), 3, 4, 0);
  expectPoint(p.getFitPointAt(2), 0, 0, 0);
  EXPECT_EQ(p.knotAt(0), 0.0);
  EXPECT_EQ(p.knotAt(1), 4.0);
  EXPECT_EQ(p.knotAt(2), 7.0);
  expectPoint(p.evalPoint(5.0), 2, 0, 0);

  const OdGePolyline3dImpl c = corner();
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  c.appendSamplePoints(0.0, 7.0, 0.0, points, &params);
  expectPoints(points, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[1], 3.0);
  EXPECT_EQ(params[2], 7.0);
  points.clear();
  params.clear();
  c.appendSamplePoints(1.0, 5.0, 0.0, points, &params);
  expectPoints(points, {{1, 0, 0}, {3, 0, 0}, {3, 2, 0}});
  EXPECT_EQ(params[0], 1.0);
  EXPECT_EQ(params[2], 5.0);
  // A start on an interior vertex is sampled once, not once per segment.
  points.clear();
  c.appendSamplePoints(3.0, 7.0, 0.0, points, nullptr);
  expectPoints(points, {{3, 0, 0}, {3, 4, 0}});
}

TEST(GePolyline3dImpl, ParamOfSplitAndExtents) {
  const OdGePolyline3dImpl p = corner();
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(4, 1, 0)), 4.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(-2, -2, 0)), 0.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(1.5, 7, 0)), 7.0);
  // Within a range: only its segments, the result clamped to it.
  const OdGeInterval range(0.0, 2.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(4, 1, 0), &range), 2.0);
  const OdGeInterval upper(4.0, 6.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(0, 0, 0), &upper), 4.0);

  struct Case {
    double t;
    std::vector<OdGePoint3d> first, second;
  };
  const Case cases[] = {
      {5.0, {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}}, {{3, 2, 0}, {3, 4, 0}}},
      {3.0, {{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {3, 4, 0}}},
      {0.0, {}, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}},
      {8.0, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, {}},
      {7.0, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    OdGeCurve3dImpl* a = nullptr;
    OdGeCurve3dImpl* b = nullptr;
    p.getSplitCurves(c.t, a, b);
    auto pa = asPolyline(a);
    auto pb = asPolyline(b);
    ASSERT_EQ(pa != nullptr, !c.first.empty());
    ASSERT_EQ(pb != nullptr, !c.second.empty());
    if (pa) {
      ASSERT_EQ(pa->numFitPoints(), static_cast<int>(c.first.size()));
      for (size_t i = 0; i < c.first.size(); ++i)
        expectPoint(pa->getFitPointAt(static_cast<int>(i)), c.first[i].x, c.first[i].y, c.first[i].z);
    }
    if (pb) {
      ASSERT_EQ(pb->numFitPoints(), static_cast<int>(c.second.size()));
      for (size_t i = 0; i < c.second.size(); ++i)
        expectPoint(pb->getFitPointAt(static_cast<int>(i)), c.second[i].x, c.second[i].y, c.second[i].z);
      // Pieces are parametrised by arc length again.
      EXPECT_EQ(pb->knotAt(0), 0.0);
    }
  }

  OdGeExtents3d ext;
  p.getGeomExtents(ext, OdGeInterval(0.0, 7.0));
  expectPoint(ext.minPoint(), 0, 0, 0);
  expectPoint(ext.maxPoint(), 3, 4, 0);
  p.getGeomExtents(ext, OdGeInterval(1.0, 5.0));
  expectPoint(ext.minPoint(), 1, 0, 0);
  expectPoint(ext.maxPoint(), 3, 2, 0);
  // With a matrix the points are mapped by its inverse.
  const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
  p.getGeomExtents(ext, OdGeInterval(0.0, 7.0), &shift);
  expectPoint(ext.minPoint(), -1, 0, 0);
  expectPoint(ext.maxPoint(), 2, 4, 0);
  // Without the use-range flag the range must meet the interval.
  EXPECT_THROW(p.getGeomExtentsOverRange(ext, OdGeInterval(8.0, 9.0), nullptr, false), OdError);

  OdGeBoundBlock3dImpl block;
  try {
    p.orthoBoundBlockInRange(block, OdGeInterval(true, 0.0));
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eInfinite);
  }
  EXPECT_THROW(p.boundBlockInRange(block, OdGeInterval(false, 1.0)), OdError);
  p.orthoBoundBlockInRange(block, OdGeInterval(1.0, 5.0));
  OdGePoint3d mn, mx;
  block.getMinMaxPoints(mn, mx);
  expectPoint(mn, 1 - 1e-8, -1e-8, -1e-8, 1e-15);
  expectPoint(mx, 3 + 1e-8, 2 + 1e-8, 1e-8, 1e-15);
  // The oriented block holds every vertex but is no box.
  p.boundBlockInRange(block, OdGeInterval(0.0, 7.0));
  EXPECT_FALSE(block.isBox());
  for (const OdGePoint3d& v : p.vertices()) EXPECT_TRUE(block.contains(v));
  EXPECT_FALSE(block.contains(OdGePoint3d(0, 4, 0)));
}

TEST(GePolyline3dImpl, PlanarLinearAndArea) {
  const OdGePolyline3dImpl sq = square();
  double a = -1;
  ASSERT_TRUE(sq.area(0.0, 4.0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);
  ASSERT_TRUE(sq.area(0.5, 2.5, a));
  EXPECT_DOUBLE_EQ(a, 0.5);
  ASSERT_TRUE(sq.area(2.0, 2.0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);

  OdGePlaneImpl plane;
  ASSERT_TRUE(sq.isPlanar(plane));
  EXPECT_NEAR(std::fabs(plane.normal().z), 1.0, 1e-15);

  // Bent out of its plane: neither planar nor an area.
  const OdGePolyline3dImpl bent(pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}));
  EXPECT_FALSE(bent.isPlanar(plane));
  a = -7;
  EXPECT_FALSE(bent.area(0.0, 3.0, a));
  EXPECT_EQ(a, -7.0);

  // Collinear vertices: a plane containing the line.
  const OdGePolyline3dImpl line(pts({{1, 1, 1}, {2, 1, 1}, {4, 1, 1}}));
  ASSERT_TRUE(line.isPlanar(plane));
  EXPECT_NEAR(plane.normal().x, 0.0, 1e-15);
  expectPoint(plane.pointOnPlane(), 1, 1, 1);
  OdGeLine3dImpl carrier;
  EXPECT_TRUE(line.isLinear(carrier));
  EXPECT_TRUE(carrier.isOnLine(OdGePoint3d(-5, 1, 1)));
  EXPECT_FALSE(corner().isLinear(carrier));

  const OdGePolyline3dImpl one(pts({{2, 3, 4}}));
  ASSERT_TRUE(one.isPlanar(plane));
  EXPECT_EQ(plane.normal().z, 1.0);
  EXPECT_TRUE(one.isLinear(carrier));
  const OdGePolyline3dImpl none;
  EXPECT_FALSE(none.isPlanar(plane));
  EXPECT_THROW(none.isLinear(carrier), OdError_InvalidIndex);
}

TEST(GePolyline3dImpl, RepeatedVertices) {
  // Knots 0, 0, 2, 2, 4: two zero-length segments.
  const OdGePolyline3dImpl p(pts({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
  EXPECT_EQ(p.knotAt(1), 0.0);
  EXPECT_EQ(p.knotAt(3), 2.0);
  EXPECT_DOUBLE_EQ(p.length(), 4.0);
  expectPoint(p.evalPoint(1.0), 1, 0, 0);
  expectPoint(p.evalPoint(2.0), 2, 0, 0);
  expectPoint(p.evalPoint(3.0), 2, 1, 0);
  // The nearest segment may be one of zero length: its parameter is its
  // start, not 0/0.
  EXPECT_EQ(p.paramOf(nullptr, OdGePoint3d(-1, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(2, -1, 0)), 2.0);
  EXPECT_DOUBLE_EQ(p.paramOf(nullptr, OdGePoint3d(3, 1, 0)), 3.0);

  OdGeCurve3dImpl* a = nullptr;
  OdGeCurve3dImpl* b = nullptr;
  p.getSplitCurves(1.0, a, b);
  auto pa = asPolyline(a);
  auto pb = asPolyline(b);
  ASSERT_TRUE(pa && pb);
  EXPECT_EQ(pa->numFitPoints(), 3);
  expectPoint(pa->getFitPointAt(2), 1, 0, 0);
  EXPECT_DOUBLE_EQ(pa->length(), 1.0);
  EXPECT_DOUBLE_EQ(pb->length(), 3.0);

  OdGePoint3dArray points;
  p.appendSamplePoints(0.0, 4.0, 0.0, points, nullptr);
  ASSERT_GE(points.size(), 3u);
  expectPoint(points.first(), 0, 0, 0);
  expectPoint(points.last(), 2, 2, 0);

  // Ending on a repeated vertex: points past it cannot be extended along a
  // zero-length segment and are reported.
  const OdGePolyline3dImpl stub(pts({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}));
  GeErrorCapture capture(false);
  expectPoint(stub.evalPoint(3.0), 1, 0, 0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GePolyline3dImpl, EmptyAndSinglePoint) {
  const OdGePolyline3dImpl empty;
  OdGeInterval r;
  empty.getInterval(r);
  EXPECT_FALSE(r.isBounded());
  OdGePoint3d p;
  EXPECT_FALSE(empty.hasStartPoint(p));
  EXPECT_FALSE(empty.hasEndPoint(p));
  EXPECT_THROW(empty.paramOf(nullptr, OdGePoint3d()), OdError_InvalidIndex);
  OdGePoint3dArray points;
  EXPECT_THROW(empty.appendSamplePoints(0.0, 0.0, 0.0, points, nullptr), OdError_InvalidIndex);
  {
    GeErrorCapture capture(false);
    expectPoint(empty.evalPoint(1.0), 0, 0, 0);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eDegenerateGeometry);
  }
  EXPECT_THROW(empty.evalPoint(0.0), OdError);
  // Built from no points: interval [0, 0].
  const OdGePolyline3dImpl fromNone(OdGePoint3dArray{});
  fromNone.getInterval(r);
  EXPECT_TRUE(r.isBounded());
  EXPECT_EQ(r.upperBound(), 0.0);

  const OdGePolyline3dImpl one(pts({{2, 3, 4}}));
  expectPoint(one.evalPoint(0.0), 2, 3, 4);
  EXPECT_THROW(one.paramOf(nullptr, OdGePoint3d()), OdError_InvalidIndex);
  {
    GeErrorCapture capture(false);
    expectPoint(one.evalPoint(1.0), 2, 3, 4);
    expectPoint(one.evalPoint(-1.0), 2, 3, 4);
    EXPECT_EQ(capture.codes().size(), 2u);
  }
  points.clear();
  one.appendSamplePoints(0.0, 0.0, 0.0, points, nullptr);
  expectPoints(points, {{2, 3, 4}});

  GeErrorCapture capture(false);
  const OdGePolyline3dImpl bad(-1, nullptr);
  EXPECT_EQ(bad.numControlPoints(), 0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(GePolyline3dImpl, FromCurveAndNaN) {
  // A quarter of the unit circle: vertices on the circle, arc-length knots
  // just below the arc's length.
  const OdGeCircArc3dImpl arc(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2);
  const OdGePolyline3dImpl p(arc, 1e-3);
  ASSERT_GE(p.numFitPoints(), 10);
  expectPoint(p.getFitPointAt(0), 1, 0, 0);
  expectPoint(p.getFitPointAt(p.numFitPoints() - 1), 0, 1, 0, 1e-12);
  for (const OdGePoint3d& v : p.vertices()) EXPECT_NEAR(v.distanceTo(OdGePoint3d()), 1.0, 1e-12);
  EXPECT_LT(p.length(), M_PI / 2);
  EXPECT_GT(p.length(), M_PI / 2 - 1e-3);

  {
    GeErrorCapture capture(false);
    const OdGePolyline3dImpl fromLine(OdGeLine3dImpl(OdGePoint3d(), OdGeVector3d::kXAxis), 0.1);
    EXPECT_EQ(fromLine.numFitPoints(), 0);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const OdGePolyline3dImpl c = corner();
  EXPECT_TRUE(std::isnan(c.evalPoint(nan).x));
  OdGeCurve3dImpl* a = nullptr;
  OdGeCurve3dImpl* b = nullptr;
  c.getSplitCurves(nan, a, b);
  auto pa = asPolyline(a);
  auto pb = asPolyline(b);
  EXPECT_TRUE(pa != nullptr);
  EXPECT_TRUE(pb == nullptr);
  const OdGePolyline3dImpl withNan(pts({{0, 0, 0}, {nan, 0, 0}, {1, 0, 0}}));
  EXPECT_TRUE(std::isnan(withNan.knotAt(1)));
  OdGePoint3dArray points;
  withNan.appendSamplePoints(0.0, 1.0, 0.0, points, nullptr);
  (void)withNan.paramOf(nullptr, OdGePoint3d(0.5, 0, 0));
}
