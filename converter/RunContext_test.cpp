#include "converter/RunContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test of the converter runs in a fresh run of its own: nothing one test
// switches on or remembers reaches the next.
class FreshRunPerTest : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override { scope_ = std::make_unique<RunContextScope>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { scope_.reset(); }

private:
  std::unique_ptr<RunContextScope> scope_;
};

const bool kFreshRunRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);
  return true;
}();

TEST(RunContext, EachTestStartsWithTheDefaults) {
  // A test that changes its run leaves nothing behind: the order of tests does not
  // matter, so both of these start from the defaults.
  EXPECT_TRUE(kFreshRunRegistered);
  EXPECT_FALSE(CurrentRun().verbose);
  EXPECT_TRUE(CurrentRun().printedMessages.empty());
  EXPECT_EQ(CurrentRun().duplicatePostfix, "_Dupe_%DCNT");
  EXPECT_EQ(CurrentRun().colorQuantizationLevel, 3);
  EXPECT_TRUE(CurrentRun().deletePngAfterUse);
  CurrentRun().verbose = true;
  CurrentRun().printedMessages.push_back("seen");
}

TEST(RunContext, ChangesOfAnEarlierTestAreGone) {
  EXPECT_FALSE(CurrentRun().verbose);
  EXPECT_TRUE(CurrentRun().printedMessages.empty());
  CurrentRun().verbose = true;
}

TEST(RunContext, ScopesNestAndRestore) {
  RunContext& outer = CurrentRun();
  outer.debug = true;
  {
    RunContextScope inner;
    EXPECT_EQ(&CurrentRun(), &inner.run());
    EXPECT_FALSE(CurrentRun().debug);
    RunContext given;
    given.clean = true;
    {
      RunContextScope withGiven(given);
      EXPECT_EQ(&CurrentRun(), &given);
      EXPECT_TRUE(CurrentRun().clean);
    }
    EXPECT_EQ(&CurrentRun(), &inner.run());
  }
  EXPECT_EQ(&CurrentRun(), &outer);
  EXPECT_TRUE(CurrentRun().debug);
}

}  // namespace
