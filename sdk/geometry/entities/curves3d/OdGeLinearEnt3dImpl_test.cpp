#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

namespace {

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

std::string text(const OdError& e) {
  const OdString d = e.description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

}  // namespace

TEST(OdGeLine3dImpl, BasicsAndStaticAxes) {
  const OdGeLine3dImpl line(OdGePoint3d(1, 1, 1), OdGePoint3d(3, 1, 1));
  EXPECT_EQ(line.type(), OdGe::kLine3d);
  EXPECT_TRUE(line.isKindOf(OdGe::kLinearEnt3d));
  EXPECT_TRUE(line.isKindOf(OdGe::kCurve3d));
  expectPoint(line.evalPoint(0.5), 2, 1, 1);
  EXPECT_EQ(line.direction(), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(line.paramOfProjection(OdGePoint3d(5, 0, 0)), 2.0);
  OdGeInterval r(0, 1);
  r.setTolerance(1e-5);
  line.getInterval(r);
  EXPECT_FALSE(r.isBoundedBelow());
  EXPECT_FALSE(r.isBoundedAbove());
  EXPECT_EQ(r.tolerance(), 1e-5);
  try {
    line.length();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_NE(text(e).find("OdGeCurve3dImpl::length for Ge type kLine3d"), std::string::npos);
  }
  OdGeVector3dArray d;
  line.evalPointDerivs(1.0, 10, d);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], OdGeVector3d(2, 0, 0));
  EXPECT_EQ(d[2].length(), 0.0);
  const OdGeLine3dImpl& z = odGeStaticLineZAxis();
  EXPECT_EQ(z.direction(), OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(z.isOn(nullptr, OdGePoint3d(0, 0, -7)));
  EXPECT_FALSE(z.isOn(nullptr, OdGePoint3d(0, 1e-3, -7)));
  EXPECT_EQ(odGeStaticLineXAxis().direction(), OdGeVector3d(1, 0, 0));
  // A zero direction is on nothing and projects to parameter 0.
  const OdGeLine3dImpl dot(OdGePoint3d(1, 1, 1), OdGeVector3d());
  EXPECT_FALSE(dot.isOnLine(OdGePoint3d(1, 1, 1)));
  EXPECT_EQ(dot.paramOfProjection(OdGePoint3d(5, 5, 5)), 0.0);
  EXPECT_EQ(dot.paramAtLength(2.0, 5.0), 2.0);
}

TEST(OdGeLineSeg3dImpl, MeasuresAndParameters) {
  OdGeLineSeg3dImpl s(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_EQ(s.type(), OdGe::kLineSeg3d);
  EXPECT_EQ(s.length(), 2.0);
  EXPECT_EQ(s.endPoint(), OdGePoint3d(2, 0, 0));
  EXPECT_DOUBLE_EQ(s.distanceToPoint(OdGePoint3d(3, 1, 0)), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(s.distanceToPoint(OdGePoint3d(1, 1, 0)), 1.0);
  EXPECT_TRUE(s.isOnLine(OdGePoint3d(2, 0, 0)));
  EXPECT_FALSE(s.isOnLine(OdGePoint3d(2.5, 0, 0)));
  EXPECT_TRUE(s.isOnLine(OdGePoint3d(1, 0, 0)));
  EXPECT_DOUBLE_EQ(s.perpDistanceTo(OdGePoint3d(1, 1, 0)), 1.0);
  EXPECT_EQ(s.perpDistanceTo(OdGePoint3d(1, 0, 0)), 0.0);
  EXPECT_EQ(s.lengthBetween(1, 0), -2.0);
  // Allowance of the parameter test in parameter units.
  EXPECT_FALSE(s.isOnAtParam(1.0000000001, OdGeTolerance(1e-10, 1e-10)));
  OdGeLineSeg3dImpl half(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0, 0));
  EXPECT_TRUE(half.isOnAtParam(1.0000000001, OdGeTolerance(1e-10, 1e-10)));
  s.setInterval(OdGeInterval(0.25, 0.75));
  EXPECT_EQ(s.length(), 1.0);
  EXPECT_EQ(s.startPoint(), OdGePoint3d(0.5, 0, 0));
  s.reverseParam();
  expectPoint(s.startPoint(), 1.5, 0, 0);
  OdGeInterval r;
  s.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.25);
  EXPECT_EQ(r.upperBound(), 0.75);
  // Projection clamps into the segment.
  const OdGeLineSeg3dImpl t(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_EQ(t.paramOf(nullptr, OdGePoint3d(5, 1, 0), nullptr), 1.0);
  EXPECT_EQ(t.paramOf(nullptr, OdGePoint3d(-5, 1, 0), nullptr), 0.0);
  OdGe::EntityKind kind = OdGe::kEntity3d;
  EXPECT_TRUE(OdGeLineSeg3dImpl(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
  // A zero-length segment measures distances from its point.
  EXPECT_DOUBLE_EQ(OdGeLineSeg3dImpl(OdGePoint3d(1, 1, 1), OdGeVector3d()).distanceToPoint(OdGePoint3d(1, 1, 3)), 2.0);
  OdGePoint3dArray pts;
  t.appendSamplePoints(0, 1, 1e-9, pts, nullptr);
  EXPECT_EQ(pts.size(), 2u);
}

TEST(OdGeLineSeg3dImpl, JoinSplitAndBlocks) {
  OdGeLineSeg3dImpl a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  a.joinWith(OdGeLineSeg3dImpl(OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 0)));
  EXPECT_EQ(a.endPoint(), OdGePoint3d(3, 0, 0));
  OdGeLineSeg3dImpl b(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  b.joinWith(OdGeLineSeg3dImpl(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)));
  EXPECT_EQ(b.endPoint(), OdGePoint3d(1, 0, 0));

  OdGeCurve3dImpl *p1 = nullptr, *p2 = nullptr;
  a.getSplitCurves(1e-11, p1, p2);
  EXPECT_EQ(p1, nullptr);
  a.getSplitCurves(0.5, p1, p2);
  ASSERT_NE(p1, nullptr);
  std::unique_ptr<OdGeCurve3dImpl> c1(p1), c2(p2);
  EXPECT_EQ(c1->type(), OdGe::kLineSeg3d);
  OdGePoint3d e;
  c1->hasEndPoint(e);
  expectPoint(e, 1.5, 0, 0);

  OdGeBoundBlock3dImpl block;
  a.boundBlockInRange(block, OdGeInterval(0, 1));
  EXPECT_FALSE(block.isBox());
  EXPECT_TRUE(block.contains(OdGePoint3d(3, 0, 0), OdGeTolerance(0, 0)));
  EXPECT_FALSE(block.contains(OdGePoint3d(1, 1e-7, 0), OdGeTolerance(0, 0)));
  EXPECT_THROW(a.boundBlockInRange(block, OdGeInterval(true, 0.0)), OdError);
  // A degenerate piece: a small cube, no NaN.
  OdGeLineSeg3dImpl dot(OdGePoint3d(1, 2, 3), OdGeVector3d());
  dot.boundBlockInRange(block, OdGeInterval(0, 1));
  EXPECT_TRUE(block.contains(OdGePoint3d(1, 2, 3), OdGeTolerance(0, 0)));
  EXPECT_TRUE(std::isfinite(block.minPoint().x));
  a.orthoBoundBlockInRange(block, OdGeInterval(0, 1));
  expectPoint(block.minPoint(), -1e-8, -1e-8, -1e-8, 1e-20);
}

TEST(OdGeLinearEnt3dImpl, ClosestPointsAndIntersections) {
  // Skew segments whose carrier foot points lie inside one only: the end (1, 0, 0)
  // and the foot (3, 0, 1) in the middle of the other.
  const OdGeLineSeg3dImpl s1(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeLineSeg3dImpl s2(OdGePoint3d(3, -1, 1), OdGePoint3d(3, 1, 1));
  double t1 = -1, t2 = -1;
  s1.getClosestPointToCurve(nullptr, s2, t1, t2);
  EXPECT_EQ(t1, 1.0);
  EXPECT_DOUBLE_EQ(t2, 0.5);
  EXPECT_DOUBLE_EQ(s1.distanceTo(nullptr, s2), std::sqrt(5.0));
  // Skew segments whose carrier foot points lie outside both (at 2.5 on the
  // first, -0.5 on the second). The nearest pair is the first's end (2, 0, 0)
  // and its foot on the second, (3.5, 1.5, 1) at 0.25, at distance √5.5; the
  // other clamped candidate, the second's start (4, 1, 1) and its foot (2, 0, 0),
  // is √6 apart.
  const OdGeLineSeg3dImpl s6(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  const OdGeLineSeg3dImpl s7(OdGePoint3d(4, 1, 1), OdGePoint3d(2, 3, 1));
  s6.getClosestPointToCurve(nullptr, s7, t1, t2);
  EXPECT_DOUBLE_EQ(t1, 1.0);
  EXPECT_DOUBLE_EQ(t2, 0.25);
  EXPECT_DOUBLE_EQ(s6.distanceTo(nullptr, s7), std::sqrt(5.5));
  s7.getClosestPointToCurve(nullptr, s6, t1, t2);
  EXPECT_DOUBLE_EQ(t1, 0.25);
  EXPECT_DOUBLE_EQ(t2, 1.0);
  // Crossing lines meet at their common point.
  const OdGeLine3dImpl x(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const OdGeLine3dImpl y(OdGePoint3d(2, -3, 0), OdGeVector3d(0, 2, 0));
  OdGePoint3d p;
  ASSERT_TRUE(x.intersectWith(y, p));
  expectPoint(p, 2, 0, 0);
  // The segment stops short of the crossing.
  EXPECT_FALSE(s1.intersectWith(y, p));
  // Colinear segments meet only end to end.
  const OdGeLineSeg3dImpl s3(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
  ASSERT_TRUE(s1.intersectWith(s3, p));
  expectPoint(p, 1, 0, 0);
  const OdGeLineSeg3dImpl s4(OdGePoint3d(0.5, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_FALSE(s1.intersectWith(s4, p));
  // Parallel segments: the nearest end-point pair.
  const OdGeLineSeg3dImpl s5(OdGePoint3d(2, 1, 0), OdGePoint3d(4, 1, 0));
  s1.getClosestPointToCurve(nullptr, s5, t1, t2);
  EXPECT_EQ(t1, 1.0);
  EXPECT_EQ(t2, 0.0);
  EXPECT_TRUE(s1.isParallelTo(s5));
  EXPECT_TRUE(s1.isColinearTo(s4));
  EXPECT_FALSE(s1.isColinearTo(s5));
  EXPECT_TRUE(x.isPerpendicularTo(y));
  // A segment and a circle go through the generic search.
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 5, 0), OdGeVector3d::kZAxis, 1);
  EXPECT_NEAR(s1.distanceTo(nullptr, circle), 4.0, 1e-9);
  // Plane relations.
  EXPECT_TRUE(x.isParallelToPlane(odGeStaticPlaneXY()));
  EXPECT_TRUE(odGeStaticLineZAxis().isPerpendicularToPlane(odGeStaticPlaneXY()));
}

namespace {

// Pseudo-random numbers in [lo, hi) from a fixed-seed linear congruential
// sequence, the same on every machine.
class Sequence {
public:
  double next(double lo, double hi) {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(m_state >> 11) * 0x1.0p-53;
  }
  OdGePoint3d point(double r) { return OdGePoint3d(next(-r, r), next(-r, r), next(-r, r)); }

private:
  uint64_t m_state = 20231208;
};

// The smallest distance between the two segments over both parameters: a
// grid over [0, 1] x [0, 1], then ever finer grids around the best node.
double bruteForceDistance(const OdGeLineSeg3dImpl& a, const OdGeLineSeg3dImpl& b) {
  constexpr int kSteps = 40;
  double best = 1e300, c1 = 0.5, c2 = 0.5, half = 0.5;
  for (int level = 0; level < 12; ++level) {
    const double lo1 = std::max(0.0, c1 - half), hi1 = std::min(1.0, c1 + half);
    const double lo2 = std::max(0.0, c2 - half), hi2 = std::min(1.0, c2 + half);
    double n1 = c1, n2 = c2;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j) {
        const double s = lo1 + (hi1 - lo1) * i / kSteps, t = lo2 + (hi2 - lo2) * j / kSteps;
        const double d = a.evalPoint(s).distanceTo(b.evalPoint(t));
        if (d < best) {
          best = d;
          n1 = s;
          n2 = t;
        }
      }
    c1 = n1;
    c2 = n2;
    half *= 4.0 / kSteps;
  }
  return best;
}

}  // namespace

// The pair of parameters a segment gives for another segment is the nearest
// pair: never farther apart than a brute-force search over both parameters
// finds, and inside both segments.
TEST(OdGeLinearEnt3dImpl, ClosestPointsOfSegmentsAgreeWithBruteForce) {
  struct Pair {
    OdGePoint3d a0, a1, b0, b1;
  };
  std::vector<Pair> pairs = {
      {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {4, 1, 0}},        // parallel, apart along the axis
      {{0, 0, 0}, {4, 0, 0}, {1, 1, 1}, {2, 1, 1}},        // parallel, side by side
      {{0, 0, 0}, {4, 0, 0}, {3, 0, 0}, {6, 0, 0}},        // colinear, overlapping
      {{0, 0, 0}, {1, 0, 0}, {-3, 0, 0}, {-5, 0, 0}},      // colinear, apart, opposite senses
      {{0, 0, 0}, {1, 1, 1}, {5, 5, 5}, {5, 5, 5}},        // the second is a point beyond the end
      {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}, {1, 3, 0}},        // a point opposite the middle
      {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},        // two points
      {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}},       // crossing
      {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 5, 0}},        // sharing an end
      {{0, 0, 0}, {1, 0, 0}, {1e-9, 1, 0}, {1, 1, 1e-9}},  // nearly parallel
  };
  Sequence random;
  for (int i = 0; i < 200; ++i) {
    const OdGePoint3d a0 = random.point(5), b0 = random.point(5);
    pairs.push_back(
        {a0, a0 + (random.point(3) - OdGePoint3d::kOrigin), b0, b0 + (random.point(3) - OdGePoint3d::kOrigin)});
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(i);
    const Pair& p = pairs[i];
    const OdGeLineSeg3dImpl a(p.a0, p.a1), b(p.b0, p.b1);
    const double expected = bruteForceDistance(a, b);
    for (int order = 0; order < 2; ++order) {
      const OdGeLineSeg3dImpl& first = order == 0 ? a : b;
      const OdGeLineSeg3dImpl& second = order == 0 ? b : a;
      double t1 = -1, t2 = -1;
      first.getClosestPointToCurve(nullptr, second, t1, t2);
      EXPECT_GE(t1, -1e-12);
      EXPECT_LE(t1, 1 + 1e-12);
      EXPECT_GE(t2, -1e-12);
      EXPECT_LE(t2, 1 + 1e-12);
      EXPECT_LE(first.evalPoint(t1).distanceTo(second.evalPoint(t2)), expected + 1e-9);
    }
  }
}

TEST(OdGeLinearEnt3dImpl, NormalPointPerpPlaneAndLine) {
  const OdGeLineSeg3dImpl s(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  double t = -1;
  ASSERT_TRUE(s.getNormalPoint(OdGePoint3d(1, 5, 0), t));
  EXPECT_EQ(t, 0.25);
  t = -1;
  EXPECT_FALSE(s.getNormalPoint(OdGePoint3d(5, 5, 0), t));
  EXPECT_EQ(t, -1.0);
  OdGePlaneImpl plane;
  s.getPerpPlane(OdGePoint3d(2, 7, 7), plane);
  EXPECT_EQ(plane.normal(), OdGeVector3d(1, 0, 0));
  EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(2, 0, 0)), 0.0, 1e-15);
  OdGeLine3dImpl line;
  s.getLine(line);
  EXPECT_EQ(line.direction(), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(line.isOnLine(OdGePoint3d(-9, 0, 0)));
}

TEST(OdGeLinearEnt3dImpl, InheritedReportNamesTheBase) {
  const OdGeLineSeg3dImpl s(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeCurve3dImpl& base = s;
  OdGeEntity3d* degenerate = nullptr;
  try {
    base.isDegenerate(degenerate);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_NE(text(e).find("method OdGeCurve3dImpl::isDegenerate for Ge type kLineSeg3d"), std::string::npos);
  }
}

TEST(OdGeLinearEnt3dImpl, TransformsAndEquality) {
  OdGeLineSeg3dImpl s(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
  std::unique_ptr<OdGeEntity3dImpl> c(s.copy());
  EXPECT_TRUE(s.isEqualTo(*c));
  s.rotateBy(3.141592653589793 / 2, OdGeVector3d::kZAxis);
  expectPoint(s.endPoint(), 0, 2, 0);
  EXPECT_FALSE(s.isEqualTo(*c));
  EXPECT_FALSE(s.isEqualTo(OdGeLine3dImpl()));
  GeErrorCapture capture(false);
  OdGeLinearEnt3dImpl base;
  EXPECT_EQ(base.copy(), nullptr);
  EXPECT_FALSE(base.isOnAtParam(0.0));
  ASSERT_EQ(capture.codes().size(), 2u);
}
