// Data and shared operations of the elliptical and circular arcs.
//
// point(t) = center + R cos(a) majorAxis + r sin(a) minorAxis, a = t + paramToAngle,
// over [startParam, endParam]. R comes from the virtual majorRadius(): the
// elliptical arc stores it, the circular arc answers its one radius.
#pragma once

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

class OdGeLinearEnt3dImpl;
class OdGePlaneImpl;

// Two pi as the arcs use it.
constexpr double kOdGe2Pi = 6.283185307179586;
constexpr double kOdGePi = 3.141592653589793;

// Box of an elliptical arc between two angles (measured from the major axis).
// With a matrix, centre and axes are transformed by it first.
OdGeExtents3d odGeEllipArcExtents(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                  const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                  double startAng, double endAng, const OdGeMatrix3d* matrix = nullptr);

// The angle of the point (x, y) = (R cos a, r sin a) of an ellipse with the
// radii R, r >= 0 (x, y measured along the axes). Flattened ellipses (a zero
// radius) take the angle from the other coordinate, the sign chosen so that
// the angle lies nearest the range [lo, hi] of angles.
double odGeEllipAngleOf(double x, double y, double R, double r, double lo, double hi);

template <class CurveBase>
class EllipImpl : public CurveBase {
public:
  EllipImpl() = default;
  EllipImpl(const EllipImpl&) = default;
  EllipImpl& operator=(const EllipImpl&) = default;

  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  EllipImpl& transformBy(const OdGeMatrix3d& xfm) override;
  EllipImpl& translateBy(const OdGeVector3d& v) override;
  void getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
  void getInterval(OdGeInterval& range) const override;
  EllipImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& range) override;
  EllipImpl& setInterval() override;
  OdGeBoundBlock3dImpl& boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock3dImpl& orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const override;
  OdGeExtents3d& getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                const OdGeMatrix3d* matrix = nullptr) const override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isPeriodic(double& period) const override;
  // Always planar: plane becomes the plane through the centre spanned by the
  // two axes.
  virtual bool isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool area(double fromParam, double toParam, double& value,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using CurveBase::isDegenerate;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  void evaluate(double param, int n, OdGeVector3d* values) const override;
  // The elliptical drawing rule: steps from the deviation relative to the
  // larger radius, at most 1500 segments.
  void appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;

  virtual double paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnReturningParam(const OdGePoint3d& point, double& param,
                                  const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual void setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  virtual double majorRadius() const = 0;
  virtual void setMajorRadius(double radius) = 0;

  // When start > end, end is raised by whole turns.
  void setAngles(double startAng, double endAng);
  // Box of the whole arc from its extreme points.
  OdGeExtents3d getExactExtents() const;

  // Crossings with a linear entity, as the ellipse x^2 + ratio^2 y^2 = R^2 in
  // its own frame (ratio R / r; circles pass 1). Only points on the line
  // (within its bounds) and on this arc are kept: count 0 to 2, p1 first; a
  // tangent gives one point. False, with count 0 and the points untouched,
  // when none is kept.
  bool intersectWithLinear(const OdGeLinearEnt3dImpl& line, double ratio, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                           const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Closest points to a linear entity parallel to the arc's plane, in closed
  // form: the point whose tangent is parallel to the line when the line
  // misses the ellipse, else a crossing; the nearest end pair when those fall
  // outside the ranges. False (nothing set) for a line not parallel to the
  // plane, which needs the generic search.
  bool closestToLinearInPlane(const OdGeLinearEnt3dImpl& line, double& thisParam, double& lineParam,
                              const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Brings t by whole turns to the representative nearest [startParam, endParam].
  double foldIntoRange(double t) const;

  const OdGePoint3d& center() const { return m_center; }
  const OdGeVector3d& majorAxis() const { return m_majorAxis; }
  const OdGeVector3d& minorAxis() const { return m_minorAxis; }
  double minorRadius() const { return m_minorRadius; }
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  double paramToAngle() const { return m_paramToAngle; }
  double startAng() const { return m_startParam + m_paramToAngle; }
  double endAng() const { return m_endParam + m_paramToAngle; }
  OdGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
  void setCenter(const OdGePoint3d& c) { m_center = c; }
  // Stores |r|; a negative radius reverses the minor axis.
  void setMinorRadius(double r) {
    if (r < 0.0) m_minorAxis = -m_minorAxis;
    m_minorRadius = std::fabs(r);
  }

protected:
  // The shared set routine. keepSigns stores axes and radii as passed.
  void setArc(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, double majorRad,
              double minorRad, double startAng, double endAng, bool keepSigns);
  // Points from `from` by steps of h (n steps) by the rotation recurrence.
  void appendByRecurrence(double from, double h, long long n, OdGePoint3dArray& points, OdGeDoubleArray* params) const;

  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_minorAxis = OdGeVector3d::kYAxis;
  double m_minorRadius = 1.0;
  double m_startParam = 0.0;
  double m_endParam = kOdGe2Pi;
  double m_paramToAngle = 0.0;
};

extern template class EllipImpl<OdGeCurve3dImpl>;
