// Public circular cone. With c = |cos| and s = sign(cos) sin of the half
// angle, the section at u has radius baseRadius + u uScale s and lies
// u uScale c along the axis from the base centre; v is the angle about the
// axis from the reference axis.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeConeImpl;

class OdGeCone : public OdGeSurface {
public:
  // Half angle 45 degrees closing along (0, 1, 0), base radius 2 at the
  // origin, from the base to the apex.
  OdGeCone();
  OdGeCone(const OdGeCone& source);
  // The height runs from the base to the apex.
  OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
           const OdGeVector3d& axisOfSymmetry);
  // The height is kept on the base side of the apex.
  OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
           const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
           double startAngle, double endAngle);
  OdGeCone& operator=(const OdGeCone& source);

  double baseRadius() const;
  OdGePoint3d baseCenter() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  void getHeight(OdGeInterval& height) const;
  void getAngles(double& startAngle, double& endAngle) const;
  // Cosine and sine of the half angle as absolute values.
  void getHalfAngle(double& cosineAngle, double& sineAngle) const;
  double halfAngle() const;
  double heightAt(double u) const;
  double uScale() const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGePoint3d apex() const;
  // The u parameter of the apex; without an apex (zero sine or u scale) the
  // report eInvalidInput and 0.
  double apexValue() const;

  OdGeCone& setBaseRadius(double radius);
  OdGeCone& setAngles(double startAngle, double endAngle);
  OdGeCone& setHeight(const OdGeInterval& height);
  // A value within 1e-10 of 0 stands for the base radius; a change of sign
  // swaps the height bounds.
  OdGeCone& setUScale(double uScale);
  OdGeCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                const OdGeVector3d& axisOfSymmetry);
  OdGeCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                double startAngle, double endAngle);

private:
  OdGeConeImpl& coneImpl() const;
};
