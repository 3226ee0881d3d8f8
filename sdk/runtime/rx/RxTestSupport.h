// Test helper: registers runtime classes that are not registered yet and
// removes, in reverse order, exactly those it registered.
#pragma once

#include <functional>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"

class OdTestClassRegistrations {
public:
  template <class T>
  OdTestClassRegistrations& add() {
    if (!T::desc()) {
      T::rxInit();
      m_uninits.push_back(&T::rxUninit);
    }
    return *this;
  }

  ~OdTestClassRegistrations() {
    for (auto it = m_uninits.rbegin(); it != m_uninits.rend(); ++it) (*it)();
  }

private:
  std::vector<void (*)()> m_uninits;
};

// The code of the OdError an action throws, eOk when it throws nothing.
inline OdResult odTestErrorCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
