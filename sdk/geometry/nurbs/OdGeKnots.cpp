// Knot vectors.
#include "sdk/geometry/nurbs/OdGeKnots.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"

namespace {
[[noreturn]] void throwInvalidIndex() {
  throw OdError_InvalidIndex();
}
[[noreturn]] void throwInvalidInput() {
  throw OdError(eInvalidInput);
}

void checkSource(int count, const double* values) {
  if (count < 0 || (count > 0 && values == nullptr)) throwInvalidInput();
}
}  // namespace

odGeKnots::odGeKnots(int size, int growLength, double tol) : m_tolerance(tol) {
  if (size < 0) throwInvalidInput();
  if (static_cast<int>(m_knots.physicalLength()) < size) m_knots.setPhysicalLength(static_cast<unsigned int>(size));
  if (growLength != 0) m_knots.setGrowLength(growLength);
}

odGeKnots::odGeKnots(int count, const double* values, double tol) : m_tolerance(tol) {
  checkSource(count, values);
  m_knots.setLogicalLength(static_cast<unsigned int>(count));
  double* p = m_knots.asArrayPtr();
  for (int i = 0; i < count; ++i) p[i] = values[i];
}

odGeKnots& odGeKnots::operator=(const odGeKnots& other) {
  if (this != &other) {
    m_knots = other.m_knots;
    m_tolerance = other.m_tolerance;
  }
  return *this;
}

odGeKnots& odGeKnots::set(int count, const double* values, double tol) {
  checkSource(count, values);
  // Copy first: values may point into this vector's own buffer.
  OdGeDoubleArray fresh;
  fresh.setLogicalLength(static_cast<unsigned int>(count));
  double* p = fresh.asArrayPtr();
  for (int i = 0; i < count; ++i) p[i] = values[i];
  m_knots = fresh;
  m_tolerance = tol;
  return *this;
}

double odGeKnots::valueAt(int index) const {
  if (index < 0 || index >= length()) throwInvalidIndex();
  return m_knots[static_cast<unsigned int>(index)];
}

double& odGeKnots::at(int index) {
  if (index < 0 || index >= length()) throwInvalidIndex();
  return m_knots[static_cast<unsigned int>(index)];
}

double* odGeKnots::data() {
  return m_knots.isEmpty() ? nullptr : m_knots.asArrayPtr();
}

double odGeKnots::startParam() const {
  if (isEmpty()) throwInvalidIndex();
  return m_knots[0];
}

double odGeKnots::endParam() const {
  if (isEmpty()) throwInvalidIndex();
  return m_knots[m_knots.size() - 1];
}

bool odGeKnots::contains(double value) const {
  const double* k = m_knots.getPtr();
  for (int i = 0, n = length(); i < n; ++i)
    if (std::fabs(k[i] - value) < m_tolerance) return true;
  return false;
}

int odGeKnots::multiplicityAt(int index) const {
  const int n = length();
  if (index < 0 || index >= n) return 0;
  const double* k = m_knots.getPtr();
  const double v = k[index];
  int count = 1;
  for (int i = index - 1; i >= 0 && std::fabs(k[i] - v) <= m_tolerance; --i) ++count;
  for (int i = index + 1; i < n && std::fabs(k[i] - v) <= m_tolerance; ++i) ++count;
  return count;
}

int odGeKnots::searchPosition(double value) const {
  const double* k = m_knots.getPtr();
  int low = 0, high = length();
  while (low < high - 1) {
    const int mid = (low + high) / 2;
    if (value <= k[mid] + m_tolerance)
      high = mid;
    else
      low = mid;
  }
  return high;
}

int odGeKnots::multiplicityAt(double value) const {
  const int n = length();
  if (n == 0) return 0;
  const double* k = m_knots.getPtr();
  const double t = m_tolerance;
  if (value < k[0] - t || value - t > k[n - 1]) return 0;
  const int pos = searchPosition(value);
  int count = 0;
  // Downwards from the search position (which may be one past the end): a knot
  // outside the tolerance ends the scan, except at position 1, whose knot 0
  // the search never examined.
  for (int i = pos; i >= 0; --i) {
    if (i >= n) continue;
    if (std::fabs(value - k[i]) <= t)
      ++count;
    else if (pos != 1)
      break;
  }
  for (int i = pos + 1; i < n && std::fabs(value - k[i]) <= t; ++i) ++count;
  return count;
}

void odGeKnots::getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicities) const {
  const int n = length();
  if (n == 0) return;
  const double* k = m_knots.getPtr();
  knots.clear();
  if (multiplicities) multiplicities->clear();
  knots.append(k[0]);
  int lastPos = 0;
  for (int i = 1; i < n; ++i) {
    if (std::fabs(k[i] - knots.last()) <= m_tolerance) continue;
    knots.append(k[i]);
    if (multiplicities) multiplicities->append(i - lastPos);
    lastPos = i;
  }
  if (multiplicities) multiplicities->append(n - lastPos);
}

int odGeKnots::append(double value) {
  m_knots.append(value);
  return length();
}

odGeKnots& odGeKnots::insertAt(int index, double value, int multiplicity) {
  if (multiplicity < 0) throwInvalidInput();
  if (index < 0) throwInvalidIndex();
  for (int i = 0; i < multiplicity; ++i) {
    if (index == length())
      m_knots.append(value);
    else if (index > length())
      throwInvalidIndex();
    else
      m_knots.insertAt(static_cast<unsigned int>(index), value);
  }
  return *this;
}

odGeKnots& odGeKnots::insert(double value) {
  const int n = length();
  int pos = n;
  if (n >= 2) {
    const double* k = m_knots.getPtr();
    int low = 0, high = n;
    while (low < high - 1) {
      const int mid = (low + high) / 2;
      if (value <= k[mid])
        high = mid;
      else
        low = mid;
    }
    pos = high;
    // The bisection never examines knot 0: a smaller value goes first, so that
    // the order is kept.
    if (value < k[0]) pos = 0;
  } else if (n == 1 && value < m_knots[0]) {
    pos = 0;
  }
  return insertAt(pos, value, 1);
}

odGeKnots& odGeKnots::removeAt(int index) {
  if (index < 0 || index >= length()) return *this;
  m_knots.removeAt(static_cast<unsigned int>(index));
  return *this;
}

odGeKnots& odGeKnots::reverse() {
  const int n = length();
  if (n == 0) return *this;
  double* k = m_knots.asArrayPtr();
  for (int i = 0, j = n - 1; i < j; ++i, --j) {
    const double tmp = k[i];
    k[i] = k[j];
    k[j] = tmp;
  }
  for (int i = 0; i < n; ++i) k[i] = -k[i];
  return *this;
}

odGeKnots& odGeKnots::setRange(double lower, double upper) {
  if (!(lower < upper)) return *this;
  const double last = endParam();  // eInvalidIndex when empty
  const double first = m_knots[0];
  const double span = last - first;
  // A vector without a range cannot be mapped onto one.
  if (!(span != 0.0) || !std::isfinite(span)) return *this;
  const double s = (upper - lower) / span;
  const double o = lower - s * first;
  double* k = m_knots.asArrayPtr();
  for (int i = 0, n = length(); i < n; ++i) k[i] = s * k[i] + o;
  return *this;
}

odGeKnots& odGeKnots::setLogicalLength(int len) {
  if (len < 0) throwInvalidInput();
  m_knots.setLogicalLength(static_cast<unsigned int>(len));
  return *this;
}

odGeKnots& odGeKnots::setPhysicalLength(int len) {
  if (len < 0) throwInvalidInput();
  m_knots.setPhysicalLength(static_cast<unsigned int>(len));
  return *this;
}

odGeKnots& odGeKnots::setGrowLength(int growLength) {
  if (growLength != 0) m_knots.setGrowLength(growLength);
  return *this;
}
