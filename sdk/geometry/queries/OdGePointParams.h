// Parameters of points: the closest angle on an ellipse within an angular
// range, and the Newton refiner of a curve that lives in a surface's
// parameter space.
#ifndef ODGEPOINTPARAMS_H_INCLUDED
#define ODGEPOINTPARAMS_H_INCLUDED

#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeSurfaceAccess.h"
#include "OdGeVector2d.h"

// The angle θ in [start, end] whose ellipse point (a cos θ, b sin θ) is
// nearest to (x, y), given in the ellipse's own frame.
double odGeEllipseClosestAngle(double a, double b, double x, double y, double start, double end);

// A curve in parameter space with its first derivative.
class OdGeParamCurve2d {
 public:
  virtual ~OdGeParamCurve2d() = default;
  virtual void evaluate(double t, OdGePoint2d& point, OdGeVector2d& derivative) const = 0;
};

struct OdGeRefinerSettings {
  double nearDist = 0.0;
  double stopDist = 0.0;
  double minRatio = 2.0;
  int minIterations = 2;
  int maxNearHits = 2;
  double divergeFactor = 100000.0;
};

// Newton steps on C(t) = S(c(t)) towards a target point, clamped to [lower,
// upper]. Status: 0x20000 reached stopDist, 0x10000 too many near hits,
// 0x10010 or 0x210 stalled at a bound, 0x200 diverged, stopped decreasing or
// ran 200 iterations.
class OdGeCurveOnSurfaceRefiner {
 public:
  OdGeCurveOnSurfaceRefiner(const OdGeSurfaceAccess& surface, const OdGeParamCurve2d& curve, const OdGePoint3d& target,
                            double lower, double upper)
      : m_surface(surface), m_curve(curve), m_target(target), m_lower(lower), m_upper(upper) {}
  int refine(double& t, double& bestParam, double& bestDist, const OdGeRefinerSettings& settings) const;

 private:
  const OdGeSurfaceAccess& m_surface;
  const OdGeParamCurve2d& m_curve;
  OdGePoint3d m_target;
  double m_lower, m_upper;
};

#endif  // ODGEPOINTPARAMS_H_INCLUDED
