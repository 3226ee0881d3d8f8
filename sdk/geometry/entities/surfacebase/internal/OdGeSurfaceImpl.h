// Base of the surface implementation objects, and the record of a surface's
// poles (parameter lines that collapse to a point).
#pragma once

#include <limits>

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve3d;

struct OdGeSurfacePole {
  double parameter = std::numeric_limits<double>::infinity();
  OdGePoint3d point;
  // 0 for a pole the surface reported; the spread of the samples otherwise.
  double radius = std::numeric_limits<double>::infinity();
};

// At most four poles per direction; only entries below the counts are read.
struct OdGeSurfacePoles {
  int uCount = 0;
  OdGeSurfacePole uPoles[4];
  int vCount = 0;
  OdGeSurfacePole vPoles[4];
  bool complete = false;
};

class OdGeSurfaceImpl : public OdGeEntity3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeSurfaceImpl)

  OdGeSurfaceImpl() = default;
  OdGeSurfaceImpl(const OdGeSurfaceImpl&) = default;
  OdGeSurfaceImpl& operator=(const OdGeSurfaceImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSurface || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSurface; }
  OdGeEntity3dImpl* copy() const override;
  bool isOn(const OdGeEntity3d* owner, const OdGePoint3d& point,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // Whether the normal points against d/du x d/dv (sampled).
  virtual bool isLeftHanded() const;
  // The generic parameter and closest-point forms run the closest-point
  // search over the box (the envelope when null).
  virtual OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isInsideEnvelope(const OdGePoint2d& uv, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                                     const OdGeUvBox* box, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual double distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                            const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isNormalReversed() const { return m_reversedNormal; }
  virtual OdGeSurfaceImpl& reverseNormal() {
    m_reversedNormal = !m_reversedNormal;
    return *this;
  }
  virtual void getEnvelope(OdGeInterval& u, OdGeInterval& v) const;
  virtual bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // One derivative: d/du, d/dv; two: d/du, d2/du2, d/dv, d2/dv2, d2/dudv.
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs, OdGeVector3d& normal) const;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv) const;
  // grid holds (n + 1) x (n + 1) vectors: i derivatives in u and j in v at
  // i * (n + 1) + j; entry 0 is the point.
  virtual void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const;
  // Extents of an 11 x 11 grid over the box within the envelope (in the
  // matrix's coordinates when given).
  virtual OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const;
  virtual bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
                       const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v);
  // Poles of the surface, u list first; false when there are none.
  virtual bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                        OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const;
  // The curve at constant u (isU) or constant v = param, running over range of
  // the other parameter: a new public curve owned by the caller, or null.
  virtual OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const;
  // The counts of the control net and the weights of a valid NURBS surface;
  // false for every other kind.
  virtual bool nurbsWeights(int& /*nu*/, int& /*nv*/, const double*& /*weights*/, int& /*weightCount*/) const {
    return false;
  }
  // The radii of a torus; false for every other kind.
  virtual bool torusRadii(double& /*majorRadius*/, double& /*minorRadius*/) const { return false; }

protected:
  bool m_reversedNormal = false;
};

// Fills the record from the surface's own report (analytic kinds) or leaves it
// empty and open to sampled poles.
void odGeSurfacePolesExamine(const OdGeSurfaceImpl& surface, OdGeSurfacePoles& poles);
// Tests a uv point (direction mask 1 u, 2 v); returns the bits of the poles it
// lies on (bit j + 4 i for entry j of direction i), adding sampled poles.
int odGeSurfacePolesTest(const OdGeSurfaceImpl& surface, OdGeSurfacePoles& poles, const OdGePoint2d& uv, double tol,
                         int directions);
// The sampled orientation test of surfaces.
bool odGeSurfaceOrientationTest(const OdGeSurfaceImpl& surface);
