#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGePeriodicReduce.h"

namespace {

std::string describe(const OdError& e) {
  const OdString d = e.description();
  std::string s;
  for (int i = 0; i < d.getLength(); ++i) s += static_cast<char>(d.getAt(i));
  return s;
}

}  // namespace

TEST(OdGePeriodicReduce, BringsIntoOnePeriod) {
  EXPECT_DOUBLE_EQ(odGePeriodicReduce(7.0, 0.0, 2 * M_PI), 7.0 - 2 * M_PI);
  EXPECT_DOUBLE_EQ(odGePeriodicReduce(-M_PI, 0.0, 2 * M_PI), -M_PI);
  EXPECT_DOUBLE_EQ(odGePeriodicReduce(M_PI, 0.0, 2 * M_PI), -M_PI);
  // Huge and non-finite values come back without looping.
  const double r = odGePeriodicReduce(1e300, 0.0, 2 * M_PI);
  EXPECT_TRUE(r >= -M_PI && r < M_PI);
  EXPECT_TRUE(std::isinf(odGePeriodicReduce(INFINITY, 0.0, 1.0)));
  try {
    odGePeriodicReduce(1.0, 0.0, 0.0);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eGeneralModelingFailure);
    EXPECT_EQ(describe(e), "Period must be positive");
  }
}
