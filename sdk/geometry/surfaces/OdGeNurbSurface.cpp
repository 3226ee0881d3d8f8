// Public NURBS surface: forwards to its implementation object.
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"

#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"

OdGeNurbSurface::OdGeNurbSurface() {
  setImpl(new OdGeNurbSurfaceImpl());
}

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

int OdGeNurbSurface::degreeInU() const {
  return nurbsImpl().degreeInU();
}
int OdGeNurbSurface::degreeInV() const {
  return nurbsImpl().degreeInV();
}
int OdGeNurbSurface::numControlPointsInU() const {
  return nurbsImpl().numControlPointsInU();
}
int OdGeNurbSurface::numControlPointsInV() const {
  return nurbsImpl().numControlPointsInV();
}
int OdGeNurbSurface::numKnotsInU() const {
  return nurbsImpl().numKnotsInU();
}
int OdGeNurbSurface::numKnotsInV() const {
  return nurbsImpl().numKnotsInV();
}
void OdGeNurbSurface::getUKnots(odGeKnots& uKnots) const {
  nurbsImpl().getUKnots(uKnots);
}
void OdGeNurbSurface::getVKnots(odGeKnots& vKnots) const {
  nurbsImpl().getVKnots(vKnots);
}
double OdGeNurbSurface::knotAt(bool isU, int index) const {
  return nurbsImpl().knotAt(isU, index);
}
bool OdGeNurbSurface::isRationalInU() const {
  return nurbsImpl().isRationalInU();
}
bool OdGeNurbSurface::isRationalInV() const {
  return nurbsImpl().isRationalInV();
}
bool OdGeNurbSurface::isPeriodicInU(double& period) const {
  return nurbsImpl().isPeriodicInU(period);
}
bool OdGeNurbSurface::isPeriodicInV(double& period) const {
  return nurbsImpl().isPeriodicInV(period);
}
int OdGeNurbSurface::propsInU() const {
  return nurbsImpl().propsInU();
}
int OdGeNurbSurface::propsInV() const {
  return nurbsImpl().propsInV();
}

OdGePoint3d OdGeNurbSurface::controlPointAt(int indexU, int indexV) const {
  return nurbsImpl().controlPointAt(indexU, indexV);
}

OdGeNurbSurface& OdGeNurbSurface::setControlPointAt(int indexU, int indexV, const OdGePoint3d& point) {
  nurbsImpl().setControlPointAt(indexU, indexV, point);
  return *this;
}

void OdGeNurbSurface::getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV,
                                    int& numControlPointsInU, int& numControlPointsInV, OdGePoint3dArray& controlPoints,
                                    OdGeDoubleArray& weights, odGeKnots& uKnots, odGeKnots& vKnots) const {
  nurbsImpl().getDefinition(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV,
                            controlPoints, weights, uKnots, vKnots);
}

OdGeNurbSurface& OdGeNurbSurface::set(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                                      int numControlPointsInV, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, const odGeKnots& uKnots, const odGeKnots& vKnots,
                                      const OdGeTolerance& tol) {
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

OdGeNurbSurface& OdGeNurbSurface::insertKnot(bool isU, double x, int multiplicity) {
  nurbsImpl().insertKnot(isU, x, multiplicity);
  return *this;
}

OdGeNurbSurface& OdGeNurbSurface::elevateDegree(bool isU, int times) {
  nurbsImpl().elevateDegree(isU, times);
  return *this;
}

OdGeNurbSurface& OdGeNurbSurface::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& arrTangentsInU,
                                             const OdGeVector3dArray& arrTangentsInV,
                                             const OdGeVector3dArray& arrMixedDerivs, const odGeKnots& uKnots,
                                             const odGeKnots& vKnots, const OdGeTolerance& tol) {
  nurbsImpl().setFitData(fitPoints, arrTangentsInU, arrTangentsInV, arrMixedDerivs, uKnots, vKnots, tol);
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

OdGeNurbSurface* OdGeNurbSurface::convertFrom(const OdGeSurface* source, const OdGeTolerance& tol,
                                              bool sameParametrization) {
  if (!source) return nullptr;
  OdGeUvBox box;
  source->getEnvelope(box);
  return convertFrom(source, box, tol, sameParametrization);
}

OdGeNurbSurface* OdGeNurbSurface::convertFrom(const OdGeSurface* source, const OdGeUvBox& box, const OdGeTolerance&,
                                              bool sameParametrization) {
  if (!source || !source->impl()) return nullptr;
  OdGeUvBox env;
  source->getEnvelope(env);
  // The box within the envelope; both directions must end up bounded.
  double lo[2], hi[2];
  for (int d = 0; d < 2; ++d) {
    const OdGeInterval& b = box.intervals[d];
    const OdGeInterval& e = env.intervals[d];
    lo[d] = b.isBoundedBelow() ? b.lowerBound() : (e.isBoundedBelow() ? e.lowerBound() : NAN);
    hi[d] = b.isBoundedAbove() ? b.upperBound() : (e.isBoundedAbove() ? e.upperBound() : NAN);
    if (e.isBoundedBelow() && !(lo[d] >= e.lowerBound())) lo[d] = e.lowerBound();
    if (e.isBoundedAbove() && !(hi[d] <= e.upperBound())) hi[d] = e.upperBound();
    if (!(lo[d] < hi[d]) || !std::isfinite(hi[d] - lo[d])) return nullptr;
  }
  const OdGe::EntityKind kind = source->type();
  switch (kind) {
    case OdGe::kNurbSurface: {
      const auto& s = static_cast<const OdGeNurbSurfaceImpl&>(*source->impl());
      if (!s.isValid()) return nullptr;
      // The light cut over a view of the source's net, then a new surface
      // from the piece.
      const OdGeLightNurbSurface view = s.lightView();
      const double tu = s.knotsInDirection(0).tolerance(), tv = s.knotsInDirection(1).tolerance();
      const double cutBox[4] = {lo[0], hi[0], lo[1], hi[1]};
      OdGeLightNurbSurface piece;
      piece.allocator = &g_geMallocAllocator;
      if (view.isEmpty() || !view.cut(cutBox, piece, true, tu, tv)) return nullptr;
      OdGeNurbSurface* result = nullptr;
      try {
        result = piece.toNurbSurface(tu, tv);
      } catch (...) {
        if (piece.allocator) piece.clear();
        throw;
      }
      if (piece.allocator) piece.clear();
      return result;
    }
    case OdGe::kPlane:
    case OdGe::kBoundedPlane: {
      // The plane's parameters are affine: the bilinear patch through the
      // corners keeps them.
      OdGePoint3dArray pts;
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) pts.append(source->evalPoint(OdGePoint2d(i ? hi[0] : lo[0], j ? hi[1] : lo[1])));
      OdGeDoubleArray ku, kv;
      for (double x : {lo[0], lo[0], hi[0], hi[0]}) ku.append(x);
      for (double x : {lo[1], lo[1], hi[1], hi[1]}) kv.append(x);
      return new OdGeNurbSurface(1, 1, 0, 0, 2, 2, pts, OdGeDoubleArray(), odGeKnots(ku, 1e-9), odGeKnots(kv, 1e-9));
    }
    case OdGe::kCylinder:
    case OdGe::kEllipCylinder:
    case OdGe::kCone:
    case OdGe::kEllipCone: {
      // Rational arcs do not run at constant angular speed.
      if (sameParametrization) return nullptr;
      const auto& s = static_cast<const OdGeRuledAnalyticImpl&>(*source->impl());
      const double sweep = hi[1] - lo[1];
      if (sweep > 2 * M_PI + 1e-10) return nullptr;
      const int spans = static_cast<int>(std::floor(sweep / (M_PI / 2))) + 1;
      OdGePoint3dArray rows[2];
      OdGeDoubleArray weights[2];
      odGeKnots arcKnots;
      for (int r = 0; r < 2; ++r) {
        std::unique_ptr<OdGeCurve3d> c(s.sectionCurve(r ? hi[0] : lo[0], lo[1], hi[1]));
        if (!c) return nullptr;
        std::unique_ptr<OdGeEllipArc3d> e;
        if (c->type() == OdGe::kCircArc3d) {
          const auto& a = static_cast<const OdGeCircArc3d&>(*c);
          e.reset(new OdGeEllipArc3d(a.center(), a.refVec(), a.normal().crossProduct(a.refVec()), a.radius(),
                                     a.radius(), a.startAng(), a.endAng()));
        } else if (c->type() == OdGe::kEllipArc3d) {
          e.reset(new OdGeEllipArc3d(static_cast<const OdGeEllipArc3d&>(*c)));
        } else {
          return nullptr;
        }
        const OdGeNurbCurve3d nurb(*e, spans);
        int degree = 0;
        bool rational = false, periodic = false;
        odGeKnots k;
        nurb.getDefinitionData(degree, rational, periodic, k, rows[r], weights[r]);
        if (degree != 2) return nullptr;
        if (weights[r].isEmpty())
          for (unsigned j = 0; j < rows[r].size(); ++j) weights[r].append(1.0);
        if (r == 0) arcKnots = k;
      }
      if (rows[0].size() != rows[1].size() || rows[0].isEmpty()) return nullptr;
      const int nv = static_cast<int>(rows[0].size());
      OdGePoint3dArray pts;
      OdGeDoubleArray w;
      for (int r = 0; r < 2; ++r)
        for (int j = 0; j < nv; ++j) {
          pts.append(rows[r][static_cast<unsigned>(j)]);
          w.append(weights[r][static_cast<unsigned>(j)]);
        }
      odGeKnots kv(OdGeDoubleArray(), 1e-9);
      for (double x : arcKnots.asArray()) kv.append(x);
      kv.setRange(lo[1], hi[1]);
      OdGeDoubleArray ku;
      for (double x : {lo[0], lo[0], hi[0], hi[0]}) ku.append(x);
      return new OdGeNurbSurface(1, 2, 0, 0, 2, nv, pts, w, odGeKnots(ku, 1e-9), kv);
    }
    default:
      return nullptr;
  }
}
