// Elliptical and circular arcs in 2d.
//
// Both 2d arcs keep their data in an exact 3d arc of the same kind carried on
// the XY plane (z = 0, normal +z for a counter-clockwise arc and -z for a
// clockwise one), and answer most operations through it, so that the 2d and 3d
// arcs share one evaluation, sampling, measuring, folding and extents code:
//   point(t) = center + R cos(a) majorAxis + r sin(a) minorAxis, a = t + paramToAngle.
// The arc runs counter-clockwise when majorAxis x minorAxis >= 0.
#pragma once

#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"

class OdGeCircArc2dImpl;
class OdGeLinearEnt2dImpl;

// Lifting to the XY plane and back.
inline OdGePoint3d odGeLiftToXY(const OdGePoint2d& p) {
  return OdGePoint3d(p.x, p.y, 0.0);
}
inline OdGeVector3d odGeLiftToXY(const OdGeVector2d& v) {
  return OdGeVector3d(v.x, v.y, 0.0);
}
inline OdGePoint2d odGeDropZ(const OdGePoint3d& p) {
  return OdGePoint2d(p.x, p.y);
}
inline OdGeVector2d odGeDropZ(const OdGeVector3d& v) {
  return OdGeVector2d(v.x, v.y);
}
// The 3d matrix that acts on the XY plane as the 2d matrix does and keeps z.
OdGeMatrix3d odGeLiftToXY(const OdGeMatrix2d& m);

// The 2d arc over its 3d twin Arc3d (OdGeEllipArc3dImpl or OdGeCircArc3dImpl).
template <class Arc3d>
class EllipImpl2d : public OdGeCurve2dImpl {
public:
  EllipImpl2d() = default;
  EllipImpl2d(const EllipImpl2d&) = default;
  EllipImpl2d& operator=(const EllipImpl2d&) = default;

  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  EllipImpl2d& transformBy(const OdGeMatrix2d& xfm) override;
  EllipImpl2d& translateBy(const OdGeVector2d& v) override;
  // [startParam, endParam], both ends bounded; the interval's tolerance is
  // left as it was.
  void getInterval(OdGeInterval& range) const override;
  EllipImpl2d& reverseParam() override;
  // An open end (or a non-finite one) gives false and changes nothing.
  bool setInterval(const OdGeInterval& range) override;
  EllipImpl2d& setInterval() override;
  OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnWithParam(const OdGeEntity2d* owner, const OdGePoint2d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // endParam - startParam >= 2 pi - point tolerance.
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Period 2 pi; true when closed.
  bool isPeriodic(double& period) const override;
  // The measures of the 3d twin: closed forms for circles, the integrated
  // length for ellipses.
  double length(double tol = 1e-10) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override;
  // A point (both radii degenerate, or an empty range): kPosition2d; one
  // radius degenerate: kLineSeg2d.
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Box of the piece over the range (with a matrix: of the curve seen
  // through the matrix's inverse, as the 3d arcs do).
  OdGeExtents2d& getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                const OdGeMatrix2d* matrix = nullptr) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  void evaluate(double param, int n, OdGeVector2d* values) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;

  // The parameter of a point (0 for the centre), folded into the range.
  virtual double paramOfPoint(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnReturningParam(const OdGePoint2d& point, double& param,
                                  const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isOnPoint(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Stores both axes, each normalised above the length 1e-12.
  virtual void setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis);
  virtual double majorRadius() const { return m_arc.majorRadius(); }
  // Stores the value unchanged.
  virtual void setMajorRadius(double radius) { m_arc.setMajorRadius(radius); }

  // Area between the arc and its chord over [from, to]; false beyond a turn.
  bool area(const OdGeEntity2d* owner, double fromParam, double toParam, double& value,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The two pieces at the parameter (brought into the range by whole turns),
  // new objects owned by the caller; both null when the parameter is at an
  // end or off the range.
  void getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const override;
  // Bounding parallelogram of the piece over a range bounded at both ends
  // (eInfinite thrown otherwise), tight about the arc and its chord. Oblique
  // axes are first turned into principal ones (a failure reports
  // eDegenerateGeometry and leaves the block unchanged).
  OdGeBoundBlock2dImpl& boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;
  // Turns conjugate semi-diameters into principal axes without changing the
  // curve or its start point. 0, or 13 for degenerate semi-diameters (nothing
  // changed).
  int toPrincipalAxes(const OdGeTolerance& tol = odGeGlobalTolerance);
  // Fills a 3d arc (eNotThatKindOfClass thrown for a target of another kind:
  // an elliptical arc goes into a 3d elliptical arc, a circular arc into a 3d
  // circular or elliptical arc).
  void convertTo3d(OdGeCurve3dImpl& target) const;
  // A new 3d arc of the same kind (owned by the caller): the exact twin.
  OdGeCurve3dImpl* convertTo3d() const override { return new Arc3d(m_arc); }
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override { return new Arc3d(m_arc); }
  // The exact 3d twin on the XY plane.
  const Arc3d& arc3d() const { return m_arc; }

  OdGePoint2d center() const { return odGeDropZ(m_arc.center()); }
  OdGeVector2d majorAxis() const { return odGeDropZ(m_arc.majorAxis()); }
  OdGeVector2d minorAxis() const { return odGeDropZ(m_arc.minorAxis()); }
  double minorRadius() const { return m_arc.minorRadius(); }
  double startParam() const { return m_arc.startParam(); }
  double endParam() const { return m_arc.endParam(); }
  double paramToAngle() const { return m_arc.paramToAngle(); }
  // majorAxis x minorAxis < 0.
  bool isClockWise() const { return majorAxis().crossProduct(minorAxis()) < 0.0; }
  void setCenter(const OdGePoint2d& c) { m_arc.setCenter(odGeLiftToXY(c)); }
  // Stores |r|; a negative radius reverses the minor axis.
  void setMinorRadius(double r) { m_arc.setMinorRadius(r); }
  // When start > end, end is raised by whole turns; both are stored relative
  // to paramToAngle.
  void setAngles(double startAng, double endAng) { m_arc.setAngles(startAng, endAng); }

protected:
  // The 3d twin with its fields open to the 2d arc.
  struct Arc : public Arc3d {
    using Arc3d::m_center;
    using Arc3d::m_endParam;
    using Arc3d::m_majorAxis;
    using Arc3d::m_minorAxis;
    using Arc3d::m_minorRadius;
    using Arc3d::m_paramToAngle;
    using Arc3d::m_startParam;
  };

  // Crossings with a 2d linear entity, the ellipse given by its major radius
  // and the ratio R / r. A touching line gives the touching point alone. A
  // point is kept when the entity (unless an infinite line) contains it and
  // it lies on this arc; count holds the number kept.
  bool intersectWithLinear(const OdGeLinearEnt2dImpl& line, double ratio, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                           const OdGeTolerance& tol) const;

  Arc m_arc;
};

extern template class EllipImpl2d<OdGeEllipArc3dImpl>;
extern template class EllipImpl2d<OdGeCircArc3dImpl>;

class OdGeEllipArc2dImpl : public EllipImpl2d<OdGeEllipArc3dImpl> {
public:
  ODGE_POOLED_OPERATORS(OdGeEllipArc2dImpl)

  // The unit circle over [0, 2 pi].
  OdGeEllipArc2dImpl() = default;
  OdGeEllipArc2dImpl(const OdGeEllipArc2dImpl&) = default;
  OdGeEllipArc2dImpl& operator=(const OdGeEllipArc2dImpl&) = default;
  explicit OdGeEllipArc2dImpl(const OdGeCircArc2dImpl& arc) { setFromCircArc(arc); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kEllipArc2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kEllipArc2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeEllipArc2dImpl(*this); }

  // Crossings with a 2d linear entity (a zero minor radius gives none).
  bool intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The same circle in axis-aligned form: axes (1, 0) and (0, 1), or (0, -1)
  // for a clockwise arc; the range keeps its points. paramToAngle stays.
  void setFromCircArc(const OdGeCircArc2dImpl& arc);
  // Negative radii reverse their axes; axes normalised above 1e-12; angles as
  // setAngles.
  OdGeEllipArc2dImpl& set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                          double majorRadius, double minorRadius, double startAng, double endAng);
  // The whole ellipse over [0, 2 pi].
  OdGeEllipArc2dImpl& setFullEllipse(const OdGePoint2d& centre, const OdGeVector2d& majorAxis,
                                     const OdGeVector2d& minorAxis, double majorRadius, double minorRadius);
  // Stores |r|; a negative radius reverses the major axis.
  void setMajorRadiusSigned(double r) { m_arc.setMajorRadiusSigned(r); }
};
