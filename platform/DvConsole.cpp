#include "DvConsole.h"

void SelectConsoleFont() {}
