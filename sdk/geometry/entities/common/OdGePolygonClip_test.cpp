#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/common/OdGePolygonClip.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"

namespace {
OdGePoint2dArray poly2(std::initializer_list<OdGePoint2d> pts) {
  OdGePoint2dArray a;
  for (const OdGePoint2d& p : pts) a.append(p);
  return a;
}
double area(const OdGePoint2dArray& a) {
  return std::fabs(odGePolygonSignedArea2(a.getPtr(), static_cast<int>(a.size()))) / 2.0;
}
bool hasVertex(const OdGePoint2dArray& a, const OdGePoint2d& p) {
  for (unsigned int i = 0; i < a.size(); ++i)
    if (a[i].isEqualTo(p)) return true;
  return false;
}
}  // namespace

TEST(GePolygonClip, HalfPlaneClip) {
  const OdGePoint2dArray sq = poly2({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  OdGePoint2dArray out;
  odGeClipPolygon2dByHalfPlane(sq.getPtr(), 4, out, OdGePoint2d(1, 0), OdGeVector2d(1, 0));
  ASSERT_EQ(out.size(), 4u);
  const OdGePoint2d expected[] = {{1, 0}, {2, 0}, {2, 2}, {1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].x, expected[i].x) << i;
    EXPECT_EQ(out[i].y, expected[i].y) << i;
  }
  // Wholly inside: unchanged; wholly outside: empty.
  odGeClipPolygon2dByHalfPlane(sq.getPtr(), 4, out, OdGePoint2d(-1, 0), OdGeVector2d(1, 0));
  EXPECT_EQ(out.size(), 4u);
  odGeClipPolygon2dByHalfPlane(sq.getPtr(), 4, out, OdGePoint2d(5, 0), OdGeVector2d(1, 0));
  EXPECT_TRUE(out.isEmpty());
}

TEST(GePolygonClip, PlaneClipAndSegments) {
  OdGePoint3dArray sq;
  sq.append(OdGePoint3d(0, 0, -1));
  sq.append(OdGePoint3d(2, 0, -1));
  sq.append(OdGePoint3d(2, 0, 1));
  sq.append(OdGePoint3d(0, 0, 1));
  OdGePoint3dArray out;
  odGeClipPolygon3dByPlane(sq, out, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  ASSERT_EQ(out.size(), 4u);
  for (unsigned int i = 0; i < out.size(); ++i) EXPECT_GE(out[i].z, 0.0);
  OdGePoint3d s(0, 0, -1), e(0, 0, 3);
  EXPECT_TRUE(odGeClipSegmentByPlane(s, e, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(s.z, 1.0);
  EXPECT_EQ(e.z, 3.0);
  OdGePoint3d s2(0, 0, 2), e2(0, 0, 3);
  EXPECT_FALSE(odGeClipSegmentByPlane(s2, e2, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1)));
  OdGePoint3d s3(0, 0, -2), e3(0, 0, -3);
  EXPECT_TRUE(odGeClipSegmentByPlane(s3, e3, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1)));
}

TEST(GePolygonClip, SplitByLine) {
  // The U split at y = 2, base on the negative side: two pieces of area 1.
  const OdGePoint2dArray u = poly2({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  OdGePoint2dArrayArray pieces;
  EXPECT_TRUE(odGeSplitPolygon2dByLine(u, pieces, OdGePoint2d(0, 2), OdGeVector2d(0, 1)));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(area(pieces[0]), 1.0, 1e-12);
  EXPECT_NEAR(area(pieces[1]), 1.0, 1e-12);
  // The other side: one piece (the base with the arms' lower parts), area 5.
  EXPECT_TRUE(odGeSplitPolygon2dByLine(u, pieces, OdGePoint2d(0, 2), OdGeVector2d(0, -1)));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(area(pieces[0]), 5.0, 1e-12);
  // A square cut through its middle: one piece with two corners on the line.
  const OdGePoint2dArray sq = poly2({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  EXPECT_TRUE(odGeSplitPolygon2dByLine(sq, pieces, OdGePoint2d(1, 0), OdGeVector2d(1, 0)));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(area(pieces[0]), 2.0, 1e-12);
  EXPECT_TRUE(hasVertex(pieces[0], OdGePoint2d(1, 0)));
  EXPECT_TRUE(hasVertex(pieces[0], OdGePoint2d(1, 2)));
  // Wholly inside: kept whole, false; wholly outside: nothing, true.
  EXPECT_FALSE(odGeSplitPolygon2dByLine(sq, pieces, OdGePoint2d(-1, 0), OdGeVector2d(1, 0)));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 4u);
  EXPECT_TRUE(odGeSplitPolygon2dByLine(sq, pieces, OdGePoint2d(5, 0), OdGeVector2d(1, 0)));
  EXPECT_TRUE(pieces.isEmpty());
  // List form and the 3d form.
  OdGePoint2dArrayArray list;
  list.append(u);
  list.append(sq);
  OdGePoint2dArrayArray all;
  EXPECT_TRUE(odGeSplitPolygons2dByLine(list, all, OdGePoint2d(0, 2), OdGeVector2d(0, 1)));
  EXPECT_EQ(all.size(), 2u);
  OdGePoint3dArray u3;
  for (unsigned int i = 0; i < u.size(); ++i) u3.append(OdGePoint3d(u[i].x, 5, u[i].y));
  OdGePoint3dArrayArray pieces3;
  EXPECT_TRUE(odGeSplitPolygon3dByPlane(u3, pieces3, OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(pieces3.size(), 2u);
}

// Area of a planar 3d polygon (half the length of Newell's normal).
static double area3(const OdGePoint3dArray& a) {
  OdGeVector3d n;
  for (unsigned int i = 0; i < a.size(); ++i) {
    const OdGePoint3d& p = a[i];
    const OdGePoint3d& q = a[(i + 1) % a.size()];
    n += OdGeVector3d(p.x, p.y, p.z).crossProduct(OdGeVector3d(q.x, q.y, q.z));
  }
  return n.length() / 2.0;
}
static OdGePoint3dArray poly3(std::initializer_list<OdGePoint3d> pts) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : pts) a.append(p);
  return a;
}

TEST(GePolygonClip, SplitPolygonsByPlane) {
  const OdGePoint3d onPlane(0.5, 7, -3);
  const OdGeVector3d plusX(1, 0, 0);
  const OdGePoint3dArray sq = poly3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  const OdGePoint3dArray right = poly3({{2, 0, 0}, {3, 0, 0}, {2, 1, 0}});    // wholly x > 0.5
  const OdGePoint3dArray left = poly3({{-2, 0, 0}, {-1, 0, 0}, {-2, 1, 0}});  // wholly x < 0.5

  // The unit square split by x = 0.5: each side keeps a half of area 0.5.
  for (double sign : {1.0, -1.0}) {
    OdGePoint3dArrayArray list, out;
    list.append(sq);
    EXPECT_TRUE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX * sign));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(area3(out[0]), 0.5, 1e-12);
    for (unsigned int i = 0; i < out[0].size(); ++i) {
      EXPECT_GE(sign * (out[0][i].x - 0.5), -1e-12);
      EXPECT_EQ(out[0][i].z, 0.0);
    }
  }

  // A list: the square is cut, the right triangle kept whole, the left one
  // dropped; the pieces are appended after what the output already holds.
  {
    OdGePoint3dArrayArray list, out;
    out.append(poly3({{9, 9, 9}}));
    list.append(sq);
    list.append(right);
    list.append(left);
    EXPECT_TRUE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].size(), 1u);
    EXPECT_NEAR(area3(out[1]), 0.5, 1e-12);
    EXPECT_EQ(out[2].size(), 3u);
    EXPECT_NEAR(area3(out[2]), 0.5, 1e-12);
  }
  // Only polygons wholly on the kept side: nothing cut, false, kept whole.
  {
    OdGePoint3dArrayArray list, out;
    list.append(right);
    EXPECT_FALSE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 3u);
    // Wholly on the other side: dropped, which counts as cut.
    list[0] = left;
    out.clear();
    EXPECT_TRUE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX));
    EXPECT_TRUE(out.isEmpty());
  }
  // Vertices on the plane: the diamond (0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5)
  // keeps the triangle of area 0.25; a triangle touching the plane only at a
  // vertex stays whole (area 0.5).
  {
    OdGePoint3dArrayArray list, out;
    list.append(poly3({{0.5, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0}, {0, 0.5, 0}}));
    list.append(poly3({{0.5, 0, 0}, {1.5, 0, 0}, {1.5, 1, 0}}));
    EXPECT_TRUE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(area3(out[0]), 0.25, 1e-12);
    EXPECT_NEAR(area3(out[1]), 0.5, 1e-12);
  }
  // A square tilted into the plane z = x (area sqrt 2) cut by x = 0.5.
  {
    OdGePoint3dArrayArray list, out;
    list.append(poly3({{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}));
    EXPECT_TRUE(odGeSplitPolygons3dByPlane(list, out, onPlane, plusX));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(area3(out[0]), std::sqrt(2.0) / 2.0, 1e-12);
    for (unsigned int i = 0; i < out[0].size(); ++i) EXPECT_NEAR(out[0][i].z, out[0][i].x, 1e-12);
  }
}

TEST(GePolygonClip, ProjectBoundary) {
  const OdGePoint2d box[] = {{0, 0}, {2, 1}};
  OdGePoint2dArray out;
  odGeProjectBoundaryOntoPlane(box, 2, out, OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1),
                               OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].x, 1.0);
  EXPECT_EQ(out[1].y, 1.0);
  EXPECT_EQ(out[2].x, 3.0);
  // Front clipping on a tilted plane keeps z ≥ front z.
  const OdGePoint2d sq[] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
  // A view that shows world (y, z) as (x, y): on the plane z = x the front
  // clip keeps view y (world z) ≥ 2.
  OdGeMatrix3d side;
  side.setCoordSystem(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  odGeProjectAndClipBoundary(sq, 4, out, OdGePoint3d(0, 0, 0), OdGeVector3d(-1, 0, 1), side, true, 2.0, false, 0.0);
  ASSERT_EQ(out.size(), 4u);
  for (unsigned int i = 0; i < out.size(); ++i) EXPECT_GE(out[i].y, 2.0 - 1e-12);
  EXPECT_NEAR(area(out), 2.0, 1e-12);
  // Front and back together keep 2 ≤ z ≤ 3.
  odGeProjectAndClipBoundary(sq, 4, out, OdGePoint3d(0, 0, 0), OdGeVector3d(-1, 0, 1), side, true, 2.0, true, 3.0);
  ASSERT_FALSE(out.isEmpty());
  for (unsigned int i = 0; i < out.size(); ++i) {
    EXPECT_GE(out[i].y, 2.0 - 1e-12);
    EXPECT_LE(out[i].y, 3.0 + 1e-12);
  }
  // A plane along z with the front beyond it: nothing.
  odGeProjectAndClipBoundary(sq, 4, out, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeMatrix3d(), true, 2.0, false,
                             0.0);
  EXPECT_TRUE(out.isEmpty());
}

TEST(GePolygonPredicates, SegmentsAndSelfIntersection) {
  const OdGeTolerance tol;
  OdGePoint2d x;
  EXPECT_TRUE(odGeSegmentsIntersect2d({0, 0}, {2, 2}, {0, 2}, {2, 0}, tol, &x));
  EXPECT_DOUBLE_EQ(x.x, 1.0);
  EXPECT_DOUBLE_EQ(x.y, 1.0);
  // Collinear overlapping: true without a point, false with one.
  EXPECT_TRUE(odGeSegmentsIntersect2d({0, 0}, {2, 0}, {1, 0}, {3, 0}, tol));
  EXPECT_FALSE(odGeSegmentsIntersect2d({0, 0}, {2, 0}, {1, 0}, {3, 0}, tol, &x));
  EXPECT_FALSE(odGeSegmentsIntersect2d({0, 0}, {1, 0}, {2, 1}, {3, 1}, tol));
  const OdGePoint2d sq[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const OdGePoint2d bow[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_FALSE(odGeIsPolygonSelfIntersecting2d(sq, 4));
  EXPECT_TRUE(odGeIsPolygonSelfIntersecting2d(bow, 4));
  const OdGePoint3d bow3[] = {{0, 0, 5}, {1, 1, 5}, {1, 0, 5}, {0, 1, 5}};
  EXPECT_TRUE(odGeIsPolygonSelfIntersecting3d(bow3, 4));
  EXPECT_FALSE(odGeIsPolygonSelfIntersecting2d(bow, 3));
}

TEST(GePolygonPredicates, PointInPolygon) {
  const OdGePoint2d sq[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_EQ(odGePointInPolygon2d({2, 1}, sq, 4), 1);
  EXPECT_EQ(odGePointInPolygon2d({5, 1}, sq, 4), 0);
  EXPECT_EQ(odGePointInPolygon2d({4, 1}, sq, 4), 2);
  EXPECT_EQ(odGePointInPolygon2d({4, 4}, sq, 4), 2);
  EXPECT_EQ(odGePointInPolygon2d({2, 4 + 5e-11}, sq, 4), 2);
  const OdGePoint2d sq2[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_EQ(odGePointInPolygon2d({2, 1}, sq2, 4), 2);
  EXPECT_EQ(odGePointInPolygon2d({3, 1}, sq2, 4), 0);
  OdGePoint2dArray pts;
  for (const OdGePoint2d& p : sq) pts.append(p);
  OdArray<int> idx;
  for (int i : {0, 1, 2, 3}) idx.append(i);
  EXPECT_EQ(odGePointInIndexedPolygon2d({2, 1}, idx, pts), 1);
  EXPECT_EQ(odGePointInIndexedPolygon2d({4, 2}, idx, pts), 2);
  EXPECT_EQ(odGePointInIndexedPolygon2d({6, 2}, idx, pts), 0);
}

TEST(GePolygonPredicates, InsertSelfCrossings) {
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(9, 9, 9));  // a point before the polygon
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)})
    pts.append(p);
  const int n = odGeInsertPolygonSelfCrossings(pts, 1, 4, odGeGlobalTolerance, OdGeVector3d::kZAxis, false);
  EXPECT_EQ(n, 6);
  ASSERT_EQ(pts.size(), 7u);
  EXPECT_TRUE(pts[2].isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  EXPECT_TRUE(pts[5].isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  EXPECT_EQ(pts[0].x, 9.0);
  // A tilted bow-tie with its normal computed.
  OdGePoint3dArray tilted;
  const OdGeMatrix3d rot = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 0, 0));
  for (OdGePoint3d p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)})
    tilted.append(p.transformBy(rot));
  EXPECT_EQ(odGeInsertPolygonSelfCrossings(tilted, 0, 4, odGeGlobalTolerance, OdGeVector3d(), true), 6);
  EXPECT_TRUE(tilted[1].isEqualTo(OdGePoint3d(0.5, 0.5, 0).transformBy(rot), OdGeTolerance(1e-12, 1e-12)));
  // A seeded jagged polygon with many crossings finishes.
  OdGePoint3dArray star;
  unsigned int state = 12345;
  for (int i = 0; i < 40; ++i) {
    state = state * 214013 + 2531011;
    const double x = static_cast<double>((state >> 16) & 0x7FFF) / 32768.0;
    state = state * 214013 + 2531011;
    const double y = static_cast<double>((state >> 16) & 0x7FFF) / 32768.0;
    star.append(OdGePoint3d(x, y, 0));
  }
  const int m = odGeInsertPolygonSelfCrossings(star, 0, 40, odGeGlobalTolerance, OdGeVector3d::kZAxis, false);
  EXPECT_GE(m, 40);
  EXPECT_LE(m, 40 + 2 * (40 * 37 / 2));
  EXPECT_EQ(odGeInsertPolygonSelfCrossings(star, 0, 3, odGeGlobalTolerance, OdGeVector3d::kZAxis, false), 3);
}

TEST(GePolygonPredicates, IntersectPolygons) {
  const OdGePoint2d a[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const OdGePoint2d b[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  OdGePoint2dArray out;
  ASSERT_TRUE(odGeIntersectPolygons2d(a, 4, b, 4, out));
  ASSERT_EQ(out.size(), 4u);
  for (const OdGePoint2d& p : {OdGePoint2d(1, 1), OdGePoint2d(2, 1), OdGePoint2d(2, 2), OdGePoint2d(1, 2)})
    EXPECT_TRUE(hasVertex(out, p));
  EXPECT_NEAR(area(out), 1.0, 1e-12);
  const OdGePoint2d far[] = {{10, 10}, {11, 10}, {11, 11}};
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 4, far, 3, out));
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 2, b, 4, out));
  // Small and large coordinates keep their precision.
  const OdGePoint2d tiny[] = {{0, 0}, {2e-6, 0}, {2e-6, 2e-6}, {0, 2e-6}};
  const OdGePoint2d tiny2[] = {{1e-6, 1e-6}, {3e-6, 1e-6}, {3e-6, 3e-6}, {1e-6, 3e-6}};
  ASSERT_TRUE(odGeIntersectPolygons2d(tiny, 4, tiny2, 4, out));
  EXPECT_TRUE(hasVertex(out, OdGePoint2d(2e-6, 2e-6)));
}

TEST(GePolygonPredicates, ClipSegmentByPolygon) {
  const OdGePoint2d sq[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  OdGePoint2dArray out;
  // Across from outside to outside: one part between the crossings.
  EXPECT_TRUE(odGeClipSegmentByPolygon2d({-1, 2}, {5, 2}, sq, 4, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].isEqualTo(OdGePoint2d(0, 2)));
  EXPECT_TRUE(out[1].isEqualTo(OdGePoint2d(4, 2)));
  // Wholly inside: itself and false.
  EXPECT_FALSE(odGeClipSegmentByPolygon2d({1, 1}, {3, 2}, sq, 4, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(out[1].isEqualTo(OdGePoint2d(3, 2)));
  // Wholly outside: nothing and true.
  EXPECT_TRUE(odGeClipSegmentByPolygon2d({5, 5}, {6, 7}, sq, 4, out));
  EXPECT_TRUE(out.isEmpty());
  // From inside to outside: the inner part.
  EXPECT_TRUE(odGeClipSegmentByPolygon2d({2, 2}, {2, 6}, sq, 4, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[1].isEqualTo(OdGePoint2d(2, 4)));
  // A U: the segment across both arms gives two parts.
  const OdGePoint2d u[] = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_TRUE(odGeClipSegmentByPolygon2d({-1, 2}, {4, 2}, u, 8, out));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].isEqualTo(OdGePoint2d(0, 2)));
  EXPECT_TRUE(out[1].isEqualTo(OdGePoint2d(1, 2)));
  EXPECT_TRUE(out[2].isEqualTo(OdGePoint2d(2, 2)));
  EXPECT_TRUE(out[3].isEqualTo(OdGePoint2d(3, 2)));
}
