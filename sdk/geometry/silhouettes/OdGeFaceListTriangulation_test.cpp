#include "sdk/geometry/silhouettes/internal/OdGeFaceListTriangulation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Total area of the output triangles, measured in 3d.
double totalArea(const std::vector<OdGePoint3d>& pts, const OdArray<int32_t>& faces) {
  double a = 0;
  for (unsigned i = 0; i + 3 < faces.size() + 0u; i += 4) {
    EXPECT_EQ(faces[i], 3);
    const OdGePoint3d& p = pts[faces[i + 1]];
    a += 0.5 * (pts[faces[i + 2]] - p).crossProduct(pts[faces[i + 3]] - p).length();
  }
  return a;
}

bool run(const std::vector<OdGePoint3d>& pts, const std::vector<int32_t>& list, OdArray<int32_t>& out) {
  return odGeTriangulateFaceList(pts.data(), static_cast<int>(pts.size()), list.data(), list.data() + list.size(), out,
                                 0.0);
}

TEST(FaceListTriangulation, SquareAndSquareWithHole) {
  const std::vector<OdGePoint3d> pts = {
      {0, 0, 0},       {1, 0, 0},       {1, 1, 0},       {0, 1, 0},        // square
      {0.25, 0.25, 0}, {0.25, 0.75, 0}, {0.75, 0.75, 0}, {0.75, 0.25, 0},  // hole
  };
  OdArray<int32_t> out;
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3}, out));
  EXPECT_EQ(out.size(), 8u);  // two triangles
  EXPECT_NEAR(totalArea(pts, out), 1.0, 1e-12);
  EXPECT_EQ(out[1], out[5]);  // sharing the fan's head
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3, -4, 4, 5, 6, 7}, out));
  EXPECT_NEAR(totalArea(pts, out), 0.75, 1e-12);
  // Two faces in one list.
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3, 3, 4, 5, 6}, out));
  EXPECT_NEAR(totalArea(pts, out), 1.0 + 0.125, 1e-12);
}

TEST(FaceListTriangulation, FacesInAnyPlane) {
  // The same square with hole in the plane x = 0, and tilted.
  for (int plane = 0; plane < 2; ++plane) {
    std::vector<OdGePoint3d> pts;
    const double q[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
    for (const auto& p : q) {
      if (plane == 0)
        pts.push_back(OdGePoint3d(0, p[0], p[1]));
      else
        pts.push_back(OdGePoint3d(p[0] * 0.6, p[1], p[0] * 0.8));
    }
    OdArray<int32_t> out;
    ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3, -4, 4, 5, 6, 7}, out)) << plane;
    EXPECT_NEAR(totalArea(pts, out), 0.75, 1e-12);
  }
}

TEST(FaceListTriangulation, MalformedListsAreRefused) {
  const std::vector<OdGePoint3d> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::vector<std::vector<int32_t>> bad = {
      {},                         // empty
      {5, 0, 1, 2, 3},            // count past the end
      {4, 0, 1, 2, 99},           // index past the points
      {4, 0, 1, -2, 3},           // negative index
      {0, 0, 1, 2},               // zero count
      {INT32_MIN, 0, 1},          // INT_MIN
      {-4, 0, 1, 2, 3},           // leading hole
      {4, 0, 1, 2, 3, -9, 0, 1},  // a hole running past the end
  };
  for (const auto& list : bad) {
    OdArray<int32_t> out;
    EXPECT_FALSE(run(pts, list, out)) << list.size();
  }
  OdArray<int32_t> out;
  out.append(7);
  EXPECT_FALSE(run(pts, {}, out));
  EXPECT_TRUE(out.isEmpty());
}

}  // namespace
