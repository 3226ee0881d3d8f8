// 4x4 transformation matrix of the geometry library.
//
// Row-major: entry[r][c] is row r, column c. Columns 0..2 hold the images of the
// axes, column 3 the translation; row 3 is (0, 0, 0, 1) for affine transforms.
// Points transform with a homogeneous divide, vectors through the 3x3 part.
#pragma once

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeScale3d.h"

class OdGeMatrix2d;
class OdGePlanarEnt;
class OdGePlane;

class OdGeMatrix3d {
public:
  constexpr OdGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const OdGeMatrix3d kIdentity;

  OdGeMatrix3d& setToIdentity();

  double operator()(unsigned int r, unsigned int c) const { return entry[r][c]; }
  double& operator()(unsigned int r, unsigned int c) { return entry[r][c]; }
  const double* operator[](unsigned int r) const { return entry[r]; }
  double* operator[](unsigned int r) { return entry[r]; }

  // Full 4x4 product a·b.
  OdGeMatrix3d operator*(const OdGeMatrix3d& b) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& b) { return postMultBy(b); }
  // this = a·b; either operand may be this matrix.
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& b);
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& a);

  // All 16 entries within vectorTolerance.
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

  // Determinant of the upper-left 3x3 part.
  double det() const;

  // Affine inverse (row 3 ignored). A singular matrix reports
  // eDegenerateGeometry; should the callback return, the result is the identity.
  OdGeMatrix3d inverse() const;
  OdGeMatrix3d& invert();
  // True and the affine inverse in out when |det| ≥ pivotTol (a NaN determinant
  // fails); false and out untouched otherwise. Row 3 of out is not written:
  // pass an identity.
  bool inverseWithTolerance(OdGeMatrix3d& out, double pivotTol) const;

  OdGeMatrix3d transpose() const;
  OdGeMatrix3d& transposeIt();

  bool isPerspective(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isScaledOrtho(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isUniScaledOrtho(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isSingular(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // √(largest squared length of the three axis columns).
  double scale() const;

  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
  OdGeVector3d getTranslation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }
  OdGeVector3d getCsXAxis() const { return OdGeVector3d(entry[0][0], entry[1][0], entry[2][0]); }
  OdGeVector3d getCsYAxis() const { return OdGeVector3d(entry[0][1], entry[1][1], entry[2][1]); }
  OdGeVector3d getCsZAxis() const { return OdGeVector3d(entry[0][2], entry[1][2], entry[2][2]); }
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               const OdGeVector3d& zAxis);
  // Replaces column 3 only.
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v);

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  static OdGeMatrix3d translation(const OdGeVector3d& v);
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScalingNonUniform(const OdGeScale3d& scale, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scalingNonUniform(const OdGeScale3d& scale, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  // Rotation about the axis through centre. |angle| < 2^-52 gives the identity;
  // |angle| > 1e10 (or not a number) reports eInvalidInput and gives the identity.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  // Point reflection: x' = 2p − x.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
  static OdGeMatrix3d mirroring(const OdGePoint3d& point);
  // this = To·From⁻¹ of the two coordinate systems.
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                   const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                   const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                    const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                    const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  // Arbitrary-axis plane-to-world matrix of a normal (threshold 1/64).
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  // The transpose of the plane-to-world matrix.
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  // Oblique projection onto the plane A·x + B·y + C·z + D = 0 along direction.
  // A direction lying in the plane (k = n·direction zero, or not a number)
  // reports eInvalidInput and gives the identity instead of non-finite entries.
  OdGeMatrix3d& setToProjectionOnPlane(double a, double b, double c, double d, const OdGeVector3d& direction);

  // Mirroring in a plane. The static coordinate planes are recognised by
  // identity (YZ: m00 = −1, ZX: m11 = −1, XY: m22 = −1); any other plane gives
  // P·diag(1, 1, −1, 1)·P⁻¹ with P its plane-to-world matrix.
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  // Oblique projection onto the plane along direction.
  OdGeMatrix3d& setToProjection(const OdGePlane& plane, const OdGeVector3d& direction);
  static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& direction);
  // Columns: the entity's first axis, second axis, normal and origin.
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlanarEnt& plane);
  static OdGeMatrix3d planeToWorld(const OdGePlanarEnt& plane);
  // The inverse of the above (eDegenerateGeometry when singular).
  OdGeMatrix3d& setToWorldToPlane(const OdGePlanarEnt& plane);
  static OdGeMatrix3d worldToPlane(const OdGePlanarEnt& plane);

  // Entries with |value| ≤ pointTolerance become exactly 0.
  OdGeMatrix3d& validateZero(const OdGeTolerance& tol = odGeGlobalTolerance);

  // The 2d transform of the plane with the given normal and elevation; updates
  // normal and elevation to the transformed plane.
  OdGeMatrix2d convertToPlane2d(OdGeVector3d& normal, double& elevation) const;

  double entry[4][4];
};
