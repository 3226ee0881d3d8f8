// Public NURBS surface: degrees, knot vectors and a net of control points
// (row i along u, the v index running fastest), optionally with weights.
#pragma once

#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeNurbCurve3d;
class OdGeNurbSurfaceImpl;

class OdGeNurbSurface : public OdGeSurface {
public:
  // An empty (invalid) surface.
  OdGeNurbSurface();
  OdGeNurbSurface(const OdGeNurbSurface& source);
  // The definition goes through set (the same checks and reports).
  OdGeNurbSurface(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                  int numControlPointsInV, const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                  const odGeKnots& uKnots, const odGeKnots& vKnots, const OdGeTolerance& tol = odGeGlobalTolerance);
  // In place when both hold NURBS surfaces; otherwise the generic assignment.
  OdGeNurbSurface& operator=(const OdGeNurbSurface& source);

  // 0 while either knot vector is empty.
  int degreeInU() const;
  int degreeInV() const;
  int numControlPointsInU() const;
  int numControlPointsInV() const;
  int numKnotsInU() const;
  int numKnotsInV() const;
  void getUKnots(odGeKnots& uKnots) const;
  void getVKnots(odGeKnots& vKnots) const;
  // eInvalidIndex outside the stored knots.
  double knotAt(bool isU, int index) const;
  bool isRationalInU() const;
  bool isRationalInV() const;
  bool isPeriodicInU(double& period) const;
  bool isPeriodicInV(double& period) const;
  // The stored property words (bit 2: closed, bit 4: periodic).
  int propsInU() const;
  int propsInV() const;
  // eInvalidIndex outside the net.
  OdGePoint3d controlPointAt(int indexU, int indexV) const;
  OdGeNurbSurface& setControlPointAt(int indexU, int indexV, const OdGePoint3d& point);
  // The weights output is left as it was for a non-rational surface.
  void getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV, int& numControlPointsInU,
                     int& numControlPointsInV, OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights,
                     odGeKnots& uKnots, odGeKnots& vKnots) const;
  // Inconsistent or non-finite data are reported (eInvalidInput) and leave
  // the surface as it was.
  OdGeNurbSurface& set(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                       int numControlPointsInV, const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                       const odGeKnots& uKnots, const odGeKnots& vKnots,
                       const OdGeTolerance& tol = odGeGlobalTolerance);
  // The iso-lines over the envelope: "Invalid nurbs surface" (eInvalidInput)
  // on an empty surface, "Nurbs surface isoline is not nurbs curve"
  // (eGeneralModelingFailure) when no curve can be made.
  void computeUIsoLine(double u, OdGeNurbCurve3d& isoLine) const;
  void computeVIsoLine(double v, OdGeNurbCurve3d& isoLine) const;
  // Inserts the knot up to multiplicity times into the u (isU) or v knots as
  // far as the degree allows, keeping the surface; the envelope becomes the
  // knot domain. Knots outside the domain or of full multiplicity change
  // nothing.
  OdGeNurbSurface& insertKnot(bool isU, double x, int multiplicity);
  // Raises the degree of one direction by times, keeping the surface.
  OdGeNurbSurface& elevateDegree(bool isU, int times);
  // The bicubic surface through the grid points (u index fastest) with the
  // given tangents and mixed derivatives; uKnots and vKnots hold the grid
  // parameters. Short data throw OdError_InvalidIndex, the surface unchanged.
  OdGeNurbSurface& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& arrTangentsInU,
                              const OdGeVector3dArray& arrTangentsInV, const OdGeVector3dArray& arrMixedDerivs,
                              const odGeKnots& uKnots, const odGeKnots& vKnots, const OdGeTolerance& tol);
  // Joins the other surface along the edge pair (edges 1 and 2 run along the
  // first direction, 3 and 4 along the second; both must be of one kind).
  // Edges of different kinds, or a join that gives no surface, report
  // eInvalidInput. The join of the two nets itself is not available yet (the
  // not-implemented report comes first).
  OdGeNurbSurface& joinWith(const OdGeNurbSurface& other, int edgeThis, int edgeOther,
                            const OdGeTolerance& tol = odGeGlobalTolerance);
  // A NURBS surface equal to the source over the box (within the envelope),
  // owned by the caller: NURBS surfaces are cut to the box, planes become
  // bilinear patches, cylinders and cones (circular and elliptical) exact
  // rational patches, linear along u. Null for other kinds, for an unbounded
  // box, and when sameParametrization is asked of a surface whose angle
  // parameter a rational arc cannot keep (cylinders and cones).
  static OdGeNurbSurface* convertFrom(const OdGeSurface* source, const OdGeUvBox& box, const OdGeTolerance& tol,
                                      bool sameParametrization = false);
  // Over the source's envelope.
  static OdGeNurbSurface* convertFrom(const OdGeSurface* source, const OdGeTolerance& tol,
                                      bool sameParametrization = false);
  // (0, 0) while a knot vector is empty.
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  using OdGeSurface::paramOf;

private:
  OdGeNurbSurfaceImpl& nurbsImpl() const;
};
