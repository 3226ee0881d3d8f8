#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/surfaces/OdGeBlendNurbs.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/OdGeOffsetNet.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

TEST(OdGeBlendNurbsTest, SectionArcBetweenTwoPlanes) {
  const double r = 2.0;
  const OdGePlane floor(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  const OdGePlane wall(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
  const OdGeLineSeg3d spine(OdGePoint3d(0, r, r), OdGePoint3d(10, r, r));
  OdGeCircArc3d arc;
  double s = 0, e = 0;
  ASSERT_TRUE(odGeBlendSectionArc(floor, wall, spine, 0.5, arc, s, e, -r));
  EXPECT_NEAR(e - s, M_PI / 2, 1e-12);
  EXPECT_NEAR(arc.radius(), r, 0.0);
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint3d(5, r, r)));
  // From the contact with the floor to the contact with the wall.
  EXPECT_TRUE(arc.evalPoint(s).isEqualTo(OdGePoint3d(5, r, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(arc.evalPoint(e).isEqualTo(OdGePoint3d(5, 0, r), OdGeTolerance(1e-12, 1e-12)));
  // The short way round turns the normal against the spine here.
  EXPECT_TRUE(arc.normal().isEqualTo(-OdGeVector3d::kXAxis));

  // Contacts on both sides of the centre in line with it: the spine tangent.
  const OdGePlane below(OdGePoint3d(0, 0, -1), OdGeVector3d::kZAxis);
  const OdGePlane above(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis);
  const OdGeLineSeg3d axis(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4, 0));
  ASSERT_TRUE(odGeBlendSectionArc(below, above, axis, 0.5, arc, s, e, 1.0));
  EXPECT_TRUE(arc.normal().isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_NEAR(e - s, M_PI, 1e-12);
}

TEST(OdGeBlendNurbsTest, RollingBallAlongAStraightEdge) {
  const double r = 2.0;
  const OdGePlane floor(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  const OdGePlane wall(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
  const OdGeLineSeg3d spine(OdGePoint3d(0, r, r), OdGePoint3d(10, r, r));
  for (bool spineFirst : {true, false}) {
    SCOPED_TRACE(spineFirst);
    OdGeNurbSurface s;
    ASSERT_TRUE(odGeBlendSurfaceToNurbs(s, spine, floor, wall, r, spineFirst));
    EXPECT_EQ(spineFirst ? s.degreeInU() : s.degreeInV(), 3);
    EXPECT_EQ(spineFirst ? s.degreeInV() : s.degreeInU(), 2);
    // A quarter turn: one or two spans, every point at the radius from the spine.
    const int arcPoints = spineFirst ? s.numControlPointsInV() : s.numControlPointsInU();
    EXPECT_TRUE(arcPoints == 3 || arcPoints == 5);
    EXPECT_TRUE(s.isRationalInU());
    OdGeInterval iu, iv;
    s.getEnvelope(iu, iv);
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) {
        const OdGePoint3d p =
            s.evalPoint(OdGePoint2d(iu.lowerBound() + iu.length() * i / 10, iv.lowerBound() + iv.length() * j / 10));
        EXPECT_NEAR(std::hypot(p.y - r, p.z - r), r, 1e-12);
        EXPECT_GE(p.x, -1e-12);
        EXPECT_LE(p.x, 10 + 1e-12);
      }
  }
  // A zero radius needs the projection of the spine onto the supports.
  GeErrorCapture capture(false);
  OdGeNurbSurface untouched;
  EXPECT_FALSE(odGeBlendSurfaceToNurbs(untouched, spine, floor, wall, 0.0, true));
  EXPECT_EQ(untouched.numKnotsInU(), 0);
}

TEST(OdGeBlendNurbsTest, OffsetOfAFlatNetMovesAlongItsNormal) {
  OdGePoint3dArray pts;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) pts.append(OdGePoint3d(i, j, 0));
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) k.append(v);
  const odGeKnots knots(k, 1e-9);
  OdGeNurbSurface s(2, 2, 0, 0, 3, 3, pts, OdGeDoubleArray(), knots, knots);
  OdGePoint3dArray before;
  int du, dv, pu, pv, nu, nv;
  OdGeDoubleArray w;
  odGeKnots ku, kv;
  s.getDefinition(du, dv, pu, pv, nu, nv, before, w, ku, kv);
  ASSERT_TRUE(odGeOffsetNurbSurfaceByControlNet(s, 1.5));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(s.controlPointAt(i, j).isEqualTo(OdGePoint3d(i, j, 1.5)));
  // The net read before the offset is not changed through sharing.
  EXPECT_EQ(before[4].z, 0.0);
  EXPECT_NEAR(s.evalPoint(OdGePoint2d(0.3, 0.6)).z, 1.5, 1e-12);
  // An empty surface, or a net collapsed to one point, stays as it is.
  OdGeNurbSurface empty;
  EXPECT_FALSE(odGeOffsetNurbSurfaceByControlNet(empty, 1.0));
}

TEST(OdGeBlendNurbsTest, CurveOnNurbSurface) {
  // The quarter cylinder of radius 1 about z, height 2 (rational in u).
  const OdGePoint3d arc[3] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  OdGePoint3dArray pts;
  OdGeDoubleArray ws;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      pts.append(arc[i] + OdGeVector3d(0, 0, 2.0 * j));
      ws.append(i == 1 ? M_SQRT1_2 : 1.0);
    }
  OdGeDoubleArray ku, kv, kc;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) ku.append(v);
  for (double v : {0.0, 0.0, 1.0, 1.0}) kv.append(v);
  for (double v : {0.0, 0.0, 2.0, 2.0}) kc.append(v);
  const OdGeNurbSurface s(2, 1, 0, 0, 3, 2, pts, ws, odGeKnots(ku, 1e-9), odGeKnots(kv, 1e-9));
  // The diagonal of the parameter square, over [0, 2].
  const OdGeNurbCurve2d diag(1, odGeKnots(kc, 1e-9), OdGePoint2dArray{{0, 0}, {1, 1}});
  OdGeNurbCurve3d c;
  ASSERT_TRUE(odGeNurbCurveOnNurbSurface(s, diag, c, 0.0));
  OdGeInterval range;
  c.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 2.0);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 20.0;
    const OdGePoint3d p = c.evalPoint(t);
    EXPECT_LE(p.distanceTo(s.evalPoint(diag.evalPoint(t))), 1e-6);
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-6);
  }
  // Other kinds are refused.
  const OdGePlane plane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  EXPECT_FALSE(odGeNurbCurveOnNurbSurface(plane, diag, c, 1e-6));
  OdGeNurbSurface empty;
  EXPECT_FALSE(odGeNurbCurveOnNurbSurface(empty, diag, c, 1e-6));
}
