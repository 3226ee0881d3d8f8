#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sdk/geometry/hatch/internal/OdGeTess2.h"

using namespace OdGeTess2;

namespace {

struct Piece {
  std::vector<OdGePoint2d> pts;
  std::vector<int32_t> values;
  uint32_t work;
};

std::vector<Piece> pieces(Contour* list) {
  std::vector<Piece> r;
  for (Contour* c = list; c; c = c->nextContour) {
    Piece p{{}, {}, c->workFlags};
    if (c->firstVertex) {
      const Vertex* v = c->firstVertex;
      do {
        p.pts.push_back(c->point(v));
        p.values.push_back(v->userValue);
        v = v->next;
      } while (v != c->firstVertex);
    }
    r.push_back(p);
  }
  return r;
}

double area(const std::vector<OdGePoint2d>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const OdGePoint2d& u = p[i];
    const OdGePoint2d& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a / 2;
}

bool convex(const std::vector<OdGePoint2d>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const OdGePoint2d& a = p[i];
    const OdGePoint2d& b = p[(i + 1) % p.size()];
    const OdGePoint2d& c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-12) return false;
  }
  return true;
}

// Contours of consecutive point ranges; user values 1-based positions.
Contour* build(OdGeTess2::MemoryHolder& h, const std::vector<OdGePoint2d>& pts, const std::vector<size_t>& sizes) {
  Contour* first = nullptr;
  Contour* last = nullptr;
  size_t k = 0;
  for (size_t n : sizes) {
    Contour* c = createContour(pts.data(), true, &h);
    for (size_t i = 0; i < n; ++i, ++k) c->addVertex(static_cast<int32_t>(k), static_cast<int32_t>(k + 1));
    if (last)
      last->nextContour = c;
    else
      first = c;
    last = c;
  }
  return first;
}

TEST(Tess2, TrianglesAndConvexQuadsStayWhole) {
  OptimizedHolder h(0, 0);  // blocks of at least 16
  std::vector<OdGePoint2d> tri{{0, 0}, {1, 0}, {0, 1}};
  auto r = pieces(tessellateContours(build(h, tri, {3}), 0, 0));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].pts.size(), 3u);
  std::vector<OdGePoint2d> quad{{0, 0}, {3, 0}, {4, 2}, {0, 1}};
  r = pieces(tessellateContours(build(h, quad, {4}), 0, 0));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].values, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(Tess2, LShapeSplitsAtTheReflexVertex) {
  OptimizedHolder h(18, 12);
  std::vector<OdGePoint2d> L{{0, 0}, {5, 0}, {5, 1}, {2, 1}, {2, 3}, {0, 3}};
  const auto r = pieces(tessellateContours(build(h, L, {6}), 0, 0));
  ASSERT_EQ(r.size(), 2u);
  const std::vector<OdGePoint2d> a{{2, 1}, {2, 3}, {0, 3}, {0, 0}}, b{{0, 0}, {5, 0}, {5, 1}, {2, 1}};
  ASSERT_EQ(r[0].pts.size(), 4u);
  ASSERT_EQ(r[1].pts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r[0].pts[i].x, a[i].x);
    EXPECT_EQ(r[0].pts[i].y, a[i].y);
    EXPECT_EQ(r[1].pts[i].x, b[i].x);
    EXPECT_EQ(r[1].pts[i].y, b[i].y);
  }
  EXPECT_EQ(r[0].values[3], 0);  // the copy of (0,0)
  EXPECT_EQ(r[1].values[3], 0);  // the copy of (2,1)
  EXPECT_DOUBLE_EQ(area(r[0].pts), 5.0);
  EXPECT_DOUBLE_EQ(area(r[1].pts), 4.0);
}

TEST(Tess2, SquareWithHoleBecomesConvexPieces) {
  OptimizedHolder h(30, 20);
  // Outer counter-clockwise, hole clockwise: no ring is reversed, so caller
  // values stay on their vertices.
  std::vector<OdGePoint2d> p{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {1, 3}, {3, 3}, {3, 1}};
  Contour* list = build(h, p, {4, 4});
  const auto r = pieces(tessellateContours(list, 0, 0));
  EXPECT_EQ(r[0].work & kWorkHoleNotBridged, 0u);
  double total = 0;
  for (const Piece& piece : r) {
    EXPECT_TRUE(convex(piece.pts));
    EXPECT_EQ(piece.work & kWorkDegenerateOrUnsplit, 0u);
    // Fan from the first vertex.
    for (size_t k = 1; k + 1 < piece.pts.size(); ++k) total += area({piece.pts[0], piece.pts[k], piece.pts[k + 1]});
    for (size_t i = 0; i < piece.pts.size(); ++i) {
      if (piece.values[i] == 0) continue;
      const OdGePoint2d& q = p[static_cast<size_t>(piece.values[i] - 1)];
      EXPECT_EQ(q.x, piece.pts[i].x);
      EXPECT_EQ(q.y, piece.pts[i].y);
    }
  }
  EXPECT_NEAR(total, 12.0, 1e-12);
}

TEST(Tess2, CopyFlagDuplicatesAndTolerances) {
  OptimizedHolder h(16, 16);
  // Repeated points vanish first; bit 0 leaves the input list untouched.
  std::vector<OdGePoint2d> L{{0, 0}, {0, 0}, {5, 0}, {5, 1}, {2, 1}, {2, 3}, {0, 3}, {0, 0}};
  Contour* in = build(h, L, {8});
  Contour* out = tessellateContours(in, 1, 0);
  EXPECT_NE(out, in);
  EXPECT_EQ(in->vertexCount(), 8u);
  EXPECT_EQ(in->nextContour, nullptr);
  const auto r = pieces(out);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(area(r[0].pts) + area(r[1].pts), 9.0, 1e-12);
  const double diag = std::hypot(5.0, 3.0);
  EXPECT_DOUBLE_EQ(out->tolerance, 1e-9 * diag);
  EXPECT_DOUBLE_EQ(tessellateContours(build(h, L, {8}), 0, -0.5)->tolerance, 0.5);
  EXPECT_DOUBLE_EQ(tessellateContours(build(h, L, {8}), 0, 2)->tolerance, 2 * diag);
}

TEST(Tess2, DegenerateOuterAndClockwiseInput) {
  OptimizedHolder h(16, 16);
  std::vector<OdGePoint2d> line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  Contour* c = tessellateContours(build(h, line, {4}), 0, 0);
  EXPECT_NE(c->workFlags & kWorkDegenerateOrUnsplit, 0u);
  EXPECT_EQ(c->nextContour, nullptr);
  // A clockwise L is turned and split all the same.
  std::vector<OdGePoint2d> L{{0, 3}, {2, 3}, {2, 1}, {5, 1}, {5, 0}, {0, 0}};
  const auto r = pieces(tessellateContours(build(h, L, {6}), 0, 0));
  double total = 0;
  for (const Piece& p : r) {
    EXPECT_TRUE(convex(p.pts));
    total += area(p.pts);
  }
  EXPECT_NEAR(total, 9.0, 1e-12);
}

TEST(Tess2, CombAndTwoHoles) {
  OptimizedHolder h(64, 16);
  std::vector<OdGePoint2d> p{{0, 0},  {10, 0}, {10, 10}, {8, 10}, {8, 2},  {6, 2},
                             {6, 10}, {4, 10}, {4, 2},   {2, 2},  {2, 10}, {0, 10}};
  const auto r = pieces(tessellateContours(build(h, p, {12}), 0, 0));
  double total = 0;
  for (const Piece& piece : r) {
    EXPECT_TRUE(convex(piece.pts));
    total += area(piece.pts);
  }
  EXPECT_NEAR(total, 100.0 - 2 * 16.0, 1e-9);
  std::vector<OdGePoint2d> q{{0, 0}, {10, 0}, {10, 4}, {0, 4}, {1, 1}, {1, 3},
                             {3, 3}, {3, 1},  {6, 1},  {6, 3}, {8, 3}, {8, 1}};
  Contour* list = tessellateContours(build(h, q, {4, 4, 4}), 0, 0);
  EXPECT_EQ(list->workFlags & kWorkHoleNotBridged, 0u);
  total = 0;
  for (const Piece& piece : pieces(list)) {
    EXPECT_TRUE(convex(piece.pts));
    total += area(piece.pts);
  }
  EXPECT_NEAR(total, 40.0 - 8.0, 1e-9);
}

TEST(Tess2, SymmetricLAndUnbridgeableHole) {
  OptimizedHolder h(32, 16);
  // The reflex vertex's ray meets two edges at one parameter: the result must
  // still be convex pieces of the whole area.
  std::vector<OdGePoint2d> L{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const auto r = pieces(tessellateContours(build(h, L, {6}), 0, 0));
  double total = 0;
  for (const Piece& p : r) {
    EXPECT_TRUE(convex(p.pts));
    total += area(p.pts);
  }
  EXPECT_NEAR(total, 3.0, 1e-12);
  // A "hole" lying outside the outer ring finds no bridge: it is dropped and
  // the outer contour says so.
  std::vector<OdGePoint2d> q{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 10}, {10, 11}, {11, 11}, {11, 10}};
  Contour* list = tessellateContours(build(h, q, {4, 4}), 0, 0);
  EXPECT_NE(list->workFlags & kWorkHoleNotBridged, 0u);
  total = 0;
  for (const Piece& p : pieces(list)) total += area(p.pts);
  EXPECT_NEAR(total, 16.0, 1e-12);
}

TEST(Tess2, SeededStarsWithHolesCoverTheirArea) {
  uint32_t state = 4242;
  auto next = [&]() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  auto uniform = [&]() { return next() / 32767.0; };
  for (int round = 0; round < 40; ++round) {
    std::vector<OdGePoint2d> p;
    std::vector<size_t> sizes;
    double expected = 0;
    for (int ring = 0; ring < 3; ++ring) {
      const int n = ring == 0 ? 24 + next() % 20 : 5 + next() % 20;
      const double cx = ring == 0 ? 0 : (ring == 1 ? -3 : 3), r0 = ring == 0 ? 12 : 2;
      std::vector<OdGePoint2d> ringPts;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.8 * uniform()) / n;
        const double r = r0 * (ring == 0 ? 0.9 + 0.1 * uniform() : 0.5 + 0.5 * uniform());
        ringPts.push_back(OdGePoint2d(cx + r * std::cos(a), r * std::sin(a)));
      }
      // Holes are given counter-clockwise too: the bridging turns them.
      const double a = area(ringPts);
      expected += ring == 0 ? a : -a;
      p.insert(p.end(), ringPts.begin(), ringPts.end());
      sizes.push_back(ringPts.size());
    }
    OptimizedHolder h(3 * p.size(), 2 * p.size());
    Contour* list = tessellateContours(build(h, p, sizes), 0, 0);
    EXPECT_EQ(list->workFlags & kWorkHoleNotBridged, 0u) << round;
    double total = 0;
    for (const Piece& piece : pieces(list)) {
      EXPECT_EQ(piece.work & kWorkDegenerateOrUnsplit, 0u) << round;
      EXPECT_TRUE(convex(piece.pts)) << round;
      for (size_t k = 1; k + 1 < piece.pts.size(); ++k) total += area({piece.pts[0], piece.pts[k], piece.pts[k + 1]});
    }
    EXPECT_NEAR(total, expected, 1e-9 * expected) << round;
  }
}

}  // namespace
