// dv2023: the command-line drawing converter. The UTF-8 arguments become wide
// texts once, here, and the run itself works on those.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "converter/ProgramEntry.h"
#include "platform/DvTempFiles.h"
#include "platform/DvText.h"

int main(int argc, char** argv) {
  // An interrupted run leaves neither partial outputs nor scratch files.
  dv::removeTemporaryFilesOnInterrupt();
  std::vector<OdString> arguments;
  arguments.reserve(static_cast<size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i) {
    // Argument 0 only names the program; every other one must be valid UTF-8,
    // so that no over-long form smuggles in a "/", "." or NUL.
    std::optional<std::u16string> text = dv::utf8ToUtf16Checked(argv[i]);
    if (!text && i > 0) {
      std::cout << "Argument " << i << " is not valid UTF-8 text" << std::endl;
      return 1;
    }
    std::u16string wide = text ? *text : dv::utf8ToUtf16(argv[i]);
    arguments.push_back(wide.empty() ? OdString() : OdString(wide.c_str(), static_cast<int>(wide.size())));
  }
  return wmain(argc, arguments.data());
}
