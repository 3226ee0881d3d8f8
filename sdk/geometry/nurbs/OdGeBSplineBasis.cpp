// B-spline basis functions: span search, recursive forms, the derivative table.
#include "sdk/geometry/nurbs/OdGeBSplineBasis.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"

namespace {
const double kSnap = 1e-10;

int lastNonEmptySpan(const double* t, int p, int n) {
  int k = n;
  while (k > p && !(t[k] < t[k + 1])) --k;
  return k;
}

double recursionTolerance(const odGeKnots& knots) {
  const double kt = knots.tolerance();
  return kt < 1e-11 ? kt : 1e-11;
}

void checkFunction(const odGeKnots& knots, int i, int p) {
  if (p < 0) throw OdError(eInvalidInput);
  if (i < 0 || static_cast<long long>(i) + p + 1 >= knots.length()) throw OdError_InvalidIndex();
}

// The recursion of N(i,p) and its derivatives, evaluated bottom-up so that
// each N(i+j, q) is computed once (the results are bit for bit those of the
// plain recursion). level[q][j] stands for the function N(i+j, q).
struct BasisLevels {
  int p;
  std::vector<double> value, first, second;
  size_t at(int q, int j) const { return static_cast<size_t>(q) * static_cast<size_t>(p + 1) + j; }
};

void evaluateLevels(const odGeKnots& knots, int i, int p, double x, int derivative, BasisLevels& lv) {
  const double* t = knots.getPtr();
  const int m = knots.length();
  const double tol = recursionTolerance(knots);
  lv.p = p;
  const size_t size = static_cast<size_t>(p + 1) * static_cast<size_t>(p + 1);
  lv.value.assign(size, 0.0);
  lv.first.assign(size, 0.0);
  lv.second.assign(size, 0.0);
  for (int j = 0; j <= p; ++j) {
    const int a = i + j;
    const bool inside = t[a] <= x && x < t[a + 1];
    const bool atEnd = x == t[a + 1] && t[a + 1] == t[m - 1];
    lv.value[lv.at(0, j)] = (inside || atEnd) ? 1.0 : 0.0;
  }
  for (int q = 1; q <= p; ++q) {
    for (int j = 0; j + q <= p; ++j) {
      const int a = i + j;
      const double d1 = t[a + q] - t[a];
      const double d2 = t[a + q + 1] - t[a + 1];
      const bool use1 = std::fabs(d1) > tol, use2 = std::fabs(d2) > tol;
      const double n0 = lv.value[lv.at(q - 1, j)], n1 = lv.value[lv.at(q - 1, j + 1)];
      double va = 0.0, vb = 0.0;
      if (use1) va = (x - t[a]) * n0 / d1;
      if (use2) vb = (t[a + q + 1] - x) * n1 / d2;
      lv.value[lv.at(q, j)] = va + vb;
      if (derivative >= 1) {
        const double f0 = lv.first[lv.at(q - 1, j)], f1 = lv.first[lv.at(q - 1, j + 1)];
        double fa = 0.0, fb = 0.0;
        if (use1) fa = (n0 + (x - t[a]) * f0) / d1;
        if (use2) fb = ((t[a + q + 1] - x) * f1 - n1) / d2;
        lv.first[lv.at(q, j)] = fa + fb;
      }
      if (derivative >= 2 && q >= 2) {
        const double f0 = lv.first[lv.at(q - 1, j)], f1 = lv.first[lv.at(q - 1, j + 1)];
        const double s0 = lv.second[lv.at(q - 1, j)], s1 = lv.second[lv.at(q - 1, j + 1)];
        double sa = 0.0, sb = 0.0;
        if (use1) sa = (2.0 * f0 + (x - t[a]) * s0) / d1;
        if (use2) sb = ((t[a + q + 1] - x) * s1 - 2.0 * f1) / d2;
        lv.second[lv.at(q, j)] = sa + sb;
      }
    }
  }
}

// a / b, or 0 when b is (almost) zero: only knots out of order can make a
// denominator of the table vanish, and they must not produce inf or NaN.
double guardedDiv(double a, double b) {
  return std::fabs(b) <= kSnap ? 0.0 : a / b;
}
}  // namespace

int odGeFindKnotSpan(double x, const odGeKnots& knots, int p) {
  const int m = knots.length();
  if (p < 0 || m < 2 * p + 2 || std::isnan(x)) return -1;
  const double* t = knots.getPtr();
  const int n = m - p - 2;
  if (std::fabs(x - t[n + 1]) <= kSnap)
    x = t[n + 1];
  else if (std::fabs(x - t[p]) <= kSnap)
    x = t[p];
  if (std::fabs(x - t[n + 1]) <= kSnap) return lastNonEmptySpan(t, p, n);
  if (x > t[n + 1] || x < t[p]) return -1;
  int low = p, high = n + 1;
  // Knots out of order could keep the bisection going: a monotone vector needs
  // at most ceil(log2(n + 1 − p)) rounds.
  int rounds = 2;
  for (int span = n + 1 - p; span > 1; span = (span + 1) / 2) ++rounds;
  while (rounds-- > 0) {
    const int mid = (low + high) / 2;
    if (x < t[mid])
      high = mid;
    else if (x >= t[mid + 1])
      low = mid;
    else
      return mid;
  }
  return -1;
}

double odGeBasisValue(const odGeKnots& knots, int i, int p, double x) {
  checkFunction(knots, i, p);
  BasisLevels lv;
  evaluateLevels(knots, i, p, x, 0, lv);
  return lv.value[lv.at(p, 0)];
}

double odGeBasisFirstDerivative(const odGeKnots& knots, int i, int p, double x) {
  checkFunction(knots, i, p);
  if (p == 0) return 0.0;
  BasisLevels lv;
  evaluateLevels(knots, i, p, x, 1, lv);
  return lv.first[lv.at(p, 0)];
}

double odGeBasisSecondDerivative(const odGeKnots& knots, int i, int p, double x) {
  checkFunction(knots, i, p);
  if (p <= 1) return 0.0;
  BasisLevels lv;
  evaluateLevels(knots, i, p, x, 2, lv);
  return lv.second[lv.at(p, 0)];
}

double** odGeAllocDoubleTable(int rows, int cols) {
  if (rows < 0 || cols < 0) throw OdError(eInvalidInput);
  const size_t r = static_cast<size_t>(rows), c = static_cast<size_t>(cols);
  const size_t maxSize = std::numeric_limits<size_t>::max();
  if (r + 1 > maxSize / sizeof(double*) || (c != 0 && r > maxSize / sizeof(double) / c)) throw OdError(eOutOfMemory);
  double** table = static_cast<double**>(odMemAlloc((r + 1) * sizeof(double*)));
  double* block = nullptr;
  try {
    block = static_cast<double*>(odMemAlloc(r * c * sizeof(double)));
  } catch (...) {
    odMemFree(table);
    throw;
  }
  if (block) std::memset(block, 0, r * c * sizeof(double));
  for (size_t i = 0; i < r; ++i) table[i] = block ? block + i * c : nullptr;
  table[r] = nullptr;
  return table;
}

void odGeFreeDoubleTable(double**& table) {
  if (table == nullptr) return;
  odMemFree(table[0]);
  odMemFree(table);
  table = nullptr;
}

int odGeBasisFunctionsAndDerivatives(const odGeKnots& knots, int p, double x, int d, double**& ders) {
  const int k = odGeFindKnotSpan(x, knots, p);
  if (k < 0) return -1;
  if (d < 0) d = 0;
  if (d > p) d = p;  // the table has p + 1 rows
  const double* t = knots.getPtr();
  const int m = knots.length();
  const int n = m - p - 2;
  // The same snapping as the span search.
  if (std::fabs(x - t[n + 1]) <= kSnap)
    x = t[n + 1];
  else if (std::fabs(x - t[p]) <= kSnap)
    x = t[p];

  double** result = odGeAllocDoubleTable(p + 1, p + 1);
  double** ndu = nullptr;
  try {
    ndu = odGeAllocDoubleTable(p + 1, p + 1);
  } catch (...) {
    odGeFreeDoubleTable(result);
    throw;
  }
  std::vector<double> left(static_cast<size_t>(p) + 1, 0.0), right(static_cast<size_t>(p) + 1, 0.0);
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = x - t[k + 1 - j];
    right[j] = t[k + j] - x;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = std::fabs(ndu[j][r]) <= kSnap ? 0.0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int r = 0; r <= p; ++r) result[0][r] = ndu[r][p];

  std::vector<double> a(2 * (static_cast<size_t>(p) + 1), 0.0);
  auto A = [&](int row, int col) -> double& { return a[static_cast<size_t>(row) * (p + 1) + col]; };
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    std::fill(a.begin(), a.end(), 0.0);
    A(0, 0) = 1.0;
    for (int k2 = 1; k2 <= d; ++k2) {
      const int rk = r - k2, pk = p - k2;
      double sum = 0.0;
      if (r >= k2) {
        A(s2, 0) = guardedDiv(A(s1, 0), ndu[pk + 1][rk]);
        sum = A(s2, 0) * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k2 - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        A(s2, j) = guardedDiv(A(s1, j) - A(s1, j - 1), ndu[pk + 1][rk + j]);
        sum += A(s2, j) * ndu[rk + j][pk];
      }
      if (r <= pk) {
        A(s2, k2) = guardedDiv(-A(s1, k2 - 1), ndu[pk + 1][r]);
        sum += A(s2, k2) * ndu[r][pk];
      }
      result[k2][r] = sum;
      std::swap(s1, s2);
    }
  }
  double factor = p;
  for (int k2 = 1; k2 <= d; ++k2) {
    for (int r = 0; r <= p; ++r) result[k2][r] *= factor;
    factor *= (p - k2);
  }
  odGeFreeDoubleTable(ndu);
  ders = result;
  return k;
}

void odGeRescaleKnots(odGeKnots& knots, double a, double b) {
  const int m = knots.length();
  if (m == 0) return;
  const double* u = knots.getPtr();
  const double span = u[m - 1] - u[0];
  if (!(span != 0.0) || !std::isfinite(span)) return;  // no range to map
  double* v = knots.data();
  double prev = v[0];
  v[0] = a;
  for (int i = 1; i < m; ++i) {
    const double cur = v[i];
    v[i] = v[i - 1] + (cur - prev) * (b - a) / span;
    prev = cur;
  }
}
