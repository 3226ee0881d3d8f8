// Hot evaluations of the surface code: NURBS surface points with derivatives
// and normals, cylinder and cone points, closed-form parameters of points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"

namespace {

// A bicubic net of 12 x 12 points, optionally rational.
OdGeNurbSurfaceImpl sampleSurface(bool rational) {
  const int n = 12;
  OdGeDoubleArray k;
  for (int i = 0; i < 4; ++i) k.append(0.0);
  for (int i = 1; i < n - 3; ++i) k.append(i);
  for (int i = 0; i < 4; ++i) k.append(n - 3);
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      pts.append(OdGePoint3d(i, j, std::sin(i * 0.7) * std::cos(j * 0.4)));
      if (rational) w.append(1.0 + 0.25 * ((i + j) % 3));
    }
  const odGeKnots knots(k, 1e-9);
  return OdGeNurbSurfaceImpl(3, 3, 0, 0, n, n, pts, w, knots, knots);
}

void BM_NurbSurfaceEvaluate(benchmark::State& state) {
  const OdGeNurbSurfaceImpl s = sampleSurface(state.range(0) != 0);
  OdGeVector3d grid[9], normal;
  double t = 0;
  for (auto _ : state) {
    s.evaluate(OdGePoint2d(std::fmod(t, 9.0), std::fmod(t * 0.7, 9.0)), 2, grid, &normal);
    benchmark::DoNotOptimize(grid);
    t += 1e-3;
  }
}
BENCHMARK(BM_NurbSurfaceEvaluate)->Arg(0)->Arg(1);

void BM_CylinderEvaluate(benchmark::State& state) {
  const OdGeCylinderImpl c(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                           OdGeInterval(0.0, 10.0), -M_PI, M_PI);
  OdGeVector3d grid[4], normal;
  double t = 0;
  for (auto _ : state) {
    c.evaluate(OdGePoint2d(std::fmod(t, 5.0), std::fmod(t, 6.0) - 3.0), 1, grid, &normal);
    benchmark::DoNotOptimize(grid);
    t += 1e-3;
  }
}
BENCHMARK(BM_CylinderEvaluate);

void BM_ConeParamOfPoint(benchmark::State& state) {
  const OdGeConeImpl c(std::sqrt(0.75), 0.5, OdGePoint3d::kOrigin, 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                       OdGeInterval(-1.0, 1.0), -M_PI, M_PI);
  double t = 0;
  for (auto _ : state) {
    const OdGePoint2d uv = c.paramOfPoint(OdGePoint3d(std::cos(t), std::sin(t), std::fmod(t, 1.0)));
    benchmark::DoNotOptimize(uv);
    t += 1e-3;
  }
}
BENCHMARK(BM_ConeParamOfPoint);

}  // namespace
