#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"

void OdGeEntity3dImpl::reportNotImplemented(const char* qualifiedOperation) const {
  odGeReportNotImplemented(qualifiedOperation, type());
}

OdGeEntity3dImpl* OdGeEntity3dImpl::copy() const {
  reportNotImplemented("OdGeEntity3dImpl::copy");
  return nullptr;
}

bool OdGeEntity3dImpl::isEqualTo(const OdGeEntity3dImpl&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeEntity3dImpl::isEqualTo");
  return false;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::transformBy(const OdGeMatrix3d&) {
  reportNotImplemented("OdGeEntity3dImpl::transformBy");
  return *this;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::translateBy(const OdGeVector3d& v) {
  return transformBy(OdGeMatrix3d::translation(v));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  return transformBy(OdGeMatrix3d::rotation(angle, axis, centre));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::mirror(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal) {
  return transformBy(odGeMirroringInPlane(planePoint, planeNormal));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::scaleBy(double factor, const OdGePoint3d& centre) {
  return transformBy(OdGeMatrix3d::scaling(factor, centre));
}

bool OdGeEntity3dImpl::isOn(const OdGeEntity3d*, const OdGePoint3d&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeEntity3dImpl::isOn");
  return false;
}

OdGeMatrix3d odGeMirroringInPlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal) {
  OdGeMatrix3d m;
  const double len = planeNormal.length();
  if (!(len > 0.0) || !std::isfinite(len)) return m;
  const OdGeVector3d n = planeNormal / len;
  const double d = n.dotProduct(planePoint - OdGePoint3d::kOrigin);
  for (unsigned r = 0; r < 3; ++r) {
    for (unsigned c = 0; c < 3; ++c) m[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * n[r] * n[c];
    m[r][3] = 2.0 * d * n[r];
  }
  return m;
}
