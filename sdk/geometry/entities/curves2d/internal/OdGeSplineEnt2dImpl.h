// Common layer of the 2d curves defined over a knot vector: the knots, the
// parameter interval and the periodic flag, and the spline queries that
// follow from them alone. Queries that need the curve's shape (degree,
// control points, rational flag, fit data, continuity) report not
// implemented here; the derived curves answer them.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

class OdGeSplineEnt2dImpl : public OdGeCurve2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeSplineEnt2dImpl)

  OdGeSplineEnt2dImpl() = default;
  OdGeSplineEnt2dImpl(const OdGeSplineEnt2dImpl&) = default;
  // Shares the knot array (copied when either side changes it).
  OdGeSplineEnt2dImpl& operator=(const OdGeSplineEnt2dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSplineEnt2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSplineEnt2d; }
  OdGeEntity2dImpl* copy() const override;
  void getInterval(OdGeInterval& range) const override { range = m_interval; }
  // The period is endParam - startParam; false (period untouched) when the
  // curve is not periodic.
  bool isPeriodic(double& period) const override;
  // Whether all control points lie on the line through the first and the
  // last (false for a closed curve); the line is written on success.
  bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  virtual bool isRational() const;
  virtual int degree() const;
  virtual int order() const { return degree() + 1; }
  virtual int numKnots() const { return m_knots.length(); }
  virtual const odGeKnots& knots() const { return m_knots; }
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double startParam() const { return m_interval.lowerBound(); }
  virtual double endParam() const { return m_interval.upperBound(); }
  virtual OdGePoint2d startPoint() const { return evalPoint(startParam()); }
  virtual OdGePoint2d endPoint() const { return evalPoint(endParam()); }
  virtual bool hasFitData() const;
  // eInvalidIndex outside [0, numKnots).
  virtual double knotAt(int index) const;
  virtual OdGeSplineEnt2dImpl& setKnotAt(int index, double value);
  virtual OdGePoint2d controlPointAt(int index) const;
  virtual OdGeSplineEnt2dImpl& setControlPointAt(int index, const OdGePoint2d& point);

protected:
  odGeKnots m_knots{1e-9};
  OdGeInterval m_interval;
  bool m_periodic = false;
};
