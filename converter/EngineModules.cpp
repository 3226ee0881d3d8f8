#include "EngineModules.h"

#include <cstring>

namespace
{
// Modules of the engine compiled into the program.
const char* const kStaticModules[] = {"OdOleSsItemHandler", "RxRasterServices"};
}

bool LoadEngineModule(const char* name)
{
  if (!name)
    return false;
  for (const char* m : kStaticModules)
    if (std::strcmp(m, name) == 0)
      return true;
  return false;
}

void UnloadEngineModule(const char* name) { (void)name; }
