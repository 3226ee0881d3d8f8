#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A circle arc of radius 2 sampled by a fixed angle step, over a chosen range.
class Arc2d : public OdGeCurve2dImpl {
public:
  explicit Arc2d(const OdGeInterval& r) : m_range(r) {}
  void getInterval(OdGeInterval& r) const override { r = m_range; }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    v[0].set(2 * std::cos(t), 2 * std::sin(t));
    if (n >= 1) v[1].set(-2 * std::sin(t), 2 * std::cos(t));
    if (n >= 2) v[2].set(-2 * std::cos(t), -2 * std::sin(t));
    if (n >= 3) v[3].set(2 * std::sin(t), -2 * std::cos(t));
  }
  void appendSamplePoints(double from, double to, double, OdGePoint2dArray& pts,
                          OdGeDoubleArray* params) const override {
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 1e-4)));
    for (int k = 0; k <= n; ++k) {
      const double t = from + (to - from) * k / n;
      pts.append(evalPoint(t));
      if (params) params->append(t);
    }
  }
  OdGeInterval m_range;
};

std::string text(const OdError& e) {
  const OdString d = e.description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

}  // namespace

TEST(OdGeCurve2dImpl, KindsAndReports) {
  OdGeEntity2dImpl e;
  EXPECT_EQ(e.type(), OdGe::kEntity2d);
  EXPECT_FALSE(e.isEqualTo(e));  // no report
  EXPECT_THROW(e.copy(), OdError_GeNotImplemted);
  Arc2d a(OdGeInterval(0, kPi));
  EXPECT_EQ(a.type(), OdGe::kCurve2d);
  EXPECT_TRUE(a.isKindOf(OdGe::kEntity2d));
  EXPECT_FALSE(a.isKindOf(OdGe::kCurve3d));
  try {
    a.translateBy(OdGeVector2d(1, 0));
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_NE(text(err).find("method OdGeEntity2dImpl::transformBy for Ge type kCurve2d"), std::string::npos);
  }
}

TEST(OdGeCurve2dImpl, EndPointsAndParameters) {
  Arc2d a(OdGeInterval(0, kPi / 2));
  OdGePoint2d p;
  ASSERT_TRUE(a.getPointAtNormalizedParam(p, 1.0));
  EXPECT_NEAR(p.y, 2.0, 1e-15);
  EXPECT_FALSE(a.getPointAtNormalizedParam(p, -0.0001));
  EXPECT_THROW(a.evalPointAtNormalizedParam(2), OdError);
  EXPECT_TRUE(a.isOnAtParam(kPi / 2 + 1e-13));
  EXPECT_FALSE(a.isOnAtParam(kPi / 2 + 0.1));
  Arc2d full(OdGeInterval(0, 2 * kPi));
  EXPECT_TRUE(full.isClosed());
  EXPECT_TRUE(full.isOnAtParam(-2 * kPi));
  OdGeVector2dArray d;
  a.evalPointDerivs(0, 5, d);
  EXPECT_EQ(d.size(), 3u);
  Arc2d open(OdGeInterval(true, 0.0));
  EXPECT_FALSE(open.hasEndPoint(p));
  EXPECT_FALSE(open.isClosed());
  EXPECT_THROW(open.length(), OdError_GeNotImplemted);
}

TEST(OdGeCurve2dImpl, SampledLengthsAndParameters) {
  Arc2d a(OdGeInterval(0, kPi));
  EXPECT_NEAR(a.length(), 2 * kPi, 1e-7);
  EXPECT_EQ(a.lengthBetween(0, 1, 1e-3), a.lengthBetween(0, 1, 1e-9));
  // A quarter of the arc's length from the start: parameter pi/4.
  EXPECT_NEAR(a.paramAtLength(0, kPi / 2, true), kPi / 4, 1e-7);
  EXPECT_EQ(a.paramAtLength(0, 100, true), kPi);
  EXPECT_NEAR(a.paramAtLength(kPi, kPi / 2, false), 3 * kPi / 4, 1e-7);
  {
    GeErrorCapture capture(false);
    EXPECT_EQ(a.paramAtLength(kPi, 100, false), 0.0);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }
  OdGePoint2dArray pts;
  a.getSamplePointsByCount(5, pts);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_NEAR(pts[2].y, 2.0, 1e-15);
  Arc2d full(OdGeInterval(0, 2 * kPi));
  full.getSamplePointsByCount(5, pts);
  EXPECT_EQ(pts.size(), 4u);
  OdGeExtents2d ext;
  a.getGeomExtents(ext, OdGeInterval());
  EXPECT_NEAR(ext.maxPoint().y, 2.0, 1e-9);
  EXPECT_NEAR(ext.minPoint().x, -2.0, 1e-12);
  EXPECT_THROW(a.getGeomExtents(ext, OdGeInterval(5, 6)), OdError);
}
