// The converter's host services: the one object through which the drawing SDK
// reaches files, fonts, external references, passwords and progress. It keeps
// the two search lists (reference folders and font folders) and finds files
// along them. Folder entries keep their case (file systems here are case
// sensitive); duplicates are detected ignoring case.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sdk/runtime/streams/ExSystemServices.h"
#include "converter/FrontEndText.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxVariant.h"
#include "converter/ProgressMeters.h"

class OdDbBaseDatabase;

// What the SDK looks for.
enum FindFileHint : int {
  kDefault = 0,
  kFontFile = 1,           // any font
  kCompiledShapeFile = 2,  // SHX
  kTrueTypeFontFile = 3,
};

// The first folder given to the font list since it was last set, unchanged.

// The system services part is the runtime's (files, times, messages); the host
// part answers file lookup, passwords and progress. One static instance serves the
// run (HostServices()); it is not reference counted.
class MyServices : public ExSystemServices {
public:
  MyServices();
  ~MyServices() override;

  // ---- file lookup -----------------------------------------------------------
  OdString findFile(const OdString& name, OdDbBaseDatabase* database = nullptr, int hint = kDefault);
  // The SDK's own lookup: the named file when it exists (a "\" read as "/"), else
  // a file of the same name in that folder ignoring case; empty when none.
  OdString baseFindFile(const OdString& name) const;

  void addXrefSearchPath(const OdString& folder);
  void setXrefSearchPaths(const OdString& list);
  void buildXrefSearchPaths(const OdString& working, const OdString& input, const OdString& program);
  void addFontSearchPath(const OdString& folder);
  void setFontSearchPaths(const OdString& list);
  const std::vector<OdString>& xrefSearchPaths() const { return m_xrefSearchPaths; }
  const std::vector<OdString>& fontSearchPaths() const { return m_fontSearchPaths; }

  // ---- passwords -------------------------------------------------------------
  // Prompts on the terminal (echo off) and reads at most nine characters; the
  // password is upper-cased. False (and an empty password) when standard input is
  // no terminal or the line is empty.
  bool requestPassword(const OdString& drawingName, bool isXref, OdString& password);
  // The same, reading from an open terminal stream (tests give a stream).
  static bool readPassword(std::FILE* input, OdString& password);

  // ---- warnings ----------------------------------------------------------------
  // Every warning that reaches the host is dropped; the error forms pass their
  // description on to reportWarning.
  virtual void reportWarning(const char* group, const OdString& text);
  void reportError(const char* group, const OdError& error);
  void reportError(const OdError& error);

  // ---- progress ----------------------------------------------------------------
  // Every call switches the progress output off, whatever the flag.
  void disableOutput(bool flag);
  HostProgressMeter& progressMeter() { return m_meter; }

  OdString inputDirectory;

private:
  // The file part looked for in each folder of a search list; empty when none has it.
  OdString findAlongReferenceFolders(const std::u16string& filePart) const;
  OdString findAlongFontFolders(const std::u16string& filePart) const;

  std::vector<OdString> m_xrefSearchPaths;
  int m_xrefSearchPathCount = 0;
  std::vector<OdString> m_fontSearchPaths;
  int m_fontSearchPathCount = 0;
  HostProgressMeter m_meter;
};

// The run's host services object (also the SDK's system services).
MyServices& HostServices();
// findFile of the run's host services with no database and the default hint.
OdString HostFindFile(const OdString& name);

// Importers of DWF and DGN inputs, made by their import modules ("TD_Dwf7Import",
// "DI_VurAvavuz") when the build has them; null (and no exception) otherwise.
OdRxObjectPtr createDwfImporter();
OdRxObjectPtr createDgnImporter();

// New counted variant objects holding a number, for importer property dictionaries.
OdRxVariantPtr VariantValue(OdInt32 value);
OdRxVariantPtr VariantValue(double value);

// Joins a folder and a relative name: one leading ".." climbs one folder, a
// leading "." or separator is dropped.
void appendPathPart(OdString& base, const OdString& name);
