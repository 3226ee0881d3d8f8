// Public base of the surfaces: forwards each surface operation to the surface
// implementation it owns.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve3d;
class OdGePointOnSurface;
class OdGeSurfaceImpl;

class OdGeSurface : public OdGeEntity3d {
public:
  OdGeSurface(const OdGeSurface& source);
  OdGeSurface& operator=(const OdGeSurface& source);

  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Within the box when one is given.
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeUvBox* uvBox,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const;
  using OdGeEntity3d::isOn;
  // uv gets the parameter of the point when it lies on the surface.
  bool isOn(const OdGePoint3d& point, OdGePoint2d& uv, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // With a seed the search starts there; with only a box it starts at (0, 0)
  // inside the box; with neither it is the plain search.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGePoint2d* uvSeed, const OdGeUvBox* uvBox,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The closest point as a point on this surface (bound to it) with its
  // parameter.
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnSurface& result,
                         const OdGeTolerance& tol = odGeGlobalTolerance) const;
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool project(const OdGePoint3d& point, OdGePoint3d& projected, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Whether the normal the surface reports points against d/du x d/dv.
  bool isNormalReversed() const;
  // The stored reverse-normal flag, and its toggle.
  bool isReverseNormal() const;
  OdGeSurface& reverseNormal();

  void getEnvelope(OdGeUvBox& uvBox) const;
  void getEnvelope(OdGeInterval& uRange, OdGeInterval& vRange) const;
  bool setEnvelope(const OdGeInterval& uRange, const OdGeInterval& vRange);
  bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const;

  OdGePoint3d evalPoint(const OdGePoint2d& uv) const;
  // One derivative: d/du, d/dv; two: d/du, d2/du2, d/dv, d2/dv2, d2/dudv.
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int numDeriv, OdGeVector3dArray& derivatives) const;
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int numDeriv, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const;
  // grid holds (numDeriv + 1) x (numDeriv + 1) vectors: i derivatives in u
  // and j in v at i * (numDeriv + 1) + j, entry 0 the point; normal (may be
  // null) the unit normal. Nothing is written without an implementation.
  void evaluate(const OdGePoint2d& uv, int numDeriv, OdGeVector3d* grid, OdGeVector3d* normal = nullptr) const;

  // The curve at constant u (isUDirection) or constant v = param, over the
  // envelope's range of the other parameter or over the given interval: a new
  // curve owned by the caller, or null (an angle direction needs a bounded
  // range).
  OdGeCurve3d* makeIsoparamCurve(bool isUDirection, double param) const;
  OdGeCurve3d* makeIsoparamCurve(bool isUDirection, double param, const OdGeInterval& interval) const;

  // Extents of the surface over the box (in the matrix's coordinates when given).
  void getGeomExtents(OdGeExtents3d& extents, const OdGeUvBox& uvBox, const OdGeMatrix3d* matrix = nullptr) const;
  // Poles appended to the arrays given (any may be null); true when there is one.
  bool getPoles(OdGeDoubleArray* uParams, OdGeDoubleArray* vParams, OdGePoint3dArray* uPoints,
                OdGePoint3dArray* vPoints, double tol = 1e-10) const;

protected:
  OdGeSurface() = default;
  // The surface implementation; another kind makes the not-implemented
  // report and gives null.
  OdGeSurfaceImpl* surfaceImpl(const char* operation) const;

private:
  friend OdGeSurface* odGeWrapSurface(OdGeEntity3dImpl* impl);
};

// A public surface owning impl, a surface implementation (null for a null
// impl): the plain surface for the operations that take public surfaces.
OdGeSurface* odGeWrapSurface(OdGeEntity3dImpl* impl);
