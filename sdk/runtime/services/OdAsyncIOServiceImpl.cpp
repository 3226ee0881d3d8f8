#include "sdk/runtime/services/OdAsyncIOServiceImpl.h"

#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_CLASS(OdAsyncIOServiceImpl, OdAsyncIOService, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_ABSTRACT_CLASS(OdEdLispEngineReactor, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdEdLispEngine, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdEdLispModule, OdRxModule)

OdUInt64 OdAsyncIOServiceImpl::registerRequestHandler(OdAsyncIORequestHandler* handler) {
  const OdUInt64 handle = ++m_lastHandle;
  m_handlers[handle] = OdRxObjectPtr(handler);
  return handle;
}

void OdAsyncIOServiceImpl::unregisterRequestHandler(OdUInt64 handle) {
  m_handlers.erase(handle);
}

OdSmartPtr<OdAsyncIORequestTarget> OdAsyncIOServiceImpl::target(OdUInt64 handle) const {
  auto found = m_handlers.find(handle);
  if (found == m_handlers.end()) return OdSmartPtr<OdAsyncIORequestTarget>();
  return OdSmartPtr<OdAsyncIORequestTarget>(dynamic_cast<OdAsyncIORequestTarget*>(found->second.get()));
}

void OdAsyncIOServiceImpl::forwardRequest1(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d,
                                           OdUIntPtr e) {
  if (OdSmartPtr<OdAsyncIORequestTarget> handler = target(handle)) handler->request1(a, b, c, d, e);
}

void OdAsyncIOServiceImpl::forwardRequest2(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c, OdUIntPtr d,
                                           OdUIntPtr e) {
  if (OdSmartPtr<OdAsyncIORequestTarget> handler = target(handle)) handler->request2(a, b, c, d, e);
}

void OdAsyncIOServiceImpl::forwardRequest3(OdUInt64 handle, OdUIntPtr a, OdUIntPtr b, OdUIntPtr c) {
  if (OdSmartPtr<OdAsyncIORequestTarget> handler = target(handle)) handler->request3(a, b, c);
}

void OdAsyncIOServiceImpl::setResponseReceiver(OdRxObject* receiver) {
  if (m_receiver.get() != receiver) m_receiver = receiver;
}
