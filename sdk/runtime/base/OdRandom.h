// Random numbers: the minimal standard generator (multiplier 48271) behind a
// generator interface, a uniform-distribution adapter over any generator,
// and the shared generator that stands in for the C library's rand/srand
// (state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF), so that
// runs are reproducible.
#pragma once

#include <cstdint>

#include "sdk/runtime/base/DvCommon.h"

class OdRandomGen {
public:
  virtual ~OdRandomGen() = default;
  // A new generator in the same state (the caller owns it).
  virtual OdRandomGen* clone() const = 0;
  virtual void seed(OdUInt32 seed) = 0;
  virtual OdUInt32 state() const = 0;
  virtual void max(OdUInt32& value) const = 0;
  virtual OdUInt32 next() = 0;
};

class OdRandomGenMinstd : public OdRandomGen {
public:
  explicit OdRandomGenMinstd(OdUInt32 state = 1) : m_state(state) {}
  OdRandomGen* clone() const override { return new OdRandomGenMinstd(m_state); }
  // state = seed mod (2^31 - 1); 0 becomes 1000000000.
  void seed(OdUInt32 seed) override;
  OdUInt32 state() const override { return m_state; }
  void max(OdUInt32& value) const override { value = 2147483647u; }
  OdUInt32 next() override;

private:
  OdUInt32 m_state;
};

class OdRandomUniform {
public:
  // Takes ownership of the generator; null makes a minimal standard one with
  // state 1.
  explicit OdRandomUniform(OdRandomGen* generator = nullptr);
  ~OdRandomUniform();
  OdRandomUniform(const OdRandomUniform&) = delete;
  OdRandomUniform& operator=(const OdRandomUniform&) = delete;

  OdUInt64 next64();
  // In [a, b).
  double uniformReal(double a, double b);
  // In [a, b]; an empty range (b < a) gives a.
  OdInt32 uniformInt(OdInt32 a, OdInt32 b);
  // Draws per 64-bit value.
  int drawCount() const { return m_drawCount; }
  OdRandomGen& generator() { return *m_generator; }

private:
  OdRandomGen* m_generator;
  OdUInt64 m_range;  // generator max + 1
  int m_drawCount;
};

// The shared stand-in for rand/srand (0..32767).
void odSrand(OdUInt32 seed);
int odRand();
