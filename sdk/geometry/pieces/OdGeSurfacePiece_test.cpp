#include "pieces/OdGeSurfacePiece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "OdError.h"
#include "OdGePlaneImpl.h"
#include "OdGeSurfaceImpl.h"

namespace {

// The saddle (u, v, u·v) over [-2, 2]², counting its evaluations.
class Saddle : public OdGeSurfaceImpl {
 public:
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(-2.0, 2.0);
    v = OdGeInterval(-2.0, 2.0);
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    ++calls;
    const double u = uv.x, v = uv.y;
    for (int i = 0; i < (n + 1) * (n + 1); ++i) grid[i] = OdGeVector3d(0, 0, 0);
    grid[0] = OdGeVector3d(u, v, u * v);
    if (n >= 1) {
      grid[1] = OdGeVector3d(0, 1, u);  // d/dv
      grid[n + 1] = OdGeVector3d(1, 0, v);  // d/du
      grid[n + 2] = OdGeVector3d(0, 0, 1);  // d2/dudv
    }
    if (normal) *normal = OdGeVector3d(-v, -u, 1);
  }
  mutable int calls = 0;
};

TEST(SurfacePiece, PlaneMeasuredOnTwentyFivePoints) {
  const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  const OdGeSurfacePiece piece = odGeMakeSurfacePiece(plane, 0.0, 1.0, 0.0, 2.0);
  EXPECT_NEAR(piece.sizeMeasure(0, plane), 2.0, 1e-12);  // |U| · 1
  EXPECT_NEAR(piece.sizeMeasure(1, plane), 6.0, 1e-12);  // |V| · 2
  Saddle s;
  const OdGeSurfacePiece sp = odGeMakeSurfacePiece(s, -1.0, 1.0, 0.0, 1.0);
  s.calls = 0;
  // Along u at v = 1 the polyline through (u, 1, u) has length 2√2.
  EXPECT_NEAR(sp.sizeMeasure(0, s), 2 * std::sqrt(2.0), 1e-12);
  EXPECT_EQ(s.calls, 25);
}

TEST(SurfacePiece, EvaluateSplitAndBoxes) {
  Saddle s;
  const OdGeSurfacePiece piece = odGeMakeSurfacePiece(s, OdGeInterval(-1.0, 1.0), OdGeInterval(0.0, 1.0));
  OdGeVector3d out[4];
  ASSERT_TRUE(piece.evaluate(s, OdGePoint2d(0.5, 0.5), out, 2, 0, 0));
  EXPECT_EQ(out[0], OdGeVector3d(0.5, 0.5, 0.25));
  EXPECT_EQ(out[2], OdGeVector3d(1, 0, 0.5));
  out[0] = OdGeVector3d(9, 9, 9);
  EXPECT_FALSE(piece.evaluate(s, OdGePoint2d(0.5, 1.5), out, 2, 0.1, 0.1));
  EXPECT_EQ(out[0], OdGeVector3d(9, 9, 9));
  EXPECT_TRUE(piece.evaluate(s, OdGePoint2d(0.5, 1.05), out, 2, 0.1, 0.1));

  OdGeSurfacePiece a, b;
  EXPECT_EQ(piece.split(0, 0.0, a, b, 1e-9), 3);
  EXPECT_EQ(a.uUpper, 0.0);
  EXPECT_EQ(b.uLower, 0.0);
  EXPECT_EQ(a.vLower, 0.0);
  EXPECT_EQ(b.vUpper, 1.0);
  EXPECT_EQ(piece.split(1, -5.0, a, b, 1e-9), 2);
  EXPECT_EQ(piece.split(1, 1.0, a, b, 1e-9), 1);
  // Splitting into itself.
  OdGeSurfacePiece self = piece;
  EXPECT_EQ(self.split(0, 0.5, self, b, 1e-9), 3);
  EXPECT_EQ(self.uUpper, 0.5);
  EXPECT_EQ(b.uLower, 0.5);
  EXPECT_EQ(piece.snapToKnot(0, 0.3), 0.3);
  EXPECT_THROW(piece.split(0, std::nan(""), a, b, 1e-9), OdError);

  OdArray<OdGeSurfacePieceBox> boxes;
  odGeSurfacePieceBoxes(s, OdGeInterval(-1.0, 1.0), OdGeInterval(0.0, 1.0), boxes, 0, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].box.minPoint().z, -1.0, 1e-12);
  EXPECT_NEAR(boxes[0].box.maxPoint().z, 1.0, 1e-12);
  const OdGeExtents3d e = piece.extents(s);
  EXPECT_NEAR(e.minPoint().x, -1.0, 1e-12);
  EXPECT_NEAR(e.maxPoint().y, 1.0, 1e-12);
  // Open ends stay open in the box of the piece.
  const OdGeSurfacePiece open = odGeMakeSurfacePiece(s, OdGeInterval(true, 0.0), OdGeInterval());
  EXPECT_EQ(open.uUpper, 1e100);
  EXPECT_EQ(open.vLower, -1e100);
  EXPECT_FALSE(open.uvBox().intervals[0].isBoundedAbove());
}

}  // namespace
