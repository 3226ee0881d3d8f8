// Records of the curve-surface intersector and the part of its state that
// records points: a candidate point is measured (the stretch of the curve
// that stays on the surface within tolerance around it), optionally refined
// by a golden-section search on the curve-surface distance, and stored.
#ifndef ODGECURVESURFACEINTERSECTION_H_INCLUDED
#define ODGECURVESURFACEINTERSECTION_H_INCLUDED

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "OdGeCurveCurveIntersection.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeTol.h"

class OdGeCurve2d;
class OdGeCurve3dImpl;
class OdGeSurfaceAccess;

// One result: a point (param, uv, its width in range) or an overlap (the
// stretch of the curve in the surface, with its image in the uv plane).
struct CurveSurfaceIntersection {
  OdGePoint2d uv{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double param = std::numeric_limits<double>::infinity();
  OdGeParamRange range;
  uint8_t isReversed = 0;
  // Owned by the record (shared between its copies).
  std::shared_ptr<OdGeCurve2d> uvCurve;
  OdGeParamRange uvRange;
};

struct CurveSurfaceOverlap : CurveSurfaceIntersection {
  intptr_t tag1 = 0;
  intptr_t tag2 = 0;
  int32_t spanIndex = -1;
};

// A point where the caller knows the curve meets the surface.
struct KnownPoint {
  double param = 0.0;
  OdGePoint2d uv;
  OdGePoint3d point;
  intptr_t tag = 0;
  double tolerance = 0.0;
  uint8_t isRangeEnd = 0;
  int32_t index = -1;
};

struct EdgeHint {
  intptr_t tag1 = 0;
  intptr_t tag2 = 0;
  int32_t spanIndex = -1;
};

struct PatchBox {
  OdGeParamRange uRange;
  OdGeParamRange vRange;
  OdGeExtents3d extents;
};

// Throws OdError eInvalidInput "Curve-surface overlapping without UV-curve"
// for a null uv curve.
CurveSurfaceIntersection makeOverlapResult(const OdGeParamRange& range, const OdGeParamRange& uvRange,
                                           const std::shared_ptr<OdGeCurve2d>& uvCurve, bool reversed);
CurveSurfaceIntersection makePointResult(double param, const OdGePoint2d& uv);

// The curve restricted to a range, as the width and refinement steps see it.
struct OdGeCsCurvePiece {
  const OdGeCurve3dImpl* curve = nullptr;
  OdGeParamRange range;
  // False when t lies outside the range by more than paramTol.
  bool evaluate(double t, int n, OdGeVector3d* out, double paramTol) const;
};

// The surface restricted to a parameter box.
struct OdGeCsSurfacePiece {
  const OdGeSurfaceAccess* surface = nullptr;
  OdGeParamRange uRange;
  OdGeParamRange vRange;
  // False when uv lies outside the box by more than the tolerances.
  bool evaluate(const OdGePoint2d& uv, OdGePoint3d& point, double uTol, double vTol) const;
  // Gauss-Newton from uv (updated, kept in the box), at most maxSteps steps;
  // true as soon as an iterate lies within tolerance of the point.
  bool projectPoint(const OdGePoint3d& point, double tolerance, OdGePoint2d& uv, int maxSteps) const;
  // The same after a coarse grid search for the start.
  bool projectPointFull(const OdGePoint3d& point, double tolerance, OdGePoint2d& uv) const;
};

// Context of the width step search.
struct WidthContext {
  double t0 = 0.0;
  int32_t h = 1;
  const std::vector<CurveSurfaceOverlap>* overlaps = nullptr;
  const OdGeCsCurvePiece* curvePiece = nullptr;
  const OdGeCsSurfacePiece* surfacePiece = nullptr;
  OdGePoint2d uv;
  double searchTol = 0.0;
  double paramTol = 0.0;
};

// Context of the golden-section refinement.
struct GoldenContext {
  const OdGeCsCurvePiece* curvePiece = nullptr;
  const OdGeCsSurfacePiece* surfacePiece = nullptr;
  double tolPoint = 0.0;
  double paramTol = 0.0;
  OdGePoint2d startUv;
  OdGePoint2d lastUv;
};

// Growth by doubling, shrinking by halving and bisection of the step that
// leaves the surface. Throws OdError eGeneralModelingFailure "Initial estimate
// should be positive" for initial <= 0.
void stepSearch(double initial, const WidthContext& context, int bisections, double& goodStep, double& badStep,
                int maxSteps);

// Distance of the curve point at t from the surface piece; 1e100 on failure.
double distanceAtParam(GoldenContext& context, double t);

// Minimises distanceAtParam over [a, b]; the out pointers may be null.
double goldenSectionSearch(double a, double b, GoldenContext& context, int iterations, double* bestParam,
                           double* finalA, double* finalB);

// The stretch of the curve around t that stays within the (widened) point
// tolerance of the surface.
OdGeParamRange pointWidth(const OdGeCsCurvePiece& curvePiece, const OdGeCsSurfacePiece& surfacePiece, double t,
                          const OdGePoint2d& uv, const std::vector<CurveSurfaceOverlap>& overlaps,
                          double sizePerParam, bool widen, const OdGeTolerance& tol, double paramTol);

// The point-recording state of the curve-surface intersector.
class OdGeCurveSurfaceGenericIntersector {
 public:
  void setTolerance(const OdGeTolerance& tol, double paramTol) {
    m_tol = tol;
    m_paramTol = paramTol;
  }
  void setCurve(const OdGeCurve3dImpl* curve, const OdGeParamRange& range);
  void setSurface(const OdGeSurfaceAccess* surface, const OdGeParamRange& uRange, const OdGeParamRange& vRange);
  void setSizePerParam(double alongCurve) { m_sizePerParam[0] = alongCurve; }

  // Measures the point and stores it unless a covered range holds t. Throws
  // OdError eInvalidInput "Tolerance is not set" when the point or parameter
  // tolerance is not positive.
  OdGeParamRange recordPoint(double t, const OdGePoint2d& uv, bool refine);

  std::vector<OdGeParamRange>& coveredRanges() { return m_coveredRanges; }
  std::vector<CurveSurfaceOverlap>& overlaps() { return m_overlaps; }
  const std::vector<CurveSurfaceIntersection>& points() const { return m_points; }

 private:
  OdGeTolerance m_tol{-1.0, -1.0};
  double m_paramTol = -1.0;
  const OdGeCurve3dImpl* m_curve = nullptr;
  const OdGeSurfaceAccess* m_surface = nullptr;
  OdGeParamRange m_curveRange;
  OdGeParamRange m_uRange;
  OdGeParamRange m_vRange;
  double m_sizePerParam[3] = {0.0, 0.0, 0.0};
  int32_t m_baseLevel[3] = {0, 0, 0};
  bool m_knownSpansOnly = false;
  std::vector<KnownPoint> m_knownPoints;
  std::vector<EdgeHint> m_edgeHints;
  std::vector<CurveSurfaceOverlap> m_overlaps;
  std::vector<CurveSurfaceIntersection> m_points;
  std::vector<OdGeParamRange> m_searchRanges;
  std::vector<SpanBox> m_spans;
  std::vector<PatchBox> m_patches;
  OdGeCsCurvePiece m_rootCurvePiece;
  OdGeCsSurfacePiece m_rootSurfacePiece;
  std::vector<OdGeParamRange> m_coveredRanges;
};

#endif  // ODGECURVESURFACEINTERSECTION_H_INCLUDED
