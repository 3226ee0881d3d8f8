// Intersections of two arbitrary 3d curves, each restricted to a parameter
// range: recursive subdivision of the two ranges with box rejection, Newton
// refinement of candidates, exclusion boxes around the roots found and a
// final merge of duplicates. Overlaps come from the known (inherited) points
// that the caller hands over.
//
// Set the tolerances and both curves, optionally add inherited points and the
// mode flags, call run once, then read the results.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveIntersection.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesIntersectorPiece.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeCurve3dImpl;

class OdGeCurvesGenericIntersector {
public:
  // Recursion calls of one run beyond which the remaining pairs are given up
  // (the points found so far are kept): near-coincident curves without
  // inherited points would otherwise be subdivided into millions of pairs.
  static constexpr int64_t kCallBudget = 200000;

  OdGeCurvesGenericIntersector();

  void setTolerance(const OdGeTolerance& tol, double paramTol);
  void setCurve(int index, const OdGeCurve3dImpl* curve, const OdGeParamRange& range, bool flag = false);
  void setAnalyticMode(bool value) { m_analyticMode = value; }
  void setInheritedOnly(bool value) { m_inheritedOnly = value; }
  // Tags identify the points to the caller (an integer or an address).
  void addInheritedPoint(double t1, double t2, intptr_t tag);
  void addInheritedPoint(double t1, double t2, intptr_t tag, double pointTol);

  // Throws OdError: eInvalidInput when a tolerance is not positive ("Tolerance
  // is not set") or a curve is missing; eInvalidInput for more than two
  // inherited points at one parameter.
  void run();

  int numPoints() const { return static_cast<int>(m_resultPoints.size()); }
  int numOverlaps() const { return static_cast<int>(m_overlaps.size()); }
  void getOverlap(int i, CurveCurveIntersection& record, intptr_t& tag1, intptr_t& tag2) const;
  void getPoint(int i, CurveCurveIntersection& record) const;
  // Points, then overlaps.
  const std::vector<CurveCurveIntersection>& intersections() const { return m_points; }
  // Diagnostic counters of the last run.
  const std::vector<int32_t>& statistics() const { return m_statistics; }

  // Moves (t1, t2) to a nearby intersection inside the ranges.
  bool refineIntersection(const OdGeParamRange& range1, const OdGeParamRange& range2, double& t1, double& t2,
                          bool useGiven, bool verify);
  // How far, on each curve and each way, the curves stay within the radius
  // around the root (t1, t2).
  ParamBox estimateNeighbourhood(double t1, double t2, double tol, bool wide) const;

private:
  struct InheritedPoint {
    double param1;
    double param2;
    intptr_t tag;
    double pointTol;
    int32_t index;
  };
  struct ParamNode {
    double param;
    intptr_t tag;
    int32_t links[3];
    double lower;
    double upper;
  };

  double tolPoint() const { return m_tol.pointTolerance(); }
  void processInheritedPoints();
  void buildSpans(int i);
  void startSearch(const OdGeCcPiece& p1, const OdGeCcPiece& p2);
  void intersectPieces(const OdGeCcPiece& p1, const OdGeCcPiece& p2, int level1, int level2, int depth);
  void recurseAround(const OdGeCcPiece& p1, const OdGeCcPiece& p2, const ParamBox& box, int level1, int level2,
                     int depth);
  ParamBox registerIntersection(double t1, double t2);
  void mergeIntersections();
  bool mergeTwo(const CurveCurveIntersection& a, const CurveCurveIntersection& b, CurveCurveIntersection& out) const;
  double gapAt(double t1, double t2) const;
  double approxLength(int k, double a, double b) const;
  bool isGeneralKind(const OdGeCurve3dImpl* curve) const;
  bool insideOverlap(int k, double s) const;
  void count(int slot) { ++m_statistics[slot]; }

  OdGeTolerance m_tol{-1.0, -1.0};
  double m_paramTol = -1.0;
  const OdGeCurve3dImpl* m_curves[2] = {nullptr, nullptr};
  OdGeParamRange m_ranges[2];
  bool m_curveFlags[2] = {false, false};
  double m_sizePerParam[2] = {0.0, 0.0};
  int32_t m_baseLevel[2] = {-1, -1};
  bool m_analyticMode = false;
  bool m_isGeneral[2] = {false, false};
  bool m_inheritedOnly = false;
  std::vector<OdGeParamRange> m_searchRanges[2];
  std::vector<SpanBox> m_spans[2];
  std::vector<CurveCurveIntersection> m_points;
  OdGeCcPiece m_rootPieces[2];
  std::vector<ParamBox> m_rootBoxes;
  std::vector<int32_t> m_statistics;
  std::vector<InheritedPoint> m_inheritedPoints;
  std::vector<ParamNode> m_nodes[2];
  std::vector<CurveCurveIntersection> m_resultPoints;
  std::vector<CurveCurveOverlap> m_overlaps;
  int64_t m_calls = 0;
};
