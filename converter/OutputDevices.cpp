#include "converter/OutputDevices.h"
#include "converter/FormatCodes.h"

#include "converter/DrawExtents.h"
#include "converter/DrawSimpleSvg.h"
#include "converter/DrawSvg.h"

std::unique_ptr<TRANS_BASE2> NewOutputDevice(int32_t formatCode) {
  switch (formatCode) {
    case kFormatSvg:
    case kFormatSvgz:
      return std::make_unique<DRAWSVG>();
    case kFormatSimpleSvg:
      return std::make_unique<DRAWSIMPLESVG>();
    case kFormatExtents: {
      auto device = std::make_unique<DRAWEXTENTS>();
      device->ResetFile();
      return device;
    }
    default:
      return nullptr;
  }
}
