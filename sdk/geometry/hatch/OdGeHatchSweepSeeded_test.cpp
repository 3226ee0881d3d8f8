// Seeded comparison of the hatch clipper with a direct computation: for each
// hatch line, the crossings of the line with every boundary segment, sorted
// and paired by odd parity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "sdk/geometry/hatch/OdGeHatchSweep.h"

namespace {

struct Lcg {
  uint32_t state;
  int next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  double uniform() { return next() / 32767.0; }
};

struct Boundary {
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> loops;
  OdArray<int32_t> flags;
  void loop(const std::vector<OdGePoint2d>& pts) {
    const int32_t id = static_cast<int32_t>(flags.size());
    flags.append(id == 0 ? 1 : 0);
    for (size_t i = 0; i < pts.size(); ++i) {
      segs.append(OdGeHatchSegment{pts[i], pts[(i + 1) % pts.size()]});
      loops.append(id);
    }
  }
};

// Intervals of odd parity on the line x, from all crossings.
std::vector<std::pair<double, double>> direct(const Boundary& b, double x) {
  std::vector<double> ys;
  for (const auto& s : b.segs) {
    const double x0 = std::min(s.start.x, s.end.x), x1 = std::max(s.start.x, s.end.x);
    if (!(x0 < x && x < x1)) continue;
    const double t = (x - s.start.x) / (s.end.x - s.start.x);
    ys.push_back(s.start.y + t * (s.end.y - s.start.y));
  }
  std::sort(ys.begin(), ys.end());
  std::vector<std::pair<double, double>> r;
  for (size_t i = 0; i + 1 < ys.size(); i += 2) r.emplace_back(ys[i], ys[i + 1]);
  return r;
}

void compare(const Boundary& b, double start, double step, int lines, const char* what) {
  OdGeEqualStepHatchStrokes strokes(start, step);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {3.3333333333333334e-13, 1e-11};
  ASSERT_TRUE(hatchSweepX(b.segs, b.loops, b.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false));
  std::map<long, std::vector<std::pair<double, double>>> got;
  for (const auto& s : out) {
    const long k = std::lround((s.start.x - start) / step);
    ASSERT_NEAR(s.start.x, start + k * step, 1e-9) << what;
    got[k].emplace_back(s.start.y, s.end.y);
  }
  for (int k = 0; k < lines; ++k) {
    const double x = start + k * step;
    auto want = direct(b, x);
    auto have = got[k];
    std::sort(have.begin(), have.end());
    // Intervals that touch end to start are one stretch.
    std::vector<std::pair<double, double>> merged;
    for (const auto& iv : have) {
      if (!merged.empty() && std::fabs(merged.back().second - iv.first) <= 1e-9)
        merged.back().second = iv.second;
      else
        merged.push_back(iv);
    }
    std::vector<std::pair<double, double>> wantMerged;
    for (const auto& iv : want) {
      if (iv.second - iv.first <= 1e-11) continue;
      if (!wantMerged.empty() && std::fabs(wantMerged.back().second - iv.first) <= 1e-9)
        wantMerged.back().second = iv.second;
      else
        wantMerged.push_back(iv);
    }
    ASSERT_EQ(merged.size(), wantMerged.size()) << what << " line " << k << " x " << x;
    for (size_t i = 0; i < merged.size(); ++i) {
      EXPECT_NEAR(merged[i].first, wantMerged[i].first, 1e-9) << what << " line " << k;
      EXPECT_NEAR(merged[i].second, wantMerged[i].second, 1e-9) << what << " line " << k;
    }
  }
}

TEST(HatchSweepSeeded, StarPolygonsWithHoles) {
  Lcg rng{12345};
  for (int round = 0; round < 40; ++round) {
    Boundary b;
    for (int ring = 0; ring < 3; ++ring) {
      // The outer ring stays outside radius 10, the holes inside radius 5 and
      // apart from each other, so the filled area is known.
      const int n = ring == 0 ? 24 + rng.next() % 20 : 5 + rng.next() % 30;
      const double cx = ring == 0 ? 0 : (ring == 1 ? -3 : 3), r0 = ring == 0 ? 12 : 2;
      std::vector<OdGePoint2d> pts;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.8 * rng.uniform()) / n;
        const double r = r0 * (ring == 0 ? 0.9 + 0.1 * rng.uniform() : 0.5 + 0.5 * rng.uniform());
        pts.push_back(OdGePoint2d(cx + r * std::cos(a), r * std::sin(a)));
      }
      if (ring > 0) std::reverse(pts.begin(), pts.end());
      b.loop(pts);
    }
    compare(b, -12.0 + 0.0731 * (1 + rng.uniform()), 0.1937, 124, "star");
    // The solid fill covers the outer ring minus the holes.
    double expected = 0;
    for (unsigned i = 0; i < b.segs.size(); ++i) {
      const auto& sg = b.segs[i];
      expected += (sg.start.x * sg.end.y - sg.end.x * sg.start.y) / 2;  // holes run clockwise
    }
    OdGeEqualStepHatchStrokes none(0, 0);
    OdArray<OdGeHatchSegment> out;
    HatchShell shell;
    const double tol[2] = {1e-12 / 3, 1e-12 * 48};
    ASSERT_TRUE(hatchSweepX(b.segs, b.loops, b.flags, &none, 0, true, out, tol, nullptr, &shell, false));
    double area = 0;
    for (unsigned t = 0; t + 3 < shell.faces.size(); t += 4) {
      const OdGePoint3d& p = shell.vertices[static_cast<unsigned>(shell.faces[t + 1])];
      const OdGePoint3d& q = shell.vertices[static_cast<unsigned>(shell.faces[t + 2])];
      const OdGePoint3d& r = shell.vertices[static_cast<unsigned>(shell.faces[t + 3])];
      area += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    EXPECT_NEAR(area, expected, 1e-9 * std::fabs(expected)) << round;
  }
}

TEST(HatchSweepSeeded, SelfCrossingPolygons) {
  Lcg rng{777};
  for (int round = 0; round < 40; ++round) {
    Boundary b;
    const int n = 4 + rng.next() % 16;
    std::vector<OdGePoint2d> pts;
    for (int i = 0; i < n; ++i) pts.push_back(OdGePoint2d(20 * rng.uniform() - 10, 20 * rng.uniform() - 10));
    b.loop(pts);
    compare(b, -10.0 + 0.0417 * (1 + rng.uniform()), 0.2113, 95, "random");
  }
}

}  // namespace
