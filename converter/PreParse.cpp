// The command-line pre-parse: arguments become option tokens in order, the
// input and output files are taken, and every other option goes to the parser.
#include <cstdlib>

#include "converter/ConsoleOutput.h"
#include "converter/FrontEnd.h"
#include "converter/ValueParsing.h"
#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"
#include "converter/PathText.h"
#include "platform/DvCaseFold.h"

void SplitOptionArgument(std::u16string text, std::u16string& name, std::u16string& value, int& number) {
  value.clear();
  size_t eq = text.find(u'=');
  if (eq == std::u16string::npos) {
    name = text;
    return;
  }
  name = text.substr(0, eq);
  value = text.substr(eq + 1);
  while (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') value = value.substr(1, value.size() - 2);
  if (dv::equalsIgnoreCase(value, u"ON") || dv::equalsIgnoreCase(value, u"TRUE")) {
    number = 1;
    value.clear();
  } else if (dv::equalsIgnoreCase(value, u"OFF") || dv::equalsIgnoreCase(value, u"FALSE")) {
    number = 0;
    value.clear();
  } else if (!value.empty() && value.find_first_not_of(u".-0123456789") == std::u16string::npos) {
    // Read at full 32 bits: -WIDTH=40000 stays 40000.
    number = value.find(u'.') == std::u16string::npos ? ReadLeadingInt(value) : 0;
  }
}

void NormaliseFolderPath(std::u16string& path) {
  if (path.empty()) return;
  size_t back = path.rfind(u'\\');
  size_t slash = path.rfind(u'/');
  // "/" is this platform's separator; a backslash is kept where the text already uses it.
  char16_t separator = (back != std::u16string::npos && (slash == std::u16string::npos || back > slash)) ? u'\\' : u'/';
  while (!path.empty() && path.back() == u' ') path.pop_back();
  if (path.empty()) return;
  char16_t last = path.back();
  if (last == u'/' || last == u'\\') return;
  if (last == u'"' || last == u'\'') path.pop_back();
  path.push_back(separator);
}

void NormaliseFolderPath(OdString& path) {
  std::u16string p = U16(path);
  NormaliseFolderPath(p);
  path = OdStr(p);
}

static bool StartsWithDash(const std::u16string& t) {
  return !t.empty() && t[0] == u'-';
}

namespace {
const std::u16string kEndMarker = u" ";

// Every argument decoded ("%20" and the other escapes of URLs, a leading dash as
// typographers write it), followed by the end marker.
std::vector<std::u16string> DecodeArguments(int argc, const OdString* argv) {
  std::vector<std::u16string> tokens;
  for (int i = 1; i < argc; ++i) {
    std::u16string t = U16(argv[i]);
    t = ReplaceAll(t, u"%20", u" ");
    static const char16_t* codes[][2] = {{u"%21", u"!"}, {u"%22", u"\""}, {u"%23", u"#"},
                                         {u"%24", u"$"}, {u"%25", u"%"},  {u"%26", u"&"},
                                         {u"%27", u"'"}, {u"%28", u"("},  {u"%29", u")"}};
    for (const auto& c : codes) t = ReplaceAll(t, c[0], c[1]);
    if (!t.empty() && (t[0] == 0x2013 || t[0] == 0x2014)) t[0] = u'-';
    tokens.push_back(t);
  }
  tokens.push_back(kEndMarker);
  return tokens;
}

// Positional input, output and format become options.
void NamePositionalArguments(std::vector<std::u16string>& tokens) {
  const size_t n = tokens.size() - 1;
  if (n == 0 || tokens[0].empty()) throw std::out_of_range("invalid string position");
  if (!StartsWithDash(tokens[0])) {
    tokens[0] = u"-i=" + tokens[0];
    if (n > 1 && !StartsWithDash(tokens[1])) {
      tokens[1] = u"-o=" + tokens[1];
      // The usage line's third word is the format: "in.dwg out.svg svg".
      if (n > 2 && !StartsWithDash(tokens[2]) && !tokens[2].empty()) tokens[2] = u"-F=" + tokens[2];
    }
  }
}

// Loose values are attached to the option before them; blanks written as "%20"
// become blanks. Separators stay as given: "/" is this platform's separator, and "\"
// is mapped to "/" where a path reaches the file system.
void AttachLooseValues(std::vector<std::u16string>& tokens) {
  const size_t n = tokens.size() - 1;
  std::vector<std::u16string> attached;
  attached.reserve(tokens.size());
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && !StartsWithDash(tokens[i])) {
      attached.back() += u"=";
      attached.back() += tokens[i];
    } else {
      attached.push_back(std::move(tokens[i]));
    }
  }
  attached.push_back(kEndMarker);
  tokens.swap(attached);
  for (size_t i = 0; i + 1 < tokens.size(); ++i) tokens[i] = ReplaceAll(tokens[i], u"%20", u" ");
}

// Fields the command line always sets afresh.
void ResetCommandLineFields(CONVERTER_SETTINGS& s) {
  s.ignoreBlocks = OdString();
  s.layersOff = OdString();
  s.layersOn = OdString();
  s.handleLayers = OdString();
  s.layoutName = OdString();
  s.inputFile = OdString();
  s.outputFile = OdString();
  s.csvFileName = OdString();
  s.spaceMode = 0;
  s.defaultFont = OdStr(u"ARIAL");
  s.defaultItalicFont = OdStr(u"ARIALI");
  s.unicodeLanguage = 0;
}

// Paths take this platform's separator here, once: every check and every write after
// this point sees the same path. An output named by nothing is an error.
void NormaliseGivenPaths(CONVERTER_SETTINGS& s, bool outputGiven) {
  for (OdString* path : {&s.inputFile, &s.outputFile, &s.inputDirectory, &s.outputDirectory})
    *path = OdStr(ReplaceAll(U16(*path), u"\\", u"/"));
  // An output named by nothing (an empty argument, or "-O" as the last argument,
  // which takes the end marker) cannot be written.
  if (outputGiven && U16(s.outputFile).find_first_not_of(u' ') == std::u16string::npos && s.commandLineError.empty())
    s.commandLineError = "ERROR: No Output File Name given";
}

// Batch folders: input and output folders, and file names without folders.
void UseBatchFolders(CONVERTER_SETTINGS& s) {
  std::u16string in = U16(s.inputDirectory), inFile = U16(s.inputFile);
  if (in.empty()) in = inFile;
  int sep = LastPathSeparator(in);
  if (sep >= 0) in.resize(static_cast<size_t>(sep + 1));
  sep = LastPathSeparator(inFile);
  if (!inFile.empty() && sep >= 0) inFile = inFile.substr(static_cast<size_t>(sep + 1));
  std::u16string out = U16(s.outputDirectory), outFile = U16(s.outputFile);
  if (out.empty())
    out = in;
  else if ((sep = LastPathSeparator(out)) >= 0)
    out.resize(static_cast<size_t>(sep + 1));
  sep = LastPathSeparator(outFile);
  if (!outFile.empty() && sep >= 0) outFile = outFile.substr(static_cast<size_t>(sep + 1));
  s.inputDirectory = OdStr(in);
  s.inputFile = OdStr(inFile);
  s.outputDirectory = OdStr(out);
  s.outputFile = OdStr(outFile);
}
}  // namespace

int CONVERTER_SETTINGS::PreParseCommandLine(int argc, const OdString* argv) {
  std::vector<std::u16string> tokens = DecodeArguments(argc, argv);
  NamePositionalArguments(tokens);
  AttachLooseValues(tokens);
  ResetCommandLineFields(*this);
  bool inputGiven = false, outputGiven = false;
  ApplyOptionTokens(tokens, inputGiven, outputGiven);
  NormaliseGivenPaths(*this, outputGiven);
  // The output name is derived from the input, unless a JSON document named one.
  if (inputGiven && !outputGiven && outputFile.isEmpty())
    DeriveOutputFileName(outputFormat, inputFile, outputFile, inputDirectory, outputDirectory, true);
  if (processSubdirectories) UseBatchFolders(*this);
  // The plot style table may come from the environment.
  if (ctbFileName.isEmpty()) {
    if (const char* env = std::getenv("CTBFILE")) ctbFileName = FromUtf8(env);
  }
  return 0;
}

// The options in order: input and output files, the reset and help options here,
// every other option through the option parser.
void CONVERTER_SETTINGS::ApplyOptionTokens(const std::vector<std::u16string>& tokens, bool& inputGiven,
                                           bool& outputGiven) {
  const size_t n = tokens.size() - 1;
  for (size_t b = 0; b < n; ++b) {
    const std::u16string& token = tokens[b];
    if (token.empty() || (token[0] != u'-' && token[0] != u'/' && token[0] != u'\\')) continue;
    std::u16string text = token.substr(1);
    std::u16string name, value;
    int number = 0;
    SplitOptionArgument(text, name, value, number);
    if (dv::equalsIgnoreCase(name, u"I") || dv::equalsIgnoreCase(name, u"O")) {
      std::u16string file;
      // "-O" alone takes the next token; "-O=" (an empty argument in the output's
      // place) names nothing and leaves the next token alone.
      if (text.size() < 2) {
        file = b + 1 < tokens.size() ? tokens[b + 1] : kEndMarker;
        ++b;
      } else {
        file = text.substr(2);
      }
      if (dv::equalsIgnoreCase(name, u"I")) {
        inputFile = OdStr(file);
        inputGiven = true;
      } else {
        outputFile = OdStr(file);
        outputGiven = true;
      }
    } else if (dv::equalsIgnoreCase(name, u"STAMP")) {
      // consumed here
    } else if (dv::equalsIgnoreCase(name, u"Z")) {
      inputDirectory = OdString();
      outputDirectory = OdString();
      spaceMode = 0;
      colorMode = 0;
      outputVersion = 4;
      margin = 0;
      orientation = -1;
      inputUnits = 0;
      outputFormat = kFormatDwf;
      precision = 2;
      processSubdirectories = false;
      width = 1000;
      height = 1000;
      dpi = 0;
    } else if (dv::equalsIgnoreCase(name, u"?")) {
      PrintOptionHelp();
      helpPrinted = true;
    } else {
      rawOption_ = text;
      ApplyCommandLineOption(name, number, value);
      rawOption_.clear();
    }
  }
}
