// The asynchronous I/O switchboard: request handlers register and get a
// 64-bit handle; requests addressed by handle go to the handler registered
// under it. Request arguments are pointer-width, so that addresses pass
// through unchanged. Also the descriptor-only LISP engine classes.
#pragma once

#include <map>

#include "sdk/runtime/rx/RxRootClasses.h"

// The three request operations a handler answers.
class OdAsyncIORequestTarget : public OdAsyncIORequestHandler {
public:
  virtual void request1(OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d, OdUIntPtr e) = 0;
  virtual void request2(OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d, OdUIntPtr e) = 0;
  virtual void request3(OdUIntPtr a, OdUIntPtr b, OdUIntPtr c) = 0;
};

class OdAsyncIOServiceImpl : public OdAsyncIOService {
public:
  DV_RX_DECLARE_CLASS(OdAsyncIOServiceImpl);

  virtual OdRxObjectPtr responseReceiver() const { return m_receiver; }
  // The next handle (the first is 1); a null handler is stored as null.
  virtual OdUInt64 registerRequestHandler(OdAsyncIORequestHandler* handler);
  virtual void unregisterRequestHandler(OdUInt64 handle);
  // To the handler of the handle; nothing for an unknown handle or a handler
  // that does not answer requests.
  virtual void forwardRequest1(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d, OdUIntPtr e);
  virtual void forwardRequest2(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d, OdUIntPtr e);
  virtual void forwardRequest3(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c);
  virtual void setResponseReceiver(OdRxObject* receiver);

  size_t handlerCount() const { return m_handlers.size(); }
  // For tests: the counter the next handle is taken from.
  void setLastHandle(OdUInt64 handle) { m_lastHandle = handle; }

private:
  OdSmartPtr<OdAsyncIORequestTarget> target(OdUInt64 handle) const;

  OdRxObjectPtr m_receiver;
  OdUInt64 m_lastHandle = 0;
  std::map<OdUInt64, OdRxObjectPtr> m_handlers;
};
typedef OdSmartPtr<OdAsyncIOServiceImpl> OdAsyncIOServiceImplPtr;

DV_RX_ROOT_INTERFACE(OdEdLispEngineReactor, OdRxObject);
DV_RX_ROOT_INTERFACE(OdEdLispEngine, OdRxObject);
DV_RX_ROOT_INTERFACE(OdEdLispModule, OdRxModule);
