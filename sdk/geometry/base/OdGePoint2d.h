// Two-dimensional point of the geometry library.
#pragma once

#include "sdk/geometry/base/OdGeVector2d.h"

class OdGeMatrix2d;

class OdGePoint2d {
public:
  constexpr OdGePoint2d() : x(0.0), y(0.0) {}
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  // √(Δx² + Δy²) ≤ pointTolerance.
  bool isEqualTo(const OdGePoint2d& p, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }

  // x' = m00·x + m01·y + m02; y' = m10·x + m11·y + m12 (no homogeneous divide).
  OdGePoint2d& transformBy(const OdGeMatrix2d& matrix);
  OdGePoint2d& setToProduct(const OdGeMatrix2d& matrix, const OdGePoint2d& p);
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& centre = kOrigin);

  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d& operator+=(const OdGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  OdGePoint2d& operator-=(const OdGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  OdGePoint2d operator*(double f) const { return OdGePoint2d(x * f, y * f); }

  double x, y;
};
