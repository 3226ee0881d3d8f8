// A curve that lives outside the geometry library (a modeler's curve seen
// through OdIGeExternalCurve3d) or an ordinary geometry-library curve,
// standing wherever a 3d curve is expected. Operations dispatch on the kind of
// the held object.
#pragma once

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

class OdGeCurve3d;
class OdGeMatrix3d;

// The adapter interface of external curves (implemented by the modelers).
class OdIGeExternalCurve3d {
public:
  virtual ~OdIGeExternalCurve3d() = default;
  // Shape tests.
  virtual bool isLine() const = 0;
  virtual bool isRay() const = 0;
  virtual bool isLineSeg() const = 0;
  virtual bool isCircArc() const = 0;
  virtual bool isEllipArc() const = 0;
  virtual bool isNurbCurve() const = 0;
  virtual bool isCompositeCurve() const = 0;
  virtual bool isDefined() const = 0;
  // A new geometry-library curve for the adapter's curve (caller owns it).
  virtual bool isNativeCurve(OdGeCurve3d*& nativeCurve) const = 0;
  virtual int type() const = 0;
  virtual bool isOwnerOfCurve() const = 0;
  virtual void getInterval(OdGeInterval& range) const = 0;
  virtual bool hasStartPoint(OdGePoint3d& point) const = 0;
  virtual bool hasEndPoint(OdGePoint3d& point) const = 0;
  virtual OdGePoint3d evalPointDerivs(double param, int numDeriv, OdGeVector3dArray& derivs) const = 0;
  virtual OdGePoint3d evalPoint(double param) const = 0;
  virtual void getSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                               OdGeDoubleArray* params) const = 0;
  virtual double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const = 0;
  virtual bool setInterval(const OdGeInterval& range) = 0;
  virtual void reverseParam() = 0;
  virtual OdIGeExternalCurve3d* copy() const = 0;
  virtual bool isPeriodic(double& period) const = 0;
  virtual void transformBy(const OdGeMatrix3d& xfm) = 0;
  virtual double lengthBetween(double fromParam, double toParam, double tol) const = 0;
  virtual double paramAtLength(double datumParam, double length, bool forward, double tol) const = 0;
  virtual double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const = 0;
  virtual bool isOnAtParam(double param, const OdGeTolerance& tol) const = 0;
  virtual bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const = 0;
};

class OdGeExternalCurve3dImpl : public OdGeCurve3dImpl {
public:
  ODGE_HEAP_OPERATORS(OdGeExternalCurve3dImpl)

  // Kinds of held objects.
  enum { kAdapter = 0, kGeCurve = 1, kNothing = 3, kTransformingAdapter = 5 };

  OdGeExternalCurve3dImpl() = default;
  OdGeExternalCurve3dImpl(void* curve, int kind, bool makeCopy) { set(curve, kind, makeCopy); }
  OdGeExternalCurve3dImpl(const OdGeExternalCurve3dImpl&) = delete;
  OdGeExternalCurve3dImpl& operator=(const OdGeExternalCurve3dImpl&) = delete;
  ~OdGeExternalCurve3dImpl() override;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kExternalCurve3d || kind == OdGe::kCurve3d || kind == OdGe::kEntity3d;
  }
  OdGe::EntityKind type() const override { return OdGe::kExternalCurve3d; }
  OdGeEntity3dImpl* copy() const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  void evaluate(double param, int n, OdGeVector3d* values) const override;

  // Holds curve (kind as above); with makeCopy the wrapper owns a copy.
  // Throws eInvalidInput for a kind that cannot be copied, eNotImplementedYet
  // when a library curve gives no copy.
  void set(void* curve, int kind, bool makeCopy);
  void getExternalCurve(void*& curve) const { curve = m_pCurve; }
  int heldObjectKind() const;
  bool isOwnerOfCurve() const;
  void makeOwnedCopy();
  bool hasHeldObject() const;
  bool copyAsGeCurve(OdGeCurve3d*& curve) const;
  bool isLine() const;
  bool isRay() const;
  bool isLineSeg() const;
  bool isCircArc() const;
  bool isEllipArc() const;
  bool isCompositeCurve() const;

  // Forwarded with the base behaviour as fallback.
  double distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double& period) const override;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // Forwarded to the adapter or the held curve; eNotImplementedYet otherwise.
  void getInterval(OdGeInterval& range) const override;
  OdGeCurve3dImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& range) override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const override;
  OdGePoint3d evalPoint(double param) const override;
  void getSamplePointsInRange(double from, double to, double deviation, OdGePoint3dArray& points,
                              OdGeDoubleArray* params) const override;

private:
  OdIGeExternalCurve3d* adapter() const;
  OdGeCurve3d* geCurve() const;
  void release();

  void* m_pCurve = nullptr;
  int m_kind = kNothing;
  bool m_isOwner = false;
};
