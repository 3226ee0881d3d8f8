#pragma once
// The numbers the command line, the JSON documents and the engine use for formats and
// drawing units. The values are those users give (-F=1016, "InputUnits": 5), so they
// never change.

#include <cstdint>

// Output formats (and, for the drawing kinds, what an input is treated as).
enum FormatCode : int32_t {
  kFormatDwf = 1000,
  kFormatSvf = 1001,
  kFormatWmf = 1003,
  kFormatAi = 1004,
  kFormatEps = 1005,
  kFormatPs = 1006,
  kFormatPdf = 1007,
  kFormatPlt = 1008,
  kFormatHp2 = 1009,
  kFormatIges = 1010,
  kFormatCdl = 1011,
  kFormatCgm = 1012,
  kFormatDwg = 1013,
  kFormatDxf = 1014,
  kFormatBinaryDxf = 1015,
  kFormatSvg = 1016,
  kFormatSvgz = 1017,
  kFormatSimpleSvg = 1018,
  kFormatExtents = 1019,
  kFormatText = 1020,
  kFormatDgn = 1021,
  kFormatSwf = 1022,
  kFormatJs = 1023,
  // Raster formats.
  kFormatJpeg = 2000,
  kFormatPng = 2001,
  kFormatGif = 2002,
  kFormatTiff = 2003,
  kFormatRasterWmf = 2004,
  kFormatPsd = 2005,
  kFormatTga = 2006,
  kFormatRasterEps = 2007,
  kFormatSun = 2008,
  kFormatWpg = 2009,
  kFormatPict = 2010,
  kFormatGem = 2011,
  kFormatMacPaint = 2012,
  kFormatPcx = 2013,
  kFormatBmp = 2014,
  kFormatRasterPdf = 2017,
  kFormatJsr = 2018,
  kFormatAwd = 2100,
  kFormatCals = 2101,
  kFormatG4 = 2102,
  kFormatCcitt = 2103,
  kFormatFax = 2105,
  kFormatIoca = 2106,
  kFormatIocaMo = 2107,
  kFormatWinFax = 2108,
};

// Units of the drawing's coordinates (option UN, JSON "InputUnits").
enum InputUnit : int32_t {
  kUnitsUnset = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsYards = 3,
  kUnitsMiles = 4,
  kUnitsMillimetres = 5,
  kUnitsCentimetres = 6,
  kUnitsDecimetres = 7,
  kUnitsMetres = 8,
};
