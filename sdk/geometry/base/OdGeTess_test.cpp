#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"
#include "sdk/geometry/base/OdGeTess.h"

using OdGeTess::Contour;
using OdGeTess::ContourPtr;

namespace {
OdGePoint2dArray pts(std::initializer_list<OdGePoint2d> list) {
  OdGePoint2dArray a;
  for (const OdGePoint2d& p : list) a.append(p);
  return a;
}
OdArray<int> range(int from, int to) {
  OdArray<int> r;
  for (int i = from; i < to; ++i) r.append(i);
  return r;
}
double triArea(const OdGePoint2dArray& v, const OdArray<int>& t, unsigned int i) {
  const OdGePoint2d a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
  return std::fabs((b - a).crossProduct(c - a)) / 2.0;
}
int contourCount(const ContourPtr& chain) {
  int n = 0;
  for (Contour* c = chain.get(); c; c = c->next())
    if (c->head()) ++n;
  return n;
}
}  // namespace

TEST(GeTess, SquareWithHole) {
  const OdGePoint2dArray v = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}});
  OdArray<OdArray<int>> contours;
  contours.append(range(0, 4));
  contours.append(range(4, 8));
  OdArray<int> tri;
  ASSERT_TRUE(odGeTessTriangulate(v, contours, tri));
  ASSERT_EQ(tri.size() % 3, 0u);
  double sum = 0.0;
  for (unsigned int i = 0; i < tri.size(); i += 3) {
    sum += triArea(v, tri, i);
    const OdGePoint2d a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
    const OdGePoint2d centroid((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
    EXPECT_FALSE(centroid.x > 3 && centroid.x < 7 && centroid.y > 3 && centroid.y < 7) << "triangle in the hole";
  }
  EXPECT_NEAR(sum, 84.0, 1e-9);
}

TEST(GeTess, BridgedHoleIsOneRing) {
  const OdGePoint2dArray v = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}});
  ContourPtr outer = Contour::create(v.getPtr(), 8);
  ContourPtr hole = Contour::create(v.getPtr(), 8);
  for (int i = 0; i < 4; ++i) outer->appendVertex(i);
  for (int i = 4; i < 8; ++i) hole->appendVertex(i);
  outer->setNext(hole.get());
  // Split nothing (flags 0 would split too; bit 0 works on a copy).
  ContourPtr prepared = Contour::prepareContours(outer.get(), 1, 0.0);
  EXPECT_NE(prepared.get(), outer.get());
  EXPECT_EQ(outer->vertexCount(), 4);  // the given chain is untouched
  EXPECT_GE(contourCount(prepared), 1);
  // Orientation: the outer contour runs with A > 0.
  for (Contour* c = prepared.get(); c; c = c->next())
    if (c->head()) {
      EXPECT_GT(c->signedArea(false), 0.0);
    }
}

TEST(GeTess, OrientationToleranceAndRepeats) {
  // Counter-clockwise with y up has A < 0: reversed.
  const OdGePoint2dArray v = pts({{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}});
  ContourPtr c = Contour::create(v.getPtr(), 6);
  for (int i = 0; i < 6; ++i) c->appendVertex(i, 100 + i);
  EXPECT_LT(c->signedArea(false), 0.0);
  ContourPtr prepared = Contour::prepareContours(c.get(), 0, -1e-6);
  EXPECT_EQ(c->tolerance(), 1e-6);
  EXPECT_EQ(c->vertexCount(), 4);  // the repeated vertex kept once
  EXPECT_GT(c->signedArea(false), 0.0);
  // A huge absolute tolerance makes the unit square degenerate.
  ContourPtr big = Contour::create(v.getPtr(), 6);
  for (int i : {0, 1, 4, 5}) big->appendVertex(i);
  Contour::prepareContours(big.get(), 0, -0.5);
  EXPECT_EQ(big->tolerance(), 0.5);
  EXPECT_EQ(big->state() & Contour::kDegenerate, Contour::kDegenerate);
  ContourPtr d = Contour::create(v.getPtr(), 6);
  d->appendVertex(0);
  d->appendVertex(1);
  d->appendVertex(4);
  Contour::prepareContours(d.get(), 0, 0.0);
  EXPECT_NEAR(d->tolerance(), 1e-9 * std::sqrt(2.0), 1e-24);
  // Reverse keeps each value with its edge.
  ContourPtr r = Contour::create(v.getPtr(), 6);
  r->appendVertex(0, 10);  // edge 0→1
  r->appendVertex(1, 11);  // edge 1→4
  r->appendVertex(4, 12);  // edge 4→0
  r->reverse();
  const OdGeTess::Vertex* h = r->head();
  EXPECT_EQ(h->index, 0);
  EXPECT_EQ(h->next->index, 4);
  EXPECT_EQ(h->value, 12);  // edge 0→4 is the former 4→0
  EXPECT_EQ(h->next->value, 11);
  EXPECT_EQ(h->prev->value, 10);
}

TEST(GeTess, LShapeSplitsOnce) {
  const OdGePoint2dArray v = pts({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ContourPtr c = Contour::create(v.getPtr(), 6);
  for (int i = 0; i < 6; ++i) c->appendVertex(i);
  ContourPtr prepared = Contour::prepareContours(c.get(), 0, 0.0);
  EXPECT_EQ(contourCount(prepared), 2);
  double area = 0.0;
  for (Contour* k = prepared.get(); k; k = k->next()) {
    EXPECT_EQ(k->state() & 3, 0);
    area += k->signedArea(false);
  }
  EXPECT_NEAR(area, 3.0, 1e-12);
  OdArray<OdArray<int>> contours;
  contours.append(range(0, 6));
  OdArray<int> tri;
  ASSERT_TRUE(odGeTessTriangulate(v, contours, tri));
  double sum = 0.0;
  for (unsigned int i = 0; i < tri.size(); i += 3) sum += triArea(v, tri, i);
  EXPECT_NEAR(sum, 3.0, 1e-12);
}

TEST(GeTess, DegenerateOuterFails) {
  const OdGePoint2dArray v = pts({{0, 0}, {1, 1}, {2, 2}});
  OdArray<OdArray<int>> contours;
  contours.append(range(0, 3));
  OdArray<int> tri;
  EXPECT_FALSE(odGeTessTriangulate(v, contours, tri));
  ContourPtr c = Contour::create(v.getPtr(), 3);
  EXPECT_THROW(c->appendVertex(3), OdError);
}

TEST(GeTess, SelfTouchingRingIsCut) {
  // A ring whose vertex (2,2) lies on a non-adjacent edge: two squares
  // touching at a point, walked as one ring.
  const OdGePoint2dArray v = pts({{0, 0}, {0, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {3, 2}, {2, 2}, {2, 0}});
  OdArray<OdArray<int>> contours;
  contours.append(range(0, 9));
  OdArray<int> tri;
  odGeTessTriangulate(v, contours, tri);
  double sum = 0.0;
  for (unsigned int i = 0; i < tri.size(); i += 3) sum += triArea(v, tri, i);
  EXPECT_NEAR(sum, 8.0, 1e-9);
}

TEST(GeTess, SeededCombFinishes) {
  // A comb of 250 teeth (500 vertices) with jittered tips.
  OdGePoint2dArray v;
  unsigned int state = 7;
  auto rnd = [&state]() {
    state = state * 214013 + 2531011;
    return static_cast<double>((state >> 16) & 0x7FFF) / 32768.0;
  };
  const int teeth = 249;
  for (int i = 0; i < teeth; ++i) {
    v.append(OdGePoint2d(i, 0));
    v.append(OdGePoint2d(i + 0.5, 5 + rnd()));
  }
  v.append(OdGePoint2d(teeth, 0));
  v.append(OdGePoint2d(teeth, -1));
  v.append(OdGePoint2d(0, -1));
  OdArray<OdArray<int>> contours;
  contours.append(range(0, static_cast<int>(v.size())));
  OdArray<int> tri;
  const bool ok = odGeTessTriangulate(v, contours, tri);
  double sum = 0.0;
  for (unsigned int i = 0; i < tri.size(); i += 3) sum += triArea(v, tri, i);
  const double area = std::fabs(odGePolygonSignedArea2(v.getPtr(), static_cast<int>(v.size()))) / 2.0;
  EXPECT_TRUE(ok);
  EXPECT_NEAR(sum, area, 1e-6 * area);
}

TEST(GeTess, TriangulatePolygonThroughClipper) {
  const OdGePoint2d sq[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  OdArray<int> faces;
  OdArray<OdGePoint3d> out;
  const int n = odGeTriangulatePolygon2d(sq, 4, faces, out, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
  EXPECT_EQ(n, 2);
  ASSERT_EQ(faces.size(), 8u);
  EXPECT_EQ(faces[0], 3);
  double area = 0.0;
  for (unsigned int f = 0; f < faces.size(); f += 4) {
    const OdGePoint3d a = out[faces[f + 1]], b = out[faces[f + 2]], c = out[faces[f + 3]];
    EXPECT_EQ(a.z, 5.0);
    area += (b - a).crossProduct(c - a).length() / 2.0;
  }
  EXPECT_NEAR(area, 8.0, 1e-9);
  // The bow-tie: two triangles of area 1/4 each.
  const OdGePoint2d bow[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  faces.clear();
  out.clear();
  EXPECT_EQ(odGeTriangulatePolygon2d(bow, 4, faces, out, OdGeMatrix3d()), 2);
  EXPECT_EQ(odGeTriangulatePolygon2d(bow, 2, faces, out, OdGeMatrix3d()), 0);
}

TEST(GeTess, SeededStarPolygonsWithHolesCoverTheirArea) {
  unsigned int state = 1;
  auto rnd = [&state]() {
    state = state * 214013 + 2531011;
    return static_cast<double>((state >> 16) & 0x7FFF) / 32768.0;
  };
  for (int iter = 0; iter < 100; ++iter) {
    const int n = 3 + static_cast<int>(rnd() * 40);
    OdGePoint2dArray v;
    for (int i = 0; i < n; ++i) {
      const double a = 6.283185307179586 * i / n;
      const double r = 0.3 + rnd();
      v.append(OdGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    OdArray<OdArray<int>> contours;
    contours.append(range(0, n));
    double area = std::fabs(odGePolygonSignedArea2(v.getPtr(), n)) / 2.0;
    if (iter % 2 == 0) {
      for (const OdGePoint2d& p :
           {OdGePoint2d(-0.1, -0.1), OdGePoint2d(0.1, -0.1), OdGePoint2d(0.1, 0.1), OdGePoint2d(-0.1, 0.1)})
        v.append(p);
      contours.append(range(n, n + 4));
      area -= 0.04;
    }
    OdArray<int> tri;
    ASSERT_TRUE(odGeTessTriangulate(v, contours, tri)) << iter;
    double sum = 0.0;
    for (unsigned int i = 0; i < tri.size(); i += 3) sum += triArea(v, tri, i);
    EXPECT_NEAR(sum, area, 1e-9 * (1.0 + area)) << iter;
  }
}
