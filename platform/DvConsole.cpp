#include "platform/DvConsole.h"

#include <termios.h>
#include <unistd.h>

void SelectConsoleFont() {}

namespace dv {
namespace {
termios gSavedInput{};
bool gInputHidden = false;
}  // namespace

bool standardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

bool hideInputEcho() {
  if (gInputHidden) return true;
  if (::tcgetattr(STDIN_FILENO, &gSavedInput) != 0) return false;
  termios quiet = gSavedInput;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  gInputHidden = true;
  return true;
}

void restoreInputEcho() {
  if (!gInputHidden) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedInput);
  gInputHidden = false;
}
}  // namespace dv
