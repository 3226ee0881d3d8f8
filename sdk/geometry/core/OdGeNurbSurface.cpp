// Public NURBS surface: forwards to its implementation object.
#include "OdGeNurbSurface.h"

#include "OdError.h"
#include "OdGeError.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeNurbSurfaceImpl.h"

OdGeNurbSurface::OdGeNurbSurface() { setImpl(new OdGeNurbSurfaceImpl()); }

OdGeNurbSurface::OdGeNurbSurface(const OdGeNurbSurface& source) : OdGeSurface(source) {}

OdGeNurbSurface::OdGeNurbSurface(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                                 int numControlPointsInV, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, const odGeKnots& uKnots, const odGeKnots& vKnots,
                                 const OdGeTolerance& tol) {
  setImpl(new OdGeNurbSurfaceImpl());
  nurbsImpl().set(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV, controlPoints,
                  weights, uKnots, vKnots, tol);
}

OdGeNurbSurface& OdGeNurbSurface::operator=(const OdGeNurbSurface& source) {
  if (this == &source) return *this;
  OdGeEntity3dImpl* mine = impl();
  const OdGeEntity3dImpl* theirs = source.impl();
  if (mine && theirs && mine->type() == OdGe::kNurbSurface && theirs->type() == OdGe::kNurbSurface)
    static_cast<OdGeNurbSurfaceImpl&>(*mine) = static_cast<const OdGeNurbSurfaceImpl&>(*theirs);
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

OdGeNurbSurfaceImpl& OdGeNurbSurface::nurbsImpl() const {
  OdGeEntity3dImpl& i = checkedImpl();
  if (i.type() != OdGe::kNurbSurface) {
    // Another kind after a generic assignment through a base class.
    odGeReportNotImplemented("OdGeNurbSurface", i.type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGeNurbSurfaceImpl&>(i);
}

int OdGeNurbSurface::degreeInU() const { return nurbsImpl().degreeInU(); }
int OdGeNurbSurface::degreeInV() const { return nurbsImpl().degreeInV(); }
int OdGeNurbSurface::numControlPointsInU() const { return nurbsImpl().numControlPointsInU(); }
int OdGeNurbSurface::numControlPointsInV() const { return nurbsImpl().numControlPointsInV(); }
int OdGeNurbSurface::numKnotsInU() const { return nurbsImpl().numKnotsInU(); }
int OdGeNurbSurface::numKnotsInV() const { return nurbsImpl().numKnotsInV(); }
void OdGeNurbSurface::getUKnots(odGeKnots& uKnots) const { nurbsImpl().getUKnots(uKnots); }
void OdGeNurbSurface::getVKnots(odGeKnots& vKnots) const { nurbsImpl().getVKnots(vKnots); }
double OdGeNurbSurface::knotAt(bool isU, int index) const { return nurbsImpl().knotAt(isU, index); }
bool OdGeNurbSurface::isRationalInU() const { return nurbsImpl().isRationalInU(); }
bool OdGeNurbSurface::isRationalInV() const { return nurbsImpl().isRationalInV(); }
bool OdGeNurbSurface::isPeriodicInU(double& period) const { return nurbsImpl().isPeriodicInU(period); }
bool OdGeNurbSurface::isPeriodicInV(double& period) const { return nurbsImpl().isPeriodicInV(period); }
int OdGeNurbSurface::propsInU() const { return nurbsImpl().propsInU(); }
int OdGeNurbSurface::propsInV() const { return nurbsImpl().propsInV(); }

OdGePoint3d OdGeNurbSurface::controlPointAt(int indexU, int indexV) const {
  return nurbsImpl().controlPointAt(indexU, indexV);
}

OdGeNurbSurface& OdGeNurbSurface::setControlPointAt(int indexU, int indexV, const OdGePoint3d& point) {
  nurbsImpl().setControlPointAt(indexU, indexV, point);
  return *this;
}

void OdGeNurbSurface::getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV,
                                    int& numControlPointsInU, int& numControlPointsInV,
                                    OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights, odGeKnots& uKnots,
                                    odGeKnots& vKnots) const {
  nurbsImpl().getDefinition(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV,
                            controlPoints, weights, uKnots, vKnots);
}

OdGeNurbSurface& OdGeNurbSurface::set(int degreeInU, int degreeInV, int propsInU, int propsInV,
                                      int numControlPointsInU, int numControlPointsInV,
                                      const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                      const odGeKnots& uKnots, const odGeKnots& vKnots, const OdGeTolerance& tol) {
  nurbsImpl().set(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV, controlPoints,
                  weights, uKnots, vKnots, tol);
  return *this;
}

void OdGeNurbSurface::computeUIsoLine(double u, OdGeNurbCurve3d& isoLine) const {
  nurbsImpl().computeUIsoLine(u, isoLine);
}

void OdGeNurbSurface::computeVIsoLine(double v, OdGeNurbCurve3d& isoLine) const {
  nurbsImpl().computeVIsoLine(v, isoLine);
}

OdGePoint2d OdGeNurbSurface::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeNurbSurfaceImpl& s = nurbsImpl();
  if (!s.isValid()) return OdGePoint2d(0.0, 0.0);
  return s.paramOf(this, point, tol);
}

OdGeNurbSurface& OdGeNurbSurface::setFitData(const OdGePoint3dArray&, const OdGeVector3dArray&,
                                             const OdGeVector3dArray&, const OdGeVector3dArray&, const odGeKnots&,
                                             const odGeKnots&, const OdGeTolerance&) {
  odGeReportNotImplemented("OdGeNurbSurfaceImpl::setFitData", nurbsImpl().type());
  return *this;
}

OdGeNurbSurface& OdGeNurbSurface::joinWith(const OdGeNurbSurface& other, int edgeThis, int edgeOther,
                                           const OdGeTolerance&) {
  (void)other;
  bool joined = false;
  // Edges above 2 pair along the second direction, up to 2 along the first.
  const bool paired = (edgeThis > 2 && edgeOther > 2) || (edgeThis <= 2 && edgeOther <= 2);
  if (paired) odGeReportNotImplemented("OdGeNurbSurface::joinWith", nurbsImpl().type());
  if (!joined) odGeErrorFunc(eInvalidInput);
  return *this;
}
