#include "sdk/geometry/intersect/internal/OdGeZeroCurveTracer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OdGeZeroCurveTracerNamespace;

namespace {

// Traces the unit circle in the plane z = 0 exactly: a step of h turns by h
// radians in the sense of the last point's derivative. The step error is the
// distance to the predicted point in units of the tolerance.
class CircleTracer : public ZeroCurveTracer {
public:
  explicit CircleTracer(double tol) {
    m_ranges.assign(3, {-2.0, 2.0});
    m_spaceIndex = 0;
    m_tolerance = tol;
    initAllocator();
  }
  TraceNode* addNode(int kind, int group, double angle, std::vector<int> senses) {
    TraceNode* n = createNode();
    n->m_kind = kind;
    n->m_group = group;
    n->m_point = {std::cos(angle), std::sin(angle), 0.0};
    m_nodeSenses.push_back(senses);
    m_nodeAngles.push_back(angle);
    m_nodes.push_back(n);
    return n;
  }
  int nodeDirections(TraceNode& node, std::vector<std::pair<StateVector, StateVector>>& out, int) override {
    ++directionQueries;
    const double a = m_nodeAngles[node.m_index];
    for (int s : m_nodeSenses[node.m_index]) out.push_back({{-s * std::sin(a), s * std::cos(a), 0.0}, {}});
    return static_cast<int>(out.size());
  }
  bool nextPoint(double h, TracePoint& out) override {
    const TracePoint& last = m_current->m_points.back();
    const double x = last.m_value[0], y = last.m_value[1];
    const double sense = x * last.m_deriv[1] - y * last.m_deriv[0] >= 0 ? 1.0 : -1.0;
    const double a = std::atan2(y, x) + sense * h;
    out.m_param = last.m_param + h;
    out.m_value = {std::cos(a), std::sin(a), 0.0};
    out.m_deriv = {-sense * std::sin(a), sense * std::cos(a), 0.0};
    return true;
  }
  double stepError(const TracePoint& trial, const TracePoint& predicted) override {
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
      d += (trial.m_value[i] - predicted.m_value[i]) * (trial.m_value[i] - predicted.m_value[i]);
    return std::sqrt(d) / m_tolerance;
  }
  bool offsetNodePoint(double, double, const TraceNode&, StateVector&) override { return false; }

  int directionQueries = 0;

private:
  std::vector<std::vector<int>> m_nodeSenses;
  std::vector<double> m_nodeAngles;
};

void expectOnCircle(const TraceBranch& b) {
  for (const TracePoint& p : b.m_points) {
    EXPECT_NEAR(std::hypot(p.m_value[0], p.m_value[1]), 1.0, 1e-12);
    EXPECT_EQ(p.m_value[2], 0.0);
  }
  for (size_t i = 1; i < b.m_points.size(); ++i) EXPECT_GT(b.m_points[i].m_param, b.m_points[i - 1].m_param);
}

}  // namespace

TEST(OdGeZeroCurveTracer, NoNodes) {
  CircleTracer t(1e-6);
  t.traceAll();
  EXPECT_EQ(t.m_size, 0.01);
  EXPECT_TRUE(t.m_branches.empty());
  CircleTracer big(1.0);
  big.traceAll();
  EXPECT_EQ(big.m_size, 5.0);
}

TEST(OdGeZeroCurveTracer, ClosedCircleFromOneNode) {
  CircleTracer t(1e-6);
  t.addNode(1, 0, 0.0, {1, -1});
  t.traceAll();
  ASSERT_EQ(t.m_branches.size(), 1u);
  const TraceBranch& b = *t.m_branches[0];
  expectOnCircle(b);
  EXPECT_EQ(b.m_end->m_kind, kEndReached);
  EXPECT_EQ(b.m_start->m_kind, kEndStart);
  EXPECT_NEAR(b.m_points.back().m_value[0], 1.0, 1e-12);
  EXPECT_NEAR(b.m_points.back().m_param, 2 * M_PI, 1e-6);
  // The arriving direction is the node's second one, now used.
  EXPECT_EQ(t.m_nodes[0]->m_directions[1].m_end, b.m_end);

  OdGeLightNurbCurve spline;
  ASSERT_TRUE(t.branchToSpline(b, spline, 0, 1, 2));
  EXPECT_EQ(spline.degree(), 3);
  EXPECT_EQ(spline.knotCount, 2 * static_cast<int>(b.m_points.size()) + 4);
  // The C1 Hermite spline stays within the tolerance of the circle.
  for (int i = 0; i <= 50; ++i) {
    const OdGePoint3d p = spline.evalPoint(spline.startParam() + (spline.endParam() - spline.startParam()) * i / 50);
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-5);
  }
  spline.clear();
}

TEST(OdGeZeroCurveTracer, PassThroughNodeJoinsBranches) {
  CircleTracer t(1e-6);
  t.addNode(3, 0, 0.0, {1, -1});   // pass-through point at (1, 0)
  t.addNode(1, 1, M_PI, {1, -1});  // an end node at (-1, 0)
  t.traceAll();
  ASSERT_EQ(t.m_branches.size(), 1u);
  const TraceBranch& b = *t.m_branches[0];
  expectOnCircle(b);
  EXPECT_NEAR(b.m_points.front().m_value[0], -1.0, 1e-12);
  EXPECT_NEAR(b.m_points.back().m_value[0], -1.0, 1e-12);
  EXPECT_NEAR(b.m_points.back().m_param, 2 * M_PI, 1e-6);
  // The pass-through point appears once.
  int atNode = 0;
  for (const TracePoint& p : b.m_points)
    if (std::fabs(p.m_value[0] - 1.0) < 1e-12) ++atNode;
  EXPECT_EQ(atNode, 1);
  EXPECT_EQ(b.m_index, 0);
  EXPECT_EQ(b.m_start->m_branch, &b);
  EXPECT_EQ(b.m_end->m_branch, &b);
  // The inner node's directions are released.
  for (const NodeDirection& d : t.m_nodes[0]->m_directions) EXPECT_EQ(d.m_end, nullptr);
}

TEST(OdGeZeroCurveTracer, KindOneNodesDoNotJoin) {
  CircleTracer t(1e-6);
  t.addNode(1, 0, 0.0, {1, -1});
  t.addNode(1, 1, M_PI, {1, -1});
  t.traceAll();
  ASSERT_EQ(t.m_branches.size(), 2u);
  for (const TraceBranch* b : t.m_branches) {
    expectOnCircle(*b);
    EXPECT_NEAR(b->m_points.back().m_param, M_PI, 1e-6);
  }
}

TEST(OdGeZeroCurveTracer, ClosedDirectionsBlockNewOnes) {
  CircleTracer t(1e-6);
  TraceNode* n = t.addNode(1, 0, 0.0, {1, -1});
  NodeDirection closed;
  closed.m_dir = {0.0, 1.0, 0.0};
  closed.m_closed = true;
  NodeDirection reserved;
  reserved.m_dir = {0.1, -1.0, 0.0};
  reserved.m_reserved = true;
  reserved.m_closed = true;
  n->m_directions = {closed, reserved};
  t.traceAll();
  EXPECT_EQ(n->m_directions.size(), 2u);
  EXPECT_TRUE(t.m_branches.empty());
  EXPECT_EQ(t.directionQueries, 1);
  // A direction away from both is added and traced.
  CircleTracer u(1e-6);
  TraceNode* m = u.addNode(1, 0, 0.0, {1, -1});
  closed.m_dir = {0.0, 1.0, 0.0};
  m->m_directions = {closed};
  u.traceAll();
  EXPECT_EQ(m->m_directions.size(), 2u);
}

TEST(OdGeZeroCurveTracer, BranchLeavingTheRangesIsDropped) {
  // The ranges forbid y > 0.5: the branch going up stalls and is dropped
  // after its retries; the one going down cannot return and stalls as well.
  CircleTracer t(1e-6);
  t.m_ranges[1] = {-0.5, 0.5};
  t.addNode(1, 0, 0.0, {1});
  t.traceAll();
  EXPECT_TRUE(t.m_branches.empty());
  EXPECT_EQ(t.m_nodes[0]->m_directions[0].m_end, nullptr);
  // Kept when stalled branches are not dropped.
  CircleTracer k(1e-6);
  k.m_ranges[1] = {-0.5, 0.5};
  k.m_dropStalled = false;
  k.addNode(1, 0, 0.0, {1});
  k.traceAll();
  ASSERT_EQ(k.m_branches.size(), 1u);
  EXPECT_EQ(k.m_branches[0]->m_end->m_kind, kEndStalled);
  EXPECT_EQ(k.m_branches[0]->m_start->m_attempt, 3);
  for (const TracePoint& p : k.m_branches[0]->m_points) EXPECT_LE(p.m_value[1], 0.5);
}

TEST(OdGeZeroCurveTracer, SplineOfTwoPoints) {
  CircleTracer t(1e-6);
  TraceBranch b;
  TracePoint p0, p1;
  p0.m_param = 0;
  p0.m_value = {0, 0, 7};
  p0.m_deriv = {1, 0, 0};
  p1.m_param = 1;
  p1.m_value = {1, 0, 7};
  p1.m_deriv = {1, 0, 0};
  b.m_points = {p0};
  OdGeLightNurbCurve data;
  EXPECT_FALSE(t.branchToSpline(b, data, 0, 1, -1));
  EXPECT_TRUE(data.isEmpty());
  b.m_points.push_back(p1);
  ASSERT_TRUE(t.branchToSpline(b, data, 0, 1, -1));
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  ASSERT_EQ(data.knotCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(data.knots[i], knots[i]);
  ASSERT_EQ(data.pointCount, 4);
  const double xs[4] = {0, 1.0 / 3, 2.0 / 3, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(data.points[i].x, xs[i]);
    EXPECT_EQ(data.points[i].y, 0.0);
    EXPECT_EQ(data.points[i].z, 0.0);
  }
  data.clear();
}

TEST(OdGeZeroCurveTracer, SegmentHelpers) {
  CircleTracer t(1e-6);
  TracePoint a, b;
  a.m_param = 0;
  a.m_value = {0, 0, 0};
  a.m_deriv = {1, 0, 0};
  b.m_param = 2;
  b.m_value = {2, 0, 0};
  b.m_deriv = {1, 0, 0};
  EXPECT_NEAR(t.hermiteArcLength(a, b, 2.0), 2.0, 1e-15);
  const TracePoint m = t.hermitePoint(a, b, 0.5);
  EXPECT_NEAR(m.m_value[0], 0.5, 1e-15);
  EXPECT_NEAR(m.m_deriv[0], 1.0, 1e-15);
  EXPECT_TRUE(t.isSmoothSegment(a, b));
  b.m_deriv = {-1, 0, 0};  // turning back: not smooth
  EXPECT_FALSE(t.isSmoothSegment(a, b));
  const OdGePoint3d bez[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(3, 0, 0)};
  EXPECT_TRUE(ZeroCurveTracer::bezierNearPoint(bez, OdGePoint3d(1.5, 0.75, 0), 1e-3));  // the curve's middle
  EXPECT_FALSE(ZeroCurveTracer::bezierNearPoint(bez, OdGePoint3d(1.5, 0.5, 0), 1e-3));
  EXPECT_FALSE(ZeroCurveTracer::bezierNearPoint(bez, OdGePoint3d(1.5, std::nan(""), 0), 1e-3));
}
