// Dictionary lookups by name: the case-insensitive (guarded) dictionary of the
// class and service registries, and the ordinal one of property tables.
#include <benchmark/benchmark.h>

#include <vector>

#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/rx/internal/RxDictionaryImpl.h"

namespace {
class Entry : public OdRxObject {};

std::vector<OdString> makeKeys(int count) {
  std::vector<OdString> keys;
  keys.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    OdString key;
    key.format(u"OdDbEntityClass%05d", i * 7919 % 100000);
    keys.push_back(key);
  }
  return keys;
}

OdRxDictionaryPtr filled(OdRxDictionaryPtr dictionary, const std::vector<OdString>& keys) {
  OdRxObjectPtr value(static_cast<OdRxObject*>(new OdRxObjectImpl<Entry>()), kOdRxObjAttach);
  for (const OdString& key : keys) dictionary->storeByKey(key, value.get());
  return dictionary;
}

void lookups(benchmark::State& state, OdRxDictionaryPtr dictionary, const std::vector<OdString>& probes) {
  size_t i = 0;
  for (auto _ : state) {
    OdRxObjectPtr found = dictionary->lookupByKey(probes[i]);
    benchmark::DoNotOptimize(found.get());
    if (++i == probes.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_GuardedLookupByName(benchmark::State& state) {
  std::vector<OdString> keys = makeKeys(static_cast<int>(state.range(0)));
  OdRxDictionaryPtr dictionary = filled(odrxCreateGuardedRxDictionary(), keys);
  // Probes in another letter case: the registry's lookups ignore case.
  std::vector<OdString> probes;
  for (const OdString& key : keys) {
    OdString probe(key);
    probe.makeUpper();
    probes.push_back(probe);
  }
  lookups(state, dictionary, probes);
}
BENCHMARK(BM_GuardedLookupByName)->Arg(16)->Arg(256)->Arg(4096);

void BM_OrdinalLookupByName(benchmark::State& state) {
  std::vector<OdString> keys = makeKeys(static_cast<int>(state.range(0)));
  OdRxDictionaryPtr dictionary = filled(odrxCreateOrdinalRxDictionary(), keys);
  lookups(state, dictionary, keys);
}
BENCHMARK(BM_OrdinalLookupByName)->Arg(16)->Arg(256)->Arg(4096);

void BM_GuardedLookupMissing(benchmark::State& state) {
  std::vector<OdString> keys = makeKeys(256);
  OdRxDictionaryPtr dictionary = filled(odrxCreateGuardedRxDictionary(), keys);
  std::vector<OdString> probes;
  for (const OdString& key : keys) probes.push_back(key + OdString(u"_absent"));
  lookups(state, dictionary, probes);
}
BENCHMARK(BM_GuardedLookupMissing);
}  // namespace
