#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"

namespace {

// The parabola (t, t²) over [0, 2].
class Parabola : public OdGeCurve2dImpl {
public:
  OdGeEntity2dImpl* copy() const override { return new Parabola(*this); }
  void getInterval(OdGeInterval& range) const override { range = OdGeInterval(m_lo, m_hi); }
  bool setInterval(const OdGeInterval& range) override {
    m_lo = range.lowerBound();
    m_hi = range.upperBound();
    return true;
  }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    v[0] = OdGeVector2d(t, t * t);
    if (n >= 1) v[1] = OdGeVector2d(1, 2 * t);
    if (n >= 2) v[2] = OdGeVector2d(0, 2);
    if (n >= 3) v[3] = OdGeVector2d(0, 0);
  }
  bool isPeriodic(double&) const override { return false; }
  void appendSamplePoints(double from, double to, double, OdGePoint2dArray& points, OdGeDoubleArray*) const override {
    points.append(evalPoint(from));
    points.append(evalPoint(to));
  }
  double m_lo = 0, m_hi = 2;
};

// The unit cylinder (cos u, sin u, v), with all partial derivatives; closed
// (periodic) in u.
class Cylinder : public OdGeSurfaceImpl {
public:
  OdGeEntity3dImpl* copy() const override { return new Cylinder(*this); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(-M_PI, M_PI);
    v = OdGeInterval(-1e3, 1e3);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* g, OdGeVector3d*) const override {
    const int w = n + 1;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        OdGeVector3d d(0, 0, 0);
        if (j == 0) {
          // i-th derivative of (cos u, sin u): cos(u + iπ/2), sin(u + iπ/2).
          d = OdGeVector3d(std::cos(uv.x + i * M_PI / 2), std::sin(uv.x + i * M_PI / 2), i == 0 ? uv.y : 0);
        } else if (i == 0 && j == 1) {
          d = OdGeVector3d(0, 0, 1);
        }
        g[i * w + j] = d;
      }
  }
};

TEST(SurfaceCurve2dTo3d, ChainRuleUpToTheThirdDerivative) {
  Parabola p;
  Cylinder s;
  OdGeSurfaceCurve2dTo3dImpl c(p, s);
  EXPECT_EQ(c.type(), OdGe::kSurfaceCurve2dTo3d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve3d));
  // C(t) = (cos t, sin t, t²).
  for (double t : {0.0, 0.7, 1.9}) {
    OdGeVector3d v[4];
    c.evaluate(t, 3, v);
    EXPECT_NEAR(v[0].x, std::cos(t), 1e-14);
    EXPECT_NEAR(v[0].z, t * t, 1e-14);
    EXPECT_NEAR(v[1].x, -std::sin(t), 1e-14);
    EXPECT_NEAR(v[1].y, std::cos(t), 1e-14);
    EXPECT_NEAR(v[1].z, 2 * t, 1e-14);
    EXPECT_NEAR(v[2].x, -std::cos(t), 1e-14);
    EXPECT_NEAR(v[2].y, -std::sin(t), 1e-14);
    EXPECT_NEAR(v[2].z, 2, 1e-14);
    EXPECT_NEAR(v[3].x, std::sin(t), 1e-14);
    EXPECT_NEAR(v[3].y, -std::cos(t), 1e-14);
    EXPECT_NEAR(v[3].z, 0, 1e-14);
  }
  OdGeVector3d v[5];
  EXPECT_THROW(c.evaluate(0, 4, v), OdError);
  OdGeInterval r;
  c.getInterval(r);
  EXPECT_EQ(r.upperBound(), 2.0);
  EXPECT_FALSE(c.isClosed());
}

TEST(SurfaceCurve2dTo3d, ClosedOnTheSurfaceAndSampling) {
  Parabola p;
  p.m_lo = 0;
  p.m_hi = 2 * M_PI;
  // Along v = 0 only: (t, 0) runs round the cylinder once.
  class Circle2d : public Parabola {
  public:
    OdGeEntity2dImpl* copy() const override { return new Circle2d(*this); }
    void evaluate(double t, int n, OdGeVector2d* v) const override {
      v[0] = OdGeVector2d(t, 0);
      for (int k = 1; k <= n; ++k) v[k] = OdGeVector2d(k == 1, 0);
    }
  } ring;
  ring.m_lo = 0;
  ring.m_hi = 2 * M_PI;
  Cylinder s;
  OdGeSurfaceCurve2dTo3dImpl c(ring, s);
  EXPECT_TRUE(c.isClosed());
  OdGePoint3dArray pts;
  c.appendSamplePoints(0, 2 * M_PI, 0.0, pts, nullptr);  // default deviation: 2/100
  ASSERT_GT(pts.size(), 8u);
  for (unsigned i = 0; i + 1 < pts.size(); ++i) {
    EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), 1.0, 1e-12);
    const double mx = (pts[i].x + pts[i + 1].x) / 2, my = (pts[i].y + pts[i + 1].y) / 2;
    EXPECT_LE(1 - std::hypot(mx, my), 0.02 + 1e-9);
  }
}

TEST(SurfaceCurve2dTo3d, OwnershipModes) {
  Cylinder s;
  EXPECT_THROW(OdGeSurfaceCurve2dTo3dImpl(nullptr, &s, 1 | 12), OdError);
  // An adopted curve is destroyed when the mode is refused (ASan checks).
  EXPECT_THROW(OdGeSurfaceCurve2dTo3dImpl(new Parabola, &s, 2 | 0), OdError);
  Parabola p;
  {
    OdGeSurfaceCurve2dTo3dImpl refer(&p, &s, 3 | 12);
    EXPECT_EQ(refer.curve2d(), &p);
    OdGeEntity3dImpl* dup = refer.copy();  // copies own their objects
    EXPECT_NE(static_cast<OdGeSurfaceCurve2dTo3dImpl*>(dup)->curve2d(), &p);
    delete dup;
  }
  OdGeSurfaceCurve2dTo3dImpl adopt(new Parabola, new Cylinder, 2 | 8);
  EXPECT_NEAR(adopt.evalPoint(1).z, 1.0, 1e-14);
}

// The line (t, t / 2) on a cylinder whose parameters come back from points.
class Helix2d : public Parabola {
public:
  OdGeEntity2dImpl* copy() const override { return new Helix2d(*this); }
  void evaluate(double t, int n, OdGeVector2d* v) const override {
    v[0] = OdGeVector2d(t, t / 2);
    for (int k = 1; k <= n; ++k) v[k] = k == 1 ? OdGeVector2d(1, 0.5) : OdGeVector2d(0, 0);
  }
  double paramOf(const OdGeEntity2d*, const OdGePoint2d& p, const OdGeInterval* range,
                 const OdGeTolerance&) const override {
    double t = (p.x + p.y / 2) / 1.25;
    OdGeInterval own(m_lo, m_hi);
    const OdGeInterval& r = range ? *range : own;
    return std::clamp(t, r.lowerBound(), r.upperBound());
  }
};

class ParamCylinder : public Cylinder {
public:
  OdGeEntity3dImpl* copy() const override { return new ParamCylinder(*this); }
  OdGePoint2d paramOf(const OdGeEntity3d*, const OdGePoint3d& p, const OdGeTolerance&) const override {
    return OdGePoint2d(std::atan2(p.y, p.x), p.z);
  }
};

TEST(SurfaceCurve2dTo3d, ParametersOfPointsAndDegeneracy) {
  Helix2d h;
  ParamCylinder s;
  OdGeSurfaceCurve2dTo3dImpl c(h, s);
  double t = -1;
  EXPECT_TRUE(c.isOnWithParam(nullptr, OdGePoint3d(std::cos(1.3), std::sin(1.3), 0.65), t));
  EXPECT_NEAR(t, 1.3, 1e-12);
  EXPECT_FALSE(c.isOnWithParam(nullptr, OdGePoint3d(std::cos(1.3), std::sin(1.3), 1.5), t));
  // Beyond the end of the range: the end stands in.
  const OdGeInterval range(0.0, 1.0);
  EXPECT_NEAR(c.paramOf(nullptr, OdGePoint3d(std::cos(1.8), std::sin(1.8), 0.9), &range), 1.0, 1e-12);
  OdGe::EntityKind kind = OdGe::kEntity3d;
  EXPECT_FALSE(c.isDegenerate(kind));
  // A curve standing still in (u, v) maps to one point.
  class Still : public Parabola {
  public:
    OdGeEntity2dImpl* copy() const override { return new Still(*this); }
    void evaluate(double, int n, OdGeVector2d* v) const override {
      v[0] = OdGeVector2d(0.5, 0.25);
      for (int k = 1; k <= n; ++k) v[k] = OdGeVector2d(0, 0);
    }
  } still;
  OdGeSurfaceCurve2dTo3dImpl d(still, s);
  EXPECT_TRUE(d.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
}

TEST(SurfaceCurve2dTo3d, PolylineOnTheXYPlane) {
  // The segment (0,0)-(1,1) on the XY plane is the 3d segment (0,0,0)-(1,1,0).
  OdGePolyline2dImpl seg(OdGePoint2dArray{{0, 0}, {1, 1}});
  OdGePlaneImpl xy(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGeSurfaceCurve2dTo3dImpl c(seg, xy);
  const double len = std::sqrt(2.0);
  for (double t : {0.0, 0.5, len}) {
    OdGeVector3d v[2];
    c.evaluate(t, 1, v);
    EXPECT_NEAR(v[0].x, t / len, 1e-15);
    EXPECT_NEAR(v[0].y, t / len, 1e-15);
    EXPECT_EQ(v[0].z, 0.0);
    EXPECT_NEAR(v[1].x, 1 / len, 1e-15);
    EXPECT_NEAR(v[1].y, 1 / len, 1e-15);
    EXPECT_EQ(v[1].z, 0.0);
  }
}

}  // namespace

namespace {

// The unit cylinder (cos v, sin v, u) as an elliptical cone with a zero half
// angle: u is the height in [-10, 10], v the angle in [-π, π], periodic in v.
OdGeEllipConeImpl unitCylinder() {
  return OdGeEllipConeImpl(1.0, 0.0, OdGePoint3d(0, 0, 0), 1.0, 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                           OdGeInterval(-10.0, 10.0), -M_PI, M_PI);
}

}  // namespace

TEST(SurfaceCurve2dTo3d, CurveCrossingTheSeamOfACylinder) {
  const OdGeEllipConeImpl cyl = unitCylinder();
  // (u, v) from (0.5, 2.5) to (2.5, 3.8): the angle passes π, where the
  // surface's own parameter of a point jumps to -π.
  const double len = std::hypot(2.0, 1.3);
  struct Case {
    double shift;  // whole turns added to the curve's angles
    bool found;    // more than four turns away is beyond the search
  };
  for (const Case& cs : {Case{0, true}, Case{1, true}, Case{-2, true}, Case{3, true}, Case{5, false}}) {
    const double dv = cs.shift * 2 * M_PI;
    OdGePolyline2dImpl seg(OdGePoint2dArray{{0.5, 2.5 + dv}, {2.5, 3.8 + dv}});
    OdGeSurfaceCurve2dTo3dImpl c(seg, cyl);
    for (double f : {0.25, 0.75, 0.9}) {
      const double v = 2.5 + 1.3 * f, u = 0.5 + 2.0 * f;
      const OdGePoint3d p(std::cos(v), std::sin(v), u);
      double t = -1;
      EXPECT_EQ(c.isOnWithParam(nullptr, p, t), cs.found) << cs.shift << " " << f;
      if (cs.found) {
        EXPECT_NEAR(t, f * len, 1e-9) << cs.shift << " " << f;
        EXPECT_NEAR(c.paramOf(nullptr, p), f * len, 1e-9);
      }
    }
    // A point off the curve is not on it, and the nearer end stands in.
    double t = -1;
    EXPECT_FALSE(c.isOnWithParam(nullptr, OdGePoint3d(std::cos(3.0), std::sin(3.0), 9.0), t));
    if (cs.found) {
      EXPECT_NEAR(t, len, 1e-9);
    }
  }
  // Within a range past the seam.
  OdGePolyline2dImpl seg(OdGePoint2dArray{{0.5, 2.5}, {2.5, 3.8}});
  OdGeSurfaceCurve2dTo3dImpl c(seg, cyl);
  const OdGeInterval range(0.5 * len, len);
  const double v = 2.5 + 1.3 * 0.8, u = 0.5 + 2.0 * 0.8;
  EXPECT_NEAR(c.paramOf(nullptr, OdGePoint3d(std::cos(v), std::sin(v), u), &range), 0.8 * len, 1e-9);
}

TEST(SurfaceCurve2dTo3d, ExtentsOfAHelix) {
  const OdGeEllipConeImpl cyl = unitCylinder();
  // Half a turn rising 3: (cos v, sin v, 3v/π) for v in [0, π].
  OdGePolyline2dImpl seg(OdGePoint2dArray{{0, 0}, {3, M_PI}});
  OdGeSurfaceCurve2dTo3dImpl c(seg, cyl);
  const double len = std::hypot(3.0, M_PI);
  OdGeExtents3d ext;
  c.getGeomExtents(ext, OdGeInterval(0.0, len));
  EXPECT_NEAR(ext.minPoint().x, -1, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, 0, 1e-9);
  EXPECT_NEAR(ext.minPoint().z, 0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 1, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 1, 1e-9);
  EXPECT_NEAR(ext.maxPoint().z, 3, 1e-9);
  // The second half of the parameters: v in [π/2, π], z in [1.5, 3].
  c.getGeomExtents(ext, OdGeInterval(len / 2, len));
  EXPECT_NEAR(ext.minPoint().x, -1, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 0, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, 0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 1, 1e-9);
  EXPECT_NEAR(ext.minPoint().z, 1.5, 1e-9);
  EXPECT_NEAR(ext.maxPoint().z, 3, 1e-9);
  // A range that misses the curve gives no (u, v) box.
  EXPECT_THROW(c.getGeomExtents(ext, OdGeInterval(len + 1, len + 2)), OdError);
}

TEST(SurfaceCurve2dTo3d, EqualWhenCurveAndSurfaceAreEqual) {
  const OdGePolyline2dImpl line(OdGePoint2dArray{{0, 0}, {1, 1}});
  const OdGePolyline2dImpl other(OdGePoint2dArray{{0, 0}, {1, 2}});
  const OdGePlaneImpl xy;
  const OdGePlaneImpl raised(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeSurfaceCurve2dTo3dImpl a(line, xy), same(line, xy), bent(other, xy), lifted(line, raised);
  EXPECT_TRUE(a.isEqualTo(same));
  EXPECT_FALSE(a.isEqualTo(bent));
  EXPECT_FALSE(a.isEqualTo(lifted));
  const std::unique_ptr<OdGeEntity3dImpl> c(a.copy());
  EXPECT_TRUE(c->isEqualTo(a));
  // A different kind is never equal.
  const OdGeLine3dImpl l(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  EXPECT_FALSE(a.isEqualTo(l));
}
