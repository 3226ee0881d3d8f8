#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

const double kTwoPi = 6.283185307179586;

// A surface given by a formula; derivatives by central differences are not
// needed: the tests give them in closed form.
class FormulaSurface : public OdGeSurfaceAccess {
public:
  using Eval = std::function<OdGePoint3d(double, double, OdGeVector3d*, OdGeVector3d*)>;
  FormulaSurface(OdGeInterval u, OdGeInterval v, Eval f) : m_u(u), m_v(v), m_f(std::move(f)) {}
  int kind = OdGe::kNurbSurface;
  std::vector<double> weights;
  int nu = 0, nv = 0;

  int type() const override { return kind; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_u;
    v = m_v;
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    OdGeVector3d a, b;
    const OdGePoint3d p = m_f(uv.x, uv.y, &a, &b);
    if (du) *du = a;
    if (dv) *dv = b;
    return p;
  }
  bool nurbsWeights(int& u, int& v, const double*& w, int& count) const override {
    if (weights.empty()) return false;
    u = nu;
    v = nv;
    w = weights.data();
    count = static_cast<int>(weights.size());
    return true;
  }

private:
  OdGeInterval m_u, m_v;
  Eval m_f;
};

struct Case {
  const char* name;
  FormulaSurface surface;
  int u, v;
};

TEST(SurfaceProps, ClosurePolesAndSmoothness) {
  const OdGeInterval unit(0.0, 1.0), turn(0.0, kTwoPi);
  std::vector<Case> cases;
  // Bilinear patch with corners (0,0,0), (0,0,0), (1,0,0), (1,1,0): S = (u, uv, 0).
  cases.push_back({"bilinear",
                   FormulaSurface(unit, unit,
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    *du = OdGeVector3d(1, v, 0);
                                    *dv = OdGeVector3d(0, u, 0);
                                    return OdGePoint3d(u, u * v, 0);
                                  }),
                   33, 17});
  cases.push_back({"flat square",
                   FormulaSurface(unit, unit,
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    *du = OdGeVector3d(1, 0, 0);
                                    *dv = OdGeVector3d(0, 1, 0);
                                    return OdGePoint3d(u, v, 0);
                                  }),
                   17, 17});
  // Cylinder, closed smoothly in u.
  cases.push_back({"cylinder",
                   FormulaSurface(turn, unit,
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    *du = OdGeVector3d(-std::sin(u), std::cos(u), 0);
                                    *dv = OdGeVector3d(0, 0, 1);
                                    return OdGePoint3d(std::cos(u), std::sin(u), v);
                                  }),
                   2 + 4 + 16, 17});
  // Sphere of radius 3 about (1e6, 0, 0): poles at both v ends.
  cases.push_back({"sphere",
                   FormulaSurface(turn, OdGeInterval(-kTwoPi / 4, kTwoPi / 4),
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    const double r = 3;
                                    *du =
                                        OdGeVector3d(-r * std::cos(v) * std::sin(u), r * std::cos(v) * std::cos(u), 0);
                                    *dv = OdGeVector3d(-r * std::sin(v) * std::cos(u), -r * std::sin(v) * std::sin(u),
                                                       r * std::cos(v));
                                    return OdGePoint3d(1e6 + r * std::cos(v) * std::cos(u),
                                                       r * std::cos(v) * std::sin(u), r * std::sin(v));
                                  }),
                   2 + 4 + 16, 1 + 128});
  // Cone with its apex at u = 0.
  cases.push_back({"cone",
                   FormulaSurface(unit, turn,
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    *du = OdGeVector3d(std::cos(v), std::sin(v), 1);
                                    *dv = OdGeVector3d(-u * std::sin(v), u * std::cos(v), 0);
                                    return OdGePoint3d(u * std::cos(v), u * std::sin(v), u);
                                  }),
                   1 + 32, 2 + 4 + 16});
  // A square loop in u (edges of length 1, u in [0, 4]) extruded in z: closed
  // with a crease at the seam.
  cases.push_back({"crease",
                   FormulaSurface(OdGeInterval(0.0, 4.0), unit,
                                  [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                                    const OdGePoint3d c[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0),
                                                              OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0),
                                                              OdGePoint3d(0, 0, 0)};
                                    int i = std::min(3, static_cast<int>(std::floor(u)));
                                    const double t = u - i;
                                    *du = c[i + 1] - c[i];
                                    *dv = OdGeVector3d(0, 0, 1);
                                    return c[i] + (c[i + 1] - c[i]) * t + OdGeVector3d(0, 0, v);
                                  }),
                   2 + 16, 17});
  for (Case& c : cases) {
    int u = -1, v = -1;
    ASSERT_TRUE(odGeComputeSurfaceProps(&c.surface, u, v)) << c.name;
    EXPECT_EQ(u, c.u) << c.name;
    EXPECT_EQ(v, c.v) << c.name;
  }
}

TEST(SurfaceProps, WeightsAndUnboundedEnvelope) {
  FormulaSurface s(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 1.0),
                   [](double u, double v, OdGeVector3d* du, OdGeVector3d* dv) {
                     *du = OdGeVector3d(1, 0, 0);
                     *dv = OdGeVector3d(0, 1, 0);
                     return OdGePoint3d(u, v, 0);
                   });
  // nu = 3, nv = 2; weight (i, j) at i·2 + j: varying with i only.
  s.nu = 3;
  s.nv = 2;
  s.weights = {1, 1, 0.7, 0.7, 1, 1};
  int u = 0, v = 0;
  ASSERT_TRUE(odGeComputeSurfaceProps(&s, u, v));
  EXPECT_EQ(u, 8 + 17);
  EXPECT_EQ(v, 17);
  s.weights = {1, 0.5, 1, 0.5, 1, 0.5};
  ASSERT_TRUE(odGeComputeSurfaceProps(&s, u, v));
  EXPECT_EQ(u, 17);
  EXPECT_EQ(v, 8 + 17);
  // A weight array shorter than nu·nv is not read.
  s.weights = {1, 0.5};
  ASSERT_TRUE(odGeComputeSurfaceProps(&s, u, v));
  EXPECT_EQ(v, 17);
  // Not NURBS: weights are not asked for.
  s.weights = {1, 0.5, 1, 0.5, 1, 0.5};
  s.kind = OdGe::kPlane;
  ASSERT_TRUE(odGeComputeSurfaceProps(&s, u, v));
  EXPECT_EQ(v, 17);

  FormulaSurface plane(OdGeInterval(), OdGeInterval(0.0, 1.0),
                       [](double u, double v, OdGeVector3d*, OdGeVector3d*) { return OdGePoint3d(u, v, 0); });
  plane.kind = OdGe::kPlane;
  u = 123;
  v = 456;
  EXPECT_FALSE(odGeComputeSurfaceProps(&plane, u, v));
  EXPECT_EQ(u, 123);
  EXPECT_EQ(v, 456);
  EXPECT_FALSE(odGeComputeSurfaceProps(nullptr, u, v));
}

}  // namespace
