// Common layer of the 3d curves defined over a knot vector: the knots, the
// parameter interval and the periodic flag.
#pragma once

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

class OdGeSplineEnt3dImpl : public OdGeCurve3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeSplineEnt3dImpl)

  OdGeSplineEnt3dImpl() = default;
  OdGeSplineEnt3dImpl(const OdGeSplineEnt3dImpl&) = default;
  // Shares the knot array (copied when either side changes it).
  OdGeSplineEnt3dImpl& operator=(const OdGeSplineEnt3dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSplineEnt3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSplineEnt3d; }
  OdGeEntity3dImpl* copy() const override;
  void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
  void getInterval(OdGeInterval& range) const override { range = m_interval; }
  // The period is endParam - startParam.
  bool isPeriodic(double& period) const override;

  // Whether all control points lie on one line (the line through the first
  // and the last); the line is written on success.
  virtual bool isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  virtual bool isRational() const;
  virtual int degree() const;
  virtual int order() const { return degree() + 1; }
  virtual int numKnots() const { return m_knots.length(); }
  virtual const odGeKnots& knots() const { return m_knots; }
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double startParam() const { return m_interval.lowerBound(); }
  virtual double endParam() const { return m_interval.upperBound(); }
  virtual OdGePoint3d startPoint() const { return evalPoint(startParam()); }
  virtual OdGePoint3d endPoint() const { return evalPoint(endParam()); }
  // The range the knot vector itself defines (eInvalidIndex outside the array).
  virtual double knotStartParam() const;
  virtual double knotEndParam() const;
  virtual bool hasFitData() const;
  // eInvalidIndex outside [0, numKnots).
  virtual double knotAt(int index) const;
  virtual OdGeSplineEnt3dImpl& setKnotAt(int index, double value);
  virtual OdGePoint3d controlPointAt(int index) const;
  virtual OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point);

protected:
  // Mutable: a NURBS curve builds its definition from fit data on demand,
  // inside const queries.
  mutable odGeKnots m_knots{1e-9};
  mutable OdGeInterval m_interval;
  mutable bool m_periodic = false;
};
