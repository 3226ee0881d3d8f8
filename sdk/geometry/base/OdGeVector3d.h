// Three-dimensional vector of the geometry library.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"

class OdGeMatrix3d;
class OdGePlanarEnt;
class OdGeVector2d;

class OdGeVector3d {
public:
  constexpr OdGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGeVector3d kIdentity;  // (0, 0, 0)
  static const OdGeVector3d kXAxis;     // (1, 0, 0)
  static const OdGeVector3d kYAxis;     // (0, 1, 0)
  static const OdGeVector3d kZAxis;     // (0, 0, 1)

  OdGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  // Component by index 0..2 (anything else reads z).
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  // Euclidean length; above a squared length of 1e300 (or when it is not a
  // number) the overflow-safe scaled form is used.
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }

  // x² + y² + z² ≤ vectorTolerance².
  bool isZeroLength(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Componentwise: |Δx|, |Δy|, |Δz| ≤ vectorTolerance.
  bool isEqualTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

  // Unit copy; a vector not longer than vectorTolerance reports eInvalidInput
  // and (when the callback returns) comes back unchanged.
  OdGeVector3d normal(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeVector3d& normalize(const OdGeTolerance& tol = odGeGlobalTolerance);
  // Status 0 on success, 1 when the length is not above vectorTolerance (the
  // vector is left unchanged, nothing is reported).
  OdGeVector3d& normalizeGetStatus(const OdGeTolerance& tol, int& status);
  // When limit < length: normalises and returns the former length; otherwise
  // returns 0 and leaves the vector unchanged.
  double normalizeGetLength(double limit = 1e-300);
  OdGeVector3d& setLength(double len);

  // 0, 1 or 2: index of the component of largest magnitude, ties to the later.
  unsigned int largestElement() const;

  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  // a × b, or −(a × b) when negate is set.
  static OdGeVector3d crossProduct(const OdGeVector3d& a, const OdGeVector3d& b, bool negate);

  // Angle in [0, π]; 0 when either vector has (almost) no length.
  double angleTo(const OdGeVector3d& v) const;
  // Angle in [0, 2π) measured counter-clockwise about ref.
  double angleToRef(const OdGeVector3d& v, const OdGeVector3d& ref) const;

  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const;
  bool isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const;

  // The component orthogonal to planeNormal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  // A unit vector perpendicular to this one (odGeOrthoVectorFunc).
  OdGeVector3d perpVector() const;

  // Rotation in place about an axis through the origin (Rodrigues).
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  // Upper-left 3x3 part of the matrix times the vector.
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);
  OdGeVector3d& setToProduct(const OdGeMatrix3d& matrix, const OdGeVector3d& v);
  // The tip of the vector projected along direction onto the plane through the
  // origin with normal planeNormal; eInvalidAxis when that is impossible.
  OdGeVector3d project(const OdGeVector3d& planeNormal, const OdGeVector3d& direction) const;

  // The 2d vector (v·u, v·w) in the planar entity's axes u and w.
  OdGeVector2d convert2d(const OdGePlanarEnt& plane) const;
  // The angle of that 2d vector, in [0, 2π).
  double angleOnPlane(const OdGePlanarEnt& plane) const;

  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator*(double f) const { return OdGeVector3d(x * f, y * f, z * f); }
  OdGeVector3d operator/(double f) const { return OdGeVector3d(x / f, y / f, z / f); }
  OdGeVector3d& operator+=(const OdGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  OdGeVector3d& operator-=(const OdGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  OdGeVector3d& operator*=(double f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
  }
  OdGeVector3d& operator/=(double f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
  }

  double x, y, z;
};

inline OdGeVector3d operator*(double f, const OdGeVector3d& v) {
  return OdGeVector3d(v.x * f, v.y * f, v.z * f);
}

// Overflow-safe lengths: m·√Σ(c/m)² with m the largest magnitude (0 for a zero
// vector, +inf when a component is infinite, NaN when one is not a number).
double odGeScaledLength3d(double x, double y, double z);
double odGeScaledLength2d(double x, double y);

// Whether a and b point the same way (or, with allowOpposite, opposite ways)
// within vectorTolerance after normalisation. status: 0 both usable, 1 a is
// zero-length (true only when b is too), 2 b is zero-length.
bool odGeVectorsAlign(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTolerance& tol, bool allowOpposite,
                      int& status);

// The function that returns a vector perpendicular to v; replaceable by the host.
typedef void (*OdGeOrthoVectorFuncPtr)(const OdGeVector3d& v, OdGeVector3d& out);
extern OdGeOrthoVectorFuncPtr odGeOrthoVectorFunc;
// Arbitrary-axis rule with the threshold 1/64.
void odGeDefaultOrthoVector(const OdGeVector3d& v, OdGeVector3d& out);
