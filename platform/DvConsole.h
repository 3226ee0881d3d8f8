// Console settings of the host. Console windows, fonts and modes have no
// meaning on a terminal here: these calls do nothing.
#pragma once

// Selects the console font of standard output (no effect on this platform).
void SelectConsoleFont();
