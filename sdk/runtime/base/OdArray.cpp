#include "sdk/runtime/base/OdArray.h"

// Count starts high so that the shared empty buffer always reads as shared.
OdArrayBuffer OdArrayBuffer::g_empty_array_buffer = {{10000}, -200, 0, 0};

void odArrayThrowInvalidIndex() {
  throw OdError_InvalidIndex();
}

void odArrayThrow(OdResult code) {
  throw OdError(code);
}
