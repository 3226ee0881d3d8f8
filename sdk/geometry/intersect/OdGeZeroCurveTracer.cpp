#include "sdk/geometry/intersect/internal/OdGeZeroCurveTracer.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/base/internal/OdGeAllocator.h"

namespace OdGeZeroCurveTracerNamespace {

namespace {

const double kSqrt06 = 0.7745966692414834;

OdGePoint3d lerp(const OdGePoint3d& a, const OdGePoint3d& b) {
  return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

bool nearPoint(const OdGePoint3d b[4], const OdGePoint3d& p, double x, int depth) {
  double lo[3] = {b[0].x, b[0].y, b[0].z}, hi[3] = {b[0].x, b[0].y, b[0].z};
  for (int i = 1; i < 4; ++i) {
    const double c[3] = {b[i].x, b[i].y, b[i].z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  const double q[3] = {p.x, p.y, p.z};
  double side = 0.0;
  for (int k = 0; k < 3; ++k) {
    if (!(lo[k] - x <= q[k] && q[k] <= hi[k] + x)) return false;
    side = std::max(side, hi[k] - lo[k]);
  }
  if (side <= x || depth > 60) return true;
  const OdGePoint3d a1 = lerp(b[0], b[1]), m12 = lerp(b[1], b[2]), c2 = lerp(b[2], b[3]);
  const OdGePoint3d a2 = lerp(a1, m12), c1 = lerp(m12, c2);
  const OdGePoint3d m = lerp(a2, c1);
  const OdGePoint3d left[4] = {b[0], a1, a2, m};
  const OdGePoint3d right[4] = {m, c1, c2, b[3]};
  if ((p - m).dotProduct(c1 - m) > 0.0) return nearPoint(right, p, x, depth + 1) || nearPoint(left, p, x, depth + 1);
  return nearPoint(left, p, x, depth + 1) || nearPoint(right, p, x, depth + 1);
}

}  // namespace

OdGePoint3d ZeroCurveTracer::point3d(const StateVector& v) const {
  const size_t i = static_cast<size_t>(std::max(m_spaceIndex, 0));
  if (v.size() < i + 3) return OdGePoint3d(0, 0, 0);
  return OdGePoint3d(v[i], v[i + 1], v[i + 2]);
}

OdGeVector3d ZeroCurveTracer::vector3d(const StateVector& v) const {
  const OdGePoint3d p = point3d(v);
  return OdGeVector3d(p.x, p.y, p.z);
}

TraceNode* ZeroCurveTracer::createNode() {
  m_nodePool.push_back(std::make_unique<TraceNode>());
  return m_nodePool.back().get();
}

BranchEnd* ZeroCurveTracer::createEnd() {
  m_endPool.push_back(std::make_unique<BranchEnd>());
  return m_endPool.back().get();
}

TraceBranch* ZeroCurveTracer::createBranch() {
  m_branchPool.push_back(std::make_unique<TraceBranch>());
  TraceBranch* b = m_branchPool.back().get();
  b->m_start = createEnd();
  b->m_end = createEnd();
  b->m_start->m_branch = b;
  b->m_end->m_branch = b;
  return b;
}

TracePoint ZeroCurveTracer::allocPoint() const {
  TracePoint p;
  p.m_value.assign(static_cast<size_t>(std::max(m_dimension, 0)), 0.0);
  p.m_deriv.assign(static_cast<size_t>(std::max(m_dimension, 0)), 0.0);
  return p;
}

TracePoint ZeroCurveTracer::hermitePoint(const TracePoint& a, const TracePoint& b, double t) const {
  TracePoint out = allocPoint();
  const size_t n = std::min({a.m_value.size(), b.m_value.size(), a.m_deriv.size(), b.m_deriv.size()});
  out.m_value.assign(n, 0.0);
  out.m_deriv.assign(n, 0.0);
  out.m_param = t;
  const double h = b.m_param - a.m_param;
  const double s = (t - a.m_param) / h, r = 1.0 - s;
  for (size_t i = 0; i < n; ++i) {
    const double b0 = a.m_value[i], b1 = a.m_value[i] + h / 3 * a.m_deriv[i];
    const double b2 = b.m_value[i] - h / 3 * b.m_deriv[i], b3 = b.m_value[i];
    out.m_value[i] = r * r * r * b0 + 3 * r * r * s * b1 + 3 * r * s * s * b2 + s * s * s * b3;
    const double m = 3.0 / h * (b.m_value[i] - a.m_value[i]) - (a.m_deriv[i] + b.m_deriv[i]);
    out.m_deriv[i] = r * r * a.m_deriv[i] + 2 * r * s * m + s * s * b.m_deriv[i];
  }
  return out;
}

double ZeroCurveTracer::hermiteArcLength(const TracePoint& a, const TracePoint& b, double h) const {
  if (!(h > 0.0)) return 0.0;
  const OdGeVector3d da = vector3d(a.m_deriv), db = vector3d(b.m_deriv);
  const OdGeVector3d m = (point3d(b.m_value) - point3d(a.m_value)) * (3.0 / h) - (da + db);
  const double nodes[3] = {(1 - kSqrt06) / 2, 0.5, (1 + kSqrt06) / 2};
  const double weights[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double s = nodes[i], r = 1 - s;
    sum += weights[i] * (da * (r * r) + m * (2 * r * s) + db * (s * s)).length();
  }
  return h * sum;
}

bool ZeroCurveTracer::isSmoothSegment(const TracePoint& l, const TracePoint& c) const {
  const double h = c.m_param - l.m_param;
  if (!(h != 0.0)) return false;
  OdGeVector3d v[3] = {
      vector3d(l.m_deriv),
      (point3d(c.m_value) - point3d(l.m_value)) * (3.0 / h) - (vector3d(l.m_deriv) + vector3d(c.m_deriv)),
      vector3d(c.m_deriv)};
  OdGeVector3d sum(0, 0, 0);
  for (OdGeVector3d& x : v) {
    const double len = x.length();
    if (!(len > 0.1)) return false;
    x /= len;
    sum += x;
  }
  const double len = sum.length();
  if (!(len > 0.1)) return false;
  sum /= len;
  for (const OdGeVector3d& x : v)
    if (!(sum.dotProduct(x) >= 0.5)) return false;
  return true;
}

bool ZeroCurveTracer::bezierNearPoint(const OdGePoint3d b[4], const OdGePoint3d& p, double x) {
  return nearPoint(b, p, x, 0);
}

void ZeroCurveTracer::nodeRadius(double* radius, double* ratio) const {
  double r = 0.5 * m_tolerance;
  bool third = false;
  if (m_current != nullptr) {
    auto widen = [&](const BranchEnd* e, const TraceNode* node) {
      if (e == nullptr || node == nullptr) return;
      if (e->m_attempt == 1) r = std::max(r, 0.9 * m_tolerance);
      if (e->m_attempt == 2) {
        r = std::max(r, std::max(node->m_offsetPoint.empty() ? node->m_radius : 0.0, 4.5 * m_tolerance));
        third = true;
      }
    };
    if (m_current->m_points.size() == 1) widen(m_current->m_start, m_current->m_start->m_node);
    widen(m_current->m_end, m_current->m_end->m_node);
  }
  if (radius) *radius = r;
  if (ratio) *ratio = third ? 0.9 : 0.5;
}

bool ZeroCurveTracer::checkNodeProximity(const TracePoint& l, const TracePoint& c, TraceNode*& nearNode,
                                         TraceNode*& targetNode) const {
  nearNode = targetNode = nullptr;
  const double d = (c.m_param - l.m_param) / 3.0;
  const OdGePoint3d b[4] = {point3d(l.m_value), point3d(l.m_value) + vector3d(l.m_deriv) * d,
                            point3d(c.m_value) - vector3d(c.m_deriv) * d, point3d(c.m_value)};
  double r = 0.0;
  nodeRadius(&r, nullptr);
  const BranchEnd* end = m_current->m_end;
  TraceNode* t = end->m_targetNode != nullptr ? end->m_targetNode : end->m_node;
  for (TraceNode* node : m_nodes) {
    if (node == nullptr) continue;
    if (!bezierNearPoint(b, point3d(node->m_point), r + node->m_radius)) continue;
    if (end->m_nearNode != nullptr && end->m_nearNode->m_group == node->m_group) {
      nearNode = end->m_nearNode;
    } else if (t != nullptr && t->m_group != node->m_group) {
      return false;
    } else {
      targetNode = t != nullptr ? t : node;
    }
  }
  if (t != nullptr && targetNode == nullptr) targetNode = t;
  return true;
}

bool ZeroCurveTracer::acceptPoint(double h, TracePoint& out) {
  out = allocPoint();
  if (!nextPoint(h, out)) return false;
  if (out.m_value.size() != static_cast<size_t>(m_dimension) || out.m_deriv.size() != out.m_value.size()) return false;
  for (size_t i = 0; i < out.m_value.size() && i < m_ranges.size(); ++i) {
    const double v = out.m_value[i];
    // Written so that a component that is not a number is refused.
    if (!(m_ranges[i].first <= v && v <= m_ranges[i].second)) return false;
  }
  for (const RegionExclusion& e : m_exclusions) {
    if (!e.m_classify || e.m_firstComponent < 0 || e.m_firstComponent + 1 >= m_dimension) continue;
    const OdGePoint2d p(out.m_value[e.m_firstComponent], out.m_value[e.m_firstComponent + 1]);
    if (e.m_classify(p) == 1) return false;
  }
  return true;
}

bool ZeroCurveTracer::advanceStep(TracePoint& result) {
  BranchEnd* end = m_current->m_end;
  const TracePoint last = m_current->m_points.back();
  double h = end->m_step;
  TracePoint p;
  TraceNode *nearP = nullptr, *targetP = nullptr;
  bool haveP = acceptPoint(h, p) && checkNodeProximity(last, p, nearP, targetP);
  bool grown = false;
  while (haveP) {
    const double h2 = 2.0 * h;
    if (h2 > 1000.0) break;
    TracePoint q;
    TraceNode *nearQ = nullptr, *targetQ = nullptr;
    if (!acceptPoint(h2, q) || !checkNodeProximity(last, q, nearQ, targetQ)) break;
    const TracePoint predicted = hermitePoint(last, q, p.m_param);
    if (!(stepError(p, predicted) <= 1.0) || !isSmoothSegment(last, q)) break;
    p = q;
    h = h2;
    nearP = nearQ;
    targetP = targetQ;
    grown = true;
  }
  if (!grown) {
    double b = h / 2.0;
    for (;;) {
      if (!(b >= 1e-8)) return false;
      TracePoint m;
      TraceNode *nearM = nullptr, *targetM = nullptr;
      const bool haveM = acceptPoint(b, m) && checkNodeProximity(last, m, nearM, targetM);
      if (haveP && haveM) {
        const TracePoint predicted = hermitePoint(last, p, m.m_param);
        if (stepError(m, predicted) <= 1.0 && isSmoothSegment(last, p)) break;
      }
      p = m;
      haveP = haveM;
      h = b;
      nearP = nearM;
      targetP = targetM;
      b /= 2.0;
    }
  }
  end->m_step = h;
  end->m_nearNode = nearP;
  end->m_targetNode = targetP;
  result = p;
  return true;
}

bool ZeroCurveTracer::connectToNode(const TraceNode& node, const NodeDirection& direction, double h, TracePoint& out) {
  const TracePoint& last = m_current->m_points.back();
  const StateVector& q = !direction.m_startPoint.empty() ? direction.m_startPoint
                         : !node.m_offsetPoint.empty()   ? node.m_offsetPoint
                                                         : node.m_point;
  const OdGeVector3d d = point3d(q) - point3d(last.m_value);
  const double reach = 10.0 * m_tolerance + 3.0 * h + 3.0 * (node.m_offsetPoint.empty() ? node.m_radius : 0.0);
  const double len = d.length();
  if (!(len <= reach) || !(vector3d(last.m_deriv).dotProduct(d) > 0.0) ||
      !(-vector3d(direction.m_dir).dotProduct(d) > 0.0))
    return false;
  TracePoint j = allocPoint();
  j.m_value = q;
  j.m_deriv = direction.m_dir;
  for (double& v : j.m_deriv) v = -v;
  if (j.m_value.size() != last.m_value.size() || j.m_deriv.size() != last.m_deriv.size()) return false;
  double s = len;
  for (int i = 0; i < 10; ++i) s = hermiteArcLength(last, j, s);
  if (!(s > 0.0) || !std::isfinite(s)) return false;
  j.m_param = last.m_param + s;
  TracePoint m;
  if (!acceptPoint(s / 2.0, m)) return false;
  if (!(stepError(m, hermitePoint(last, j, m.m_param)) <= 1.0)) return false;
  if (!isSmoothSegment(last, j)) return false;
  TraceNode *nearNode = nullptr, *targetNode = nullptr;
  if (!checkNodeProximity(last, j, nearNode, targetNode)) return false;
  out = j;
  return true;
}

void ZeroCurveTracer::traceBranch() {
  BranchEnd* end = m_current->m_end;
  end->m_kind = kEndTracing;
  end->m_step = m_size;
  end->m_node = nullptr;
  end->m_targetNode = nullptr;
  end->m_nearNode = m_current->m_start->m_node;
  for (int step = 0; step < kMaxSteps; ++step) {
    const TraceNode* target = end->m_targetNode;
    for (TraceNode* node : m_nodes) {
      if (node == nullptr || (target != nullptr && node->m_group != target->m_group)) continue;
      for (NodeDirection& dir : node->m_directions) {
        if (dir.m_closed || dir.m_end != nullptr) continue;
        end->m_node = node;
        TracePoint j;
        if (connectToNode(*node, dir, end->m_step, j)) {
          dir.m_end = end;
          end->m_kind = kEndReached;
          m_current->m_points.push_back(std::move(j));
          return;
        }
        end->m_node = nullptr;
      }
    }
    TracePoint p;
    if (!advanceStep(p)) {
      end->m_kind = kEndStalled;
      return;
    }
    m_current->m_points.push_back(std::move(p));
  }
}

void ZeroCurveTracer::traceAll() {
  bool any = false;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (TraceNode* node : m_nodes) {
    if (node == nullptr) continue;
    const OdGePoint3d p = point3d(node->m_point);
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], c[k]) : c[k];
      hi[k] = any ? std::max(hi[k], c[k]) : c[k];
    }
    any = true;
  }
  const double diagonal = any ? OdGeVector3d(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]).length() : 0.0;
  m_size = std::max(diagonal, std::max(0.01, 5.0 * m_tolerance));

  for (size_t i = 0; i < m_nodes.size(); ++i) {
    TraceNode* node = m_nodes[i];
    if (node == nullptr) continue;
    node->m_index = static_cast<int>(i);
    if (node->m_radius > 0.1 * m_tolerance) {
      StateVector off;
      if (offsetNodePoint(0.1 * m_tolerance, node->m_radius, *node, off)) {
        const double d = point3d(off).distanceTo(point3d(node->m_point));
        if (d >= 0.5 * m_tolerance && d <= node->m_radius) node->m_offsetPoint = off;
      }
    }
  }
  const double closeCos = std::cos(0.5);
  for (TraceNode* node : m_nodes) {
    if (node == nullptr || node->m_directionsFixed) continue;
    std::vector<std::pair<StateVector, StateVector>> found;
    const int reported = nodeDirections(*node, found, 8);
    const int count = std::min({reported, 8, static_cast<int>(found.size())});
    for (int k = 0; k < count; ++k) {
      const OdGeVector3d v = vector3d(found[k].first);
      bool drop = false;
      for (const NodeDirection& e : node->m_directions) {
        if (!e.m_closed && !e.m_reserved) continue;
        const OdGeVector3d w = vector3d(e.m_dir);
        const double lv = v.length(), lw = w.length();
        if (lv > 0.0 && lw > 0.0 && v.dotProduct(w) / (lv * lw) >= closeCos) drop = true;
      }
      if (drop) continue;
      NodeDirection nd;
      nd.m_dir = found[k].first;
      nd.m_startPoint = found[k].second;
      node->m_directions.push_back(std::move(nd));
    }
  }

  for (TraceNode* node : m_nodes) {
    if (node == nullptr || node->m_kind < 1 || node->m_kind > 3) continue;
    for (size_t k = 0; k < node->m_directions.size(); ++k) {
      NodeDirection& dir = node->m_directions[k];
      if (dir.m_closed || dir.m_end != nullptr) continue;
      TracePoint start = allocPoint();
      start.m_param = 0.0;
      start.m_value = !dir.m_startPoint.empty()      ? dir.m_startPoint
                      : !node->m_offsetPoint.empty() ? node->m_offsetPoint
                                                     : node->m_point;
      start.m_deriv = dir.m_dir;
      TraceBranch* branch = createBranch();
      branch->m_points.push_back(start);
      branch->m_start->m_kind = kEndStart;
      branch->m_start->m_node = node;
      dir.m_end = branch->m_start;
      branch->m_index = static_cast<int>(m_branches.size());
      m_branches.push_back(branch);
      m_current = branch;
      traceBranch();
      while (branch->m_end->m_kind == kEndStalled) {
        ++branch->m_start->m_attempt;
        ++branch->m_end->m_attempt;
        if (branch->m_start->m_attempt >= 3) break;
        branch->m_points.resize(1);
        traceBranch();
      }
      m_current = nullptr;
      if (branch->m_points.size() < 2 || (m_dropStalled && branch->m_end->m_kind == kEndStalled)) {
        branch->m_end->m_kind = kEndDropped;
        m_branches.pop_back();
        dir.m_end = nullptr;
      }
    }
  }
  mergeBranchChains();
}

}  // namespace OdGeZeroCurveTracerNamespace
