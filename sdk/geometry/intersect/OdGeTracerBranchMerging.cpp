// Joining traced branches through pass-through nodes, and the cubic spline of
// a branch.
#include <algorithm>
#include <cmath>

#include "sdk/geometry/intersect/internal/OdGeZeroCurveTracer.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"

namespace OdGeZeroCurveTracerNamespace {

namespace {

struct Chain {
  std::vector<TraceBranch*> branches;
  std::vector<int> orientation;
  std::vector<TraceNode*> nodes;
};

}  // namespace

void ZeroCurveTracer::mergeBranchChains() {
  auto mergeable = [this](const BranchEnd* e) {
    const TraceNode* node = e->m_node;
    if (node == nullptr || node->m_kind != 3 || node->m_directions.size() != 2) return false;
    const NodeDirection &a = node->m_directions[0], &b = node->m_directions[1];
    if ((vector3d(a.m_dir) + vector3d(b.m_dir)).length() > 0.001) return false;
    return a.m_end != nullptr && b.m_end != nullptr && a.m_end->m_branch != b.m_end->m_branch;
  };
  const size_t count = m_branches.size();
  for (size_t i = 0; i < count; ++i) m_branches[i]->m_index = static_cast<int>(i);
  std::vector<char> placed(count, 0);
  std::vector<Chain> chains;
  for (int pass = 1; pass <= 3; ++pass) {
    for (TraceBranch* b : m_branches) {
      if (placed[b->m_index]) continue;
      const bool ms = mergeable(b->m_start), me = mergeable(b->m_end);
      if ((pass == 1 && ms == me) || (pass == 2 && !(ms && me)) || (pass == 3 && (ms || me))) continue;
      Chain chain;
      const int o = pass == 1 && ms ? 1 : 0;
      chain.branches.push_back(b);
      chain.orientation.push_back(o);
      chain.nodes.push_back(o == 0 ? b->m_start->m_node : b->m_end->m_node);
      placed[b->m_index] = 1;
      // Each branch enters a chain once, so the walk takes at most 'count' steps.
      for (size_t guard = 0; guard < count; ++guard) {
        TraceBranch* cur = chain.branches.back();
        const BranchEnd* far = chain.orientation.back() == 0 ? cur->m_end : cur->m_start;
        TraceNode* j = far->m_node;
        chain.nodes.push_back(j);
        if (j == nullptr || !mergeable(far) || j == chain.nodes.front()) break;
        const NodeDirection* other = nullptr;
        for (const NodeDirection& d : j->m_directions)
          if (d.m_end->m_branch != cur) other = &d;
        if (other == nullptr) break;
        TraceBranch* next = other->m_end->m_branch;
        if (next->m_index < 0 || static_cast<size_t>(next->m_index) >= count || placed[next->m_index]) break;
        chain.branches.push_back(next);
        chain.orientation.push_back(other->m_end == next->m_start ? 0 : 1);
        placed[next->m_index] = 1;
      }
      chains.push_back(std::move(chain));
    }
  }

  std::vector<TraceBranch*> result;
  for (Chain& chain : chains) {
    if (chain.branches.size() == 1) {
      chain.branches[0]->m_index = static_cast<int>(result.size());
      result.push_back(chain.branches[0]);
      continue;
    }
    TraceBranch* nb = createBranch();
    TraceBranch* first = chain.branches.front();
    TraceBranch* last = chain.branches.back();
    nb->m_start = chain.orientation.front() == 0 ? first->m_start : first->m_end;
    nb->m_end = chain.orientation.back() == 0 ? last->m_end : last->m_start;
    nb->m_start->m_branch = nb;
    nb->m_end->m_branch = nb;
    for (size_t k = 1; k + 1 < chain.nodes.size(); ++k)
      if (chain.nodes[k] != nullptr)
        for (NodeDirection& d : chain.nodes[k]->m_directions) d.m_end = nullptr;
    double total = 0.0;
    for (size_t k = 0; k < chain.branches.size(); ++k) {
      std::vector<TracePoint>& pts = chain.branches[k]->m_points;
      if (pts.empty()) continue;
      const double length = pts.back().m_param;
      const size_t n = pts.size();
      for (size_t i = k == 0 ? 0 : 1; i < n; ++i) {
        if (chain.orientation[k] == 0) {
          TracePoint& p = pts[i];
          p.m_param += total;
          nb->m_points.push_back(std::move(p));
        } else {
          TracePoint& p = pts[n - 1 - i];
          p.m_param = length - p.m_param + total;
          for (double& v : p.m_deriv) v = -v;
          nb->m_points.push_back(std::move(p));
        }
      }
      pts.clear();
      total += length;
    }
    nb->m_index = static_cast<int>(result.size());
    result.push_back(nb);
  }
  m_branches.swap(result);
}

bool ZeroCurveTracer::branchToSpline(const TraceBranch& branch, OdGeLightNurbCurve& data, int i0, int i1,
                                     int i2) const {
  const int n = static_cast<int>(branch.m_points.size());
  if (n < 2) return false;
  const std::vector<TracePoint>& pts = branch.m_points;
  // A branch without extent has no valid knot vector.
  if (!(pts.back().m_param > pts.front().m_param)) return false;
  auto pick = [](const StateVector& v, int i) { return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : 0.0; };
  auto value = [&](const StateVector& v) { return OdGePoint3d(pick(v, i0), pick(v, i1), pick(v, i2)); };
  auto deriv = [&](const StateVector& v) { return OdGeVector3d(pick(v, i0), pick(v, i1), pick(v, i2)); };
  std::vector<double> knots;
  knots.reserve(2 * n + 4);
  for (int i = 0; i < 4; ++i) knots.push_back(pts[0].m_param);
  for (int k = 1; k + 1 < n; ++k) {
    knots.push_back(pts[k].m_param);
    knots.push_back(pts[k].m_param);
  }
  for (int i = 0; i < 4; ++i) knots.push_back(pts[n - 1].m_param);
  std::vector<OdGePoint3d> ctrl;
  ctrl.reserve(2 * n);
  ctrl.push_back(value(pts[0].m_value));
  for (int k = 1; k < n; ++k) {
    const double g = (pts[k].m_param - pts[k - 1].m_param) / 3.0;
    ctrl.push_back(value(pts[k - 1].m_value) + deriv(pts[k - 1].m_deriv) * g);
    ctrl.push_back(value(pts[k].m_value) - deriv(pts[k].m_deriv) * g);
  }
  ctrl.push_back(value(pts[n - 1].m_value));
  static OdGeMallocAllocator s_defaultAllocator;
  data.clear();
  if (data.allocator == nullptr) data.allocator = &s_defaultAllocator;
  data.setData(knots.data(), static_cast<int>(knots.size()), ctrl.data(), static_cast<int>(ctrl.size()), nullptr, 0);
  return true;
}

}  // namespace OdGeZeroCurveTracerNamespace
