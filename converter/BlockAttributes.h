// Lookups in the block attribute table that the entity host fills while it draws
// block references, and two small helpers the output devices and the raster code
// share: a 2D box from two corners and the pixel-format tests.
#pragma once

#include <string>
#include <vector>

#include "converter/FrontEndText.h"

struct BlockAttributeEntry {
  OdString tag;
  OdString value;
  int number = 0;
};

struct BlockAttributeRecord {
  std::string name;  // block name, compared ignoring case
  std::vector<BlockAttributeEntry> entries;
};

// The run's table, in the order the records were filed.
std::vector<BlockAttributeRecord>& BlockAttributeTable();

// True when the record is the block's; the outputs are set only when the tag was
// found (compared ignoring case).
bool matchBlockAttribute(const BlockAttributeRecord& record, const std::string& blockName, const std::string& tag,
                         std::string& value, int& number);
// True when the table holds a record of the block (the first one counts).
bool findBlockAttribute(const std::string& blockName, const std::string& tag, std::string& value, int& number);
bool countBlockAttributes(const std::string& blockName, int& count);
bool copyBlockAttributes(const std::string& blockName, BlockAttributeRecord& record);

// A 2D box grown point by point by the SVG writers.
struct CornerBox2d {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  int pointCount = 0;
  void setFromCorners(double x1, double y1, double x2, double y2);
};

// Pixel-format tests over the SDK's nine-byte pixel description (offsets in bits
// from the lowest bit of a pixel; every listed channel 8 bits wide).
template <class Format>
bool isRgb(const Format& f) {
  return f.bitsPerPixel == 24 && f.redOffset == 0 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 16 && f.numBlueBits == 8;
}
template <class Format>
bool isBgr(const Format& f) {
  return f.bitsPerPixel == 24 && f.redOffset == 16 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 0 && f.numBlueBits == 8;
}
template <class Format>
bool isRgba(const Format& f) {
  return f.bitsPerPixel == 32 && f.redOffset == 0 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 16 && f.numBlueBits == 8 && f.alphaOffset == 24 && f.numAlphaBits == 8;
}
template <class Format>
bool isBgra(const Format& f) {
  return f.bitsPerPixel == 32 && f.redOffset == 16 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 0 && f.numBlueBits == 8 && f.alphaOffset == 24 && f.numAlphaBits == 8;
}
