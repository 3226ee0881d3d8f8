// Operations of the converter front end shared between its files: the option
// help, the release history, the pre-parse helpers, output name derivation,
// path checks and drawing version detection.
#pragma once

#include <stdexcept>
#include <string>

#include "converter/ConverterSettings.h"

// Writes the option table to standard output; returns 0.
int PrintOptionHelp();
// Writes the release history to standard output.
void PrintProgramHistory();
// Number of rows of the option table (for tests).
int OptionHelpRowCount();

// Cuts one option text into name, number and value.
void SplitOptionArgument(std::u16string text, std::u16string& name, std::u16string& value, int& number);
// True when the command line takes the value of its format option: a format word
// (letter case and a leading "." ignored) or a format number.
bool IsOutputFormatWord(const std::u16string& value);
// Folder text: trailing blanks and one quote removed, a separator appended.
void NormaliseFolderPath(std::u16string& path);
void NormaliseFolderPath(OdString& path);

// Output path derived from the input path, the output folder and the format.
void DeriveOutputFileName(int formatCode, const OdString& inputPath, OdString& outputPath,
                          const OdString& inputDirectory, const OdString& outputDirectory, bool createFolder);
// Extension of a format code (".svg"), empty when the code has none.
const char* FormatExtension(int formatCode);

// Existence tests.
bool FileExists(const OdString& path);
bool IsRegularFile(const std::string& path);
bool DirectoryExists(const OdString& path);
bool PathExists(const std::string& path, int& errorNumber);
bool CheckPath(const std::string& path, bool report);
int ReadTextFile(const std::string& path, std::string& text);
// Release code of a DWG/DXF file (8..2018) or -2, -10, -999.
int DetectDrawingVersion(const OdString& path);

// A JSON parameter document that cannot be used: the message names the key.
class JsonParameterError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
