// Quaternion (w, x, y, z) of a rotation.
#pragma once

class OdGeMatrix3d;

class OdGeQuaternion {
public:
  constexpr OdGeQuaternion() : w(1.0), x(0.0), y(0.0), z(0.0) {}
  constexpr OdGeQuaternion(double ww, double xx, double yy, double zz) : w(ww), x(xx), y(yy), z(zz) {}

  OdGeQuaternion& set(double ww, double xx, double yy, double zz) {
    w = ww;
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  // The quaternion of the rotation part of the matrix.
  OdGeQuaternion& set(const OdGeMatrix3d& matrix);

  double w, x, y, z;
};
