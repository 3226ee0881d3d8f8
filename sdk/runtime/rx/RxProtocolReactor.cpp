#include "sdk/runtime/rx/RxProtocolReactor.h"

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactor, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactorIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactorList, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactorListIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactorManager, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProtocolReactorManagerFactory, OdRxObject)

namespace {
class ReactorListImpl : public OdRxProtocolReactorList {
public:
  OdRxClass* m_reactorClass = nullptr;
  OdArray<OdRxProtocolReactor*> m_reactors;

  OdRxClass* reactorClass() const override { return m_reactorClass; }
  bool addReactor(OdRxProtocolReactor* reactor) override {
    if (!reactor || !reactor->isA() || !reactor->isA()->isDerivedFrom(m_reactorClass)) return false;
    m_reactors.push_back(reactor);
    return true;
  }
  bool removeReactor(OdRxProtocolReactor* reactor) override {
    for (unsigned i = 0; i < m_reactors.size(); ++i) {
      if (m_reactors[i] == reactor) {
        m_reactors.removeAt(i);
        return true;
      }
    }
    return false;
  }
  OdRxProtocolReactorIteratorPtr newReactorIterator() const override;
};

class ReactorIteratorImpl : public OdRxProtocolReactorIterator {
public:
  OdSmartPtr<ReactorListImpl> m_list;
  OdInt32 m_index = 0;

  OdRxClass* reactorClass() const override { return m_list->reactorClass(); }
  void start() override { m_index = 0; }
  bool next() override {
    ++m_index;
    return unsigned(m_index) < m_list->m_reactors.size();
  }
  bool done() const override { return unsigned(m_index) == m_list->m_reactors.size(); }
  OdRxProtocolReactor* object() const override {
    return unsigned(m_index) < m_list->m_reactors.size() ? m_list->m_reactors[unsigned(m_index)] : nullptr;
  }
};

OdRxProtocolReactorIteratorPtr ReactorListImpl::newReactorIterator() const {
  OdSmartPtr<ReactorIteratorImpl> iterator = OdRxObjectImpl<ReactorIteratorImpl>::createObject();
  iterator->m_list = const_cast<ReactorListImpl*>(this);
  iterator->start();
  return OdRxProtocolReactorIteratorPtr(iterator);
}

// Lists by reactor class; ordered by the classes' names so that walks do not
// depend on addresses.
struct ClassOrder {
  bool operator()(const OdRxClass* a, const OdRxClass* b) const {
    const int byName = a->name().compare(b->name());
    return byName != 0 ? byName < 0 : a < b;
  }
};
typedef std::map<OdRxClass*, OdSmartPtr<ReactorListImpl>, ClassOrder> ListMap;

class ManagerImpl;

class ListIteratorImpl : public OdRxProtocolReactorListIterator {
public:
  OdSmartPtr<ManagerImpl> m_manager;
  ListMap::const_iterator m_current;

  void start() override;
  bool next() override;
  bool done() const override;
  OdRxProtocolReactorList* object() const override;
};

class ManagerImpl : public OdRxProtocolReactorManager {
public:
  ListMap m_lists;

  OdRxProtocolReactorList* createReactorList(OdRxClass* reactorClass) override {
    if (!reactorClass) throw OdError(eNullObjectPointer);
    auto found = m_lists.find(reactorClass);
    if (found != m_lists.end()) return found->second.get();
    OdSmartPtr<ReactorListImpl> list = OdRxObjectImpl<ReactorListImpl>::createObject();
    list->m_reactorClass = reactorClass;
    m_lists[reactorClass] = list;
    return list.get();
  }
  OdRxProtocolReactorListIteratorPtr newListIterator() const override {
    OdSmartPtr<ListIteratorImpl> iterator = OdRxObjectImpl<ListIteratorImpl>::createObject();
    iterator->m_manager = const_cast<ManagerImpl*>(this);
    iterator->start();
    return OdRxProtocolReactorListIteratorPtr(iterator);
  }
};

void ListIteratorImpl::start() {
  m_current = m_manager->m_lists.begin();
}

bool ListIteratorImpl::next() {
  if (m_current == m_manager->m_lists.end()) return false;
  ++m_current;
  return m_current != m_manager->m_lists.end();
}

bool ListIteratorImpl::done() const {
  return m_current == m_manager->m_lists.end();
}

OdRxProtocolReactorList* ListIteratorImpl::object() const {
  return m_current == m_manager->m_lists.end() ? nullptr : m_current->second.get();
}

class FactoryImpl : public OdRxProtocolReactorManagerFactory {
public:
  OdRxProtocolReactorManager* createReactorManager(OdRxClass* cls) const override {
    if (!cls) throw OdError(eNullObjectPointer);
    OdRxObjectPtr extension = cls->getProtocolExtension(OdRxProtocolReactorManager::desc());
    if (!extension.isNull()) {
      auto* manager = dynamic_cast<OdRxProtocolReactorManager*>(extension.get());
      if (!manager) throw OdError_NotThatKindOfClass(extension->isA(), OdRxProtocolReactorManager::desc());
      return manager;
    }
    OdSmartPtr<ManagerImpl> manager = OdRxObjectImpl<ManagerImpl>::createObject();
    cls->addProtocolExtension(OdRxProtocolReactorManager::desc(), manager.get());
    return manager.get();
  }
};
}  // namespace

OdRxProtocolReactorManagerFactoryPtr odrxNewProtocolReactorManagerFactory() {
  return OdRxProtocolReactorManagerFactoryPtr(OdRxObjectImpl<FactoryImpl>::createObject());
}

void odrxInitProtocolReactorClasses() {
  OdRxProtocolReactor::rxInit();
  OdRxProtocolReactorIterator::rxInit();
  OdRxProtocolReactorList::rxInit();
  OdRxProtocolReactorListIterator::rxInit();
  OdRxProtocolReactorManager::rxInit();
  OdRxProtocolReactorManagerFactory::rxInit();
}

void odrxUninitProtocolReactorClasses() {
  OdRxProtocolReactor::rxUninit();
  OdRxProtocolReactorIterator::rxUninit();
  OdRxProtocolReactorList::rxUninit();
  OdRxProtocolReactorListIterator::rxUninit();
  OdRxProtocolReactorManager::rxUninit();
  OdRxProtocolReactorManagerFactory::rxUninit();
}
