// The policy that turns the best distance of a closest-point search into the
// threshold further candidates must beat, and the box-constrained step that
// keeps a Newton update of a surface search inside the parameter box.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeMinimizationBetterBound {
public:
  virtual ~OdGeMinimizationBetterBound() = default;
  // The threshold for candidates after a best distance d; at or below zero
  // the search ends.
  virtual double betterBound(double d) const = 0;
};

// min(d · factor, d − margin).
class OdGeMinimizationBetterBoundSimple : public OdGeMinimizationBetterBound {
public:
  OdGeMinimizationBetterBoundSimple(double marginValue, double factorValue)
      : margin(marginValue), factor(factorValue) {}
  double betterBound(double d) const override {
    const double a = d * factor, b = d - margin;
    return a < b ? a : b;
  }
  double margin;
  double factor;
};

// The policy of the closest-point entry points: margin |point tolerance|,
// factor 0.9 when relaxed, else 1.0.
inline OdGeMinimizationBetterBoundSimple odGeClosestPointBound(double pointTolerance, bool relaxed) {
  return OdGeMinimizationBetterBoundSimple(pointTolerance < 0 ? -pointTolerance : pointTolerance, relaxed ? 0.9 : 1.0);
}

// The on-entity test of the entry points: tol² strictly above the squared distance.
inline bool odGeIsWithinPointTolerance(double squaredDistance, double pointTolerance) {
  return pointTolerance * pointTolerance > squaredDistance;
}

// (s0, t0) clamped into [a1, b1] × [a2, b2], moved along the clamped side to
// the minimum of |T1(s − s0) + T2(t − t0)|² when the tangents are long enough
// and not nearly perpendicular.
OdGePoint2d odGeClampNewtonStepToBox(const OdGePoint2d& proposed, double a1, double b1, double a2, double b2,
                                     const OdGeVector3d& t1, const OdGeVector3d& t2, double angleTolerance,
                                     double lengthTolerance);
