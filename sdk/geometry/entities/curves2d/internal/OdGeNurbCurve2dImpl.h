// Two-dimensional NURBS curve. It holds one 3d NURBS curve (the carrier)
// whose control points, fit points and tangents all have z = 0, and forwards
// to it: 2d input is lifted with z = 0, 3d results have z dropped. The
// spline-entity fields of the base keep their defaults: every spline query
// goes to the carrier.
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves2d/internal/OdGeSplineEnt2dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeEllipArc2dImpl;

class OdGeNurbCurve2dImpl : public OdGeSplineEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeNurbCurve2dImpl)

  OdGeNurbCurve2dImpl();
  OdGeNurbCurve2dImpl(const OdGeNurbCurve2dImpl&) = default;
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                      const OdGeDoubleArray& weights, bool periodic = false);
  OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints, bool periodic = false);
  // The exact rational form of the elliptical arc (angle parameters).
  explicit OdGeNurbCurve2dImpl(const OdGeEllipArc2dImpl& arc);

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kNurbCurve2d || OdGeSplineEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kNurbCurve2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeNurbCurve2dImpl(*this); }

  // Same kind and carriers equal within the tolerance.
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  OdGeNurbCurve2dImpl& set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                           const OdGeDoubleArray& weights, bool periodic = false);

  // Definition setters for the B-spline builders: control points already as
  // 3d points with z = 0 (taken as given), or as raw buffers (knotCount knots
  // with their tolerance, pointCount points, pointCount weights or null).
  OdGeNurbCurve2dImpl& setDefinition3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                       const OdGeDoubleArray& weights, bool periodic);
  OdGeNurbCurve2dImpl& setDefinitionRaw(int degree, const double* knots, int knotCount, double knotTol,
                                        const OdGePoint3d* controlPoints, int pointCount, const double* weights,
                                        bool periodic);

  void getInterval(OdGeInterval& range) const override { m_carrier.getInterval(range); }
  bool setInterval(const OdGeInterval& range) override { return m_carrier.setInterval(range); }
  OdGeNurbCurve2dImpl& setInterval() override {
    m_carrier.setInterval();
    return *this;
  }
  OdGePoint2d evalPoint(double param) const override;
  // Point and n derivatives: values[0] the point, values[k] the k-th derivative.
  void evaluate(double param, int n, OdGeVector2d* values) const override;
  OdGePoint2d evalPointDerivs(double param, int n, OdGeVector2dArray& derivs) const override;
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override { return m_carrier.isClosed(tol); }
  bool isPeriodic(double& period) const override { return m_carrier.isPeriodic(period); }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // The carrier's answer; the line is set from the carrier's line whatever
  // the answer.
  bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The carrier's answer, a single point reported as kPosition2d.
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The carrier's answer; a position the carrier reports becomes a 2d
  // position at its x and y (any other entity is not passed on).
  bool isDegenerate(OdGeEntity2d*& entity, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override {
    return m_carrier.lengthBetween(fromParam, toParam, tol);
  }
  double paramAtLength(double datumParam, double length, bool forward = true, double tol = 1e-10) const override {
    return m_carrier.paramAtLength(datumParam, length, forward, tol);
  }
  // The carrier's extents under the lifted matrix, z dropped.
  OdGeExtents2d& getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                const OdGeMatrix2d* matrix = nullptr) const override;

  // The carrier's blocks: a box keeps its corners, a parallelepiped gives its
  // base point and first two sides, z dropped.
  OdGeBoundBlock2dImpl& boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;
  OdGeBoundBlock2dImpl& orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const override;

  // Point queries run on the carrier with the point lifted.
  double distanceTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint2d closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSplineEnt2dImpl::closestPointTo;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point,
                 const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    return m_carrier.isOnAtParam(param, tol);
  }
  bool isOnWithParam(const OdGeEntity2d* owner, const OdGePoint2d& point, double& param,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // Curve-against-curve queries run the carrier against the other curve's
  // form in the XY plane; without one they report not implemented.
  double distanceTo(const OdGeCurve2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getClosestPointToCurve(const OdGeEntity2d* owner, const OdGeCurve2dImpl& other, double& thisParam,
                              double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getLocalClosestPoints(const OdGeCurve2dImpl& other, double& thisParam, double& otherParam,
                             const OdGeInterval* thisRange, const OdGeInterval* otherRange,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // The carrier copied into target (which must be a 3d NURBS curve, else
  // eNotThatKindOfClass is thrown), marked as 3d data.
  void convertTo3d(OdGeCurve3dImpl& target) const;
  // A new 3d NURBS curve (3d data) equal to the carrier; both forms.
  OdGeCurve3dImpl* convertTo3d() const override;
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override { return convertTo3d(); }

  bool isRational() const override { return m_carrier.isRational(); }
  int degree() const override { return m_carrier.degree(); }
  int order() const override { return m_carrier.order(); }
  int numKnots() const override { return m_carrier.numKnots(); }
  const odGeKnots& knots() const override { return m_carrier.knots(); }
  int numControlPoints() const override { return m_carrier.numControlPoints(); }
  int continuityAtKnot(int index, const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    return m_carrier.continuityAtKnot(index, tol);
  }
  double startParam() const override { return m_carrier.startParam(); }
  double endParam() const override { return m_carrier.endParam(); }
  OdGePoint2d startPoint() const override;
  OdGePoint2d endPoint() const override;
  bool hasFitData() const override { return m_carrier.hasFitData(); }
  double knotAt(int index) const override { return m_carrier.knotAt(index); }
  OdGeNurbCurve2dImpl& setKnotAt(int index, double value) override {
    m_carrier.setKnotAt(index, value);
    return *this;
  }
  OdGePoint2d controlPointAt(int index) const override;
  OdGeNurbCurve2dImpl& setControlPointAt(int index, const OdGePoint2d& point) override;
  int numWeights() const { return m_carrier.numWeights(); }
  double weightAt(int index) const { return m_carrier.weightAt(index); }
  bool evalMode() const { return m_carrier.evalMode(); }
  OdGeNurbCurve2dImpl& setEvalMode(bool mode) {
    m_carrier.setEvalMode(mode);
    return *this;
  }
  // The carrier's definition with the control points dropped to 2d.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots, OdGePoint2dArray& points,
                         OdGeDoubleArray& weights) const;

  // Signed area of the polygon through the sample points from 'from' to
  // 'to' (sampled with the tolerance's point value): positive when the curve
  // runs counter-clockwise. False without knots, output left alone.
  bool area(double from, double to, double& value, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool area(const OdGeEntity2d*, double from, double to, double& value,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    return area(from, to, value, tol);
  }
  // The two pieces of the curve on either side of param, each a new curve the
  // caller owns: the carrier's split, each 3d piece's definition set on a new
  // 2d curve. A piece the carrier does not give stays null.
  void getSplitCurves(double param, OdGeNurbCurve2dImpl*& piece1, OdGeNurbCurve2dImpl*& piece2) const;
  void getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const override {
    OdGeNurbCurve2dImpl *a = nullptr, *b = nullptr;
    getSplitCurves(param, a, b);
    piece1 = a;
    piece2 = b;
  }

  // The curve's pieces as separate curves. A NURBS curve is one spline that
  // does not explode: the 3d curve base's not-implemented report, then false
  // with the list emptied when the callback returns.
  bool explode(std::vector<std::unique_ptr<OdGeCurve2dImpl>>& curves) const;
  // The curves already in the list go by their 3d forms (a null entry has
  // none: not-implemented report) to the carrier's offset in the XY plane,
  // which reports it has none; the list itself is left as it is.
  void getTrimmedOffset(double distance, OdGeCurve2dImplPieces& pieces, int extensionType,
                        const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // The 2d matrix lifted to 3d: x and y axes and origin, z axis (0, 0, 1).
  OdGeNurbCurve2dImpl& transformBy(const OdGeMatrix2d& m) override;
  // The carrier's reversal: same interval, the point at t afterwards is the
  // former point at (start + end - t).
  OdGeNurbCurve2dImpl& reverseParam() override {
    m_carrier.reverseParam();
    return *this;
  }

  // ---- fit data and definition edits, all on the carrier (points and
  // tangents lifted to z = 0, results dropped)
  // set, then the fit points and end tangents replaced; the tangent flags,
  // the fit tolerance and the knot parameterization stay as they were.
  OdGeNurbCurve2dImpl& setWithFitData(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool periodic, const OdGePoint2dArray& fitPoints,
                                      const OdGeVector2d& startTangent, const OdGeVector2d& endTangent);
  int numFitPoints() const { return m_carrier.numFitPoints(); }
  bool getFitPointAt(int index, OdGePoint2d& point) const;
  bool getFitTolerance(OdGeTolerance& tol) const { return m_carrier.getFitTolerance(tol); }
  bool getFitTangents(OdGeVector2d& start, OdGeVector2d& end) const;
  bool getFitData(OdGePoint2dArray& points, OdGeTolerance& tol, bool& tangentsExist, OdGeVector2d& start,
                  OdGeVector2d& end) const;
  bool getFitData(OdGePoint2dArray& points, OdGeTolerance& tol, bool& tangentsExist, OdGeVector2d& start,
                  OdGeVector2d& end, int& knotParam) const;
  bool getFitKnotParameterization(int& kind) const { return m_carrier.getFitKnotParameterization(kind); }
  bool setFitPointAt(int index, const OdGePoint2d& point);
  bool addFitPointAt(int index, const OdGePoint2d& point);
  bool deleteFitPointAt(int index) { return m_carrier.deleteFitPointAt(index); }
  bool setFitKnotParameterization(int kind) { return m_carrier.setFitKnotParameterization(kind); }
  bool setFitTolerance(const OdGeTolerance& tol) { return m_carrier.setFitTolerance(tol); }
  bool setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end);
  OdGeNurbCurve2dImpl& setFitData(const OdGePoint2dArray& points, const OdGeVector2d& start, const OdGeVector2d& end,
                                  const OdGeTolerance& tol);
  OdGeNurbCurve2dImpl& setFitData(const OdGePoint2dArray& points, const OdGeVector2d& start, const OdGeVector2d& end,
                                  int knotParam, const OdGeTolerance& tol);
  OdGeNurbCurve2dImpl& setFitData(int degree, const OdGePoint2dArray& points, const OdGeTolerance& tol);
  OdGeNurbCurve2dImpl& setFitData(const odGeKnots& knots, const OdGePoint2dArray& points, const OdGeVector2d& start,
                                  const OdGeVector2d& end, const OdGeTolerance& tol, bool periodic);
  bool purgeFitData() { return m_carrier.purgeFitData(); }
  bool addControlPointAt(double newKnot, const OdGePoint2d& point, double weight = 1.0);
  bool deleteControlPointAt(int index) { return m_carrier.deleteControlPointAt(index); }
  OdGeNurbCurve2dImpl& addKnot(double value);
  OdGeNurbCurve2dImpl& insertKnot(double value);
  OdGeNurbCurve2dImpl& setWeightAt(int index, double weight);
  OdGeNurbCurve2dImpl& joinWith(const OdGeNurbCurve2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  OdGeNurbCurve2dImpl& hardTrimByParams(double newStart, double newEnd);
  OdGeNurbCurve2dImpl& makeRational(double weight = 1.0);
  OdGeNurbCurve2dImpl& makeOpen();
  OdGeNurbCurve2dImpl& makeClosed();
  OdGeNurbCurve2dImpl& makePeriodic();
  OdGeNurbCurve2dImpl& makeNonPeriodic();
  OdGeNurbCurve2dImpl& elevateDegree(int plusDegree);
  bool getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const {
    return m_carrier.getParamsOfC1Discontinuity(params, tol);
  }
  bool getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeGlobalTolerance) const {
    return m_carrier.getParamsOfG1Discontinuity(params, tol);
  }

  // The crossings with another 2d curve (points emptied first, and params,
  // when given, receiving this curve's parameter of each): the curve-curve
  // intersector run on both curves' forms in the XY plane. An unbounded
  // other curve is searched over the part whose points project into this
  // curve's box. True when there is at least one crossing; a run that fails
  // gives false with nothing found.
  bool intersectWith(const OdGeCurve2dImpl& other, OdGePoint2dArray& points,
                     const OdGeTolerance& tol = odGeGlobalTolerance, OdGeDoubleArray* params = nullptr) const;

  const OdGeNurbCurve3dImpl& carrier() const { return m_carrier; }

private:
  OdGeNurbCurve3dImpl m_carrier;
};
