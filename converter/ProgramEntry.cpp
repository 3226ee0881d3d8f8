// The run sequence of the converter: start-up, settings, path checks, banner,
// hand-over to the conversion engine, shut-down and exit status.
#include "converter/ProgramEntry.h"
#include "converter/PathText.h"
#include "platform/DvCaseFold.h"

#include <chrono>
#include <clocale>
#include <iostream>
#include <sstream>

#include "converter/ConsoleOutput.h"
#include "converter/Converter.h"
#include "platform/DvConsole.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"
#include "converter/EngineModules.h"
#include "converter/FrontEnd.h"
#include "converter/HostServices.h"
#include "converter/RunInfo.h"
#include "converter/RunContext.h"

#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/base/OdAssertHook.h"
#include "sdk/runtime/base/OdError.h"
#include "graphics/gi/GiInitClasses.h"
#include "sdk/runtime/services/RxInit.h"
#include "converter/FrontEndText.h"

namespace {
// The system services handed to the SDK runtime.
ExSystemServices& SystemServices() {
  static OdStaticRxObject<ExSystemServices> services;
  return services;
}

const std::string kRule(75, '=');

std::u16string CleanQuotedPath(std::u16string p) {
  while (!p.empty() && p.front() == u'"') p.erase(0, 1);
  while (!p.empty() && p.back() == u'"') p.pop_back();
  return ReplaceAll(p, u"//", u"/");
}

// Writable test of the file system (the path's "\" taken as "/"). An entry
// without any write permission bit counts as read-only, also for the superuser.
bool Writable(const std::string& path) {
  return dv::isWritableEntry(FileSystemPath(path));
}

void PrintBanner() {
  std::cout << kRule << std::endl;
  std::cout << std::string(22, ' ') << "Drafvane 2023 " << dv::kVersionText << std::endl;
  std::cout << "Drawing converter for SVG, PDF, raster images and drawing files." << std::endl;
  std::cout << "Copyright (c) the Drafvane developers. All rights reserved." << std::endl;
  std::cout << std::endl;
  std::cout << "Reports and questions: see the documentation of this build." << std::endl;
  std::cout << kRule << std::endl;
}

void SetProgramLocation(const OdString& argument0) {
  // The program's own path comes from the system; argument 0 is the fallback.
  std::string exe = dv::programPath();
  if (exe.empty()) exe = ToUtf8(argument0);
  CurrentRun().programPath = FromUtf8(exe);
  CurrentRun().programDirectory = exe;
}

// Runs the converter branch; returns the exit status.
int RunConverterBranch(CONVERTER_SETTINGS& settings, const OdString& logFileName) {
  Converter converter;
  HandOverSettings(converter, settings, logFileName);
  if (settings.GetRedline()) {
    // Adding a redline annotation to a PDF is not available in this build:
    // the redline step fails, which redline mode reports with status 0.
    PrintMessageOnce("Redline annotation is not available in this build");
    return 0;
  }
  converter.inputReady = true;
  int prepared = converter.PrepareInput(settings.GetInputFile());
  if (prepared != 0) return FailureExitStatus(prepared);
  if (settings.GetMysqlMode()) PrintVerbose("Start MySQL Conversion");
  int converted = converter.StartConversion();
  converter.ReleaseAfterConversion(false);
  if (converted != 0) return FailureExitStatus(converted);
  return 0;
}

// A DWG or DXF input whose version cannot be read ends the run with its code.
int CheckDrawingVersion(const CONVERTER_SETTINGS& settings) {
  OdString dir, base, ext;
  SplitPath(settings.GetInputFile(), dir, base, ext);
  std::u16string extension = U16(ext);
  if (dv::equalsIgnoreCase(extension, u"dwg") || dv::equalsIgnoreCase(extension, u"dxf")) {
    int version = DetectDrawingVersion(settings.GetInputFile());
    if (version < 0) return version;
  }
  return 0;
}

// An output that exists must be a file that can be rewritten; a new one needs a
// writable folder.
int CheckOutputWritable(const CONVERTER_SETTINGS& settings) {
  std::string outputText = ToUtf8(settings.GetOutputFile());
  int err = 0;
  if (PathExists(outputText, err)) {
    // A folder of that name cannot be rewritten as the output file either.
    // Neither is an entry that is no regular file, FIFO or character device
    // (a socket, a block device): it is never replaced.
    const dv::OutputKind kind = dv::outputKind(FileSystemPath(outputText));
    if (kind == dv::OutputKind::kRefused && !DirectoryExists(settings.GetOutputFile()))
      PrintMessageOnceWithText("The output is not a regular file, FIFO or character device", outputText);
    if (kind == dv::OutputKind::kRefused || !Writable(outputText) || DirectoryExists(settings.GetOutputFile())) {
      PrintMessageOnceWithText(
          "Can not rewrite output file. Check if file is in use or directory permissions don't allow write",
          outputText);
      return -668;
    }
  } else {
    std::string outDir, outBase, outExt;
    SplitPath(outputText, outDir, outBase, outExt);
    while (!outDir.empty() && outDir.front() == '"') outDir.erase(0, 1);
    while (!outDir.empty() && (outDir.back() == '"' || outDir.back() == '/' || outDir.back() == '\\'))
      outDir.pop_back();
    if (outDir.empty())
      outDir.push_back(!outputText.empty() && (outputText[0] == '/' || outputText[0] == '\\') ? '/' : '.');
    if (!Writable(outDir)) {
      PrintMessageOnceWithText("Can not write to output directory. Check directory permissions", outDir);
      return -669;
    }
  }
  return 0;
}

// The critical errors log beside the output, the converter log's name, and the input
// itself: a missing input ends the run with -666 (after the log entry).
int PrepareLogsAndCheckInput(const CONVERTER_SETTINGS& settings, OdString& logFileName) {
  SetCriticalErrorsLogDirectory(settings.GetOutputFile());
  if (CurrentRun().debug) CheckPath(ToUtf8(settings.GetOutputFile()), true);

  bool inputMissing = false;
  if (!FileExists(settings.GetInputFile())) {
    if (LogCriticalErrorForPath(settings.GetInputFile(), "Input File Does Not Exist"))
      PrintVerboseOdString("ERROR: Input File Does Not Exist, stopping conversion", settings.GetInputFile());
    inputMissing = true;
  }
  if (settings.GetCreateLog()) {
    logFileName = ConverterLogFileName(settings);
    if (inputMissing)
      PrintVerboseOdString("ERROR: Input File Does Not Exist, stopping conversion", settings.GetInputFile());
  }
  return inputMissing ? -666 : 0;
}

// The input's folder, tested after its quote characters were removed.
int CheckInputFolder(const CONVERTER_SETTINGS& settings) {
  OdString cleanDir, base, ext;
  SplitPath(settings.GetInputFile(), cleanDir, base, ext);
  if (!cleanDir.isEmpty() && !DirectoryExists(cleanDir)) {
    PrintPathOnce("Output Directory Does Not Exist", cleanDir);
    return -667;
  }
  return 0;
}

// Drawing inputs printed to PDF need the drawing readers and importers.
int CheckPrintingBranch(const CONVERTER_SETTINGS& settings) {
  OdString dir, base, ext;
  SplitPath(settings.GetInputFile(), dir, base, ext);
  std::u16string extension = U16(ext);
  bool printingBranch = false;
  for (const char16_t* e : {u"dwf", u"dgn", u"pcf", u"dwg", u"dxf"})
    if (dv::equalsIgnoreCase(extension, e)) printingBranch = true;
  if (printingBranch && settings.GetOutputFormat() == kFormatPdf) {
    PrintMessageOnce("PDF printing of drawing files is not available in this build");
    return -1;
  }
  return 0;
}

// Closes the SDK and prints the elapsed time and the closing line.
void FinishRun(std::chrono::steady_clock::time_point start) {
  PrintVerbose("Close GS Library");
  odGsUninitModule();
  PrintVerbose("Close TG Library");
  odSdkUninitialize();

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ostringstream line;
  line << "Elapsed Time: " << seconds << " seconds";
  ConsoleLine("");
  ConsoleLine(line.str());
  PrintVerbose("\nDone.\n");
}

int Run(int argc, const OdString* argv, int& exitStatus, std::chrono::steady_clock::time_point start) {
  CONVERTER_SETTINGS settings;
  settings.ResetToDefaults();
  settings.PreParseCommandLine(argc, argv);
  if (!settings.commandLineError.empty()) {
    ConsoleLine(settings.commandLineError);
    return 1;
  }
  // A request for help without an input: its text is printed and nothing is converted.
  if (settings.helpPrinted && settings.GetInputFile().isEmpty()) return 0;
  if (int version = CheckDrawingVersion(settings)) return version;

  settings.SetInputFile(OdStr(CleanQuotedPath(U16(settings.GetInputFile()))));
  settings.SetOutputFile(OdStr(CleanQuotedPath(U16(settings.GetOutputFile()))));
  if (int status = CheckOutputWritable(settings)) return status;
  OdString logFileName;
  if (int status = PrepareLogsAndCheckInput(settings, logFileName)) return status;

  if (settings.quiet == 0) PrintBanner();
  for (int i = 1; i < argc; ++i) PrintVerboseText("Parameter #" + std::to_string(i), ToUtf8(argv[i]));
  if (int status = CheckInputFolder(settings)) return status;
  settings.ReadWorkspaceFile();
  if (int status = CheckPrintingBranch(settings)) return status;

  int status = RunConverterBranch(settings, logFileName);
  if (settings.GetRedline() || status != 0) return status;
  FinishRun(start);

  exitStatus = 0;
  CloseCriticalErrorsLog();
  PrintMessageOnce("\nDrafvane Finished Successfully\n");
  return 0;
}
}  // namespace

int FailureExitStatus(int engineCode) {
  // An exit status is read modulo 256: a code whose low byte is 0 would look like success.
  if ((engineCode & 0xFF) == 0) return 1;
  return engineCode;
}

OdString ConverterLogFileName(const CONVERTER_SETTINGS& settings) {
  std::u16string name = U16(settings.GetLogFileName());
  if (name.empty()) name = U16(settings.GetOutputFile());
  if (name.empty()) name = U16(settings.GetInputFile());
  std::u16string ext = U16(GetFileExtension(OdStr(name)));
  if (ext.empty()) {
    name += u".log";
  } else {
    std::u16string tail = u"." + ext;
    if (!name.empty() && name.back() == u'"') name.pop_back();
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      name.replace(name.size() - tail.size(), tail.size(), u".log");
    else
      name += u".log";
  }
  // The log never overwrites the input or the output.
  while (name == U16(settings.GetInputFile()) || name == U16(settings.GetOutputFile())) name += u".log";
  return OdStr(name);
}

void AssertionHandler(const char* expression, const char* fileName, int lineNumber) {
  if (!CurrentRun().debug) return;
  std::cout << "\nAssertion Failed: " << expression << "\nfile: " << fileName << "\nline: " << lineNumber << "\n"
            << std::flush;
}

void odSdkInitialize(OdRxSystemServices* services) {
  odgiSupplyRootClasses();
  odrxInitRuntime(services);
}

// Raises eNotInitializedYet when there is no initialisation to end.
void odSdkUninitialize() {
  odrxUninitRuntime();
}

void odGsInitModule() {
  CurrentRun().devices.gsModuleLoaded = true;
}
void odGsUninitModule() {
  CurrentRun().devices.gsModuleLoaded = false;
}

bool RecalculateExtents(DrawingExtents& e, double b1MinX, double b1MinY, double b1MinZ, double b1MaxX, double b1MaxY,
                        double b1MaxZ, double b2MinX, double b2MinY, double b2MinZ, double b2MaxX, double b2MaxY,
                        double b2MaxZ) {
  bool valid = e.maxX >= e.minX && e.maxY >= e.minY && e.maxZ >= e.minZ && b1MaxX >= b1MinX && b1MaxY >= b1MinY &&
               b1MaxZ >= b1MinZ && b2MaxX >= b2MinX && b2MaxY >= b2MinY && b2MaxZ >= b2MinZ && b1MaxX - b1MinX > 0 &&
               b1MaxY - b1MinY > 0;
  if (!valid) {
    PrintMessageOnce("Unable to Recalculate DWG Extents");
    return false;
  }
  double sx = (e.maxX - e.minX) / (b1MaxX - b1MinX);
  double sy = (e.maxY - e.minY) / (b1MaxY - b1MinY);
  DrawingExtents r = e;
  if (b2MinX - b1MinX < 0) r.minX = e.minX + sx * (b2MinX - b1MinX);
  if (b2MinY - b1MinY < 0) r.minY = e.minY + sy * (b2MinY - b1MinY);
  if (b2MaxX - b1MaxX > 0) r.maxX = e.maxX + sx * (b2MaxX - b1MaxX);
  if (b2MaxY - b1MaxY > 0) r.maxY = e.maxY + sy * (b2MaxY - b1MaxY);
  r.minZ = 0;
  r.maxZ = 0;
  e = r;
  return true;
}

void SetIgnoredBlockNames(OdString names) {
  SplitTextByString(CurrentRun().ignoredBlockNames, ";", ToUtf8(names));
}

int wmain(int argc, const OdString* argv) {
  auto start = std::chrono::steady_clock::now();
  SelectConsoleFont();
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  SetProgramLocation(argc > 0 ? argv[0] : OdString());

  if (argc < 2) {
    PrintMessageOnce(std::string(dv::kUsageLine) + "\n");
    return 1;
  }
  int sep = LastPathSeparator(CurrentRun().programDirectory);
  if (sep >= 1)
    CurrentRun().programDirectory.resize(static_cast<size_t>(sep + 1));
  else
    CurrentRun().programDirectory.clear();

  odSetAssertCallback(AssertionHandler);
  odSdkInitialize(&SystemServices());
  HostServices().disableOutput(true);
  odGsInitModule();
  // Registered last: modules loaded while the SDK starts do not see the map.
  odrxRegisterStaticModuleMap(ConverterStaticModuleMap());

  int exitStatus = 1;
  try {
    return Run(argc, argv, exitStatus, start);
  } catch (const OdError& e) {
    ConsoleLine("Exception Caught: " + ToUtf8(e.description()));
  } catch (const JsonParameterError& e) {
    ConsoleLine(std::string("Error: ") + e.what());
  } catch (...) {
    PrintMessageOnce("\nUnknown Exception Caught\n");
  }
  return exitStatus;
}
