// Protocol reactors: notification objects attached to a class descriptor,
// grouped by reactor class. The factory (kept in the service dictionary under
// "ProtocolReactorManager") gives a class its reactor manager; the manager
// keeps one reactor list per reactor class. Managers and lists are made on
// demand; lists do not own their reactors. Iterators keep what they walk
// alive.
#pragma once

#include <map>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxProtocolReactor : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactor);
};

class OdRxProtocolReactorList;

class OdRxProtocolReactorIterator : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactorIterator);
  virtual OdRxClass* reactorClass() const = 0;
  virtual void start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  virtual OdRxProtocolReactor* object() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorIterator> OdRxProtocolReactorIteratorPtr;

class OdRxProtocolReactorList : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactorList);
  virtual OdRxClass* reactorClass() const = 0;
  // False for a reactor that is not of the list's reactor class.
  virtual bool addReactor(OdRxProtocolReactor* reactor) = 0;
  // Removes the first entry of the reactor; false when it is not there.
  virtual bool removeReactor(OdRxProtocolReactor* reactor) = 0;
  virtual OdRxProtocolReactorIteratorPtr newReactorIterator() const = 0;
};

class OdRxProtocolReactorListIterator : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactorListIterator);
  virtual void start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  virtual OdRxProtocolReactorList* object() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorListIterator> OdRxProtocolReactorListIteratorPtr;

class OdRxProtocolReactorManager : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactorManager);
  // The list of the reactor class, made when missing (no reference added).
  virtual OdRxProtocolReactorList* createReactorList(OdRxClass* reactorClass) = 0;
  virtual OdRxProtocolReactorListIteratorPtr newListIterator() const = 0;
};

class OdRxProtocolReactorManagerFactory : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxProtocolReactorManagerFactory);
  // The class's manager, made and attached as its protocol extension when
  // missing (no reference added); OdError_NotThatKindOfClass for an
  // extension of another kind.
  virtual OdRxProtocolReactorManager* createReactorManager(OdRxClass* cls) const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorManagerFactory> OdRxProtocolReactorManagerFactoryPtr;

// A new factory (for the service dictionary's "ProtocolReactorManager").
OdRxProtocolReactorManagerFactoryPtr odrxNewProtocolReactorManagerFactory();

// Registration of the six classes, and their removal in the same order.
void odrxInitProtocolReactorClasses();
void odrxUninitProtocolReactorClasses();
