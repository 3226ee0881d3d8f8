#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/intersect/internal/OdGeFaceSilhouetteTracer.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

using namespace OdGeZeroCurveTracerNamespace;

namespace {

// The surface (x(u, v), y(u, v), z(u, v)) given by a function with its first
// and second derivatives; the same surface is offered to regions.
class GridSurface : public OdGeSurfaceImpl {
public:
  // kind 0: unit cylinder (cos u, sin u, v) over [0, 2 pi] x [0, 1];
  // kind 1: saddle (u, v, 4 u v) over [0, 1] x [0, 1];
  // kind 2: (u, v, u (v - 1/2)^2) over [0, 1] x [0, 1].
  explicit GridSurface(int kind) : m_kind(kind) {}
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_kind == 0 ? OdGeInterval(0.0, 2 * M_PI) : OdGeInterval(0.0, 1.0);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return m_kind == 0; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  // grid[i * (n + 1) + j] is the derivative u^i v^j.
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double u = uv.x, v = uv.y;
    if (m_kind == 0) {
      grid[0] = OdGeVector3d(std::cos(u), std::sin(u), v);
      if (n >= 1) {
        grid[s] = OdGeVector3d(-std::sin(u), std::cos(u), 0);
        grid[1] = OdGeVector3d(0, 0, 1);
      }
      if (n >= 2) grid[2 * s] = OdGeVector3d(-std::cos(u), -std::sin(u), 0);
    } else if (m_kind == 2) {
      const double w = v - 0.5;
      grid[0] = OdGeVector3d(u, v, u * w * w);
      if (n >= 1) {
        grid[s] = OdGeVector3d(1, 0, w * w);
        grid[1] = OdGeVector3d(0, 1, 2 * u * w);
      }
      if (n >= 2) {
        grid[s + 1] = OdGeVector3d(0, 0, 2 * w);
        grid[2] = OdGeVector3d(0, 0, 2 * u);
      }
    } else {
      grid[0] = OdGeVector3d(u, v, 4 * u * v);
      if (n >= 1) {
        grid[s] = OdGeVector3d(1, 0, 4 * v);
        grid[1] = OdGeVector3d(0, 1, 4 * u);
      }
      if (n >= 2) grid[s + 1] = OdGeVector3d(0, 0, 4);
    }
    if (normal) *normal = grid[s].crossProduct(grid[1]);
  }

private:
  int m_kind;
};

class GridAccess : public OdGeSurfaceAccess {
public:
  explicit GridAccess(const GridSurface& s) : m_s(s) {}
  int type() const override { return m_s.type(); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override { m_s.getEnvelope(u, v); }
  bool isClosedInU(const OdGeTolerance& t) const override { return m_s.isClosedInU(t); }
  bool isClosedInV(const OdGeTolerance& t) const override { return m_s.isClosedInV(t); }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    OdGeVector3d g[4];
    m_s.evaluate(uv, 1, g, nullptr);
    if (du) *du = g[2];
    if (dv) *dv = g[1];
    return OdGePoint3d::kOrigin + g[0];
  }

private:
  const GridSurface& m_s;
};

struct Face {
  Face(int kind, double u0, double u1, const OdGeVector3d& d) : surface(kind), access(surface) {
    OdGeUvBox box;
    box.intervals[0] = OdGeInterval(u0, u1);
    box.intervals[1] = OdGeInterval(0.0, 1.0);
    region = OdGeRegion::createForUvBox(&access, OdGeTolerance(1e-10, 1e-10), &box);
    tracer.setTolerances(1e-10, 1e-10);
    tracer.setViewDirection(d);
    tracer.setFace(&surface, nullptr, {});
    tracer.prepare();
    tracer.setRegion(region.get());
  }
  std::vector<OdGePoint2d> nodeParams() const {
    std::vector<OdGePoint2d> out;
    for (const TraceNode* n : tracer.m_nodes) out.emplace_back(n->m_point[3], n->m_point[4]);
    return out;
  }
  GridSurface surface;
  GridAccess access;
  std::unique_ptr<OdGeRegion> region;
  FaceSilhouetteTracer tracer;
};

bool hasNode(const std::vector<OdGePoint2d>& nodes, const OdGePoint2d& uv) {
  for (const OdGePoint2d& p : nodes)
    if (std::fabs(p.x - uv.x) <= 1e-9 && std::fabs(p.y - uv.y) <= 1e-9) return true;
  return false;
}

}  // namespace

TEST(OdGeFaceSilhouetteStartPoints, CylinderEdgesCrossTheSilhouetteFourTimes) {
  // Seen along x the cylinder's silhouette is cos u = 0: u = pi/2 and 3 pi/2.
  // The circles v = 0 and v = 1 cross it once each per line; the seam lines
  // (F = cos 0 = 1) never do.
  Face face(0, 0.0, 2 * M_PI, OdGeVector3d(1, 0, 0));
  face.tracer.findStartPoints();
  const std::vector<OdGePoint2d> nodes = face.nodeParams();
  ASSERT_EQ(nodes.size(), 4u);
  for (double u : {M_PI / 2, 3 * M_PI / 2})
    for (double v : {0.0, 1.0}) EXPECT_TRUE(hasNode(nodes, OdGePoint2d(u, v))) << u << " " << v;
  EXPECT_EQ(face.tracer.numEdgeSilhouettes(), 0);

  // run traces from them (findStartPoints is not repeated): the two lines.
  Face traced(0, 0.0, 2 * M_PI, OdGeVector3d(1, 0, 0));
  ASSERT_TRUE(traced.tracer.run());
  EXPECT_EQ(traced.tracer.m_nodes.size(), 4u);
  ASSERT_EQ(traced.tracer.numCurves(), 2);
  for (int i = 0; i < 2; ++i) {
    OdGeLightNurbCurve c3;
    ASSERT_TRUE(traced.tracer.getCurve(i, &c3, nullptr));
    for (int k = 0; k <= 10; ++k) {
      const OdGePoint3d p = c3.evalPoint(c3.startParam() + (c3.endParam() - c3.startParam()) * k / 10);
      EXPECT_NEAR(p.x, 0.0, 1e-9);
      EXPECT_NEAR(std::fabs(p.y), 1.0, 1e-9);
    }
    c3.clear();
  }
}

TEST(OdGeFaceSilhouetteStartPoints, WholeEdgeSilhouetteAndSharedCorners) {
  // u in [pi/2, pi]: the side u = pi/2 is a silhouette over its whole length;
  // its corners are also found from the circles, and the clean-up keeps one
  // node per corner.
  Face face(0, M_PI / 2, M_PI, OdGeVector3d(1, 0, 0));
  face.tracer.findStartPoints();
  ASSERT_EQ(face.tracer.numEdgeSilhouettes(), 1);
  const OdGeRegionCurve2d* c2 = nullptr;
  const OdGeCurve3dImpl* c3 = nullptr;
  face.tracer.getEdgeSilhouette(0, c2, c3);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c3, nullptr);  // the box region has no 3d edges
  for (double t : {0.0, 0.5, 1.0}) EXPECT_NEAR(c2->evalPoint(t).x, M_PI / 2, 1e-15);
  EXPECT_THROW(face.tracer.getEdgeSilhouette(1, c2, c3), OdError);

  const std::vector<OdGePoint2d> nodes = face.nodeParams();
  EXPECT_TRUE(hasNode(nodes, OdGePoint2d(M_PI / 2, 0.0)));
  EXPECT_TRUE(hasNode(nodes, OdGePoint2d(M_PI / 2, 1.0)));
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(std::cos(nodes[i].x), 0.0, 1e-9);  // every node on the silhouette
    for (size_t j = i + 1; j < nodes.size(); ++j)
      EXPECT_GT(std::hypot(nodes[i].x - nodes[j].x, nodes[i].y - nodes[j].y), 1e-9);
  }

  // run succeeds with the whole-edge silhouette as its result.
  Face traced(0, M_PI / 2, M_PI, OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(traced.tracer.run());
  EXPECT_EQ(traced.tracer.numEdgeSilhouettes(), 1);
}

TEST(OdGeFaceSilhouetteStartPoints, EdgeAlongTheViewDirectionIsSearchedInside) {
  // Saddle (u, v, 4uv) seen along y: F = (Su x Sv) . y = -4u. The side u = 0
  // is the straight line (0, v, 0) along D, where F vanishes identically.
  // Given its 3d curve, the side is searched on a copy moved into the face,
  // where F = -4 k 1e-10 is not zero: no whole-edge silhouette.
  const OdGeLineSeg3dImpl side(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0));
  Face with3d(1, 0.0, 1.0, OdGeVector3d(0, 1, 0));
  ASSERT_EQ(with3d.region->curves2d[0].size(), 4u);
  // The fourth side of the box loop runs from (0, 1) to (0, 0).
  ASSERT_NEAR(with3d.region->curves2d[0][3]->evalPoint(0.0).x, 0.0, 0.0);
  with3d.region->curves3d = {{nullptr, nullptr, nullptr, &side}};
  with3d.tracer.findStartPoints();
  EXPECT_EQ(with3d.tracer.numEdgeSilhouettes(), 0);
  // The sides v = 0 and v = 1 meet the silhouette u = 0 at their starts.
  const std::vector<OdGePoint2d> nodes = with3d.nodeParams();
  EXPECT_TRUE(hasNode(nodes, OdGePoint2d(0.0, 0.0)));
  EXPECT_TRUE(hasNode(nodes, OdGePoint2d(0.0, 1.0)));

  // Without the 3d curve the side itself is taken as a silhouette.
  Face without3d(1, 0.0, 1.0, OdGeVector3d(0, 1, 0));
  without3d.tracer.findStartPoints();
  EXPECT_EQ(without3d.tracer.numEdgeSilhouettes(), 1);
}

TEST(OdGeFaceSilhouetteStartPoints, RequiresARegion) {
  const GridSurface cyl(0);
  FaceSilhouetteTracer t;
  t.setTolerances(1e-10, 1e-10);
  t.setViewDirection(OdGeVector3d(1, 0, 0));
  t.setFace(&cyl, nullptr, {});
  t.prepare();
  try {
    t.findStartPoints();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
}

TEST(OdGeFaceSilhouetteStartPoints, SeamNodesShareAGroup) {
  // Seen along y the silhouette is sin u = 0: u = pi and the seam u = 0 = 2 pi.
  // Both seam sides are whole-edge silhouettes; the corner nodes on either
  // side of the seam are one 3d point and join one group, duplicates vanish.
  Face face(0, 0.0, 2 * M_PI, OdGeVector3d(0, 1, 0));
  face.tracer.findStartPoints();
  EXPECT_EQ(face.tracer.numEdgeSilhouettes(), 2);
  const auto& nodes = face.tracer.m_nodes;
  auto find = [&](double u, double v) -> const TraceNode* {
    const TraceNode* found = nullptr;
    for (const TraceNode* n : nodes)
      if (std::fabs(n->m_point[3] - u) <= 1e-9 && std::fabs(n->m_point[4] - v) <= 1e-9) {
        EXPECT_EQ(found, nullptr) << "duplicate node at " << u << " " << v;
        found = n;
      }
    return found;
  };
  for (double v : {0.0, 1.0}) {
    const TraceNode* a = find(0.0, v);
    const TraceNode* b = find(2 * M_PI, v);
    const TraceNode* c = find(M_PI, v);
    ASSERT_TRUE(a && b && c) << v;
    EXPECT_EQ(a->m_group, b->m_group);
    EXPECT_NE(a->m_group, c->m_group);
    EXPECT_NEAR(c->m_point[0], -1.0, 1e-12);  // (cos pi, sin pi, v)
  }
}

TEST(OdGeFaceSilhouetteStartPoints, BranchEndsReturnToAnEdgeAlongTheViewDirection) {
  // (u, v, u (v - 1/2)^2) seen along y: F = -2u (v - 1/2). The side u = 0 is
  // the line (0, v, 0) along D; the silhouette v = 1/2 leaves it at (0, 1/2, 0)
  // and reaches the side u = 1. Its start on the side u = 0 is found on a copy
  // moved into the face; after tracing the branch end goes back onto the side.
  const OdGeLineSeg3dImpl side(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0));
  Face face(2, 0.0, 1.0, OdGeVector3d(0, 1, 0));
  face.region->curves3d = {{nullptr, nullptr, nullptr, &side}};
  ASSERT_TRUE(face.tracer.run());
  EXPECT_EQ(face.tracer.nodeEdges().size(), 1u);
  // The zero set also holds the side itself (F = 0 on u = 0), which the
  // corners (0, 0) and (0, 1) may trace; the branch across the face is the
  // one that leaves the side.
  int across = -1;
  for (int i = 0; i < face.tracer.numCurves(); ++i) {
    OdGeLightNurbCurve c;
    ASSERT_TRUE(face.tracer.getCurve(i, &c, nullptr));
    if (c.evalPoint(0.5 * (c.startParam() + c.endParam())).x > 0.25) {
      EXPECT_EQ(across, -1);
      across = i;
    }
    c.clear();
  }
  ASSERT_GE(across, 0);
  OdGeLightNurbCurve c3, c2;
  ASSERT_TRUE(face.tracer.getCurve(across, &c3, &c2));
  OdGePoint3d ends[2] = {c3.evalPoint(c3.startParam()), c3.evalPoint(c3.endParam())};
  if (ends[0].x > ends[1].x) std::swap(ends[0], ends[1]);
  EXPECT_EQ(ends[0].x, 0.0);  // exactly on the side, not 1e-10 inside
  EXPECT_NEAR(ends[0].y, 0.5, 1e-12);
  EXPECT_NEAR(ends[1].x, 1.0, 1e-12);
  OdGePoint3d uvEnds[2] = {c2.evalPoint(c2.startParam()), c2.evalPoint(c2.endParam())};
  if (uvEnds[0].x > uvEnds[1].x) std::swap(uvEnds[0], uvEnds[1]);
  EXPECT_NEAR(uvEnds[0].x, 0.0, 1e-15);
  EXPECT_NEAR(uvEnds[0].y, 0.5, 1e-12);
  for (int k = 0; k <= 10; ++k) {
    const OdGePoint3d p = c3.evalPoint(c3.startParam() + (c3.endParam() - c3.startParam()) * k / 10);
    EXPECT_NEAR(p.y, 0.5, 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-9);
  }
  c3.clear();
  c2.clear();
}
