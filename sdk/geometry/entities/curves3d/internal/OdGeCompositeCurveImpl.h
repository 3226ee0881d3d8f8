// Composite curves: a chain of component curves treated as one curve,
// parametrised by arc length from 0 at the start of the first component to
// the summed component lengths at the end of the last. One template serves
// the 3d and the 2d chain.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2dPtrArray.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3dPtrArray.h"

typedef OdArray<OdGeInterval> OdGeIntervalArray;

struct OdGeCompositeCurve3dTraits {
  typedef OdGeCurve3dImpl CurveImpl;
  typedef OdGeEntity3dImpl EntityImpl;
  typedef OdGeEntity3d Entity;
  typedef OdGeCurve3d Curve;
  typedef OdGeCurve3dPtr CurvePtr;
  typedef OdGeCurve3dPtrArray CurveArray;
  typedef OdGePoint3d Point;
  typedef OdGeVector3d Vector;
  typedef OdGePoint3dArray PointArray;
  typedef OdGeExtents3d Extents;
  typedef OdGeMatrix3d Matrix;
  static constexpr OdGe::EntityKind kLineSeg = OdGe::kLineSeg3d;
  static constexpr OdGe::EntityKind kCircArc = OdGe::kCircArc3d;
  static constexpr OdGe::EntityKind kEllipArc = OdGe::kEllipArc3d;
  // A public curve owning impl (null for null).
  static Curve* wrap(CurveImpl* impl);
  // The chain of a default composite: the segment from the origin to (1, 0, 0).
  static CurvePtr defaultComponent();
};

struct OdGeCompositeCurve2dTraits {
  typedef OdGeCurve2dImpl CurveImpl;
  typedef OdGeEntity2dImpl EntityImpl;
  typedef OdGeEntity2d Entity;
  typedef OdGeCurve2d Curve;
  typedef OdGeCurve2dPtr CurvePtr;
  typedef OdGeCurve2dPtrArray CurveArray;
  typedef OdGePoint2d Point;
  typedef OdGeVector2d Vector;
  typedef OdGePoint2dArray PointArray;
  typedef OdGeExtents2d Extents;
  typedef OdGeMatrix2d Matrix;
  static constexpr OdGe::EntityKind kLineSeg = OdGe::kLineSeg2d;
  static constexpr OdGe::EntityKind kCircArc = OdGe::kCircArc2d;
  static constexpr OdGe::EntityKind kEllipArc = OdGe::kEllipArc2d;
  static Curve* wrap(CurveImpl* impl);
  // The segment from (0, 0) to (1, 0).
  static CurvePtr defaultComponent();
};

template <class Traits>
class OdGeCompositeCurveImpl : public Traits::CurveImpl {
public:
  typedef typename Traits::CurveImpl CurveImpl;
  typedef typename Traits::EntityImpl EntityImpl;
  typedef typename Traits::Entity Entity;
  typedef typename Traits::CurvePtr CurvePtr;
  typedef typename Traits::CurveArray CurveArray;
  typedef typename Traits::Point Point;
  typedef typename Traits::Vector Vector;
  typedef typename Traits::PointArray PointArray;
  typedef typename Traits::Extents Extents;
  typedef typename Traits::Matrix Matrix;

  // One line segment from the origin along the x axis, length 1.
  OdGeCompositeCurveImpl();
  // Shares the list.
  explicit OdGeCompositeCurveImpl(const CurveArray& curves);
  // Every component copied; lengths and component intervals shared.
  OdGeCompositeCurveImpl(const OdGeCompositeCurveImpl& source);
  OdGeCompositeCurveImpl& operator=(const OdGeCompositeCurveImpl& source);

  bool isEqualTo(const EntityImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Transforms every component, then refreshes (the full interval returns).
  OdGeCompositeCurveImpl& transformBy(const Matrix& xfm) override;

  void getInterval(OdGeInterval& range) const override { range = m_interval; }
  OdGeCompositeCurveImpl& reverseParam() override;
  // Refused (false) unless bounded at both ends.
  bool setInterval(const OdGeInterval& range) override;
  OdGeCompositeCurveImpl& setInterval() override;

  // The nearest of the components' closest points within the range.
  Point closestPointTo(const Entity* owner, const Point& point, double* param, const OdGeInterval* range,
                       const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using CurveImpl::closestPointTo;
  // The nearest pair over the components.
  void getClosestPointToCurve(const Entity* owner, const CurveImpl& other, double& thisParam, double& otherParam,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  Extents& getGeomExtents(Extents& extents, const OdGeInterval& range, const Matrix* matrix = nullptr) const override;
  bool isOnWithParam(const Entity* owner, const Point& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The component whose clamped parameter of the point lies nearest.
  double paramOf(const Entity* owner, const Point& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const Entity* owner, const Point& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double&) const override { return false; }
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  // Two copies of the whole chain with the windows [lower, p] and [p, upper];
  // none when p lies outside the interval.
  void getSplitCurves(double param, CurveImpl*& piece1, CurveImpl*& piece2) const override;
  bool hasStartPoint(Point& point) const override;
  bool hasEndPoint(Point& point) const override;
  // Derivatives with respect to arc length; more than two throw
  // eNotImplementedYet.
  void evaluate(double param, int n, Vector* values) const override;
  void appendSamplePoints(double from, double to, double deviation, PointArray& points,
                          OdGeDoubleArray* params) const override;

  const CurveArray& componentArray() const { return m_components; }
  void copyComponentList(CurveArray& curves) const { curves = m_components; }
  // count copies of the given curves (null entries skipped).
  void assignComponentCopies(const typename Traits::Curve* const* curves, int count);
  void shareComponentList(const CurveArray& curves);
  // Composite parameter to (component index, component parameter); index -1
  // without components.
  double toComponentParam(double param, int& index) const;
  // The composite parameter of a component parameter; an index outside the
  // chain reports eInvalidInput (then eInvalidIndex is thrown).
  double fromComponentParam(double param, int index) const;

protected:
  // Lengths and intervals of the components; zero-length lines and arcs (and
  // null entries) are dropped; the interval becomes [0, total].
  void refreshComponents();
  // A new object of the concrete class, a copy of this one.
  virtual OdGeCompositeCurveImpl* copyComposite() const = 0;

private:
  const CurveImpl& component(int i) const;
  double totalLength() const;
  double lengthBefore(int i) const;

  CurveArray m_components;
  OdGeDoubleArray m_lengths;
  OdGeIntervalArray m_componentIntervals;
  OdGeInterval m_interval;
};

extern template class OdGeCompositeCurveImpl<OdGeCompositeCurve3dTraits>;
extern template class OdGeCompositeCurveImpl<OdGeCompositeCurve2dTraits>;

class OdGeCompositeCurve3dImpl : public OdGeCompositeCurveImpl<OdGeCompositeCurve3dTraits> {
public:
  ODGE_POOLED_OPERATORS(OdGeCompositeCurve3dImpl)

  OdGeCompositeCurve3dImpl() = default;
  explicit OdGeCompositeCurve3dImpl(const OdGeCurve3dPtrArray& curves) : OdGeCompositeCurveImpl(curves) {}
  OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl&) = default;
  OdGeCompositeCurve3dImpl& operator=(const OdGeCompositeCurve3dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCompositeCrv3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCompositeCrv3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeCompositeCurve3dImpl(*this); }

protected:
  OdGeCompositeCurveImpl* copyComposite() const override { return new OdGeCompositeCurve3dImpl(*this); }
};

class OdGeCompositeCurve2dImpl : public OdGeCompositeCurveImpl<OdGeCompositeCurve2dTraits> {
public:
  ODGE_POOLED_OPERATORS(OdGeCompositeCurve2dImpl)

  OdGeCompositeCurve2dImpl() = default;
  explicit OdGeCompositeCurve2dImpl(const OdGeCurve2dPtrArray& curves) : OdGeCompositeCurveImpl(curves) {}
  OdGeCompositeCurve2dImpl(const OdGeCompositeCurve2dImpl&) = default;
  OdGeCompositeCurve2dImpl& operator=(const OdGeCompositeCurve2dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCompositeCrv2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCompositeCrv2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeCompositeCurve2dImpl(*this); }

protected:
  OdGeCompositeCurveImpl* copyComposite() const override { return new OdGeCompositeCurve2dImpl(*this); }
};
