// Point parameters: the Newton refiner of curves that live in the parameter
// space of a surface, the parameter of an approach direction at a singular
// surface edge, and the closest angle on an ellipse.
#pragma once

#include <cstdint>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve2dImpl;
class OdGeSurfaceAccess;

// Settings of the refiner; all comparisons use the squares of the distances.
struct OdGeRefinerSettings {
  double nearDist = 0.0;
  double stopDist = 0.0;
  double minRatio = 2.0;
  int minIterations = 2;
  int maxNearHits = 2;
  double divergeFactor = 100000.0;
};

// Newton steps on t for the composed curve C(t) = S(c(t)) towards a target
// point, within [lower, upper].
class OdGeCurveOnSurfaceRefiner {
public:
  // What the refiner asks of the parameter-space curve.
  class Curve2d {
  public:
    virtual ~Curve2d() = default;
    virtual OdGePoint2d evaluate(double t, OdGeVector2d& derivative) const = 0;
  };

  // Stop reasons.
  enum Status : uint32_t {
    kStopped = 0x200,         // diverged, stopped decreasing or ran out of iterations
    kStalledAtBound = 0x210,  // the step did not move t
    kNearHits = 0x10000,      // too many steps within nearDist
    kStalledNear = 0x10010,   // the step did not move t after a near hit
    kReachedStop = 0x20000,   // within stopDist
  };
  // Iterations at most; the refiner stops with kStopped after them.
  static constexpr int kMaxIterations = 200;

  OdGeCurveOnSurfaceRefiner(const OdGeSurfaceAccess& surface, const Curve2d& curve, const OdGePoint3d& target,
                            double lower, double upper)
      : m_surface(surface), m_curve(curve), m_target(target), m_lower(lower), m_upper(upper) {}

  // t is moved by the steps; bestT and bestDist give the nearest point found.
  uint32_t refine(double& t, double& bestT, double& bestDist, const OdGeRefinerSettings& settings) const;

private:
  double clamp(double t) const;
  const OdGeSurfaceAccess& m_surface;
  const Curve2d& m_curve;
  OdGePoint3d m_target;
  double m_lower;
  double m_upper;
};

// What the periodic search asks of a curve in a surface's parameter space.
class OdGePeriodicSearchCurve2d : public OdGeCurveOnSurfaceRefiner::Curve2d {
public:
  // 2d box of the curve over range.
  virtual void extents(const OdGeInterval& range, OdGePoint2d& minPt, OdGePoint2d& maxPt) const = 0;
  // Parameter of a point near the curve within range (tolerance 1e-10; the
  // closest-point search for elliptical arcs).
  virtual double paramOf(const OdGePoint2d& point, const OdGeInterval& range) const = 0;
};

// The point lies on the surface at uv; uv and param become the curve's point
// and parameter found through the periodic image of uv nearest to the curve
// (whole shifts meeting the curve's box widened by a tenth of a period, at
// most 4 each way from the nearest one).
void odGeBestParamOverPeriods(const OdGeSurfaceAccess& surface, const OdGePeriodicSearchCurve2d& curve,
                              const OdGeInterval& interval, const OdGePoint3d& point, OdGePoint2d& uv, double& param,
                              double tol);

// The same search over a parameter-space curve of the library (elliptical
// arcs through their closest-point search, other curves through their ranged
// parameter-of-point operation, both with tolerance 1e-10).
void odGeBestParamOverPeriods(const OdGeSurfaceAccess& surface, const OdGeCurve2dImpl& curve,
                              const OdGeInterval& interval, const OdGePoint3d& point, OdGePoint2d& uv, double& param,
                              double tol);

// Where parameter index (0 u, 1 v) of the surface degenerates at pole, the
// value of the other parameter at which the surface leaves the edge in the
// given direction: 17 samples over the other parameter's envelope, refined
// between the neighbours of the best one. Returns the (u, v) step, zero except
// at index, where it is the projection length of the direction (negated with
// negate); the edge parameter through edgeParam.
OdGeVector2d odGeParamFromPoleDirection(OdGeVector2d& step, const OdGeSurfaceAccess& surface, const OdGePoint2d& pole,
                                        const OdGeVector3d& direction, int index, bool negate, double& edgeParam);

// The angle in [start, end] (taken in the period window centred on its
// middle) of the point of the ellipse (a cos θ, b sin θ) nearest to (x, y).
double odGeEllipseClosestAngle(double a, double b, double x, double y, double start, double end);
