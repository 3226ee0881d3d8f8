// Implementation object of the NURBS surface: a tensor-product, optionally
// rational B-spline surface given by two degrees, two knot vectors, a net of
// control points (row i along u, the v index running fastest) and one weight
// per control point for a rational surface.
#pragma once

#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeCurve3d;
class OdGeLightNurbSurface;
class OdGeNurbCurve2d;
class OdGeNurbCurve3d;

class OdGeNurbSurfaceImpl : public OdGeSurfaceImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeNurbSurfaceImpl)

  // Bits of the property words of the two directions.
  enum Props {
    kPropOpen = 0x01,
    kPropClosed = 0x02,
    kPropPeriodic = 0x04,
    kPropRational = 0x08,
    kPropNoPole = 0x10,
    kPropPoleAtStart = 0x20,
    kPropPoleAtEnd = 0x40,
    kPropPoleAtBoth = 0x80
  };

  OdGeNurbSurfaceImpl();
  OdGeNurbSurfaceImpl(const OdGeNurbSurfaceImpl& source);
  OdGeNurbSurfaceImpl(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                      int numControlPointsInV, const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                      const odGeKnots& knotsU, const odGeKnots& knotsV, const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeNurbSurfaceImpl& operator=(const OdGeNurbSurfaceImpl& source);

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kNurbSurface || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kNurbSurface; }
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Only uniformly scaled orthogonal matrices without perspective move the
  // surface; any other matrix leaves it unchanged. A mirror toggles the
  // reversed-normal flag.
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;

  // The stored reversed-normal flag: the normal is d/du x d/dv unless reversed.
  bool isLeftHanded() const override { return m_reversedNormal; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Open directions are clamped into the knot domain first.
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs, OdGeVector3d& normal) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& uv) const override;
  // Closed directions wrap by whole periods; nothing is written on an invalid
  // surface or for n < 0 (n is limited to 100).
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;
  // Extents of the control points of the part over the box (in the matrix's
  // coordinates when given).
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  // Poles from the sampled property classification over the envelope.
  bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const override;
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;

  bool isValid() const { return !m_knotsU.isEmpty() && !m_knotsV.isEmpty(); }
  bool isRationalInU() const { return isValid() && !m_weights.isEmpty(); }
  bool isRationalInV() const { return isRationalInU(); }
  bool isPeriodicInU(double& period) const;
  bool isPeriodicInV(double& period) const;
  int propsInU() const { return m_propsU; }
  int propsInV() const { return m_propsV; }
  int degreeInU() const { return isValid() ? m_degreeU : 0; }
  int degreeInV() const { return isValid() ? m_degreeV : 0; }
  int numControlPointsInU() const { return isValid() ? m_nu : 0; }
  int numControlPointsInV() const { return isValid() ? m_nv : 0; }
  int numKnotsInU() const { return isValid() ? degreeInU() + numControlPointsInU() + 1 : 0; }
  int numKnotsInV() const { return isValid() ? degreeInV() + numControlPointsInV() + 1 : 0; }
  // Valid: shares the net; invalid: empties the output.
  void getControlPoints(OdGePoint3dArray& points) const;
  // False (output untouched) when invalid or not rational.
  bool getWeights(OdGeDoubleArray& weights) const;
  void getUKnots(odGeKnots& knots) const;
  void getVKnots(odGeKnots& knots) const;
  // The stored weights (empty when not rational), read by the kernels.
  const OdGeDoubleArray& weightArray() const { return m_weights; }
  bool nurbsWeights(int& nu, int& nv, const double*& weights, int& weightCount) const override {
    if (!isValid()) return false;
    nu = numControlPointsInU();
    nv = numControlPointsInV();
    weights = m_weights.getPtr();
    weightCount = static_cast<int>(m_weights.size());
    return true;
  }
  const odGeKnots& knotsInDirection(int direction) const { return direction == 0 ? m_knotsU : m_knotsV; }
  void getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV, int& numControlPointsInU,
                     int& numControlPointsInV, OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights,
                     odGeKnots& knotsU, odGeKnots& knotsV) const;
  // Replaces the whole definition: surplus end knots are removed, unclamped
  // knots clamped by cutting to the natural domain, the envelope reset to the
  // knot domain and the property words classified. Inconsistent or
  // non-finite data, non-positive weights, a degree outside 1..100 or a domain
  // of zero length are reported (eInvalidInput) and leave the surface as it
  // was.
  void set(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU, int numControlPointsInV,
           const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights, const odGeKnots& knotsU,
           const odGeKnots& knotsV, const OdGeTolerance& tol = odGeGlobalTolerance);
  // eInvalidIndex outside the stored knots or points.
  double knotAt(bool isU, int index) const;
  OdGePoint3d controlPointAt(int i, int j) const;
  void setControlPointAt(int i, int j, const OdGePoint3d& point);
  int controlPointIndex(int i, int j) const { return i * numControlPointsInV() + j; }
  // The iso-lines over the envelope as NURBS curves; an invalid surface throws
  // eInvalidInput, a failed curve eGeneralModelingFailure.
  void computeUIsoLine(double u, OdGeNurbCurve3d& curve) const;
  void computeVIsoLine(double v, OdGeNurbCurve3d& curve) const;
  // The 3d curve that a (u, v) NURBS curve traces on the surface: a C1
  // piecewise cubic over the curve's own parameter, built from the surface
  // points and derivatives along the curve and split until each piece is
  // within tol of the traced curve at its quarter points (at most 4096
  // pieces). False, with the output untouched, when the surface is invalid or
  // the curve has no knots or no bounded interval.
  bool mapCurve2dToNurbCurve3d(const OdGeNurbCurve2d& curve, OdGeNurbCurve3d& out, double tol) const;
  const OdGeTolerance& tolerance() const { return m_tol; }
  // A light view of the stored arrays (empty when invalid): nothing is
  // copied, so it is valid while the surface lives unchanged.
  OdGeLightNurbSurface lightView() const;
  // Inserts x into the u (isU) or v knots up to multiplicity times, as far as
  // the degree allows, without changing the surface; both envelopes become
  // the knot domains. A knot outside the domain (beyond its tolerance) or
  // already of multiplicity >= degree changes nothing; a negative count
  // inserts nothing.
  OdGeNurbSurfaceImpl& insertKnot(bool isU, double x, int multiplicity);
  // Replaces the definition by the non-rational bicubic surface through the
  // grid points (u index fastest: point (i, j) at i + nU j) with the given u
  // and v tangents and mixed derivatives there; knotsU and knotsV hold the nU
  // and nV grid parameters, each interior one becoming a double knot. Fewer
  // than two parameters in a direction or arrays shorter than the grid throw
  // OdError_InvalidIndex with the surface unchanged; the data then go through
  // set (tol takes no part).
  OdGeNurbSurfaceImpl& setFitData(const OdGePoint3dArray& points, const OdGeVector3dArray& tangentsInU,
                                  const OdGeVector3dArray& tangentsInV, const OdGeVector3dArray& mixedDerivs,
                                  const odGeKnots& knotsU, const odGeKnots& knotsV, const OdGeTolerance& tol);
  // Raises the degree of one direction by times without changing the
  // surface; envelopes and property words stay. times <= 0 changes nothing.
  OdGeNurbSurfaceImpl& elevateDegree(bool isU, int times);

private:
  void clampParams(OdGePoint2d& uv) const;
  void classify();
  void storeNet(int nu, int nv, const OdGePoint3dArray& points, const OdGeDoubleArray& weights, const odGeKnots& knotsU,
                const odGeKnots& knotsV);
  // Both envelopes become the knot domains.
  void resetEnvelope();

  int m_degreeU = 0;
  int m_degreeV = 0;
  int m_propsU = 0;
  int m_propsV = 0;
  int m_nu = 0;
  int m_nv = 0;
  OdGePoint3dArray m_points;
  OdGeDoubleArray m_weights;
  odGeKnots m_knotsU{1e-9};
  odGeKnots m_knotsV{1e-9};
  OdGeInterval m_envU;
  OdGeInterval m_envV;
  OdGeTolerance m_tol;
};
