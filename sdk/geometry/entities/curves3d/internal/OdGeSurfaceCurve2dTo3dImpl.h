// A 3d curve given by a 2d curve in the parameter plane of a surface: the
// point at t is the surface at the (u, v) point of the 2d curve at t.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeSurfaceCurve2dTo3dImpl : public OdGeCurve3dImpl {
public:
  ODGE_HEAP_OPERATORS(OdGeSurfaceCurve2dTo3dImpl)

  // Mode bits of the pointer constructor: bits 0-1 for the curve (1 copy,
  // 2 adopt, 3 refer), bits 2-3 for the surface (4 copy, 8 adopt, 12 refer).
  enum { kCopyCurve = 1, kAdoptCurve = 2, kReferCurve = 3, kCopySurface = 4, kAdoptSurface = 8, kReferSurface = 12 };

  // Owned copies of both.
  OdGeSurfaceCurve2dTo3dImpl(const OdGeCurve2dImpl& curve, const OdGeSurfaceImpl& surface);
  // Null pointers throw eNullPtr, an unknown mode eInvalidInput; an object
  // handed over for adoption is destroyed when construction fails.
  OdGeSurfaceCurve2dTo3dImpl(OdGeCurve2dImpl* curve, OdGeSurfaceImpl* surface, int mode);
  OdGeSurfaceCurve2dTo3dImpl(const OdGeSurfaceCurve2dTo3dImpl& source);
  OdGeSurfaceCurve2dTo3dImpl& operator=(const OdGeSurfaceCurve2dTo3dImpl&) = delete;
  ~OdGeSurfaceCurve2dTo3dImpl() override;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSurfaceCurve2dTo3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSurfaceCurve2dTo3d; }
  OdGeEntity3dImpl* copy() const override;
  // Same kind, the 2d curves equal and the surfaces equal within the tolerance.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Transforms the surface only.
  OdGeSurfaceCurve2dTo3dImpl& transformBy(const OdGeMatrix3d& xfm) override;

  void getInterval(OdGeInterval& range) const override;
  OdGeSurfaceCurve2dTo3dImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& range) override;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double& period) const override;
  // The surface's extents over the (u, v) box of the 2d curve over the range.
  // eNullObjectPointer without curve or surface, eInvalidInput for an empty box.
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  // Point and up to three derivatives by the chain rule; n >= 4 reports
  // eNotImplementedYet.
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  // A deviation within ±1e-10 is replaced by a default from the curve's size.
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;

  // Parameter of the curve point nearest to the point's surface parameter,
  // also tried shifted by whole periods of a periodic surface (at most four
  // either way) into the curve's (u, v) box; the ends of the range (or the
  // curve) stand in when that point is off.
  double surfaceCurveParam(const OdGePoint3d& point, const OdGeInterval* range, bool* on,
                           const OdGeTolerance& tol) const;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // True (kind kPosition3d) when the curve maps to a single surface point.
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  const OdGeCurve2dImpl* curve2d() const { return m_curve; }
  const OdGeSurfaceImpl* surface() const { return m_surface; }

private:
  OdGeCurve2dImpl* m_curve = nullptr;
  bool m_ownsCurve = false;
  OdGeSurfaceImpl* m_surface = nullptr;
  bool m_ownsSurface = false;
};
