// Interface classes whose descriptors the runtime registers at root
// initialisation (no pseudo-constructors: their implementations live in the
// modules that provide them). Each holds only its runtime identity here; the
// parts of the SDK that implement them add their operations.
#pragma once

#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/base/RxObject.h"

#define DV_RX_ROOT_INTERFACE(ClassName, ParentClass) \
  class ClassName : public ParentClass {             \
  public:                                            \
    DV_RX_DECLARE_CLASS(ClassName);                  \
  };                                                 \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

DV_RX_ROOT_INTERFACE(OdCryptoServices, OdRxObject);
DV_RX_ROOT_INTERFACE(OdAsyncIORequestHandler, OdRxObject);
DV_RX_ROOT_INTERFACE(OdAsyncIOResponseReceiver, OdRxObject);
DV_RX_ROOT_INTERFACE(OdAsyncIOService, OdRxObject);
DV_RX_ROOT_INTERFACE(OdPointCloudDatabaseReceiver, OdRxObject);
DV_RX_ROOT_INTERFACE(OdFont, OdRxObject);
DV_RX_ROOT_INTERFACE(OdFontServices, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsDevice, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsView, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsModel, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsCache, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsLight, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsSimpleParam, OdRxObject);
DV_RX_ROOT_INTERFACE(OdGsModule, OdRxModule);
DV_RX_ROOT_INTERFACE(OdPsPlotStyle, OdRxObject);
DV_RX_ROOT_INTERFACE(OdPsPlotStyleTable, OdRxObject);
DV_RX_ROOT_INTERFACE(OdPsPlotStyleServices, OdRxModule);
DV_RX_ROOT_INTERFACE(OdPdf2ImageConverter, OdRxObject);
DV_RX_ROOT_INTERFACE(OdRxPdfToRasterServices, OdRxModule);
DV_RX_ROOT_INTERFACE(OdRxThreadPoolService, OdRxModule);
