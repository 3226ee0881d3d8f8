// Knot vector of B-spline curves and surfaces: a shared (copy-on-write) array
// of doubles and the tolerance within which two knots count as equal.
//
// Knots are expected in non-decreasing order; the type does not sort or check
// the order, except that insert() inserts by value.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"

class odGeKnots {
public:
  // Empty, with the given tolerance.
  explicit odGeKnots(double tol = 1e-9) : m_tolerance(tol) {}
  // Empty, with room for size knots; a grow length other than 0 is stored.
  odGeKnots(int size, int growLength, double tol);
  // count knots copied from values (count ≥ 0; values may be null only when
  // count is 0; eInvalidInput otherwise).
  odGeKnots(int count, const double* values, double tol);
  // Shares the given array.
  odGeKnots(const OdGeDoubleArray& knots, double tol) : m_knots(knots), m_tolerance(tol) {}
  odGeKnots(const odGeKnots& other) = default;
  odGeKnots& operator=(const odGeKnots& other);

  // Replaces the knots and the tolerance (the same rules as the constructor).
  odGeKnots& set(int count, const double* values, double tol);

  // Bounds-checked access; eInvalidIndex outside 0..length-1.
  double valueAt(int index) const;
  double& at(int index);
  double operator[](int index) const { return valueAt(index); }
  double& operator[](int index) { return at(index); }
  // Pointer to the first knot (a shared buffer is detached first), or null.
  double* data();
  const double* getPtr() const { return m_knots.getPtr(); }
  const OdGeDoubleArray& asArray() const { return m_knots; }

  // First and last knot; eInvalidIndex when empty.
  double startParam() const;
  double endParam() const;

  int length() const { return static_cast<int>(m_knots.size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return m_knots.isEmpty(); }
  int physicalLength() const { return static_cast<int>(m_knots.physicalLength()); }
  int growLength() const { return m_knots.growLength(); }
  double tolerance() const { return m_tolerance; }

  // Some knot differs from value by strictly less than the tolerance.
  bool contains(double value) const;
  // Knots within the tolerance (≤) of the knot at index, in an unbroken run.
  int multiplicityAt(int index) const;
  // Knots within the tolerance (≤) of value.
  int multiplicityAt(double value) const;
  // The distinct knots (and, when asked, their multiplicities). An empty vector
  // leaves both outputs untouched.
  void getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicities = nullptr) const;

  // Appends; returns the new length.
  int append(double value);
  // Inserts multiplicity copies at index (eInvalidIndex beyond the length,
  // eInvalidInput for a negative multiplicity).
  odGeKnots& insertAt(int index, double value, int multiplicity = 1);
  // Inserts by value, keeping the order (a value below the first knot goes first).
  odGeKnots& insert(double value);
  // An index outside the vector changes nothing.
  odGeKnots& removeAt(int index);
  // Reverses the order and negates every knot.
  odGeKnots& reverse();
  // Maps the knots linearly onto [lower, upper]. Nothing changes when lower is
  // not below upper or when the knots span no range; eInvalidIndex when empty.
  odGeKnots& setRange(double lower, double upper);

  odGeKnots& setLogicalLength(int length);
  // 0 releases the buffer.
  odGeKnots& setPhysicalLength(int length);
  // 0 is ignored.
  odGeKnots& setGrowLength(int growLength);
  odGeKnots& setTolerance(double tol) {
    m_tolerance = tol;
    return *this;
  }

private:
  int searchPosition(double value) const;

  OdGeDoubleArray m_knots;
  double m_tolerance;
};

// The operations under their library names.
inline odGeKnots odGeKnotsConstructWithTol(double tol) {
  return odGeKnots(tol);
}
inline odGeKnots odGeKnotsConstructWithSize(int size, int growLength, double tol) {
  return odGeKnots(size, growLength, tol);
}
inline odGeKnots odGeKnotsConstructFromDoubles(int count, const double* values, double tol) {
  return odGeKnots(count, values, tol);
}
inline odGeKnots odGeKnotsConstructFromArray(const OdGeDoubleArray& knots, double tol) {
  return odGeKnots(knots, tol);
}
inline odGeKnots odGeKnotsCopy(const odGeKnots& other) {
  return odGeKnots(other);
}
inline odGeKnots& odGeKnotsAssign(odGeKnots& knots, const odGeKnots& other) {
  return knots = other;
}
inline odGeKnots& odGeKnotsSet(odGeKnots& knots, int count, const double* values, double tol) {
  return knots.set(count, values, tol);
}
inline double odGeKnotsValueAt(const odGeKnots& knots, int index) {
  return knots.valueAt(index);
}
inline double& odGeKnotsAt(odGeKnots& knots, int index) {
  return knots.at(index);
}
inline double* odGeKnotsData(odGeKnots& knots) {
  return knots.data();
}
inline double odGeKnotsStartParam(const odGeKnots& knots) {
  return knots.startParam();
}
inline double odGeKnotsEndParam(const odGeKnots& knots) {
  return knots.endParam();
}
inline bool odGeKnotsIsEmpty(const odGeKnots& knots) {
  return knots.isEmpty();
}
inline int odGeKnotsPhysicalLength(const odGeKnots& knots) {
  return knots.physicalLength();
}
inline int odGeKnotsGrowLength(const odGeKnots& knots) {
  return knots.growLength();
}
inline bool odGeKnotsContains(const odGeKnots& knots, double value) {
  return knots.contains(value);
}
inline int odGeKnotsMultiplicityAtIndex(const odGeKnots& knots, int index) {
  return knots.multiplicityAt(index);
}
inline int odGeKnotsMultiplicityAtValue(const odGeKnots& knots, double value) {
  return knots.multiplicityAt(value);
}
inline void odGeKnotsGetDistinctKnots(const odGeKnots& knots, OdGeDoubleArray& out,
                                      OdGeIntArray* multiplicities = nullptr) {
  knots.getDistinctKnots(out, multiplicities);
}
inline int odGeKnotsAppend(odGeKnots& knots, double value) {
  return knots.append(value);
}
inline odGeKnots& odGeKnotsInsertAt(odGeKnots& knots, int index, double value, int multiplicity = 1) {
  return knots.insertAt(index, value, multiplicity);
}
inline odGeKnots& odGeKnotsInsert(odGeKnots& knots, double value) {
  return knots.insert(value);
}
inline odGeKnots& odGeKnotsRemoveAt(odGeKnots& knots, int index) {
  return knots.removeAt(index);
}
inline odGeKnots& odGeKnotsReverse(odGeKnots& knots) {
  return knots.reverse();
}
inline odGeKnots& odGeKnotsSetRange(odGeKnots& knots, double lower, double upper) {
  return knots.setRange(lower, upper);
}
inline odGeKnots& odGeKnotsSetLogicalLength(odGeKnots& knots, int length) {
  return knots.setLogicalLength(length);
}
inline odGeKnots& odGeKnotsSetPhysicalLength(odGeKnots& knots, int length) {
  return knots.setPhysicalLength(length);
}
inline odGeKnots& odGeKnotsSetGrowLength(odGeKnots& knots, int growLength) {
  return knots.setGrowLength(growLength);
}
inline odGeKnots& odGeKnotsSetTolerance(odGeKnots& knots, double tol) {
  return knots.setTolerance(tol);
}
