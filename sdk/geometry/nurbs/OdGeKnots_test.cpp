#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/OdGeBSplineBasis.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"

namespace {
odGeKnots make(std::initializer_list<double> v, double tol = 1e-9) {
  return odGeKnots(static_cast<int>(v.size()), v.begin(), tol);
}
void expectKnots(const odGeKnots& k, std::initializer_list<double> v) {
  ASSERT_EQ(k.length(), static_cast<int>(v.size()));
  int i = 0;
  for (double x : v) EXPECT_DOUBLE_EQ(k[i++], x) << "knot " << i - 1;
}
template <class F>
OdResult codeOf(F f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(GeKnots, ConstructionAndSharing) {
  odGeKnots a = make({0, 1, 2});
  odGeKnots b(a);
  EXPECT_EQ(a.getPtr(), b.getPtr());  // shared until written
  b.at(1) = 5.0;
  EXPECT_NE(a.getPtr(), b.getPtr());
  EXPECT_EQ(a[1], 1.0);
  EXPECT_EQ(b[1], 5.0);
  odGeKnots sized(10, 4, 1e-6);
  EXPECT_TRUE(sized.isEmpty());
  EXPECT_GE(sized.physicalLength(), 10);
  EXPECT_EQ(sized.growLength(), 4);
  EXPECT_EQ(sized.tolerance(), 1e-6);
  EXPECT_EQ(sized.data(), nullptr);
  sized.setPhysicalLength(0);
  EXPECT_EQ(sized.physicalLength(), 0);
  EXPECT_EQ(codeOf([] { odGeKnots k(-1, nullptr, 1e-9); }), eInvalidInput);
  EXPECT_EQ(codeOf([] { odGeKnots k(2, nullptr, 1e-9); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { a.insertAt(0, 1.0, -2); }), eInvalidInput);
  // set() may take its values from the vector itself.
  odGeKnots self = make({1, 2, 3});
  self.set(2, self.getPtr() + 1, 1e-3);
  expectKnots(self, {2, 3});
  EXPECT_EQ(self.tolerance(), 1e-3);
}

TEST(GeKnots, BoundsRaiseInvalidIndex) {
  odGeKnots k = make({0, 1});
  odGeKnots empty;
  EXPECT_EQ(codeOf([&] { k.valueAt(2); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { k.valueAt(-1); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { k.at(2); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { empty.startParam(); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { empty.endParam(); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { empty.setRange(0, 1); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { k.insertAt(3, 1.0); }), eInvalidIndex);
  k.removeAt(-1);
  k.removeAt(2);
  expectKnots(k, {0, 1});
  EXPECT_EQ(k.startParam(), 0.0);
  EXPECT_EQ(k.endParam(), 1.0);
}

TEST(GeKnots, Multiplicities) {
  const odGeKnots k = make({0, 0, 0, 1, 1, 1});
  EXPECT_EQ(k.multiplicityAt(0.0), 3);
  EXPECT_EQ(k.multiplicityAt(1.0), 3);
  EXPECT_EQ(k.multiplicityAt(1.0 + 5e-10), 3);
  EXPECT_EQ(k.multiplicityAt(0.5), 0);
  EXPECT_EQ(k.multiplicityAt(2.0), 0);
  EXPECT_EQ(k.multiplicityAt(kNaN), 0);
  EXPECT_EQ(k.multiplicityAt(0), 3);  // index 0
  EXPECT_EQ(k.multiplicityAt(4), 3);  // index 4
  EXPECT_EQ(k.multiplicityAt(6), 0);  // past the end
  EXPECT_EQ(k.multiplicityAt(-1), 0);
  EXPECT_EQ(make({0, 1, 1, 2, 3, 3}).multiplicityAt(3.0), 2);
  EXPECT_EQ(make({2}).multiplicityAt(2.0), 1);
  EXPECT_EQ(odGeKnots().multiplicityAt(0.0), 0);
  // contains is strict: a knot exactly one tolerance away is absent.
  const odGeKnots c = make({0, 1}, 0.25);
  EXPECT_FALSE(c.contains(1.25));
  EXPECT_TRUE(c.contains(1.2));
  EXPECT_FALSE(odGeKnots().contains(0.0));
}

TEST(GeKnots, DistinctKnots) {
  const odGeKnots k = make({0, 0, 0, 0.5, 1, 1, 1});
  OdGeDoubleArray d;
  OdGeIntArray m;
  k.getDistinctKnots(d, &m);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1], 0.5);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], 3);
  EXPECT_EQ(m[1], 1);
  EXPECT_EQ(m[2], 3);
  OdGeDoubleArray keep;
  keep.append(42.0);
  odGeKnots().getDistinctKnots(keep, nullptr);
  EXPECT_EQ(keep.size(), 1u);
}

TEST(GeKnots, InsertKeepsOrder) {
  odGeKnots k = make({1, 2, 3});
  k.insert(2.5);
  k.insert(0.0);  // below the first knot: goes first
  k.insert(9.0);
  expectKnots(k, {0, 1, 2, 2.5, 3, 9});
  odGeKnots one = make({1});
  one.insert(0.5);
  expectKnots(one, {0.5, 1});
  odGeKnots m = make({0, 1});
  m.insertAt(1, 0.5, 2);
  m.insertAt(4, 7.0, 1);
  expectKnots(m, {0, 0.5, 0.5, 1, 7});
  EXPECT_EQ(m.append(8.0), 6);
}

TEST(GeKnots, ReverseAndRange) {
  odGeKnots r = make({0, 1, 3});
  r.reverse();
  expectKnots(r, {-3, -1, 0});
  EXPECT_TRUE(std::signbit(r[2]));  // −0 as computed
  odGeKnots s = make({2, 4, 6});
  s.setRange(0, 1);
  expectKnots(s, {0, 0.5, 1});
  s.setRange(1, 1);  // lower not below upper: nothing
  expectKnots(s, {0, 0.5, 1});
  odGeKnots flat = make({3, 3, 3});
  flat.setRange(0, 1);  // no range to map: unchanged, no division by zero
  expectKnots(flat, {3, 3, 3});
}

// ---------------------------------------------------------------- basis

namespace {
const odGeKnots kClamped = make({0, 0, 0, 1, 2, 3, 3, 3});
}

TEST(GeBSplineBasis, SpanSearch) {
  struct Case {
    double x;
    int span;
  };
  const Case cases[] = {{1.5, 3},
                        {0.0, 2},
                        {0.5, 2},
                        {1.0, 3},
                        {3.0, 4},
                        {3.0 + 5e-11, 4},
                        {3.0 + 1e-9, -1},
                        {-5e-11, 2},
                        {-1e-9, -1},
                        {kNaN, -1},
                        {std::numeric_limits<double>::infinity(), -1}};
  for (const Case& c : cases) EXPECT_EQ(odGeFindKnotSpan(c.x, kClamped, 2), c.span) << c.x;
  // Too few knots for the degree.
  EXPECT_EQ(odGeFindKnotSpan(0.5, make({0, 0, 1, 1}), 2), -1);
  EXPECT_EQ(odGeFindKnotSpan(0.5, make({0, 1}), 0), 0);
  // The end belongs to the last non-empty span.
  EXPECT_EQ(odGeFindKnotSpan(1.0, make({0, 0, 0, 1, 1, 1, 1}), 2), 2);
  // Knots out of order terminate.
  const odGeKnots bad = make({1, 0, 2, 0, 5, 1, 3, 4});
  for (double x = -1; x < 6; x += 0.25) odGeFindKnotSpan(x, bad, 1);
  EXPECT_EQ(odGeFindKnotSpan(0.5, make({1, 0, 2}), 0), -1);
}

TEST(GeBSplineBasis, TableMatchesHandValues) {
  struct Case {
    double x;
    int span;
    double ders[3][3];
  };
  // Clamped quadratic on 0,0,0,1,2,3,3,3 (values by hand from the piecewise
  // polynomials).
  const Case cases[] = {
      {1.5, 3, {{0.125, 0.75, 0.125}, {-0.5, 0.0, 0.5}, {1.0, -2.0, 1.0}}},
      {0.5, 2, {{0.25, 0.625, 0.125}, {-1.0, 0.5, 0.5}, {2.0, -3.0, 1.0}}},
      {3.0, 4, {{0.0, 0.0, 1.0}, {0.0, -2.0, 2.0}, {1.0, -3.0, 2.0}}},
  };
  for (const Case& c : cases) {
    double** ders = nullptr;
    ASSERT_EQ(odGeBasisFunctionsAndDerivatives(kClamped, 2, c.x, 2, ders), c.span);
    ASSERT_NE(ders, nullptr);
    for (int j = 0; j < 3; ++j)
      for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(ders[j][r], c.ders[j][r], 1e-14) << "x " << c.x << " j " << j << " r " << r;
        // The recursive forms agree.
        const int i = c.span - 2 + r;
        const double rec = j == 0   ? odGeBasisValue(kClamped, i, 2, c.x)
                           : j == 1 ? odGeBasisFirstDerivative(kClamped, i, 2, c.x)
                                    : odGeBasisSecondDerivative(kClamped, i, 2, c.x);
        EXPECT_NEAR(rec, c.ders[j][r], 1e-14) << "recursive x " << c.x << " j " << j << " r " << r;
      }
    odGeFreeDoubleTable(ders);
    EXPECT_EQ(ders, nullptr);
  }
  double** none = nullptr;
  EXPECT_EQ(odGeBasisFunctionsAndDerivatives(kClamped, 2, 3.0 + 1e-9, 2, none), -1);
  EXPECT_EQ(none, nullptr);
  odGeFreeDoubleTable(none);  // a null holder is left alone
  // d beyond p is clamped; degree 0 gives one function and no derivatives.
  double** d0 = nullptr;
  EXPECT_EQ(odGeBasisFunctionsAndDerivatives(make({0, 1, 2}), 0, 1.5, 3, d0), 1);
  EXPECT_EQ(d0[0][0], 1.0);
  EXPECT_EQ(d0[1], nullptr);
  odGeFreeDoubleTable(d0);
}

TEST(GeBSplineBasis, RecursiveForms) {
  // Partition of unity and the end rule.
  for (double x : {0.0, 0.3, 1.0, 2.7, 3.0}) {
    double sum = 0.0;
    for (int i = 0; i <= 4; ++i) sum += odGeBasisValue(kClamped, i, 2, x);
    EXPECT_NEAR(sum, 1.0, 1e-15) << x;
  }
  EXPECT_EQ(odGeBasisValue(kClamped, 4, 2, 3.0), 1.0);
  // A degree-0 function over an empty span is 0.
  EXPECT_EQ(odGeBasisValue(kClamped, 0, 0, 0.0), 0.0);
  EXPECT_EQ(odGeBasisValue(kClamped, 2, 0, 0.0), 1.0);
  EXPECT_EQ(odGeBasisSecondDerivative(kClamped, 2, 1, 0.5), 0.0);
  EXPECT_EQ(odGeBasisFirstDerivative(kClamped, 2, 0, 0.5), 0.0);
  // Cubic on a uniform vector: the middle of the uniform cubic B-spline.
  const odGeKnots u = make({0, 1, 2, 3, 4});
  EXPECT_NEAR(odGeBasisValue(u, 0, 3, 2.0), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(odGeBasisFirstDerivative(u, 0, 3, 1.0), 0.5, 1e-15);
  EXPECT_NEAR(odGeBasisSecondDerivative(u, 0, 3, 2.0), -2.0, 1e-15);
  // Functions outside the vector.
  EXPECT_EQ(codeOf([&] { odGeBasisValue(kClamped, 5, 2, 1.0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { odGeBasisValue(kClamped, -1, 2, 1.0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { odGeBasisValue(kClamped, 0, -1, 1.0); }), eInvalidInput);
  // A high degree stays cheap (memoised).
  odGeKnots wide;
  for (int i = 0; i < 62; ++i) wide.append(i);
  EXPECT_GT(odGeBasisValue(wide, 0, 60, 30.5), 0.0);
}

TEST(GeBSplineBasis, TablesAndRescale) {
  double** t = odGeAllocDoubleTable(3, 4);
  EXPECT_EQ(t[1], t[0] + 4);
  EXPECT_EQ(t[2], t[0] + 8);
  EXPECT_EQ(t[3], nullptr);
  EXPECT_EQ(t[2][3], 0.0);
  odGeFreeDoubleTable(t);
  EXPECT_EQ(codeOf([] { odGeAllocDoubleTable(-1, 2); }), eInvalidInput);
  EXPECT_EQ(codeOf([] {
              double** big = odGeAllocDoubleTable(0x7fffffff, 0x7fffffff);
              odGeFreeDoubleTable(big);
            }),
            eOutOfMemory);
  odGeKnots k = make({0, 2, 4, 10});
  odGeRescaleKnots(k, 0, 1);
  expectKnots(k, {0, 0.2, 0.4, 1});
  odGeKnots flat = make({2, 2});
  odGeRescaleKnots(flat, 0, 1);
  expectKnots(flat, {2, 2});
  odGeKnots empty;
  odGeRescaleKnots(empty, 0, 1);
  EXPECT_TRUE(empty.isEmpty());
}
