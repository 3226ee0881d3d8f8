#include "sdk/runtime/rx/RxMemberQueryEngine.h"

#include <algorithm>
#include <mutex>

#include "sdk/runtime/base/OdError.h"

size_t OdRxMemberNameHash::operator()(const std::u16string& name) const {
  OdUInt32 h = 5381;
  const size_t pairs = name.size() / 2;
  for (size_t i = 0; i < pairs; ++i) {
    const OdUInt32 w = OdUInt32(name[2 * i]) | OdUInt32(name[2 * i + 1]) << 16;
    h = h * 33 + w;
  }
  if (name.size() % 2) h = h * 33 + OdUInt32(name.back());
  return h;
}

bool OdRxMemberIteratorState::visit(OdRxMember* member) {
  if (!member) return false;
  std::u16string key(member->name().c_str(), size_t(member->name().getLength()));
  if (!byName.emplace(std::move(key), member).second) return false;
  members.push_back(member);
  return true;
}

bool OdRxMemberIterator::next() {
  if (done()) return false;
  ++m_cursor;
  return true;
}

OdRxMemberPtr OdRxMemberIterator::find(const OdString& name) const {
  auto found = m_state.byName.find(std::u16string(name.c_str(), size_t(name.getLength())));
  return found == m_state.byName.end() ? OdRxMemberPtr() : OdRxMemberPtr(found->second);
}

// ---------------------------------------------------------------------------
// Contexts

namespace {
bool sameName(const OdRxMember* member, const OdChar* name) {
  return member && member->name() == OdString(name ? name : u"");
}
}  // namespace

OdRxMemberPtr OdRxMemberQueryContext::findMember(const OdRxClassPtrArray& facets, const OdChar* name) const {
  OdRxMember* found = nullptr;
  for (unsigned i = 0; i < facets.size() && !found; ++i) {
    odrxWalkClassMembers(facets[i].get(), [&](OdRxMember* member) {
      if (!sameName(member, name)) return false;
      found = member;
      return true;
    });
  }
  return OdRxMemberPtr(found);
}

OdRxMemberPtr OdRxPromotingQueryContext::findMember(const OdRxClassPtrArray& facets, const OdChar* name) const {
  OdRxMember* found = nullptr;
  for (unsigned i = 0; i < facets.size() && !found; ++i) {
    odrxWalkClassMembers(facets[i].get(), [&](OdRxMember* member) {
      if (sameName(member, name)) {
        found = member;
        return true;
      }
      const OdRxMemberPtrArray* children = member->children();
      for (unsigned k = 0; children && k < children->size(); ++k) {
        if (sameName((*children)[k].get(), name)) {
          found = (*children)[k].get();
          return true;
        }
      }
      return false;
    });
  }
  return OdRxMemberPtr(found);
}

OdRxMemberIteratorPtr OdRxMemberQueryContext::collectMembers(const OdRxClassPtrArray& facets) const {
  auto iterator = std::make_shared<OdRxMemberIterator>();
  for (unsigned i = 0; i < facets.size(); ++i) {
    if (facets[i].isNull()) continue;
    odrxWalkClassMembers(facets[i].get(), [&](OdRxMember* member) {
      visitMember(iterator->state(), member);
      return false;
    });
    iterator->state().classes.push_back(facets[i].get());
  }
  return iterator;
}

void OdRxMemberQueryContext::visitMember(OdRxMemberIteratorState& state, OdRxMember* member) const {
  state.visit(member);
}

void OdRxPromotingQueryContext::visitMember(OdRxMemberIteratorState& state, OdRxMember* member) const {
  state.visit(member);
  const OdRxMemberPtrArray* children = member ? member->children() : nullptr;
  for (unsigned k = 0; children && k < children->size(); ++k) state.visit((*children)[k].get());
}

// ---------------------------------------------------------------------------
// The engine

struct OdRxMemberQueryEngine::Impl {
  std::vector<OdRxFacetProvider*> facetProviders;
  std::vector<OdRxMemberRemovalListener*> listeners;
  OdStaticRxObject<OdRxMemberQueryContext> defaultContext;
  OdStaticRxObject<OdRxPromotingQueryContext> promotingContext;
};

OdRxMemberQueryEngine::OdRxMemberQueryEngine() : m_impl(new Impl()) {}

OdRxMemberQueryEngine* OdRxMemberQueryEngine::instance() {
  static OdRxMemberQueryEngine engine;
  return &engine;
}

const OdRxMemberQueryContext* OdRxMemberQueryEngine::defaultContext() const {
  return &m_impl->defaultContext;
}

const OdRxPromotingQueryContext* OdRxMemberQueryEngine::defaultPromotingContext() const {
  return &m_impl->promotingContext;
}

OdRxClass* odrxMemberStartClass(const OdRxObject* object) {
  if (!object) return nullptr;
  OdRxClass* cls = object->isA();
  if (cls && OdRxBoxedValue::desc() && cls->isDerivedFrom(OdRxBoxedValue::desc())) {
    const auto* boxed = static_cast<const OdRxBoxedValue*>(object);
    const OdRxValue* value = boxed->value();
    return value ? const_cast<OdRxValueType*>(&value->type()) : nullptr;
  }
  return cls;
}

OdRxMemberPtr OdRxMemberQueryEngine::find(const OdRxObject* object, const OdChar* name,
                                          const OdRxMemberQueryContext* context, bool useFacets) const {
  if (!object) return OdRxMemberPtr();
  if (!context && !useFacets) {
    OdRxMember* found = nullptr;
    odrxWalkClassMembers(odrxMemberStartClass(object), [&](OdRxMember* member) {
      if (!sameName(member, name)) return false;
      found = member;
      return true;
    });
    return OdRxMemberPtr(found);
  }
  OdRxClassPtrArray facets;
  if (OdRxClass* start = odrxMemberStartClass(object)) facets.push_back(OdRxClassPtr(start));
  const OdRxMemberQueryContext* ctx = context ? context : defaultContext();
  for (OdRxFacetProvider* provider : m_impl->facetProviders) provider->getFacets(object, ctx, facets);
  return ctx->findMember(facets, name);
}

OdRxMemberIteratorPtr OdRxMemberQueryEngine::newMemberIterator(const OdRxObject* object,
                                                               const OdRxMemberQueryContext* context,
                                                               bool useFacets) const {
  OdRxClassPtrArray facets;
  if (OdRxClass* start = odrxMemberStartClass(object)) facets.push_back(OdRxClassPtr(start));
  const OdRxMemberQueryContext* ctx = context ? context : defaultContext();
  if (useFacets && object) {
    for (OdRxFacetProvider* provider : m_impl->facetProviders) provider->getFacets(object, ctx, facets);
  }
  return ctx->collectMembers(facets);
}

void OdRxMemberQueryEngine::addFacetProvider(OdRxFacetProvider* provider) {
  if (provider) m_impl->facetProviders.push_back(provider);
}

void OdRxMemberQueryEngine::removeFacetProvider(OdRxFacetProvider* provider) {
  auto& list = m_impl->facetProviders;
  list.erase(std::remove(list.begin(), list.end(), provider), list.end());
}

void OdRxMemberQueryEngine::addRemovalListener(OdRxMemberRemovalListener* listener) {
  if (listener) m_impl->listeners.push_back(listener);
}

void OdRxMemberQueryEngine::removeRemovalListener(OdRxMemberRemovalListener* listener) {
  auto& list = m_impl->listeners;
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void odrxRemoveMember(OdRxMember* member) {
  if (!member) return;
  OdRxMemberPtr hold(member);
  OdRxObject* owner = member->owner();
  if (owner) {
    if (auto* cls = dynamic_cast<OdRxClass*>(owner))
      cls->removeMember(member);
    else if (auto* category = dynamic_cast<OdRxCategory*>(owner))
      category->removeChild(member);
  }
  const std::vector<OdRxMemberRemovalListener*> listeners = OdRxMemberQueryEngine::instance()->m_impl->listeners;
  for (OdRxMemberRemovalListener* listener : listeners) {
    if (listener) listener->memberRemoved(member);
  }
}
