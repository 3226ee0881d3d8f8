#include "converter/RunContext.h"

namespace {
RunContext gProgramRun;
RunContext* gCurrentRun = &gProgramRun;
}  // namespace

RunContext& CurrentRun() {
  return *gCurrentRun;
}

RunContextScope::RunContextScope() : run_(&own_), previous_(gCurrentRun) {
  gCurrentRun = run_;
}

RunContextScope::RunContextScope(RunContext& run) : run_(&run), previous_(gCurrentRun) {
  gCurrentRun = run_;
}

RunContextScope::~RunContextScope() {
  gCurrentRun = previous_;
}
