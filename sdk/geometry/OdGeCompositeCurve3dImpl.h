// Composite curve in 3d: a chain of component curves treated as one curve,
// parametrised by arc length from 0 at the start of the first component to
// the summed component lengths at the end of the last.
#ifndef ODGECOMPOSITECURVE3DIMPL_H_INCLUDED
#define ODGECOMPOSITECURVE3DIMPL_H_INCLUDED

#include "OdGeCurve3d.h"
#include "OdGeCurve3dImpl.h"
#include "OdGeCurve3dPtrArray.h"

typedef OdArray<OdGeInterval> OdGeIntervalArray;

class OdGeCompositeCurve3dImpl : public OdGeCurve3dImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGeCompositeCurve3dImpl)

  // One line segment from the origin to (1, 0, 0).
  OdGeCompositeCurve3dImpl();
  // Shares the list.
  explicit OdGeCompositeCurve3dImpl(const OdGeCurve3dPtrArray& curves);
  // Every component copied; lengths and component intervals shared.
  OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl& source);
  OdGeCompositeCurve3dImpl& operator=(const OdGeCompositeCurve3dImpl& source);

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCompositeCrv3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCompositeCrv3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeCompositeCurve3dImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Transforms every component, then refreshes (the full interval returns).
  OdGeCompositeCurve3dImpl& transformBy(const OdGeMatrix3d& xfm) override;

  void getInterval(OdGeInterval& range) const override { range = m_interval; }
  OdGeCompositeCurve3dImpl& reverseParam() override;
  // Refused (false) unless bounded at both ends.
  bool setInterval(const OdGeInterval& range) override;
  OdGeCompositeCurve3dImpl& setInterval() override;

  // The nearest of the components' closest points within the range.
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeCurve3dImpl::closestPointTo;
  // The nearest pair over the components.
  void getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& thisParam,
                              double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The component whose clamped parameter of the point lies nearest.
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double&) const override { return false; }
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  // Two copies of the whole chain with the windows [lower, p] and [p, upper];
  // none when p lies outside the interval.
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  // Derivatives with respect to arc length; more than two throw
  // eNotImplementedYet.
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;

  const OdGeCurve3dPtrArray& componentArray() const { return m_components; }
  void copyComponentList(OdGeCurve3dPtrArray& curves) const { curves = m_components; }
  // count copies of the given curves (null entries skipped).
  void assignComponentCopies(const OdGeCurve3d* const* curves, int count);
  void shareComponentList(const OdGeCurve3dPtrArray& curves);
  // Composite parameter to (component index, component parameter); index -1
  // without components.
  double toComponentParam(double param, int& index) const;
  // The composite parameter of a component parameter; an index outside the
  // chain reports eInvalidInput (then eInvalidIndex is thrown).
  double fromComponentParam(double param, int index) const;

 private:
  // Lengths and intervals of the components; zero-length lines and arcs (and
  // null entries) are dropped; the interval becomes [0, total].
  void refreshComponents();
  const OdGeCurve3dImpl& component(int i) const;
  double totalLength() const;
  double lengthBefore(int i) const;

  OdGeCurve3dPtrArray m_components;
  OdGeDoubleArray m_lengths;
  OdGeIntervalArray m_componentIntervals;
  OdGeInterval m_interval;
};

#endif  // ODGECOMPOSITECURVE3DIMPL_H_INCLUDED
