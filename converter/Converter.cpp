#include "converter/Converter.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <FreeImage.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "converter/ConversionHelpers.h"
#include "converter/ConverterSettings.h"
#include "platform/DvImageFiles.h"
#include "platform/DvPdfDocument.h"
#include "converter/EngineConsole.h"
#include "converter/EngineModules.h"
#include "converter/HostServices.h"
#include "sdk/runtime/OdError.h"
#include "converter/RasterFileHelpers.h"
#include "converter/RasterSvg.h"
#include "converter/TransBase2.h"

OdDbDatabase* currentDatabase = nullptr;
bool repoModeActive = false;
bool inputWasPdf = false;
bool inputWasDwf = false;
bool inputWasDgn = false;
bool deletePngAfterUse = true;

namespace {
using U = std::u16string;

const char* const kOleItemHandlerModule = "OdOleSsItemHandler";

// The one stream that writes the converter log, opened by the first SetLogFile.
std::ofstream& ConverterLogStream() {
  static std::ofstream stream;
  return stream;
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
OdString ProgramPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return OdString();
    if (static_cast<size_t>(n) < buffer.size()) return FromUtf8(std::string(buffer.data(), static_cast<size_t>(n)));
    buffer.resize(buffer.size() * 2);
  }
}

OdString CurrentFolder() {
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  return cwd ? FromUtf8(cwd.get()) : OdString();
}

// Lower-case extension of the input, dot included; the "." must be in the file name
// and not its first character.
std::string InputExtension(const OdString& path) {
  U p = U16(path);
  size_t dot = p.rfind(u'.');
  if (dot == U::npos || dot == 0) return std::string();
  int separator = LastPathSeparator(path);
  if (separator >= 0 && static_cast<long long>(dot) <= separator + 1) return std::string();
  return Utf16ToUtf8(LowerText(p.substr(dot)));
}

// True when both paths name one existing file (another spelling of the same
// path, a link): writing the output would replace the input.
bool SameFile(const OdString& a, const OdString& b) {
  struct stat first, second;
  return ::stat(ToUtf8(a).c_str(), &first) == 0 && ::stat(ToUtf8(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

// Paper sizes (long side x short side) by paper code, in points for PDF output.
bool PaperSizeInPoints(int code, int orientation, double& first, double& second) {
  struct Paper {
    double longSide, shortSide;
    bool metric;
  };
  static const Paper kPapers[18] = {
      {11, 8.5, false}, {17, 11, false},  {22, 17, false},  {34, 22, false},  {44, 34, false},  {1189, 841, true},
      {841, 594, true}, {594, 420, true}, {420, 297, true}, {297, 210, true}, {210, 148, true}, {12, 9, false},
      {18, 12, false},  {24, 18, false},  {36, 24, false},  {48, 36, false},  {36, 30, false},  {14, 8.5, false}};
  if (code < 1 || code > 18) return false;
  const Paper& p = kPapers[code - 1];
  double scale = p.metric ? 2.834645669291339 : 72.0;
  double l = p.longSide * scale, s = p.shortSide * scale;
  if (orientation == 1) {
    first = l;
    second = s;
  } else {
    first = s;
    second = l;
  }
  return true;
}

// Output format codes of raster files that a raster input is written to directly.
FREE_IMAGE_FORMAT DirectRasterFormat(int code) {
  switch (code) {
    case 2000:
      return FIF_JPEG;
    case 2001:
      return FIF_PNG;
    case 2002:
      return FIF_GIF;
    case 2003:
      return FIF_TIFF;
    default:
      return FIF_UNKNOWN;
  }
}

// gzip of a whole file; every read, write and close checked.
bool GzipInto(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) {
    PrintOnceString("Unable to open SVG file for compression", source);
    return false;
  }
  std::string temporary = dv::createTemporaryBeside(target);
  gzFile out = temporary.empty() ? nullptr : gzopen(temporary.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    if (!temporary.empty()) std::remove(temporary.c_str());
    PrintOnceString("Unable to open SVGZ file for output", target);
    return false;
  }
  bool ok = true;
  char buffer[16384];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof(buffer), in);
    if (n > 0 && gzwrite(out, buffer, static_cast<unsigned>(n)) != static_cast<int>(n)) {
      ok = false;
      break;
    }
    if (n < sizeof(buffer)) {
      if (std::ferror(in)) ok = false;
      break;
    }
  }
  std::fclose(in);
  if (gzclose(out) != Z_OK) ok = false;
  if (!ok) {
    std::remove(temporary.c_str());
    PrintOnceString("Error writing SVGZ file", target);
    return false;
  }
  return dv::replaceWithTemporary(temporary, target);
}
}  // namespace

// ---- construction ----------------------------------------------------------------

Converter::Converter() {
  if (!LoadEngineModule(kOleItemHandlerModule)) throw OdError(OdString(u"OdOleSsItemHandler module is missing."));
  FreeImage_Initialise(FALSE);
  currentDatabase = nullptr;
}

Converter::~Converter() {
  // The output device (made by the vector conversion) closes its output when it
  // is destroyed.
  delete outputDevice;
  outputDevice = nullptr;
  viewNames.clear();
  layoutNames.clear();
  deviceNameList.clear();
  if (TraceRequested()) WriteConsoleText("Release Database Pointer\n");
  currentDatabase = nullptr;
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
  if (release && currentDatabase) {
    if (TraceRequested()) WriteConsoleText("Release Database Pointer\n");
    currentDatabase = nullptr;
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
  PrintTraceOdString("CTB File Name", v);
}

int Converter::SetInputFileName(const OdString& path) {
  PrintTraceOdString("Input File Name", path);
  inputFileName = path;
  return 0;
}

int Converter::SetOutputName(const OdString& path) {
  PrintTraceOdString("Output Name", path);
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
  PrintOnceOdString("Input file", inputPath);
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
  repoModeActive = repoMode;
  PrintTraceInt("REPO Mode", repoMode ? 1 : 0);
  services.buildXrefSearchPaths(working, inputFolder, ProgramPath());
  PrintTraceOdString("Input file", inputPath);

  std::string extension = InputExtension(inputPath);
  if (ICompare(input, U16(outputName)) == 0 || SameFile(inputPath, outputName)) {
    PrintOnce("Input and Output Names must differ");
    return kConverterSameInputOutput;
  }
  inputWasDwf = false;

  if (extension == ".dwf" || inputFormatOverride == 1000) {
    if (createDwfImporter().isNull()) PrintOnce("Could not create dwf importer");
    return ReportMissingDatabase(inputPath);
  }
  if (extension == ".pdf" && outputFormatCode == 1007) {
    if (!dv::copyWholeFile(ToUtf8(inputPath), ToUtf8(outputName))) {
      PrintOnce("Error copying Input PDF file to Output PDF File");
      return kConverterPdfCopyFailed;
    }
    // The output is complete: the conversion proper has nothing left to do and
    // the run ends as a success.
    conversionDone = true;
    return kConverterOk;
  }
  if (extension == ".pdf") {
    PrintOnce("Could not create PDF importer");
    return ReportMissingDatabase(inputPath);
  }
  if (extension == ".dgn" || extension == ".pcf" || inputFormatOverride == 1021) {
    if (services.baseFindFile(inputPath).isEmpty()) {
      PrintErrorOdString("Input DGN File Does Not Exist", inputPath);
      return -1;
    }
    if (createDgnImporter().isNull()) PrintOnce("Could not create DGN Importer");
    return -1;
  }
  if (IsRasterExtension(extension)) {
    conversionDone = true;
    return ConvertRasterInput(inputPath) ? kConverterOk : kConverterStop;
  }
  if (extension == ".dwg" || extension == ".dxf") {
    inputFormatCode = extension == ".dwg" ? 1013 : 1014;
    PrintTrace("Read input DWG/DXF file");
    // Drawings are not read by this build: the run ends here with a failure.
    PrintOnceOdString("Reading DWG and DXF drawings is not available in this build", inputPath);
    return kConverterStop;
  }
  // Any other input ends the run: say so, so that a failure is never silent.
  PrintOnceOdString("Input file type is not supported", inputPath);
  return kConverterUnknownExtension;
}

int Converter::ReportMissingDatabase(const OdString& inputPath) {
  if (!currentDatabase) {
    PrintOnceOdString("Error reading input file. Check that it exists.", inputPath);
    return kConverterStop;
  }
  PrintOnceOdString("Input File Name", inputPath);
  SetInputFileName(inputPath);
  return kConverterOk;
}

// ---- conversion -----------------------------------------------------------------------

int Converter::StartConversion() {
  if (TraceRequested()) WriteConsoleText("Start Conversion\n");
  if (!inputReady) return kConverterNotReady;
  if (conversionDone) return kConverterOk;
  if (!currentDatabase) {
    PrintOnce("No valid Input File");
    return kConverterNoDatabase;
  }
  switch (outputFormatCode) {
    case 2000:
    case 2001:
    case 2002:
    case 2003:
    case 2101:
    case 2102:
    case 2103:
    case 1007:
    case 1016:
    case 1017:
    case 1018:
    case 1019:
    case 1013:
    case 1014:
      PrintOnceInt("Output device not available for format", outputFormatCode);
      return kConverterNoOutputDevice;
    default:
      PrintOnceInt("Unsupported Output Format", outputFormatCode);
      return kConverterUnsupportedFormat;
  }
}

// ---- raster input --------------------------------------------------------------------

bool Converter::ConvertRasterInput(const OdString& inputPath) {
  int code = outputFormatCode;
  FREE_IMAGE_FORMAT direct = DirectRasterFormat(code);
  if (code != 1007 && code != 1016 && code != 1017 && direct == FIF_UNKNOWN) {
    PrintOnce("Output Format Not Supported for Direct Raster Conversion");
    return false;
  }
  std::string output = ToUtf8(outputName);
  OdString found = HostServices().findFile(inputPath);
  if (found.isEmpty()) {
    PrintErrorOdString("Input Raster File Not Found", inputPath);
    return false;
  }
  std::string source = ToUtf8(found);

  if (direct != FIF_UNKNOWN) {
    FIBITMAP* bitmap = LoadRasterFile(source);
    if (!bitmap) {
      PrintOnceText("Error loading or converting raster file", source);
      return false;
    }
    bool ok = SaveRasterFile(bitmap, output, false, direct);
    FreeImage_Unload(bitmap);
    // The input was read: a failure here is the output's.
    if (!ok) PrintOnceString("Unable to write raster file", output);
    return ok;
  }

  // The image is decoded and re-encoded as PNG in a temporary file, never beside
  // the output (where it could replace a file of the user's); the user's own
  // image is never written or deleted.
  std::string png = dv::createTemporaryFile(".png");
  if (png.empty()) {
    PrintOnce("Unable to create a temporary file");
    return false;
  }
  bool ok = ConvertRasterFileToPng(source, png);
  if (ok && code == 1007) {
    ok = WriteRasterPdf(png, output);
  } else if (ok) {
    // The layer of the SVG document is named after the input's base name.
    std::string layerSource = ToUtf8(found);
    if (code == 1016) {
      std::string svg = output;
      // An SVG output named ".svgz" is written as ".svg", whatever the case.
      std::string lower = Utf16ToUtf8(LowerText(Utf8ToUtf16(output)));
      for (size_t p = lower.find(".svgz"); p != std::string::npos; p = lower.find(".svgz", p + 4)) {
        svg.replace(p, 5, ".svg");
        lower.replace(p, 5, ".svg");
      }
      if (AllMessagesRequested()) {
        WriteConsoleText("Temporary File: " + svg + "\n");
        WriteConsoleText("Compressed File: " + svg + "\n");
      }
      ok = WriteRasterSvg(png, svg, RasterLayerName(layerSource));
      if (!ok) PrintOnceString("Unable to write SVG file", svg);
    } else {
      std::string svg = dv::createTemporaryFile(".svg");
      if (AllMessagesRequested()) {
        WriteConsoleText("Temporary File: " + svg + "\n");
        WriteConsoleText("Compressed File: " + output + "\n");
      }
      ok = !svg.empty() && WriteRasterSvg(png, svg, RasterLayerName(layerSource));
      if (!ok) PrintOnceString("Unable to write SVG file", svg);
      if (ok) ok = GzipInto(svg, output);
      if (!svg.empty()) std::remove(svg.c_str());
    }
  }
  std::remove(png.c_str());
  return ok;
}

bool Converter::ConvertRasterFileToPng(const std::string& source, const std::string& png) {
  FIBITMAP* bitmap = LoadRasterFile(source);
  bool ok = false;
  if (bitmap) {
    int depth = static_cast<int>(FreeImage_GetBPP(bitmap));
    bool standard = FreeImage_GetImageType(bitmap) == FIT_BITMAP;
    ok = SaveRasterFile(bitmap, png, standard && depth >= 24, FIF_PNG);
    FreeImage_Unload(bitmap);
  }
  if (!ok) PrintOnceText("Error loading or converting raster file", source);
  return ok;
}

bool Converter::WriteRasterPdf(const std::string& pngPath, const std::string& pdfPath) {
  int width = 0, height = 0;
  if (!GetRasterImageSize(pngPath, width, height) || width <= 0 || height <= 0) return false;
  int limitedWidth = 0, limitedHeight = 0;
  LimitImageSize(width, height, 14380, limitedWidth, limitedHeight);

  double pageWidth = limitedWidth + 20.0, pageHeight = limitedHeight + 20.0;
  double x = 10, y = 10, w = limitedWidth, h = limitedHeight;
  bool landscape = paperOrientation == 1 || (paperOrientation == -1 && width > height);
  double first = 0, second = 0;
  if (PaperSizeInPoints(paperSizeCode, landscape ? 1 : 0, first, second)) {
    pageWidth = first;
    pageHeight = second;
    double scaleX = pageWidth / width, scaleY = pageHeight / height;
    double s = scaleX < scaleY ? scaleX : scaleY;
    w = width * s;
    h = height * s;
    x = (pageWidth - w) / 2;
    y = (pageHeight - h) / 2;
  }

  dv::PdfDocument document;
  document.setPageDimensions(pageWidth, pageHeight);
  document.setOrigin(1);
  if (document.addImageFromFile(pngPath) == 0) {
    PrintOnceString("Unable to load image", pngPath);
    return false;
  }
  document.drawImage(x, y, w, h);
  if (!document.saveToFile(pdfPath)) {
    PrintOnceString("Unable to write PDF file", pdfPath);
    return false;
  }
  return true;
}
