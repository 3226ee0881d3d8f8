// The generic algorithms of the 2d curve base on curves that supply only their
// interval, evaluation, copy, sampling and interval narrowing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Evaluation by formula; sampling by a fixed parameter step.
class Formula2d : public OdGeCurve2dImpl {
public:
  explicit Formula2d(const OdGeInterval& r) : m_range(r) {}
  void getInterval(OdGeInterval& r) const override { r = m_range; }
  bool setInterval(const OdGeInterval& r) override {
    m_range = r;
    return true;
  }
  void appendSamplePoints(double from, double to, double, OdGePoint2dArray& pts,
                          OdGeDoubleArray* params) const override {
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 1e-3)));
    for (int k = 0; k <= n; ++k) {
      const double t = from + (to - from) * k / n;
      pts.append(evalPoint(t));
      if (params) params->append(t);
    }
  }
  OdGeInterval m_range;
};

// Circle of radius r about c, parameter = angle.
class Circle2d : public Formula2d {
public:
  Circle2d(const OdGeInterval& range, const OdGePoint2d& c = OdGePoint2d(), double r = 2.0)
      : Formula2d(range), m_c(c), m_r(r) {}
  OdGeEntity2dImpl* copy() const override { return new Circle2d(*this); }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    const double c = std::cos(t), s = std::sin(t);
    v[0].set(m_c.x + m_r * c, m_c.y + m_r * s);
    if (n >= 1) v[1].set(-m_r * s, m_r * c);
    if (n >= 2) v[2].set(-m_r * c, -m_r * s);
    if (n >= 3) v[3].set(m_r * s, -m_r * c);
  }
  OdGePoint2d m_c;
  double m_r;
};

// y = x², parameter = x.
class Parabola2d : public Formula2d {
public:
  using Formula2d::Formula2d;
  OdGeEntity2dImpl* copy() const override { return new Parabola2d(*this); }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    v[0].set(t, t * t);
    if (n >= 1) v[1].set(1, 2 * t);
    if (n >= 2) v[2].set(0, 2);
    if (n >= 3) v[3].set(0, 0);
  }
};

// A straight curve with a non-linear parameter: (1, 1) + t³ (1, 2).
class CubicLine2d : public Formula2d {
public:
  using Formula2d::Formula2d;
  OdGeEntity2dImpl* copy() const override { return new CubicLine2d(*this); }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    v[0].set(1 + t * t * t, 1 + 2 * t * t * t);
    if (n >= 1) v[1].set(3 * t * t, 6 * t * t);
    if (n >= 2) v[2].set(6 * t, 12 * t);
    if (n >= 3) v[3].set(6, 12);
  }
};

}  // namespace

TEST(OdGeCurve2dGeneric, ClosestPointsAndParameters) {
  const Circle2d c(OdGeInterval(0, kPi));
  double t = -1;
  OdGePoint2d p = c.closestPointTo(nullptr, OdGePoint2d(5, 0), &t, nullptr);
  EXPECT_NEAR(p.x, 2, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  EXPECT_NEAR(t, 0, 1e-9);
  p = c.closestPointTo(nullptr, OdGePoint2d(-3, 3));
  EXPECT_NEAR(p.x, -std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(p.y, std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(c.distanceTo(nullptr, OdGePoint2d(-3, 3)), 3 * std::sqrt(2.0) - 2, 1e-9);
  // Within a range the nearest end wins.
  const OdGeInterval range(kPi / 4, kPi / 3);
  p = c.closestPointTo(nullptr, OdGePoint2d(5, 0), &t, &range);
  EXPECT_NEAR(t, kPi / 4, 1e-9);
  EXPECT_NEAR(c.paramOf(nullptr, OdGePoint2d(5, 0), &range), kPi / 4, 1e-9);

  EXPECT_NEAR(c.paramOf(nullptr, OdGePoint2d(-std::sqrt(2.0), std::sqrt(2.0))), 3 * kPi / 4, 1e-9);
  double param = 0;
  EXPECT_TRUE(c.isOnWithParam(nullptr, OdGePoint2d(0, 2), param));
  EXPECT_NEAR(param, kPi / 2, 1e-9);
  EXPECT_TRUE(c.isOn(nullptr, OdGePoint2d(-2, 0)));
  EXPECT_FALSE(c.isOn(nullptr, OdGePoint2d(0, 2.001)));
  EXPECT_FALSE(c.isOn(nullptr, OdGePoint2d(0, -2)));  // on the circle, off the arc

  // y = x² and (0, 2): the foot points solve 2x(2x² - 3) = 0; x = √1.5 is the
  // nearest inside [-1, 2].
  const Parabola2d q(OdGeInterval(-1, 2));
  p = q.closestPointTo(nullptr, OdGePoint2d(0, 2), &t, nullptr);
  EXPECT_NEAR(t, std::sqrt(1.5), 1e-8);
  EXPECT_NEAR(p.y, 1.5, 1e-8);

  // Far from the origin the search keeps its accuracy.
  const Circle2d far(OdGeInterval(0, 2 * kPi), OdGePoint2d(1e7, -1e7));
  p = far.closestPointTo(nullptr, OdGePoint2d(1e7, -1e7 + 5));
  EXPECT_NEAR(p.x, 1e7, 1e-7);
  EXPECT_NEAR(p.y, -1e7 + 2, 1e-7);

  // A NaN point finds nothing and does not hang.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  c.closestPointTo(nullptr, OdGePoint2d(nan, 0), &t, nullptr);
  EXPECT_FALSE(c.isOn(nullptr, OdGePoint2d(nan, nan)));
}

TEST(OdGeCurve2dGeneric, CurveClosestPointsAreReported) {
  const Circle2d a(OdGeInterval(0, kPi)), b(OdGeInterval(0, kPi));
  double t1 = 0, t2 = 0;
  EXPECT_THROW(a.getClosestPointToCurve(nullptr, b, t1, t2), OdError_GeNotImplemted);
  EXPECT_THROW(a.getLocalClosestPoints(OdGePoint2d(), t1, nullptr), OdError_GeNotImplemted);
  EXPECT_THROW(a.getTrimmedOffset(1.0, *std::make_unique<OdGeCurve2dImplPieces>(), 0), OdError_GeNotImplemted);
  EXPECT_THROW(a.convertTo3d(), OdError_GeNotImplemted);
}

TEST(OdGeCurve2dGeneric, LinearTestAndArea) {
  OdGePoint2d p;
  OdGeVector2d d;
  const CubicLine2d line(OdGeInterval(-1, 2));
  ASSERT_TRUE(line.isLinear(p, d));
  EXPECT_NEAR(d.crossProduct(OdGeVector2d(1, 2)), 0.0, 1e-9 * d.length());
  EXPECT_NEAR((p - OdGePoint2d(1, 1)).crossProduct(OdGeVector2d(1, 2)), 0.0, 1e-9);
  EXPECT_FALSE(Circle2d(OdGeInterval(0, 0.01)).isLinear(p, d));
  {
    GeErrorCapture capture(false);
    EXPECT_FALSE(CubicLine2d(OdGeInterval(true, 0.0)).isLinear(p, d));
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
  }

  // Areas of a circle of radius 2 (samples every 1e-3 radians: relative error
  // about 1e-7): whole, half (closed by its diameter), quarter segment.
  double a = 0;
  const Circle2d full(OdGeInterval(0, 2 * kPi));
  ASSERT_TRUE(full.area(nullptr, 0, 2 * kPi, a));
  EXPECT_NEAR(a, 4 * kPi, 1e-5);
  ASSERT_TRUE(full.area(nullptr, 0, kPi, a));
  EXPECT_NEAR(a, 2 * kPi, 1e-5);
  ASSERT_TRUE(full.area(nullptr, kPi / 2, 0, a));
  EXPECT_NEAR(a, kPi - 2, 1e-5);
  // A parabola piece and its chord: ∫(1 - x²) over [-1, 1] = 4/3.
  ASSERT_TRUE(Parabola2d(OdGeInterval(-2, 2)).area(nullptr, -1, 1, a));
  EXPECT_NEAR(a, 4.0 / 3.0, 1e-6);
}

TEST(OdGeCurve2dGeneric, SplitBlocksAndXYView) {
  const Circle2d c(OdGeInterval(0, kPi));
  OdGeCurve2dImpl* a = nullptr;
  OdGeCurve2dImpl* b = nullptr;
  c.getSplitCurves(kPi / 2, a, b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::unique_ptr<OdGeCurve2dImpl> first(a), second(b);
  OdGeInterval r;
  first->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), kPi / 2);
  second->getInterval(r);
  EXPECT_EQ(r.lowerBound(), kPi / 2);
  EXPECT_EQ(r.upperBound(), kPi);
  for (double t : {1e-11, kPi - 1e-11, -1.0, 4.0, std::numeric_limits<double>::quiet_NaN()}) {
    c.getSplitCurves(t, a, b);
    EXPECT_EQ(a, nullptr) << t;
    EXPECT_EQ(b, nullptr) << t;
  }
  // An open end stays open on its piece.
  const Parabola2d half(OdGeInterval(true, -1.0));
  half.getSplitCurves(0.5, a, b);
  ASSERT_NE(b, nullptr);
  first.reset(a);
  second.reset(b);
  second->getInterval(r);
  EXPECT_FALSE(r.isBoundedAbove());
  EXPECT_EQ(r.lowerBound(), 0.5);

  // Quarter circle: box (0, 0)-(2, 2) grown by 1e-8.
  const Circle2d q(OdGeInterval(0, kPi / 2));
  OdGeBoundBlock2dImpl box;
  q.orthoBoundBlock(box);
  EXPECT_TRUE(box.isBox());
  OdGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, -1e-8, 1e-15);
  EXPECT_NEAR(lo.y, -1e-8, 1e-15);
  EXPECT_NEAR(hi.x, 2 + 1e-8, 1e-12);
  EXPECT_NEAR(hi.y, 2 + 1e-8, 1e-12);
  OdGeBoundBlock2dImpl block;
  q.boundBlockInRange(block, OdGeInterval(0, kPi / 4));
  EXPECT_FALSE(block.isBox());
  block.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, std::sqrt(2.0) - 1e-8, 1e-12);
  EXPECT_NEAR(hi.y, std::sqrt(2.0) + 1e-8, 1e-12);

  std::unique_ptr<OdGeCurve3dImpl> view(q.makeCurve3dOnXYPlane());
  ASSERT_NE(view, nullptr);
  const OdGePoint3d p = view->evalPoint(kPi / 4);
  EXPECT_NEAR(p.x, std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(p.y, std::sqrt(2.0), 1e-15);
  EXPECT_EQ(p.z, 0.0);
  view->getInterval(r);
  EXPECT_EQ(r.upperBound(), kPi / 2);
}
