// Packed entity colour values and the standard 256-entry colour table.
//
// An OdCmEntityColor is one 32-bit word: the top byte is the colour method
// (by layer, by block, true colour, colour index, ...), the low bytes hold the
// colour itself (red/green/blue in bits 16-23/8-15/0-7 for true colours, a
// 16-bit index for the index methods).
#pragma once

#include "sdk/runtime/base/DvCommon.h"

class OdCmEntityColor {
public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kByDgnIndex = 0xC7,
    kNone = 0xC8
  };

  enum ACIcolorMethod {
    kACIbyBlock = 0,
    kACIforeground = 7,
    kACIbyLayer = 256,
    kACIclear = 0,
    kACIRed = 1,
    kACIYellow = 2,
    kACIGreen = 3,
    kACICyan = 4,
    kACIBlue = 5,
    kACIMagenta = 6,
    kACIWhite = 7,
    kACIstandard = 7,
    kACImaxval = 255,
    kACInone = 257,
    kACImaxallowed = 257
  };

  // A new colour is the true colour black.
  OdCmEntityColor() : m_RGBM(OdUInt32(kByColor) << 24) {}
  explicit OdCmEntityColor(ColorMethod method) : m_RGBM(0) { setColorMethodBits(method); }
  OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) : m_RGBM(0) { setRGB(red, green, blue); }

  bool operator==(const OdCmEntityColor& other) const { return m_RGBM == other.m_RGBM; }
  bool operator!=(const OdCmEntityColor& other) const { return m_RGBM != other.m_RGBM; }

  // Method of the colour (the top byte).
  ColorMethod colorMethod() const { return colorMethod(&m_RGBM); }
  // Sets the method; see the static form.
  void setColorMethod(ColorMethod method) { setColorMethodBits(&m_RGBM, method); }
  void setColorMethodBits(ColorMethod method) { setColorMethodBits(&m_RGBM, method); }

  // The whole packed word.
  OdUInt32 color() const { return m_RGBM; }
  // Sets the colour from a packed word (method first, then the colour bits).
  void setColor(OdUInt32 color) { setColor(&m_RGBM, color); }

  // Colour index the colour reads as (see the static form).
  OdInt16 colorIndex() const { return colorIndex(&m_RGBM); }
  void setColorIndex(OdInt16 colorIndex) { setColorIndex(&m_RGBM, colorIndex); }

  // True colour (method kByColor) with the given components.
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setRGB(&m_RGBM, red, green, blue); }
  void setRed(OdUInt8 red) { setRed(&m_RGBM, red); }
  void setGreen(OdUInt8 green) { setGreen(&m_RGBM, green); }
  void setBlue(OdUInt8 blue) { setBlue(&m_RGBM, blue); }
  OdUInt8 red() const { return red(&m_RGBM); }
  OdUInt8 green() const { return green(&m_RGBM); }
  OdUInt8 blue() const { return blue(&m_RGBM); }

  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kByACI && colorIndex() == kACIforeground; }
  bool isLayerOff() const { return colorMethod() == kLayerOff; }
  bool isByDgnIndex() const { return colorMethod() == kByDgnIndex; }
  bool isNone() const { return colorMethod() == kNone; }

  // Static forms working on a packed word held by the caller.
  static ColorMethod colorMethod(const OdUInt32* rgbm) { return ColorMethod((*rgbm >> 24) & 0xFF); }
  // kByLayer, kByBlock, kByColor, kNone: the method alone (colour bits cleared);
  // kByACI, kByPen, kByDgnIndex: the method and the low 16 bits kept;
  // kForeground: kByACI with index 7. Anything else throws eInvalidInput.
  static void setColorMethodBits(OdUInt32* rgbm, ColorMethod method);
  static void setColorMethod(OdUInt32* rgbm, ColorMethod method) { setColorMethodBits(rgbm, method); }
  static void setColor(OdUInt32* rgbm, OdUInt32 color);
  // Index by method: by layer 256, by block 0, true colour the nearest table
  // entry (1-255), kByACI/kByDgnIndex the stored index, kByPen and kForeground 7,
  // kNone 257, anything else 0.
  static OdInt16 colorIndex(const OdUInt32* rgbm);
  // 0 gives kByBlock, 256 kByLayer, 257 kNone, any other index up to 257 kByACI;
  // an index above 257 (or negative) throws eInvalidInput.
  static void setColorIndex(OdUInt32* rgbm, OdInt16 colorIndex);
  static void setRGB(OdUInt32* rgbm, OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  static void setRed(OdUInt32* rgbm, OdUInt8 red);
  static void setGreen(OdUInt32* rgbm, OdUInt8 green);
  static void setBlue(OdUInt32* rgbm, OdUInt8 blue);
  static OdUInt8 red(const OdUInt32* rgbm) { return OdUInt8((*rgbm >> 16) & 0xFF); }
  static OdUInt8 green(const OdUInt32* rgbm) { return OdUInt8((*rgbm >> 8) & 0xFF); }
  static OdUInt8 blue(const OdUInt32* rgbm) { return OdUInt8(*rgbm & 0xFF); }

  // The table entry among 1-255 nearest to the colour (squared distance in
  // red/green/blue; the lowest index wins ties).
  static OdUInt8 nearestColorIndex(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { return nearestColorIndex(red, green, blue); }
  // 0x00RRGGBB of a table entry (the index is taken modulo 256).
  static OdUInt32 indexToRgb(OdUInt16 index);
  static OdUInt32 lookUpRGB(OdUInt8 index) { return indexToRgb(index); }

  // The standard colour table, three bytes (red, green, blue) per entry.
  static const OdUInt8 mLUT[256][3];

protected:
  OdUInt32 m_RGBM;
};

// Packed transparency value: method in the top byte (by layer 0, by block 1,
// by alpha 2), the alpha in the low byte (255 opaque).
class OdCmTransparency {
public:
  enum transparencyMethod { kByLayer = 0, kByBlock = 1, kByAlpha = 2, kErrorValue = 3 };

  OdCmTransparency() : m_AM(OdUInt32(kByLayer) << 24) {}
  explicit OdCmTransparency(OdUInt8 alpha) : m_AM((OdUInt32(kByAlpha) << 24) | alpha) {}

  transparencyMethod method() const { return transparencyMethod(m_AM >> 24); }
  OdUInt8 alpha() const { return OdUInt8(m_AM & 0xFF); }
  void setAlpha(OdUInt8 alpha) { m_AM = (OdUInt32(kByAlpha) << 24) | alpha; }
  OdUInt32 serializeOut() const { return m_AM; }
  void serializeIn(OdUInt32 word) { m_AM = word; }

  bool operator==(const OdCmTransparency& other) const { return m_AM == other.m_AM; }
  bool operator!=(const OdCmTransparency& other) const { return m_AM != other.m_AM; }

private:
  OdUInt32 m_AM;
};

// The standard colour table as four bytes per entry (red, green, blue, 0), for
// building a device palette, and its entry count (256).
extern const OdUInt8 g_odcmStandardPalette[256][4];
extern const OdUInt32 g_odcmStandardPaletteSize;
