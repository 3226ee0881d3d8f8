// Classification of a parameter point or box against a region: inside (0),
// outside (1) or on the boundary (2), by the winding number of the region's
// loops around the query.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

#include <functional>
#include <vector>

// Supplies the 2d box of an edge curve over a parameter range, in place of
// the curve's own box.
class OdGeRegionCurveBoxProvider {
public:
  virtual ~OdGeRegionCurveBoxProvider() = default;
  virtual void curveBox(const OdGeRegionCurve2d* curve, double lower, double upper, OdGePoint2d& minPt,
                        OdGePoint2d& maxPt) const = 0;
};

// One meeting of an isoparametric curve with an edge's 3d curve: the
// parameters on both curves, or, for an overlap, the parameter ranges.
struct OdGeRegionIsolineCrossing {
  double isoParam = 0.0;
  double edgeParam = 0.0;
  bool overlap = false;
  double isoRange[2] = {0.0, 0.0};
  double edgeRange[2] = {0.0, 0.0};
};

// Intersects an isoparametric curve with an edge's 3d curve over their
// ranges for the 3d classification path.
class OdGeRegionCurveIntersector {
public:
  virtual ~OdGeRegionCurveIntersector() = default;
  virtual void intersect(const OdGeCurve3dImpl* isoline, const double isoRange[2], const OdGeCurve3dImpl* edge,
                         const double edgeRange[2], double paramTol, double pointTol,
                         std::vector<OdGeRegionIsolineCrossing>& crossings) const = 0;
};

// Steps along a curve away from a point where it meets another curve, until
// it leaves that curve. stillOn(s) tells whether the curve point at step s
// still lies on the other curve (within the caller's tolerance); steps run
// up to maxStep (the room left in the curve's range). From initialStep the
// step is doubled while the point at the doubled step is still on and within
// maxStep, or, when the point at the first step is already off, halved until
// it is on, each at most doublingLimit times; the bracket [onStep, offStep]
// is then bisected (at most bisections times, and no further than the
// doubles can tell apart). False when the curve is still on at maxStep or
// after doublingLimit doublings: it does not leave within its range.
// A non-positive or undefined initialStep throws OdError
// eGeneralModelingFailure "Initial estimate should be positive".
bool findLeavingStep(const std::function<bool(double)>& stillOn, double initialStep, double maxStep, int doublingLimit,
                     int bisections, double& onStep, double& offStep);

class OdGeRegionIndicator {
public:
  // The most curve pieces one classification splits; past it the pieces
  // still near the query count as touching it, as at the deepest split.
  static constexpr int kPieceBudget = 100000;

  OdGeRegionIndicator& setRegion(const OdGeRegionInterface* region) {
    m_region = region;
    return *this;
  }
  OdGeRegionIndicator& setTolerance2d(double tol) {
    m_tolerance2d = tol;
    return *this;
  }

  // The model-space tolerance; a point value of 0 switches the 3d checks off.
  OdGeRegionIndicator& setTolerance3d(const OdGeTolerance& tol) {
    m_tolerance3d = tol;
    return *this;
  }
  const OdGeTolerance& tolerance3d() const { return m_tolerance3d; }
  // Take the 3d path as if the region had asked for it.
  OdGeRegionIndicator& setUse3dAlgorithm(bool on) {
    m_use3dAlgorithm = on;
    return *this;
  }
  bool use3dAlgorithm() const { return m_use3dAlgorithm; }
  OdGeRegionIndicator& setCurveBoxProvider(const OdGeRegionCurveBoxProvider* provider) {
    m_curveBoxProvider = provider;
    return *this;
  }
  const OdGeRegionCurveBoxProvider* curveBoxProvider() const { return m_curveBoxProvider; }
  OdGeRegionIndicator& setCurveIntersector(const OdGeRegionCurveIntersector* intersector) {
    m_curveIntersector = intersector;
    return *this;
  }
  const OdGeRegionCurveIntersector* curveIntersector() const { return m_curveIntersector; }

  // 0 inside, 1 outside, 2 on the boundary. With nonOriented a winding of
  // either sign counts as inside. A NaN point throws eInvalidInput.
  int classifyPoint(const OdGePoint2d& uv, bool nonOriented = false);
  // The winding number of the loops around uv; onBoundary tells whether the
  // boundary passes within the tolerance.
  double windingNumber(const OdGePoint2d& uv, bool& onBoundary);
  // The box against the region: 2 when the boundary meets the box.
  int classifyBox(const OdGeUvBox& box);

private:
  void checkInput(const char* operation);
  bool uses3dPath() const;
  // The 3d path on a surface closed in u or v: crossings of isoparametric
  // curves through the query with the edges' 3d curves.
  int classifyPointInternal3d(const OdGePoint2d& uv, bool closedU, bool closedV);
  // -1 no decision along this isoline, else 0, 1 or 2. On a sphere a
  // latitude beyond a pole is followed on the opposite meridian.
  int classifyAlongIsoline(const OdGePoint2d& query, bool alongU);
  // The parameter interval [lo, hi] of the isoline through the query running
  // along u (alongU) or v, with q, the query's coordinate along it, moved
  // into a full-turn interval by whole turns; periodic tells whether the
  // interval is a whole turn of a closed direction. Spheres: the meridian,
  // latitudes [-pi/2, pi/2]. Tori (u about the axis, v about the tube): a
  // whole turn about the axis; about the tube the part the surface covers
  // where the tube crosses the axis, else a whole turn. Other kinds: the
  // envelope, or past the region's box in open directions. False when the
  // query lies beyond a bounded interval (no isoline to follow).
  bool isolineInterval(bool alongU, double t, double& q, double& lo, double& hi, bool& periodic) const;
  bool use3dChecks() const { return m_tolerance3d.pointTolerance() > 0.0; }
  void curveBox(const OdGeRegionCurve2d* curve, double lo, double hi, OdGePoint2d& minPt, OdGePoint2d& maxPt) const;
  bool edgeNear3d(const OdGeCurve3dImpl* curve, const double range[2], double edgeTol, bool withCurve) const;
  double sumLoops();
  double integrateLoop(int loop, int edgeCount);
  double edgeAngle(const OdGeRegionCurve2d* curve, const double range[2], const OdGeVector2d& displacement,
                   const OdGeCurve3dImpl* curve3d, const double range3d[2], double edgeTol);
  double pieceAngle(const OdGeRegionCurve2d* curve, double lo, double hi, const OdGePoint2d& a, const OdGePoint2d& b,
                    int depth);
  // A box (u range, v range, in the query's frame) keeps away from the query
  // box: its parameter gap exceeds factor × the 2d tolerance and, with a
  // positive 3d tolerance, its estimated model-space distance exceeds
  // factor × the 3d point tolerance plus edgeTol (the largest own tolerance
  // of the edges the box holds).
  bool isBoxAway(const double u[2], const double v[2], double factor, double edgeTol = 0.0) const;
  // A point (in the query's frame) keeps away from the query box by the
  // full tolerances in the same sense.
  bool isPointAway(const OdGePoint2d& p) const;
  double angle(const OdGePoint2d& a, const OdGePoint2d& b) const;

  const OdGeRegionInterface* m_region = nullptr;
  bool m_use3dAlgorithm = false;
  double m_tolerance2d = 0.0;
  OdGeTolerance m_tolerance3d{0.0, 0.0};
  const OdGeRegionCurveBoxProvider* m_curveBoxProvider = nullptr;
  const OdGeRegionCurveIntersector* m_curveIntersector = nullptr;
  const OdGeSurfaceAccess* m_surface = nullptr;
  OdGePoint3d m_image;
  OdGePoint2d m_query;
  // The query box (a point query uses [u, u] × [v, v]): u range, v range.
  double m_box[4] = {0, 0, 0, 0};
  // The query moved against the current edge's displacement.
  OdGePoint2d m_edgeQuery;
  // The current edge's displacement (its curve's frame to the query's).
  OdGeVector2d m_edgeDisp;
  bool m_onBoundary = false;
  bool m_boxMode = false;
  // Curve pieces left to split in this classification.
  int m_pieceBudget = kPieceBudget;
};
