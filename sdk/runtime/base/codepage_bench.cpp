// Whole-text code-page conversions and case-insensitive comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/DvCaseFold.h"
#include "sdk/runtime/base/OdCodePage.h"

namespace {
std::u16string mixedText(size_t n) {
  // Mostly ASCII with accented Latin letters, as drawing text usually is.
  static const char16_t kPattern[] = u"Layer-\u00C9tage 12 \u00E0 c\u00F4t\u00E9 du b\u00E2timent ";
  std::u16string s;
  while (s.size() < n) s += kPattern;
  s.resize(n);
  return s;
}

void BM_WideToNarrow1252(benchmark::State& state) {
  const std::u16string text = mixedText(static_cast<size_t>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    odCpWideToNarrow(CP_ANSI_1252, text.data(), text.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideToNarrow1252)->Arg(16)->Arg(1024);

void BM_NarrowToWide1252(benchmark::State& state) {
  std::string narrow;
  const std::u16string text = mixedText(static_cast<size_t>(state.range(0)));
  odCpWideToNarrow(CP_ANSI_1252, text.data(), text.size(), narrow);
  std::u16string out;
  for (auto _ : state) {
    odCpNarrowToWide(CP_ANSI_1252, narrow.data(), narrow.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NarrowToWide1252)->Arg(16)->Arg(1024);

void BM_RoundTrip932(benchmark::State& state) {
  std::u16string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8 abc ";
  std::string narrow;
  std::u16string back;
  for (auto _ : state) {
    odCpWideToNarrow(CP_ANSI_932, text.data(), text.size(), narrow);
    odCpNarrowToWide(CP_ANSI_932, narrow.data(), narrow.size(), back);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoundTrip932)->Arg(1024);

void BM_Utf8ToWide(benchmark::State& state) {
  std::string utf8;
  const std::u16string text = mixedText(static_cast<size_t>(state.range(0)));
  odCpWideToUtf8(text.data(), text.size(), utf8);
  std::u16string out;
  for (auto _ : state) {
    odCpUtf8ToWide(utf8.data(), utf8.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf8ToWide)->Arg(1024);

void BM_CompareIgnoreCase(benchmark::State& state) {
  const std::u16string a = mixedText(static_cast<size_t>(state.range(0)));
  const std::u16string b = dv::upperCaseUtf16(a);
  for (auto _ : state) benchmark::DoNotOptimize(dv::compareIgnoreCase(a, b));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompareIgnoreCase)->Arg(16)->Arg(1024);
}  // namespace
