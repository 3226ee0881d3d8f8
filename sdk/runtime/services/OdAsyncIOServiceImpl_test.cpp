#include "sdk/runtime/services/OdAsyncIOServiceImpl.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
class Handler : public OdAsyncIORequestTarget {
public:
  int calls[3] = {0, 0, 0};
  OdUIntPtr last = 0;
  void request1(OdUIntPtr a, OdUIntPtr, OdUIntPtr, OdUIntPtr, OdUIntPtr e) override {
    ++calls[0];
    last = a + e;
  }
  void request2(OdUIntPtr, OdUIntPtr b, OdUIntPtr, OdUIntPtr, OdUIntPtr) override {
    ++calls[1];
    last = b;
  }
  void request3(OdUIntPtr, OdUIntPtr, OdUIntPtr c) override {
    ++calls[2];
    last = c;
  }
};
}  // namespace

TEST(OdAsyncIOServiceTest, HandlesAndForwarding) {
  OdTestClassRegistrations classes;
  classes.add<OdAsyncIOService>()
      .add<OdAsyncIOServiceImpl>()
      .add<OdRxModule>()
      .add<OdEdLispEngineReactor>()
      .add<OdEdLispEngine>()
      .add<OdEdLispModule>();
  OdAsyncIOServiceImplPtr service = OdAsyncIOServiceImpl::createObject();
  ASSERT_FALSE(service.isNull());
  EXPECT_EQ(service->numRefs(), 1);
  EXPECT_TRUE(service->responseReceiver().isNull());

  OdSmartPtr<Handler> handler = OdRxObjectImpl<Handler>::createObject();
  EXPECT_EQ(service->registerRequestHandler(handler.get()), 1u);
  EXPECT_EQ(service->registerRequestHandler(handler.get()), 2u);
  EXPECT_EQ(service->registerRequestHandler(nullptr), 3u);
  EXPECT_EQ(handler->numRefs(), 3);
  service->unregisterRequestHandler(2);
  EXPECT_EQ(service->registerRequestHandler(handler.get()), 4u);
  service->unregisterRequestHandler(2);  // gone already
  EXPECT_EQ(service->handlerCount(), 3u);

  // Pointer-width arguments pass unchanged.
  const OdUIntPtr wide = OdUIntPtr(0x123456789ABCull);
  service->forwardRequest1(1, wide, 0, 0, 0, 1);
  EXPECT_EQ(handler->last, wide + 1);
  service->forwardRequest2(4, 0, 7, 0, 0, 0);
  service->forwardRequest3(4, 0, 0, 9);
  EXPECT_EQ(handler->last, 9u);
  service->forwardRequest3(2, 0, 0, 5);  // no entry
  service->forwardRequest3(3, 0, 0, 5);  // a null handler
  EXPECT_EQ(handler->calls[0] + handler->calls[1] + handler->calls[2], 3);

  service->setLastHandle(0xFFFFFFFFull);
  EXPECT_EQ(service->registerRequestHandler(handler.get()), 0x100000000ull);

  OdSmartPtr<Handler> receiver = OdRxObjectImpl<Handler>::createObject();
  service->setResponseReceiver(receiver.get());
  service->setResponseReceiver(receiver.get());
  EXPECT_EQ(receiver->numRefs(), 2);
  EXPECT_EQ(service->responseReceiver().get(), receiver.get());
  service.release();
  EXPECT_EQ(handler->numRefs(), 1);
  EXPECT_EQ(receiver->numRefs(), 1);

  EXPECT_EQ(OdEdLispModule::desc()->myParent(), OdRxModule::desc());
  EXPECT_EQ(odTestErrorCode([] { OdEdLispEngine::desc()->createInstance(); }), eNotApplicable);
}
