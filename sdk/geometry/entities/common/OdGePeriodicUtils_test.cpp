#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"

namespace {

const double kPi = 3.141592653589793;

// A surface described by its answers alone.
class FakeSurface : public OdGeSurfaceAccess {
public:
  int kind = OdGe::kCylinder;
  OdGeInterval u = OdGeInterval(0.0, kOdGe2Pi), v = OdGeInterval(-1.0, 1.0);
  bool closedU = false, closedV = false;
  double major = 0.0, minor = 0.0;
  const OdGeSurfaceAccess* base = nullptr;
  double offset = 0.0;

  int type() const override { return kind; }
  void getEnvelope(OdGeInterval& uRange, OdGeInterval& vRange) const override {
    uRange = u;
    vRange = v;
  }
  bool isClosedInU(const OdGeTolerance&) const override { return closedU; }
  bool isClosedInV(const OdGeTolerance&) const override { return closedV; }
  OdGePoint3d evaluate(const OdGePoint2d&, OdGeVector3d*, OdGeVector3d*) const override { return OdGePoint3d(); }
  bool torusRadii(double& a, double& b) const override {
    a = major;
    b = minor;
    return kind == OdGe::kTorus;
  }
  const OdGeSurfaceAccess* offsetBase(double& d) const override {
    d = offset;
    return base;
  }
};

TEST(PeriodicUtils, ReduceToPeriodWindowIsClosedBelowOpenAbove) {
  EXPECT_DOUBLE_EQ(odGeReduceToPeriod(kPi, 0.0, kOdGe2Pi), -kPi);
  EXPECT_DOUBLE_EQ(odGeReduceToPeriod(-kPi, 0.0, kOdGe2Pi), -kPi);
  EXPECT_DOUBLE_EQ(odGeReduceToPeriod(1.0, 0.0, kOdGe2Pi), 1.0);
  EXPECT_NEAR(odGeReduceToPeriod(2000 * kPi + 0.5, 0.0, kOdGe2Pi), 0.5, 1e-9);
  EXPECT_NEAR(odGeReduceToPeriod(-7.25, 10.0, 1.0), 9.75, 1e-12);
  EXPECT_NEAR(odGeReduceToRange(370.0, 0.0, 360.0), 10.0, 1e-12);
  EXPECT_NEAR(odGeReduceAroundRange(-30.0, 0.0, 360.0, 360.0), 330.0, 1e-12);
  EXPECT_NEAR(odGeReduceAroundRange(-200.0, 0.0, 360.0, 360.0), 160.0, 1e-12);
  // Far from the origin the window still holds every result.
  for (double value : {1e6 + 0.3, -1e9, 12345.678}) {
    const double r = odGeReduceToPeriod(value, 3.0, kOdGe2Pi);
    EXPECT_GE(r, 3.0 - kPi);
    EXPECT_LT(r, 3.0 + kPi);
    EXPECT_NEAR(std::remainder(r - value, kOdGe2Pi), 0.0, 1e-6);
  }
}

TEST(PeriodicUtils, ReduceToPeriodRefusesTinyPeriodsAndReturnsOnLostPrecision) {
  for (double period : {0.0, 1e-60, std::numeric_limits<double>::quiet_NaN(), -1.0}) {
    try {
      odGeReduceToPeriod(1.0, 0.0, period);
      ADD_FAILURE() << period;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eGeneralModelingFailure);
      EXPECT_TRUE(e.description() == OdString("Period must be positive"));
    }
  }
  EXPECT_NO_THROW(odGeReduceToPeriod(1.0, 0.0, 1e-49));
  // A centre of 1e17 with period 2π: subtracting a period changes nothing, so
  // a loop would never end. The value comes back.
  const double r = odGeReduceToPeriod(1e17 + 1, 1e17, kOdGe2Pi);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_TRUE(std::isnan(odGeReduceToPeriod(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0)));
}

TEST(PeriodicUtils, ShiftRange) {
  int kMin = 9, kMax = 9;
  const double a[2] = {0, 1};
  const double b1[2] = {10, 11};
  EXPECT_FALSE(odGePeriodShiftRange(a, b1, kOdGe2Pi, 1e-10, kMin, kMax));
  const double b2[2] = {6, 7};
  EXPECT_TRUE(odGePeriodShiftRange(a, b2, kOdGe2Pi, 1e-10, kMin, kMax));
  EXPECT_EQ(kMin, 1);
  EXPECT_EQ(kMax, 1);
  // No period: the plain overlap test.
  const double b3[2] = {0.5, 3};
  EXPECT_TRUE(odGePeriodShiftRange(a, b3, 0.0, 1e-10, kMin, kMax));
  EXPECT_EQ(kMin, 0);
  EXPECT_EQ(kMax, 0);
  EXPECT_FALSE(odGePeriodShiftRange(a, b1, -1.0, 1e-10, kMin, kMax));
  // Far away or over a huge range: refused instead of billions of shifts.
  const double far[2] = {1e300, 2e300};
  EXPECT_FALSE(odGePeriodShiftRange(a, far, 1.0, 1e-10, kMin, kMax));
  const double wide[2] = {-1e6, 1e6};
  EXPECT_FALSE(odGePeriodShiftRange(a, wide, 1.0, 1e-10, kMin, kMax));
}

TEST(PeriodicUtils, FitIntervalToPeriod) {
  OdGeInterval out(7.0, 8.0);
  ASSERT_TRUE(odGeFitIntervalToPeriod(OdGeInterval(0.0, kOdGe2Pi), kOdGe2Pi, OdGeInterval(-0.5, 0.5), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), -0.5);
  EXPECT_DOUBLE_EQ(out.upperBound(), 0.5);
  ASSERT_TRUE(odGeFitIntervalToPeriod(OdGeInterval(0.0, kPi), kOdGe2Pi, OdGeInterval(-0.5, 0.5), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(out.upperBound(), 0.5);
  ASSERT_TRUE(
      odGeFitIntervalToPeriod(OdGeInterval(0.0, kPi), kOdGe2Pi, OdGeInterval(kOdGe2Pi + 0.2, kOdGe2Pi + 0.4), out));
  EXPECT_NEAR(out.lowerBound(), 0.2, 1e-12);
  EXPECT_NEAR(out.upperBound(), 0.4, 1e-12);
  // A request a period long gives the range's one-period part.
  ASSERT_TRUE(odGeFitIntervalToPeriod(OdGeInterval(0.0, kPi), kOdGe2Pi, OdGeInterval(5.0, 20.0), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(out.upperBound(), kPi);
  // A request that wraps across the seam covers the whole range.
  ASSERT_TRUE(odGeFitIntervalToPeriod(OdGeInterval(0.0, 6.0), kOdGe2Pi, OdGeInterval(5.5, 6.5), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(out.upperBound(), 6.0);
  // Disjoint within the period: false, out untouched.
  out = OdGeInterval(7.0, 8.0);
  EXPECT_FALSE(odGeFitIntervalToPeriod(OdGeInterval(0.0, 1.0), kOdGe2Pi, OdGeInterval(2.0, 3.0), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), 7.0);
  // An unbounded request is not read as [0, 0]: it covers the range.
  ASSERT_TRUE(odGeFitIntervalToPeriod(OdGeInterval(1.0, 2.0), kOdGe2Pi, OdGeInterval(), out));
  EXPECT_DOUBLE_EQ(out.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(out.upperBound(), 2.0);
}

TEST(PeriodicUtils, SurfacePeriodsByKind) {
  FakeSurface s;
  double p = 0.0;
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &s, 1e-10, &p));
  EXPECT_TRUE(odGeSurfacePeriodIn(false, &s, 1e-10, &p));
  EXPECT_EQ(p, kOdGe2Pi);
  s.kind = OdGe::kPlane;
  EXPECT_FALSE(odGeSurfacePeriodIn(false, &s, 1e-10, &p));
  // Tori: ring periodic in u; apple (R 1, r 2) and lemon (R 0) not.
  s.kind = OdGe::kTorus;
  s.major = 3;
  s.minor = 1;
  EXPECT_TRUE(odGeSurfacePeriodIn(true, &s, 1e-10, &p));
  s.major = 1;
  s.minor = 2;
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &s, 1e-10, &p));
  EXPECT_TRUE(odGeSurfacePeriodIn(false, &s, 1e-10, &p));
  s.major = 0;
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &s, 1e-10, &p));
  // Offset of a ring torus R 3, r 1 by 1.5: tube radius 2.5 < 3, periodic;
  // by 2.5: 3.5 > 3, not.
  FakeSurface torus;
  torus.kind = OdGe::kTorus;
  torus.major = 3;
  torus.minor = 1;
  FakeSurface off;
  off.kind = OdGe::kOffsetSurface;
  off.base = &torus;
  off.offset = 1.5;
  EXPECT_TRUE(odGeSurfacePeriodIn(true, &off, 1e-10, &p));
  off.offset = 2.5;
  EXPECT_FALSE(odGeSurfacePeriodIn(true, &off, 1e-10, &p));
  EXPECT_TRUE(odGeSurfacePeriodIn(false, &off, 1e-10, &p));
  off.base = nullptr;
  EXPECT_FALSE(odGeSurfacePeriodIn(false, &off, 1e-10, &p));
  // Other kinds: closed tests, the envelope length; -1 when unbounded.
  FakeSurface nurbs;
  nurbs.kind = OdGe::kNurbSurface;
  nurbs.u = OdGeInterval(2.0, 5.0);
  nurbs.closedU = true;
  ASSERT_TRUE(odGeSurfacePeriodIn(true, &nurbs, 1e-10, &p));
  EXPECT_DOUBLE_EQ(p, 3.0);
  nurbs.u = OdGeInterval();
  ASSERT_TRUE(odGeSurfacePeriodIn(true, &nurbs, 1e-10, &p));
  EXPECT_DOUBLE_EQ(p, -1.0);
  EXPECT_FALSE(odGeSurfacePeriodIn(false, &nurbs, 1e-10, &p));
  // Ruled surfaces: closed in u with period 1, never in v.
  FakeSurface ruled;
  ruled.kind = kOdGeRuledSurfaceKind;
  ruled.closedU = ruled.closedV = true;
  ASSERT_TRUE(odGeSurfacePeriodIn(true, &ruled, 1e-10, &p));
  EXPECT_DOUBLE_EQ(p, 1.0);
  EXPECT_FALSE(odGeSurfacePeriodIn(false, &ruled, 1e-10, &p));
  EXPECT_FALSE(odGeSurfacePeriodIn(false, nullptr, 1e-10, &p));
  EXPECT_TRUE(odGeIsSurfaceClosedIn(true, &ruled, 1e-6));
  EXPECT_FALSE(odGeIsSurfaceClosedIn(true, nullptr, 1e-6));
}

TEST(PeriodicUtils, UvReductionAndBoxes) {
  FakeSurface cyl;  // v periodic (2π); envelope u [0, 2π], v [-1, 1] here
  cyl.v = OdGeInterval(0.0, kPi);
  OdGePoint2d out;
  odGeReduceUvToEnvelope(out, OdGePoint2d(100.0, kOdGe2Pi + 1.0), &cyl, 1e-10);
  EXPECT_DOUBLE_EQ(out.x, 100.0);
  EXPECT_NEAR(out.y, 1.0, 1e-12);
  odGeReduceUvNearPoint(out, OdGePoint2d(100.0, 0.1), OdGePoint2d(0.0, 6.0), &cyl, 1e-10);
  EXPECT_NEAR(out.y, 0.1 + kOdGe2Pi, 1e-12);

  // The default box stands for the envelope.
  OdGeUvBox box;
  odGePeriodicUvBox(box, &cyl, OdGeUvBox(), 10.0, kOdGe2Pi);
  EXPECT_DOUBLE_EQ(box.intervals[0].upperBound(), kOdGe2Pi);
  EXPECT_DOUBLE_EQ(box.intervals[1].upperBound(), kPi);
  // A request in v one period away is moved onto the range.
  odGePeriodicUvBox(box, &cyl, OdGeUvBox(OdGeInterval(1.0, 2.0), OdGeInterval(kOdGe2Pi + 0.2, kOdGe2Pi + 0.4)), 10.0,
                    kOdGe2Pi);
  EXPECT_NEAR(box.intervals[1].lowerBound(), 0.2, 1e-12);
  // A v request outside the range: eInvalidInput.
  try {
    odGePeriodicUvBox(box, &cyl, OdGeUvBox(OdGeInterval(1.0, 2.0), OdGeInterval(4.0, 5.0)), 10.0, kOdGe2Pi);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  odGePeriodicUvBoxInV(box, &cyl, OdGeUvBox(OdGeInterval(-5.0, 2.0), OdGeInterval(0.5, 1.0)), kOdGe2Pi);
  EXPECT_DOUBLE_EQ(box.intervals[0].lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(box.intervals[0].upperBound(), 2.0);
  EXPECT_THROW(odGePeriodicUvBoxInV(box, &cyl, OdGeUvBox(OdGeInterval(8.0, 9.0), OdGeInterval(0.5, 1.0)), kOdGe2Pi),
               OdError);
}

TEST(PeriodicUtils, CurvePeriodsByKind) {
  double period = -7.0;
  // A short arc is periodic all the same: its range is not looked at.
  const OdGeCircArc2d arc2d(OdGePoint2d(1, 0), OdGePoint2d(0, 1), 0.2);
  EXPECT_TRUE(odGeCurvePeriod2d(&arc2d, &period));
  EXPECT_EQ(period, 6.283185307179586);
  EXPECT_TRUE(odGeCurvePeriod2d(&arc2d, nullptr));
  period = -7.0;
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(1, 1));
  EXPECT_FALSE(odGeCurvePeriod2d(&seg, &period));
  EXPECT_FALSE(odGeCurvePeriod2d(&line, &period));
  EXPECT_EQ(period, -7.0);  // not written
  EXPECT_FALSE(odGeCurvePeriod2d(static_cast<const OdGeCurve2d*>(nullptr), &period));
  EXPECT_FALSE(odGeCurvePeriod2d(static_cast<const OdGeCurve2dImpl*>(nullptr), &period));
  // The implementation form answers like the public one.
  EXPECT_TRUE(odGeCurvePeriod2d(dynamic_cast<const OdGeCurve2dImpl*>(arc2d.impl()), &period));
  EXPECT_FALSE(odGeCurvePeriod2d(dynamic_cast<const OdGeCurve2dImpl*>(seg.impl()), &period));
  // An open 2d NURBS curve answers through its own test: not periodic.
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 1.0, 1.0}) k.append(v);
  OdGePoint2dArray p;
  p.append(OdGePoint2d(0, 0));
  p.append(OdGePoint2d(1, 0));
  const OdGeNurbCurve2d nurbs(1, odGeKnots(k, 1e-9), p);
  period = -7.0;
  EXPECT_FALSE(odGeCurvePeriod2d(&nurbs, &period));
  EXPECT_EQ(period, -7.0);

  const OdGeCircArc3d arc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  EXPECT_TRUE(odGeCurvePeriod3d(&arc3d, &period));
  EXPECT_EQ(period, 6.283185307179586);
  period = -7.0;
  const OdGeLineSeg3d seg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_FALSE(odGeCurvePeriod3d(&seg3d, &period));
  EXPECT_EQ(period, -7.0);
  EXPECT_FALSE(odGeCurvePeriod3d(static_cast<const OdGeCurve3d*>(nullptr), &period));
}

}  // namespace
