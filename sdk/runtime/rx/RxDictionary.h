// String-keyed dictionaries of runtime objects and their iterators.
//
// Every entry has a key, a value (a reference-counted runtime object, possibly
// null) and an id: a small number that stays fixed while the entry lives.
// Erased ids are reused, the last erased first. Each operation holds the
// dictionary's lock; an iterator holds it for its whole life.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

// Walks of a runtime container.
class OdRxIterator : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxIterator);

  // Virtual operations after those of OdRxObject, in this order.
  virtual bool atEnd() const = 0;
  // Steps on; false when the walk is (or was already) at its end.
  virtual bool advance() = 0;
  // The value at the position, with a reference; eInvalidIndex at the end.
  virtual OdRxObjectPtr current() const = 0;

  // Short names.
  bool done() const { return atEnd(); }
  bool next() { return advance(); }
  OdRxObjectPtr object() const { return current(); }
};
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;

class OdRxDictionaryIterator : public OdRxIterator {
public:
  DV_RX_DECLARE_CLASS(OdRxDictionaryIterator);

  virtual OdString currentKey() const = 0;
  virtual OdUInt32 currentId() const = 0;

  OdString getKey() const { return currentKey(); }
  OdUInt32 id() const { return currentId(); }
};
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

namespace OdRx {
// Orders of a dictionary walk.
enum DictIterType {
  kDictByKey = 0,        // key order
  kDictById = 1,         // ascending ids
  kDictByIdReversed = 2  // descending ids
};
}  // namespace OdRx

// Id of an absent key.
constexpr OdUInt32 kOdRxDictionaryNoId = 0xFFFFFFFF;

class OdRxDictionary : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxDictionary);

  // Virtual operations after those of OdRxObject, in this order.
  // A capacity hint; no dictionary of the system acts on it.
  virtual void sizeHint(OdUInt32 minSize);
  // The value of the item with that id (null at or beyond the item count).
  virtual OdRxObjectPtr lookupById(OdUInt32 id) const = 0;
  // The value stored under the key (null when absent).
  virtual OdRxObjectPtr lookupByKey(const OdString& key) const = 0;
  // Replaces the value of an item and returns the previous value;
  // eKeyNotFound at or beyond the item count.
  virtual OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) = 0;
  // Stores the object under the key; returns the previous value (null for a
  // new key) and writes the entry's id when asked.
  virtual OdRxObjectPtr storeByKey(const OdString& key, OdRxObject* object, OdUInt32* pRetId = nullptr) = 0;
  // Sets the key of an item (the new key is not checked for duplicates);
  // false for an id at or beyond the item count.
  virtual bool renameById(OdUInt32 id, const OdString& newKey) = 0;
  // Removes the entry with that id; its value, or null.
  virtual OdRxObjectPtr removeById(OdUInt32 id) = 0;
  // Removes the entry of the key; its value, or null when absent.
  virtual OdRxObjectPtr removeByKey(const OdString& key) = 0;
  // True when the id is below the item count and its value is not null.
  virtual bool hasId(OdUInt32 id) const = 0;
  virtual bool hasKey(const OdString& key) const = 0;
  // The id of a key, kOdRxDictionaryNoId when absent.
  virtual OdUInt32 idOfKey(const OdString& key) const = 0;
  // A copy of the key of an item; eInvalidIndex at or beyond the item count.
  virtual OdString keyOfId(OdUInt32 id) const = 0;
  virtual OdUInt32 entryCount() const = 0;
  // An iterator of the given order (OdRx::DictIterType); null for others.
  virtual OdRxDictionaryIteratorPtr createIterator(int order = OdRx::kDictByKey) = 0;
  // Whether the key order puts "A" before "a".
  virtual bool comparesCaseSensitively() const = 0;

  // Short names.
  void reserve(OdUInt32 n) { sizeHint(n); }
  OdRxObjectPtr getAt(OdUInt32 id) const { return lookupById(id); }
  OdRxObjectPtr getAt(const OdString& key) const { return lookupByKey(key); }
  OdRxObjectPtr getAt(const OdChar* key) const { return lookupByKey(OdString(key)); }
  OdRxObjectPtr putAt(OdUInt32 id, OdRxObject* object) { return replaceById(id, object); }
  OdRxObjectPtr putAt(const OdString& key, OdRxObject* object, OdUInt32* pRetId = nullptr) {
    return storeByKey(key, object, pRetId);
  }
  OdRxObjectPtr putAt(const OdChar* key, OdRxObject* object, OdUInt32* pRetId = nullptr) {
    return storeByKey(OdString(key), object, pRetId);
  }
  bool resetKey(OdUInt32 id, const OdString& newKey) { return renameById(id, newKey); }
  OdRxObjectPtr remove(OdUInt32 id) { return removeById(id); }
  OdRxObjectPtr remove(const OdString& key) { return removeByKey(key); }
  OdRxObjectPtr remove(const OdChar* key) { return removeByKey(OdString(key)); }
  bool has(OdUInt32 id) const { return hasId(id); }
  bool has(const OdString& key) const { return hasKey(key); }
  bool has(const OdChar* key) const { return hasKey(OdString(key)); }
  OdUInt32 idAt(const OdString& key) const { return idOfKey(key); }
  OdString keyAt(OdUInt32 id) const { return keyOfId(id); }
  OdUInt32 numEntries() const { return entryCount(); }
  OdRxDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictByKey) { return createIterator(type); }
  bool isCaseSensitive() const { return comparesCaseSensitively(); }
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// A new dictionary guarded by a critical section, ignoring key case.
OdRxDictionaryPtr odrxCreateGuardedRxDictionary();
// A new dictionary through the OdRxDictionary pseudo-constructor (ordinal
// keys, locked only in multi-threaded mode); eNotInitializedYet when the class
// is not registered.
OdRxDictionaryPtr odrxCreateRxDictionary();
// A new ordinal dictionary without the class registry (what the pseudo-
// constructor makes).
OdRxDictionaryPtr odrxCreateOrdinalRxDictionary();
// A new case-insensitive dictionary locked only in multi-threaded mode.
OdRxDictionaryPtr odrxCreateNoCaseAuxRxDictionary();
