#include "converter/ReportFolder.h"

#include <cstdlib>

#include "converter/RunContext.h"
#include "platform/DvSystem.h"

std::string ReportDirectory() {
  std::string dir = CurrentRun().engine.programDirectory;
  if (dir.empty()) {
    std::string exe = dv::programPath();
    size_t p = exe.rfind('/');
    dir = p == std::string::npos ? std::string() : exe.substr(0, p + 1);
  }
  if (!dir.empty() && dv::canCreateFilesIn(dir)) return dir;
  std::string state;
  if (const char* xdg = getenv("XDG_STATE_HOME"); xdg && *xdg)
    state = std::string(xdg) + "/dv2023/";
  else if (const char* home = getenv("HOME"); home && *home)
    state = std::string(home) + "/.local/state/dv2023/";
  else
    return dir;
  // Create the folder chain when missing.
  for (size_t p = 1; p < state.size(); ++p) {
    if (state[p] == '/') {
      std::string part = state.substr(0, p);
      dv::makeFolder(part, 0755);
    }
  }
  return state;
}
