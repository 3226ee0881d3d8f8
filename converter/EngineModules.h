// Modules the conversion engine loads by name. They are compiled into the
// program (the static module map), so loading never reads a file.
#pragma once

// Loads the module quietly; false when no module of that name exists.
bool LoadEngineModule(const char* name);
void UnloadEngineModule(const char* name);
