#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

namespace {

// Root object: every operation but the kind queries is unsupported.
class RootOnly : public OdGeEntity3dImpl {};

// An entity that supports only transformBy (records the matrix).
class XformOnly : public OdGeEntity3dImpl {
public:
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override {
    last = m;
    ++calls;
    return *this;
  }
  OdGeMatrix3d last;
  int calls = 0;
};

enum class Periodic { yes, no, notImplemented };

// Test curve with a chosen shape, interval and periodicity.
class TestCurve : public OdGeCurve3dImpl {
public:
  enum Shape { parabola, circle, loop };
  TestCurve(Shape s, const OdGeInterval& range, Periodic p = Periodic::no) : shape(s), m_range(range), periodic(p) {}

  void getInterval(OdGeInterval& range) const override { range = m_range; }
  bool isPeriodic(double& period) const override {
    if (periodic == Periodic::notImplemented) return OdGeCurve3dImpl::isPeriodic(period);
    period = 2 * M_PI;
    return periodic == Periodic::yes;
  }
  void evaluate(double t, int n, OdGeVector3d* v) const override {
    ++evaluations;
    switch (shape) {
      case parabola:
        v[0].set(t, t * t, 0);
        if (n >= 1) v[1].set(1, 2 * t, 0);
        if (n >= 2) v[2].set(0, 2, 0);
        if (n >= 3) v[3].set(0, 0, 0);
        break;
      case circle:
        v[0].set(std::cos(t), std::sin(t), 0);
        if (n >= 1) v[1].set(-std::sin(t), std::cos(t), 0);
        if (n >= 2) v[2].set(-std::cos(t), -std::sin(t), 0);
        if (n >= 3) v[3].set(std::sin(t), -std::cos(t), 0);
        break;
      case loop:  // closed on [0, 1] with different end tangents
        v[0].set(t * (1 - t), t * (1 - t) * (t - 0.5), 0);
        if (n >= 1) v[1].set(1 - 2 * t, (1 - 2 * t) * (t - 0.5) + t * (1 - t), 0);
        if (n >= 2) v[2].set(-2, -2 * (t - 0.5) + 2 * (1 - 2 * t), 0);
        if (n >= 3) v[3].set(0, -6, 0);
        break;
    }
  }

  Shape shape;
  OdGeInterval m_range;
  Periodic periodic;
  mutable int evaluations = 0;
};

std::string describe(const OdError& e) {
  const OdString d = e.description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

std::string codeText(OdResult code) {
  const OdString d = OdError(code).description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

}  // namespace

TEST(OdGeEntity3dImpl, KindsOfRootAndCurve) {
  RootOnly root;
  EXPECT_EQ(root.type(), OdGe::kEntity3d);
  EXPECT_TRUE(root.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(root.isKindOf(OdGe::kCurve3d));
  TestCurve c(TestCurve::parabola, OdGeInterval(0, 1));
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve3d));
  EXPECT_TRUE(c.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(c.isKindOf(OdGe::kLinearEnt3d));
  OdGeCurve3dImpl base;
  EXPECT_EQ(base.type(), OdGe::kCurve3d);
}

TEST(OdGeEntity3dImpl, NotImplementedReportNamesDeclaringClassAndKind) {
  RootOnly root;
  const OdGeMatrix3d m;
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"OdGeEntity3dImpl::copy", [&] { root.copy(); }},
      {"OdGeEntity3dImpl::isEqualTo", [&] { root.isEqualTo(root); }},
      {"OdGeEntity3dImpl::transformBy", [&] { root.transformBy(m); }},
      {"OdGeEntity3dImpl::isOn", [&] { root.isOn(nullptr, OdGePoint3d()); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name;
    } catch (const OdError_GeNotImplemted& e) {
      EXPECT_EQ(e.code(), eNotImplementedYet);
      EXPECT_EQ(describe(e), codeText(eNotImplementedYet) + " method " + c.name + " for Ge type kEntity3d");
    }
  }
  // The curve base names itself, or the entity base where it forwards.
  TestCurve curve(TestCurve::parabola, OdGeInterval(0, 1));
  OdGeCurve3dImpl* piece1 = nullptr;
  OdGeCurve3dImpl* piece2 = nullptr;
  try {
    curve.getSplitCurves(0.5, piece1, piece2);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(describe(e),
              codeText(eNotImplementedYet) + " method OdGeCurve3dImpl::getSplitCurves for Ge type kCurve3d");
  }
  try {
    curve.transformBy(m);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_NE(describe(e).find("OdGeEntity3dImpl::transformBy for Ge type kCurve3d"), std::string::npos);
  }
}

TEST(OdGeEntity3dImpl, ReturningCallbackGivesNeutralResults) {
  GeErrorCapture capture(false);
  RootOnly root;
  EXPECT_EQ(root.copy(), nullptr);
  EXPECT_FALSE(root.isEqualTo(root));
  EXPECT_FALSE(root.isOn(nullptr, OdGePoint3d()));
  EXPECT_EQ(&root.transformBy(OdGeMatrix3d()), &root);
  EXPECT_EQ(capture.codes().size(), 4u);
  for (OdResult c : capture.codes()) EXPECT_EQ(c, eNotImplementedYet);
  // An open curve has no length: 0, not an integral over stored values.
  TestCurve open(TestCurve::parabola, OdGeInterval(true, 0.0));
  EXPECT_EQ(open.length(), 0.0);
}

TEST(OdGeEntity3dImpl, OtherErrorCodesPassUnchanged) {
  GeErrorCapture capture(true);
  RootOnly root;
  EXPECT_THROW(root.copy(), GeReportedError);
}

TEST(OdGeEntity3dImpl, TransformShortcutsUseTransformBy) {
  XformOnly e;
  e.translateBy(OdGeVector3d(1, 2, 3));
  EXPECT_TRUE(e.last == OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
  e.rotateBy(0.3, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  EXPECT_TRUE(e.last == OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0)));
  e.scaleBy(2.5, OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(e.last == OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 0, 0)));
  // Mirror in the plane x = 2: (3, 1, 1) maps to (1, 1, 1).
  e.mirror(OdGePoint3d(2, 5, 5), OdGeVector3d(4, 0, 0));
  OdGePoint3d p(3, 1, 1);
  p.transformBy(e.last);
  EXPECT_NEAR(p.x, 1, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  EXPECT_EQ(e.calls, 4);
}

TEST(OdGeCurve3dImpl, EndPointsAndNormalizedParameters) {
  TestCurve half(TestCurve::parabola, OdGeInterval(true, -1.0));
  OdGePoint3d s(9, 9, 9), e(9, 9, 9);
  EXPECT_TRUE(half.hasStartPoint(s));
  EXPECT_EQ(s, OdGePoint3d(-1, 1, 0));
  EXPECT_FALSE(half.hasEndPoint(e));
  EXPECT_EQ(e, OdGePoint3d(9, 9, 9));
  EXPECT_FALSE(half.isClosed());
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d());
  OdGeDoubleArray params;
  params.append(1.0);
  half.getSamplePoints(nullptr, 0.01, pts, &params);
  EXPECT_TRUE(pts.isEmpty());
  EXPECT_TRUE(params.isEmpty());
  try {
    half.length();
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_NE(describe(err).find("OdGeCurve3dImpl::length for Ge type kCurve3d"), std::string::npos);
  }

  TestCurve seg(TestCurve::parabola, OdGeInterval(1, 3));
  OdGePoint3d p;
  EXPECT_FALSE(seg.getPointAtNormalizedParam(p, 1.0000001));
  EXPECT_TRUE(seg.getPointAtNormalizedParam(p, 0.5));
  EXPECT_EQ(p, OdGePoint3d(2, 4, 0));
  try {
    seg.evalPointAtNormalizedParam(1.0000001);
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNotApplicable);
  }
  try {
    half.evalPointAtNormalizedParam(0.5);
    ADD_FAILURE();
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eCurveEndsMissed);
  }
}

TEST(OdGeCurve3dImpl, EvalPointDerivsCapsAtThree) {
  TestCurve c(TestCurve::parabola, OdGeInterval(0, 1));
  OdGeVector3dArray d;
  d.append(OdGeVector3d(7, 7, 7));
  const OdGePoint3d p = c.evalPointDerivs(2.0, 3, d);
  EXPECT_EQ(p, OdGePoint3d(2, 4, 0));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], OdGeVector3d(1, 4, 0));
  EXPECT_EQ(d[1], OdGeVector3d(0, 2, 0));
  // More than three are not produced (and nothing writes past the buffer).
  c.evalPointDerivs(2.0, 10, d);
  EXPECT_EQ(d.size(), 3u);
  c.evalPointDerivs(2.0, -4, d);
  EXPECT_EQ(d.size(), 0u);
}

TEST(OdGeCurve3dImpl, SamplePointsByCount) {
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  TestCurve seg(TestCurve::parabola, OdGeInterval(0, 2));
  seg.getSamplePointsByCountWithParams(1, pts, params);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(pts[0], OdGePoint3d(0, 0, 0));
  seg.getSamplePointsByCountWithParams(5, pts, params);
  ASSERT_EQ(pts.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(params[k], 0.5 * k);
    EXPECT_NEAR(pts[k].y, 0.25 * k * k, 1e-15);
  }
  seg.getSamplePointsByCount(0, pts);
  EXPECT_TRUE(pts.isEmpty());
  seg.getSamplePointsByCount(OdGeCurve3dImpl::kMaxSampleCount + 1, pts);
  EXPECT_TRUE(pts.isEmpty());

  // Closed and periodic (or periodicity unknown): the start is not repeated.
  for (Periodic p : {Periodic::yes, Periodic::notImplemented}) {
    TestCurve circle(TestCurve::circle, OdGeInterval(0, 2 * M_PI), p);
    circle.getSamplePointsByCount(5, pts);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts[1].y, 1.0, 1e-15);
  }
  // Closed with the same end tangents but not periodic: left out too.
  TestCurve smooth(TestCurve::circle, OdGeInterval(0, 2 * M_PI), Periodic::no);
  smooth.getSamplePointsByCount(5, pts);
  EXPECT_EQ(pts.size(), 4u);
  // Closed with a corner: the last point is kept and equals the first.
  TestCurve loop(TestCurve::loop, OdGeInterval(0, 1), Periodic::no);
  loop.getSamplePointsByCount(5, pts);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts[4], pts[0]);
}

TEST(OdGeCurve3dImpl, OnAtParamAndClosed) {
  TestCurve circle(TestCurve::circle, OdGeInterval(0, M_PI));
  EXPECT_TRUE(circle.isOnAtParam(M_PI + 5e-13));  // within the interval's tolerance
  EXPECT_FALSE(circle.isOnAtParam(M_PI + 0.5));
  EXPECT_TRUE(circle.isOnAtParam(-M_PI));  // same point as the end
  TestCurve full(TestCurve::circle, OdGeInterval(0, 2 * M_PI));
  EXPECT_TRUE(full.isClosed());
  EXPECT_TRUE(full.isOnAtParam(4 * M_PI));  // the start point again
  EXPECT_FALSE(circle.isClosed());
}

TEST(OdGeCurve3dImpl, DegenerateKind) {
  OdGe::EntityKind kind = OdGe::kEntity3d;
  TestCurve tiny(TestCurve::parabola, OdGeInterval(0, 1e-12));
  EXPECT_TRUE(tiny.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
  kind = OdGe::kEntity3d;
  TestCurve loop(TestCurve::loop, OdGeInterval(0, 1));
  EXPECT_FALSE(loop.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kEntity3d);
}

TEST(OdGeCurve3dImpl, BoundBlocksFromSampledExtents) {
  TestCurve seg(TestCurve::parabola, OdGeInterval(-1, 2));
  OdGeBoundBlock3dImpl b;
  seg.orthoBoundBlock(b);
  EXPECT_TRUE(b.isBox());
  EXPECT_DOUBLE_EQ(b.minPoint().x, -1 - 1e-8);
  EXPECT_NEAR(b.minPoint().y, -1e-8, 1e-5);  // vertex at t = 0 within the sampling deviation
  EXPECT_DOUBLE_EQ(b.maxPoint().y, 4 + 1e-8);
  EXPECT_DOUBLE_EQ(b.minPoint().z, -1e-8);
  OdGeBoundBlock3dImpl p;
  seg.boundBlock(p);
  EXPECT_FALSE(p.isBox());
  EXPECT_NEAR(p.minPoint().x, b.minPoint().x, 1e-15);
  EXPECT_NEAR(p.maxPoint().y, b.maxPoint().y, 1e-15);
  OdGeExtents3d ext;
  EXPECT_THROW(seg.getGeomExtents(ext, OdGeInterval(5, 6)), OdError);
}

TEST(OdGeCurve3dImpl, GenericSamplerMeetsDeviation) {
  TestCurve seg(TestCurve::parabola, OdGeInterval(-1, 1));
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  seg.getSamplePoints(nullptr, 1e-3, pts, &params);
  ASSERT_GE(pts.size(), 3u);
  ASSERT_EQ(pts.size(), params.size());
  EXPECT_EQ(params[0], -1.0);
  EXPECT_EQ(params.last(), 1.0);
  for (unsigned i = 1; i < params.size(); ++i) {
    ASSERT_LT(params[i - 1], params[i]);
    // The parabola's largest chord deviation over [a, b] is (b - a)^2 / 4 in y.
    const double h = params[i] - params[i - 1];
    EXPECT_LE(h * h / 4, 1e-3 * 1.0001);
  }
  // A line is flat at once; NaN and zero deviations do not explode.
  TestCurve line(TestCurve::parabola, OdGeInterval(0, 1e-9));
  line.getSamplePoints(nullptr, std::nan(""), pts, nullptr);
  EXPECT_LE(pts.size(), 3u);
}

TEST(OdGeCurve3dImpl, SampledLengthAndParameterAtLength) {
  // Length of y = x^2 over [0, 1]: (2 sqrt 5 + asinh 2) / 4.
  TestCurve seg(TestCurve::parabola, OdGeInterval(0, 1));
  const double exact = (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4;
  EXPECT_NEAR(seg.length(1e-10), exact, 1e-10);
  EXPECT_EQ(seg.lengthBetween(0.5, 0.5), 0.0);
  // The unit circle: a quarter of its length from 0 is at pi/2.
  TestCurve circle(TestCurve::circle, OdGeInterval(0, 2 * M_PI), Periodic::yes);
  EXPECT_NEAR(circle.paramAtLength(0, M_PI / 2, true, 1e-9), M_PI / 2, 1e-6);
  EXPECT_EQ(circle.paramAtLength(0, 100, true, 1e-6), 2 * M_PI);
  EXPECT_NEAR(circle.paramAtLength(M_PI, M_PI / 2, false, 1e-6), M_PI / 2, 1e-6);
  GeErrorCapture capture(false);
  EXPECT_EQ(circle.paramAtLength(M_PI, 100, false, 1e-6), 0.0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(OdGeCurve3dImpl, ArcLengthIntegrator) {
  TestCurve seg(TestCurve::parabola, OdGeInterval(0, 1));
  const double exact = (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4;
  EXPECT_NEAR(odGeArcLengthIntegrate(seg, 0, 1, 1e-10), exact, 1e-8);
  EXPECT_EQ(odGeArcLengthIntegrate(seg, 1, 0, 1e-10), 0.0);
  // Accuracy 0 is floored, so the recursion stays bounded.
  EXPECT_NEAR(odGeArcLengthIntegrate(seg, 0, 1, 0.0), exact, 1e-10);
}

TEST(OdGeCurve3dImpl, PooledAllocationBySize) {
  // A subclass without a pool of its own comes from the general heap.
  std::unique_ptr<OdGeCurve3dImpl> c(new TestCurve(TestCurve::parabola, OdGeInterval(0, 1)));
  EXPECT_EQ(c->evalPoint(1.0), OdGePoint3d(1, 1, 0));
  // An object of the pooled class itself comes from the pool and goes back.
  if (!OdGeHeap::isDisabled()) {
    const int before = odGeHeapFor<OdGeCurve3dImpl>().blocksInUse();
    OdGeCurve3dImpl* base = new OdGeCurve3dImpl();
    EXPECT_EQ(odGeHeapFor<OdGeCurve3dImpl>().blocksInUse(), before + 1);
    delete base;
    EXPECT_EQ(odGeHeapFor<OdGeCurve3dImpl>().blocksInUse(), before);
    odGeHeapReleaseCachedBlocks();
  }
}
