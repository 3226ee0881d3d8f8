#include "platform/DvConsole.h"

void SelectConsoleFont() {}
