// Micro-benchmarks of the runtime's hot paths: string copies and comparisons,
// array appends and copy-on-write, smart pointer copies.
#include <benchmark/benchmark.h>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

namespace {

OdString makeText(int n) {
  OdString s;
  for (int i = 0; i < n; ++i) s += static_cast<OdChar>(u'a' + i % 26);
  return s;
}

void BM_StringCopyShared(benchmark::State& state) {
  const OdString source = makeText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OdString copy(source);
    benchmark::DoNotOptimize(copy.rep());
  }
}
BENCHMARK(BM_StringCopyShared)->Arg(8)->Arg(1024);

void BM_StringCopyThenWrite(benchmark::State& state) {
  const OdString source = makeText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OdString copy(source);
    copy.setCharAt(0, u'Z');
    benchmark::DoNotOptimize(copy.c_str());
  }
}
BENCHMARK(BM_StringCopyThenWrite)->Arg(8)->Arg(1024);

void BM_StringCompare(benchmark::State& state) {
  const OdString a = makeText(static_cast<int>(state.range(0)));
  OdString b = makeText(static_cast<int>(state.range(0)));  // equal text, other representation
  for (auto _ : state) benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(BM_StringCompare)->Arg(8)->Arg(1024);

void BM_StringICompare(benchmark::State& state) {
  const OdString a = makeText(static_cast<int>(state.range(0)));
  OdString b = makeText(static_cast<int>(state.range(0)));
  b.toUpperCase();
  for (auto _ : state) benchmark::DoNotOptimize(a.iCompare(b));
}
BENCHMARK(BM_StringICompare)->Arg(8)->Arg(1024);

void BM_StringAppendChar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    OdString s;
    for (int i = 0; i < n; ++i) s += u'x';
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_StringAppendChar)->Arg(64)->Arg(4096);

void BM_ArrayPushBackInt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    OdArray<int> a;
    for (int i = 0; i < n; ++i) a.push_back(i);
    benchmark::DoNotOptimize(a.getPtr());
  }
}
BENCHMARK(BM_ArrayPushBackInt)->Arg(16)->Arg(4096);

void BM_ArrayPushBackString(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const OdString text(u"element");
  for (auto _ : state) {
    OdArray<OdString> a;
    for (int i = 0; i < n; ++i) a.push_back(text);
    benchmark::DoNotOptimize(a.getPtr());
  }
}
BENCHMARK(BM_ArrayPushBackString)->Arg(16)->Arg(4096);

void BM_ArrayCopyShared(benchmark::State& state) {
  OdArray<double> source;
  source.resize(static_cast<OdUInt32>(state.range(0)), 1.5);
  for (auto _ : state) {
    OdArray<double> copy(source);
    benchmark::DoNotOptimize(copy.getPtr());
  }
}
BENCHMARK(BM_ArrayCopyShared)->Arg(1024);

void BM_ArrayCopyOnWrite(benchmark::State& state) {
  OdArray<double> source;
  source.resize(static_cast<OdUInt32>(state.range(0)), 1.5);
  for (auto _ : state) {
    OdArray<double> copy(source);
    copy[0] = 2.0;  // the write makes the copy private
    benchmark::DoNotOptimize(copy.getPtr());
  }
}
BENCHMARK(BM_ArrayCopyOnWrite)->Arg(16)->Arg(1024);

void BM_ArrayReadSharedElements(benchmark::State& state) {
  OdArray<int> source;
  source.resize(static_cast<OdUInt32>(state.range(0)), 3);
  const OdArray<int> shared(source);
  for (auto _ : state) {
    long long sum = 0;
    for (OdUInt32 i = 0; i < shared.size(); ++i) sum += shared[i];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ArrayReadSharedElements)->Arg(1024);

class BenchObject : public OdRxObject {};

void BM_SmartPtrCopy(benchmark::State& state) {
  OdRxObjectPtr p = OdRxObjectImpl<BenchObject>::createObject();
  for (auto _ : state) {
    OdRxObjectPtr copy(p);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_SmartPtrCopy);

}  // namespace
