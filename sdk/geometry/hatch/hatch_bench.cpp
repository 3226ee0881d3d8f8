// Hatch stroking of a polygon with holes, solid fill shells and contour
// tessellation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sdk/geometry/hatch/OdGeHatchPatternLines.h"
#include "sdk/geometry/hatch/OdGeHatchSweep.h"
#include "sdk/geometry/hatch/internal/OdGeTess2.h"

namespace {

struct CountingSink : OdGeHatchDashTaker {
  size_t n = 0;
  bool addStroke(const OdGePoint2d&, const OdGePoint2d&) override {
    ++n;
    return true;
  }
};

// A 64-gon of radius 100 with a grid of square holes.
struct Boundary {
  std::vector<OdGePoint2d> points;
  std::vector<size_t> sizes;
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> loops, flags;

  explicit Boundary(int holesPerSide) {
    addRing(0x1, [&](std::vector<OdGePoint2d>& r) {
      for (int i = 0; i < 64; ++i)
        r.push_back(OdGePoint2d(100 * std::cos(i * M_PI / 32), 100 * std::sin(i * M_PI / 32)));
    });
    const double step = 120.0 / holesPerSide;
    for (int i = 0; i < holesPerSide; ++i)
      for (int j = 0; j < holesPerSide; ++j) {
        const double x = -60 + i * step + step / 4, y = -60 + j * step + step / 4, s = step / 2;
        addRing(0, [&](std::vector<OdGePoint2d>& r) {
          r.insert(r.end(), {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}});
        });
      }
  }
  template <class F>
  void addRing(int32_t flag, F make) {
    std::vector<OdGePoint2d> r;
    make(r);
    const int32_t id = static_cast<int32_t>(flags.size());
    flags.append(flag);
    for (size_t i = 0; i < r.size(); ++i) {
      segs.append(OdGeHatchSegment{r[i], r[(i + 1) % r.size()]});
      loops.append(id);
    }
    points.insert(points.end(), r.begin(), r.end());
    sizes.push_back(r.size());
  }
};

void BM_HatchPatternStroking(benchmark::State& state) {
  Boundary b(static_cast<int>(state.range(0)));
  OdGeHatchPatternLine a, c;
  a.angle = M_PI / 4;
  a.offset = OdGeVector2d(-0.5, 0.5);
  a.dashes = OdArray<double>{2.0, -1.0, 0.0, -1.0};
  c.angle = -M_PI / 4;
  c.offset = OdGeVector2d(0.5, 0.5);
  OdArray<OdGeHatchPatternLine> pats{a, c};
  for (auto _ : state) {
    CountingSink sink;
    generatePatternLines(pats, b.segs, b.loops, b.flags, OdGeTolerance(3.3e-13, 2e-12), 0, -1, &sink, false, false);
    benchmark::DoNotOptimize(sink.n);
  }
}
BENCHMARK(BM_HatchPatternStroking)->Arg(2)->Arg(8)->Arg(24);

void BM_SolidFillShell(benchmark::State& state) {
  Boundary b(static_cast<int>(state.range(0)));
  const double tol[2] = {1e-12 / 3, 1e-12 * 400};
  for (auto _ : state) {
    OdGeEqualStepHatchStrokes strokes(0, 0);
    OdArray<OdGeHatchSegment> out;
    HatchShell shell;
    hatchSweepX(b.segs, b.loops, b.flags, &strokes, 0, true, out, tol, nullptr, &shell, false);
    benchmark::DoNotOptimize(shell.faces.size());
  }
}
BENCHMARK(BM_SolidFillShell)->Arg(2)->Arg(8)->Arg(24);

void BM_ContourTessellation(benchmark::State& state) {
  Boundary b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OdGeTess2::OptimizedHolder holder(3 * b.points.size(), 2 * b.points.size());
    OdGeTess2::Contour* first = nullptr;
    OdGeTess2::Contour* last = nullptr;
    int32_t k = 0;
    for (size_t n : b.sizes) {
      OdGeTess2::Contour* c = OdGeTess2::createContour(b.points.data(), true, &holder);
      for (size_t i = 0; i < n; ++i, ++k) c->addVertex(k, k + 1);
      if (last)
        last->nextContour = c;
      else
        first = c;
      last = c;
    }
    benchmark::DoNotOptimize(OdGeTess2::tessellateContours(first, 0, 0));
  }
}
BENCHMARK(BM_ContourTessellation)->Arg(2)->Arg(8);

}  // namespace
