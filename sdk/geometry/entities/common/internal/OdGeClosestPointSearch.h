// Closest points of curves and surfaces: a branch-and-bound search over the
// parameter interval (or box) of the entity, polished by Newton steps, and the
// entry points that the curve and surface implementations use for their
// closest-point, parameter-of-point and on-entity queries.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/base/internal/OdGeMinimizationBound.h"

// Closest-point search on a curve. Bounds are (lower, upper) with -1e100 and
// 1e100 for open ends; the work queue holds at most 999 regions and the search
// makes at most 10000 steps.
class OdGeCurveMinimiser {
public:
  // The curve's own interval.
  OdGeCurveMinimiser(const OdGeCurve3dImpl& curve, bool periodic);
  OdGeCurveMinimiser(const OdGeCurve3dImpl& curve, double lower, double upper, bool periodic);
  void start(const OdGePoint3d& point, const OdGeMinimizationBetterBound* bound);
  void run();
  double bestParam() const { return m_bestParam; }
  const OdGePoint3d& bestPoint() const { return m_bestPoint; }
  double bestDistance() const { return m_bestDistance; }

  static constexpr int kMaxRegions = 999;
  static constexpr int kMaxSteps = 10000;

private:
  bool offer(double t, const OdGePoint3d& p);
  void polish(double t);
  const OdGeCurve3dImpl& m_curve;
  double m_lower, m_upper;
  bool m_periodic;
  OdGePoint3d m_point;
  const OdGeMinimizationBetterBound* m_bound = nullptr;
  double m_threshold = 1e100;
  double m_bestParam = 0.0;
  OdGePoint3d m_bestPoint;
  double m_bestDistance = 1e100;
};

// The same over a parameter box with closed-in-u and closed-in-v flags.
class OdGeSurfaceMinimiser {
public:
  OdGeSurfaceMinimiser(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower, double vUpper,
                       bool closedInU, bool closedInV);
  void start(const OdGePoint3d& point, const OdGeMinimizationBetterBound* bound);
  void run();
  const OdGePoint2d& bestParam() const { return m_bestParam; }
  const OdGePoint3d& bestPoint() const { return m_bestPoint; }
  double bestDistance() const { return m_bestDistance; }

  static constexpr int kMaxRegions = 999;
  static constexpr int kMaxSteps = 10000;

private:
  bool offer(const OdGePoint2d& uv, const OdGePoint3d& p);
  void polish(const OdGePoint2d& uv);
  const OdGeSurfaceImpl& m_surface;
  double m_lo[2], m_hi[2];
  bool m_closed[2];
  OdGePoint3d m_point;
  const OdGeMinimizationBetterBound* m_bound = nullptr;
  double m_threshold = 1e100;
  OdGePoint2d m_bestParam;
  OdGePoint3d m_bestPoint;
  double m_bestDistance = 1e100;
};

// The closest point of the curve (within range, or the curve's interval);
// param receives its parameter. relaxed stops once no region promises a ten
// per cent improvement.
OdGePoint3d odGeCurveClosestPoint(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, double& param,
                                  const OdGeInterval* range, bool relaxed,
                                  const OdGeTolerance& tol = odGeGlobalTolerance);
double odGeCurveParamOf(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, const OdGeInterval* range,
                        const OdGeTolerance& tol = odGeGlobalTolerance);
// True when the nearest point is strictly closer than the point tolerance.
bool odGeCurveIsOnWithParam(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, double& param,
                            const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance);

// The same for 2d curves: the search runs on the curve carried on the XY plane
// (the curve is referred to, not copied), so 2d and 3d curves share one
// minimiser.
OdGePoint2d odGeCurve2dClosestPoint(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, double& param,
                                    const OdGeInterval* range, bool relaxed,
                                    const OdGeTolerance& tol = odGeGlobalTolerance);
double odGeCurve2dParamOf(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, const OdGeInterval* range,
                          const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeCurve2dIsOnWithParam(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, double& param,
                              const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance);

OdGePoint3d odGeSurfaceClosestPoint(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, OdGePoint2d& uv,
                                    const OdGeUvBox* box, bool relaxed, const OdGeTolerance& tol = odGeGlobalTolerance);
// (0, 0) when nothing was found.
OdGePoint2d odGeSurfaceParamOf(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, const OdGeUvBox* box,
                               const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeSurfaceIsOnWithParam(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, OdGePoint2d& uv,
                              const OdGeUvBox* box, const OdGeTolerance& tol = odGeGlobalTolerance);
