// dv2023: the command-line drawing converter. The UTF-8 arguments become wide
// texts once, here, and the run itself works on those.
#include <vector>

#include "converter/ProgramEntry.h"

int main(int argc, char** argv) {
  std::vector<OdString> arguments;
  arguments.reserve(static_cast<size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i) arguments.push_back(FromUtf8(argv[i]));
  return wmain(argc, arguments.data());
}
