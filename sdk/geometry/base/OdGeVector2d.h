// Two-dimensional vector of the geometry library.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"

class OdGeMatrix2d;

class OdGeVector2d {
public:
  constexpr OdGeVector2d() : x(0.0), y(0.0) {}
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;  // (0, 0)
  static const OdGeVector2d kXAxis;     // (1, 0)
  static const OdGeVector2d kYAxis;     // (0, 1)

  OdGeVector2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  // vectorTolerance² ≥ x² + y².
  bool isZeroLength(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Euclidean: |this − v| ≤ vectorTolerance.
  bool isEqualTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  // |x·v.x + y·v.y| ≤ vectorTolerance, on the vectors as they are.
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // status 1 (false) when this is zero-length, 2 (false) when v is, else 0.
  bool isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const;

  OdGeVector2d normal(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGeVector2d& normalize(const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeVector2d& normalizeGetStatus(const OdGeTolerance& tol, int& status);
  double normalizeGetLength(double minLength = 1e-300);

  // atan2(y, x) in [0, 2π).
  double angle() const;
  // Angle in [0, π]; 0 when either vector has (almost) no length.
  double angleTo(const OdGeVector2d& v) const;
  OdGeVector2d& rotateBy(double angle);

  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }

  // The 2x2 part of the matrix times the vector.
  OdGeVector2d& transformBy(const OdGeMatrix2d& matrix);

  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator*(double f) const { return OdGeVector2d(x * f, y * f); }
  OdGeVector2d operator/(double f) const { return OdGeVector2d(x / f, y / f); }
  OdGeVector2d& operator+=(const OdGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  OdGeVector2d& operator-=(const OdGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  OdGeVector2d& operator*=(double f) {
    x *= f;
    y *= f;
    return *this;
  }
  OdGeVector2d& operator/=(double f) {
    x /= f;
    y /= f;
    return *this;
  }

  double x, y;
};

inline OdGeVector2d operator*(double f, const OdGeVector2d& v) {
  return OdGeVector2d(v.x * f, v.y * f);
}

// (m00·x + m01·y, m10·x + m11·y): the translation column is not applied.
OdGeVector2d odGeMatrix2dTimesVector2d(const OdGeMatrix2d& matrix, const OdGeVector2d& v);
