// Records of the curve-surface intersector and the part of its state that
// records points: a candidate point is measured (the stretch of the curve
// that stays on the surface within tolerance around it), optionally refined
// by a golden-section search on the curve-surface distance, and stored.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveIntersection.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/pieces/internal/OdGeCurvePiece.h"
#include "sdk/geometry/pieces/internal/OdGeSurfacePiece.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeRegionInterface;
class OdGeSurfaceImpl;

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

// Context of the width step search. When the point lies on a singular
// boundary of the surface (singularIndex 0: a line u = const that collapses,
// 1: a line v = const), the projections start from base + s * direction
// instead of uv.
struct WidthContext {
  double t0 = 0.0;
  int32_t h = 1;
  const std::vector<CurveSurfaceOverlap>* overlaps = nullptr;
  const OdGeCurve3d* curve = nullptr;
  int32_t singularIndex = -1;
  OdGePoint2d base;
  OdGeVector2d direction;
  const OdGeSurfacePiece* surfacePiece = nullptr;
  const OdGeSurfaceImpl* surface = nullptr;
  const OdGeCurvePiece* curvePiece = nullptr;
  OdGePoint2d uv;
  double searchTol = 0.0;
  double paramTol = 0.0;
};

// Context of the golden-section refinement.
struct GoldenContext {
  const OdGeCurvePiece* curvePiece = nullptr;
  const OdGeCurve3d* curve = nullptr;
  double tolPoint = 0.0;
  double paramTol = 0.0;
  OdGePoint2d startUv;
  const OdGeSurfacePiece* surfacePiece = nullptr;
  const OdGeSurfaceImpl* surface = nullptr;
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
// tolerance of the surface. For a NURBS surface piece a uv on singular
// boundaries of one kind only makes the projections follow the direction in
// which the curve leaves that boundary.
OdGeParamRange pointWidth(const OdGeCurve3d& curve, const OdGeSurfaceImpl& surface, const OdGeCurvePiece& curvePiece,
                          const OdGeSurfacePiece& surfacePiece, double t, const OdGePoint2d& uv,
                          const std::vector<CurveSurfaceOverlap>& overlaps, double sizePerParam, bool widen,
                          const OdGeTolerance& tol, double paramTol);

// The point-recording state of the curve-surface intersector.
class OdGeCurveSurfaceGenericIntersector {
public:
  OdGeCurveSurfaceGenericIntersector() = default;
  // The root pieces may own copies of NURBS data: not copyable.
  OdGeCurveSurfaceGenericIntersector(const OdGeCurveSurfaceGenericIntersector&) = delete;
  OdGeCurveSurfaceGenericIntersector& operator=(const OdGeCurveSurfaceGenericIntersector&) = delete;
  ~OdGeCurveSurfaceGenericIntersector();

  void setTolerance(const OdGeTolerance& tol, double paramTol) {
    m_tol = tol;
    m_paramTol = paramTol;
  }
  // The curve (not owned) over range; a NURBS curve's root piece is its
  // light copy cut to the range.
  void setCurve(const OdGeCurve3d* curve, const OdGeParamRange& range);
  // The surface (not owned) over the box; a NURBS surface's root piece is its
  // light copy cut to the box.
  void setSurface(const OdGeSurfaceImpl* surface, const OdGeParamRange& uRange, const OdGeParamRange& vRange);
  // The region of the parameter plane that trims the surface (not owned);
  // null: the whole box counts.
  void setRegion(const OdGeRegionInterface* region) { m_region = region; }
  void setSizePerParam(double alongCurve) { m_sizePerParam[0] = alongCurve; }

  // Measures the point and stores it unless a covered range holds t or the
  // region (when set) does not hold uv strictly inside. Throws OdError
  // eInvalidInput "Tolerance is not set" when the point or parameter
  // tolerance is not positive, eInvalidInput for a non-finite t or uv, and
  // eInvalidInput when no curve or surface is set.
  OdGeParamRange recordPoint(double t, const OdGePoint2d& uv, bool refine);

  std::vector<OdGeParamRange>& coveredRanges() { return m_coveredRanges; }
  std::vector<CurveSurfaceOverlap>& overlaps() { return m_overlaps; }
  const std::vector<CurveSurfaceIntersection>& points() const { return m_points; }

private:
  OdGeTolerance m_tol{-1.0, -1.0};
  double m_paramTol = -1.0;
  const OdGeCurve3d* m_curve = nullptr;
  const OdGeSurfaceImpl* m_surface = nullptr;
  OdGeParamRange m_curveRange;
  OdGeParamRange m_uRange;
  OdGeParamRange m_vRange;
  const OdGeRegionInterface* m_region = nullptr;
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
  // (span, patch) index pairs whose boxes meet, searched in order.
  std::vector<std::pair<int32_t, int32_t>> m_spanPatchPairs;
  OdGeCurvePiece m_rootCurvePiece;
  OdGeSurfacePiece m_rootSurfacePiece;
  std::vector<OdGeParamRange> m_coveredRanges;
};
