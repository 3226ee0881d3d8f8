#include "silhouettes/OdGeFaceListTriangulator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "OdGeVector3d.h"

namespace {

// Sum of the triangle areas in space, and a check of the face list's shape.
double totalArea(const std::vector<OdGePoint3d>& pts, const OdArray<int32_t>& faces) {
  double sum = 0.0;
  EXPECT_EQ(faces.size() % 4, 0u);
  for (unsigned i = 0; i + 3 < faces.size(); i += 4) {
    EXPECT_EQ(faces[i], 3);
    const OdGePoint3d& a = pts[faces[i + 1]];
    const OdGePoint3d& b = pts[faces[i + 2]];
    const OdGePoint3d& c = pts[faces[i + 3]];
    const OdGeVector3d ab(b.x - a.x, b.y - a.y, b.z - a.z), ac(c.x - a.x, c.y - a.y, c.z - a.z);
    sum += 0.5 * ab.crossProduct(ac).length();
  }
  return sum;
}

// The unit square with a centred hole of side 0.5, in the xy plane or mapped by f.
template <class F>
std::vector<OdGePoint3d> squareWithHole(F f) {
  const double c[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
  std::vector<OdGePoint3d> out;
  for (auto& p : c) out.push_back(f(p[0], p[1]));
  return out;
}

OdGePoint3d inXy(double x, double y) { return OdGePoint3d(x, y, 0.0); }

bool run(const std::vector<OdGePoint3d>& pts, const std::vector<int32_t>& list, OdArray<int32_t>& faces) {
  return odGeTriangulateFaceList(pts.data(), static_cast<int>(pts.size()), list.data(), list.data() + list.size(),
                                 faces, 0.0);
}

TEST(FaceListTriangulation, SquareGivesTwoFanTriangles) {
  const auto pts = squareWithHole(inXy);
  OdArray<int32_t> faces;
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3}, faces));
  ASSERT_EQ(faces.size(), 8u);
  EXPECT_NEAR(totalArea(pts, faces), 1.0, 1e-12);
  // Both triangles share one vertex.
  int shared = 0;
  for (int i = 1; i < 4; ++i)
    for (int j = 5; j < 8; ++j) shared += faces[i] == faces[j];
  EXPECT_EQ(shared, 2);
}

TEST(FaceListTriangulation, HoleBelongsToTheFaceBeforeIt) {
  const auto pts = squareWithHole(inXy);
  OdArray<int32_t> faces;
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3, -4, 4, 5, 6, 7}, faces));
  EXPECT_NEAR(totalArea(pts, faces), 0.75, 1e-12);
  // Two faces: the second square is separate.
  ASSERT_TRUE(run(pts, {4, 0, 1, 2, 3, 4, 4, 5, 6, 7}, faces));
  EXPECT_NEAR(totalArea(pts, faces), 1.25, 1e-12);
}

TEST(FaceListTriangulation, FacesPerpendicularToXyAreClean) {
  // The same face in the plane x = 0, and in a tilted plane far from the origin.
  const auto yz = squareWithHole([](double x, double y) { return OdGePoint3d(0.0, x, y); });
  OdArray<int32_t> faces;
  ASSERT_TRUE(run(yz, {4, 0, 1, 2, 3, -4, 4, 5, 6, 7}, faces));
  EXPECT_NEAR(totalArea(yz, faces), 0.75, 1e-12);
  const double s = std::sqrt(0.5);
  const auto tilted = squareWithHole([s](double x, double y) { return OdGePoint3d(1e5 + x, 2e5 + y * s, 3e5 + y * s); });
  ASSERT_TRUE(run(tilted, {4, 3, 2, 1, 0, -4, 7, 6, 5, 4}, faces));
  EXPECT_NEAR(totalArea(tilted, faces), 0.75, 1e-8);
}

TEST(FaceListTriangulation, EmptyAndMalformedInputGiveFalse) {
  const auto pts = squareWithHole(inXy);
  OdArray<int32_t> faces;
  faces.append(7);
  EXPECT_FALSE(run(pts, {}, faces));
  EXPECT_TRUE(faces.isEmpty());
  const std::vector<std::vector<int32_t>> bad = {
      {4, 0, 1, 2},              // count past the end
      {4, 0, 1, 2, 99},          // index past the points
      {4, 0, 1, 2, -1},          // negative index
      {0, 4, 0, 1, 2, 3},        // zero count
      {INT_MIN, 0, 1, 2},        // count that cannot be negated
      {-4, 0, 1, 2, 3},          // leading hole
      {4, 0, 1, 2, 3, INT_MAX},  // huge count
  };
  for (const auto& list : bad) {
    faces.append(1);
    EXPECT_FALSE(run(pts, list, faces)) << list.size();
    EXPECT_TRUE(faces.isEmpty());
  }
}

TEST(FaceListTriangulation, DegenerateFaceIsReportedNotClean) {
  const std::vector<OdGePoint3d> pts = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}};
  OdArray<int32_t> faces;
  EXPECT_FALSE(run(pts, {3, 0, 1, 2}, faces));
}

TEST(FaceListTriangulation, ResetEmptiesAllFourListsEvenWhenEmpty) {
  OdArray<OdGePoint3d> points;
  OdArray<int32_t> entries, faceList;
  OdArray<double> vertices;
  points.append(OdGePoint3d(1, 2, 3));
  faceList.append(3);
  odGeResetMeshRecord(points, entries, vertices, faceList);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(faceList.isEmpty());
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_TRUE(vertices.isEmpty());
}

}  // namespace
