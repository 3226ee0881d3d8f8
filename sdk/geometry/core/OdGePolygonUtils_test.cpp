#include <gtest/gtest.h>

#include "OdGePlane.h"
#include "OdGePolygonUtils.h"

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
