// Double-to-text and text-to-double conversions of the SDK.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdNumberText.h"

namespace {
std::vector<double> sampleValues() {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  std::vector<double> values;
  for (int i = 0; i < 1024; ++i) {
    if (i % 4 == 0) {
      // Arbitrary bit patterns (finite ones).
      uint64_t bits = rng();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      values.push_back(v == v && v - v == 0 ? v : 1.0);
    } else
      values.push_back(coordinate(rng));  // drawing coordinates
  }
  return values;
}

void BM_DoubleToDigitsShortest(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  odDigitBuffer buffer;
  size_t i = 0;
  for (auto _ : state) {
    int decpt;
    bool sign;
    benchmark::DoNotOptimize(odDoubleToDigits(buffer, values[i++ & 1023], 0, 0, decpt, sign));
  }
}
BENCHMARK(BM_DoubleToDigitsShortest);

void BM_FormatG17(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  char buf[64];
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(odFormatDoubleToBuffer(buf, sizeof buf, values[i++ & 1023], 'g', 17, 0));
}
BENCHMARK(BM_FormatG17);

void BM_FormatF6(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  char buf[512];
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(odFormatDoubleToBuffer(buf, sizeof buf, values[i++ & 1023], 'f', 6, 0));
}
BENCHMARK(BM_FormatF6);

void BM_FormatE15(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  char buf[64];
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(odFormatDoubleToBuffer(buf, sizeof buf, values[i++ & 1023], 'E', 15, 0));
}
BENCHMARK(BM_FormatE15);

void BM_CharsToDouble(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  std::vector<std::string> texts;
  for (double v : values) texts.push_back(odFormatDoubleNarrow(v, 'g', 17, 0));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(odCharsToDouble(texts[i++ & 1023].c_str()));
}
BENCHMARK(BM_CharsToDouble);

void BM_WideCharsToDouble(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  std::vector<std::u16string> texts;
  for (double v : values) {
    const std::string s = odFormatDoubleNarrow(v, 'f', 6, 0);
    texts.emplace_back(s.begin(), s.end());
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(odWideCharsToDouble(texts[i++ & 1023].c_str()));
}
BENCHMARK(BM_WideCharsToDouble);
}  // namespace
