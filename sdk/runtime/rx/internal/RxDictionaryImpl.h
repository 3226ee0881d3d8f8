// The dictionary implementation: one template over a key order and a mutex
// kind.
//
// Items live in an array whose index is their id; erased items stay as holes
// (value null) on a free list until a new key reuses them, the last erased
// first. A second array holds the ids of the live items ordered by key, and
// key lookups are binary searches over it. Renaming only marks that index
// unsorted; the next search or key-order walk sorts it once.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/DvCaseFold.h"
#include "sdk/runtime/base/OdMutex.h"
#include "sdk/runtime/rx/RxDictionary.h"

// Key order ignoring letter case (simple case folding, then ordinal).
struct OdRxKeyLessNoCase {
  static constexpr bool kCaseSensitive = false;
  bool operator()(const OdString& a, const OdString& b) const { return compare(a.view(), b.view()) < 0; }

  // ASCII units are folded inline; from the first other unit on, the shared
  // comparison takes over (an equal ASCII prefix leaves the order to the rest).
  static int compare(std::u16string_view a, std::u16string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    for (; i < common; ++i) {
      char16_t x = a[i], y = b[i];
      if ((x | y) >= 0x80) break;
      if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
      if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
      if (x != y) return x < y ? -1 : 1;
    }
    if (i == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    return dv::compareIgnoreCase(a.data() + i, a.size() - i, b.data() + i, b.size() - i);
  }
};

// Ordinal key order: UTF-16 code units compared as unsigned numbers; a text
// that ends first precedes.
struct OdRxKeyLessOrdinal {
  static constexpr bool kCaseSensitive = true;
  bool operator()(const OdString& a, const OdString& b) const { return a.view() < b.view(); }
};

// One entry of the item array.
struct OdRxDictionaryItemImpl {
  static constexpr OdUInt32 kLive = 0xFFFFFFFF;

  OdString key;
  OdRxObjectPtr value;
  OdUInt32 nextFree = kLive;

  OdRxDictionaryItemImpl() = default;
  OdRxDictionaryItemImpl(const OdString& k, OdRxObject* v) : key(k), value(v) {}
  bool isErased() const { return nextFree != kLive; }
};

// The item array and the key index.
template <class TKey, class TVal, class TLess, class TItem>
class OdBaseDictionaryImpl {
public:
  typedef std::vector<TItem> ItemArray;
  typedef std::vector<OdUInt32> SortedIds;

  OdBaseDictionaryImpl() = default;
  virtual ~OdBaseDictionaryImpl() = default;

  // Sorts the key index when it is marked unsorted.
  virtual void ensureSorted() const {
    if (m_sorted) return;
    const ItemArray& items = m_items;
    const TLess& less = m_less;
    std::sort(m_sortedIds.begin(), m_sortedIds.end(),
              [&items, &less](OdUInt32 a, OdUInt32 b) { return less(items[a].key, items[b].key); });
    m_sorted = true;
  }

  // Searches the key: true when present; pos is its position in the key index,
  // else the insertion point that keeps the index ordered.
  bool findKey(const TKey& key, size_t& pos) const {
    if (m_sortedIds.empty()) {
      pos = 0;
      return false;
    }
    ensureSorted();
    size_t first = 0;
    size_t count = m_sortedIds.size();
    while (count > 0) {
      size_t half = count / 2;
      if (m_less(m_items[m_sortedIds[first + half]].key, key)) {
        first += half + 1;
        count -= half + 1;
      } else
        count = half;
    }
    pos = first;
    return first != m_sortedIds.size() && !m_less(key, m_items[m_sortedIds[first]].key);
  }

  const ItemArray& items() const { return m_items; }
  const SortedIds& sortedIds() const { return m_sortedIds; }

protected:
  mutable bool m_sorted = true;
  ItemArray m_items;
  mutable SortedIds m_sortedIds;
  TLess m_less;
};

template <class TDictionary>
class OdRxDictionaryIteratorImpl;

// The dictionary over a key order and a mutex kind (OdMutex: always locked;
// OdMutexAux: locked only in multi-threaded mode).
template <class TLess, class TMutex>
class OdRxDictionaryImpl : public OdBaseDictionaryImpl<OdString, OdRxObjectPtr, TLess, OdRxDictionaryItemImpl>,
                           public OdRxDictionary,
                           public TMutex {
  typedef OdBaseDictionaryImpl<OdString, OdRxObjectPtr, TLess, OdRxDictionaryItemImpl> Base;
  typedef OdMutexAutoLockT<TMutex> AutoLock;
  friend class OdRxDictionaryIteratorImpl<OdRxDictionaryImpl>;

public:
  OdRxDictionaryImpl() = default;
  ~OdRxDictionaryImpl() override = default;

  OdRxObjectPtr lookupById(OdUInt32 id) const override {
    AutoLock lock(mutex());
    if (id >= this->m_items.size()) return OdRxObjectPtr();
    return this->m_items[id].value;
  }

  OdRxObjectPtr lookupByKey(const OdString& key) const override {
    AutoLock lock(mutex());
    size_t pos;
    if (!this->findKey(key, pos)) return OdRxObjectPtr();
    return this->m_items[this->m_sortedIds[pos]].value;
  }

  OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) override {
    AutoLock lock(mutex());
    // An erased id is refused like one beyond the end: storing into a hole
    // would make it look live while it waits on the free list.
    if (id >= this->m_items.size() || this->m_items[id].isErased()) ::odThrowError(eKeyNotFound);
    OdRxObjectPtr previous = this->m_items[id].value;
    this->m_items[id].value = object;
    return previous;
  }

  OdRxObjectPtr storeByKey(const OdString& key, OdRxObject* object, OdUInt32* pRetId = nullptr) override {
    AutoLock lock(mutex());
    size_t pos;
    OdRxObjectPtr previous;
    OdUInt32 id;
    if (this->findKey(key, pos)) {
      id = this->m_sortedIds[pos];
      previous = this->m_items[id].value;
      this->m_items[id].value = object;
    } else {
      // Make room in the index first, so a failed allocation changes nothing.
      this->m_sortedIds.reserve(this->m_sortedIds.size() + 1);
      if (m_erasedCount > 0) {
        id = m_freeHead;
        OdRxDictionaryItemImpl& item = this->m_items[id];
        item.key = key;
        item.value = object;
        m_freeHead = item.nextFree;
        item.nextFree = OdRxDictionaryItemImpl::kLive;
        --m_erasedCount;
      } else {
        id = static_cast<OdUInt32>(this->m_items.size());
        this->m_items.emplace_back(key, object);
      }
      this->m_sortedIds.insert(this->m_sortedIds.begin() + static_cast<std::ptrdiff_t>(pos), id);
    }
    if (pRetId) *pRetId = id;
    return previous;
  }

  bool renameById(OdUInt32 id, const OdString& newKey) override {
    AutoLock lock(mutex());
    if (id >= this->m_items.size() || this->m_items[id].isErased()) return false;
    this->m_items[id].key = newKey;
    this->m_sorted = false;
    return true;
  }

  OdRxObjectPtr removeById(OdUInt32 id) override {
    AutoLock lock(mutex());
    if (!hasId(id)) return OdRxObjectPtr();
    size_t pos;
    if (!this->findKey(this->m_items[id].key, pos)) return OdRxObjectPtr();
    return removeAtPosition(pos);
  }

  OdRxObjectPtr removeByKey(const OdString& key) override {
    AutoLock lock(mutex());
    size_t pos;
    if (!this->findKey(key, pos)) return OdRxObjectPtr();
    return removeAtPosition(pos);
  }

  bool hasId(OdUInt32 id) const override {
    AutoLock lock(mutex());
    return id < this->m_items.size() && !this->m_items[id].value.isNull();
  }

  bool hasKey(const OdString& key) const override {
    AutoLock lock(mutex());
    size_t pos;
    return this->findKey(key, pos);
  }

  OdUInt32 idOfKey(const OdString& key) const override {
    AutoLock lock(mutex());
    size_t pos;
    if (!this->findKey(key, pos)) return kOdRxDictionaryNoId;
    return this->m_sortedIds[pos];
  }

  OdString keyOfId(OdUInt32 id) const override {
    AutoLock lock(mutex());
    if (id >= this->m_items.size()) ::odThrowError(eInvalidIndex);
    return this->m_items[id].key;
  }

  OdUInt32 entryCount() const override {
    AutoLock lock(mutex());
    return static_cast<OdUInt32>(this->m_items.size()) - m_erasedCount;
  }

  OdRxDictionaryIteratorPtr createIterator(int order = OdRx::kDictByKey) override;

  bool comparesCaseSensitively() const override { return TLess::kCaseSensitive; }

  TMutex& mutex() const { return const_cast<TMutex&>(static_cast<const TMutex&>(*this)); }
  OdUInt32 erasedCount() const { return m_erasedCount; }

private:
  OdRxObjectPtr removeAtPosition(size_t pos) {
    AutoLock lock(mutex());
    OdUInt32 id = this->m_sortedIds[pos];
    OdRxObjectPtr removed;
    if (static_cast<size_t>(id) + 1 == this->m_items.size()) {
      removed = std::move(this->m_items.back().value);
      this->m_items.pop_back();
    } else {
      OdRxDictionaryItemImpl& item = this->m_items[id];
      removed = std::move(item.value);
      item.value.release();
      item.nextFree = m_freeHead;
      m_freeHead = id;
      ++m_erasedCount;
    }
    this->m_sortedIds.erase(this->m_sortedIds.begin() + static_cast<std::ptrdiff_t>(pos));
    return removed;
  }

  OdUInt32 m_freeHead = 0xFFFFFFFE;
  OdUInt32 m_erasedCount = 0;
};

// A walk over a dictionary in key order or id order. It holds the dictionary
// (one reference) and its lock for its whole life; entries whose value is
// null are never visited.
template <class TDictionary>
class OdRxDictionaryIteratorImpl : public OdRxDictionaryIterator {
public:
  OdRxDictionaryIteratorImpl(TDictionary* dictionary, bool byKey, bool reversed)
      : m_dictionary(dictionary), m_pImpl(dictionary), m_byKey(byKey), m_step(reversed ? -1 : 1) {
    m_entered = odMutexEnter(m_pImpl->mutex());
    if (m_byKey) m_pImpl->ensureSorted();
    m_pos = reversed ? static_cast<OdUInt32>(length() - 1) : 0;
    skip();
  }
  ~OdRxDictionaryIteratorImpl() override { odMutexLeave(m_pImpl->mutex(), m_entered); }

  bool atEnd() const override { return m_pos >= length(); }

  bool advance() override {
    if (atEnd()) return false;
    m_pos += static_cast<OdUInt32>(m_step);
    skip();
    return m_pos < length();
  }

  OdRxObjectPtr current() const override {
    if (atEnd()) ::odThrowError(eInvalidIndex);
    return m_pImpl->m_items[itemId()].value;
  }

  OdString currentKey() const override {
    if (atEnd()) ::odThrowError(eInvalidIndex);
    return m_pImpl->m_items[itemId()].key;
  }

  OdUInt32 currentId() const override {
    if (!m_byKey) return m_pos;
    if (atEnd()) ::odThrowError(eInvalidIndex);
    return m_pImpl->m_sortedIds[m_pos];
  }

private:
  size_t length() const { return m_byKey ? m_pImpl->m_sortedIds.size() : m_pImpl->m_items.size(); }
  OdUInt32 itemId() const { return m_byKey ? m_pImpl->m_sortedIds[m_pos] : m_pos; }
  void skip() {
    while (m_pos < length() && m_pImpl->m_items[itemId()].value.isNull()) m_pos += static_cast<OdUInt32>(m_step);
  }

  OdRxDictionaryPtr m_dictionary;  // keeps the dictionary alive
  TDictionary* m_pImpl;
  bool m_byKey;
  int m_step;
  OdUInt32 m_pos = 0;
  bool m_entered = false;
};

template <class TLess, class TMutex>
OdRxDictionaryIteratorPtr OdRxDictionaryImpl<TLess, TMutex>::createIterator(int order) {
  if (order < OdRx::kDictByKey || order > OdRx::kDictByIdReversed) return OdRxDictionaryIteratorPtr();
  typedef OdRxDictionaryIteratorImpl<OdRxDictionaryImpl> Iterator;
  return OdRxObjectImpl<Iterator, OdRxDictionaryIterator>::createObject(this, order == OdRx::kDictByKey,
                                                                        order == OdRx::kDictByIdReversed);
}

// The instantiations used by the system.
typedef OdRxDictionaryImpl<OdRxKeyLessNoCase, OdMutex> OdRxGuardedDictionaryImpl;
typedef OdRxDictionaryImpl<OdRxKeyLessOrdinal, OdMutexAux> OdRxOrdinalDictionaryImpl;
typedef OdRxDictionaryImpl<OdRxKeyLessNoCase, OdMutexAux> OdRxNoCaseAuxDictionaryImpl;
