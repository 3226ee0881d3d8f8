// The workspace file: external-reference folders appended to the xref path.
#include <fstream>

#include "converter/ConsoleOutput.h"
#include "converter/FrontEnd.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

int CONVERTER_SETTINGS::ReadWorkspaceFile() {
  if (workspaceFile.isEmpty()) return 0;
  static const std::string serverMarker = "MS_RFDIR > (your server path)\\";
  static const std::string folderMarker = "MS_RFDIR > ";
  std::string server = ToUtf8(serverPath);
  if (!server.empty() && server.back() != '\\' && server.back() != '/') server += "\\";
  PrintVerboseOdString("WorkspaceFile", workspaceFile);
  std::string name = ToUtf8(workspaceFile);
  std::ifstream in;
  if (IsRegularFile(name)) in.open(FileSystemPath(name));
  if (!in.is_open()) {
    PrintMessageOnceWithText("Error Opening Workspace File", name);
    return 0;
  }
  std::string line;
  std::u16string xref = U16(xrefPath);
  while (std::getline(in, line)) {
    Trim(line);
    if (line.empty()) {
      xrefPath = OdStr(xref);
      return 0;
    }
    if (line[0] == '#') continue;
    size_t s = line.rfind(serverMarker);
    if (s != std::string::npos) {
      if (server.empty()) {
        PrintMessageOnce("Server Path Not Defined");
        continue;
      }
      line.replace(s, serverMarker.size(), server);
    } else {
      size_t f = line.rfind(folderMarker);
      if (f == std::string::npos) continue;
      line.erase(f, folderMarker.size());
    }
    xref += u';';
    xref += Utf8ToUtf16(line);
    PrintVerboseText("Add to XREF Path", line);
  }
  if (in.bad()) PrintMessageOnceWithText("Error while reading workspace file", name);
  xrefPath = OdStr(xref);
  return 0;
}
