// Public revolved surface: a profile curve, given in the surface's planar
// coordinates (x = distance from the axis along the turned reference
// direction, z = height along the axis), swept about an axis through an angle
// range. u is the profile's parameter, v the angle from the reference
// direction.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeCurve3d;
class OdGeRevolvedSurfaceImpl;

class OdGeRevolvedSurface : public OdGeSurface {
public:
  // No profile; angles 0 and 2π.
  OdGeRevolvedSurface();
  OdGeRevolvedSurface(const OdGeRevolvedSurface& source);
  // The profile is copied and the axis made a unit vector (a zero axis is
  // reported through the geometry error callback); the smaller angle starts.
  OdGeRevolvedSurface(const OdGeCurve3d& profile, const OdGePoint3d& basePoint, const OdGeVector3d& axis,
                      const OdGeVector3d& refDirection, double startAngle = 0.0, double endAngle = 6.283185307179586);
  // In place when both are revolved surfaces; otherwise the generic assignment.
  OdGeRevolvedSurface& operator=(const OdGeRevolvedSurface& source);

  OdGeVector3d axisDirection() const;
  OdGePoint3d basePoint() const;
  // The reference direction as stored (set as given; unit after a transform).
  OdGeVector3d refDirection() const;
  // The profile curve owned by the surface (null for an empty surface).
  const OdGeCurve3d* profile() const;

  // Replaces the defining data (the profile is copied) and resets the angles
  // to 0 and 2π.
  OdGeRevolvedSurface& set(const OdGeCurve3d& profile, const OdGePoint3d& basePoint, const OdGeVector3d& axis,
                           const OdGeVector3d& refDirection);
  // The smaller value starts.
  OdGeRevolvedSurface& setAngles(double startAngle, double endAngle);
  OdGeRevolvedSurface& setRefDirection(const OdGeVector3d& refDirection);

private:
  OdGeRevolvedSurfaceImpl& revolvedImpl() const;
};
