// Classification with model-space tolerances: the 3d switches, their errors,
// the near-edge and lone-vertex tests, and the curve box provider.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kTwoPi = 6.283185307179586;

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

std::string errorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const OdError& e) {
    return narrow(e.description());
  }
  return "no error";
}

// The square [0, 2]² on the plane z = 1 (u along x, v along y), built from
// its model-space edges.
struct PlaneSquare {
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;
  OdGeRegion source;
  std::unique_ptr<OdGeRegion> region;
  PlaneSquare() {
    source.curves2d.emplace_back();
    source.ranges2d.emplace_back();
    source.reversed2d.emplace_back();
    source.curves3d.emplace_back();
    source.ranges3d.emplace_back();
    source.reversed3d.emplace_back();
    source.curveTolerances.emplace_back();
    const OdGePoint3d c[4] = {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
    for (int i = 0; i < 4; ++i) {
      auto* seg = new OdGeLineSeg3dImpl(c[i], c[(i + 1) % 4]);
      owned.emplace_back(seg);
      OdGeInterval iv;
      seg->getInterval(iv);
      source.curves2d.back().push_back(nullptr);
      source.ranges2d.back().push_back({iv.lowerBound(), iv.upperBound()});
      source.reversed2d.back().push_back(false);
      source.curves3d.back().push_back(seg);
      source.ranges3d.back().push_back({iv.lowerBound(), iv.upperBound()});
      source.reversed3d.back().push_back(false);
      source.curveTolerances.back().push_back(1e-4);
    }
    region = OdGeRegion::createOnSurface(
        &source, new OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)), true,
        OdGeTolerance(1e-9, 1e-9));
  }
};

int classify(const OdGeRegionInterface& r, double u, double v, double tol3d) {
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, tol3d));
  return ind.classifyPoint(OdGePoint2d(u, v));
}

TEST(RegionIndicator3d, SettersStartOffAndChain) {
  OdGeRegionIndicator ind;
  EXPECT_FALSE(ind.use3dAlgorithm());
  EXPECT_EQ(ind.tolerance3d().pointTolerance(), 0.0);
  EXPECT_EQ(ind.curveBoxProvider(), nullptr);
  EXPECT_EQ(ind.curveIntersector(), nullptr);
  EXPECT_EQ(&ind.setUse3dAlgorithm(true).setTolerance3d(OdGeTolerance(1e-6, 1e-3)), &ind);
  EXPECT_TRUE(ind.use3dAlgorithm());
  EXPECT_EQ(ind.tolerance3d().pointTolerance(), 1e-3);
  EXPECT_EQ(ind.tolerance3d().vectorTolerance(), 1e-6);
}

TEST(RegionIndicator3d, ModelSpaceToleranceFindsTheBoundary) {
  PlaneSquare sq;
  ASSERT_TRUE(sq.region);
  // 5e-4 beyond the side x = 2: outside with the 2d tolerance alone; within
  // the 3d tolerance 1e-3 of the side, and within the edge's own 1e-4 plus
  // 5e-4, it lies on the boundary; with 3e-4 it lies 5e-4 > 3e-4 + 1e-4 away.
  EXPECT_EQ(classify(*sq.region, 2.0005, 1, 0.0), 1);
  EXPECT_EQ(classify(*sq.region, 2.0005, 1, 1e-3), 2);
  EXPECT_EQ(classify(*sq.region, 2.0005, 1, 4.5e-4), 2);
  EXPECT_EQ(classify(*sq.region, 2.0005, 1, 3e-4), 1);
  // Inside, 5e-4 from the side: on the boundary in 3d, inside otherwise.
  EXPECT_EQ(classify(*sq.region, 1.9995, 1, 1e-3), 2);
  EXPECT_EQ(classify(*sq.region, 1.9995, 1, 0.0), 0);
  // Near a corner, by the edge ends.
  EXPECT_EQ(classify(*sq.region, -3e-4, -3e-4, 1e-3), 2);
  // Far from every edge the 3d tolerance changes nothing.
  EXPECT_EQ(classify(*sq.region, 1, 1, 1e-3), 0);
  EXPECT_EQ(classify(*sq.region, 3, 1, 1e-3), 1);
}

TEST(RegionIndicator3d, LoneVertexLoopTouchesTheQuery) {
  PlaneSquare sq;
  ASSERT_TRUE(sq.region);
  OdGeRegion& r = *sq.region;
  // A second loop without edges: a lone vertex at model point (1, 1, 1),
  // tolerance 1e-4; the first loop keeps its four corners.
  r.curves2d.emplace_back();
  r.loopReversed.resize(2, false);
  r.vertexPoints = {{{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}}, {{1, 1, 1}}};
  r.vertexTolerances = {{0, 0, 0, 0}, {1e-4}};
  EXPECT_EQ(classify(r, 1.0005, 1, 1e-3), 2);
  EXPECT_EQ(classify(r, 1.0005, 1, 1e-4), 0);  // 5e-4 > 1e-4 + 1e-4
  EXPECT_EQ(classify(r, 1.0005, 1, 0.0), 0);
}

TEST(RegionIndicator3d, ErrorsInTheirOrder) {
  PlaneSquare sq;
  ASSERT_TRUE(sq.region);
  OdGeRegionIndicator ind;
  EXPECT_EQ(errorText([&] { ind.setTolerance3d(OdGeTolerance(0, -1)).classifyPoint(OdGePoint2d(1, 1)); }),
            "OdGeRegionIndicator::classifyPoint, region is not set");
  ind.setRegion(sq.region.get()).setTolerance2d(-1);
  EXPECT_EQ(errorText([&] { ind.classifyPoint(OdGePoint2d(1, 1)); }),
            "OdGeRegionIndicator::classifyPoint: 3d tolerance is negative");
  EXPECT_EQ(errorText([&] { ind.classifyBox(OdGeUvBox()); }),
            "OdGeRegionIndicator::classifyBox: 3d tolerance is negative");
  ind.setTolerance3d(OdGeTolerance(0, std::nan("")));
  EXPECT_EQ(errorText([&] { ind.classifyPoint(OdGePoint2d(1, 1)); }),
            "OdGeRegionIndicator::classifyPoint: 3d tolerance is negative");
  ind.setTolerance3d(OdGeTolerance(0, 1e-6));
  EXPECT_EQ(errorText([&] { ind.classifyPoint(OdGePoint2d(1, 1)); }),
            "OdGeRegionIndicator::classifyPoint: 2d tolerance is negative");
  ind.setTolerance2d(1e-10).setUse3dAlgorithm(true);
  EXPECT_EQ(errorText([&] { ind.classifyPoint(OdGePoint2d(1, 1), true); }),
            "OdGeRegionIndicator::classifyPoint 3d algorithm can't be non oriented");
  OdGeUvBox box;
  box.intervals[0] = OdGeInterval(0.5, 0.6);
  box.intervals[1] = OdGeInterval(0.5, 0.6);
  EXPECT_EQ(errorText([&] { ind.classifyBox(box); }),
            "OdGeRegionIndicator::classifyBox: 3d algorithm doesn't make sense");
  // The region asking for 3d classification has the same effect.
  ind.setUse3dAlgorithm(false);
  EXPECT_EQ(ind.classifyBox(box), 0);
  sq.region->enablePointInRegion3d(true);
  EXPECT_EQ(errorText([&] { ind.classifyPoint(OdGePoint2d(1, 1), true); }),
            "OdGeRegionIndicator::classifyPoint 3d algorithm can't be non oriented");
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(1, 1)), 0);
  // A 3d tolerance needs a surface to put the query into model space.
  OdGeRegion bare;
  OdGeRegionLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  bare.curves2d = {{&seg}};
  ind.setRegion(&bare);
  EXPECT_THROW(ind.classifyPoint(OdGePoint2d(1, 1)), OdError);
}

// A provider that puts every curve's box far from the query: each piece is
// then taken as its chord, and a circle given as one closed arc has a zero
// chord, so its inside reads as outside. This shows the provider's box is
// used in place of the curve's own.
struct FarBox : OdGeRegionCurveBoxProvider {
  mutable int calls = 0;
  void curveBox(const OdGeRegionCurve2d*, double, double, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    ++calls;
    minPt.set(100, 100);
    maxPt.set(101, 101);
  }
};

TEST(RegionIndicator3d, CurveBoxProviderReplacesTheCurvesBox) {
  OdGeRegionCircArc2d circle(OdGePoint2d(0, 0), 1.0, 0.0, kTwoPi);
  OdGeRegion r;
  r.curves2d = {{&circle}};
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(1e-3);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0)), 0);
  FarBox provider;
  ind.setCurveBoxProvider(&provider);
  EXPECT_EQ(ind.curveBoxProvider(), &provider);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0)), 1);
  EXPECT_GT(provider.calls, 0);
  ind.setCurveBoxProvider(nullptr);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0)), 0);
}

TEST(RegionIndicator3d, BandOnACylinderNearItsCircles) {
  // The band between the circles at heights 1 and 3 on the cylinder of
  // radius 2 about z, the upper circle run backwards.
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;
  OdGeRegion src;
  src.curves2d.emplace_back();
  src.ranges2d.emplace_back();
  src.reversed2d.emplace_back();
  src.curves3d.emplace_back();
  src.ranges3d.emplace_back();
  src.reversed3d.emplace_back();
  src.curveTolerances.emplace_back();
  const OdGeVector3d z(0, 0, 1), x(1, 0, 0);
  for (int k = 0; k < 2; ++k) {
    owned.emplace_back(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, k == 0 ? 1 : 3), z, x, 2.0, 0.0, kTwoPi));
    src.curves2d[0].push_back(nullptr);
    src.ranges2d[0].push_back({0.0, kTwoPi});
    src.reversed2d[0].push_back(k == 1);
    src.curves3d[0].push_back(owned.back().get());
    src.ranges3d[0].push_back({0.0, kTwoPi});
    src.reversed3d[0].push_back(k == 1);
    src.curveTolerances[0].push_back(0.0);
  }
  OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), z);
  auto region = OdGeRegion::createOnSurface(&src, &cylinder, false, OdGeTolerance(1e-9, 1e-9));
  ASSERT_TRUE(region);
  // The height runs along whichever parameter does not span the whole turn;
  // it maps heights 1..3 onto that side of the box linearly.
  OdGeUvBox box;
  region->getUvBox(box);
  const bool angleInU = std::fabs(box.intervals[0].length() - kTwoPi) < 1e-6;
  const OdGeInterval& h = box.intervals[angleInU ? 1 : 0];
  const OdGeInterval& a = box.intervals[angleInU ? 0 : 1];
  auto at = [&](double height, double angleParam) {
    const double s = h.lowerBound() + (height - 1.0) / 2.0 * h.length();
    return angleInU ? OdGePoint2d(angleParam, s) : OdGePoint2d(s, angleParam);
  };
  const double mid = a.lowerBound() + 0.5 * a.length();
  // Check the mapping in model space: height 3.0005 lies 5e-4 above the
  // upper circle.
  EXPECT_NEAR(region->surface->evaluate(at(3.0005, mid), nullptr, nullptr).z, 3.0005, 1e-9);
  OdGeRegionIndicator ind;
  ind.setRegion(region.get()).setTolerance2d(1e-10);
  EXPECT_EQ(ind.classifyPoint(at(3.0005, mid), true), 1);
  EXPECT_EQ(ind.classifyPoint(at(2.9995, mid), true), 0);
  ind.setTolerance3d(OdGeTolerance(1e-10, 1e-3));
  EXPECT_EQ(ind.classifyPoint(at(3.0005, mid), true), 2);
  EXPECT_EQ(ind.classifyPoint(at(2.9995, mid), true), 2);
  EXPECT_EQ(ind.classifyPoint(at(0.9995, mid), true), 2);
  EXPECT_EQ(ind.classifyPoint(at(2.0, mid), true), 0);
  EXPECT_EQ(ind.classifyPoint(at(3.01, mid), true), 1);
  // Near the seam (the circles' common start and end at angle 0) the edge
  // ends are within the tolerance only at the circles' heights.
  EXPECT_EQ(ind.classifyPoint(at(1.0004, a.lowerBound() + 1e-6), true), 2);
  EXPECT_EQ(ind.classifyPoint(at(2.0, a.lowerBound() + 1e-6), true), 0);

  // Classified in 3d along the isoline across the circles: first give the
  // loop the orientation whose parameter-space winding is +1.
  bool on = false;
  ind.setTolerance3d(OdGeTolerance(1e-10, 0.0));
  if (ind.windingNumber(at(2.0, mid), on) < 0.0) region->loopReversed = {true};
  ASSERT_EQ(ind.classifyPoint(at(2.0, mid)), 0);
  region->enablePointInRegion3d(true);
  ind.setTolerance3d(OdGeTolerance(1e-10, 1e-6));
  EXPECT_EQ(ind.classifyPoint(at(2.0, mid)), 0);
  EXPECT_EQ(ind.classifyPoint(at(1.5, a.lowerBound() + 1e-9), 0), 0);
  // Across the seam, a whole turn or half a turn beyond the parameter box:
  // the model-space point is on the band all the same.
  EXPECT_EQ(ind.classifyPoint(at(2.0, a.upperBound() + 0.5)), 0);
  EXPECT_EQ(ind.classifyPoint(at(2.5, a.lowerBound() - kTwoPi + 0.25)), 0);
  EXPECT_EQ(ind.classifyPoint(at(3.5, mid)), 1);
  EXPECT_EQ(ind.classifyPoint(at(0.5, a.upperBound() + 0.5)), 1);
  EXPECT_EQ(ind.classifyPoint(at(3.0, mid)), 2);
  EXPECT_EQ(ind.classifyPoint(at(1.0, a.upperBound() + 1.0)), 2);
  EXPECT_THROW(ind.classifyPoint(at(2.0, mid), true), OdError);
  // The loop run the other way round holds the rest of the cylinder.
  region->loopReversed = {region->loopReversed.empty() || !region->loopReversed[0]};
  EXPECT_EQ(ind.classifyPoint(at(2.0, mid)), 1);
  EXPECT_EQ(ind.classifyPoint(at(3.5, mid)), 0);
  EXPECT_EQ(ind.classifyPoint(at(0.5, a.upperBound() + 0.5)), 0);
}

TEST(RegionIndicator3d, CapOnASphereAcrossItsSeam) {
  // One circle at height 1 on the sphere of radius 2 about the origin: in
  // parameter space a single edge across the whole turn, which the 2d
  // winding cannot close; the 3d path decides by the isoline between the
  // poles, which crosses the circle once.
  OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), std::sqrt(3.0), 0.0,
                           kTwoPi);
  OdGeRegion src;
  src.curves2d = {{nullptr}};
  src.ranges2d = {{{0.0, kTwoPi}}};
  src.reversed2d = {{false}};
  src.curves3d = {{&circle}};
  src.ranges3d = {{{0.0, kTwoPi}}};
  src.reversed3d = {{false}};
  src.curveTolerances = {{0.0}};
  OdGeSphere sphere(2.0, OdGePoint3d(0, 0, 0));
  auto region = OdGeRegion::createOnSurface(&src, &sphere, false, OdGeTolerance(1e-9, 1e-9));
  ASSERT_TRUE(region);
  OdGeUvBox box;
  region->getUvBox(box);
  const bool turnInU = box.intervals[0].length() > box.intervals[1].length();
  const double lat = box.intervals[turnInU ? 1 : 0].lowerBound();
  const OdGeInterval turn = box.intervals[turnInU ? 0 : 1];
  auto at = [&](double latParam, double turnParam) {
    return turnInU ? OdGePoint2d(turnParam, latParam) : OdGePoint2d(latParam, turnParam);
  };
  const double mid = turn.lowerBound() + 0.5 * turn.length();
  // Which way from the circle's latitude lies the north pole.
  const double north = region->surface->evaluate(at(lat + 0.3, mid), nullptr, nullptr).z > 1.0 ? 0.3 : -0.3;
  ASSERT_NEAR(region->surface->evaluate(at(lat, mid), nullptr, nullptr).z, 1.0, 1e-9);
  region->enablePointInRegion3d(true);
  OdGeRegionIndicator ind;
  ind.setRegion(region.get()).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, 1e-6));
  for (bool reversed : {false, true}) {
    region->loopReversed = {reversed};
    const int cap = ind.classifyPoint(at(lat + north, mid));
    ASSERT_TRUE(cap == 0 || cap == 1);
    // The other side of the circle, and the cap across the seam.
    EXPECT_EQ(ind.classifyPoint(at(lat - north, mid)), 1 - cap);
    EXPECT_EQ(ind.classifyPoint(at(lat + north, turn.upperBound() + 0.7)), cap);
    EXPECT_EQ(ind.classifyPoint(at(lat - north, turn.lowerBound() - 0.7)), 1 - cap);
    EXPECT_EQ(ind.classifyPoint(at(lat, turn.upperBound() + 0.7)), 2);
    region->loopReversed = {!reversed};
    EXPECT_EQ(ind.classifyPoint(at(lat + north, mid)), 1 - cap);
  }
}

}  // namespace
