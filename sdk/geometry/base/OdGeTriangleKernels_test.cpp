#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/geometry/base/OdGeTriangleKernels.h"

namespace {
struct Tri {
  OdGePoint3d p[3];
  OdGeVector3d n;
  double d = 0.0;
  Tri(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) : p{a, b, c} { odGeTrianglePlane(p, n, d); }
};

const Tri kA(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 4, 0));

int classify(const Tri& a, const Tri& b, bool& coplanar, OdGePoint3d* x1 = nullptr, OdGePoint3d* x2 = nullptr,
             bool exact = false) {
  return odGeTriTriIntersect(a.p, b.p, a.n, a.d, b.n, b.d, coplanar, x1, x2, exact);
}

// Penetration depth by brute force over separating axes: face normals and
// edge cross products, the smallest overlap of the projections.
double bruteDepth(const Tri& a, const Tri& b) {
  std::vector<OdGeVector3d> axes = {a.n, b.n};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      OdGeVector3d c = (a.p[(i + 1) % 3] - a.p[i]).crossProduct(b.p[(j + 1) % 3] - b.p[j]);
      if (c.length() > 1e-12) axes.push_back(c / c.length());
    }
  double best = 1e300;
  for (const OdGeVector3d& ax : axes) {
    double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
    for (int i = 0; i < 3; ++i) {
      const double pa = a.p[i].asVector().dotProduct(ax), pb = b.p[i].asVector().dotProduct(ax);
      amin = std::min(amin, pa);
      amax = std::max(amax, pa);
      bmin = std::min(bmin, pb);
      bmax = std::max(bmax, pb);
    }
    best = std::min(best, std::min(amax - bmin, bmax - amin));
  }
  return best;
}
}  // namespace

TEST(GeTriangles, CrossingTouchingApart) {
  bool coplanar = true;
  OdGePoint3d x1, x2;
  const Tri b(OdGePoint3d(0.25, 0.5, -1), OdGePoint3d(0.25, 0.5, 1), OdGePoint3d(1.25, 0.5, 1));
  EXPECT_EQ(classify(kA, b, coplanar, &x1, &x2), 1);
  EXPECT_FALSE(coplanar);
  const OdGeTolerance tight(1e-12, 1e-12);
  const bool order1 = x1.isEqualTo(OdGePoint3d(0.25, 0.5, 0), tight) && x2.isEqualTo(OdGePoint3d(0.75, 0.5, 0), tight);
  const bool order2 = x2.isEqualTo(OdGePoint3d(0.25, 0.5, 0), tight) && x1.isEqualTo(OdGePoint3d(0.75, 0.5, 0), tight);
  EXPECT_TRUE(order1 || order2) << x1.x << " " << x2.x;
  // Sharing an edge, perpendicular: touching.
  const Tri wall(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 0, 4));
  EXPECT_EQ(classify(kA, wall, coplanar), 0);
  // Sharing an edge, both on one side of each other.
  const Tri hinge(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, -4, 3));
  EXPECT_EQ(classify(kA, hinge, coplanar), 0);
  const Tri above(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 0, 1), OdGePoint3d(0, 4, 2));
  EXPECT_EQ(classify(kA, above, coplanar), -1);
}

TEST(GeTriangles, Coplanar) {
  bool coplanar = false;
  const Tri vertexOnly(OdGePoint3d(4, 0, 0), OdGePoint3d(6, 0, 0), OdGePoint3d(6, 2, 0));
  EXPECT_EQ(classify(kA, vertexOnly, coplanar, nullptr, nullptr, true), 0);
  EXPECT_TRUE(coplanar);
  const Tri overlap(OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0), OdGePoint3d(1, 5, 0));
  EXPECT_EQ(classify(kA, overlap, coplanar, nullptr, nullptr, true), 1);
  EXPECT_EQ(classify(kA, overlap, coplanar), 1);
  const Tri apart(OdGePoint3d(10, 10, 0), OdGePoint3d(12, 10, 0), OdGePoint3d(10, 12, 0));
  EXPECT_EQ(classify(kA, apart, coplanar, nullptr, nullptr, true), -1);
  EXPECT_EQ(classify(kA, apart, coplanar), -1);
  const Tri inside(OdGePoint3d(0.5, 0.5, 0), OdGePoint3d(1, 0.5, 0), OdGePoint3d(0.5, 1, 0));
  EXPECT_EQ(classify(kA, inside, coplanar, nullptr, nullptr, true), 1);
}

TEST(GeTriangles, SegmentsAndIntersectionPoints) {
  const OdGeTolerance tol;
  OdGePoint3d x;
  double t = -1;
  EXPECT_EQ(odGeSegmentTriangleIntersect(kA.p, OdGePoint3d(1, 1, -1), OdGePoint3d(1, 1, 3), tol, x, t), 1);
  EXPECT_DOUBLE_EQ(t, 0.25);
  EXPECT_TRUE(x.isEqualTo(OdGePoint3d(1, 1, 0)));
  // A segment in the triangle's plane gives no point.
  EXPECT_EQ(odGeSegmentTriangleIntersect(kA.p, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0), tol, x, t), 0);
  EXPECT_EQ(odGeSegmentTriangleIntersect(kA.p, OdGePoint3d(5, 5, -1), OdGePoint3d(5, 5, 1), tol, x, t), 0);
  EXPECT_TRUE(odGePointInTriangle3d(kA.p, OdGePoint3d(2, 0, 0), tol));
  EXPECT_FALSE(odGePointInTriangle3d(kA.p, OdGePoint3d(2, 2.1, 0), tol));
  EXPECT_FALSE(odGePointInTriangle3d(kA.p, OdGePoint3d(1, 1, 1), tol, nullptr, nullptr, true));
  EXPECT_TRUE(odGeParamsAtEnds(0, 1 + 1e-11, tol));
  EXPECT_FALSE(odGeParamsAtEnds(0.5, 1, tol));

  OdGePoint3d p1, p2;
  const Tri b(OdGePoint3d(0.25, 0.5, -1), OdGePoint3d(0.25, 0.5, 1), OdGePoint3d(1.25, 0.5, 1));
  EXPECT_EQ(odGeTriangleIntersectionPoints(kA.p, b.p, tol, p1, p2), 2);
  const Tri parallel(OdGePoint3d(0, 0, 1), OdGePoint3d(1, 0, 1), OdGePoint3d(0, 1, 1));
  EXPECT_EQ(odGeTriangleIntersectionPoints(kA.p, parallel.p, tol, p1, p2), 0);
}

TEST(GeTriangles, ClosestPointsAndDistance) {
  OdGePoint3d x, y;
  OdGeVector3d v;
  // Point against a segment.
  odGeSegmentClosestPoints(OdGePoint3d(1, 1, 0), OdGeVector3d(), OdGePoint3d(0, 0, 0), OdGeVector3d(4, 0, 0), x, y, v);
  EXPECT_TRUE(y.isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_DOUBLE_EQ((y - x).length(), 1.0);
  // Skew segments.
  odGeSegmentClosestPoints(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0), OdGePoint3d(1, -1, 1), OdGeVector3d(0, 2, 0), x,
                           y, v);
  EXPECT_TRUE(x.isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(y.isEqualTo(OdGePoint3d(1, 0, 1)));
  EXPECT_GT(v.z, 0.0);

  const Tri up(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 0, 1), OdGePoint3d(0, 4, 1));
  OdGePoint3d p, q;
  EXPECT_DOUBLE_EQ(odGeTriangleDistance(kA.p, &kA.n, up.p, &up.n, &p, &q), 1.0);
  EXPECT_DOUBLE_EQ(q.z - p.z, 1.0);
  const Tri crossing(OdGePoint3d(0.25, 0.5, -1), OdGePoint3d(0.25, 0.5, 1), OdGePoint3d(1.25, 0.5, 1));
  EXPECT_EQ(odGeTriangleDistance(kA.p, &kA.n, crossing.p, &crossing.n), 0.0);
  const Tri side(OdGePoint3d(7, 0, 0), OdGePoint3d(9, 0, 0), OdGePoint3d(9, 0, 2));
  EXPECT_NEAR(odGeTriangleDistance(kA.p, &kA.n, side.p, &side.n), 3.0, 1e-15);
  EXPECT_EQ(odGeTriangleDistance(nullptr, &kA.n, side.p, &side.n), -1.0);
}

TEST(GeTriangles, Gjk) {
  odGeSimplexRecord r;
  const OdGePoint3d a[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 1)};
  const OdGePoint3d far[] = {OdGePoint3d(5, 5, 5), OdGePoint3d(6, 5, 5), OdGePoint3d(5, 6, 5)};
  EXPECT_FALSE(odGeGjkIntersect(4, a, 3, far, r, 100));
  EXPECT_LE(r.count, 2);
  EXPECT_TRUE(odGeGjkIntersect(4, a, 4, a, r, 100));
  OdGePoint3d s;
  odGeSupportPoint(s, 4, a, OdGeVector3d(0, 1, 0));
  EXPECT_EQ(s.y, 1.0);
  odGeSupportPoint(s, 0, a, OdGeVector3d(0, 1, 0));
  EXPECT_EQ(s.y, 0.0);
  odGeSimplexRecord rec;
  rec.count = 3;
  rec.points[0] = OdGePoint3d(1, 0, 0);
  rec.points[1] = OdGePoint3d(2, 0, 0);
  rec.points[2] = OdGePoint3d(3, 0, 0);
  odGeSimplexRemovePoint(rec, 1);
  EXPECT_EQ(rec.count, 2);
  EXPECT_EQ(rec.points[1].x, 3.0);
  odGeSimplexRemovePoint(rec, 5);
  EXPECT_EQ(rec.count, 2);
}

TEST(GeTriangles, PenetrationDepth) {
  const Tri b(OdGePoint3d(1, 1, -0.1), OdGePoint3d(1, 1, 3), OdGePoint3d(2, 1, 3));
  const double depth = odGeTrianglePenetrationDepth(kA.p, b.p, &kA.n, &kA.d, &b.n, &b.d);
  EXPECT_NEAR(depth, bruteDepth(kA, b), 1e-6);
  EXPECT_NEAR(depth, 0.1, 1e-6);
  const Tri wall(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 0, 4));
  EXPECT_EQ(odGeTrianglePenetrationDepth(kA.p, wall.p, &kA.n, &kA.d, &wall.n, &wall.d), 0.0);
  const Tri above(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 0, 1), OdGePoint3d(0, 4, 2));
  EXPECT_EQ(odGeTrianglePenetrationDepth(kA.p, above.p, &kA.n, &kA.d, &above.n, &above.d), -1.0);
  EXPECT_EQ(odGeTrianglePenetrationDepth(kA.p, above.p, nullptr, &kA.d, &above.n, &above.d), -2.0);
  // A deeper, tilted crossing agrees with the separating-axis brute force.
  const Tri tilt(OdGePoint3d(1, 0.5, -0.3), OdGePoint3d(1.2, 1.5, 2), OdGePoint3d(2.5, 0.7, 2));
  EXPECT_NEAR(odGeTrianglePenetrationDepth(kA.p, tilt.p, &kA.n, &kA.d, &tilt.n, &tilt.d), bruteDepth(kA, tilt), 1e-6);
}

TEST(GeTriangles, SeededPenetrationDepthsMatchBruteForce) {
  unsigned int state = 1;
  auto rnd = [&state]() {
    state = state * 214013 + 2531011;
    return static_cast<double>((state >> 16) & 0x7FFF) / 32768.0;
  };
  int crossing = 0;
  for (int it = 0; it < 150; ++it) {
    OdGePoint3d pa[3], pb[3];
    for (int i = 0; i < 3; ++i) {
      pa[i] = OdGePoint3d(rnd() * 4, rnd() * 4, rnd());
      pb[i] = OdGePoint3d(rnd() * 4, rnd() * 4, rnd() * 2 - 0.5);
    }
    const Tri a(pa[0], pa[1], pa[2]), b(pb[0], pb[1], pb[2]);
    bool coplanar = false;
    if (odGeTriTriIntersect(a.p, b.p, a.n, a.d, b.n, b.d, coplanar) != 1) continue;
    ++crossing;
    EXPECT_NEAR(odGeTrianglePenetrationDepth(a.p, b.p, &a.n, &a.d, &b.n, &b.d), bruteDepth(a, b), 1e-6) << it;
  }
  EXPECT_GT(crossing, 20);
}
