// Inherited points of the curve-curve intersector: points the caller knows
// already are sorted into per-curve nodes, the stretches between shared
// points where the curves coincide become overlaps, and the ranges still to
// search are cut out around them.
#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"

namespace {

bool nodesMatch(const int32_t* a, const int32_t* b) {
  for (int i = 0; a[i] >= 0 && i < 2; ++i)
    for (int j = 0; b[j] >= 0 && j < 2; ++j)
      if (a[i] == b[j]) return true;
  return false;
}

}  // namespace

void OdGeCurvesGenericIntersector::processInheritedPoints() {
  for (int k = 0; k < 2; ++k) {
    m_nodes[k].clear();
    bool atLower = false, atUpper = false;
    for (const InheritedPoint& p : m_inheritedPoints) {
      const double t = k == 0 ? p.param1 : p.param2;
      if (t == m_ranges[k].lower) atLower = true;
      if (t == m_ranges[k].upper) atUpper = true;
    }
    if (!atLower) m_nodes[k].push_back({m_ranges[k].lower, 0, {-1, -1, -1}, 1e100, -1e100});
    if (!atUpper) m_nodes[k].push_back({m_ranges[k].upper, 0, {-1, -1, -1}, 1e100, -1e100});
  }
  for (const InheritedPoint& p : m_inheritedPoints) {
    for (int k = 0; k < 2; ++k) {
      const double t = k == 0 ? p.param1 : p.param2;
      auto it = std::find_if(m_nodes[k].begin(), m_nodes[k].end(), [t](const ParamNode& n) { return n.param == t; });
      if (it == m_nodes[k].end()) {
        m_nodes[k].push_back({t, p.tag, {-1, -1, -1}, 1e100, -1e100});
        it = m_nodes[k].end() - 1;
      }
      if (it->links[1] >= 0) odGeThrowCodedError(eInvalidInput, "crv-crv inters: >2 inh pts with same param");
      it->links[it->links[0] >= 0 ? 1 : 0] = p.index;
    }
  }
  for (int k = 0; k < 2; ++k)
    std::stable_sort(m_nodes[k].begin(), m_nodes[k].end(),
                     [](const ParamNode& a, const ParamNode& b) { return a.param < b.param; });

  std::vector<char> covered[2];
  for (int k = 0; k < 2; ++k) covered[k].assign(m_nodes[k].size(), 0);
  const std::vector<ParamNode>& n1 = m_nodes[0];
  const std::vector<ParamNode>& n2 = m_nodes[1];
  for (size_t a = 0; a + 1 < n1.size(); ++a) {
    for (size_t b = 0; b + 1 < n2.size(); ++b) {
      const bool same = nodesMatch(n1[a].links, n2[b].links) && nodesMatch(n1[a + 1].links, n2[b + 1].links);
      const bool opposite = nodesMatch(n1[a].links, n2[b + 1].links) && nodesMatch(n1[a + 1].links, n2[b].links);
      if (!same && !opposite) continue;
      if (!(std::fabs(n1[a + 1].param - n1[a].param) >= m_paramTol) ||
          !(std::fabs(n2[b + 1].param - n2[b].param) >= m_paramTol))
        continue;
      const OdGeParamRange r1(n1[a].param, n1[a + 1].param), r2(n2[b].param, n2[b + 1].param);
      const int sense = OdGeCcPiece(m_curves[0], r1).overlapWith(OdGeCcPiece(m_curves[1], r2), tolPoint(), 11);
      if (sense == 0) continue;
      m_overlaps.push_back(CurveCurveOverlap(CurveCurveIntersection(r1, r2, sense < 0), n1[a].tag, n1[a + 1].tag));
      if (!(m_analyticMode && m_isGeneral[1])) covered[0][a] = 1;
      if (!(m_analyticMode && m_isGeneral[0])) covered[1][b] = 1;
    }
  }

  for (int k = 0; k < 2; ++k) {
    for (ParamNode& node : m_nodes[k]) {
      node.lower = node.upper = node.param;
      if (node.links[0] < 0 || (m_analyticMode && m_isGeneral[1 - k])) continue;
      for (int l = 0; l < 2 && node.links[l] >= 0; ++l) {
        const InheritedPoint& p = m_inheritedPoints[node.links[l]];
        const ParamBox box = estimateNeighbourhood(p.param1, p.param2, std::max(tolPoint(), p.pointTol), true);
        const OdGeParamRange& r = k == 0 ? box.range1 : box.range2;
        node.lower = std::min(node.lower, r.lower);
        node.upper = std::max(node.upper, r.upper);
      }
    }
    const std::vector<ParamNode>& nodes = m_nodes[k];
    for (size_t n = 0; n + 1 < nodes.size(); ++n) {
      if (covered[k][n]) continue;
      if (nodes[n + 1].lower - nodes[n].upper > m_paramTol)
        m_searchRanges[k].push_back(OdGeParamRange(nodes[n].upper, nodes[n + 1].lower));
    }
  }
}
