#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/internal/RxDictionaryImpl.h"
#include "sdk/runtime/base/ThreadsCounter.h"

namespace {
// A plain counted object to store as a value.
class Value : public OdRxObject {
public:
  explicit Value(int n = 0) : number(n) {}
  int number;
};

OdRxObjectPtr makeValue(int n) {
  return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<Value>(n)), kOdRxObjAttach);
}

int numberOf(const OdRxObjectPtr& object) {
  return object.isNull() ? -1 : static_cast<Value*>(object.get())->number;
}

template <class TAction>
OdResult errorCode(TAction action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

std::u16string keysInOrder(OdRxDictionary* dictionary, int order) {
  std::u16string keys;
  for (OdRxDictionaryIteratorPtr it = dictionary->createIterator(order); !it->atEnd(); it->advance()) {
    if (!keys.empty()) keys += u',';
    keys += std::u16string(it->currentKey().view());
  }
  return keys;
}
}  // namespace

TEST(RxDictionary, EmptyDictionary) {
  for (OdRxDictionaryPtr dictionary : {odrxCreateGuardedRxDictionary(), odrxCreateOrdinalRxDictionary()}) {
    EXPECT_TRUE(dictionary->lookupByKey(OdString(u"a")).isNull());
    EXPECT_EQ(dictionary->idOfKey(OdString(u"a")), 0xFFFFFFFFu);
    EXPECT_EQ(dictionary->entryCount(), 0u);
    EXPECT_FALSE(dictionary->hasId(0));
    EXPECT_TRUE(dictionary->removeByKey(OdString(u"a")).isNull());
    for (int order = 0; order < 3; ++order) EXPECT_TRUE(dictionary->createIterator(order)->atEnd());
    EXPECT_TRUE(dictionary->createIterator(3).isNull());
    EXPECT_EQ(errorCode([&] { dictionary->keyOfId(0); }), eInvalidIndex);
    EXPECT_EQ(errorCode([&] { dictionary->replaceById(0, nullptr); }), eKeyNotFound);
    EXPECT_FALSE(dictionary->renameById(0, OdString(u"x")));
  }
}

TEST(RxDictionary, CaseInsensitiveKeysNameOneEntry) {
  OdRxDictionaryPtr dictionary = odrxCreateGuardedRxDictionary();
  EXPECT_FALSE(dictionary->comparesCaseSensitively());
  OdUInt32 id = 77;
  EXPECT_TRUE(dictionary->storeByKey(OdString(u"Layer"), makeValue(1).get(), &id).isNull());
  EXPECT_EQ(id, 0u);
  OdRxObjectPtr previous = dictionary->storeByKey(OdString(u"LAYER"), makeValue(2).get(), &id);
  EXPECT_EQ(numberOf(previous), 1);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(dictionary->entryCount(), 1u);
  EXPECT_EQ(dictionary->keyOfId(0), OdString(u"Layer"));  // the first stored text stays
  EXPECT_EQ(numberOf(dictionary->lookupByKey(OdString(u"layer"))), 2);
  // Non-ASCII letters fold too.
  dictionary->storeByKey(OdString(u"\u00C9tage"), makeValue(3).get());
  EXPECT_EQ(numberOf(dictionary->lookupByKey(OdString(u"\u00E9TAGE"))), 3);
}

TEST(RxDictionary, OrdinalKeysAreCaseSensitive) {
  OdRxDictionaryPtr dictionary = odrxCreateOrdinalRxDictionary();
  EXPECT_TRUE(dictionary->comparesCaseSensitively());
  dictionary->storeByKey(OdString(u"Layer"), makeValue(1).get());
  dictionary->storeByKey(OdString(u"LAYER"), makeValue(2).get());
  dictionary->storeByKey(OdString(u"La"), makeValue(3).get());
  EXPECT_EQ(dictionary->entryCount(), 3u);
  EXPECT_EQ(keysInOrder(dictionary, OdRx::kDictByKey), u"LAYER,La,Layer");
  EXPECT_EQ(keysInOrder(dictionary, OdRx::kDictById), u"Layer,LAYER,La");
  EXPECT_EQ(keysInOrder(dictionary, OdRx::kDictByIdReversed), u"La,LAYER,Layer");
}

TEST(RxDictionary, ErasedIdsAreReusedLastErasedFirst) {
  OdRxDictionaryPtr dictionary = odrxCreateGuardedRxDictionary();
  auto store = [&](const char16_t* key) {
    OdUInt32 id = 0xDEAD;
    dictionary->storeByKey(OdString(key), makeValue(0).get(), &id);
    return id;
  };
  EXPECT_EQ(store(u"a"), 0u);
  EXPECT_EQ(store(u"b"), 1u);
  EXPECT_EQ(store(u"c"), 2u);
  EXPECT_FALSE(dictionary->removeByKey(OdString(u"b")).isNull());
  EXPECT_EQ(store(u"d"), 1u);
  dictionary->removeByKey(OdString(u"c"));  // the highest id: no hole is left
  EXPECT_EQ(dictionary->entryCount(), 2u);
  EXPECT_EQ(store(u"e"), 2u);
  dictionary->removeByKey(OdString(u"a"));
  dictionary->removeById(1);  // d
  EXPECT_EQ(dictionary->entryCount(), 1u);
  EXPECT_EQ(store(u"f"), 1u);
  EXPECT_EQ(store(u"g"), 0u);
  EXPECT_EQ(dictionary->entryCount(), 3u);
  EXPECT_EQ(dictionary->idOfKey(OdString(u"E")), 2u);
  // Erased ids below the item count are not live.
  dictionary->removeByKey(OdString(u"f"));
  EXPECT_FALSE(dictionary->hasId(1));
  EXPECT_TRUE(dictionary->lookupById(1).isNull());
  EXPECT_TRUE(dictionary->removeById(1).isNull());
  EXPECT_EQ(errorCode([&] { dictionary->replaceById(1, makeValue(5).get()); }), eKeyNotFound);
  EXPECT_EQ(store(u"h"), 1u);
}

TEST(RxDictionary, NullValuesCountButAreNeverVisited) {
  OdRxDictionaryPtr dictionary = odrxCreateOrdinalRxDictionary();
  dictionary->storeByKey(OdString(u"a"), makeValue(1).get());
  dictionary->storeByKey(OdString(u"n"), nullptr);
  dictionary->storeByKey(OdString(u"z"), makeValue(2).get());
  EXPECT_TRUE(dictionary->hasKey(OdString(u"n")));
  EXPECT_TRUE(dictionary->lookupByKey(OdString(u"n")).isNull());
  EXPECT_FALSE(dictionary->hasId(1));
  EXPECT_EQ(dictionary->entryCount(), 3u);
  for (int order = 0; order < 3; ++order) {
    std::u16string keys = keysInOrder(dictionary, order);
    EXPECT_EQ(keys.find(u'n'), std::u16string::npos) << order;
  }
  // An id-order walk reports the item ids.
  std::vector<OdUInt32> ids;
  for (OdRxDictionaryIteratorPtr it = dictionary->createIterator(OdRx::kDictById); !it->atEnd(); it->advance())
    ids.push_back(it->currentId());
  EXPECT_EQ(ids, (std::vector<OdUInt32>{0, 2}));
}

TEST(RxDictionary, ReplaceRenameAndValueReferences) {
  OdRxDictionaryPtr dictionary = odrxCreateGuardedRxDictionary();
  OdRxObjectPtr one = makeValue(1);
  dictionary->storeByKey(OdString(u"k"), one.get());
  EXPECT_EQ(one->numRefs(), 2);  // the dictionary holds its own reference
  OdRxObjectPtr previous = dictionary->replaceById(0, makeValue(9).get());
  EXPECT_EQ(previous.get(), one.get());
  EXPECT_EQ(one->numRefs(), 2);  // ours and the returned one
  previous.release();
  EXPECT_EQ(one->numRefs(), 1);
  EXPECT_EQ(numberOf(dictionary->lookupByKey(OdString(u"K"))), 9);

  dictionary->storeByKey(OdString(u"x"), makeValue(2).get());
  EXPECT_TRUE(dictionary->renameById(1, OdString(u"a")));
  EXPECT_EQ(keysInOrder(dictionary, OdRx::kDictByKey), u"a,k");
  EXPECT_EQ(numberOf(dictionary->lookupByKey(OdString(u"A"))), 2);
  EXPECT_TRUE(dictionary->lookupByKey(OdString(u"x")).isNull());

  // Renaming onto a present key keeps both entries; a search finds one.
  EXPECT_TRUE(dictionary->renameById(1, OdString(u"K")));
  EXPECT_EQ(dictionary->entryCount(), 2u);
  int found = numberOf(dictionary->lookupByKey(OdString(u"k")));
  EXPECT_TRUE(found == 2 || found == 9);
  EXPECT_FALSE(dictionary->removeByKey(OdString(u"k")).isNull());
  EXPECT_EQ(dictionary->entryCount(), 1u);
}

TEST(RxDictionary, IteratorErrorsAtTheEnd) {
  OdRxDictionaryPtr dictionary = odrxCreateOrdinalRxDictionary();
  dictionary->storeByKey(OdString(u"only"), makeValue(1).get());
  OdRxDictionaryIteratorPtr it = dictionary->createIterator(OdRx::kDictByKey);
  EXPECT_EQ(numberOf(it->current()), 1);
  EXPECT_EQ(it->currentId(), 0u);
  EXPECT_FALSE(it->advance());
  EXPECT_TRUE(it->atEnd());
  EXPECT_FALSE(it->advance());
  EXPECT_EQ(errorCode([&] { it->current(); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { it->currentKey(); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { it->currentId(); }), eInvalidIndex);
  // Entries removed during a walk end it safely.
  OdRxDictionaryIteratorPtr walk = dictionary->createIterator(OdRx::kDictById);
  dictionary->removeByKey(OdString(u"only"));
  EXPECT_TRUE(walk->atEnd());
  EXPECT_FALSE(walk->advance());
}

TEST(RxDictionary, IteratorKeepsItsDictionaryAlive) {
  OdRxDictionaryIteratorPtr it;
  {
    OdRxDictionaryPtr dictionary = odrxCreateGuardedRxDictionary();
    dictionary->storeByKey(OdString(u"a"), makeValue(4).get());
    it = dictionary->createIterator();
  }
  EXPECT_EQ(numberOf(it->current()), 4);
}

TEST(RxDictionary, ConcurrentStoresInMultiThreadedMode) {
  OdRxDictionaryPtr dictionary = odrxCreateOrdinalRxDictionary();
  odThreadsCounter().raiseCount();
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&dictionary, t] {
      for (int i = 0; i < 200; ++i) {
        OdString key;
        key.format(u"k%d_%d", t, i);
        dictionary->storeByKey(key, makeValue(i).get());
        dictionary->lookupByKey(key);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  odThreadsCounter().lowerCount();
  EXPECT_EQ(dictionary->entryCount(), 800u);
}

TEST(RxDictionary, CaseInsensitiveOrderAgreesWithTheSharedComparison) {
  const char16_t* texts[] = {u"",       u"a", u"A",          u"ab",      u"aB_",       u"Z",
                             u"[",      u"_", u"\u00e9",     u"\u00c9x", u"e\u0301",   u"KELVIN",
                             u"\u212a", u"k", u"\U0001F600", u"\xD800",  u"abc\u00df", u"ABC\u1E9E"};
  for (const char16_t* a : texts) {
    for (const char16_t* b : texts) {
      std::u16string_view va(a), vb(b);
      int expected = dv::compareIgnoreCase(va, vb);
      int actual = OdRxKeyLessNoCase::compare(va, vb);
      EXPECT_EQ((expected > 0) - (expected < 0), (actual > 0) - (actual < 0));
    }
  }
}
