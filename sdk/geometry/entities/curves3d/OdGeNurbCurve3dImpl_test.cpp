#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

odGeKnots knotsOf(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

OdGePoint3dArray pointsOf(std::initializer_list<OdGePoint3d> values) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : values) a.append(p);
  return a;
}

OdGeDoubleArray doublesOf(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return a;
}

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

std::string text(const OdError& e) {
  const OdString d = e.description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

OdGeNurbCurve3dImpl bezier() {
  return OdGeNurbCurve3dImpl(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                             pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}), false);
}

OdGeNurbCurve3dImpl quarterCircle() {
  return OdGeNurbCurve3dImpl(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                             doublesOf({1, std::sqrt(0.5), 1}), false);
}

// Uniform cubic B-spline segment on t in [0, 1] (closed form of the basis).
OdGePoint3d uniformCubic(const OdGePoint3d* p, double t) {
  const double b0 = (1 - t) * (1 - t) * (1 - t) / 6, b1 = (3 * t * t * t - 6 * t * t + 4) / 6;
  const double b2 = (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, b3 = t * t * t / 6;
  return OdGePoint3d(b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                     b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y,
                     b0 * p[0].z + b1 * p[1].z + b2 * p[2].z + b3 * p[3].z);
}

}  // namespace

TEST(OdGeNurbCurve3dImpl, BezierEvaluation) {
  const OdGeNurbCurve3dImpl c = bezier();
  EXPECT_EQ(c.type(), OdGe::kNurbCurve3d);
  EXPECT_TRUE(c.isKindOf(OdGe::kSplineEnt3d));
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve3d));
  EXPECT_EQ(c.degree(), 3);
  EXPECT_FALSE(c.isRational());
  EXPECT_EQ(c.startParam(), 0.0);
  EXPECT_EQ(c.endParam(), 1.0);
  EXPECT_EQ(c.startPoint(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(c.endPoint().x, 4.0);  // exactly the last control point
  OdGeVector3dArray d;
  expectPoint(c.evalPointDerivs(0.5, 3, d), 2, 1.5, 0);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NEAR(d[1].x, 0, 1e-12);
  EXPECT_NEAR(d[1].y, -12, 1e-12);
  EXPECT_NEAR(d[2].x, 6 * (4 - 9 + 3), 1e-12);  // third derivative 6 (P3 - 3 P2 + 3 P1 - P0)
  c.evalPointDerivs(0.0, 1, d);
  EXPECT_NEAR(d[0].x, 3, 1e-12);
  EXPECT_NEAR(d[0].y, 6, 1e-12);
  // Derivatives beyond the degree are zero; the base caps the count at three.
  OdGeVector3d v[6];
  c.evaluate(0.3, 5, v);
  EXPECT_EQ(v[4].length(), 0.0);
  EXPECT_EQ(v[5].length(), 0.0);
  expectPoint(c.evalPoint(1.5), 4, 0, 0);  // an open curve clamps
  expectPoint(c.evalPoint(-2), 0, 0, 0);
}

TEST(OdGeNurbCurve3dImpl, RationalQuarterCircle) {
  const OdGeNurbCurve3dImpl c = quarterCircle();
  EXPECT_TRUE(c.isRational());
  EXPECT_EQ(c.numWeights(), 3);
  expectPoint(c.evalPoint(0.5), std::sqrt(0.5), std::sqrt(0.5), 0);
  OdGeVector3dArray d;
  c.evalPointDerivs(0.0, 1, d);
  EXPECT_NEAR(d[0].x, 0, 1e-15);
  EXPECT_NEAR(d[0].y, 1.4142135623730951, 1e-15);
  OdGePoint3dArray pts;
  c.getSamplePoints(nullptr, 1e-6, pts, nullptr);
  ASSERT_GT(pts.size(), 10u);
  for (const OdGePoint3d& p : pts) EXPECT_NEAR(p.distanceTo(OdGePoint3d()), 1.0, 1e-12);
}

TEST(OdGeNurbCurve3dImpl, FarCurveSamplesAsMovedCopy) {
  const OdGeNurbCurve3dImpl near = quarterCircle();
  OdGeNurbCurve3dImpl far = near;
  far.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1e6, 0, 0)));
  EXPECT_EQ(far.controlPointAt(0), OdGePoint3d(1e6 + 1, 0, 0));
  OdGePoint3dArray a, b;
  OdGeDoubleArray pa, pb;
  near.getSamplePoints(nullptr, 1e-4, a, &pa);
  far.getSamplePoints(nullptr, 1e-4, b, &pb);
  ASSERT_EQ(a.size(), b.size());
  for (unsigned i = 0; i < a.size(); ++i) {
    EXPECT_EQ(pa[i], pb[i]);
    expectPoint(b[i], a[i].x + 1e6, a[i].y, a[i].z, 1e-9);
  }
  // A negative deviation gets the same floors as a positive one.
  OdGePoint3dArray c;
  near.getSamplePoints(nullptr, -1e-4, c, nullptr);
  EXPECT_EQ(c.size(), a.size());
  // NaN counts as 0 (L / 1000): a bounded number of points.
  near.getSamplePoints(nullptr, std::nan(""), c, nullptr);
  EXPECT_GT(c.size(), 2u);
  EXPECT_LT(c.size(), 1000u);
}

TEST(OdGeNurbCurve3dImpl, CoincidentControlPointsSampleTwice) {
  OdGeNurbCurve3dImpl c(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}), false);
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  c.appendSamplePoints(0.25, 0.75, 0.1, pts, &params);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(params[0], 0.25);
  EXPECT_EQ(params[1], 0.75);
}

TEST(OdGeNurbCurve3dImpl, SetFormsKnots) {
  // Knot count equal to the point count: the given values 1..p-1 are not used.
  OdGePoint3dArray seven;
  for (int i = 0; i < 7; ++i) seven.append(OdGePoint3d(i, i % 2, 0));
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0.5, 0.5, 1, 2, 3, 4}), seven, false);
  const double expected[] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
  ASSERT_EQ(c.numKnots(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(c.knotAt(i), expected[i]);
  EXPECT_THROW(c.knotAt(11), OdError_InvalidIndex);
  EXPECT_THROW(c.knotAt(-1), OdError_InvalidIndex);
  EXPECT_THROW(c.weightAt(0), OdError_InvalidIndex);
  EXPECT_THROW(c.controlPointAt(7), OdError_InvalidIndex);
  EXPECT_EQ(c.knotStartParam(), 0.0);
  EXPECT_EQ(c.knotEndParam(), 4.0);
}

TEST(OdGeNurbCurve3dImpl, UnclampedKnotsAreClampedKeepingShape) {
  const OdGePoint3d p[4] = {{0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {6, 0, 2}};
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 1, 2, 3, 4, 5, 6, 7}), pointsOf({p[0], p[1], p[2], p[3]}), false);
  EXPECT_EQ(c.startParam(), 3.0);
  EXPECT_EQ(c.endParam(), 4.0);
  EXPECT_EQ(c.knotAt(0), 3.0);
  EXPECT_EQ(c.knotAt(3), 3.0);
  for (double t : {0.0, 0.3, 0.5, 1.0}) {
    const OdGePoint3d q = uniformCubic(p, t);
    expectPoint(c.evalPoint(3 + t), q.x, q.y, q.z, 1e-13);
  }
}

TEST(OdGeNurbCurve3dImpl, SetRefusesBadData) {
  OdGeNurbCurve3dImpl c = bezier();
  {
    GeErrorCapture capture(false);
    // Decreasing knots: the degree is already the new one, the points stay.
    c.set(2, knotsOf({0, 0, 0, 2, 1, 1, 1}), pointsOf({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}}), OdGeDoubleArray());
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
    EXPECT_EQ(c.controlPointAt(0), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(c.degree(), 2);
  }
  const OdGePoint3dArray four = pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}});
  struct Case {
    const char* what;
    odGeKnots knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    int degree;
  } cases[] = {
      {"NaN knot", knotsOf({0, 0, 0, 0, std::nan(""), 1, 1, 1}), four, OdGeDoubleArray(), 3},
      {"zero weight", knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), four, doublesOf({1, 0, 1, 1}), 3},
      {"negative weight", knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), four, doublesOf({1, -1, 1, 1}), 3},
      {"NaN point", knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
       pointsOf({{0, 0, 0}, {std::nan(""), 0, 0}, {1, 1, 1}, {2, 2, 2}}), OdGeDoubleArray(), 3},
      {"weight count", knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), four, doublesOf({1, 1}), 3},
      {"knot count", knotsOf({0, 0, 0.5, 1, 1}), four, OdGeDoubleArray(), 3},
      {"degree 0", knotsOf({0, 1, 2, 3, 4}), four, OdGeDoubleArray(), 0},
      {"degree 101", knotsOf({0, 1, 2, 3}), four, OdGeDoubleArray(), 101},
  };
  for (const Case& k : cases) {
    OdGeNurbCurve3dImpl d;
    try {
      d.set(k.degree, k.knots, k.points, k.weights);
      ADD_FAILURE() << k.what;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput) << k.what;
    }
  }
}

TEST(OdGeNurbCurve3dImpl, TooFewPointsStoredButNeverRead) {
  GeErrorCapture capture(false);
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), false);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(c.numControlPoints(), 3);
  // Evaluation and sampling stay inside the arrays.
  OdGeVector3dArray d;
  c.evalPointDerivs(0.5, 3, d);
  EXPECT_EQ(c.evalPoint(0.5), OdGePoint3d());
  OdGePoint3dArray pts;
  c.appendSamplePoints(0, 1, 0.1, pts, nullptr);
  EXPECT_TRUE(pts.isEmpty());
}

TEST(OdGeNurbCurve3dImpl, ClosedControlPolygonWrapsParameters) {
  // A closed quadratic loop: first and last control points coincide.
  OdGeNurbCurve3dImpl c(3, 2, knotsOf({0, 0, 0, 1, 2, 3, 3, 3}),
                        pointsOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}), false);
  for (double t : {0.4, 1.5, 2.9}) {
    const OdGePoint3d a = c.evalPoint(t), b = c.evalPoint(t + 3);
    expectPoint(b, a.x, a.y, a.z, 1e-12);
  }
  EXPECT_TRUE(c.setInterval(OdGeInterval(-1, 5)));
  OdGeNurbCurve3dImpl open = bezier();
  EXPECT_FALSE(open.setInterval(OdGeInterval(-1, 2)));
  EXPECT_TRUE(open.setInterval(OdGeInterval(0.25, 0.5)));
  EXPECT_EQ(open.startParam(), 0.25);
  expectPoint(open.startPoint(), open.evalPoint(0.25).x, open.evalPoint(0.25).y, 0);
  open.setInterval();
  EXPECT_EQ(open.endParam(), 1.0);
}

TEST(OdGeNurbCurve3dImpl, EmptyAndCopies) {
  OdGeNurbCurve3dImpl empty;
  int degree = 7;
  bool rational = true, periodic = true;
  odGeKnots k = knotsOf({1, 2});
  OdGePoint3dArray pts = pointsOf({{1, 1, 1}});
  OdGeDoubleArray w = doublesOf({1});
  empty.getDefinitionData(degree, rational, periodic, k, pts, w);
  EXPECT_EQ(degree, 0);
  EXPECT_FALSE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_TRUE(k.isEmpty());
  EXPECT_TRUE(pts.isEmpty());
  EXPECT_EQ(empty.startParam(), 0.0);
  EXPECT_EQ(empty.numKnots(), 0);
  double period = 0;
  EXPECT_FALSE(empty.isPeriodic(period));

  const OdGeNurbCurve3dImpl a = quarterCircle();
  a.getDefinitionData(degree, rational, periodic, k, pts, w);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_EQ(pts.size(), 3u);
  EXPECT_EQ(k.length(), 6);
  // Copies share the knots until one of them changes.
  OdGeNurbCurve3dImpl b(a);
  b.setKnotAt(3, 2.0);
  EXPECT_EQ(a.knotAt(3), 1.0);
  std::unique_ptr<OdGeEntity3dImpl> c(a.copy());
  EXPECT_EQ(c->type(), OdGe::kNurbCurve3d);
  EXPECT_EQ(static_cast<OdGeNurbCurve3dImpl*>(c.get())->weightAt(1), std::sqrt(0.5));
}

TEST(OdGeNurbCurve3dImpl, BufferConstructor) {
  const OdGePoint3d pts[3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const double w[3] = {1, std::sqrt(0.5), 1};
  OdGeNurbCurve3dImpl c(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pts, 3, w, 3, false);
  expectPoint(c.evalPoint(0.5), std::sqrt(0.5), std::sqrt(0.5), 0);
  EXPECT_THROW(OdGeNurbCurve3dImpl(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pts, 3, w, 2, false), OdError_InvalidIndex);
}

TEST(OdGeNurbCurve3dImpl, PeriodicSetGivesTheClosedUniformSpline) {
  GeErrorCapture capture(false);
  const OdGePoint3d given[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 1, 2, 3, 4}), pointsOf({given[0], given[1], given[2], given[3]}), true);
  EXPECT_TRUE(capture.codes().empty());
  EXPECT_EQ(c.startParam(), 0.0);
  EXPECT_EQ(c.endParam(), 4.0);
  double period = 0.0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_EQ(period, 4.0);
  EXPECT_TRUE(c.isClosed());
  // The last three given points go in front: span i of [0, 4] is the uniform
  // cubic over the wrapped points i .. i + 3.
  const OdGePoint3d wrapped[7] = {given[1], given[2], given[3], given[0], given[1], given[2], given[3]};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const double t = j / 4.0;
      const OdGePoint3d q = uniformCubic(wrapped + i, t);
      expectPoint(c.evalPoint(i + t), q.x, q.y, q.z, 1e-12);
    }
}

TEST(OdGeNurbCurve3dImpl, EllipseConversionIsExact) {
  OdGeEllipArc3dImpl e;
  e.set(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2, 0.3, 0.3 + 2 * kPi);
  e.rotateBy(0.4, OdGeVector3d(1, 2, 3));
  const OdGeNurbCurve3dImpl n(3, e);
  EXPECT_EQ(n.degree(), 2);
  EXPECT_EQ(n.numControlPoints(), 9);  // four quarter segments
  EXPECT_NEAR(n.startParam(), 0.3, 1e-15);
  // Points of the NURBS lie on the ellipse: their parameter on the arc maps back.
  for (int i = 0; i <= 40; ++i) {
    const OdGePoint3d p = n.evalPoint(n.startParam() + (n.endParam() - n.startParam()) * i / 40);
    const OdGePoint3d q = e.evalPoint(e.paramOfPoint(p));
    EXPECT_LT(p.distanceTo(q), 1e-12);
  }
  // At the knots the parameter is the angle.
  const OdGePoint3d atKnot = n.evalPoint(n.knotAt(3));
  const OdGePoint3d onArc = e.evalPoint(n.knotAt(3));
  EXPECT_LT(atKnot.distanceTo(onArc), 1e-12);
  // A small arc takes one segment, or more when asked.
  OdGeEllipArc3dImpl small;
  small.setAngles(0, 1);
  EXPECT_EQ(OdGeNurbCurve3dImpl(3, small).numControlPoints(), 3);
  EXPECT_EQ(OdGeNurbCurve3dImpl(3, small, 3).numControlPoints(), 7);
}

TEST(OdGeNurbCurve3dImpl, TwoDimensionalDataKeepZ) {
  OdGeNurbCurve3dImpl c(2, 1, knotsOf({0, 0, 1, 1}), pointsOf({{0, 0, 5}, {1, 0, 7}}), false);
  EXPECT_FALSE(c.is3d());
  OdGeMatrix3d m = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis);
  m[2][3] = 10;
  c.transformBy(m);
  expectPoint(c.controlPointAt(1), 0, 1, 7);
}

TEST(OdGeNurbKernels, ValidationMessages) {
  const OdGePoint3d pts[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  const double U[] = {0, 0, 0, 1, 1, 1};
  const double w[] = {1, 1, 1};
  const int all = 0x7f | kNurbCheckWeightsNonNegative | kNurbCheckWeightsPositive | kNurbCheckWeightsPresent;
  EXPECT_NO_THROW(odGeNurbValidate(pts, 3, w, 3, U, 6, 1e-9, all));
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
      return text(e);
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(message([&] { odGeNurbValidate(pts, 3, nullptr, 0, U, 6, 1e-9, all); }), "Weights are not present");
  EXPECT_EQ(message([&] { odGeNurbValidate(pts, 4, nullptr, 0, U, 6, 1e-9, kNurbCheckMultOrder); }),
            "Knots group [0:3] at 0.000 has multiplicity 3 > 2 = order");
  EXPECT_EQ(message([&] { odGeNurbValidate(pts, 5, nullptr, 0, U, 6, 1e-9, kNurbCheckBasic); }), "Degree is 0");
  const double near[] = {0, 0, 1e-12, 1, 1};
  EXPECT_EQ(message([&] { odGeNurbValidateKnots(near, 5, 1, 1e-9, kNurbCheckMultOrder); }),
            "Knots group [0:3] at 0.000 has multiplicity 3 > 2 = order");
  const double back[] = {0, 0, 1, 1 - 1e-12, 2, 2};
  EXPECT_NO_THROW(odGeNurbValidateKnots(back, 6, 1, 1e-9, kNurbCheckSorted));
  const double interior[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  EXPECT_NO_THROW(odGeNurbValidateKnots(interior, 9, 2, 1e-9, kNurbCheckMultOrder));
  EXPECT_EQ(message([&] { odGeNurbValidateKnots(interior, 9, 2, 1e-9, kNurbCheckMultDegree); }),
            "Knots group [3:6] at 1.000 has multiplicity 3 > 2 = degree");
  const double edge[] = {1e-9};
  EXPECT_EQ(message([&] { odGeNurbValidateWeights(edge, 1, 1e-9, kNurbCheckWeightsPositive); }),
            "Weight 0 not positive: 1e-009");
  const double zero[] = {0};
  EXPECT_NO_THROW(odGeNurbValidateWeights(zero, 1, 1e-9, kNurbCheckWeightsNonNegative));
  const OdGePoint3d far[1] = {{2e19, 0, 0}};
  EXPECT_EQ(message([&] { odGeNurbValidateCtrlPts(far, 1); }), "Control point 0 is huge: 2e+019");
  const double bigKnot[] = {0, 0, 2e19, 2e19};
  EXPECT_NO_THROW(odGeNurbValidateKnots(bigKnot, 4, 1, 1e-9, kNurbCheckBasic));
  const double unclamped[] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(message([&] { odGeNurbValidateKnots(unclamped, 6, 2, 1e-9, kNurbCheckClamped); }),
            "Knots vector at start not clamped: 1 != 0   (diff = 1 / 1e-009)");
}

TEST(OdGeNurbKernels, RationalDerivativesGuard) {
  OdGePoint3d d[2] = {{1, 2, 3}, {4, 5, 6}};
  const double unit[2] = {1, 0};
  odGeNurbRatCurveDerivs(d, 2, unit);
  EXPECT_EQ(d[1], OdGePoint3d(4, 5, 6));
  OdGePoint3d z[1] = {{1, 0, 0}};
  const double w0[1] = {0};
  odGeNurbRatCurveDerivs(z, 1, w0);
  EXPECT_EQ(z[0].x, 1e20);
  OdGePoint3d n[1] = {{1, 0, 0}};
  const double wn[1] = {-1e-30};
  odGeNurbRatCurveDerivs(n, 1, wn);
  EXPECT_EQ(n[0].x, -1e20);
}

TEST(OdGeNurbKernels, LimitMultiplicities) {
  auto run = [](std::initializer_list<double> u, int count, int p, bool report) {
    odGeKnots k = knotsOf(u);
    OdGePoint3dArray pts;
    for (int i = 0; i < count; ++i) pts.append(OdGePoint3d(i, i * i, 0));
    OdGeDoubleArray w;
    odGeNurbLimitCurveMults(p, k, pts, w, report, 0);
    return std::make_pair(k, pts);
  };
  auto [k1, p1] = run({0, 0, 0, 0, 1, 1, 1, 1}, 4, 3, true);
  EXPECT_EQ(k1.length(), 8);
  EXPECT_EQ(p1.size(), 4u);
  auto [k2, p2] = run({0, 0, 0, 0, 0, 1, 1, 1, 1}, 5, 3, true);
  EXPECT_EQ(k2.length(), 8);
  EXPECT_EQ(p2[0], OdGePoint3d(1, 1, 0));
  auto [k3, p3] = run({-1, 0, 0, 0, 0, 1, 1, 1, 1}, 5, 3, true);
  EXPECT_EQ(k3.length(), 8);
  EXPECT_EQ(k3[0], 0.0);
  EXPECT_EQ(p3.size(), 4u);
  // Degree 1 with an interior double knot: one copy and one point go.
  auto [k4, p4] = run({0, 0, 1, 1, 2, 2}, 4, 1, false);
  EXPECT_EQ(k4.length(), 5);
  EXPECT_EQ(p4.size(), 3u);
  // Unequal points with reporting: the report (480) comes before any change.
  GeErrorCapture capture(true);
  odGeKnots k = knotsOf({0, 0, 1, 1, 2, 2});
  OdGePoint3dArray pts = pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  OdGeDoubleArray w;
  EXPECT_THROW(odGeNurbLimitCurveMults(1, k, pts, w, true, 0), GeReportedError);
  EXPECT_EQ(capture.codes()[0], static_cast<OdResult>(480));
  EXPECT_EQ(k.length(), 6);
  EXPECT_EQ(pts.size(), 4u);
}

TEST(OdGeNurbKernels, TrimCurve) {
  const OdGePoint3dArray src = pointsOf({{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 3, 0}, {4, 0, 2}});
  odGeKnots k = knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2});
  const OdGeNurbCurve3dImpl orig(3, 3, k, src, false);
  OdGePoint3dArray pts = src;
  OdGeDoubleArray w;
  ASSERT_TRUE(odGeNurbTrimCurve(3, k, pts, w, 0.5, 1.5));
  const double expected[] = {0.5, 0.5, 0.5, 0.5, 1, 1.5, 1.5, 1.5, 1.5};
  ASSERT_EQ(k.length(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(k[i], expected[i]);
  ASSERT_EQ(pts.size(), 5u);
  const OdGeNurbCurve3dImpl cut(3, 3, k, pts, false);
  for (double t : {0.5, 0.8, 1.0, 1.3, 1.5}) {
    const OdGePoint3d a = orig.evalPoint(t), b = cut.evalPoint(t);
    expectPoint(b, a.x, a.y, a.z, 1e-13);
  }
  EXPECT_FALSE(odGeNurbTrimCurve(3, k, pts, w, 1.4, 0.6));
  EXPECT_FALSE(odGeNurbTrimCurve(3, k, pts, w, 0.0, 1.0));
  // The own domain of a clamped curve: unchanged.
  odGeKnots k2 = knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2});
  OdGePoint3dArray p2 = src;
  ASSERT_TRUE(odGeNurbTrimCurve(3, k2, p2, w, 0, 2));
  EXPECT_EQ(p2.size(), 5u);
}

TEST(OdGeSplineEnt3dImpl, LinearControlPolygonAndKnotRange) {
  OdGeLine3dImpl line;
  OdGeNurbCurve3dImpl c(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}), false);
  ASSERT_TRUE(c.isLinear(line));
  EXPECT_EQ(line.pointOnLine(), OdGePoint3d(0, 0, 0));
  EXPECT_TRUE(line.isOnLine(OdGePoint3d(5, 5, 0)));
  c.setControlPointAt(1, OdGePoint3d(1, 1.001, 0));
  EXPECT_FALSE(c.isLinear(line));
  OdGeNurbCurve3dImpl loop(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}), false);
  EXPECT_FALSE(loop.isLinear(line));
  OdGeNurbCurve3dImpl two(3, 1, knotsOf({0, 0, 1, 1}), pointsOf({{1, 1, 1}, {1, 1, 1}}), false);
  EXPECT_TRUE(two.isLinear(line));
  OdGeNurbCurve3dImpl q(3, 2, knotsOf({0, 0, 0, 1, 2, 2, 2}), pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}}),
                        false);
  EXPECT_EQ(q.knotStartParam(), 0.0);
  EXPECT_EQ(q.knotEndParam(), 2.0);
}

TEST(OdGeNurbCurve3dImpl, PointsWithTangents) {
  OdGePoint3dArray F = pointsOf({{0, 0, 0}, {3, 0, 0}});
  OdGeVector3dArray T;
  T.append(OdGeVector3d(1, 0, 0));
  T.append(OdGeVector3d(1, 0, 0));
  const OdGeNurbCurve3dImpl c(3, F, T, OdGeTolerance(1e-10, 1e-10));
  ASSERT_EQ(c.numControlPoints(), 4);
  expectPoint(c.controlPointAt(1), 1, 0, 0);
  expectPoint(c.controlPointAt(2), 2, 0, 0);
  EXPECT_EQ(OdGeNurbCurve3dImpl(3, pointsOf({{1, 1, 1}}), T, OdGeTolerance()).numControlPoints(), 0);
  // Three points on a circle with their tangents: passes through them.
  OdGePoint3dArray G = pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
  OdGeVector3dArray U;
  U.append(OdGeVector3d(0, 1, 0));
  U.append(OdGeVector3d(-1, 0, 0));
  U.append(OdGeVector3d(0, -1, 0));
  const OdGeNurbCurve3dImpl h(3, G, U, OdGeTolerance());
  EXPECT_EQ(h.numKnots(), 10);
  expectPoint(h.evalPoint(std::sqrt(2.0)), 0, 1, 0);
  OdGeVector3dArray d;
  h.evalPointDerivs(std::sqrt(2.0), 1, d);
  expectPoint(OdGePoint3d::kOrigin + d[0], -1, 0, 0);
  OdGeVector3dArray shortT;
  shortT.append(OdGeVector3d(0, 1, 0));
  EXPECT_THROW(OdGeNurbCurve3dImpl(3, G, shortT, OdGeTolerance()), OdError_InvalidIndex);
  // A fit tolerance is not supported yet.
  EXPECT_THROW(OdGeNurbCurve3dImpl(3, G, U, OdGeTolerance(1e-3, 1e-3)), OdError_GeNotImplemted);
  // Hermite data with parameters of the caller's choice.
  OdGeNurbCurve3dImpl k;
  EXPECT_FALSE(k.setHermite(G, shortT, doublesOf({0, 1, 2}), 1e-9));
  ASSERT_TRUE(k.setHermite(G, U, doublesOf({0, 1, 2}), 1e-9));
  expectPoint(k.evalPoint(1.0), 0, 1, 0);
  EXPECT_EQ(k.endParam(), 2.0);
}

TEST(OdGeNurbCurve3dImpl, EqualityAndOrthoBlock) {
  const OdGeNurbCurve3dImpl a = quarterCircle();
  OdGeNurbCurve3dImpl b(a);
  EXPECT_TRUE(a.isEqualTo(b));
  b.setKnotAt(3, 1.0 + 5e-11);
  // The interval follows the moved end knot; set back, the knots compare
  // within the tolerance.
  b.setInterval(OdGeInterval(0, 1));
  EXPECT_TRUE(a.isEqualTo(b));
  OdGeNurbCurve3dImpl c(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                        doublesOf({1, std::sqrt(0.5) + 1e-7, 1}), false);
  EXPECT_FALSE(a.isEqualTo(c));
  EXPECT_FALSE(a.isEqualTo(bezier()));
  OdGeBoundBlock3dImpl block;
  a.orthoBoundBlockInRange(block, OdGeInterval(0, 1));
  expectPoint(block.minPoint(), 0, 0, 0, 1e-15);
  expectPoint(block.maxPoint(), 1, 1, 0, 1e-15);
  EXPECT_THROW(a.orthoBoundBlockInRange(block, OdGeInterval()), OdError);
}

namespace {

// The reversed curve must run through the original's points backwards over
// the same interval: reversed(t) = original(lo + hi - t), and the first
// derivatives are opposite.
void expectReversed(const OdGeNurbCurve3dImpl& original, const OdGeNurbCurve3dImpl& reversed, double eps = 1e-12) {
  OdGeInterval a, b;
  original.getInterval(a);
  reversed.getInterval(b);
  ASSERT_EQ(a.lowerBound(), b.lowerBound());
  ASSERT_EQ(a.upperBound(), b.upperBound());
  const double lo = a.lowerBound(), hi = a.upperBound();
  for (int i = 0; i <= 20; ++i) {
    const double t = lo + (hi - lo) * i / 20.0;
    const OdGePoint3d expected = original.evalPoint(lo + hi - t);
    expectPoint(reversed.evalPoint(t), expected.x, expected.y, expected.z, eps);
    // Away from knots the derivative is continuous; compare at interior
    // parameters shifted off the grid.
    const double u = lo + (hi - lo) * (i + 0.37) / 21.0;
    OdGeVector3dArray d1, d2;
    original.evalPointDerivs(lo + hi - u, 1, d1);
    reversed.evalPointDerivs(u, 1, d2);
    ASSERT_EQ(d1.size(), 1u);
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_NEAR(d2[0].x, -d1[0].x, 1e-9 * (1 + std::fabs(d1[0].x)));
    EXPECT_NEAR(d2[0].y, -d1[0].y, 1e-9 * (1 + std::fabs(d1[0].y)));
    EXPECT_NEAR(d2[0].z, -d1[0].z, 1e-9 * (1 + std::fabs(d1[0].z)));
  }
}

OdGeNurbCurve3dImpl unevenCubic() {
  return OdGeNurbCurve3dImpl(3, 3, knotsOf({0, 0, 0, 0, 1, 2, 4, 4, 4, 4}),
                             pointsOf({{0, 0, 0}, {1, 3, 1}, {2, -1, 0}, {4, 2, -2}, {5, 5, 1}, {7, 0, 3}}), false);
}

}  // namespace

TEST(OdGeNurbCurve3dImplReverse, UntrimmedKnotsMirrorAndPointsRunBackwards) {
  const OdGeNurbCurve3dImpl original = unevenCubic();
  OdGeNurbCurve3dImpl c = original;
  EXPECT_EQ(&c.reverseParam(), &c);
  const double expectedKnots[] = {0, 0, 0, 0, 2, 3, 4, 4, 4, 4};
  ASSERT_EQ(c.numKnots(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.knotAt(i), expectedKnots[i]) << i;
  ASSERT_EQ(c.numControlPoints(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.controlPointAt(i) == original.controlPointAt(5 - i)) << i;
  EXPECT_FALSE(c.isRational());
  // The end points swap exactly.
  EXPECT_TRUE(c.startPoint() == OdGePoint3d(7, 0, 3));
  EXPECT_TRUE(c.endPoint() == OdGePoint3d(0, 0, 0));
  expectReversed(original, c);

  // A second reversal restores the definition.
  c.reverseParam();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.knotAt(i), original.knotAt(i)) << i;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.controlPointAt(i) == original.controlPointAt(i)) << i;
}

TEST(OdGeNurbCurve3dImplReverse, RationalCurvesKeepTheirShape) {
  // Quarter circle: the reversed curve starts at (0, 1), stays on the unit
  // circle and passes the original's points backwards.
  const OdGeNurbCurve3dImpl quarter = quarterCircle();
  OdGeNurbCurve3dImpl q = quarter;
  q.reverseParam();
  ASSERT_EQ(q.numWeights(), 3);
  EXPECT_EQ(q.weightAt(0), 1.0);
  EXPECT_EQ(q.weightAt(1), std::sqrt(0.5));
  EXPECT_TRUE(q.startPoint() == OdGePoint3d(0, 1, 0));
  expectPoint(q.evalPoint(0.5), std::sqrt(0.5), std::sqrt(0.5), 0);
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(q.evalPoint(i / 10.0).distanceTo(OdGePoint3d()), 1.0, 1e-12);
  expectReversed(quarter, q);

  // An elliptical arc over an uneven angle range: knots in angle units that
  // are not symmetric, unequal weights.
  OdGeEllipArc3dImpl arc;
  arc.set(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2, 0.3, 4.1);
  const OdGeNurbCurve3dImpl ellipse(3, arc);
  ASSERT_TRUE(ellipse.isRational());
  OdGeNurbCurve3dImpl e = ellipse;
  e.reverseParam();
  expectReversed(ellipse, e);
  // Independent check: every point of the reversed curve lies on the ellipse.
  for (int i = 0; i <= 40; ++i) {
    const OdGePoint3d p = e.evalPoint(e.startParam() + (e.endParam() - e.startParam()) * i / 40.0);
    const double x = (p.x - 1) / 3, y = (p.y - 2) / 2;
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-12);
    EXPECT_NEAR(p.z, 3.0, 1e-12);
  }
  EXPECT_TRUE(e.startPoint().isEqualTo(OdGePoint3d(1 + 3 * std::cos(4.1), 2 + 2 * std::sin(4.1), 3)));
  EXPECT_TRUE(e.endPoint().isEqualTo(OdGePoint3d(1 + 3 * std::cos(0.3), 2 + 2 * std::sin(0.3), 3)));
}

TEST(OdGeNurbCurve3dImplReverse, TrimmedRangeStaysAndMirrorsWithinIt) {
  const OdGeNurbCurve3dImpl full = unevenCubic();
  struct Case {
    double lo, hi;
  };
  // Trimmed at both ends, at the start only, at the end only.
  for (const Case& k : {Case{0.5, 3.0}, Case{1.5, 4.0}, Case{0.0, 3.0}}) {
    SCOPED_TRACE(k.lo);
    OdGeNurbCurve3dImpl original = full;
    ASSERT_TRUE(original.setInterval(OdGeInterval(k.lo, k.hi)));
    OdGeNurbCurve3dImpl c = original;
    c.reverseParam();
    EXPECT_EQ(c.startParam(), k.lo);
    EXPECT_EQ(c.endParam(), k.hi);
    // Every knot u became lo + hi - u, in ascending order.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(c.knotAt(i), k.lo + k.hi - full.knotAt(9 - i), 1e-15) << i;
    expectReversed(original, c);
    EXPECT_TRUE(c.startPoint().isEqualTo(original.endPoint()));
    EXPECT_TRUE(c.endPoint().isEqualTo(original.startPoint()));
    // Where the range ended at the domain's end, the end knots now sit
    // exactly on the range's start (and the other way round).
    if (k.hi == 4.0) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(c.knotAt(i), k.lo);
      // The end point at a domain end is returned exactly.
      EXPECT_TRUE(c.startPoint() == OdGePoint3d(7, 0, 3));
    }
    if (k.lo == 0.0) {
      for (int i = 6; i < 10; ++i) EXPECT_EQ(c.knotAt(i), k.hi);
    }
  }
}

TEST(OdGeNurbCurve3dImplReverse, UnclampedAndPeriodicDefinitions) {
  // A first knot moved off the domain start changes the shape of the first
  // span; the reversed curve must mirror it to the far end rather than keep it.
  OdGeNurbCurve3dImpl original = unevenCubic();
  original.setKnotAt(0, -1.0);
  OdGeNurbCurve3dImpl c = original;
  c.reverseParam();
  EXPECT_EQ(c.knotAt(9), 5.0);
  EXPECT_EQ(c.knotAt(0), 0.0);
  EXPECT_EQ(c.knotAt(3), 0.0);
  EXPECT_EQ(c.knotAt(6), 4.0);
  expectReversed(original, c);

  // A periodic definition (the closing step is not yet available and is
  // reported) reverses and keeps its flag.
  GeErrorCapture capture(false);
  const OdGeNurbCurve3dImpl periodic(3, 3, knotsOf({0, 1, 2, 3.5, 4}),
                                     pointsOf({{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 2, 0}}), true);
  OdGeNurbCurve3dImpl p = periodic;
  p.reverseParam();
  double period1 = 0, period2 = 0;
  EXPECT_EQ(p.isPeriodic(period1), periodic.isPeriodic(period2));
  EXPECT_EQ(period1, period2);
  expectReversed(periodic, p);
}

TEST(OdGeNurbCurve3dImplReverse, EmptyCurveIsLeftAlone) {
  OdGeNurbCurve3dImpl c;
  EXPECT_EQ(&c.reverseParam(), &c);
  EXPECT_EQ(c.numKnots(), 0);
  EXPECT_EQ(c.numControlPoints(), 0);
}
