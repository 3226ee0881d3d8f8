// Records of the curve-curve intersector: found points and overlaps, boxes in
// the parameter plane of the two curves and spans with their boxes.
#pragma once

#include <cstdint>
#include <utility>

#include "sdk/geometry/base/OdGeExtents3d.h"

// A parameter range; lower 1e100 and upper -1e100 mean unset.
struct OdGeParamRange {
  double lower = 1e100;
  double upper = -1e100;

  OdGeParamRange() = default;
  OdGeParamRange(double lo, double hi) : lower(lo), upper(hi) {}
  bool isEmpty() const { return !(lower <= upper); }
  double length() const { return upper - lower; }
  double middle() const { return (lower + upper) / 2.0; }
  bool contains(double t) const { return lower <= t && t <= upper; }
};

// One found point or overlap of two curves.
struct CurveCurveIntersection {
  // For a point: the neighbourhood on each curve in which the curves stay
  // within the point tolerance of each other; for an overlap its stretch.
  OdGeParamRange range1;
  OdGeParamRange range2;
  double param1 = 0.0;
  double param2 = 0.0;
  uint8_t isOverlap = 0;
  // For an overlap: the curves run in opposite directions along it.
  uint8_t isReversed = 0;

  CurveCurveIntersection() = default;
  CurveCurveIntersection(double t1, double t2) : range1(t1, t1), range2(t2, t2), param1(t1), param2(t2) {}
  CurveCurveIntersection(double t1, double t2, const OdGeParamRange& r1, const OdGeParamRange& r2)
      : range1(r1), range2(r2), param1(t1), param2(t2) {}
  CurveCurveIntersection(const OdGeParamRange& r1, const OdGeParamRange& r2, bool reversed)
      : range1(r1), range2(r2), param1(r1.middle()), param2(r2.middle()), isOverlap(1), isReversed(reversed ? 1 : 0) {}

  // The record as seen from the other curve.
  void swapSides() {
    std::swap(range1, range2);
    std::swap(param1, param2);
  }
};

// An overlap with the tags of the known points that bound it on curve 1. Tags
// are chosen by the caller (an integer or an address), hence pointer width.
struct CurveCurveOverlap : CurveCurveIntersection {
  intptr_t tag1 = 0;
  intptr_t tag2 = 0;

  CurveCurveOverlap() = default;
  CurveCurveOverlap(const CurveCurveIntersection& base, intptr_t t1, intptr_t t2)
      : CurveCurveIntersection(base), tag1(t1), tag2(t2) {}
};

// A rectangle in the parameter plane of the two curves.
struct ParamBox {
  OdGeParamRange range1;
  OdGeParamRange range2;

  bool contains(double t1, double t2) const { return range1.contains(t1) && range2.contains(t2); }
};

// One span of a curve with the box of the points that govern it.
struct SpanBox {
  OdGeParamRange range;
  OdGeExtents3d extents;
};
