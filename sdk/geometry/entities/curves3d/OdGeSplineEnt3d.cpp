// Public base of the 3d spline curves.
#include "sdk/geometry/entities/curves3d/OdGeSplineEnt3d.h"

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSplineEnt3dImpl.h"

namespace {
const odGeKnots kNoKnots;
}

OdGeSplineEnt3d::OdGeSplineEnt3d(const OdGeSplineEnt3d& source) : OdGeCurve3d(source) {}

OdGeSplineEnt3d& OdGeSplineEnt3d::operator=(const OdGeSplineEnt3d& source) {
  OdGeCurve3d::operator=(source);
  return *this;
}

OdGeSplineEnt3dImpl* OdGeSplineEnt3d::splineImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  // The polyline uses the spline layer without counting as a spline kind.
  const bool spline = impl.isKindOf(OdGe::kSplineEnt3d) || impl.isKindOf(OdGe::kPolyline3d);
  OdGeSplineEnt3dImpl* s = spline ? dynamic_cast<OdGeSplineEnt3dImpl*>(&impl) : nullptr;
  if (!s) odGeReportNotImplemented(operation, impl.type());
  return s;
}

bool OdGeSplineEnt3d::isRational() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::isRational");
  return s ? s->isRational() : false;
}

int OdGeSplineEnt3d::degree() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::degree");
  return s ? s->degree() : 0;
}

int OdGeSplineEnt3d::order() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::order");
  return s ? s->order() : 0;
}

int OdGeSplineEnt3d::numKnots() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::numKnots");
  return s ? s->numKnots() : 0;
}

const odGeKnots& OdGeSplineEnt3d::knots() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::knots");
  return s ? s->knots() : kNoKnots;
}

int OdGeSplineEnt3d::numControlPoints() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::numControlPoints");
  return s ? s->numControlPoints() : 0;
}

double OdGeSplineEnt3d::startParam() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::startParam");
  return s ? s->startParam() : 0.0;
}

double OdGeSplineEnt3d::endParam() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::endParam");
  return s ? s->endParam() : 0.0;
}

OdGePoint3d OdGeSplineEnt3d::startPoint() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::startPoint");
  return s ? s->startPoint() : OdGePoint3d();
}

OdGePoint3d OdGeSplineEnt3d::endPoint() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::endPoint");
  return s ? s->endPoint() : OdGePoint3d();
}

bool OdGeSplineEnt3d::hasFitData() const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::hasFitData");
  return s ? s->hasFitData() : false;
}

double OdGeSplineEnt3d::knotAt(int index) const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::knotAt");
  return s ? s->knotAt(index) : 0.0;
}

OdGeSplineEnt3d& OdGeSplineEnt3d::setKnotAt(int index, double value) {
  if (OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::setKnotAt")) s->setKnotAt(index, value);
  return *this;
}

OdGePoint3d OdGeSplineEnt3d::controlPointAt(int index) const {
  const OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::controlPointAt");
  return s ? s->controlPointAt(index) : OdGePoint3d();
}

OdGeSplineEnt3d& OdGeSplineEnt3d::setControlPointAt(int index, const OdGePoint3d& point) {
  if (OdGeSplineEnt3dImpl* s = splineImpl("OdGeSplineEnt3d::setControlPointAt")) s->setControlPointAt(index, point);
  return *this;
}
