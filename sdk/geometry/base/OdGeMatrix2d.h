// 3x3 transformation matrix of the plane.
//
// Row-major: entry[r][c]. Columns 0 and 1 hold the axes, column 2 the
// translation; row 2 is (0, 0, 1) for affine transforms.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"

class OdGeLine2d;

class OdGeMatrix2d {
public:
  constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

  static const OdGeMatrix2d kIdentity;

  OdGeMatrix2d& setToIdentity();

  double operator()(unsigned int r, unsigned int c) const { return entry[r][c]; }
  double& operator()(unsigned int r, unsigned int c) { return entry[r][c]; }
  const double* operator[](unsigned int r) const { return entry[r]; }
  double* operator[](unsigned int r) { return entry[r]; }

  OdGeMatrix2d operator*(const OdGeMatrix2d& right) const;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& right) { return postMultBy(right); }
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right);
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left);
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b);

  // m00·m11 − m10·m01.
  double det() const;
  // |det| > 1e-100, else eInvalidInput and (should the callback return) the identity.
  OdGeMatrix2d inverse() const;
  OdGeMatrix2d& invert();

  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }
  // |det| ≤ pointTolerance (the second tolerance value).
  bool isSingular(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isUniScaledOrtho(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The larger of the two axis lengths.
  double scale() const;

  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis, const OdGeVector2d& yAxis);
  OdGeVector2d getTranslation() const { return OdGeVector2d(entry[0][2], entry[1][2]); }
  OdGeMatrix2d& setTranslation(const OdGeVector2d& v);

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  static OdGeMatrix2d translation(const OdGeVector2d& v);
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  // Reflection across the line through point along direction.
  OdGeMatrix2d& setToMirroringLine(const OdGePoint2d& point, const OdGeVector2d& direction);
  // Reflection across the line (the not-implemented report for a line
  // holding another kind of entity).
  OdGeMatrix2d& setToMirroring(const OdGeLine2d& line);
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);
  // To × From⁻¹; a singular From reports eInvalidInput and is taken as identity.
  OdGeMatrix2d& setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                   const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                   const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis);
  static OdGeMatrix2d alignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                    const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                    const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis);

  double entry[3][3];
};
