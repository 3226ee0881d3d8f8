#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

namespace {

const double kTwoPi = 6.283185307179586;

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

// Loops of line segments through the given corners.
struct PolygonRegion {
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> owned;
  OdGeRegion region;
  void addLoop(const std::vector<OdGePoint2d>& pts) {
    region.curves2d.emplace_back();
    for (size_t i = 0; i < pts.size(); ++i) {
      owned.push_back(std::make_unique<OdGeRegionLineSeg2d>(pts[i], pts[(i + 1) % pts.size()]));
      region.curves2d.back().push_back(owned.back().get());
    }
  }
};

int classify(const OdGeRegionInterface& r, double u, double v, double tol = 1e-10, bool nonOriented = false) {
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(tol);
  return ind.classifyPoint(OdGePoint2d(u, v), nonOriented);
}

TEST(RegionIndicator, UnitSquareOrientationAndHole) {
  PolygonRegion sq;
  sq.addLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(classify(sq.region, 0.5, 0.5), 0);
  EXPECT_EQ(classify(sq.region, 2, 2), 1);
  EXPECT_EQ(classify(sq.region, 1, 0.5), 2);
  EXPECT_EQ(classify(sq.region, 0, 0), 2);
  EXPECT_EQ(classify(sq.region, 1 + 1e-6, 0.5), 1);
  // Flagged reversed: winding −1.
  sq.region.loopReversed = {true};
  EXPECT_EQ(classify(sq.region, 0.5, 0.5), 1);
  EXPECT_EQ(classify(sq.region, 0.5, 0.5, 1e-10, true), 0);
  sq.region.loopReversed.clear();
  // A clockwise hole [0.25, 0.75]².
  sq.addLoop({{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}});
  EXPECT_EQ(classify(sq.region, 0.5, 0.5), 1);
  EXPECT_EQ(classify(sq.region, 0.1, 0.1), 0);
  EXPECT_EQ(classify(sq.region, 0.25, 0.5), 2);
  OdGeRegionIndicator ind;
  ind.setRegion(&sq.region).setTolerance2d(1e-10);
  bool on = true;
  EXPECT_NEAR(ind.windingNumber(OdGePoint2d(0.1, 0.1), on), 1.0, 1e-12);
  EXPECT_FALSE(on);
}

TEST(RegionIndicator, CircleAsOneArcFoundBySubdivision) {
  OdGeRegionCircArc2d circle(OdGePoint2d(0, 0), 1.0, 0.0, kTwoPi);
  OdGeRegion r;
  r.curves2d = {{&circle}};
  EXPECT_EQ(classify(r, 0.99, 0), 0);
  EXPECT_EQ(classify(r, 0, 0), 0);
  EXPECT_EQ(classify(r, 1.01, 0), 1);
  EXPECT_EQ(classify(r, 1, 0, 1e-3), 2);
  // On the rim away from the arc's ends, with a zero tolerance: subdivision
  // reaches the point.
  EXPECT_EQ(classify(r, std::cos(1.0), std::sin(1.0), 0.0), 2);
  // Displaced by a whole period in u.
  r.displacements2d = {{OdGeVector2d(kTwoPi, 0)}};
  EXPECT_EQ(classify(r, kTwoPi + 0.5, 0.2), 0);
  EXPECT_EQ(classify(r, 0.5, 0.2), 1);
}

TEST(RegionIndicator, PublicCurvesAsEdges) {
  // A half disc of radius 2 about (1, 1): the upper half circle from (3, 1)
  // to (-1, 1) and the diameter back, as public 2d curves.
  OdGeRegionPublicCurve2d arc(std::unique_ptr<OdGeCurve2d>(new OdGeCircArc2d(OdGePoint2d(1, 1), 2.0, 0.0, kTwoPi / 2)));
  OdGeRegionPublicCurve2d diameter(
      std::unique_ptr<OdGeCurve2d>(new OdGeLineSeg2d(OdGePoint2d(-1, 1), OdGePoint2d(3, 1))));
  OdGeRegion r;
  r.curves2d = {{&arc, &diameter}};
  // The diameter runs from (-1, 1), where the arc ends, to (3, 1).
  EXPECT_EQ(classify(r, 1, 2), 0);
  EXPECT_EQ(classify(r, 1, 0.5), 1);                  // below the diameter
  EXPECT_EQ(classify(r, 1, 3.5), 1);                  // above the arc
  EXPECT_EQ(classify(r, 1, 3, 1e-9), 2);              // the arc's top
  EXPECT_EQ(classify(r, 2, 1, 1e-9), 2);              // on the diameter
  EXPECT_NEAR(r.getParamArea(1e-12), kTwoPi, 1e-10);  // half of 4π
}

TEST(RegionIndicator, BoxesAndEmptyLoops) {
  PolygonRegion sq;
  sq.addLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  OdGeRegionIndicator ind;
  ind.setRegion(&sq.region).setTolerance2d(1e-10);
  EXPECT_EQ(ind.classifyBox(OdGeUvBox(OdGeInterval(0.2, 0.4), OdGeInterval(0.2, 0.4))), 0);
  EXPECT_EQ(ind.classifyBox(OdGeUvBox(OdGeInterval(0.8, 1.2), OdGeInterval(0.2, 0.4))), 2);
  EXPECT_EQ(ind.classifyBox(OdGeUvBox(OdGeInterval(2.0, 3.0), OdGeInterval(2.0, 3.0))), 1);
  // A box holding the whole square meets its boundary.
  EXPECT_EQ(ind.classifyBox(OdGeUvBox(OdGeInterval(-1.0, 2.0), OdGeInterval(-1.0, 2.0))), 2);
  // A loop without edges contributes nothing.
  sq.region.curves2d.emplace_back();
  EXPECT_EQ(classify(sq.region, 0.5, 0.5), 0);
}

TEST(RegionIndicator, EmptyFirstLoopLeavesTheOthersToDecide) {
  // The empty loop comes first: the square after it is still the outer loop,
  // and a clockwise hole after that still cuts it.
  PolygonRegion r;
  r.region.curves2d.emplace_back();
  r.addLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  r.addLoop({{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}});
  EXPECT_EQ(classify(r.region, 0.1, 0.1), 0);
  EXPECT_EQ(classify(r.region, 0.5, 0.5), 1);
  EXPECT_EQ(classify(r.region, 2, 2), 1);
  EXPECT_EQ(classify(r.region, 1, 0.5), 2);
  OdGeRegionIndicator ind;
  ind.setRegion(&r.region).setTolerance2d(1e-10);
  EXPECT_EQ(ind.classifyBox(OdGeUvBox(OdGeInterval(0.05, 0.15), OdGeInterval(0.05, 0.15))), 0);
  // Only empty loops: nothing is inside.
  OdGeRegion empty;
  empty.curves2d = {{}, {}};
  EXPECT_EQ(classify(empty, 0.5, 0.5), 1);
}

TEST(RegionIndicator, InputErrors) {
  PolygonRegion sq;
  sq.addLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  OdGeRegionIndicator ind;
  try {
    ind.setTolerance2d(-1).classifyPoint(OdGePoint2d(0, 0));
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(narrow(e.description()), "OdGeRegionIndicator::classifyPoint, region is not set");
  }
  ind.setRegion(&sq.region);
  try {
    ind.classifyPoint(OdGePoint2d(0, 0));
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_EQ(narrow(e.description()), "OdGeRegionIndicator::classifyPoint: 2d tolerance is negative");
  }
  ind.setTolerance2d(1e-10);
  EXPECT_THROW(ind.classifyPoint(OdGePoint2d(NAN, 0.5)), OdError);
  sq.region.curves2d[0][1] = nullptr;
  EXPECT_THROW(ind.classifyPoint(OdGePoint2d(0.5, 0.5)), OdError);
  OdGeRegion bad;
  bad.curves2d = {{}};
  bad.loopReversed = {};
  bool rev = false;
  int n = -1;
  EXPECT_THROW(bad.getLoopProps(1, rev, n), OdError);
}

}  // namespace
