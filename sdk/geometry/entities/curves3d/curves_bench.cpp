// Hot evaluations of the curve code: arc and NURBS evaluation and the sampling
// that drawing performs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {

OdGeNurbCurve3dImpl sampleSpline(bool rational, double offset) {
  OdGeDoubleArray k;
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  const int n = 24;
  for (int i = 0; i < 4; ++i) k.append(0.0);
  for (int i = 1; i < n - 3; ++i) k.append(i);
  for (int i = 0; i < 4; ++i) k.append(n - 3);
  for (int i = 0; i < n; ++i) {
    pts.append(OdGePoint3d(offset + i, std::sin(i * 0.7) * 5, std::cos(i * 0.3)));
    w.append(rational ? 1.0 + 0.5 * (i % 3) : 1.0);
  }
  return rational ? OdGeNurbCurve3dImpl(3, 3, odGeKnots(k, 1e-9), pts, w, false)
                  : OdGeNurbCurve3dImpl(3, 3, odGeKnots(k, 1e-9), pts, false);
}

void BM_EllipseEvaluate(benchmark::State& state) {
  OdGeEllipArc3dImpl e;
  e.set(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2, 0, 6.283185307179586);
  double t = 0;
  OdGeVector3d v[4];
  for (auto _ : state) {
    e.evaluate(t, 2, v);
    benchmark::DoNotOptimize(v);
    t += 1e-3;
  }
}
BENCHMARK(BM_EllipseEvaluate);

void BM_CircleSampling(benchmark::State& state) {
  OdGeCircArc3dImpl c(OdGePoint3d(), OdGeVector3d::kZAxis, 100.0);
  OdGePoint3dArray pts;
  for (auto _ : state) {
    pts.clear();
    c.appendSamplePoints(0, 6.283185307179586, 0.01, pts, nullptr);
    benchmark::DoNotOptimize(pts.getPtr());
  }
}
BENCHMARK(BM_CircleSampling);

void BM_EllipseSampling(benchmark::State& state) {
  OdGeEllipArc3dImpl e;
  e.set(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 100, 40, 0, 6.283185307179586);
  OdGePoint3dArray pts;
  for (auto _ : state) {
    pts.clear();
    e.appendSamplePoints(0, 6.283185307179586, 0.01, pts, nullptr);
    benchmark::DoNotOptimize(pts.getPtr());
  }
}
BENCHMARK(BM_EllipseSampling);

void BM_NurbsEvaluate(benchmark::State& state) {
  const OdGeNurbCurve3dImpl c = sampleSpline(state.range(0) != 0, 0.0);
  double t = 0;
  OdGeVector3dArray d;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.evalPointDerivs(t, 2, d));
    t += 1e-3;
    if (t > 21) t = 0;
  }
}
BENCHMARK(BM_NurbsEvaluate)->Arg(0)->Arg(1);

void BM_NurbsSampling(benchmark::State& state) {
  const OdGeNurbCurve3dImpl c = sampleSpline(true, state.range(0) != 0 ? 1e6 : 0.0);
  OdGePoint3dArray pts;
  for (auto _ : state) {
    pts.clear();
    c.appendSamplePoints(c.startParam(), c.endParam(), 0.01, pts, nullptr);
    benchmark::DoNotOptimize(pts.getPtr());
  }
}
BENCHMARK(BM_NurbsSampling)->Arg(0)->Arg(1);

}  // namespace
