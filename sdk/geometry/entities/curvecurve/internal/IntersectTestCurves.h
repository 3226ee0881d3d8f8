// Small analytic curves for the intersector tests: each evaluates in closed
// form, so expected values can be worked out by hand.
#pragma once

#include <cmath>
#include <limits>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

// p + t d.
class TestLineCurve : public OdGeCurve3dImpl {
public:
  TestLineCurve(const OdGePoint3d& p, const OdGeVector3d& d) : m_p(p), m_d(d) {}
  void getInterval(OdGeInterval& range) const override { range = OdGeInterval(0.0, 1.0); }
  void evaluate(double t, int n, OdGeVector3d* v) const override {
    v[0] = (m_p + m_d * t).asVector();
    for (int i = 1; i <= n; ++i) v[i] = i == 1 ? m_d : OdGeVector3d(0, 0, 0);
  }

private:
  OdGePoint3d m_p;
  OdGeVector3d m_d;
};

// c + r (cos(w t), sin(w t), 0); w = -1 runs the circle clockwise.
class TestCircleCurve : public OdGeCurve3dImpl {
public:
  TestCircleCurve(const OdGePoint3d& c, double r, double w = 1.0) : m_c(c), m_r(r), m_w(w) {}
  void evaluate(double t, int n, OdGeVector3d* v) const override {
    const double c = std::cos(m_w * t) * m_r, s = std::sin(m_w * t) * m_r;
    v[0] = OdGeVector3d(m_c.x + c, m_c.y + s, m_c.z);
    // The k-th derivative turns the radius vector by k quarter turns.
    double f = 1.0;
    for (int k = 1; k <= n; ++k) {
      f *= m_w;
      switch (k % 4) {
        case 1:
          v[k] = OdGeVector3d(-s, c, 0) * f;
          break;
        case 2:
          v[k] = OdGeVector3d(-c, -s, 0) * f;
          break;
        case 3:
          v[k] = OdGeVector3d(s, -c, 0) * f;
          break;
        default:
          v[k] = OdGeVector3d(c, s, 0) * f;
          break;
      }
    }
  }

private:
  OdGePoint3d m_c;
  double m_r;
  double m_w;
};

// Evaluates to NaN everywhere (a broken adapter).
class TestNaNCurve : public OdGeCurve3dImpl {
public:
  void evaluate(double, int n, OdGeVector3d* v) const override {
    const double q = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i <= n; ++i) v[i] = OdGeVector3d(q, q, q);
  }
};
