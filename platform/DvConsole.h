// Console settings of the host. Console windows, fonts and modes have no
// meaning on a terminal here: those calls do nothing.
#pragma once

// Selects the console font of standard output (no effect on this platform).
void SelectConsoleFont();

namespace dv {
// True when standard input is a terminal.
bool standardInputIsTerminal();
// Stops the terminal on standard input from echoing typed characters, until
// restoreInputEcho(); false when standard input is no terminal.
bool hideInputEcho();
void restoreInputEcho();
}  // namespace dv
