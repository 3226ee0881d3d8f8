#include "converter/OutputDevices.h"

#include "converter/DrawExtents.h"
#include "converter/DrawSimpleSvg.h"
#include "converter/DrawSvg.h"

std::unique_ptr<TRANS_BASE2> NewOutputDevice(int32_t formatCode) {
  switch (formatCode) {
    case 1016:
    case 1017:
      return std::make_unique<DRAWSVG>();
    case 1018:
      return std::make_unique<DRAWSIMPLESVG>();
    case 1019: {
      auto device = std::make_unique<DRAWEXTENTS>();
      device->ResetFile();
      return device;
    }
    default:
      return nullptr;
  }
}
