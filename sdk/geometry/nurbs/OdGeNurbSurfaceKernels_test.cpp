#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"

namespace {

OdGeDoubleArray arr(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return a;
}

void expectNear(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-14) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

OdGePoint3d eval(int nu, int nv, const OdGeDoubleArray& U, const OdGeDoubleArray& V, const OdGePoint3dArray& P,
                 const OdGeDoubleArray& W, double u, double v) {
  OdGeVector3d out[1];
  EXPECT_TRUE(odGeNurbEvaluateSurface(u, v, 0, U.getPtr(), static_cast<int>(U.size()), V.getPtr(),
                                      static_cast<int>(V.size()), P.getPtr(), nu, nv, W.getPtr(),
                                      static_cast<int>(W.size()), 1e-9, 1e-9, out));
  return OdGePoint3d::kOrigin + out[0];
}

// A quadratic (u) by linear (v) net with distinct points.
void quadNet(OdGePoint3dArray& P, OdGeDoubleArray& W, bool rational) {
  const OdGePoint3d q[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 0, 1)};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      P.append(q[i] + OdGeVector3d(0, 0, 5.0 * j));
      if (rational) W.append(i == 1 ? 0.5 : 1.0);
    }
}

}  // namespace

TEST(OdGeNurbSurfaceKernelsTest, SplitRowsOfAQuadratic) {
  const OdGePoint3d P[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 4, 0), OdGePoint3d(4, 0, 8)};
  const double window[6] = {0, 0, 0, 1, 1, 1};
  OdGePoint3d left[3], right[3];
  odGeNurbSplitRows(3, 2, 0.5, window, 1, P, nullptr, 1, 3, left, nullptr, 1, 3, right, nullptr, 1, 3);
  const OdGePoint3d mid =
      OdGePoint3d::kOrigin +
      ((P[0] - OdGePoint3d::kOrigin) + (P[1] - OdGePoint3d::kOrigin) * 2 + (P[2] - OdGePoint3d::kOrigin)) / 4;
  expectNear(left[0], P[0]);
  expectNear(left[1], OdGePoint3d(1, 2, 0));
  expectNear(left[2], mid);
  expectNear(right[0], mid);
  expectNear(right[1], OdGePoint3d(3, 2, 4));
  expectNear(right[2], P[2]);
  // r = 0 copies the single local point to both outputs.
  OdGePoint3d l0[1], r0[1];
  odGeNurbSplitRows(3, 0, 0.5, window, 1, P + 1, nullptr, 1, 1, l0, nullptr, 1, 1, r0, nullptr, 1, 1);
  expectNear(l0[0], P[1]);
  expectNear(r0[0], P[1]);
}

TEST(OdGeNurbSurfaceKernelsTest, RefineTrimAndElevateKeepTheShape) {
  for (bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    OdGePoint3dArray P0;
    OdGeDoubleArray W0;
    quadNet(P0, W0, rational);
    const OdGeDoubleArray U0 = arr({0, 0, 0, 1, 1, 1}), V0 = arr({0, 0, 1, 1});
    // Refinement in u at 0.5: the columns follow the curve rule.
    {
      OdGeDoubleArray U = U0, V = V0, W = W0;
      OdGePoint3dArray P = P0;
      int nu = 3, nv = 2;
      OdGeIntArray M;
      M.append(1);
      ASSERT_TRUE(odGeNurbRefineSurfaceKnots(2, 1, U, V, P, W, arr({0.5}), M, nu, nv, true, 1e-9));
      EXPECT_EQ(nu, 4);
      EXPECT_EQ(U.size(), 7u);
      EXPECT_EQ(U[3], 0.5);
      EXPECT_EQ(W.size(), rational ? 8u : 0u);
      if (!rational) expectNear(P[2], OdGePoint3d(0.5, 1, 0));
      for (double u : {0.1, 0.5, 0.8})
        for (double v : {0.0, 0.6}) expectNear(eval(nu, nv, U, V, P, W, u, v), eval(3, 2, U0, V0, P0, W0, u, v));
      // Refining along v as well.
      OdGeIntArray M2;
      M2.append(1);
      ASSERT_TRUE(odGeNurbRefineSurfaceKnots(2, 1, U, V, P, W, arr({0.25}), M2, nu, nv, false, 1e-9));
      EXPECT_EQ(nv, 3);
      expectNear(eval(nu, nv, U, V, P, W, 0.3, 0.7), eval(3, 2, U0, V0, P0, W0, 0.3, 0.7));
    }
    // Trimming to [0.25, 0.75] x [0.5, 1].
    {
      odGeKnots U(U0, 1e-9), V(V0, 1e-9);
      OdGePoint3dArray P = P0;
      OdGeDoubleArray W = W0;
      int nu = 3, nv = 2;
      ASSERT_TRUE(odGeNurbTrimSurface(2, 1, nu, nv, U, V, P, W, 0.25, 0.75, 0.5, 1.0));
      EXPECT_EQ(nu, 3);
      EXPECT_EQ(nv, 2);
      EXPECT_EQ(U[0], 0.25);
      EXPECT_EQ(U[5], 0.75);
      EXPECT_EQ(V[0], 0.5);
      expectNear(eval(nu, nv, U.asArray(), V.asArray(), P, W, 0.4, 0.9), eval(3, 2, U0, V0, P0, W0, 0.4, 0.9));
      // A reversed range, or one that misses the domain, changes nothing.
      EXPECT_FALSE(odGeNurbTrimSurface(2, 1, nu, nv, U, V, P, W, 0.6, 0.3, 0.5, 1.0));
      EXPECT_FALSE(odGeNurbTrimSurface(2, 1, nu, nv, U, V, P, W, 0.3, 0.6, 1.5, 2.0));
      EXPECT_EQ(nu, 3);
    }
    // Degree elevation in u: P0, (P0 + 2 P1) / 3, (2 P1 + P2) / 3, P2 per column.
    {
      OdGeDoubleArray U = U0, W = W0;
      OdGePoint3dArray P = P0;
      int p = 2;
      ASSERT_TRUE(odGeNurbElevateSurfaceDegree(true, 1, p, 2, P, W, U));
      EXPECT_EQ(p, 3);
      EXPECT_EQ(U.size(), 8u);
      EXPECT_EQ(P.size(), 8u);
      if (!rational) expectNear(P[2], OdGePoint3d(2.0 / 3, 4.0 / 3, 0));
      for (double u : {0.2, 0.7}) expectNear(eval(4, 2, U, V0, P, W, u, 0.3), eval(3, 2, U0, V0, P0, W0, u, 0.3));
      int q = 1;
      OdGeDoubleArray V = V0;
      ASSERT_TRUE(odGeNurbElevateSurfaceDegree(false, 2, q, 4, P, W, V));
      EXPECT_EQ(q, 3);
      expectNear(eval(4, 4, U, V, P, W, 0.6, 0.45), eval(3, 2, U0, V0, P0, W0, 0.6, 0.45));
      EXPECT_FALSE(odGeNurbElevateSurfaceDegree(false, 0, q, 4, P, W, V));
    }
  }
}

TEST(OdGeNurbSurfaceKernelsTest, CubicTrimMatchesTheCurveRule) {
  // u: cubic on [0,0,0,0,1,2,2,2,2] trimmed to [0.5, 1.5]; v linear.
  OdGePoint3dArray P;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 2; ++j) P.append(OdGePoint3d(i, i * i * 0.5, j));
  const OdGeDoubleArray U0 = arr({0, 0, 0, 0, 1, 2, 2, 2, 2}), V0 = arr({0, 0, 1, 1});
  odGeKnots U(U0, 1e-9), V(V0, 1e-9);
  OdGePoint3dArray Q = P;
  OdGeDoubleArray W;
  int nu = 5, nv = 2;
  ASSERT_TRUE(odGeNurbTrimSurface(3, 1, nu, nv, U, V, Q, W, 0.5, 1.5, 0.0, 1.0));
  EXPECT_EQ(nu, 5);
  ASSERT_EQ(U.length(), 9);
  const double expected[9] = {0.5, 0.5, 0.5, 0.5, 1, 1.5, 1.5, 1.5, 1.5};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(U[i], expected[i], 1e-15);
  expectNear(eval(nu, nv, U.asArray(), V.asArray(), Q, W, 1.2, 0.5), eval(5, 2, U0, V0, P, W, 1.2, 0.5), 1e-13);
}

TEST(OdGeNurbSurfaceKernelsTest, EvaluationRefusesInconsistentCounts) {
  OdGePoint3dArray P;
  OdGeDoubleArray W;
  quadNet(P, W, false);
  const OdGeDoubleArray U = arr({0, 0, 0, 1, 1, 1}), V = arr({0, 0, 1, 1});
  OdGeVector3d out[4];
  EXPECT_FALSE(
      odGeNurbEvaluateSurface(0.5, 0.5, 1, U.getPtr(), 6, V.getPtr(), 4, P.getPtr(), 3, 3, nullptr, 0, 0, 0, out));
  EXPECT_FALSE(
      odGeNurbEvaluateSurface(0.5, 0.5, 1, U.getPtr(), 3, V.getPtr(), 4, P.getPtr(), 3, 2, nullptr, 0, 0, 0, out));
  EXPECT_FALSE(
      odGeNurbEvaluateSurface(0.5, 0.5, 1, U.getPtr(), 6, V.getPtr(), 4, P.getPtr(), 3, 2, W.getPtr(), 5, 0, 0, out));
  EXPECT_FALSE(
      odGeNurbEvaluateSurface(0.5, 0.5, -1, U.getPtr(), 6, V.getPtr(), 4, P.getPtr(), 3, 2, nullptr, 0, 0, 0, out));
}
