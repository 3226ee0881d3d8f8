#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"

TEST(OdGeNurbKnotServices, SpanSearch) {
  const double U[] = {0, 0, 0, 1, 2, 3, 3, 3};
  struct {
    double x;
    int span;
  } cases[] = {{0, 2}, {1, 3}, {2.5, 4}, {3, 4}, {7, 4}, {-1, 2}, {std::nan(""), 2}};
  for (const auto& c : cases) EXPECT_EQ(odGeNurbFindSpan(c.x, 2, U, 8, 0.0, false), c.span) << c.x;
  // The offset moves a parameter just below a knot into the knot's span.
  EXPECT_EQ(odGeNurbFindSpan(1 - 1e-12, 2, U, 8, 1e-9, false), 3);
  // Periodic: reduced into the domain first.
  EXPECT_EQ(odGeNurbFindSpan(4.5, 2, U, 8, 0.0, true), 3);
  int span = 0, mult = 0;
  odGeNurbFindSpanMult(1, 2, U, 8, span, mult, 1e-9);
  EXPECT_EQ(span, 3);
  EXPECT_EQ(mult, 1);
  odGeNurbFindSpanMult(3, 2, U, 8, span, mult, 1e-9);
  EXPECT_EQ(span, 4);
  EXPECT_EQ(mult, 3);
  int si, sm, ei, em;
  ASSERT_TRUE(odGeNurbEndSpans(0, 3, 2, U, 8, si, sm, ei, em, 1e-9));
  EXPECT_EQ(sm, 2);
  EXPECT_EQ(em, 2);
}

TEST(OdGeNurbKnotServices, BinomialsAndClamping) {
  EXPECT_EQ(odGeBinomial(7, 3), 35.0);
  EXPECT_EQ(odGeBinomial(6, 3), 20.0);
  EXPECT_EQ(odGeBinomial(30, 15), 155117520.0);
  EXPECT_EQ(odGeBinomial(9, 10), 0.0);
  const double clamped[] = {0, 0, 0, 1, 2, 2, 2};
  const double open[] = {0, 1, 2, 3, 4, 5, 6};
  EXPECT_TRUE(odGeNurbIsClamped(clamped, 7, 2, 1e-9));
  EXPECT_FALSE(odGeNurbIsClamped(open, 7, 2, 1e-9));
  EXPECT_TRUE(odGeNurbIsClamped(open, 7, 0, 1e-9));
}

TEST(OdGeNurbKnotServices, SpansInRangeAndRemapping) {
  const double U[] = {0, 0, 0, 1, 1, 2, 3, 3, 3};
  OdArray<odGeNurbSpanPiece> pieces;
  odGeNurbSpansInRange(2, U, 9, 0.5, 2.5, pieces, 1e-9);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].start, 0.5);
  EXPECT_EQ(pieces[0].end, 1.0);
  EXPECT_EQ(pieces[0].span, 0);
  EXPECT_EQ(pieces[1].span, 2);  // the empty span between the double knots is skipped
  EXPECT_EQ(pieces[2].end, 2.5);

  OdGeDoubleArray k;
  for (double v : {2.0, 2.0, 3.0, 6.0, 6.0}) k.append(v);
  odGeNurbNormalizeKnots(k, 1);
  EXPECT_EQ(k[0], 0.0);
  EXPECT_EQ(k[2], 0.25);
  EXPECT_EQ(k[4], 1.0);
  odGeNurbRemapKnots(k, 1, 10, 20, 1e-9);
  EXPECT_EQ(k[2], 12.5);
  odGeNurbRemapKnots(k, 1, 1, 0, 1e-9);  // reversed target: ascending over [0, 1]
  EXPECT_EQ(k[0], 0.0);
  EXPECT_EQ(k[4], 1.0);
  EXPECT_EQ(k[2], 0.75);
  // A domain of no length is left alone instead of filled with infinities.
  OdGeDoubleArray flat;
  for (double v : {1.0, 1.0, 1.0, 1.0}) flat.append(v);
  odGeNurbNormalizeKnots(flat, 1);
  EXPECT_EQ(flat[1], 1.0);
}

TEST(OdGeNurbKnotServices, SnapAndStartEstimates) {
  const double U[] = {0, 0, 1, 2, 4, 4};
  EXPECT_EQ(odGeNurbSnapToKnot(U, 6, 1.0, 0.0), 1.0);
  EXPECT_EQ(odGeNurbSnapToKnot(U, 6, 1.001, 0.0), 1.001);
  EXPECT_EQ(odGeNurbSnapToKnot(U, 6, 1.001, 1e-3), 1.0);
  EXPECT_EQ(odGeNurbSnapToKnot(U, 6, 1.999, 1e-3), 2.0);

  const OdGePoint3d pts[4] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const double B[] = {0, 0, 0, 0, 1, 1, 1, 1};
  EXPECT_DOUBLE_EQ(odGeNurbNearestCtrlPtParam(pts, 4, B, 8, OdGePoint3d(-1, 0, 0)), 0.01);
  EXPECT_DOUBLE_EQ(odGeNurbNearestCtrlPtParam(pts, 4, B, 8, OdGePoint3d(9, 0, 0)), 0.99);
  try {
    odGeNurbNearestCtrlPtParam(pts, 0, B, 8, OdGePoint3d());
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  const OdGePoint3d nan[1] = {{std::nan(""), 0, 0}};
  const double L[] = {0, 0, 1};
  EXPECT_THROW(odGeNurbNearestCtrlPtParam(nan, 1, L, 3, OdGePoint3d()), OdError);
  OdGePoint2d uv;
  const OdGePoint3d net[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
  const double K[] = {0, 0, 1, 1};
  odGeNurbNearestCtrlPtParams(uv, net, 2, 2, K, 4, K, 4, OdGePoint3d(1, 1, 1));
  EXPECT_DOUBLE_EQ(uv.x, 0.99);
  EXPECT_DOUBLE_EQ(uv.y, 0.99);
}

TEST(OdGeNurbRefine, InsertKnotsKeepingTheCurve) {
  OdGeDoubleArray U;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) U.append(v);
  OdGePoint3dArray P;
  P.append(OdGePoint3d(0, 0, 0));
  P.append(OdGePoint3d(2, 4, 0));
  P.append(OdGePoint3d(4, 0, 2));
  OdGeDoubleArray W, X;
  OdGeIntArray M;
  X.append(0.5);
  M.append(1);
  ASSERT_TRUE(odGeNurbRefineCurveKnots(2, U, P, W, X, M, 1e-9));
  ASSERT_EQ(U.size(), 7u);
  EXPECT_EQ(U[3], 0.5);
  ASSERT_EQ(P.size(), 4u);
  EXPECT_EQ(P[1], OdGePoint3d(1, 2, 0));
  EXPECT_EQ(P[2], OdGePoint3d(3, 2, 1));
  EXPECT_TRUE(W.isEmpty());
  // Interior knots go up to the degree only: one more copy, then nothing.
  M[0] = 5;
  ASSERT_TRUE(odGeNurbRefineCurveKnots(2, U, P, W, X, M, 1e-9));
  EXPECT_EQ(U.size(), 8u);
  ASSERT_TRUE(odGeNurbRefineCurveKnots(2, U, P, W, X, M, 1e-9));
  EXPECT_EQ(U.size(), 8u);
  M.append(1);
  EXPECT_FALSE(odGeNurbRefineCurveKnots(2, U, P, W, X, M, 1e-9));
}

TEST(OdGeNurbRefine, RationalCubicKeepsItsShape) {
  OdGeDoubleArray U;
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0}) U.append(v);
  OdGePoint3dArray P;
  for (const OdGePoint3d& q :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, -1, 1), OdGePoint3d(3, 3, 0), OdGePoint3d(4, 0, 2)})
    P.append(q);
  OdGeDoubleArray W;
  for (double w : {1.0, 0.5, 2.0, 1.0, 0.7}) W.append(w);
  const OdGeNurbCurve3dImpl orig(3, 3, odGeKnots(U, 1e-9), P, W, false);
  OdGeDoubleArray X;
  OdGeIntArray M;
  for (double x : {0.3, 1.0, 1.7}) X.append(x);
  for (int m : {2, 5, 1}) M.append(m);
  ASSERT_TRUE(odGeNurbRefineCurveKnots(3, U, P, W, X, M, 1e-9));
  EXPECT_EQ(U.size(), 9u + 2 + 2 + 1);
  EXPECT_EQ(P.size(), W.size());
  const OdGeNurbCurve3dImpl refined(3, 3, odGeKnots(U, 1e-9), P, W, false);
  for (double t : {0.0, 0.25, 0.3, 0.9, 1.0, 1.5, 1.7, 2.0}) {
    const OdGePoint3d a = orig.evalPoint(t), b = refined.evalPoint(t);
    EXPECT_LT(a.distanceTo(b), 1e-13) << t;
  }
}

TEST(OdGeNurbElevate, BezierAndShape) {
  OdGeDoubleArray U;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) U.append(v);
  OdGePoint3dArray P;
  P.append(OdGePoint3d(0, 0, 0));
  P.append(OdGePoint3d(3, 3, 0));
  P.append(OdGePoint3d(6, 0, 3));
  OdGeDoubleArray W;
  int p = 2;
  EXPECT_FALSE(odGeNurbElevateCurveDegree(p, U, P, W, 0));
  EXPECT_EQ(p, 2);
  ASSERT_TRUE(odGeNurbElevateCurveDegree(p, U, P, W, 1));
  EXPECT_EQ(p, 3);
  ASSERT_EQ(U.size(), 8u);
  ASSERT_EQ(P.size(), 4u);
  EXPECT_TRUE(W.isEmpty());
  EXPECT_LT(P[1].distanceTo(OdGePoint3d(2, 2, 0)), 1e-15);  // (P0 + 2 P1) / 3
  EXPECT_LT(P[2].distanceTo(OdGePoint3d(4, 2, 1)), 1e-15);  // (2 P1 + P2) / 3

  // A rational cubic with interior knots keeps its shape under elevation by 2.
  OdGeDoubleArray K;
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 3.0}) K.append(v);
  OdGePoint3dArray Q;
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, -1, 1), OdGePoint3d(3, 3, 0),
                               OdGePoint3d(4, 0, 2), OdGePoint3d(5, 1, 1), OdGePoint3d(6, 0, 0)})
    Q.append(q);
  OdGeDoubleArray QW;
  for (double w : {1.0, 0.5, 2.0, 1.0, 0.7, 1.3, 1.0}) QW.append(w);
  const OdGeNurbCurve3dImpl orig(3, 3, odGeKnots(K, 1e-9), Q, QW, false);
  int deg = 3;
  ASSERT_TRUE(odGeNurbElevateCurveDegree(deg, K, Q, QW, 2));
  EXPECT_EQ(deg, 5);
  // Two distinct interior knots: 11 + 2 * 4 knots and 7 + 2 * 3 points.
  EXPECT_EQ(K.size(), 19u);
  EXPECT_EQ(Q.size(), 13u);
  EXPECT_EQ(QW.size(), 13u);
  const OdGeNurbCurve3dImpl elevated(3, 5, odGeKnots(K, 1e-9), Q, QW, false);
  for (double x : {0.0, 0.4, 1.0, 1.5, 2.0, 2.6, 3.0})
    EXPECT_LT(orig.evalPoint(x).distanceTo(elevated.evalPoint(x)), 1e-12) << x;
}

TEST(OdGeNurbRational, SurfaceDerivatives) {
  // Unit weights: the partials come back unchanged.
  OdGePoint3d S[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}};  // stride 2: S00 S01 / S10 S11
  const double one[4] = {1, 0, 0, 0};
  odGeNurbRatSurfaceDerivs(S, 2, 2, one, 2);
  EXPECT_EQ(S[1], OdGePoint3d(4, 5, 6));
  EXPECT_EQ(S[2], OdGePoint3d(7, 8, 9));
  // A weight function w(u, v) = 1 + u with A = w * (u, v, 0): at (0, 0) the
  // rational surface is (u, v, 0), so d/du = (1, 0, 0) and d/dv = (0, 1, 0).
  OdGePoint3d A[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  const double W[4] = {1, 0, 1, 0};  // W00, W01, W10, W11
  odGeNurbRatSurfaceDerivs(A, 2, 2, W, 2);
  EXPECT_EQ(A[2], OdGePoint3d(1, 0, 0));
  EXPECT_EQ(A[1], OdGePoint3d(0, 1, 0));
  // A zero weight divides by 1e-20.
  OdGePoint3d Z[1] = {{1, 0, 0}};
  const double w0[1] = {0};
  odGeNurbRatSurfaceDerivs(Z, 1, 1, w0, 1);
  EXPECT_EQ(Z[0].x, 1e20);
}
