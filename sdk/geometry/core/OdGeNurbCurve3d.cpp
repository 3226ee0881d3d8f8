// Public NURBS curve in 3d.
#include "OdGeNurbCurve3d.h"

#include "OdError.h"
#include "OdGeEllipArc3d.h"
#include "OdGeEllipArc3dImpl.h"
#include "OdGeError.h"
#include "OdGeNurbCurve3dImpl.h"

namespace {
// Every constructor hands the dimension value 3 to the implementation.
const int kDimension3d = 3;
}  // namespace

OdGeNurbCurve3d::OdGeNurbCurve3d() { setImpl(new OdGeNurbCurve3dImpl(kDimension3d)); }

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& source) : OdGeSplineEnt3d(source) {}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, weights, isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                 bool isPeriodic) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3d* controlPoints,
                                 int pointCount, const double* weights, int weightCount, bool isPeriodic) {
  if (pointCount < 0 || weightCount < 0 || (pointCount > 0 && !controlPoints) || (weightCount > 0 && !weights))
    throw OdError(eInvalidInput);
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, pointCount, weights, weightCount,
                                  isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& fitTangents,
                                 const OdGeTolerance& fitTolerance, bool) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, fitPoints, fitTangents, fitTolerance));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& arc, int numSpans) {
  const OdGeEntity3dImpl* src = arc.impl();
  const OdGeEllipArc3dImpl* arcImpl =
      (src && src->isKindOf(OdGe::kEllipArc3d)) ? dynamic_cast<const OdGeEllipArc3dImpl*>(src) : nullptr;
  if (!arcImpl) {
    // An ellipse handle that holds another kind of curve cannot be read as one.
    setImpl(new OdGeNurbCurve3dImpl(kDimension3d));
    odGeReportNotImplemented("OdGeNurbCurve3d::OdGeNurbCurve3d", src ? src->type() : OdGe::kEllipArc3d);
    return;
  }
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, *arcImpl, numSpans));
}

OdGeNurbCurve3dImpl* OdGeNurbCurve3d::nurbImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeNurbCurve3dImpl* n = impl.isKindOf(OdGe::kNurbCurve3d) ? dynamic_cast<OdGeNurbCurve3dImpl*>(&impl) : nullptr;
  if (!n) odGeReportNotImplemented(operation, impl.type());
  return n;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& source) {
  if (this == &source) return *this;
  OdGeNurbCurve3dImpl* mine = impl() ? dynamic_cast<OdGeNurbCurve3dImpl*>(impl()) : nullptr;
  const OdGeNurbCurve3dImpl* theirs = source.impl() ? dynamic_cast<const OdGeNurbCurve3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kNurbCurve3d && theirs->type() == OdGe::kNurbCurve3d)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

int OdGeNurbCurve3d::numWeights() const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::numWeights");
  return n ? n->numWeights() : 0;
}

double OdGeNurbCurve3d::weightAt(int index) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::weightAt");
  return n ? n->weightAt(index) : 0.0;
}

bool OdGeNurbCurve3d::evalMode() const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::evalMode");
  return n ? n->evalMode() : false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setEvalMode(bool mode) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setEvalMode")) n->setEvalMode(mode);
  return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const {
  if (const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getDefinitionData"))
    n->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::set")) n->set(degree, knots, controlPoints, weights, isPeriodic);
  return *this;
}
