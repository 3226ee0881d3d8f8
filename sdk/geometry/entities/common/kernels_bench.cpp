// Hot kernels: light NURBS evaluation and splitting, line/conic intersection,
// period reduction.
#include <benchmark/benchmark.h>

#include <vector>

#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"

namespace {

struct CubicFixture {
  std::vector<double> knots;
  std::vector<OdGePoint3d> points;
  OdGeLightNurbCurve curve;
  explicit CubicFixture(int n) {
    for (int i = 0; i < 4; ++i) knots.push_back(0.0);
    for (int i = 1; i < n - 3; ++i) knots.push_back(i);
    for (int i = 0; i < 4; ++i) knots.push_back(n - 3);
    for (int i = 0; i < n; ++i) points.push_back(OdGePoint3d(i, (i * 37) % 11, (i * 13) % 7));
    curve.setView(knots.data(), static_cast<int>(knots.size()), points.data(), n, nullptr, 0);
  }
};

void BM_LightNurbEvaluatePoint(benchmark::State& state) {
  CubicFixture f(64);
  double u = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.curve.evalPoint(u));
    u += 0.37;
    if (u > 61.0) u -= 61.0;
  }
}
BENCHMARK(BM_LightNurbEvaluatePoint);

void BM_LightNurbEvaluateDerivs(benchmark::State& state) {
  CubicFixture f(64);
  OdGePoint3d out[3];
  double u = 0.0;
  for (auto _ : state) {
    f.curve.evaluate(u, out, 3);
    benchmark::DoNotOptimize(out);
    u += 0.37;
    if (u > 61.0) u -= 61.0;
  }
}
BENCHMARK(BM_LightNurbEvaluateDerivs);

void BM_LightNurbSplit(benchmark::State& state) {
  CubicFixture f(64);
  OdGeStackAllocator arena;
  for (auto _ : state) {
    OdGeStackAllocatorScope scope(arena);
    OdGeLightNurbCurve left, right;
    left.allocator = right.allocator = &arena;
    f.curve.split(30.5, left, right);
    benchmark::DoNotOptimize(left.points);
  }
}
BENCHMARK(BM_LightNurbSplit);

void BM_LineCircleIntersection(benchmark::State& state) {
  OdGePoint3d pts[2];
  int count = 0;
  bool inPlane = false;
  double h = 0.0;
  for (auto _ : state) {
    odGeIntersectCirclePlane(OdGePoint3d(0, 0, h), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0),
                             2.0, inPlane, pts, count);
    benchmark::DoNotOptimize(pts);
    h = h > 1.5 ? 0.0 : h + 0.01;
  }
}
BENCHMARK(BM_LineCircleIntersection);

void BM_LineEllipseIntersection(benchmark::State& state) {
  OdGePoint3d pts[2], tangent;
  int count = 0;
  bool isTangent = false;
  double y = 0.0;
  for (auto _ : state) {
    odGeIntersectLineEllipse3d(OdGePoint3d(10, y, 30), OdGeVector3d(0.6, 0.8, 0), OdGePoint3d(10, 20, 30),
                               OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), 4, 2, &tangent, isTangent, pts, count);
    benchmark::DoNotOptimize(pts);
    y = y > 30 ? 0.0 : y + 0.1;
  }
}
BENCHMARK(BM_LineEllipseIntersection);

void BM_CirclesIntersection2d(benchmark::State& state) {
  OdGePoint2d pts[2];
  int count = 0;
  bool coincide = false;
  double x = 0.5;
  for (auto _ : state) {
    odGeIntersectCircles2d(OdGePoint2d(0, 0), 5, OdGePoint2d(x, 0.3), 3, pts, count, coincide);
    benchmark::DoNotOptimize(pts);
    x = x > 7.5 ? 0.5 : x + 0.01;
  }
}
BENCHMARK(BM_CirclesIntersection2d);

void BM_ReduceToPeriod(benchmark::State& state) {
  double v = -1000.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(odGeReduceToPeriod(v, 1.0, kOdGe2Pi));
    v = v > 1000.0 ? -1000.0 : v + 0.731;
  }
}
BENCHMARK(BM_ReduceToPeriod);

}  // namespace
