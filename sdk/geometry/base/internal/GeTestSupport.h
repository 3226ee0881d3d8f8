// Helpers shared by the geometry tests: capture the codes reported through the
// geometry error callback.
#pragma once

#include <vector>

#include "sdk/geometry/base/OdGeError.h"

struct GeReportedError {
  OdResult code;
};

// While alive, reported codes are recorded; with throwing set, the callback
// throws GeReportedError, otherwise it returns (the "host callback returns" path).
class GeErrorCapture {
public:
  explicit GeErrorCapture(bool throwing) : m_saved(odGeErrorFunc) {
    s_throwing = throwing;
    s_codes().clear();
    odGeErrorFunc = &GeErrorCapture::callback;
  }
  ~GeErrorCapture() { odGeErrorFunc = m_saved; }
  const std::vector<OdResult>& codes() const { return s_codes(); }

private:
  static std::vector<OdResult>& s_codes() {
    static std::vector<OdResult> codes;
    return codes;
  }
  static void callback(OdResult code) {
    s_codes().push_back(code);
    if (s_throwing) throw GeReportedError{code};
  }
  static inline bool s_throwing = false;
  OdGeErrorFuncPtr m_saved;
};
