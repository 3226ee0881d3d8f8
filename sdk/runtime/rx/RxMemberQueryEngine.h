// The member query engine: finds the member of an object by name, or lists
// an object's members, walking the object's class and its parents (the most
// derived first) and, on request, facet classes that facet providers add.
// Names compare exactly, code unit by code unit.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/runtime/rx/RxMember.h"

// The hash of member names: 5381, then h * 33 + w for each pair of UTF-16
// code units read as one little-endian 32-bit word, and h * 33 + the last
// unit for an odd length.
struct OdRxMemberNameHash {
  size_t operator()(const std::u16string& name) const;
};

// What an iterator is built from: the member of every name seen first, in
// the order first seen, and the facet classes walked.
class OdRxMemberIteratorState {
public:
  // Adds the member unless its name was seen before; true when added.
  bool visit(OdRxMember* member);

  std::vector<OdRxClass*> classes;
  std::vector<OdRxMember*> members;
  std::unordered_map<std::u16string, OdRxMember*, OdRxMemberNameHash> byName;
};

class OdRxMemberIterator {
public:
  virtual ~OdRxMemberIterator() = default;
  virtual bool done() const { return m_cursor >= m_state.members.size(); }
  // False when already at the end; else moves on (true even when that
  // reaches the end).
  virtual bool next();
  // The member under the cursor (no reference); ask only while not done.
  virtual OdRxMember* current() const { return m_state.members[m_cursor]; }
  virtual OdRxMemberPtr find(const OdString& name) const;
  virtual int count() const { return int(m_state.members.size()); }

  OdRxMemberIteratorState& state() { return m_state; }
  const std::vector<OdRxClass*>& visitedClasses() const { return m_state.classes; }

private:
  OdRxMemberIteratorState m_state;
  size_t m_cursor = 0;
};

// Told when a member is removed.
class OdRxMemberRemovalListener {
public:
  virtual ~OdRxMemberRemovalListener() = default;
  virtual void memberRemoved(OdRxMember* member) = 0;
};

class OdRxMemberQueryEngine {
public:
  // The one engine of the program, made on first use.
  static OdRxMemberQueryEngine* instance();

  // The member of the name: without context and facets, from the object's
  // class walk; otherwise through the context (the default one when null)
  // over the object's class and the facet providers' classes.
  OdRxMemberPtr find(const OdRxObject* object, const OdChar* name, const OdRxMemberQueryContext* context = nullptr,
                     bool useFacets = false) const;
  // The members of an object through a context (the default one when null).
  OdRxMemberIteratorPtr newMemberIterator(const OdRxObject* object, const OdRxMemberQueryContext* context = nullptr,
                                          bool useFacets = false) const;

  void addFacetProvider(OdRxFacetProvider* provider);
  void removeFacetProvider(OdRxFacetProvider* provider);
  void addRemovalListener(OdRxMemberRemovalListener* listener);
  void removeRemovalListener(OdRxMemberRemovalListener* listener);

  const OdRxMemberQueryContext* defaultContext() const;
  const OdRxPromotingQueryContext* defaultPromotingContext() const;

  struct Impl;

private:
  OdRxMemberQueryEngine();
  Impl* m_impl;
  friend void odrxRemoveMember(OdRxMember* member);
};

// The class an object's members are looked up from: its class, or the value
// type of a boxed value.
OdRxClass* odrxMemberStartClass(const OdRxObject* object);

// Walks a class and its parents, members in collection order; stops when the
// visitor answers true, and answers that.
template <class Visitor>
bool odrxWalkClassMembers(OdRxClass* cls, Visitor&& visitor) {
  for (; cls; cls = cls->myParent()) {
    OdRxMemberCollection* members = cls->members();
    if (!members) continue;
    for (int i = 0; i < members->count(); ++i) {
      if (visitor(members->getAt(i))) return true;
    }
  }
  return false;
}

// Takes a member out of its owner (a class or a category) and tells the
// removal listeners.
void odrxRemoveMember(OdRxMember* member);
