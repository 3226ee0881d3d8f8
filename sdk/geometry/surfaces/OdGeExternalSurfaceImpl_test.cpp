#include "sdk/geometry/surfaces/internal/OdGeExternalSurfaceImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"

namespace {

int g_liveSurfaces = 0;

// A modeler's plane z = 0, (u, v) -> (u, v, 0), over [0, 1] x [0, 2].
class PlaneAdapter : public OdIGeExternalSurface {
public:
  explicit PlaneAdapter(OdGe::EntityKind kind = OdGe::kExternalSurface) : m_kind(kind) { ++g_liveSurfaces; }
  PlaneAdapter(const PlaneAdapter& o) : OdIGeExternalSurface(), m_kind(o.m_kind), m_reversed(o.m_reversed) {
    ++g_liveSurfaces;
  }
  ~PlaneAdapter() override { --g_liveSurfaces; }
  int type() const override { return 99; }
  bool isPlane() const override { return true; }
  bool isSphere() const override { return false; }
  bool isCylinder() const override { return false; }
  bool isCone() const override { return false; }
  bool isEllipCylinder() const override { return false; }
  bool isEllipCone() const override { return false; }
  bool isTorus() const override { return false; }
  bool isNurbs() const override { return false; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 1.0);
    v = OdGeInterval(0.0, 2.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& d, OdGeVector3d& normal) const override {
    normal = OdGeVector3d(0, 0, m_reversed ? -1 : 1);
    return evalPoint(uv, n, d);
  }
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& d) const override {
    d.clear();
    if (n >= 1) {
      d.append(OdGeVector3d(1, 0, 0));                // Su
      if (n >= 2) d.append(OdGeVector3d(0, 0, 0.5));  // Suu (made up, to see the layout)
      d.append(OdGeVector3d(0, 1, 0));                // Sv
      if (n >= 2) {
        d.append(OdGeVector3d(0, 0, 0.25));   // Svv
        d.append(OdGeVector3d(0, 0, 0.125));  // Suv
      }
    }
    return evalPoint(uv);
  }
  OdGePoint3d evalPoint(const OdGePoint2d& uv) const override { return OdGePoint3d(uv.x, uv.y, 0); }
  OdGePoint2d paramOf(const OdGePoint3d& p, const OdGeTolerance&) const override { return OdGePoint2d(p.x, p.y); }
  bool isNormalReversed() const override { return m_reversed; }
  bool isOn(const OdGePoint3d& p, OdGePoint2d& uv, const OdGeTolerance&) const override {
    uv = OdGePoint2d(p.x, p.y);
    return p.z == 0.0;
  }
  OdGePoint3d closestPointTo(const OdGePoint3d& p, const OdGeTolerance&) const override {
    return OdGePoint3d(p.x, p.y, 0);
  }
  double distanceTo(const OdGePoint3d& p, const OdGeTolerance&) const override { return std::fabs(p.z); }
  void reverseNormal() override { m_reversed = !m_reversed; }
  bool isKindOf(OdGe::EntityKind kind) const override { return kind == m_kind; }
  OdIGeExternalSurface* copy() const override { return new PlaneAdapter(*this); }
  bool getGeSurface(OdGeSurfaceImpl*& s) const override {
    s = nullptr;
    return false;
  }

private:
  OdGe::EntityKind m_kind;
  bool m_reversed = false;
};

// A library surface: the unit cylinder about z, closed in u.
class CylinderImpl : public OdGeSurfaceImpl {
public:
  OdGeEntity3dImpl* copy() const override { return new CylinderImpl(*this); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * M_PI);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    grid[0] = OdGeVector3d(std::cos(uv.x), std::sin(uv.x), uv.y);
    if (n >= 1) {
      grid[s] = OdGeVector3d(-std::sin(uv.x), std::cos(uv.x), 0);
      grid[1] = OdGeVector3d(0, 0, 1);
    }
    if (normal) *normal = OdGeVector3d(std::cos(uv.x), std::sin(uv.x), 0);
  }
};

void expectCode(OdResult code, const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), code);
  }
}

}  // namespace

TEST(OdGeExternalSurfaceImpl, EmptyAndUnsupported) {
  OdGeExternalSurfaceImpl w;
  EXPECT_EQ(w.type(), OdGe::kExternalSurface);
  EXPECT_TRUE(w.isKindOf(OdGe::kSurface));
  EXPECT_FALSE(w.hasHeldObject());
  EXPECT_EQ(w.heldObjectKind(), 3);
  EXPECT_FALSE(w.isPlane());
  OdGeInterval u, v;
  expectCode(eNotImplementedYet, [&] { w.getEnvelope(u, v); });
  int other = 1;
  expectCode(eNotImplementedYet, [&] { w.set(&other, 7, true); });
  EXPECT_EQ(w.heldObjectKind(), 7);
  EXPECT_FALSE(w.hasHeldObject());
  OdGeExternalSurfaceImpl nullAdapter(nullptr, OdGeExternalSurfaceImpl::kAdapter, false);
  expectCode(eNotImplementedYet, [&] { nullAdapter.evalPoint(OdGePoint2d(0, 0)); });
}

TEST(OdGeExternalSurfaceImpl, AdapterOwnershipAndCopies) {
  const int before = g_liveSurfaces;
  PlaneAdapter plane;
  {
    OdGeExternalSurfaceImpl own(&plane, OdGeExternalSurfaceImpl::kAdapter, true);
    EXPECT_EQ(g_liveSurfaces, before + 2);
    EXPECT_TRUE(own.isOwnerOfSurface());
    EXPECT_TRUE(own.isPlane());
    EXPECT_EQ(own.heldObjectKind(), 99);
    EXPECT_TRUE(own.isClosedInV());
    own.OdGeSurfaceImpl::reverseNormal();  // the base flag, not the adapter's
    OdGeEntity3dImpl* c = own.copy();
    EXPECT_EQ(g_liveSurfaces, before + 3);
    EXPECT_TRUE(static_cast<OdGeExternalSurfaceImpl*>(c)->OdGeSurfaceImpl::isNormalReversed());
    delete c;
    EXPECT_EQ(g_liveSurfaces, before + 2);
    // Set with its own object and a copy: copied first, then released.
    void* held = nullptr;
    own.getExternalSurface(held);
    own.set(held, OdGeExternalSurfaceImpl::kAdapter, true);
    EXPECT_EQ(g_liveSurfaces, before + 2);
    EXPECT_EQ(own.evalPoint(OdGePoint2d(0.5, 1)), OdGePoint3d(0.5, 1, 0));
  }
  EXPECT_EQ(g_liveSurfaces, before + 1);
  // An adapter of neither external kind is not copied; the owner flag is set.
  PlaneAdapter odd(OdGe::kPlane);
  OdGeExternalSurfaceImpl w(&odd, OdGeExternalSurfaceImpl::kAdapter, true);
  EXPECT_FALSE(w.hasHeldObject());
  EXPECT_TRUE(w.isOwnerOfSurface());
  // Borrowing, then an owned copy.
  OdGeExternalSurfaceImpl b(&plane, OdGeExternalSurfaceImpl::kAdapter, false);
  EXPECT_FALSE(b.isOwnerOfSurface());
  b.makeOwnedCopy();
  void* held = nullptr;
  b.getExternalSurface(held);
  EXPECT_NE(held, &plane);
  EXPECT_TRUE(b.isOwnerOfSurface());
}

TEST(OdGeExternalSurfaceImpl, EvaluateLayout) {
  PlaneAdapter plane;
  OdGeExternalSurfaceImpl w(&plane, OdGeExternalSurfaceImpl::kAdapter, false);
  const OdGeVector3d junk(7, 7, 7);
  OdGeVector3d g1[4] = {junk, junk, junk, junk};
  OdGeVector3d normal;
  w.evaluate(OdGePoint2d(0.25, 0.5), 1, g1, &normal);
  EXPECT_EQ(g1[0], OdGeVector3d(0.25, 0.5, 0));
  EXPECT_EQ(g1[2], OdGeVector3d(1, 0, 0));  // Su
  EXPECT_EQ(g1[1], OdGeVector3d(0, 1, 0));  // Sv
  EXPECT_EQ(g1[3], OdGeVector3d(0, 0, 0));  // cleared, not left as it was
  EXPECT_EQ(normal, OdGeVector3d(0, 0, 1));
  OdGeVector3d g2[9];
  for (OdGeVector3d& x : g2) x = junk;
  w.evaluate(OdGePoint2d(0, 0), 2, g2, nullptr);
  EXPECT_EQ(g2[3], OdGeVector3d(1, 0, 0));
  EXPECT_EQ(g2[6], OdGeVector3d(0, 0, 0.5));
  EXPECT_EQ(g2[1], OdGeVector3d(0, 1, 0));
  EXPECT_EQ(g2[2], OdGeVector3d(0, 0, 0.25));
  EXPECT_EQ(g2[4], OdGeVector3d(0, 0, 0.125));
  EXPECT_EQ(g2[5], OdGeVector3d(0, 0, 0));
  EXPECT_EQ(g2[8], OdGeVector3d(0, 0, 0));
  // Three derivatives: the not-implemented report; when it returns, only the point.
  GeErrorCapture capture(false);
  OdGeVector3d g3[16];
  for (OdGeVector3d& x : g3) x = junk;
  w.evaluate(OdGePoint2d(1, 1), 3, g3, nullptr);
  EXPECT_FALSE(capture.codes().empty());
  EXPECT_EQ(g3[0], OdGeVector3d(1, 1, 0));
  EXPECT_EQ(g3[1], OdGeVector3d(0, 0, 0));
}

TEST(OdGeExternalSurfaceImpl, LibrarySurface) {
  CylinderImpl cyl;
  OdGeExternalSurfaceImpl w(&cyl, OdGeExternalSurfaceImpl::kGeSurface, false);
  EXPECT_TRUE(w.isClosedInU());
  EXPECT_FALSE(w.isClosedInV());
  OdGeInterval u, v;
  w.getEnvelope(u, v);
  EXPECT_EQ(u.upperBound(), 2 * M_PI);
  OdGeSurfaceImpl* s = nullptr;
  EXPECT_TRUE(w.getGeSurface(s));
  EXPECT_EQ(s, &cyl);
  OdGeVector3d g[4];
  w.evaluate(OdGePoint2d(0, 0.5), 1, g, nullptr);
  EXPECT_EQ(g[0], OdGeVector3d(1, 0, 0.5));
  EXPECT_EQ(g[2], OdGeVector3d(-0.0, 1, 0));
  EXPECT_EQ(g[1], OdGeVector3d(0, 0, 1));
  OdGeExternalSurfaceImpl own(&cyl, OdGeExternalSurfaceImpl::kGeSurface, true);
  void* held = nullptr;
  own.getExternalSurface(held);
  EXPECT_NE(held, &cyl);
  EXPECT_TRUE(own.isClosedInU());
  // A kind-2 wrapper without a surface: the documented fallbacks.
  OdGeExternalSurfaceImpl none(nullptr, OdGeExternalSurfaceImpl::kGeSurface, false);
  EXPECT_FALSE(none.isClosedInU());
  EXPECT_EQ(none.evalPoint(OdGePoint2d(3, 4)), OdGePoint3d(0, 0, 0));
  OdGeInterval a(5.0, 6.0), b(7.0, 8.0);
  none.getEnvelope(a, b);
  EXPECT_EQ(a.lowerBound(), 5.0);
}
