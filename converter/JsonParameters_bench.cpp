// Large parameter sets: a JSON "Variables" section with many names, and an option
// followed by many loose words on the command line. Both grow linearly with their size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "converter/ConverterSettings.h"
#include "converter/FrontEnd.h"
#include "converter/RunContext.h"

namespace {
void BM_JsonVariables(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string json = "{\"Variables\":{";
  for (int i = 0; i < count; ++i) json += (i ? ",\"v" : "\"v") + std::to_string(i) + "\":\"value\"";
  json += "}}";
  for (auto _ : state) {
    CurrentRun().variables.clear();
    CONVERTER_SETTINGS s;
    s.jsonFile = json;
    s.ReadJsonParameters();
    benchmark::DoNotOptimize(CurrentRun().variables.data());
  }
  CurrentRun().variables.clear();
  state.SetComplexityN(count);
}
BENCHMARK(BM_JsonVariables)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN);

void BM_LooseWordsOfAnOption(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<OdString> argv = {FromUtf8("dv2023"), FromUtf8("in.dwg"), FromUtf8("out.svg"), FromUtf8("-LOFF")};
  for (int i = 0; i < count; ++i) argv.push_back(FromUtf8("layer" + std::to_string(i)));
  for (auto _ : state) {
    CONVERTER_SETTINGS s;
    s.PreParseCommandLine(static_cast<int>(argv.size()), argv.data());
    benchmark::DoNotOptimize(s.layersOff);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_LooseWordsOfAnOption)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN);
}  // namespace
