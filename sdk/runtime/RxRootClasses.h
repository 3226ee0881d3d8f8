// Interface classes whose descriptors the runtime registers at root
// initialisation (no pseudo-constructors: their implementations live in the
// modules that provide them). Each holds only its runtime identity here; the
// parts of the SDK that implement them add their operations.
#ifndef OD_RX_ROOT_CLASSES_H_INCLUDED
#define OD_RX_ROOT_CLASSES_H_INCLUDED

#include "RxModule.h"
#include "RxObject.h"

#define ODRX_ROOT_INTERFACE(ClassName, ParentClass) \
  class ClassName : public ParentClass              \
  {                                                 \
  public:                                           \
    ODRX_DECLARE_MEMBERS(ClassName);                \
  };                                                \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

ODRX_ROOT_INTERFACE(OdCryptoServices, OdRxObject);
ODRX_ROOT_INTERFACE(OdAsyncIORequestHandler, OdRxObject);
ODRX_ROOT_INTERFACE(OdAsyncIOResponseReceiver, OdRxObject);
ODRX_ROOT_INTERFACE(OdAsyncIOService, OdRxObject);
ODRX_ROOT_INTERFACE(OdPointCloudDatabaseReceiver, OdRxObject);
ODRX_ROOT_INTERFACE(OdFont, OdRxObject);
ODRX_ROOT_INTERFACE(OdFontServices, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsDevice, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsView, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsModel, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsCache, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsLight, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsSimpleParam, OdRxObject);
ODRX_ROOT_INTERFACE(OdGsModule, OdRxModule);
ODRX_ROOT_INTERFACE(OdPsPlotStyle, OdRxObject);
ODRX_ROOT_INTERFACE(OdPsPlotStyleTable, OdRxObject);
ODRX_ROOT_INTERFACE(OdPsPlotStyleServices, OdRxModule);
ODRX_ROOT_INTERFACE(OdPdf2ImageConverter, OdRxObject);
ODRX_ROOT_INTERFACE(OdRxPdfToRasterServices, OdRxModule);
ODRX_ROOT_INTERFACE(OdRxThreadPoolService, OdRxModule);

#endif  // OD_RX_ROOT_CLASSES_H_INCLUDED
