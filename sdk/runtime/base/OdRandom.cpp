#include "sdk/runtime/base/OdRandom.h"

#include <atomic>
#include <cmath>

void OdRandomGenMinstd::seed(OdUInt32 seed) {
  m_state = seed % 2147483647u;
  if (m_state == 0) m_state = 1000000000u;
}

OdUInt32 OdRandomGenMinstd::next() {
  m_state = OdUInt32((OdUInt64(m_state) * 48271u) % 2147483647u);
  return m_state;
}

OdRandomUniform::OdRandomUniform(OdRandomGen* generator)
    : m_generator(generator ? generator : new OdRandomGenMinstd(1)) {
  OdUInt32 max = 0;
  m_generator->max(max);
  m_range = OdUInt64(max) + 1;
  const OdUInt64 limit = UINT64_MAX / m_range;
  OdUInt64 v = 0;
  m_drawCount = 1;
  while (v < limit) {
    v = v * m_range + (m_range - 1);
    ++m_drawCount;
  }
}

OdRandomUniform::~OdRandomUniform() {
  delete m_generator;
}

OdUInt64 OdRandomUniform::next64() {
  OdUInt64 v = m_generator->next();
  for (int i = 1; i < m_drawCount; ++i) v = v * m_range + m_generator->next();
  return v;
}

double OdRandomUniform::uniformReal(double a, double b) {
  const OdUInt64 bits = next64() & ~(OdUInt64(1) << 63);
  const double fraction = double(bits) * std::ldexp(1.0, -63);
  return fraction * (b - a) + a;
}

OdInt32 OdRandomUniform::uniformInt(OdInt32 a, OdInt32 b) {
  if (b < a) return a;
  const OdUInt64 n = OdUInt64(OdInt64(b) - OdInt64(a) + 1);
  return OdInt32(OdUInt32(OdUInt32(a) + OdUInt32(next64() % n)));
}

namespace {
std::atomic<OdUInt32> g_randState{1};
}

void odSrand(OdUInt32 seed) {
  g_randState.store(seed, std::memory_order_relaxed);
}

int odRand() {
  OdUInt32 current = g_randState.load(std::memory_order_relaxed);
  OdUInt32 next;
  do {
    next = current * 214013u + 2531011u;
  } while (!g_randState.compare_exchange_weak(current, next, std::memory_order_relaxed));
  return int((next >> 16) & 0x7FFF);
}
