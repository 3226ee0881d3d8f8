#pragma once
// The state of one converter run: the switches the options set, the values the
// hand-over gives the engine, what the console remembers and what the output devices
// share. The program uses one for its whole run; every converter test runs in a fresh
// one (RunContextScope), so that no test sees what another left behind.

#include <fstream>
#include <string>
#include <vector>

#include "converter/BlockAttributes.h"
#include "converter/DeviceState.h"
#include "sdk/runtime/base/OdString.h"

class OdDbDatabase;
class TRANS_BASE2;

// Named text variable written by the "Variables" section of a JSON document.
struct VARIABLE_ENTRY {
  std::string prefix;
  std::string name;
  std::string value;
  double number = 0.0;
};

struct RunContext {
  // ---- switches of the options ----------------------------------------------------
  bool verbose = false;            // VERBOSE and TRACE: trace lines print
  bool debug = false;              // DEBUG: once-only lines print every time
  bool clean = false;              // CLEAN
  bool t2m = false;                // T2M
  bool compareAttributes = false;  // COMPAREATTR
  bool sameSi = false;             // SAMESI
  bool efr = false;                // EFR
  bool unicodeFileNames = false;   // UnicodeFileName and ufn
  bool lwText = false;             // LWTEXT
  std::string duplicatePostfix = "_Dupe_%DCNT";
  std::vector<VARIABLE_ENTRY> variables;  // the "Variables" of JSON documents

  // ---- console ---------------------------------------------------------------------
  std::vector<std::string> printedMessages;  // lines printed once
  OdString criticalErrorsLogDirectory;
  std::ofstream criticalErrorsLog;  // opened by the first entry
  std::ofstream converterLog;       // the console's output while a log file is set

  // ---- the program -----------------------------------------------------------------
  std::string programDirectory;  // folder of the program file with its trailing separator
  OdString programPath;          // full path of the program file

  // ---- values the hand-over sets for the engine's drawing code ---------------------
  int colorQuantizationLevel = 3;
  bool allLayers = false;
  OdString attributeNameText;
  std::vector<OdString> attributeNames;
  std::vector<std::string> ignoredBlockNames;         // blocks the entity drawing code ignores
  std::vector<BlockAttributeRecord> blockAttributes;  // in the order the records were filed

  // ---- the engine ------------------------------------------------------------------
  OdDbDatabase* currentDatabase = nullptr;  // null until a drawing reader fills it
  bool repositoryMode = false;
  bool inputWasPdf = false;
  bool inputWasDwf = false;
  bool inputWasDgn = false;
  // Cleared when the raster input is itself a PNG, so the SVG wrapper never deletes
  // the user's file.
  bool deletePngAfterUse = true;
  OdString primaryFontFolder;  // the first folder given to the font list since it was last set

  // ---- output devices --------------------------------------------------------------
  devsvc::WalkerState walker;
  devsvc::EngineState engine;
  DeviceGlobals devices;
  TRANS_BASE2* currentDevice = nullptr;  // the one device of the run
};

// The run in force.
RunContext& CurrentRun();

// Puts a run in force for its lifetime (a fresh one unless given) and then restores
// the one before.
class RunContextScope {
public:
  RunContextScope();
  explicit RunContextScope(RunContext& run);
  ~RunContextScope();
  RunContextScope(const RunContextScope&) = delete;
  RunContextScope& operator=(const RunContextScope&) = delete;

  RunContext& run() { return *run_; }

private:
  RunContext own_;
  RunContext* run_;
  RunContext* previous_;
};
