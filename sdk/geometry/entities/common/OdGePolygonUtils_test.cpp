#include <gtest/gtest.h>

#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"

TEST(GePlaneFit, SquareAndStatuses) {
  OdGePoint3d pts[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(0, 1, 0),
                       OdGePoint3d(1, 0.5, 1e-9)};
  OdGePoint3d o;
  OdGeVector3d n;
  EXPECT_EQ(odGeFitPlaneToPoints(pts, 4, o, n), 0);
  EXPECT_EQ(o.x, 1.0);
  EXPECT_EQ(o.y, 0.0);
  EXPECT_EQ(n.z, -1.0);
  EXPECT_EQ(odGeFitPlaneToPoints(pts, 5, o, n, odGeGlobalTolerance, true), 12);
  pts[4].z = 1e-11;
  EXPECT_EQ(odGeFitPlaneToPoints(pts, 5, o, n, odGeGlobalTolerance, true), 0);
  const OdGePoint3d line[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 3)};
  EXPECT_EQ(odGeFitPlaneToPoints(line, 3, o, n), 13);
  const OdGePoint3d same[] = {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3)};
  EXPECT_EQ(odGeFitPlaneToPoints(same, 2, o, n), 14);
  EXPECT_EQ(odGeFitPlaneToPoints(nullptr, 3, o, n), 13);
  EXPECT_EQ(odGeFitPlaneToPoints(pts, 0, o, n), 13);
  // Counter-clockwise square: normal snapped to exactly +z.
  const OdGePoint3d ccw[] = {OdGePoint3d(0, 0, 5), OdGePoint3d(1, 0, 5), OdGePoint3d(1, 1, 5 + 1e-12),
                             OdGePoint3d(0, 1, 5)};
  OdGeVector3d up;
  EXPECT_EQ(odGeNormalOfPoints(ccw, 4, &up), 0);
  EXPECT_EQ(up.x, 0.0);
  EXPECT_EQ(up.y, 0.0);
  EXPECT_EQ(up.z, 1.0);
  EXPECT_EQ(odGeNormalOfPoints(ccw, 4, nullptr), 0);
}

TEST(GePolygonUtils, MeshVolumeOfUnitCube) {
  // Twelve outward counter-clockwise triangles of the unit cube.
  const OdGePoint3d v[8] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0),
                            OdGePoint3d(0, 0, 1), OdGePoint3d(1, 0, 1), OdGePoint3d(1, 1, 1), OdGePoint3d(0, 1, 1)};
  const int f[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                        {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  OdGePoint3d tri[36];
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 3; ++j) tri[i * 3 + j] = v[f[i][j]];
  double vol = 0.0;
  EXPECT_EQ(odGeMeshVolume(tri, 36, vol), 0);
  EXPECT_NEAR(vol, 1.0, 1e-15);
  const OdGePoint3d base(5, -3, 2);
  EXPECT_EQ(odGeMeshVolume(tri, 36, vol, &base), 0);
  EXPECT_NEAR(vol, 1.0, 1e-14);
  EXPECT_EQ(odGeMeshVolume(tri, 10, vol), 13);
  EXPECT_EQ(odGeMeshVolume(tri, 0, vol), 13);
}

TEST(GePolygonUtils, SignedAreaAndEquality) {
  const OdGePoint2d sq[] = {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 1), OdGePoint2d(0, 1)};
  EXPECT_EQ(odGePolygonSignedArea2(sq, 4), 4.0);
  const OdGePoint2d a[] = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)};
  const OdGePoint2d b[] = {OdGePoint2d(1, 1), OdGePoint2d(0, 0), OdGePoint2d(1, 0)};
  const OdGePoint2d c[] = {OdGePoint2d(1, 0), OdGePoint2d(0, 0), OdGePoint2d(1, 1)};
  EXPECT_TRUE(odGePolygonsEqual(a, 3, b, 3, false));
  EXPECT_FALSE(odGePolygonsEqual(a, 3, c, 3, false));
  EXPECT_TRUE(odGePolygonsEqual(a, 3, c, 3, true));
  EXPECT_FALSE(odGePolygonsEqual(a, 3, sq, 4, false));
  EXPECT_FALSE(odGePolygonsEqual(sq, 4, a, 3, false));
}

TEST(GePlaneFit, PlaneEntityForms) {
  OdGePoint3dArray pts;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 3), OdGePoint3d(2, 0, 3), OdGePoint3d(2, 1, 3), OdGePoint3d(0, 1, 3)})
    pts.append(p);
  OdGePlane plane;
  ASSERT_EQ(odGePlaneOfPointArray(pts, plane), 0);
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(OdGePoint3d(1, 0, 3)));
  EXPECT_EQ(plane.normal().z, -1.0);
  EXPECT_DOUBLE_EQ(plane.signedDistanceTo(OdGePoint3d(0, 0, 0)), 3.0);
  OdGePlane untouched(OdGePoint3d(0, 0, 9), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(odGePlaneFromPoints(pts.getPtr(), 0, untouched), 13);
  EXPECT_EQ(untouched.pointOnPlane().z, 9.0);
  OdGeVector3d n;
  EXPECT_EQ(odGeNormalOfPoints(pts, &n), 0);
  EXPECT_EQ(n.z, -1.0);
}

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"

namespace {

// A degree-1 2d NURBS segment from a to b.
OdGeNurbCurve2d segment2d(const OdGePoint2d& a, const OdGePoint2d& b) {
  const double k[] = {0, 0, 1, 1};
  OdGePoint2dArray cps;
  cps.push_back(a);
  cps.push_back(b);
  return OdGeNurbCurve2d(1, odGeKnots(4, k, 1e-9), cps);
}

// The quarter circle of radius 1 about the origin, from (1, 0) to (0, 1)
// (or back when reversed), as an exact rational quadratic.
OdGeNurbCurve2d quarterCircle2d(bool reversed) {
  const double k[] = {0, 0, 0, 1, 1, 1};
  OdGePoint2dArray cps;
  cps.push_back(OdGePoint2d(1, 0));
  cps.push_back(OdGePoint2d(1, 1));
  cps.push_back(OdGePoint2d(0, 1));
  if (reversed) std::swap(cps[0], cps[2]);
  OdGeDoubleArray w;
  w.push_back(1.0);
  w.push_back(std::sqrt(0.5));
  w.push_back(1.0);
  return OdGeNurbCurve2d(2, odGeKnots(6, k, 1e-9), cps, w);
}

}  // namespace

TEST(GePlaneOfCurves, CircleGivesItsOwnPlaneAndNormal) {
  const OdGeVector3d n = OdGeVector3d(1, 1, 1) / std::sqrt(3.0);
  struct Case {
    OdGeVector3d normal;
  } cases[] = {{n}, {-n}, {OdGeVector3d(0, 0, -1)}, {OdGeVector3d(0, 0, 1)}};
  for (const Case& c : cases) {
    const OdGeCircArc3d circle(OdGePoint3d(1, 2, 3), c.normal, 2.0);
    const OdGeCurve3d* curves[] = {&circle};
    OdGePlane plane;
    ASSERT_EQ(odGePlaneOfCurves(curves, 1, plane, odGeGlobalTolerance, true), 0);
    // The samples run counter-clockwise about the circle's own normal.
    EXPECT_NEAR((plane.normal() - c.normal).length(), 0.0, 1e-12);
    EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(1, 2, 3)), 0.0, 1e-12);
  }
}

TEST(GePlaneOfCurves, SquareOfSegmentsBothWaysAndChecks) {
  const OdGePoint3d p[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const OdGeLineSeg3d ccw[] = {OdGeLineSeg3d(p[0], p[1]), OdGeLineSeg3d(p[1], p[2]), OdGeLineSeg3d(p[2], p[3]),
                               OdGeLineSeg3d(p[3], p[0])};
  const OdGeLineSeg3d cw[] = {OdGeLineSeg3d(p[0], p[3]), OdGeLineSeg3d(p[3], p[2]), OdGeLineSeg3d(p[2], p[1]),
                              OdGeLineSeg3d(p[1], p[0])};
  const OdGeCurve3d* ccwCurves[] = {&ccw[0], &ccw[1], &ccw[2], &ccw[3]};
  const OdGeCurve3d* cwCurves[] = {&cw[0], &cw[1], &cw[2], &cw[3]};
  OdGePlane plane;
  ASSERT_EQ(odGePlaneOfCurves(ccwCurves, 4, plane, odGeGlobalTolerance, true), 0);
  EXPECT_NEAR((plane.normal() - OdGeVector3d(0, 0, 1)).length(), 0.0, 1e-15);
  ASSERT_EQ(odGePlaneOfCurves(cwCurves, 4, plane, odGeGlobalTolerance, true), 0);
  EXPECT_NEAR((plane.normal() - OdGeVector3d(0, 0, -1)).length(), 0.0, 1e-15);

  // The samples (start points) lie on the plane, the last segment's end does not.
  const OdGeLineSeg3d lifted(p[3], OdGePoint3d(0, 0, 1e-3));
  const OdGeCurve3d* open[] = {&ccw[0], &ccw[1], &ccw[2], &lifted};
  EXPECT_EQ(odGePlaneOfCurves(open, 4, plane, odGeGlobalTolerance, true), 12);
  EXPECT_EQ(odGePlaneOfCurves(open, 4, plane, odGeGlobalTolerance, false), 0);
  // A tilted circle among the segments: its centre is on the plane, its normal is not parallel.
  const OdGeCircArc3d tilted(OdGePoint3d(0.5, 0.5, 0), OdGeVector3d(1, 0, 0), 0.25);
  EXPECT_FALSE(odGeCurvesOnPlane(std::initializer_list<const OdGeCurve3d*>{&tilted}.begin(), 1, plane));

  EXPECT_EQ(odGePlaneOfCurves(nullptr, 4, plane), 13);
  const OdGeCurve3d* none[] = {nullptr};
  EXPECT_EQ(odGePlaneOfCurves(none, 1, plane), 13);
  const OdGeCurve3d* twoStarts[] = {&ccw[0], &ccw[2]};
  EXPECT_EQ(odGePlaneOfCurves(twoStarts, 2, plane), 13);  // two samples are collinear
}

TEST(GeLoopOrientation, SquareOnPlaneBothWays) {
  const OdGePoint2d q[] = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)};
  const OdGeNurbCurve2d sides[] = {segment2d(q[0], q[1]), segment2d(q[1], q[2]), segment2d(q[2], q[3]),
                                   segment2d(q[3], q[0])};
  const OdGePlane xy;
  OdGeLoopEdge edges[4];
  for (int i = 0; i < 4; ++i) edges[i].paramCurve = &sides[i];
  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 4, false, &xy, 1e-6), 1);
  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 4, true, &xy, 1e-6), 2);
  // Twice the area is 2: undecided when that is within tol^2.
  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 4, false, &xy, 1.5), 0);
  for (OdGeLoopEdge& e : edges) e.reversed = true;
  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 4, false, &xy, 1e-6), 2);

  // Without parameter curves the 3d edges are mapped onto the plane.
  const OdGePoint3d p[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const OdGeLineSeg3d segs[] = {OdGeLineSeg3d(p[0], p[1]), OdGeLineSeg3d(p[1], p[2]), OdGeLineSeg3d(p[2], p[3]),
                                OdGeLineSeg3d(p[3], p[0])};
  const OdGeCurve3d* curves[] = {&segs[0], &segs[1], &segs[2], &segs[3]};
  OdGeLoopEdge bare[4];
  EXPECT_EQ(odGeLoopOrientation(bare, curves, 4, false, &xy, 1e-6), 1);
  // Seen from below (normal -z, so u x v = -z) the same loop is clockwise.
  const OdGePlane below(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(odGeLoopOrientation(bare, curves, 4, false, &below, 1e-6), 2);

  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 4, false, nullptr, 1e-6), 0);
  EXPECT_EQ(odGeLoopOrientation(edges, nullptr, 0, false, &xy, 1e-6), 2);  // no samples
  EXPECT_EQ(odGeLoopOrientation(bare, nullptr, 4, false, &xy, 1e-6), 2);
}

TEST(GeEdgeCurveSense, ArcAgainstItsParameterCurve) {
  const OdGePlane xy;
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0,
                          std::acos(-1.0) / 2);
  const OdGeNurbCurve2d forward = quarterCircle2d(false), backward = quarterCircle2d(true);
  bool same = false;
  EXPECT_EQ(odGeEdgeCurveSense(&xy, &arc, &forward, same), 0);
  EXPECT_TRUE(same);
  EXPECT_EQ(odGeEdgeCurveSense(&xy, &arc, &backward, same), 0);
  EXPECT_FALSE(same);

  // A parameter curve along the diagonal agrees with the arc near its start
  // (tangent dot (cos 9deg - sin 9deg)/sqrt 2 = 0.59) and opposes it near its
  // end (-0.59): undecided.
  const OdGeNurbCurve2d diagonal = segment2d(OdGePoint2d(0, 0), OdGePoint2d(2, 2));
  same = true;
  EXPECT_EQ(odGeEdgeCurveSense(&xy, &arc, &diagonal, same), 5);
  EXPECT_FALSE(same);

  // An unbounded 3d curve has no places to compare at.
  const OdGeLine3d line(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  same = true;
  EXPECT_EQ(odGeEdgeCurveSense(&xy, &line, &forward, same), 5);
  EXPECT_FALSE(same);

  EXPECT_EQ(odGeEdgeCurveSense(nullptr, &arc, &forward, same), 417);
  EXPECT_EQ(odGeEdgeCurveSense(&xy, nullptr, &forward, same), 417);
  EXPECT_EQ(odGeEdgeCurveSense(&xy, &arc, nullptr, same), 417);
}
