#include "converter/Converter.h"
#include "converter/FormatCodes.h"
#include "platform/DvCaseFold.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "converter/ConversionHelpers.h"
#include "converter/ConverterSettings.h"
#include "platform/DvPdfFiles.h"
#include "platform/DvSystem.h"
#include "converter/ConsoleOutput.h"
#include "converter/EngineModules.h"
#include "converter/HostServices.h"
#include "sdk/runtime/base/OdError.h"
#include "converter/TransBase2.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

namespace {
using U = std::u16string;

const char* const kOleItemHandlerModule = "OdOleSsItemHandler";

// The one stream of the run that writes the converter log, opened by the first SetLogFile.
std::ofstream& ConverterLogStream() {
  return CurrentRun().converterLog;
}

std::vector<std::string> SplitNarrowList(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(';', start);
    pieces.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return pieces;
}

std::vector<OdString> SplitWideList(const OdString& text) {
  std::vector<OdString> pieces;
  U t = U16(text);
  size_t start = 0;
  for (;;) {
    size_t p = t.find(u';', start);
    pieces.push_back(OdStr(t.substr(start, p == U::npos ? U::npos : p - start)));
    if (p == U::npos) break;
    start = p + 1;
  }
  return pieces;
}

void AppendListText(OdString& text, const OdString& value) {
  U t = U16(text);
  if (!t.empty()) t.push_back(u';');
  t += U16(value);
  text = OdStr(t);
}

// The program's own path, for the search list of the host services.
OdString ProgramFilePath() {
  return FromUtf8(dv::programPath());
}

OdString CurrentFolder() {
  return FromUtf8(dv::currentFolder());
}

// Lower-case extension of the input, dot included; the "." must be in the file name
// and not its first character.
std::string InputExtension(const OdString& path) {
  U p = U16(path);
  size_t dot = p.rfind(u'.');
  if (dot == U::npos || dot == 0) return std::string();
  int separator = LastPathSeparator(path);
  if (separator >= 0 && static_cast<long long>(dot) <= separator + 1) return std::string();
  return ToUtf8(LowerText(p.substr(dot)));
}

// True when both paths name one existing file (another spelling of the same
// path, a link): writing the output would replace the input.
bool SameFile(const OdString& a, const OdString& b) {
  return dv::isSameFile(ToUtf8(a), ToUtf8(b));
}

const char* const kRasterExtensions[] = {".tif",  ".png", ".gif", ".bmp", ".cut", ".dds",   ".exr",  ".g3",   ".hdr",
                                         ".ico",  ".iff", ".jng", ".mng", ".pcx", ".pbm",   ".pfm",  ".pgm",  ".ppm",
                                         ".pict", ".psd", ".raw", ".ras", ".sgi", ".targa", ".wbmp", ".webp", ".xbm",
                                         ".xpm",  ".jpx", ".j2c", ".jxr", ".jif", ".jpg",   ".jpeg"};

bool IsRasterExtension(const std::string& extension) {
  for (const char* e : kRasterExtensions)
    if (extension == e) return true;
  return false;
}

}  // namespace

// ---- construction ----------------------------------------------------------------

Converter::Converter() {
  if (!LoadEngineModule(kOleItemHandlerModule)) throw OdError(OdString(u"OdOleSsItemHandler module is missing."));
  FreeImage_Initialise(FALSE);
  CurrentRun().currentDatabase = nullptr;
}

Converter::~Converter() {
  // The output device (made by the vector conversion) closes its output when it
  // is destroyed.
  delete outputDevice;
  outputDevice = nullptr;
  viewNames.clear();
  layoutNames.clear();
  deviceNameList.clear();
  if (CurrentRun().verbose) WriteConsoleText("Release Database Pointer\n");
  CurrentRun().currentDatabase = nullptr;
  FreeImage_DeInitialise();
  UnloadEngineModule(kOleItemHandlerModule);
  // The console output goes back to the console even when the run stopped early.
  RestoreConsole();
}

void Converter::RestoreConsole() {
  if (savedConsoleBuffer) {
    std::cout.flush();
    std::cout.rdbuf(savedConsoleBuffer);
    savedConsoleBuffer = nullptr;
  }
}

int Converter::ReleaseAfterConversion(bool release) {
  if (release && CurrentRun().currentDatabase) {
    if (CurrentRun().verbose) WriteConsoleText("Release Database Pointer\n");
    CurrentRun().currentDatabase = nullptr;
  }
  RestoreConsole();
  return 0;
}

// ---- setters ---------------------------------------------------------------------

int Converter::SetLogFile(const OdString& name) {
  logFileName = name;
  std::ofstream& log = ConverterLogStream();
  // One stream writes the log: a second name is stored but the first file stays.
  if (!log.is_open()) log.open(ToUtf8(name), std::ios::out | std::ios::trunc);
  if (!log.is_open()) return 0;  // the output stays on the console
  if (!savedConsoleBuffer) savedConsoleBuffer = std::cout.rdbuf();
  std::cout.flush();
  std::cout.rdbuf(log.rdbuf());
  return 0;
}

void Converter::SetCtbFileName(const OdString& v) {
  ctbFileName = v;
  PrintVerboseOdString("CTB File Name", v);
}

int Converter::SetInputFileName(const OdString& path) {
  PrintVerboseOdString("Input File Name", path);
  inputFileName = path;
  return 0;
}

int Converter::SetOutputName(const OdString& path) {
  PrintVerboseOdString("Output Name", path);
  outputName = path;
  return 0;
}

void Converter::AddIgnoreBlocks(const OdString& v) {
  AppendListText(ignoreBlocksList, v);
}

void Converter::AddLayersOff(const OdString& v) {
  AppendListText(layersOffList, v);
  for (const std::string& piece : SplitNarrowList(ToUtf8(v))) layersOffNames.push_back(piece);
}

void Converter::AddLayersOn(const OdString& v) {
  AppendListText(layersOnList, v);
  for (const std::string& piece : SplitNarrowList(ToUtf8(v))) layersOnNames.push_back(piece);
}

void Converter::AddPartOff(const OdString& v) {
  AppendListText(partOffList, v);
  for (const std::string& piece : SplitNarrowList(ToUtf8(v))) partOffNames.push_back(piece);
}

void Converter::AddPartOn(const OdString& v) {
  AppendListText(partOnList, v);
  for (const std::string& piece : SplitNarrowList(ToUtf8(v))) partOnNames.push_back(piece);
}

void Converter::AddSolidHatchList(const OdString& v) {
  AppendListText(solidHatchList, v);
  for (const OdString& piece : SplitWideList(v)) solidHatchPatterns.push_back(piece);
}

void Converter::SetBlockNameList(const OdString& v) {
  blockNameList = v;
  for (const OdString& piece : SplitWideList(v)) blockNames.push_back(piece);
}

void Converter::SetBlockLayerList(const OdString& v) {
  blockLayerList = v;
  for (const OdString& piece : SplitWideList(v)) blockLayers.push_back(piece);
}

void Converter::SetBlockAttributes(const BlockAttributeStore& store) {
  attributeBlockNames = store.names();
  attributeRecords.clear();
  for (const BlockAttributeRule& rule : store.rules()) {
    ConverterAttributeRecord record;
    record.blockName = rule.blockName;
    record.handle = rule.handle;
    for (const auto& entry : rule.attributes) record.values.emplace_back(entry.first, entry.second);
    attributeRecords.push_back(std::move(record));
  }
}

void Converter::SetWatermark(const OdString& text, double height, const std::string& x, const std::string& y,
                             double angle, const std::string& style, const std::string& anchor,
                             const std::string& layout, int colorIndex, const std::string& colorRgb) {
  watermarkText = text;
  watermarkHeight = height;
  watermarkX = x;
  watermarkY = y;
  watermarkAngle = angle;
  watermarkStyle = style;
  watermarkAnchor = anchor;
  watermarkLayout = layout;
  watermarkColorIndex = colorIndex;
  watermarkColorRgb = colorRgb;
}

// ---- per-file driver ----------------------------------------------------------------

int Converter::PrepareInput(const OdString& inputPath) {
  PrintMessageOnceWithText("Input file", ToUtf8(inputPath));
  SetInputFileName(inputPath);
  MyServices& services = HostServices();
  if (!xrefPath.isEmpty()) services.setXrefSearchPaths(xrefPath);
  if (!fontPath.isEmpty()) services.setFontSearchPaths(fontPath);
  outputStem = FileStem(outputName);

  U input = U16(inputPath);
  OdString inputFolder = inputPath;
  int separator = LastPathSeparator(inputPath);
  if (separator > 0) {
    inputFolder = OdStr(input.substr(0, static_cast<size_t>(separator) + 1));
    services.inputDirectory = inputFolder;
  }
  OdString working = CurrentFolder();
  CurrentRun().repositoryMode = repoMode;
  PrintVerboseInt("REPO Mode", repoMode ? 1 : 0);
  services.buildXrefSearchPaths(working, inputFolder, ProgramFilePath());
  PrintVerboseOdString("Input file", inputPath);

  std::string extension = InputExtension(inputPath);
  if (dv::equalsIgnoreCase(input, U16(outputName)) || SameFile(inputPath, outputName)) {
    PrintMessageOnce("Input and Output Names must differ");
    return kConverterSameInputOutput;
  }
  CurrentRun().inputWasDwf = false;

  if (extension == ".dwf" || inputFormatOverride == kFormatDwf) {
    if (createDwfImporter().isNull()) PrintMessageOnce("Could not create dwf importer");
    return ReportMissingDatabase(inputPath);
  }
  if (extension == ".pdf" && outputFormatCode == kFormatPdf) {
    // Only a file that opens as a PDF is passed on as the output.
    std::string why;
    if (!dv::isReadablePdf(ToUtf8(inputPath), &why)) {
      PrintMessageOnceWithText("Input PDF file cannot be read as a PDF document (" + why + ")", ToUtf8(inputPath));
      return kConverterPdfCopyFailed;
    }
    if (!dv::copyPdfFile(ToUtf8(inputPath), ToUtf8(outputName))) {
      PrintMessageOnce("Error copying Input PDF file to Output PDF File");
      return kConverterPdfCopyFailed;
    }
    // The output is complete: the conversion proper has nothing left to do and
    // the run ends as a success.
    conversionDone = true;
    return kConverterOk;
  }
  if (extension == ".pdf") {
    PrintMessageOnce("Could not create PDF importer");
    return ReportMissingDatabase(inputPath);
  }
  if (extension == ".dgn" || extension == ".pcf" || inputFormatOverride == kFormatDgn) {
    if (services.baseFindFile(inputPath).isEmpty()) {
      PrintErrorOdString("Input DGN File Does Not Exist", inputPath);
      return -1;
    }
    if (createDgnImporter().isNull()) PrintMessageOnce("Could not create DGN Importer");
    return -1;
  }
  if (IsRasterExtension(extension)) {
    conversionDone = true;
    return ConvertRasterInput(inputPath) ? kConverterOk : kConverterStop;
  }
  if (extension == ".dwg" || extension == ".dxf") {
    inputFormatCode = extension == ".dwg" ? kFormatDwg : kFormatDxf;
    PrintVerbose("Read input DWG/DXF file");
    // Drawings are not read by this build: the run ends here with a failure.
    PrintMessageOnceWithText("Reading DWG and DXF drawings is not available in this build", ToUtf8(inputPath));
    return kConverterStop;
  }
  // Any other input ends the run: say so, so that a failure is never silent.
  PrintMessageOnceWithText("Input file type is not supported", ToUtf8(inputPath));
  return kConverterUnknownExtension;
}

int Converter::ReportMissingDatabase(const OdString& inputPath) {
  if (!CurrentRun().currentDatabase) {
    PrintMessageOnceWithText("Error reading input file. Check that it exists.", ToUtf8(inputPath));
    return kConverterStop;
  }
  PrintMessageOnceWithText("Input File Name", ToUtf8(inputPath));
  SetInputFileName(inputPath);
  return kConverterOk;
}

// ---- conversion -----------------------------------------------------------------------

int Converter::StartConversion() {
  if (CurrentRun().verbose) WriteConsoleText("Start Conversion\n");
  if (!inputReady) return kConverterNotReady;
  if (conversionDone) return kConverterOk;
  if (!CurrentRun().currentDatabase) {
    PrintMessageOnce("No valid Input File");
    return kConverterNoDatabase;
  }
  switch (outputFormatCode) {
    case kFormatJpeg:
    case kFormatPng:
    case kFormatGif:
    case kFormatTiff:
    case kFormatCals:
    case kFormatG4:
    case kFormatCcitt:
    case kFormatPdf:
    case kFormatSvg:
    case kFormatSvgz:
    case kFormatSimpleSvg:
    case kFormatExtents:
    case kFormatDwg:
    case kFormatDxf:
      PrintMessageOnceInt("Output device not available for format", outputFormatCode);
      return kConverterNoOutputDevice;
    default:
      PrintMessageOnceInt("Unsupported Output Format", outputFormatCode);
      return kConverterUnsupportedFormat;
  }
}
