#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

namespace {
const OdGeTolerance kTight(1e-12, 1e-12);

// A bounded plain 2d curve: the parabola (t, t^2) over [1, 3].
class ParabolaImpl : public OdGeCurve2dImpl {
public:
  ODGE_HEAP_OPERATORS(ParabolaImpl)
  OdGeEntity2dImpl* copy() const override { return new ParabolaImpl(*this); }
  void getInterval(OdGeInterval& range) const override { range.set(1.0, 3.0); }
  void evaluate(double t, int n, OdGeVector2d* values) const override {
    values[0] = OdGeVector2d(t, t * t);
    if (n > 0) values[1] = OdGeVector2d(1.0, 2.0 * t);
    if (n > 1) values[2] = OdGeVector2d(0.0, 2.0);
  }
  void appendSamplePoints(double from, double to, double, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override {
    for (int i = 0; i <= 4; ++i) {
      const double t = from + (to - from) * i / 4.0;
      points.append(evalPoint(t));
      if (params) params->append(t);
    }
  }
};

class TestCurve2d : public OdGeCurve2d {
public:
  explicit TestCurve2d(OdGeEntity2dImpl* impl) { setImpl(impl); }
};

// A line whose implementation a test may replace or drop.
class TestLine : public OdGeLine2d {
public:
  using OdGeLine2d::OdGeLine2d;
  void replaceImpl(OdGeEntity2dImpl* impl) { setImpl(impl); }
};

bool near(const OdGePoint2d& p, double x, double y, double tol = 1e-12) {
  return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol;
}
bool near(const OdGeVector2d& v, double x, double y, double tol = 1e-12) {
  return std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol;
}
}  // namespace

TEST(GeLine2d, ConstructionAndSet) {
  const OdGeLine2d def;
  EXPECT_EQ(def.type(), OdGe::kLine2d);
  EXPECT_TRUE(near(def.pointOnLine(), 0, 0));
  EXPECT_TRUE(near(def.direction(), 1, 0));

  const OdGeLine2d twoPoints(OdGePoint2d(1, 1), OdGePoint2d(3, 2));
  EXPECT_TRUE(near(twoPoints.pointOnLine(), 1, 1));
  // (2, 1) / sqrt(5)
  EXPECT_TRUE(near(twoPoints.direction(), 0.8944271909999159, 0.4472135954999579, 1e-15));
  // The stored direction is not normalised: (3, 2) is at parameter 1.
  EXPECT_NEAR(twoPoints.paramOf(OdGePoint2d(3, 2)), 1.0, 1e-15);
  EXPECT_TRUE(near(twoPoints.evalPoint(0.5), 2.0, 1.5));

  // Equal points: a zero direction, accepted without a check.
  const OdGeLine2d degenerate(OdGePoint2d(2, 2), OdGePoint2d(2, 2));
  EXPECT_TRUE(near(degenerate.direction(), 0, 0));

  OdGeLine2d line(OdGePoint2d(5, 5), OdGeVector2d(0, 3));
  EXPECT_TRUE(near(line.direction(), 0, 1));
  OdGeEntity2dImpl* const before = line.impl();
  EXPECT_EQ(&line.set(OdGePoint2d(1, 0), OdGePoint2d(1, 4)), &line);
  EXPECT_EQ(line.impl(), before);
  EXPECT_NEAR(line.paramOf(OdGePoint2d(1, 2)), 0.5, 1e-15);
  line.set(OdGePoint2d(0, 1), OdGeVector2d(-2, 0));
  EXPECT_TRUE(near(line.pointOnLine(), 0, 1));
  EXPECT_TRUE(near(line.direction(), -1, 0));
}

TEST(GeLine2d, ImplementationsComeFromTheirPool) {
  OdGeHeap& pool = odGeLine2dImplPool();
  EXPECT_EQ(pool.blockSize(), sizeof(OdGeLine2dImpl));
  odGeLine2dImplRelease(nullptr);  // ignored
  const int inUse = pool.blocksInUse();
  if (OdGeHeap::isDisabled()) {
    // Pools switched off by the environment: lines come from the general heap
    // and the pool neither lends nor keeps a block.
    {
      const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(1, 1));
      EXPECT_NE(line.impl(), nullptr);
      EXPECT_EQ(pool.blocksInUse(), 0);
    }
    EXPECT_EQ(pool.blocksInUse(), 0);
    EXPECT_EQ(pool.blocksCached(), 0);
    return;
  }
  void* block = nullptr;
  {
    const OdGeLine2d line(OdGePoint2d(0, 0), OdGeVector2d(1, 1));
    block = line.impl();
    EXPECT_EQ(pool.blocksInUse(), inUse + 1);
  }
  EXPECT_EQ(pool.blocksInUse(), inUse);
  // The released block is handed out again.
  const OdGeLine2d again;
  EXPECT_EQ(static_cast<void*>(again.impl()), block);
}

TEST(GeLine2d, AssignmentByKind) {
  OdGeLine2d target(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  const OdGeLine2d source(OdGePoint2d(2, 3), OdGeVector2d(0, -4));
  OdGeEntity2dImpl* const kept = target.impl();
  target = source;
  // Line to line: the values are copied into the same implementation object.
  EXPECT_EQ(target.impl(), kept);
  EXPECT_NE(target.impl(), source.impl());
  EXPECT_TRUE(near(target.pointOnLine(), 2, 3));
  EXPECT_TRUE(near(target.direction(), 0, -1));
  EXPECT_TRUE(target == source);

  // A source holding another kind: the target takes a copy of it.
  TestLine foreign;
  foreign.replaceImpl(new ParabolaImpl);
  target = foreign;
  EXPECT_EQ(target.type(), OdGe::kCurve2d);
  EXPECT_NE(target.impl(), foreign.impl());
  EXPECT_TRUE(near(target.evalPoint(2.0), 2, 4));

  // And back: the line implementation is copied in, the foreign one deleted.
  target = source;
  EXPECT_EQ(target.type(), OdGe::kLine2d);
  EXPECT_NE(target.impl(), source.impl());

  // Copy construction never shares.
  const OdGeLine2d copied(source);
  EXPECT_NE(copied.impl(), source.impl());
  EXPECT_TRUE(copied.isEqualTo(source));
}

TEST(GeLine2d, LinearQueries) {
  const OdGeLine2d xAxis;
  const OdGeLine2d vertical(OdGePoint2d(1, -1), OdGeVector2d(0, 1));
  OdGePoint2d x;
  EXPECT_TRUE(xAxis.intersectWith(vertical, x));
  EXPECT_TRUE(near(x, 1, 0));
  const OdGeLine2d diag1(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeLine2d diag2(OdGePoint2d(5, 0), OdGePoint2d(6, 1));
  EXPECT_TRUE(diag1.isParallelTo(diag2));
  EXPECT_FALSE(diag1.isParallelTo(vertical));
  x = OdGePoint2d(-7, -7);
  EXPECT_FALSE(diag1.intersectWith(diag2, x));

  // The perpendicular through (2, 3) runs along (Dy, -Dx) = (0, -1); the
  // target becomes a line whatever it held.
  TestLine perp;
  perp.replaceImpl(new ParabolaImpl);
  xAxis.getPerpLine(OdGePoint2d(2, 3), perp);
  EXPECT_EQ(perp.type(), OdGe::kLine2d);
  EXPECT_TRUE(near(perp.pointOnLine(), 2, 3));
  EXPECT_TRUE(near(perp.direction(), 0, -1));

  // Curve operations reach the line implementation.
  EXPECT_TRUE(near(xAxis.closestPointTo(OdGePoint2d(2, 5)), 2, 0));
  EXPECT_NEAR(xAxis.distanceTo(OdGePoint2d(2, 5)), 5.0, 1e-15);
  EXPECT_TRUE(xAxis.isOn(OdGePoint2d(4, 0)));
  EXPECT_FALSE(xAxis.isOn(OdGePoint2d(4, 1e-3)));
  double param = 0.0;
  EXPECT_TRUE(xAxis.isOn(OdGePoint2d(-3, 0), param));
  EXPECT_EQ(param, -3.0);
  OdGePoint2d end;
  EXPECT_FALSE(xAxis.hasStartPoint(end));
  EXPECT_FALSE(xAxis.hasEndPoint(end));
  EXPECT_FALSE(xAxis.isClosed());
  OdGeInterval range;
  xAxis.getInterval(range);
  EXPECT_FALSE(range.isBoundedBelow());
  EXPECT_FALSE(range.isBoundedAbove());
}

TEST(GeLine2d, MirroringAboutALine) {
  // The x axis itself, and the line x = y, which swaps the coordinates.
  const OdGeMatrix2d mx = OdGeMatrix2d::mirroring(OdGeLine2d());
  const double rows[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(mx.entry[r][c], rows[r][c]) << r << c;
  OdGePoint2d p(3, 1);
  p.transformBy(OdGeMatrix2d::mirroring(OdGeLine2d(OdGePoint2d(0, 0), OdGePoint2d(2, 2))));
  EXPECT_TRUE(near(p, 1, 3, 1e-15));
  // y = x + 1 (given by a point off the x axis): (x, y) goes to (y - 1, x + 1).
  OdGeMatrix2d m;
  m.setToMirroring(OdGeLine2d(OdGePoint2d(2, 3), OdGeVector2d(1, 1)));
  OdGePoint2d q(0, 0);
  q.transformBy(m);
  EXPECT_TRUE(near(q, -1, 1, 1e-14));

  // An entity mirrored about y = 1: (x, y) goes to (x, 2 - y).
  OdGeLine2d line(OdGePoint2d(0, 3), OdGeVector2d(1, 1));
  EXPECT_EQ(&line.mirror(OdGeLine2d(OdGePoint2d(5, 1), OdGeVector2d(-1, 0))), &line);
  EXPECT_TRUE(line.isOn(OdGePoint2d(0, -1)));
  EXPECT_TRUE(line.isOn(OdGePoint2d(4, -5)));
  EXPECT_TRUE(near(line.direction(), std::sqrt(0.5), -std::sqrt(0.5), 1e-15));
}

TEST(GeCurve2d, ForwardsToTheImplementation) {
  const TestCurve2d c(new ParabolaImpl);
  EXPECT_EQ(c.type(), OdGe::kCurve2d);
  OdGeInterval range;
  OdGePoint2d s, e;
  c.getInterval(range, s, e);
  EXPECT_TRUE(near(s, 1, 1));
  EXPECT_TRUE(near(e, 3, 9));
  OdGeVector2dArray d;
  EXPECT_TRUE(near(c.evalPoint(2.0, 2, d), 2, 4));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(near(d[0], 1, 4));
  EXPECT_TRUE(near(d[1], 0, 2));
  OdGePoint2d start;
  EXPECT_TRUE(c.hasStartPoint(start));
  EXPECT_TRUE(near(start, 1, 1));

  // The fraction runs from the end (t = 0) to the start (t = 1).
  EXPECT_TRUE(near(c.pointAtFraction(0.0), 3, 9));
  EXPECT_TRUE(near(c.pointAtFraction(1.0), 1, 1));
  EXPECT_TRUE(near(c.pointAtFraction(0.25), 2.5, 6.25));
  for (double t : {-0.1, 1.5, std::nan("")}) {
    try {
      c.pointAtFraction(t);
      ADD_FAILURE() << t;
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eNotApplicable);
    }
  }
  try {
    OdGeLine2d().pointAtFraction(0.5);
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eCurveEndsMissed);
  }

  // Sampling: the get forms empty the arrays first, the append forms do not.
  OdGePoint2dArray pts;
  pts.append(OdGePoint2d(-1, -1));
  OdGeDoubleArray params;
  c.getSamplePoints(1.0, 3.0, 0.1, pts, params);
  ASSERT_EQ(pts.size(), 5u);
  ASSERT_EQ(params.size(), 5u);
  EXPECT_TRUE(near(pts[2], 2, 4));
  c.appendSamplePoints(1.0, 2.0, 0.1, pts, nullptr);
  EXPECT_EQ(pts.size(), 10u);
  c.getSamplePoints(3, pts);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_TRUE(near(pts[1], 2, 4));

  // Chord sum of the five samples of [1, 3].
  double chords = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double a = 1.0 + 0.5 * i, b = a + 0.5;
    chords += std::hypot(b - a, b * b - a * a);
  }
  EXPECT_NEAR(c.length(1.0, 3.0), chords, 1e-12);

  // Two plain curves: nothing to copy, the implementation stays.
  TestCurve2d other(new ParabolaImpl);
  OdGeEntity2dImpl* const kept = other.impl();
  static_cast<OdGeCurve2d&>(other) = c;
  EXPECT_EQ(other.impl(), kept);
}

TEST(GeLine2d, WrongKindAndMissingImplementation) {
  TestLine line;
  line.replaceImpl(new ParabolaImpl);
  {
    GeErrorCapture capture(false);
    EXPECT_TRUE(near(line.direction(), 0, 0));
    line.set(OdGePoint2d(1, 1), OdGePoint2d(2, 2));
    OdGeLine2d plain(OdGePoint2d(0, 0), OdGeVector2d(0, 1));
    plain.mirror(line);  // left unchanged
    EXPECT_TRUE(near(plain.direction(), 0, 1));
    ASSERT_EQ(capture.codes().size(), 3u);
    for (OdResult code : capture.codes()) EXPECT_EQ(code, eNotImplementedYet);
  }
  try {
    line.pointOnLine();
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& err) {
    EXPECT_TRUE(err.description() ==
                OdString(u"Not implemented yet method OdGeLinearEnt2d::pointOnLine for Ge type kCurve2d"));
  }
  // The curve operations still reach the foreign curve.
  EXPECT_TRUE(near(line.evalPoint(3.0), 3, 9));

  line.replaceImpl(nullptr);
  for (int op = 0; op < 4; ++op) {
    try {
      switch (op) {
        case 0:
          line.type();
          break;
        case 1:
          line.direction();
          break;
        case 2:
          line.evalPoint(0.0);
          break;
        default:
          OdGeLine2d().mirror(line);
          break;
      }
      ADD_FAILURE() << op;
    } catch (const OdError& err) {
      EXPECT_EQ(err.code(), eNullPtr) << op;
    }
  }
  // Assigning a line without implementation leaves none.
  OdGeLine2d target;
  target = line;
  EXPECT_EQ(target.impl(), nullptr);
}

TEST(GeLine2d, ConstantAxes) {
  EXPECT_TRUE(near(OdGeLine2d::kXAxis().direction(), 1, 0));
  EXPECT_TRUE(near(OdGeLine2d::kYAxis().direction(), 0, 1));
  EXPECT_TRUE(near(OdGeLine2d::kYAxis().pointOnLine(), 0, 0));
  EXPECT_EQ(&OdGeLine2d::kXAxis(), &OdGeLine2d::kXAxis());
  // A copy owns a pooled implementation of its own; destroying it leaves the
  // constant intact.
  {
    OdGeLine2d copy(OdGeLine2d::kXAxis());
    EXPECT_NE(copy.impl(), OdGeLine2d::kXAxis().impl());
    copy.set(OdGePoint2d(1, 1), OdGeVector2d(0, 2));
  }
  OdGePoint2d p(2, 5);
  p.transformBy(OdGeMatrix2d::mirroring(OdGeLine2d::kYAxis()));
  EXPECT_TRUE(near(p, -2, 5, 1e-15));
  EXPECT_TRUE(near(OdGeLine2d::kXAxis().direction(), 1, 0));
}

TEST(GeEntity2d, BaseOperationsForward) {
  const OdGeLine2d line(OdGePoint2d(1, 0), OdGeVector2d(0, 2));
  OdGeEntity2d* copy = line.copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type(), OdGe::kLine2d);
  EXPECT_NE(copy->impl(), line.impl());
  EXPECT_TRUE(copy->isEqualTo(line));
  EXPECT_TRUE(*copy == line);

  // Rotation by a quarter turn about (1, 0) leaves the point, turns the
  // direction to (-2, 0).
  copy->rotateBy(std::acos(-1.0) / 2, OdGePoint2d(1, 0));
  EXPECT_TRUE(copy->isOn(OdGePoint2d(-5, 0)));
  EXPECT_FALSE(copy->isOn(OdGePoint2d(1, 1)));
  EXPECT_TRUE(*copy != line);
  // Scaling about the origin by 3: the line x = 1 becomes x = 3.
  OdGeLine2d scaled(line);
  scaled.scaleBy(3.0);
  EXPECT_TRUE(scaled.isOn(OdGePoint2d(3, 7)));
  scaled.transformBy(OdGeMatrix2d::translation(OdGeVector2d(-3, 0)));
  EXPECT_TRUE(scaled.isOn(OdGePoint2d(0, -4)));
  scaled.translateBy(OdGeVector2d(0.5, 100));
  EXPECT_TRUE(scaled.isOn(OdGePoint2d(0.5, 0)));
  delete copy;

  // Different kinds are never equal.
  const TestCurve2d parabola(new ParabolaImpl);
  EXPECT_FALSE(parabola.isEqualTo(line));
  EXPECT_TRUE(parabola.isKindOf(OdGe::kEntity2d));
  EXPECT_FALSE(parabola.isKindOf(OdGe::kLine2d));
}
