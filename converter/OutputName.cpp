// Output file name derived from the input file, the output folder and the format.
#include "converter/FrontEnd.h"
#include "platform/DvSystem.h"
#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"
#include "converter/PathText.h"

const char* FormatExtension(int code) {
  static const struct {
    int code;
    const char* ext;
  } table[] = {
      {kFormatDwf, ".dwf"},  {kFormatSvf, ".svf"},       {kFormatAi, ".ai"},         {kFormatEps, ".eps"},
      {kFormatPs, ".ps"},    {kFormatPdf, ".pdf"},       {kFormatPlt, ".plt"},       {kFormatHp2, ".hp2"},
      {kFormatIges, ".igs"}, {kFormatCdl, ".cdl"},       {kFormatCgm, ".cgm"},       {kFormatDwg, ".dwg"},
      {kFormatDxf, ".dxf"},  {kFormatSvg, ".svg"},       {kFormatSvgz, ".svg"},      {kFormatSimpleSvg, ".svg"},
      {kFormatText, ".txt"}, {kFormatSwf, ".swf"},       {kFormatJs, ".js"},         {kFormatJpeg, ".jpg"},
      {kFormatPng, ".png"},  {kFormatGif, ".gif"},       {kFormatTiff, ".tif"},      {kFormatRasterWmf, ".wmf"},
      {kFormatPsd, ".psd"},  {kFormatTga, ".tga"},       {kFormatRasterEps, ".eps"}, {kFormatSun, ".sun"},
      {kFormatWpg, ".wpg"},  {kFormatPict, ".pct"},      {kFormatGem, ".gem"},       {kFormatMacPaint, ".mac"},
      {kFormatPcx, ".pcx"},  {kFormatRasterPdf, ".pdf"}, {kFormatJsr, ".png"},       {kFormatAwd, ".awd"},
      {kFormatCals, ".cal"}, {kFormatG4, ".g4"},         {kFormatCcitt, ".tif"},     {kFormatFax, ".fax"},
      {kFormatIoca, ".ica"}, {kFormatIocaMo, ".ica"},    {kFormatWinFax, ".wfx"}};
  for (const auto& e : table)
    if (e.code == code) return e.ext;
  return "";
}

void DeriveOutputFileName(int formatCode, const OdString& inputPath, OdString& outputPath,
                          const OdString& /*inputDirectory*/, const OdString& outputDirectory, bool createFolder) {
  std::u16string in = U16(inputPath), folder = U16(outputDirectory), out;
  if (folder.empty()) {
    out = in;
  } else {
    int sep = LastPathSeparator(in);
    std::u16string fileName = sep >= 0 ? in.substr(static_cast<size_t>(sep + 1)) : in;
    out = folder + fileName;
    if (createFolder) {
      std::string dir = FileSystemPath(ToUtf8(folder));
      while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      if (!dv::pathExists(dir)) dv::makeFolder(dir);
    }
  }
  // The extension's "." is looked for in the file name only, never in a folder name.
  int sep = LastPathSeparator(out);
  size_t nameStart = static_cast<size_t>(sep + 1);
  size_t dot = out.rfind(u'.');
  if (dot != std::u16string::npos && dot > nameStart && dot > 0) out.resize(dot);
  out += AsciiU16(FormatExtension(formatCode));
  outputPath = OdStr(out);
}
