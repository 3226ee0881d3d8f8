// The class registration steps of root initialisation, in their fixed order
// (defined in RxInitClasses.cpp).
#pragma once

#include <cstddef>

#include "sdk/runtime/services/RxInit.h"

enum OdRxRootStepGroup {
  kOdRxInitCrypto,           // crypto services and their implementation
  kOdRxInitCommandAndInput,  // asynchronous I/O, commands, user input
  kOdRxInitGraphics,         // graphics interface, streams, plot styles, protocol reactors
  kOdRxInitLate,             // raster services, overrules, selection sets, ...
  kOdRxUninitLate,
  kOdRxUninitProtocolReactors,
  kOdRxUninitCommandAndInput,
  kOdRxUninitGraphics,
  kOdRxUninitCrypto,
  kOdRxRootStepGroupCount
};

const OdRxRootClassStep* odrxRootSteps(OdRxRootStepGroup group, size_t& count);
