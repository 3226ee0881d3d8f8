// Public half-lines in 2d and 3d.
#include "sdk/geometry/entities/curves2d/OdGeRay2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeRay2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

OdGeRay2d::OdGeRay2d() {
  setImpl(new OdGeRay2dImpl());
}

OdGeRay2d::OdGeRay2d(const OdGeRay2d& source) : OdGeLinearEnt2d(source) {}

OdGeRay2d::OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction) {
  setImpl(new OdGeRay2dImpl(point, direction));
}

OdGeRay2d& OdGeRay2d::operator=(const OdGeRay2d& source) {
  if (this == &source) return *this;
  auto* mine = impl() ? dynamic_cast<OdGeRay2dImpl*>(impl()) : nullptr;
  const auto* theirs = source.impl() ? dynamic_cast<const OdGeRay2dImpl*>(source.impl()) : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity2d::operator=(source);
  return *this;
}

OdGeRay3d::OdGeRay3d() {
  setImpl(new OdGeRay3dImpl());
}

OdGeRay3d::OdGeRay3d(const OdGeRay3d& source) : OdGeLinearEnt3d(source) {}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector) {
  setImpl(new OdGeRay3dImpl(point, vector));
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  setImpl(new OdGeRay3dImpl(p1, p2 - p1));
}

OdGeRay3d& OdGeRay3d::operator=(const OdGeRay3d& source) {
  if (this == &source) return *this;
  auto* mine = impl() ? dynamic_cast<OdGeRay3dImpl*>(impl()) : nullptr;
  const auto* theirs = source.impl() ? dynamic_cast<const OdGeRay3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}
