// Far runs of edges: loops with hundreds of small edges classified with the
// runs taken as chords, checked against an independent crossing-number and
// distance reference and against the exact per-edge integration (forced by a
// box provider whose boxes always reach the query), in parameter space, on a
// scaled plane and on a cylinder with a model-space tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 2.0 * kPi;

struct Counts {
  int isOn = 0;
  int boxOf = 0;
  int closest = 0;
};

// A parameter-space segment that counts the exact on-curve tests and the box
// requests made of it.
class CountingSeg2d : public OdGeRegionCurve2d {
public:
  CountingSeg2d(const OdGePoint2d& a, const OdGePoint2d& b, Counts* counts) : m_seg(a, b), m_counts(counts) {}
  int type() const override { return m_seg.type(); }
  void getInterval(double& lower, double& upper) const override { m_seg.getInterval(lower, upper); }
  OdGePoint2d evalPoint(double t) const override { return m_seg.evalPoint(t); }
  void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    ++m_counts->boxOf;
    m_seg.boxOf(lower, upper, minPt, maxPt);
  }
  bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const override {
    ++m_counts->isOn;
    return m_seg.isOn(p, tol, lower, upper);
  }

private:
  OdGeRegionLineSeg2d m_seg;
  Counts* m_counts;
};

// A model-space curve that counts the closest-point searches made on it.
template <class Base>
class Counted3d : public Base {
public:
  template <class... Args>
  explicit Counted3d(Counts* counts, Args&&... args) : Base(std::forward<Args>(args)...), m_counts(counts) {}
  using Base::closestPointTo;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol) const override {
    ++m_counts->closest;
    return Base::closestPointTo(owner, point, param, range, tol);
  }

private:
  Counts* m_counts;
};

// (u, v) -> (scale u, scale v, 0).
struct ScaledPlane : OdGeSurfaceAccess {
  double scale = 1000.0;
  int type() const override { return OdGe::kPlane; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v.setUnbounded();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) du->set(scale, 0, 0);
    if (dv) dv->set(0, scale, 0);
    return OdGePoint3d(scale * uv.x, scale * uv.y, 0);
  }
};

// The cylinder of radius 2 about z: (u, v) -> (2 cos u, 2 sin u, v).
struct Cylinder2 : OdGeSurfaceAccess {
  int type() const override { return OdGe::kCylinder; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, kTwoPi);
    v.setUnbounded();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) du->set(-2 * std::sin(uv.x), 2 * std::cos(uv.x), 0);
    if (dv) dv->set(0, 0, 1);
    return OdGePoint3d(2 * std::cos(uv.x), 2 * std::sin(uv.x), uv.y);
  }
};

using Make3d = std::function<OdGeCurve3dImpl*(const OdGePoint2d&, const OdGePoint2d&, double range[2], bool& reversed)>;

// Loops of counting segments through the given corners, with model curves
// when make3d is given.
struct ManyEdgeRegion {
  Counts counts;
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> owned2d;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned3d;
  std::vector<std::vector<OdGePoint2d>> loops;
  OdGeRegion region;
  int edgeCount() const {
    int n = 0;
    for (const auto& l : loops) n += static_cast<int>(l.size());
    return n;
  }
  void addLoop(const std::vector<OdGePoint2d>& pts, const Make3d& make3d = nullptr) {
    loops.push_back(pts);
    region.curves2d.emplace_back();
    if (make3d) {
      region.curves3d.emplace_back();
      region.ranges3d.emplace_back();
      region.reversed3d.emplace_back();
    }
    for (size_t i = 0; i < pts.size(); ++i) {
      const OdGePoint2d& a = pts[i];
      const OdGePoint2d& b = pts[(i + 1) % pts.size()];
      owned2d.push_back(std::make_unique<CountingSeg2d>(a, b, &counts));
      region.curves2d.back().push_back(owned2d.back().get());
      if (make3d) {
        double range[2] = {0, 0};
        bool reversed = false;
        owned3d.emplace_back(make3d(a, b, range, reversed));
        region.curves3d.back().push_back(owned3d.back().get());
        region.ranges3d.back().push_back({range[0], range[1]});
        region.reversed3d.back().push_back(reversed);
      }
    }
  }
};

double segmentDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b) {
  const OdGeVector2d ab = b - a;
  const double len2 = ab.dotProduct(ab);
  const double t = len2 > 0.0 ? std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0) : 0.0;
  return (a + ab * t - p).length();
}

// Even-odd crossing count over all loops: true inside.
bool crossingInside(const std::vector<std::vector<OdGePoint2d>>& loops, const OdGePoint2d& p) {
  bool inside = false;
  for (const auto& l : loops) {
    for (size_t i = 0, j = l.size() - 1; i < l.size(); j = i++) {
      if ((l[i].y > p.y) != (l[j].y > p.y) && p.x < (l[j].x - l[i].x) * (p.y - l[i].y) / (l[j].y - l[i].y) + l[i].x)
        inside = !inside;
    }
  }
  return inside;
}

double minParamDistance(const std::vector<std::vector<OdGePoint2d>>& loops, const OdGePoint2d& p) {
  double d = 1e300;
  for (const auto& l : loops)
    for (size_t i = 0; i < l.size(); ++i) d = std::min(d, segmentDistance(p, l[i], l[(i + 1) % l.size()]));
  return d;
}

// Boxes holding every query: no edge is ever away, so every edge is
// integrated exactly.
struct HugeBox : OdGeRegionCurveBoxProvider {
  void curveBox(const OdGeRegionCurve2d*, double, double, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    minPt.set(-1e6, -1e6);
    maxPt.set(1e6, 1e6);
  }
};

// The curve's own box widened by pad, with every request recorded.
struct RecordingBox : OdGeRegionCurveBoxProvider {
  double pad = 0.0;
  mutable std::vector<std::pair<double, double>> ranges;
  void curveBox(const OdGeRegionCurve2d* curve, double lo, double hi, OdGePoint2d& minPt,
                OdGePoint2d& maxPt) const override {
    ranges.emplace_back(lo, hi);
    curve->boxOf(lo, hi, minPt, maxPt);
    minPt -= OdGeVector2d(pad, pad);
    maxPt += OdGeVector2d(pad, pad);
  }
};

// Every box far away from anything queried.
struct FarBox : OdGeRegionCurveBoxProvider {
  mutable int calls = 0;
  void curveBox(const OdGeRegionCurve2d*, double, double, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    ++calls;
    minPt.set(100, 100);
    maxPt.set(101, 101);
  }
};

// A wavy outer loop of 720 edges, counter-clockwise, and a wavy clockwise
// hole of 360 edges.
std::vector<OdGePoint2d> wavyLoop(OdGePoint2d centre, double radius, double wave, int lobes, int n, bool clockwise) {
  std::vector<OdGePoint2d> pts;
  for (int i = 0; i < n; ++i) {
    const double a = (clockwise ? -kTwoPi : kTwoPi) * i / n;
    const double r = radius + wave * std::sin(lobes * a);
    pts.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
  }
  return pts;
}

void buildWavy(ManyEdgeRegion& r) {
  r.addLoop(wavyLoop(OdGePoint2d(0, 0), 1.0, 0.2, 9, 720, false));
  r.addLoop(wavyLoop(OdGePoint2d(0.2, 0.1), 0.3, 0.03, 5, 360, true));
}

// Query points: a grid over the region and beyond, every 37th corner, the
// midpoints of every 41st edge, and points 1e-6 either side of them.
std::vector<OdGePoint2d> wavyQueries(const ManyEdgeRegion& r) {
  std::vector<OdGePoint2d> q;
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 30; ++j) q.emplace_back(-1.35 + 2.7 * i / 30.0, -1.35 + 2.7 * j / 30.0);
  for (const auto& l : r.loops) {
    for (size_t i = 0; i < l.size(); i += 37) q.push_back(l[i]);
    for (size_t i = 0; i < l.size(); i += 41) {
      const OdGePoint2d a = l[i], b = l[(i + 1) % l.size()];
      const OdGePoint2d mid = a + (b - a) * 0.5;
      const OdGeVector2d n = OdGeVector2d(-(b - a).y, (b - a).x) / (b - a).length();
      q.push_back(mid);
      q.push_back(mid + n * 1e-6);
      q.push_back(mid - n * 1e-6);
    }
  }
  return q;
}

int reference2d(const ManyEdgeRegion& r, const OdGePoint2d& p, double tol) {
  if (minParamDistance(r.loops, p) <= tol) return 2;
  return crossingInside(r.loops, p) ? 0 : 1;
}

TEST(RegionIndicatorRuns, ManySmallEdgesAgreeWithTheReferenceAndTheExactPath) {
  ManyEdgeRegion r;
  buildWavy(r);
  const double tol = 1e-10;
  OdGeRegionIndicator runs, exact;
  HugeBox huge;
  runs.setRegion(&r.region).setTolerance2d(tol);
  exact.setRegion(&r.region).setTolerance2d(tol).setCurveBoxProvider(&huge);
  int counted[3] = {0, 0, 0};
  for (const OdGePoint2d& p : wavyQueries(r)) {
    const double d = minParamDistance(r.loops, p);
    // Points within a band about the tolerance would test rounding only.
    if (d > 0.5 * tol && d < 100 * tol) continue;
    const int expected = reference2d(r, p, tol);
    ++counted[expected];
    r.counts = Counts();
    EXPECT_EQ(runs.classifyPoint(p), expected) << p.x << " " << p.y;
    // Far from the boundary every edge lies in a far run: no edge is tested
    // exactly, and each edge's box is asked for once per loop walked.
    if (d > 0.05) {
      EXPECT_EQ(r.counts.isOn, 0) << p.x << " " << p.y;
      EXPECT_LE(r.counts.boxOf, r.edgeCount());
    }
    // Near it only the edges whose boxes reach the query are.
    if (d < 1e-5) {
      EXPECT_LT(r.counts.isOn, 8);
    }
    r.counts = Counts();
    EXPECT_EQ(exact.classifyPoint(p), expected) << p.x << " " << p.y;
    // The exact path tests every edge of the loops it walks (but those whose
    // ends touch the query).
    EXPECT_GE(r.counts.isOn, 718);
    bool on = false;
    const double w = runs.windingNumber(p, on);
    if (expected != 2) {
      EXPECT_NEAR(w, expected == 0 ? 1.0 : 0.0, 1e-9);
    }
  }
  // The table reaches all three answers.
  EXPECT_GT(counted[0], 50);
  EXPECT_GT(counted[1], 50);
  EXPECT_GT(counted[2], 50);
  // Inside the hole the winding is 0, inside the outer loop only 1; past the
  // outer loop the walk stops there.
  bool on = false;
  EXPECT_NEAR(runs.windingNumber(OdGePoint2d(0.2, 0.1), on), 0.0, 1e-12);
  EXPECT_NEAR(runs.windingNumber(OdGePoint2d(-0.6, 0.0), on), 1.0, 1e-12);
  r.counts = Counts();
  EXPECT_EQ(runs.classifyPoint(OdGePoint2d(5, 5)), 1);
  EXPECT_EQ(r.counts.boxOf, 720);
}

TEST(RegionIndicatorRuns, BoxProviderGivesTheRunBoxes) {
  ManyEdgeRegion r;
  buildWavy(r);
  OdGeRegionIndicator ind;
  ind.setRegion(&r.region).setTolerance2d(1e-10);
  // The provider is asked for each edge's whole range, in place of the curve.
  RecordingBox rec;
  ind.setCurveBoxProvider(&rec);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(5, 5)), 1);
  ASSERT_EQ(rec.ranges.size(), 720u);
  for (const auto& range : rec.ranges) {
    EXPECT_EQ(range.first, 0.0);
    EXPECT_EQ(range.second, 1.0);
  }
  // Widened boxes make shorter runs and the same answers.
  rec.pad = 0.05;
  for (const OdGePoint2d& p : wavyQueries(r)) {
    const double d = minParamDistance(r.loops, p);
    if (d > 0.5e-10 && d < 1e-8) continue;
    EXPECT_EQ(ind.classifyPoint(p), reference2d(r, p, 1e-10)) << p.x << " " << p.y;
  }
  // Boxes far from everything: each loop is one run, whose chord from its
  // first corner back to it subtends nothing, so even the points inside read
  // as outside, and no edge is integrated. Segments are otherwise taken as
  // chords without asking for a box: this shows the runs use the provider.
  FarBox far;
  ind.setCurveBoxProvider(&far);
  r.counts = Counts();
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(-0.6, 0.0)), 1);
  EXPECT_EQ(far.calls, 720);
  EXPECT_EQ(r.counts.isOn, 0);
  ind.setCurveBoxProvider(nullptr);
  EXPECT_EQ(ind.classifyPoint(OdGePoint2d(-0.6, 0.0)), 0);
}

TEST(RegionIndicatorRuns, GapsBetweenEdgesAreClosedInsideAndAfterRuns) {
  // The wavy outer loop with every edge cut short by a tenth: the gaps to
  // the next edges are closed by their chords, within runs and after them,
  // so the loop winds like the polygon of all the edges' ends.
  const std::vector<OdGePoint2d> corners = wavyLoop(OdGePoint2d(0, 0), 1.0, 0.2, 9, 720, false);
  ManyEdgeRegion r;
  std::vector<OdGePoint2d> ends;
  r.region.curves2d.emplace_back();
  for (size_t i = 0; i < corners.size(); ++i) {
    const OdGePoint2d a = corners[i], b = a + (corners[(i + 1) % corners.size()] - a) * 0.9;
    ends.push_back(a);
    ends.push_back(b);
    r.owned2d.push_back(std::make_unique<CountingSeg2d>(a, b, &r.counts));
    r.region.curves2d.back().push_back(r.owned2d.back().get());
  }
  OdGeRegionIndicator ind;
  ind.setRegion(&r.region).setTolerance2d(1e-10);
  int inside = 0;
  for (int i = 0; i <= 40; ++i) {
    for (int j = 0; j <= 40; ++j) {
      const OdGePoint2d p(-1.3 + 2.6 * i / 40.0, -1.3 + 2.6 * j / 40.0);
      if (minParamDistance({ends}, p) < 1e-6) continue;
      const int expected = crossingInside({ends}, p) ? 0 : 1;
      inside += expected == 0;
      EXPECT_EQ(ind.classifyPoint(p), expected) << p.x << " " << p.y;
      bool on = true;
      EXPECT_NEAR(ind.windingNumber(p, on), expected == 0 ? 1.0 : 0.0, 1e-9) << p.x << " " << p.y;
      EXPECT_FALSE(on);
    }
  }
  EXPECT_GT(inside, 100);
}

TEST(RegionIndicatorRuns, BoxQueriesOnManyEdges) {
  ManyEdgeRegion r;
  buildWavy(r);
  OdGeRegionIndicator ind;
  ind.setRegion(&r.region).setTolerance2d(1e-10);
  auto box = [](double u0, double u1, double v0, double v1) {
    return OdGeUvBox(OdGeInterval(u0, u1), OdGeInterval(v0, v1));
  };
  // Between the hole (x >= -0.13) and the outer loop (radius >= 0.8).
  EXPECT_EQ(ind.classifyBox(box(-0.6, -0.5, -0.1, 0.1)), 0);
  // In the hole (within 0.27 of its centre).
  EXPECT_EQ(ind.classifyBox(box(0.15, 0.25, 0.05, 0.15)), 1);
  EXPECT_EQ(ind.classifyBox(box(0.7, 1.3, -0.05, 0.05)), 2);  // across the outer loop
  EXPECT_EQ(ind.classifyBox(box(0.4, 0.6, 0.05, 0.15)), 2);   // across the hole's rim
  EXPECT_EQ(ind.classifyBox(box(-2, 2, -2, 2)), 2);           // holds the whole boundary
  r.counts = Counts();
  EXPECT_EQ(ind.classifyBox(box(3, 4, 3, 4)), 1);
  EXPECT_EQ(r.counts.boxOf, 720);
  // Thin boxes about the corner (1, 0), where the loop runs out at slope
  // 1.8 (within |v| <= 1e-3 it lies at u <= 1.0018): beyond it, across it,
  // and within it.
  ASSERT_EQ(r.loops[0][0], OdGePoint2d(1, 0));
  EXPECT_EQ(ind.classifyBox(box(1.01, 1.1, -1e-3, 1e-3)), 1);
  EXPECT_EQ(ind.classifyBox(box(0.99, 1.1, -1e-3, 1e-3)), 2);
  EXPECT_EQ(ind.classifyBox(box(0.9, 0.99, -1e-3, 1e-3)), 0);
}

// The square [0, 1]² on a plane scaled by 1000: the lower side one long
// edge, the other sides 300 short ones each; model curves are the scaled
// segments. A model tolerance of 1e-3 is 1e-6 in parameters.
void buildScaledSquare(ManyEdgeRegion& r) {
  std::vector<OdGePoint2d> pts{{0, 0}};
  for (int i = 0; i < 300; ++i) pts.emplace_back(1.0, i / 300.0);
  for (int i = 0; i < 300; ++i) pts.emplace_back(1.0 - i / 300.0, 1.0);
  for (int i = 0; i < 300; ++i) pts.emplace_back(0.0, 1.0 - i / 300.0);
  Counts* counts = &r.counts;
  r.addLoop(pts, [counts](const OdGePoint2d& a, const OdGePoint2d& b, double range[2], bool& reversed) {
    range[0] = 0.0;
    range[1] = 1.0;
    reversed = false;
    return new Counted3d<OdGeLineSeg3dImpl>(counts, OdGePoint3d(1000 * a.x, 1000 * a.y, 0),
                                            OdGePoint3d(1000 * b.x, 1000 * b.y, 0));
  });
}

TEST(RegionIndicatorRuns, ScaledPlaneModelDistanceKeepsNearEdgesOutOfRuns) {
  ManyEdgeRegion r;
  buildScaledSquare(r);
  ASSERT_EQ(r.edgeCount(), 901);
  ScaledPlane plane;
  r.region.surface = &plane;
  // The model curves run from the 2d ends scaled.
  OdGeInterval iv;
  r.region.curves3d[0][0]->getInterval(iv);
  ASSERT_NEAR(iv.lowerBound(), 0.0, 1e-12);
  ASSERT_NEAR(iv.upperBound(), 1.0, 1e-12);
  const double tol3d = 1e-3;
  OdGeRegionIndicator runs, exact;
  HugeBox huge;
  runs.setRegion(&r.region).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, tol3d));
  exact.setRegion(&r.region)
      .setTolerance2d(1e-10)
      .setTolerance3d(OdGeTolerance(1e-10, tol3d))
      .setCurveBoxProvider(&huge);
  struct Case {
    double u, v;
    int expected;
  };
  const Case cases[] = {
      {0.5, -5e-7, 2},       // 5e-4 below the long edge's middle: its ends are 500 away
      {0.5, 5e-7, 2},        // 5e-4 above it
      {0.5, -5e-6, 1},       // 5e-3 below
      {0.5, 5e-6, 0},        // 5e-3 above
      {1 + 5e-7, 0.501, 2},  // beside a short edge of the right side
      {1 + 5e-6, 0.501, 1}, {1 - 5e-6, 0.501, 0}, {1 + 4e-7, 1 + 4e-7, 2},  // at the corner
      {0.5, 0.5, 0},        {2.0, 0.5, 1},        {-1.0, -1.0, 1},
  };
  for (const Case& c : cases) {
    r.counts = Counts();
    EXPECT_EQ(runs.classifyPoint(OdGePoint2d(c.u, c.v)), c.expected) << c.u << " " << c.v;
    const int runSearches = r.counts.closest;
    r.counts = Counts();
    EXPECT_EQ(exact.classifyPoint(OdGePoint2d(c.u, c.v)), c.expected) << c.u << " " << c.v;
    // The exact path searches every edge it walks for the nearest model
    // point; the runs only the few edges near the query.
    EXPECT_LT(runSearches, 6) << c.u << " " << c.v;
    // (Edges whose ends touch the query need no search.)
    EXPECT_GE(r.counts.closest, 899) << c.u << " " << c.v;
  }
  // Without the 3d tolerance the points within 1e-3 in model space, but
  // apart in parameters, are decided by their side.
  runs.setTolerance3d(OdGeTolerance(1e-10, 0.0));
  EXPECT_EQ(runs.classifyPoint(OdGePoint2d(0.5, -5e-7)), 1);
  EXPECT_EQ(runs.classifyPoint(OdGePoint2d(0.5, 5e-7)), 0);
  // Box queries weigh the model distance of the curve pieces too: a box
  // 4e-7 above the top of a circle (4e-4 in model space) meets the boundary
  // with the model tolerance 1e-3, not without it.
  OdGeRegionCircArc2d circle(OdGePoint2d(0.5, 0.5), 0.4, 0.0, kTwoPi);
  OdGeRegion disc;
  disc.curves2d = {{&circle}};
  disc.surface = &plane;
  OdGeRegionIndicator ind;
  ind.setRegion(&disc).setTolerance2d(1e-10);
  const OdGeUvBox above(OdGeInterval(0.499, 0.501), OdGeInterval(0.9 + 4e-7, 0.92));
  const OdGeUvBox farAbove(OdGeInterval(0.499, 0.501), OdGeInterval(0.9 + 5e-6, 0.92));
  const OdGeUvBox inside(OdGeInterval(0.499, 0.501), OdGeInterval(0.88, 0.9 - 5e-6));
  EXPECT_EQ(ind.classifyBox(above), 1);
  EXPECT_EQ(ind.classifyBox(inside), 0);
  ind.setTolerance3d(OdGeTolerance(1e-10, tol3d));
  EXPECT_EQ(ind.classifyBox(above), 2);
  EXPECT_EQ(ind.classifyBox(farAbove), 1);
  EXPECT_EQ(ind.classifyBox(inside), 0);
}

// Model distance from the cylinder point at (u, v) to an axis-parallel
// parameter segment's image: a circle arc at a fixed height or a line along
// the axis.
double cylinderDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b) {
  auto chord = [](double du) { return 4.0 * std::fabs(std::sin(0.5 * du)); };
  if (a.y == b.y) {
    const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    double c = 1e300;
    for (double shift : {-kTwoPi, 0.0, kTwoPi}) c = std::min(c, chord(p.x - std::clamp(p.x + shift, lo, hi)));
    return std::hypot(c, p.y - a.y);
  }
  const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
  return std::hypot(chord(p.x - a.x), p.y - std::clamp(p.y, lo, hi));
}

TEST(RegionIndicatorRuns, StaircaseOnACylinderWithAModelTolerance) {
  // The region below a staircase of 200 steps over u in [1, 5], above v = 0,
  // on the cylinder of radius 2: circle arcs along u, lines along the axis.
  const int steps = 200;
  std::vector<double> us, hs;
  for (int k = 0; k <= steps; ++k) us.push_back(1.0 + 4.0 * k / steps);
  for (int k = 0; k < steps; ++k) hs.push_back(1.0 + 0.4 * std::sin(2.0 * us[k]) + 0.05 * ((7 * k) % 3));
  std::vector<OdGePoint2d> pts{{us[0], 0.0}, {us[steps], 0.0}, {us[steps], hs[steps - 1]}};
  for (int k = steps - 1; k >= 0; --k) {
    pts.emplace_back(us[k], hs[k]);
    if (k > 0) pts.emplace_back(us[k], hs[k - 1]);
  }
  std::vector<OdGePoint2d> corners;
  for (const OdGePoint2d& p : pts)
    if (corners.empty() || !(p == corners.back())) corners.push_back(p);
  ManyEdgeRegion r;
  Counts* counts = &r.counts;
  r.addLoop(corners, [counts](const OdGePoint2d& a, const OdGePoint2d& b, double range[2], bool& reversed) {
    reversed = false;
    if (a.y == b.y) {
      range[0] = std::min(a.x, b.x);
      range[1] = std::max(a.x, b.x);
      reversed = a.x > b.x;
      return static_cast<OdGeCurve3dImpl*>(new Counted3d<OdGeCircArc3dImpl>(
          counts, OdGePoint3d(0, 0, a.y), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, range[0], range[1]));
    }
    range[0] = 0.0;
    range[1] = 1.0;
    return static_cast<OdGeCurve3dImpl*>(
        new Counted3d<OdGeLineSeg3dImpl>(counts, OdGePoint3d(2 * std::cos(a.x), 2 * std::sin(a.x), a.y),
                                         OdGePoint3d(2 * std::cos(b.x), 2 * std::sin(b.x), b.y)));
  });
  ASSERT_GT(r.edgeCount(), 390);
  Cylinder2 cylinder;
  r.region.surface = &cylinder;
  // The model curves run through the images of the 2d corners.
  for (size_t i = 0; i < corners.size(); i += 17) {
    double range[2];
    bool reversed = false;
    const OdGeCurve3dImpl* c = nullptr;
    r.region.getCurveProps3d(0, static_cast<int>(i), c, range, reversed, nullptr);
    const OdGePoint3d start = c->evalPoint(range[reversed ? 1 : 0]);
    ASSERT_LT(start.distanceTo(cylinder.evaluate(corners[i], nullptr, nullptr)), 1e-12) << i;
  }
  const double tol3d = 1e-3;
  auto modelDistance = [&](const OdGePoint2d& p) {
    double d = 1e300;
    for (size_t i = 0; i < corners.size(); ++i)
      d = std::min(d, cylinderDistance(p, corners[i], corners[(i + 1) % corners.size()]));
    return d;
  };
  // The grid over and around the region, and points 2.5e-4 (model 5e-4) and
  // 2.5e-3 beside the middles of every 9th edge.
  std::vector<OdGePoint2d> queries;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 20; ++j) queries.emplace_back(0.5 + 5.0 * i / 40.0, -0.3 + 2.0 * j / 20.0);
  for (size_t i = 0; i < corners.size(); i += 9) {
    const OdGePoint2d a = corners[i], b = corners[(i + 1) % corners.size()];
    const OdGePoint2d mid = a + (b - a) * 0.5;
    // Across the edge: along v for arcs (model distance |dv|), along u for
    // lines (model distance about 2 |du|).
    const OdGeVector2d n = a.y == b.y ? OdGeVector2d(0, 1) : OdGeVector2d(1, 0);
    const double s = a.y == b.y ? 5e-4 : 2.5e-4;
    for (double f : {1.0, -1.0, 10.0, -10.0}) queries.push_back(mid + n * (f * s));
  }
  OdGeRegionIndicator runs, exact;
  HugeBox huge;
  runs.setRegion(&r.region).setTolerance2d(1e-10).setTolerance3d(OdGeTolerance(1e-10, tol3d));
  exact.setRegion(&r.region)
      .setTolerance2d(1e-10)
      .setTolerance3d(OdGeTolerance(1e-10, tol3d))
      .setCurveBoxProvider(&huge);
  int counted[3] = {0, 0, 0};
  for (const OdGePoint2d& p : queries) {
    const double d = modelDistance(p);
    if (d > 0.7 * tol3d && d < 2 * tol3d) continue;
    const int expected = d <= tol3d ? 2 : (crossingInside(r.loops, p) ? 0 : 1);
    ++counted[expected];
    r.counts = Counts();
    EXPECT_EQ(runs.classifyPoint(p), expected) << p.x << " " << p.y;
    if (d > 0.05) {
      EXPECT_EQ(r.counts.closest, 0) << p.x << " " << p.y;
    }
    EXPECT_LT(r.counts.closest, 8) << p.x << " " << p.y;
    EXPECT_EQ(exact.classifyPoint(p), expected) << p.x << " " << p.y;
  }
  EXPECT_GT(counted[0], 50);
  EXPECT_GT(counted[1], 50);
  EXPECT_GT(counted[2], 50);
}

}  // namespace
