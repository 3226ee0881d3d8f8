#include "sdk/runtime/base/OdRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

TEST(OdRandomTest, MinimalStandardGenerator) {
  OdRandomGenMinstd g;
  g.seed(0);
  EXPECT_EQ(g.state(), 1000000000u);
  g.seed(2147483647u);
  EXPECT_EQ(g.state(), 1000000000u);
  g.seed(1);
  EXPECT_EQ(g.next(), 48271u);
  EXPECT_EQ(g.next(), 182605794u);
  std::unique_ptr<OdRandomGen> copy(g.clone());
  EXPECT_EQ(copy->next(), g.next());
  OdUInt32 max = 0;
  g.max(max);
  EXPECT_EQ(max, 2147483647u);
}

// Expected values computed once, apart from this code, from the generator's
// definition: state 1, state = state * 48271 mod (2^31 - 1), three draws per
// 64-bit value (v = v * 2^31 + draw, wrapping at 2^64).
TEST(OdRandomTest, UniformAdapter) {
  {
    OdRandomUniform uniform;
    EXPECT_EQ(uniform.drawCount(), 3);
    EXPECT_EQ(uniform.next64(), 14227201013218615110ull);  // draws 48271, 182605794, 1291394886
    EXPECT_EQ(uniform.next64(), 9075593793986085155ull);
    EXPECT_EQ(uniform.next64(), 6447175737155184835ull);
  }
  {
    // The whole 32-bit range: the low 32 bits of the first 64-bit value added
    // to INT32_MIN, wrapping in 32 bits.
    OdRandomUniform uniform;
    EXPECT_EQ(uniform.uniformInt(INT32_MIN, INT32_MAX), -856088762);
    // The second value modulo 7, from -3.
    EXPECT_EQ(uniform.uniformInt(-3, 3), 3);
    // The third value without its top bit, times 2^-63.
    EXPECT_EQ(uniform.uniformReal(0.0, 1.0), 0.6990041940619485);
  }
  {
    // A 64-bit value with its top bit set takes part whole in the remainder.
    OdRandomUniform uniform;
    EXPECT_EQ(uniform.uniformInt(-3, 3), 0);
  }
  OdRandomUniform uniform;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(uniform.uniformInt(5, 5), 5);
    EXPECT_EQ(uniform.uniformReal(2, 2), 2.0);
    const OdInt32 v = uniform.uniformInt(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
    const double r = uniform.uniformReal(-1.0, 1.0);
    EXPECT_GE(r, -1.0);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_EQ(uniform.uniformInt(4, 1), 4);  // empty range
}

// The sequences of the original's C library (state = state * 214013 + 2531011
// mod 2^32, value = (state >> 16) & 0x7FFF), computed once apart from this code.
TEST(OdRandomTest, SharedCGenerator) {
  odSrand(1);
  const int seed1[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int expected : seed1) EXPECT_EQ(odRand(), expected);
  for (int i = 10; i < 9999; ++i) odRand();
  EXPECT_EQ(odRand(), 18796);  // the 10000th value
  odSrand(12345);
  const int seed12345[] = {7584, 19164, 25795, 22125, 5828};
  for (int expected : seed12345) EXPECT_EQ(odRand(), expected);
  odSrand(0xFFFFFFFFu);
  const int seedMax[] = {35, 29739, 3374};
  for (int expected : seedMax) EXPECT_EQ(odRand(), expected);
  odSrand(1);
  EXPECT_EQ(odRand(), 41);
}
