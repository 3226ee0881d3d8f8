// Tracing of zero curves through a state space of n real components, three
// consecutive of which are a 3d point. A concrete tracer reports the nodes
// (special points), the directions of the curves leaving them and single
// predictor-corrector steps; this base marches step-controlled branches from
// node to node, joins branches through pass-through nodes and hands them out
// as cubic splines. Parameters along a branch are 3d arc length.
//
// Records live in pools owned by the tracer and are released with it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/base/OdGePoint2d.h"

namespace OdGeZeroCurveTracerNamespace {

typedef std::vector<double> StateVector;

struct TracePoint {
  double m_param = std::numeric_limits<double>::infinity();
  StateVector m_value;
  StateVector m_deriv;
};

struct TraceNode;
struct TraceBranch;

// End kinds.
enum { kEndFresh = 0, kEndTracing = 1, kEndStart = 2, kEndReached = 3, kEndStalled = 4, kEndDropped = 5 };

struct BranchEnd {
  int m_kind = kEndFresh;
  TraceNode* m_node = nullptr;
  TraceBranch* m_branch = nullptr;
  double m_step = std::numeric_limits<double>::infinity();
  TraceNode* m_nearNode = nullptr;
  TraceNode* m_targetNode = nullptr;
  int m_attempt = 0;
};

struct NodeDirection {
  StateVector m_dir;
  // Empty when the branch starts at the node itself.
  StateVector m_startPoint;
  BranchEnd* m_end = nullptr;
  bool m_closed = false;
  bool m_reserved = false;
};

struct TraceNode {
  int m_kind = 0;
  int m_group = 0;
  double m_radius = 0.0;
  StateVector m_point;
  // Empty unless a substitute point near the node is used.
  StateVector m_offsetPoint;
  std::vector<NodeDirection> m_directions;
  bool m_directionsFixed = false;
  int m_index = -1;
};

struct TraceBranch {
  std::vector<TracePoint> m_points;
  BranchEnd* m_start = nullptr;
  BranchEnd* m_end = nullptr;
  int m_index = -1;
};

// Two components of the state (first, first + 1) must not lie outside a
// planar region: classify answers 0 inside, 1 outside, 2 on the boundary.
struct RegionExclusion {
  int m_firstComponent = -1;
  std::function<int(const OdGePoint2d&)> m_classify;
};

class ZeroCurveTracer {
public:
  // Tracing stops after this many steps of one branch.
  static constexpr int kMaxSteps = 10000;

  ZeroCurveTracer() = default;
  ZeroCurveTracer(const ZeroCurveTracer&) = delete;
  ZeroCurveTracer& operator=(const ZeroCurveTracer&) = delete;
  virtual ~ZeroCurveTracer() = default;

  // Directions of the curves leaving a node with their start points (empty:
  // the node itself); at most 'capacity'.
  virtual int nodeDirections(TraceNode& node, std::vector<std::pair<StateVector, StateVector>>& out, int capacity) = 0;
  // Continues the current branch's last point by h (parameter last + h);
  // false when no point can be made.
  virtual bool nextPoint(double h, TracePoint& out) = 0;
  // Error of a trial point against the predicted one; acceptable when not above 1.
  virtual double stepError(const TracePoint& trial, const TracePoint& predicted) = 0;
  // A state near the node, or false.
  virtual bool offsetNodePoint(double distance, double radius, const TraceNode& node, StateVector& out) = 0;

  // n from the ranges.
  void initAllocator() { m_dimension = static_cast<int>(m_ranges.size()); }
  TraceNode* createNode();
  TraceBranch* createBranch();
  TracePoint allocPoint() const;

  void nodeRadius(double* radius, double* ratio) const;
  void traceAll();
  void mergeBranchChains();
  // Cubic C1 Hermite spline of the branch through components i0, i1, i2 (a
  // negative index gives 0); false for fewer than two points.
  bool branchToSpline(const TraceBranch& branch, OdGeLightNurbCurve& data, int i0, int i1, int i2) const;

  // Segment helpers (3d parts).
  TracePoint hermitePoint(const TracePoint& a, const TracePoint& b, double t) const;
  double hermiteArcLength(const TracePoint& a, const TracePoint& b, double h) const;
  bool isSmoothSegment(const TracePoint& l, const TracePoint& c) const;
  static bool bezierNearPoint(const OdGePoint3d b[4], const OdGePoint3d& p, double x);

  int m_dimension = -1;
  std::vector<std::pair<double, double>> m_ranges;
  std::vector<RegionExclusion> m_exclusions;
  int m_spaceIndex = -1;
  double m_tolerance = -1.0;
  double m_size = -1.0;
  std::vector<TraceNode*> m_nodes;
  std::vector<TraceBranch*> m_branches;
  TraceBranch* m_current = nullptr;
  bool m_dropStalled = true;

protected:
  OdGePoint3d point3d(const StateVector& v) const;
  OdGeVector3d vector3d(const StateVector& v) const;

private:
  BranchEnd* createEnd();
  bool acceptPoint(double h, TracePoint& out);
  bool advanceStep(TracePoint& out);
  bool checkNodeProximity(const TracePoint& l, const TracePoint& c, TraceNode*& nearNode, TraceNode*& targetNode) const;
  bool connectToNode(const TraceNode& node, const NodeDirection& direction, double h, TracePoint& out);
  void traceBranch();

  std::vector<std::unique_ptr<TraceNode>> m_nodePool;
  std::vector<std::unique_ptr<TraceBranch>> m_branchPool;
  std::vector<std::unique_ptr<BranchEnd>> m_endPool;
};

}  // namespace OdGeZeroCurveTracerNamespace
