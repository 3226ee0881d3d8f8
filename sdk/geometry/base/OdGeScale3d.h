// Three-dimensional scale factors.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"

class OdGeMatrix3d;

class OdGeScale3d {
public:
  constexpr OdGeScale3d() : sx(0.0), sy(0.0), sz(0.0) {}
  constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double xf, double yf, double zf) : sx(xf), sy(yf), sz(zf) {}

  static const OdGeScale3d kIdentity;  // (1, 1, 1)

  OdGeScale3d& set(double xf, double yf, double zf) {
    sx = xf;
    sy = yf;
    sz = zf;
    return *this;
  }
  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  OdGeScale3d operator*(double factor) const { return OdGeScale3d(sx * factor, sy * factor, sz * factor); }
  OdGeScale3d& operator*=(double factor) {
    sx *= factor;
    sy *= factor;
    sz *= factor;
    return *this;
  }
  // (1/sx, 1/sy, 1/sz). A zero (or non-finite) factor reports eInvalidInput;
  // should the callback return, the scale is left unchanged.
  OdGeScale3d inverse() const;
  OdGeScale3d& invert();

  bool isEqualTo(const OdGeScale3d& s, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }
  // ||sx| − |sy|| ≤ t and ||sy| − |sz|| ≤ t.
  bool isProportional(const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The scaling by (sx, sy, sz) about the origin.
  OdGeMatrix3d& getMatrix(OdGeMatrix3d& matrix) const;
  OdGeMatrix3d toMatrix3d() const;
  // The lengths of the matrix's axes; sz negated when det ≤ 0.
  OdGeScale3d& extractScale(const OdGeMatrix3d& matrix);
  // Takes the scale out of the matrix (see the implementation); returns this.
  OdGeScale3d& removeScale(OdGeMatrix3d& matrix, bool negateX = false);

  double sx, sy, sz;
};
