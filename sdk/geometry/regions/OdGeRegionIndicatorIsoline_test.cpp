// Classification along isoparametric curves on closed surfaces: the torus
// isoline ranges, the leaving-step search that finds the side an edge runs
// to from a crossing (tangent edges, shared vertices, repeated crossings),
// and the bound on the subdivision work.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

// ---------------------------------------------------------------- leaving step

TEST(RegionLeavingStep, BracketsTheStepWhereTheCurveLeaves) {
  // On up to 0.3: from 0.01 the step doubles to 0.16 (0.32 is off), then the
  // bracket is bisected down to the doubles around 0.3.
  int calls = 0;
  auto onTo = [&](double limit) {
    return [&calls, limit](double s) {
      ++calls;
      return s < limit;
    };
  };
  double on = 0.0, off = 0.0;
  ASSERT_TRUE(findLeavingStep(onTo(0.3), 0.01, 10.0, 60, 100, on, off));
  EXPECT_LT(on, 0.3);
  EXPECT_GE(off, 0.3);
  EXPECT_LT(off - on, 1e-15);
  // The bisection stops once the doubles cannot be told apart.
  EXPECT_LT(calls, 70);
  // No bisection: the doubling bracket [s, 2s] itself.
  ASSERT_TRUE(findLeavingStep(onTo(0.3), 0.01, 10.0, 60, 0, on, off));
  EXPECT_DOUBLE_EQ(on, 0.16);
  EXPECT_DOUBLE_EQ(off, 0.32);
  // Off at the first step: halved until on, 0.01 -> 0.005 -> 0.0025 -> 0.00125
  // -> 0.000625 (on).
  ASSERT_TRUE(findLeavingStep(onTo(0.001), 0.01, 10.0, 60, 0, on, off));
  EXPECT_DOUBLE_EQ(on, 0.000625);
  EXPECT_DOUBLE_EQ(off, 0.00125);
  ASSERT_TRUE(findLeavingStep(onTo(0.001), 0.01, 10.0, 60, 100, on, off));
  EXPECT_NEAR(on, 0.001, 1e-15);
  // Off at every step tried: the bracket ends at the smallest halving.
  ASSERT_TRUE(findLeavingStep(onTo(0.0), 1.0, 10.0, 4, 0, on, off));
  EXPECT_EQ(on, 0.0);
  EXPECT_DOUBLE_EQ(off, 1.0 / 16);
  // The room ends the doubling: leaving at 0.9 with room 1 is found between
  // 0.64 and the end; still on at the end means it does not leave.
  ASSERT_TRUE(findLeavingStep(onTo(0.9), 0.01, 1.0, 60, 0, on, off));
  EXPECT_DOUBLE_EQ(on, 0.64);
  EXPECT_DOUBLE_EQ(off, 1.0);
  EXPECT_FALSE(findLeavingStep(onTo(2.0), 0.01, 1.0, 60, 100, on, off));
  // The doubling limit: 0.001 * 2^5 is still on.
  EXPECT_FALSE(findLeavingStep(onTo(1e6), 0.001, 1e12, 5, 100, on, off));
  // No room at all (a crossing at the end of the edge's range).
  EXPECT_FALSE(findLeavingStep(onTo(0.3), 0.01, 0.0, 60, 100, on, off));
}

TEST(RegionLeavingStep, InitialStepMustBePositive) {
  double on = 0.0, off = 0.0;
  for (double s : {0.0, -1e-3, std::nan("")}) {
    try {
      findLeavingStep([](double) { return true; }, s, 1.0, 60, 100, on, off);
      ADD_FAILURE() << "no error for " << s;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eGeneralModelingFailure);
      EXPECT_EQ(narrow(e.description()), "Initial estimate should be positive");
    }
  }
}

// ---------------------------------------------------------------- call budget

// A box provider whose boxes never shrink: every piece seems to hold the
// query, so without a bound the subdivision would split every piece down to
// the deepest level.
struct StuckBox : OdGeRegionCurveBoxProvider {
  mutable long calls = 0;
  void curveBox(const OdGeRegionCurve2d*, double, double, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    ++calls;
    minPt.set(-10, -10);
    maxPt.set(10, 10);
  }
};

TEST(RegionIndicatorBudget, BoxesThatNeverShrinkEndOnTheBoundary) {
  OdGeRegionCircArc2d circle(OdGePoint2d(0, 0), 1.0, 0.0, kTwoPi);
  OdGeRegion r;
  r.curves2d = {{&circle}};
  OdGeRegionIndicator ind;
  ind.setRegion(&r).setTolerance2d(1e-10);
  StuckBox provider;
  ind.setCurveBoxProvider(&provider);
  const auto start = std::chrono::steady_clock::now();
  // Nothing can be told apart from the query: the point counts as on the
  // boundary, as a piece at the deepest split would.
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0)), 2);
  EXPECT_LE(provider.calls, 2L * OdGeRegionIndicator::kPieceBudget + 2);
  EXPECT_GT(provider.calls, OdGeRegionIndicator::kPieceBudget);
  OdGeUvBox box;
  box.intervals[0] = OdGeInterval(0.4, 0.5);
  box.intervals[1] = OdGeInterval(0.0, 0.1);
  provider.calls = 0;
  EXPECT_EQ(ind.classifyBox(box), 2);
  EXPECT_LE(provider.calls, 2L * OdGeRegionIndicator::kPieceBudget + 2);
  // Each classification has the whole budget again.
  provider.calls = 0;
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(3, 3)), 2);
  EXPECT_GT(provider.calls, OdGeRegionIndicator::kPieceBudget);
  // Finishing at all is the point (the unbounded split would take 2^64
  // steps); this bound is generous for a sanitizer build.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  // The curve's own boxes shrink: the budget is far from reached.
  ind.setCurveBoxProvider(nullptr);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(0.5, 0)), 0);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(1.0 - 1e-9, 0)), 0);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(1.0 + 1e-9, 0)), 1);
}

// ---------------------------------------------------------------- tori

// A region on a torus about z through the origin (u the angle about the
// axis from x, v the tube angle), given by its model-space edges only, and
// classified in 3d.
struct TorusRegion {
  OdGeTorusImpl torus;
  OdGeSurfaceImplAccess access;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;
  OdGeRegion region;
  TorusRegion(double R, double r)
      : torus(R, r, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kPi, kPi, -kPi, kPi),
        access(torus) {
    region.surface = &access;
    region.pointInRegion3d = true;
    region.curves2d.emplace_back();
    region.curves3d.emplace_back();
    region.ranges3d.emplace_back();
    region.reversed3d.emplace_back();
    region.curveTolerances.emplace_back();
  }
  void addEdge(OdGeCurve3dImpl* c, bool reversed) {
    owned.emplace_back(c);
    OdGeInterval iv;
    c->getInterval(iv);
    region.curves2d[0].push_back(nullptr);
    region.curves3d[0].push_back(c);
    region.ranges3d[0].push_back({iv.lowerBound(), iv.upperBound()});
    region.reversed3d[0].push_back(reversed);
    region.curveTolerances[0].push_back(0.0);
  }
  // The circle about the axis at tube angle v.
  void addAxisCircle(double v, bool reversed) {
    const double R = torus.majorRadius(), r = std::fabs(torus.minorRadius());
    addEdge(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, r * std::sin(v)), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                                  std::fabs(R + r * std::cos(v)), 0.0, kTwoPi),
            reversed);
  }
  // The tube circle at angle u about the axis, run with the tube angle.
  void addTubeCircle(double u, bool reversed) {
    const OdGeVector3d radial(std::cos(u), std::sin(u), 0.0);
    addEdge(new OdGeCircArc3dImpl(OdGePoint3d::kOrigin + radial * torus.majorRadius(),
                                  radial.crossProduct(OdGeVector3d(0, 0, 1)), radial, std::fabs(torus.minorRadius()),
                                  -kPi, kPi),
            reversed);
  }
  int classify(double u, double v) {
    OdGeRegionIndicator ind;
    ind.setRegion(&region).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, 1e-6));
    return ind.classifyPoint(OdGePoint2d(u, v));
  }
  // Distance of the surface point from the axis, computed from the torus's
  // closed form R + r cos v, and checked against the surface itself.
  double axisDistance(double u, double v) {
    const OdGePoint3d p = access.evaluate(OdGePoint2d(u, v), nullptr, nullptr);
    const double d = torus.majorRadius() + std::fabs(torus.minorRadius()) * std::cos(v);
    EXPECT_NEAR(std::hypot(p.x, p.y), std::fabs(d), 1e-12);
    return std::fabs(d);
  }
};

// The band of a torus between the circles about its axis at tube angles
// -a and a, around the tube angle 0: the lower circle runs with u (the
// region, towards larger v, lies to its left about du x dv), the upper one
// against it. A point is inside exactly when its tube angle lies within a of
// 0 (in any turn); the surface points are checked against the closed form
// of their distance from the axis.
struct BandCase {
  double R, r, a;
  std::vector<double> insideV, outsideV;
};

TEST(RegionIndicatorTorus, BandAroundTheTubeByTheTubeIsoline) {
  const BandCase cases[] = {
      // Doughnut: whole tube; queries given in other turns are taken into
      // [-pi, pi].
      {3.0,
       1.0,
       kPi / 3,
       {0.0, 0.9, -1.0, kTwoPi + 0.5, -kTwoPi - 0.9, 3 * kTwoPi},
       {1.2, 2.0, kPi, -2.5, kTwoPi + 2.0}},
      // A negative minor radius (an inward normal) has the same points and
      // parameters.
      {3.0, -1.0, kPi / 3, {0.0, 0.9, kTwoPi + 0.5}, {1.2, kPi, -2.5}},
      // Apple (R < r): the tube angles cover [t - pi, pi - t], t = acos(1/2).
      {1.0, 2.0, kPi / 4, {0.0, 0.7, -0.7}, {0.9, 1.5, 2.0, -2.0}},
      // Lemon (R < 0): the tube angles cover [-t, t], t = acos(1/2) = pi/3.
      {-1.0, 2.0, kPi / 6, {0.0, 0.4, -0.5}, {0.6, 1.0, -1.0}},
      // R <= -|r|: the whole tube lies across the axis (its angle range is
      // undefined by acos): a whole turn, and the band is the inner part.
      {-3.0, 1.0, kPi / 3, {0.0, 0.9, -1.0, kTwoPi + 0.5}, {1.2, 2.0, kPi, -2.5}},
      // Horn (R = r): the whole tube, meeting the axis at pi.
      {1.0, 1.0, kPi / 2, {0.0, 1.4, -1.4}, {1.7, 2.5, -3.0}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE("R " + std::to_string(c.R) + " r " + std::to_string(c.r));
    TorusRegion t(c.R, c.r);
    t.addAxisCircle(-c.a, false);
    t.addAxisCircle(c.a, true);
    for (double u : {0.3, -2.9, 7.0}) {
      for (double v : c.insideV) {
        EXPECT_GT(std::cos(v) - std::cos(c.a), 1e-3) << v;
        t.axisDistance(u, v);
        EXPECT_EQ(t.classify(u, v), 0) << "u " << u << " v " << v;
      }
      for (double v : c.outsideV) {
        EXPECT_LT(std::cos(v) - std::cos(c.a), -1e-3) << v;
        t.axisDistance(u, v);
        EXPECT_EQ(t.classify(u, v), 1) << "u " << u << " v " << v;
      }
      EXPECT_EQ(t.classify(u, c.a), 2);
      EXPECT_EQ(t.classify(u, -c.a), 2);
    }
    // The band run the other way round is the rest of the torus.
    t.region.loopReversed = {true};
    EXPECT_EQ(t.classify(0.3, c.insideV[0]), 1);
    EXPECT_EQ(t.classify(0.3, c.outsideV[0]), 0);
  }
}

TEST(RegionIndicatorTorus, SectorByTheCircleAboutTheAxis) {
  // The sector -pi/4 < u < pi/4 of a doughnut between two tube circles: the
  // tube isoline through the query meets neither, and the circle about the
  // axis decides. The side at u = -pi/4 runs against the tube angle (the
  // sector, towards larger u, lies to its left about du x dv).
  TorusRegion t(3.0, 1.0);
  t.addTubeCircle(-kPi / 4, true);
  t.addTubeCircle(kPi / 4, false);
  for (double v : {0.0, 1.0, 3.0, -2.0, 2 * kTwoPi + 0.3}) {
    EXPECT_EQ(t.classify(0.0, v), 0) << v;
    EXPECT_EQ(t.classify(0.7, v), 0) << v;
    EXPECT_EQ(t.classify(kTwoPi - 0.2, v), 0) << v;
    EXPECT_EQ(t.classify(1.5, v), 1) << v;
    EXPECT_EQ(t.classify(-3.0, v), 1) << v;
    EXPECT_EQ(t.classify(kPi / 4, v), 2) << v;
  }
  // The sector across the turn's end, pi - 0.5 < u < pi + 0.5.
  TorusRegion w(3.0, 1.0);
  w.addTubeCircle(kPi - 0.5, true);
  w.addTubeCircle(-kPi + 0.5, false);
  for (double v : {0.0, 2.0, -2.5}) {
    EXPECT_EQ(w.classify(kPi, v), 0) << v;
    EXPECT_EQ(w.classify(-kPi + 0.2, v), 0) << v;
    EXPECT_EQ(w.classify(kPi - 0.3 + 2 * kTwoPi, v), 0) << v;
    EXPECT_EQ(w.classify(0.0, v), 1) << v;
    EXPECT_EQ(w.classify(kPi - 0.6, v), 1) << v;
    EXPECT_EQ(w.classify(kPi - 0.5, v), 2) << v;
  }
}

// ---------------------------------------------------------------- crossings on a sphere

// Circles and arcs on the unit sphere about the origin (u the latitude, v
// the longitude from x about z), met by meridians in closed form: the
// meridian at longitude L lies in the plane with normal m = (-sin L, cos L,
// 0), so the arc points c + rho (cos a X + sin a Y) on it solve
// A cos a + B sin a = D. The crossings are hand-worked, so the tests below
// do not depend on how a general intersector reports tangencies and
// vertices.
struct SphereArc {
  OdGePoint3d centre;
  OdGeVector3d x, y;
  double radius;
};

struct MeridianIntersector : OdGeRegionCurveIntersector {
  std::map<const OdGeCurve3dImpl*, SphereArc> arcs;
  // Crossings with this edge are reported twice.
  const OdGeCurve3dImpl* repeated = nullptr;
  void intersect(const OdGeCurve3dImpl* isoline, const double isoRange[2], const OdGeCurve3dImpl* edge,
                 const double edgeRange[2], double, double,
                 std::vector<OdGeRegionIsolineCrossing>& crossings) const override {
    const OdGePoint3d e = isoline->evalPoint(0.0);  // on the equator
    const double lon = std::atan2(e.y, e.x);
    const OdGeVector3d m(-std::sin(lon), std::cos(lon), 0.0), out(std::cos(lon), std::sin(lon), 0.0);
    const SphereArc& arc = arcs.at(edge);
    const double A = arc.radius * m.dotProduct(arc.x), B = arc.radius * m.dotProduct(arc.y);
    const double D = -m.dotProduct(arc.centre.asVector());
    const double H = std::hypot(A, B);
    const double lo = std::min(edgeRange[0], edgeRange[1]), hi = std::max(edgeRange[0], edgeRange[1]);
    if (H < 1e-12) {
      // In the meridian's plane (only arcs on this meridian are used): an
      // overlap over the whole arc.
      if (std::fabs(D) > 1e-12) return;
      OdGeRegionIsolineCrossing c;
      c.overlap = true;
      const double z0 = edge->evalPoint(lo).z, z1 = edge->evalPoint(hi).z;
      c.isoRange[0] = std::asin(std::min(z0, z1));
      c.isoRange[1] = std::asin(std::max(z0, z1));
      c.edgeRange[0] = lo;
      c.edgeRange[1] = hi;
      crossings.push_back(c);
      return;
    }
    if (std::fabs(D) > H * (1 + 1e-12)) return;  // missing it
    const double base = std::atan2(B, A), delta = std::acos(std::max(-1.0, std::min(1.0, D / H)));
    for (double a0 : delta < 1e-9 ? std::vector<double>{base} : std::vector<double>{base - delta, base + delta}) {
      for (int k = -2; k <= 2; ++k) {
        double a = a0 + k * kTwoPi;
        if (a < lo - 1e-9 || a > hi + 1e-9) continue;
        a = std::max(lo, std::min(hi, a));
        const OdGePoint3d p = arc.centre + (arc.x * std::cos(a) + arc.y * std::sin(a)) * arc.radius;
        if (p.asVector().dotProduct(out) < -1e-9) continue;  // the other half of the great circle
        const double lat = std::asin(std::max(-1.0, std::min(1.0, p.z)));
        if (lat < isoRange[0] || lat > isoRange[1]) continue;
        OdGeRegionIsolineCrossing c;
        c.isoParam = lat;
        c.edgeParam = a;
        for (int n = edge == repeated ? 2 : 1; n > 0; --n) crossings.push_back(c);
      }
    }
  }
};

OdGeVector3d unitAt(double lat, double lon) {
  return OdGeVector3d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
}

struct SphereRegion {
  OdGeSphereImpl sphere{
      1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kPi / 2, kPi / 2, -kPi, kPi};
  OdGeSurfaceImplAccess access{sphere};
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;
  MeridianIntersector intersector;
  OdGeRegion region;
  SphereRegion() {
    region.surface = &access;
    region.pointInRegion3d = true;
  }
  void newLoop() {
    region.curves2d.emplace_back();
    region.curves3d.emplace_back();
    region.ranges3d.emplace_back();
    region.reversed3d.emplace_back();
    region.curveTolerances.emplace_back();
  }
  const OdGeCurve3dImpl* addArc(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& ref,
                                double radius, double start, double end, bool reversed) {
    auto* c = new OdGeCircArc3dImpl(centre, normal, ref, radius, start, end);
    owned.emplace_back(c);
    intersector.arcs[c] = SphereArc{centre, ref, normal.crossProduct(ref), radius};
    region.curves2d.back().push_back(nullptr);
    region.curves3d.back().push_back(c);
    region.ranges3d.back().push_back({start, end});
    region.reversed3d.back().push_back(reversed);
    region.curveTolerances.back().push_back(0.0);
    return c;
  }
  // The parallel at latitude lat, its seam at longitude seam; run with the
  // longitude, or against it when reversed.
  void addParallel(double lat, double seam, bool reversed) {
    addArc(OdGePoint3d(0, 0, std::sin(lat)), OdGeVector3d(0, 0, 1), OdGeVector3d(std::cos(seam), std::sin(seam), 0),
           std::cos(lat), 0.0, kTwoPi, reversed);
  }
  // The band between the parallels at -pi/3 and pi/3: in (latitude,
  // longitude) the strip run counter-clockwise, its lower side against the
  // longitude.
  void addBand(double seam) {
    newLoop();
    addParallel(-kPi / 3, seam, true);
    addParallel(kPi / 3, seam, false);
  }
  // The great-circle arc from (lat0, lon0) to (lat1, lon1).
  const OdGeCurve3dImpl* addGreatArc(double lat0, double lon0, double lat1, double lon1) {
    const OdGeVector3d p = unitAt(lat0, lon0), q = unitAt(lat1, lon1);
    const OdGeVector3d n = p.crossProduct(q).normal();
    return addArc(OdGePoint3d(0, 0, 0), n, p, 1.0, 0.0, std::acos(p.dotProduct(q)), false);
  }
  bool generic = false;
  int classify(double lat, double lon) {
    OdGeRegionIndicator ind;
    ind.setRegion(&region).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, 1e-6));
    if (!generic) ind.setCurveIntersector(&intersector);
    return ind.classifyPoint(OdGePoint2d(lat, lon));
  }
};

TEST(RegionIndicatorCrossings, MeridianTangentToAHoleIsPassedOver) {
  // The band between the parallels at +-pi/3 less the cap of angular radius
  // 0.3 about (0, 0) (the circle with normal x, run clockwise in (latitude,
  // longitude)). The meridian at longitude 0.3 touches the cap's circle at
  // the equator: the circle's tangent there runs along the meridian, and it
  // stays west of it on both sides. The hole's loop comes first, so the
  // touch is the first crossing found and the nearest one below the query:
  // it changes nothing, and the band's lower parallel decides.
  const double rho = 0.3;
  SphereRegion s;
  s.newLoop();
  s.addArc(OdGePoint3d(std::cos(rho), 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1), std::sin(rho), 0.0, kTwoPi,
           false);
  // The parallels' seams lie on the meridian at longitude 2: crossings
  // there are reported at both ends of the circle and kept once.
  s.addBand(2.0);
  // Independent check of the set-up: the surface point at (0, 0.3) is the
  // circle's easternmost point, at parameter 3pi/2.
  EXPECT_LT(s.access.evaluate(OdGePoint2d(0, rho), nullptr, nullptr).distanceTo(s.owned[0]->evalPoint(1.5 * kPi)),
            1e-12);
  struct Case {
    double lat, lon;
    int expected;
  } cases[] = {
      {0.8, rho, 0}, {-0.8, rho, 0}, {0.5, rho, 0},     {0.0, rho, 2},  {1.2, rho, 1}, {-1.2, rho, 1},
      {0.8, 0.0, 0}, {0.1, 0.0, 1},  {0.25, 0.1, 1},    {0.8, 0.35, 0}, {0.8, 2.0, 0}, {-0.8, 2.0, 0},
      {1.2, 2.0, 1}, {-1.2, 2.0, 1}, {kPi / 3, 2.0, 2}, {0.8, -2.0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.classify(c.lat, c.lon), c.expected) << c.lat << ", " << c.lon;
    // The same model point named past a pole, or a whole turn away.
    const double pastPole = c.lat >= 0.0 ? kPi - c.lat : -kPi - c.lat;
    EXPECT_LT(s.access.evaluate(OdGePoint2d(pastPole, c.lon + kPi), nullptr, nullptr)
                  .distanceTo(s.access.evaluate(OdGePoint2d(c.lat, c.lon), nullptr, nullptr)),
              1e-12);
    EXPECT_EQ(s.classify(pastPole, c.lon + kPi), c.expected) << c.lat << ", " << c.lon;
    EXPECT_EQ(s.classify(c.lat - kTwoPi, c.lon), c.expected) << c.lat << ", " << c.lon;
  }
  // The same with the general intersector.
  s.generic = true;
  for (const Case& c : cases) EXPECT_EQ(s.classify(c.lat, c.lon), c.expected) << "generic " << c.lat << ", " << c.lon;
  s.generic = false;
  // Everything run the other way round: the hole and the polar caps.
  s.region.loopReversed = {true, true};
  for (const Case& c : cases) EXPECT_EQ(s.classify(c.lat, c.lon), c.expected == 2 ? 2 : 1 - c.expected) << c.lat;
}

TEST(RegionIndicatorCrossings, SharedVertexOnTheMeridian) {
  // The band less the triangle with corners P1 (0, 0.3), P2 (0.2, 0) and
  // P3 (-0.2, 0) in (latitude, longitude), run P1 -> P2 -> P3 (clockwise)
  // along great circles. The meridian at 0.3 meets the triangle only at P1,
  // where both its edges lie to the west: a touch, passed over. The
  // meridian at 0 runs along the edge P2 -> P3 (no crossing reported for
  // it); the nearest crossing is the end of P1 -> P2 at P2, which alone
  // tells the side.
  SphereRegion s;
  s.newLoop();
  const OdGeCurve3dImpl* p1p2 = s.addGreatArc(0, 0.3, 0.2, 0);
  s.addGreatArc(0.2, 0, -0.2, 0);
  const OdGeCurve3dImpl* p3p1 = s.addGreatArc(-0.2, 0, 0, 0.3);
  s.addBand(1.0);
  struct Case {
    double lat, lon;
    int expected;
  } cases[] = {
      {0.8, 0.3, 0}, {-0.8, 0.3, 0}, {0.0, 0.3, 2}, {0.05, 0.1, 1}, {-0.05, 0.15, 1}, {0.8, 0.15, 0},
      {0.8, 0.0, 0}, {-0.8, 0.0, 0}, {0.1, 0.0, 2}, {1.2, 0.3, 1},  {0.8, 0.31, 0},   {0.0, 0.29, 1},
  };
  // The general intersector gives the same answers; it reports the edge
  // along the meridian as a point whose neighbourhood of closeness spans the
  // whole edge, and a query on that edge is on the boundary all the same.
  s.generic = true;
  for (const Case& c : cases) EXPECT_EQ(s.classify(c.lat, c.lon), c.expected) << "generic " << c.lat << ", " << c.lon;
  s.generic = false;
  for (const OdGeCurve3dImpl* repeated : {static_cast<const OdGeCurve3dImpl*>(nullptr), p1p2, p3p1}) {
    // A crossing reported twice for one edge is kept once: otherwise the
    // touch at P1 would count one edge twice and decide.
    s.intersector.repeated = repeated;
    for (const Case& c : cases) EXPECT_EQ(s.classify(c.lat, c.lon), c.expected) << c.lat << ", " << c.lon;
  }
}

// ---------------------------------------------------------------- a step on a cylinder

TEST(RegionIndicatorCrossings, StepOnACylinderWithTheGeneralIntersector) {
  // On the cylinder of radius 1 about z (u the height, v the angle), the
  // band below the circle at height 3 and above a step: height 1 for angles
  // in (0, pi), 1.5 for (pi, 2pi), joined by the segments at angles pi and
  // 0. In (u, v) the band is a strip run counter-clockwise, its lower side
  // against the angle. The isoline along the height at angle pi or 0 runs
  // along a step segment and meets the step's arcs at its ends.
  OdGeCylinderImpl cylinder(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  OdGeSurfaceImplAccess access(cylinder);
  ASSERT_TRUE(access.isClosedInV(OdGeTolerance(1e-9, 1e-9)));
  // The surface point at (u, v): height u, angle v (checked here, since the
  // cases below are given by height and angle).
  const OdGePoint3d p = access.evaluate(OdGePoint2d(1.25, 2.0), nullptr, nullptr);
  ASSERT_NEAR(p.z, 1.25, 1e-12);
  ASSERT_NEAR(std::atan2(p.y, p.x), 2.0, 1e-12);
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> curves;
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> curves2d;
  OdGeRegion region;
  region.surface = &access;
  region.pointInRegion3d = true;
  region.curves2d.emplace_back();
  region.curves3d.emplace_back();
  region.ranges3d.emplace_back();
  region.reversed3d.emplace_back();
  region.curveTolerances.emplace_back();
  auto add = [&](OdGeCurve3dImpl* c, bool reversed, const OdGePoint2d& a, const OdGePoint2d& b) {
    curves.emplace_back(c);
    curves2d.emplace_back(new OdGeRegionLineSeg2d(a, b));
    OdGeInterval iv;
    c->getInterval(iv);
    region.curves2d[0].push_back(curves2d.back().get());
    region.curves3d[0].push_back(c);
    region.ranges3d[0].push_back({iv.lowerBound(), iv.upperBound()});
    region.reversed3d[0].push_back(reversed);
    region.curveTolerances[0].push_back(0.0);
  };
  const OdGeVector3d z(0, 0, 1), x(1, 0, 0);
  add(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 1.5), z, x, 1.0, kPi, kTwoPi), true, {1.5, kTwoPi}, {1.5, kPi});
  add(new OdGeLineSeg3dImpl(OdGePoint3d(-1, 0, 1.5), OdGePoint3d(-1, 0, 1)), false, {1.5, kPi}, {1, kPi});
  add(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 1), z, x, 1.0, 0.0, kPi), true, {1, kPi}, {1, 0});
  add(new OdGeLineSeg3dImpl(OdGePoint3d(1, 0, 1), OdGePoint3d(1, 0, 1.5)), false, {1, 0}, {1.5, 0});
  add(new OdGeCircArc3dImpl(OdGePoint3d(0, 0, 3), z, x, 1.0, 0.0, kTwoPi), false, {3, 0}, {3, kTwoPi});
  struct Case {
    double height, angle;
    int expected;
  } cases[] = {
      {2.0, kPi, 0},          {1.2, kPi, 2},  {0.5, kPi, 1},     {3.5, kPi, 1},       {2.0, 0.0, 0},
      {1.2, 0.0, 2},          {0.5, 0.0, 1},  {1.2, kPi / 2, 0}, {1.2, 1.5 * kPi, 1}, {2.9, 1.5 * kPi, 0},
      {1.2, kTwoPi + 1.0, 0}, {1.2, -1.0, 1}, {1.0, 1.0, 2},     {1.5, kPi, 2},       {1.0, kPi, 2},
  };
  OdGeRegionIndicator ind;
  ind.setRegion(&region).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, 1e-6));
  for (const Case& c : cases)
    EXPECT_EQ(ind.classifyPoint(OdGePoint2d(c.height, c.angle)), c.expected) << c.height << ", " << c.angle;
}

}  // namespace
