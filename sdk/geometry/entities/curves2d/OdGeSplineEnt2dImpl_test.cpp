#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeSplineEnt2dImpl.h"

namespace {

// The bare spline layer with stored knots and an interval.
class BareSpline : public OdGeSplineEnt2dImpl {
public:
  void setData(const odGeKnots& k, const OdGeInterval& i, bool periodic) {
    m_knots = k;
    m_interval = i;
    m_periodic = periodic;
  }
  void appendSamplePoints(double, double, double, OdGePoint2dArray&, OdGeDoubleArray*) const override {}
};

TEST(SplineEnt2d, StoredDataAndNotImplementedReports) {
  BareSpline s;
  EXPECT_EQ(s.numKnots(), 0);
  EXPECT_EQ(s.startParam(), 0.0);
  EXPECT_EQ(s.endParam(), 0.0);
  double period = -1.0;
  EXPECT_FALSE(s.isPeriodic(period));
  EXPECT_EQ(period, -1.0);
  const double k[] = {0, 0, 0, 1, 2, 2, 2};
  s.setData(odGeKnots(7, k, 1e-9), OdGeInterval(2.0, 7.0), true);
  EXPECT_TRUE(s.isPeriodic(period));
  EXPECT_EQ(period, 5.0);
  EXPECT_EQ(s.knotAt(0), 0.0);
  EXPECT_THROW(s.knotAt(-1), OdError);
  EXPECT_THROW(s.knotAt(7), OdError);
  // A copy shares the knots until one side writes.
  BareSpline copy(s);
  copy.setKnotAt(3, 1.5);
  EXPECT_EQ(copy.knotAt(3), 1.5);
  EXPECT_EQ(s.knotAt(3), 1.0);
  EXPECT_EQ(s.type(), OdGe::kSplineEnt2d);
  EXPECT_TRUE(s.isKindOf(OdGe::kCurve2d));
  // Shape queries are the derived curves' business.
  for (auto call : {+[](const BareSpline& b) { b.degree(); }, +[](const BareSpline& b) { b.isRational(); },
                    +[](const BareSpline& b) { b.numControlPoints(); }, +[](const BareSpline& b) { b.hasFitData(); },
                    +[](const BareSpline& b) { b.controlPointAt(0); }, +[](const BareSpline& b) { b.copy(); }}) {
    try {
      call(s);
      ADD_FAILURE() << "expected the not-implemented report";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eNotImplementedYet);
    }
  }
}

TEST(SplineEnt2d, LinearWhenAllControlPointsLieOnTheEndLine) {
  // Control points (0,0), (1,1), (3,3) of a quadratic: on one line; moving
  // the middle one off it, or closing the curve, answers false.
  const double k[] = {0, 0, 0, 1, 1, 1};
  OdGeNurbCurve2dImpl c(2, odGeKnots(6, k, 1e-9), OdGePoint2dArray{{0, 0}, {1, 1}, {3, 3}});
  const OdGeSplineEnt2dImpl& base = c;
  OdGePoint2d p;
  OdGeVector2d d;
  EXPECT_TRUE(base.OdGeSplineEnt2dImpl::isLinear(p, d));
  EXPECT_TRUE(OdGeLine2dImpl(p, d).isOnLine(OdGePoint2d(10, 10)));
  c.setControlPointAt(1, OdGePoint2d(1, 1.1));
  EXPECT_FALSE(base.OdGeSplineEnt2dImpl::isLinear(p, d));
  const OdGeNurbCurve2dImpl closed(2, odGeKnots(6, k, 1e-9), OdGePoint2dArray{{0, 0}, {1, 1}, {0, 0}});
  EXPECT_FALSE(closed.OdGeSplineEnt2dImpl::isLinear(p, d));
}

}  // namespace
