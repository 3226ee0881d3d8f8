#include "converter/HostServices.h"
#include "platform/DvCaseFold.h"

#include "converter/ConversionHelpers.h"
#include "converter/Converter.h"
#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"
#include "platform/DvConsole.h"
#include "platform/DvSystem.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/services/RxDynamicLinker.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

namespace {
using U = std::u16string;

U Lower(const U& s) {
  return LowerText(s);
}

bool StartsWith(const U& s, const char16_t* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The text before the last separator when that separator is at index 1 or later.
bool FolderPart(const U& path, U& folder) {
  int s = LastPathSeparator(path);
  if (s < 1) return false;
  folder = path.substr(0, static_cast<size_t>(s));
  return true;
}

// At least four characters and the fourth from the end is ".".
bool HasExtension(const U& name) {
  return name.size() >= 4 && name[name.size() - 4] == u'.';
}

bool IsRegularFile(const std::string& path) {
  return dv::isRegularFile(path);
}

void AddUnique(std::vector<OdString>& list, int& count, const U& entry, const char* traceLabel) {
  for (const OdString& e : list)
    if (dv::equalsIgnoreCase(U16(e), entry)) return;
  PrintVerboseOdString(traceLabel, OdStr(entry));
  list.push_back(OdStr(entry));
  ++count;
}

// Pieces of a ";"-separated list; a text without ";" is one piece.
std::vector<U> SplitList(const U& text) {
  std::vector<U> pieces;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(u';', start);
    pieces.push_back(text.substr(start, p == U::npos ? U::npos : p - start));
    if (p == U::npos) break;
    start = p + 1;
  }
  return pieces;
}

bool ContainsAny(const U& text, std::initializer_list<const char16_t*> parts) {
  for (const char16_t* p : parts)
    if (text.find(p) != U::npos) return true;
  return false;
}
}  // namespace

void appendPathPart(OdString& base, const OdString& name) {
  U b = U16(base);
  U n = U16(name);
  if (n.empty()) return;
  if (b.empty()) {
    base = name;
    return;
  }
  if (!IsPathSeparatorAt(b, b.size() - 1)) b.push_back(u'/');
  if (StartsWith(n, u"..")) {
    b.pop_back();
    int s = LastPathSeparator(b);
    b = s >= 0 ? b.substr(0, static_cast<size_t>(s) + 1) : U();
    n = n.size() > 3 ? n.substr(3) : U();
  } else if (StartsWith(n, u".")) {
    n = n.size() > 2 ? n.substr(2) : U();
  } else if (IsPathSeparatorAt(n, 0)) {
    n = n.substr(1);
  }
  base = OdStr(b + n);
}

MyServices::MyServices() = default;
MyServices::~MyServices() = default;

MyServices& HostServices() {
  static OdStaticRxObject<MyServices> services;
  return services;
}

OdString HostFindFile(const OdString& name) {
  return HostServices().findFile(name, nullptr, kDefault);
}

void MyServices::addXrefSearchPath(const OdString& folder) {
  U f = U16(folder);
  if (f.empty()) return;
  if (!IsPathSeparatorAt(f, f.size() - 1)) f.push_back(u'/');
  AddUnique(m_xrefSearchPaths, m_xrefSearchPathCount, f, "Add to XPath");
}

void MyServices::addFontSearchPath(const OdString& folder) {
  U f = U16(folder);
  if (f.empty()) return;
  if (CurrentRun().primaryFontFolder.isEmpty()) CurrentRun().primaryFontFolder = folder;
  if (!IsPathSeparatorAt(f, f.size() - 1)) f.push_back(u'/');
  AddUnique(m_fontSearchPaths, m_fontSearchPathCount, f, "Add to fontPath");
}

void MyServices::setXrefSearchPaths(const OdString& list) {
  m_xrefSearchPaths.clear();
  m_xrefSearchPathCount = 0;
  for (const U& piece : SplitList(U16(list))) addXrefSearchPath(OdStr(piece));
}

void MyServices::setFontSearchPaths(const OdString& list) {
  m_fontSearchPaths.clear();
  m_fontSearchPathCount = 0;
  CurrentRun().primaryFontFolder = OdString();
  for (const U& piece : SplitList(U16(list))) addFontSearchPath(OdStr(piece));
}

void MyServices::buildXrefSearchPaths(const OdString& working, const OdString& input, const OdString& program) {
  const U paths[3] = {U16(input), U16(working), U16(program)};
  for (const U& p : paths) {
    U folder;
    if (FolderPart(p, folder)) addXrefSearchPath(OdStr(folder));
  }
  // No folder at all (no user folders, no path with a folder): nothing to resolve.
  if (m_xrefSearchPaths.empty()) return;
  U first = U16(m_xrefSearchPaths.front());
  if ((!first.empty() && first[0] == u'/') || first.find(u':') != U::npos) return;  // absolute
  if (StartsWith(first, u"..") && FirstPathSeparator(first) == 2) {
    OdString entry = OdStr(first.substr(3));
    for (const U& p : paths) {
      U up;
      if (!FolderPart(p, up)) continue;
      // The folder above may be the root folder itself.
      int s = LastPathSeparator(up);
      if (s < 0) continue;
      OdString base = OdStr(up.substr(0, static_cast<size_t>(s) + 1));
      appendPathPart(base, entry);
      addXrefSearchPath(base);
    }
  } else if (StartsWith(first, u".") && FirstPathSeparator(first) == 1) {
    OdString entry = OdStr(first.substr(2));
    for (const U& p : paths) {
      int s = LastPathSeparator(p);
      if (s < 1) continue;
      OdString base = OdStr(p.substr(0, static_cast<size_t>(s) + 1));
      appendPathPart(base, entry);
      addXrefSearchPath(base);
    }
  } else {
    OdString entry = OdStr(first);
    if (!paths[0].empty()) {
      OdString base = OdStr(paths[0]);
      appendPathPart(base, entry);
      addXrefSearchPath(base);
    }
    if (!paths[1].empty()) {
      OdString base = OdStr(paths[1]);
      appendPathPart(base, entry);
      addXrefSearchPath(base);
    }
    if (!paths[2].empty()) {
      U folder;
      OdString base = OdStr(FolderPart(paths[2], folder) ? folder : paths[2]);
      appendPathPart(base, entry);
      addXrefSearchPath(base);
    }
  }
}

OdString MyServices::baseFindFile(const OdString& name) const {
  std::string path = FileSystemPath(name);
  if (path.empty()) return OdString();
  // A drive letter names a folder of another machine: never found directly.
  if (path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    return OdString();
  if (IsRegularFile(path)) return FromUtf8(path);
  // Drawings name files as Windows would: match the file name ignoring case.
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  if (fileName.empty()) return OdString();
  std::u16string wanted = Utf8ToUtf16(fileName);
  for (const std::string& entry : dv::folderEntries(folder)) {
    if (dv::equalsIgnoreCase(Utf8ToUtf16(entry), wanted)) {
      std::string candidate = (slash == std::string::npos ? std::string() : folder) + entry;
      if (IsRegularFile(candidate)) return FromUtf8(candidate);
    }
  }
  return OdString();
}

namespace {
// The name to look for along the search lists: without its folder (unless it is a
// relative name outside the REPO mode), with the extension the hint asks for when it
// has none.
std::u16string SearchName(std::u16string name, int hint) {
  int s = LastPathSeparator(name);
  if (!(StartsWith(name, u".") && !CurrentRun().repositoryMode) && s >= 0)
    name = name.substr(static_cast<size_t>(s) + 1);
  if (!HasExtension(name)) {
    if (hint == kTrueTypeFontFile)
      name += u".ttf";
    else if (hint == kCompiledShapeFile)
      name += u".shx";
  }
  return name;
}

// Which search lists a name goes along: font hints and font extensions the font
// folders, drawing and image extensions the reference folders, anything else both.
void ChooseSearchLists(const std::u16string& name, int hint, bool& references, bool& fonts) {
  U lower = Lower(name);
  references = fonts = false;
  if (hint == kFontFile || hint == kCompiledShapeFile || hint == kTrueTypeFontFile) {
    fonts = true;
  } else if (ContainsAny(lower, {u".dwg", u".dxf", u".dgn", u".jpg", u".jpeg", u".png", u".tif", u".gif", u".bmp"})) {
    references = true;
  } else if (ContainsAny(lower, {u".shx", u".ttf"})) {
    fonts = true;
  } else {
    PrintVerbose("*** No extension found");
    references = fonts = true;
  }
}
}  // namespace

OdString MyServices::findFile(const OdString& fileName, OdDbBaseDatabase* database, int hint) {
  (void)database;
  U name = U16(fileName);
  if (name.empty()) return fileName;
  if (dv::equalsIgnoreCase(name, u".ttf") || dv::equalsIgnoreCase(name, u".shx")) return OdString();
  for (size_t p = name.find(u".shx.shx"); p != U::npos; p = name.find(u".shx.shx", p)) name.replace(p, 8, u".shx");

  // The name is taken with its folder unless the REPO mode asks for the file name
  // alone.
  int s = LastPathSeparator(name);
  if (s >= 0 && CurrentRun().repositoryMode) name = name.substr(static_cast<size_t>(s) + 1);
  if (!CurrentRun().repositoryMode) {
    OdString found = baseFindFile(OdStr(name));
    if (!found.isEmpty()) return found;
  }
  PrintVerbose("-------------------------------------");

  name = SearchName(name, hint);
  PrintVerboseOdString("Checking File", OdStr(name));
  PrintVerboseText("Checking File", ToUtf8(name));
  // The system code page of file names is UTF-8: a name read back from its UTF-8
  // bytes is the name itself, so one lookup covers both forms.
  OdString found = baseFindFile(OdStr(name));
  if (!found.isEmpty()) {
    PrintVerboseOdString("File Found", found);
    return found;
  }
  PrintVerboseOdString("File Not Found", OdStr(name));
  U filePart = name;
  s = LastPathSeparator(name);
  if (!StartsWith(name, u".") && s >= 0) filePart = name.substr(static_cast<size_t>(s) + 1);

  bool searchReferences = false;
  bool searchFonts = false;
  ChooseSearchLists(name, hint, searchReferences, searchFonts);
  if (searchReferences) found = findAlongReferenceFolders(filePart);
  if (found.isEmpty() && searchFonts) found = findAlongFontFolders(filePart);
  if (!found.isEmpty()) return found;
  PrintVerboseOdString("File Not Found", OdStr(name));
  return OdString();
}

OdString MyServices::findAlongReferenceFolders(const std::u16string& filePart) const {
  for (int i = 0; i < m_xrefSearchPathCount && i < static_cast<int>(m_xrefSearchPaths.size()); ++i) {
    OdString candidate = m_xrefSearchPaths[static_cast<size_t>(i)];
    appendPathPart(candidate, OdStr(filePart));
    PrintVerboseOdString("Checking newPath", candidate);
    OdString found = baseFindFile(candidate);
    if (found.isEmpty()) {
      PrintVerboseText("Checking nPath as UTF8", ToUtf8(candidate));
      PrintVerboseOdString("Checking nPath as Unicode", candidate);
    }
    if (found.isEmpty() && !ContainsAny(filePart, {u".dwg", u".dxf", u".dgn"})) {
      for (const char16_t* ext : {u".dwg", u".dxf", u".dgn"}) {
        found = baseFindFile(OdStr(U16(candidate) + ext));
        if (!found.isEmpty()) break;
      }
    }
    if (!found.isEmpty()) {
      PrintVerboseOdString("Found XRef", found);
      return found;
    }
  }
  return OdString();
}

OdString MyServices::findAlongFontFolders(const std::u16string& filePart) const {
  PrintVerboseInt("Font Path Count", m_fontSearchPathCount);
  for (int i = 0; i < m_fontSearchPathCount && i < static_cast<int>(m_fontSearchPaths.size()); ++i) {
    PrintVerboseInt("Check Font Path Item #", i + 1);
    PrintVerboseOdString("   Path", m_fontSearchPaths[static_cast<size_t>(i)]);
    OdString candidate = m_fontSearchPaths[static_cast<size_t>(i)];
    appendPathPart(candidate, OdStr(filePart));
    PrintVerboseOdString("Checking", candidate);
    OdString found = baseFindFile(candidate);
    if (!found.isEmpty()) {
      PrintVerboseOdString("Found Font", found);
      return found;
    }
    if (!ContainsAny(filePart, {u".shx", u".ttf"})) {
      found = baseFindFile(OdStr(U16(candidate) + u".shx"));
      if (!found.isEmpty()) {
        PrintVerboseOdString("Found Font", found);
        return found;
      }
      found = baseFindFile(OdStr(U16(candidate) + u".ttf"));
      if (!found.isEmpty()) {
        PrintVerboseOdString("Found TTF Font", found);
        return found;
      }
    }
  }
  return OdString();
}

bool MyServices::readPassword(std::FILE* input, OdString& password) {
  password = OdString();
  if (!input) return false;
  // At most nine characters of the line, then one more character (the end of the
  // line, or the tenth character of a longer line); the rest stays unread.
  std::string typed;
  int taken = 0;
  bool lineEnded = false;
  while (taken < 9) {
    int c = std::fgetc(input);
    if (c == EOF || c == '\n') {
      lineEnded = true;
      break;
    }
    typed.push_back(static_cast<char>(c));
    // A character is one code point: continuation bytes join the one before.
    int next;
    while ((next = std::fgetc(input)) != EOF && (next & 0xC0) == 0x80) typed.push_back(static_cast<char>(next));
    if (next != EOF) std::ungetc(next, input);
    ++taken;
  }
  if (!lineEnded) std::fgetc(input);
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  password = OdStr(dv::upperCaseUtf16(Utf8ToUtf16(typed)));
  return !password.isEmpty();
}

bool MyServices::requestPassword(const OdString& drawingName, bool isXref, OdString& password) {
  (void)isXref;
  password = OdString();
  WriteConsoleText("Enter password to open drawing: " + ToUtf8(drawingName) + "\n");
  // Only a terminal is asked, with the typed characters not echoed.
  if (!dv::standardInputIsTerminal()) return false;
  bool haveTerminal = dv::hideInputEcho();
  bool ok = readPassword(stdin, password);
  if (haveTerminal) {
    dv::restoreInputEcho();
    WriteConsoleText("\n");
  }
  return ok;
}

void MyServices::reportWarning(const char* group, const OdString& text) {
  (void)group;
  (void)text;
}

void MyServices::reportError(const char* group, const OdError& error) {
  reportWarning(group, error.description());
}

void MyServices::reportError(const OdError& error) {
  reportWarning(nullptr, error.description());
}

namespace {
OdRxObjectPtr ImporterOf(const char* moduleName) {
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  if (!linker) return OdRxObjectPtr();
  // The import modules come with the import support of later builds; until then
  // no module of these names makes an importer.
  linker->loadModule(FromUtf8(moduleName), true);
  return OdRxObjectPtr();
}
}  // namespace

OdRxObjectPtr createDwfImporter() {
  return ImporterOf("TD_Dwf7Import");
}
OdRxObjectPtr createDgnImporter() {
  return ImporterOf("DI_VurAvavuz");
}

OdRxVariantPtr VariantValue(OdInt32 value) {
  OdRxVariantPtr v = OdRxVariant::createObject();
  v->setInt32(value);
  return v;
}

OdRxVariantPtr VariantValue(double value) {
  OdRxVariantPtr v = OdRxVariant::createObject();
  v->setDouble(value);
  return v;
}

void MyServices::disableOutput(bool flag) {
  (void)flag;
  m_meter.disableOutput();
}
