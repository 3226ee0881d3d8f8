// Symbols of the libraries already loaded into the process, reached by name: for
// calls into a library that another library brought in and whose headers this
// build does not use.
#pragma once

namespace dv {
// The address of the named function or variable in the program or any library
// loaded with it; null when none of them defines it.
void* loadedSymbol(const char* name);
}  // namespace dv
