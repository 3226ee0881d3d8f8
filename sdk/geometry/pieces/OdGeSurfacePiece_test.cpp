#include "sdk/geometry/pieces/internal/OdGeSurfacePiece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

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
      grid[1] = OdGeVector3d(0, 1, u);      // d/dv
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

// A bicubic-by-quadratic patch over u in [0, 2] (two spans) and v in [0, 1]:
// x = u, y = v, z = 0 except one raised control point.
struct Net {
  double ku[7] = {0, 0, 0, 1, 2, 2, 2};
  double kv[6] = {0, 0, 0, 1, 1, 1};
  OdGePoint3d p[12];
  Net() {
    // Greville abscissae make x = u and y = v exactly.
    const double gu[4] = {0, 0.5, 1.5, 2}, gv[3] = {0, 0.5, 1};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) p[i * 3 + j] = OdGePoint3d(gu[i], gv[j], 0);
  }
  OdGeLightNurbSurface view() const {
    OdGeLightNurbSurface s;
    s.setView(ku, 7, kv, 6, p, 4, 3, nullptr, 0);
    return s;
  }
};

TEST(SurfacePiece, LightCopyOfANurbsNet) {
  const Net n;
  const OdGeLightNurbSurface net = n.view();
  const OdGePlaneImpl unused;
  // The whole surface with borrow: the net's own arrays.
  OdGeSurfacePiece whole = odGeMakeSurfacePiece(net, 1e-9, 1e-9, 0, 2, 0, 1, &g_geMallocAllocator, true);
  ASSERT_TRUE(whole.hasLight());
  EXPECT_EQ(whole.light.points, n.p);
  EXPECT_EQ(whole.light.allocator, nullptr);
  // x = u, y = v: the flat net measures 2 along u and 1 along v.
  EXPECT_NEAR(whole.sizeMeasure(0, unused), 2.0, 1e-15);
  EXPECT_NEAR(whole.sizeMeasure(1, unused), 1.0, 1e-15);
  EXPECT_EQ(whole.snapToKnot(0, 1.0015), 1.0);  // 0.001 x 2 = 0.002
  EXPECT_EQ(whole.snapToKnot(0, 1.003), 1.003);
  EXPECT_EQ(whole.snapToKnot(1, 0.0009), 0.0);

  OdGeDirectionCone cone;
  ASSERT_TRUE(whole.normalCone(unused, cone, g_geMallocAllocator, 1e-10));
  EXPECT_NEAR(std::fabs(cone.axis().z), 1.0, 1e-12);
  EXPECT_NEAR(cone.cosHalfAngle(), 1.0, 1e-12);
  ASSERT_TRUE(whole.tangentCone(unused, 0, cone, g_geMallocAllocator, 1e-10));
  EXPECT_NEAR(cone.axis().x, 1.0, 1e-12);
  EXPECT_FALSE(whole.tangentCone(unused, 2, cone, g_geMallocAllocator, 1e-10));

  // A cut piece: evaluation in the piece's own parameters.
  OdGeSurfacePiece part = odGeMakeSurfacePiece(net, 1e-9, 1e-9, 0.5, 1.5, 0.25, 0.75, &g_geMallocAllocator, true);
  EXPECT_EQ(part.light.allocator, &g_geMallocAllocator);
  OdGeVector3d g[4];
  ASSERT_TRUE(part.evaluate(unused, OdGePoint2d(1.2, 0.3), g, 2, 0, 0));
  EXPECT_NEAR(g[0].x, 1.2, 1e-14);
  EXPECT_NEAR(g[0].y, 0.3, 1e-14);
  EXPECT_NEAR(g[2].x, 1.0, 1e-14);  // d/du
  EXPECT_FALSE(part.evaluate(unused, OdGePoint2d(0.4, 0.3), g, 2, 0.05, 0));

  // Projection back onto the piece, full and local.
  OdGePoint2d uv(0.5, 0.25);
  EXPECT_TRUE(part.paramOf(unused, OdGePoint3d(1.3, 0.6, 0.5), OdGeTolerance(1e-10, 1e-9), uv, -1) == false);
  EXPECT_NEAR(uv.x, 1.3, 1e-9);
  EXPECT_NEAR(uv.y, 0.6, 1e-9);
  uv = OdGePoint2d(1.0, 0.5);
  EXPECT_TRUE(part.paramOf(unused, OdGePoint3d(1.1, 0.45, 0), OdGeTolerance(1e-10, 1e-9), uv, 0));
  EXPECT_NEAR(uv.x, 1.1, 1e-9);

  // Split along u at the knot: both halves keep their light copies.
  OdGeSurfacePiece a, b;
  EXPECT_EQ(part.split(0, 1.0, a, b, 1e-9), 3);
  ASSERT_TRUE(a.hasLight() && b.hasLight());
  EXPECT_NEAR(a.light.evalPoint(0.7, 0.5).x, 0.7, 1e-14);
  EXPECT_NEAR(b.light.evalPoint(1.4, 0.5).x, 1.4, 1e-14);
  a.release();
  b.release();
  EXPECT_EQ(part.split(1, 0.25, a, b, 1e-9), 2);
  EXPECT_FALSE(a.hasLight());
  b.release();
  part.release();

  try {
    odGeMakeSurfacePiece(net, 1e-9, 1e-9, 3, 4, 0, 1, &g_geMallocAllocator, true);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_NE(e.description().find(OdString(u"Failed to cut NURBS surface on uvbox [3; 4] x [0; 1]")), -1);
  }

  // One box per pair of spans that meet the request: two u spans, one v span.
  OdArray<OdGeSurfacePieceBox> boxes;
  odGeSurfacePieceBoxes(net, 1e-9, 1e-9, OdGeInterval(0.5, 2.0), OdGeInterval(0.0, 1.0), boxes, 0, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].uLower, 0.5);
  EXPECT_EQ(boxes[0].uUpper, 1.0);
  EXPECT_EQ(boxes[1].uLower, 1.0);
  EXPECT_NEAR(boxes[0].box.maxPoint().x, 1.5, 1e-15);  // control points 0..2 in u
  EXPECT_NEAR(boxes[1].box.minPoint().x, 0.5, 1e-15);  // control points 1..3
}

TEST(SurfacePiece, HullNetsOfAnalyticPatchesContainThePatch) {
  OdGeStackAllocator arena;  // the cones take their hulls from it
  const double hp = 1.5707963267948966;
  const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -hp, hp, 0,
                              6.283185307179586);
  // Equator to 45 degrees north, longitudes 0 to 90 degrees.
  const OdGeSurfacePiece piece = odGeMakeSurfacePiece(sphere, 0.0, hp / 2, 0.0, hp);
  const OdGePoint3d* net = nullptr;
  int total = 0, nu = 0, nv = 0;
  ASSERT_TRUE(piece.hullNet(sphere, net, total, g_geMallocAllocator, &nu, &nv));
  ASSERT_EQ(total, 9);
  // The equator row: (R, 0), the tangent meeting point (R, R), then (0, R).
  EXPECT_NEAR(net[0].distanceTo(OdGePoint3d(3, 2, 3)), 0.0, 1e-12);
  EXPECT_NEAR(net[1].distanceTo(OdGePoint3d(3, 4, 3)), 0.0, 1e-12);
  EXPECT_NEAR(net[2].distanceTo(OdGePoint3d(1, 4, 3)), 0.0, 1e-12);
  // The middle row starts where the meridian tangents at 0 and 45 degrees
  // meet: height R tan(22.5°) on the x side at distance R.
  EXPECT_NEAR(net[3].distanceTo(OdGePoint3d(3, 2, 3 + 2 * std::tan(hp / 4))), 0.0, 1e-12);
  EXPECT_NEAR(net[4].distanceTo(OdGePoint3d(3, 4, 3 + 2 * std::tan(hp / 4))), 0.0, 1e-12);
  // The control net bounds the patch: every sampled point lies inside the
  // net's box.
  OdGeExtents3d box;
  for (int i = 0; i < 9; ++i) box.addPoint(net[i]);
  for (int a = 0; a <= 8; ++a)
    for (int b = 0; b <= 8; ++b) {
      const OdGePoint3d p = sphere.evalPoint(OdGePoint2d(a * hp / 16, b * hp / 8));
      EXPECT_LE(box.distanceTo(p), 1e-12) << a << " " << b;
    }
  g_geMallocAllocator.free(const_cast<OdGePoint3d*>(net));
  // Too wide in u.
  const OdGeSurfacePiece wide = odGeMakeSurfacePiece(sphere, 0.0, hp * 1.02, 0.0, hp);
  EXPECT_FALSE(wide.hullNet(sphere, net, total, g_geMallocAllocator));
  OdGeDirectionCone cone(OdGeVector3d(1, 0, 0), 1, 0);
  EXPECT_FALSE(wide.normalCone(sphere, cone, arena, 1e-10));
  EXPECT_TRUE(cone.isZero());

  // A torus patch: its net bounds sampled points too.
  const OdGeTorusImpl torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis);
  const OdGeSurfacePiece tp = odGeMakeSurfacePiece(torus, 0.2, 0.2 + hp, -1.0, -1.0 + hp);
  ASSERT_TRUE(tp.hullNet(torus, net, total, g_geMallocAllocator, &nu, &nv));
  box = OdGeExtents3d();
  for (int i = 0; i < 9; ++i) box.addPoint(net[i]);
  for (int a = 0; a <= 8; ++a)
    for (int b = 0; b <= 8; ++b) {
      const OdGePoint3d p = torus.evalPoint(OdGePoint2d(0.2 + a * hp / 8, -1.0 + b * hp / 8));
      EXPECT_LE(box.distanceTo(p), 1e-12) << a << " " << b;
    }
  // Corners are surface points.
  EXPECT_NEAR(net[0].distanceTo(torus.evalPoint(OdGePoint2d(0.2, -1.0))), 0.0, 1e-12);
  EXPECT_NEAR(net[8].distanceTo(torus.evalPoint(OdGePoint2d(0.2 + hp, -1.0 + hp))), 0.0, 1e-12);
  g_geMallocAllocator.free(const_cast<OdGePoint3d*>(net));

  // A plane patch: the four corners, and its normal cone is the normal.
  const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 3));
  const OdGeSurfacePiece pp = odGeMakeSurfacePiece(plane, 0.0, 1.0, 0.0, 1.0);
  ASSERT_TRUE(pp.normalCone(plane, cone, arena, 1e-10));
  EXPECT_NEAR(std::fabs(cone.axis().y), 1.0, 1e-12);
  EXPECT_NEAR(cone.cosHalfAngle(), 1.0, 1e-12);
}

TEST(SurfacePiece, PiecesOfNurbsSurfacesCarryLightCopies) {
  // A biquadratic patch: x = u, y = v over [0, 2] x [0, 1] with a raised
  // middle control point.
  OdGePoint3dArray pts;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) pts.append(OdGePoint3d(i, 0.5 * j, (i == 1 && j == 1) ? 0.5 : 0.0));
  const double k[6] = {0, 0, 0, 1, 1, 1};
  OdGeDoubleArray ku, kv;
  for (double x : k) ku.append(2 * x);
  for (double x : k) kv.append(x);
  const OdGeNurbSurfaceImpl surface(2, 2, 0, 0, 3, 3, pts, OdGeDoubleArray(), odGeKnots(ku, 1e-9), odGeKnots(kv, 1e-9));
  OdGeStackAllocator arena;
  OdGeSurfacePiece piece = odGeMakeSurfacePiece(surface, 0.5, 1.5, 0.25, 1.0, &arena, true);
  ASSERT_TRUE(piece.hasLight());
  EXPECT_EQ(piece.light.allocator, &arena);
  for (double u : {0.5, 1.1, 1.5})
    for (double v : {0.25, 0.6, 1.0}) {
      OdGeVector3d g[1];
      ASSERT_TRUE(piece.evaluate(surface, OdGePoint2d(u, v), g, 1, 0, 0));
      EXPECT_NEAR((OdGePoint3d::kOrigin + g[0]).distanceTo(surface.evalPoint(OdGePoint2d(u, v))), 0.0, 1e-13);
    }
  // The hull net of the cut bounds the surface over the box.
  const OdGeExtents3d box = piece.extents(surface);
  for (double u : {0.5, 0.9, 1.3})
    for (double v : {0.3, 0.7}) EXPECT_LE(box.distanceTo(surface.evalPoint(OdGePoint2d(u, v))), 1e-12);
  // A box outside the surface cannot be cut.
  EXPECT_THROW(odGeMakeSurfacePiece(surface, 3.0, 4.0, 0.0, 1.0, &arena, true), OdError);
  // One span in each direction: one box record, clipped to the request.
  OdArray<OdGeSurfacePieceBox> boxes;
  odGeSurfacePieceBoxes(surface, OdGeInterval(0.5, 1.5), OdGeInterval(0.0, 1.0), boxes, 0, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].uLower, 0.5);
  EXPECT_EQ(boxes[0].uUpper, 1.5);
  EXPECT_NEAR(boxes[0].box.maxPoint().z, 0.5, 1e-15);  // the raised control point
}

}  // namespace
