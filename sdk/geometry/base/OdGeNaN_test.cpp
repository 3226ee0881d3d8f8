// Non-finite input across the geometry core: reported, refused or skipped,
// never a hang or a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/nurbs/OdGeBSplineBasis.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/common/OdGePolygonClip.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"
#include "sdk/geometry/base/OdGeTess.h"
#include "sdk/geometry/base/OdGeTriangleKernels.h"

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(GeNonFinite, ValueTypesAndMatrices) {
  GeErrorCapture capture(false);
  OdGeVector3d v(kNaN, 0, 0);
  v.normalize();
  OdGeVector3d(1, 0, 0).rotateBy(kNaN, OdGeVector3d(0, 0, 1));
  OdGeMatrix3d::rotation(kInf, OdGeVector3d(0, 0, 1));
  OdGeMatrix3d m;
  m.entry[1][1] = kNaN;
  m.inverse();
  OdGeMatrix2d m2;
  m2.entry[0][0] = kNaN;
  m2.inverse();
  ASSERT_EQ(capture.codes().size(), 5u);
  EXPECT_EQ(capture.codes()[3], eDegenerateGeometry);
  EXPECT_EQ(capture.codes()[4], eInvalidInput);
  EXPECT_FALSE(OdGePoint3d(kNaN, 0, 0).isEqualTo(OdGePoint3d(kNaN, 0, 0)));
  EXPECT_FALSE(OdGeVector3d(kNaN, 0, 0).isZeroLength());
  EXPECT_FALSE(OdGeVector3d(kNaN, 0, 0).isPerpendicularTo(OdGeVector3d(1, 0, 0)));
}

TEST(GeNonFinite, KernelsRefuseOrSkip) {
  // Extents skip non-finite points.
  OdGeExtents3d e;
  e.addPoint(OdGePoint3d(kNaN, 1, 1));
  EXPECT_FALSE(e.isValidExtents());
  e.addPoint(OdGePoint3d(1, 1, 1));
  e.addPoint(OdGePoint3d(kInf, 1, 1));
  EXPECT_TRUE(e.isValidExtents());
  EXPECT_EQ(e.maxPoint().x, 1.0);
  // Span search.
  const double k[] = {0, 0, 1, 1};
  EXPECT_EQ(odGeFindKnotSpan(kNaN, odGeKnots(4, k, 1e-9), 1), -1);
  // Plane fitting.
  const OdGePoint3d pts[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {kNaN, 0, 0}};
  OdGePoint3d o;
  OdGeVector3d n;
  EXPECT_EQ(odGeFitPlaneToPoints(pts, 4, o, n, odGeGlobalTolerance, true), 12);
  // Clipper refuses; point-in-polygon answers.
  const OdGePoint2d a[] = {{0, 0}, {2, 0}, {2, 2}};
  const OdGePoint2d b[] = {{kNaN, 0}, {2, 0}, {2, 2}};
  OdGePoint2dArray out;
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 3, b, 3, out));
  EXPECT_EQ(odGePointInPolygon2d(OdGePoint2d(kNaN, 1), a, 3), 0);
  OdArray<int> faces;
  OdArray<OdGePoint3d> tri;
  EXPECT_EQ(odGeTriangulatePolygon2d(b, 3, faces, tri, OdGeMatrix3d()), 0);
  // Contours of non-finite points are degenerate, not endless.
  OdGePoint2dArray v;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(kNaN, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)})
    v.append(p);
  OdArray<OdArray<int>> contours;
  OdArray<int> ring;
  for (int i = 0; i < 4; ++i) ring.append(i);
  contours.append(ring);
  OdArray<int> triangles;
  odGeTessTriangulate(v, contours, triangles);
  // Self-crossing insertion is bounded.
  OdGePoint3dArray poly;
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(kNaN, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)})
    poly.append(p);
  EXPECT_LE(odGeInsertPolygonSelfCrossings(poly, 0, 4, odGeGlobalTolerance, OdGeVector3d::kZAxis, false), 6);
  // Triangle depth of non-finite triangles terminates.
  const OdGePoint3d t1[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  const OdGePoint3d t2[] = {{1, 1, -1}, {kNaN, 1, 3}, {2, 1, 3}};
  OdGeVector3d n1(0, 0, 1), n2(0, 1, 0);
  double d1 = 0.0, d2 = -1.0;
  odGeTrianglePenetrationDepth(t1, t2, &n1, &d1, &n2, &d2);
}
