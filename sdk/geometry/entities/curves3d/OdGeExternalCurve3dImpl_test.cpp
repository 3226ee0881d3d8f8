#include "sdk/geometry/entities/curves3d/internal/OdGeExternalCurve3dImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

namespace {

int g_live = 0;

// A modeler's straight curve p + t d over [lo, hi] seen through the adapter
// interface; nanAt makes it evaluate to NaN, shortDerivs returns no derivatives.
class LineAdapter : public OdIGeExternalCurve3d {
public:
  LineAdapter(const OdGePoint3d& p, const OdGeVector3d& d) : m_p(p), m_d(d) { ++g_live; }
  LineAdapter(const LineAdapter& o) : OdIGeExternalCurve3d(), m_p(o.m_p), m_d(o.m_d), m_nan(o.m_nan) { ++g_live; }
  ~LineAdapter() override { --g_live; }
  bool isLine() const override { return false; }
  bool isRay() const override { return false; }
  bool isLineSeg() const override { return true; }
  bool isCircArc() const override { return false; }
  bool isEllipArc() const override { return false; }
  bool isNurbCurve() const override { return false; }
  bool isCompositeCurve() const override { return false; }
  bool isDefined() const override { return true; }
  bool isNativeCurve(OdGeCurve3d*& c) const override {
    c = odGeWrapCurve3d(new OdGeLineSeg3dImpl(m_p, m_p + m_d));
    return true;
  }
  int type() const override { return 77; }
  bool isOwnerOfCurve() const override { return false; }
  void getInterval(OdGeInterval& r) const override { r = OdGeInterval(m_lo, m_hi); }
  bool hasStartPoint(OdGePoint3d& p) const override {
    p = evalPoint(m_lo);
    return true;
  }
  bool hasEndPoint(OdGePoint3d& p) const override {
    p = evalPoint(m_hi);
    return true;
  }
  OdGePoint3d evalPointDerivs(double t, int n, OdGeVector3dArray& d) const override {
    d.clear();
    if (!shortDerivs)
      for (int i = 1; i <= n; ++i) d.append(i == 1 ? scaled(m_d) : OdGeVector3d(0, 0, 0));
    return evalPoint(t);
  }
  OdGePoint3d evalPoint(double t) const override {
    const OdGePoint3d p = m_p + m_d * t;
    return m_nan ? OdGePoint3d(nan(), nan(), nan()) : p;
  }
  void getSamplePoints(double from, double to, double, OdGePoint3dArray& pts, OdGeDoubleArray* params) const override {
    pts.clear();
    pts.append(evalPoint(from));
    pts.append(evalPoint(to));
    if (params) {
      params->clear();
      params->append(from);
      params->append(to);
    }
  }
  double paramOf(const OdGePoint3d& q, const OdGeTolerance&) const override {
    return (q - m_p).dotProduct(m_d) / m_d.lengthSqrd();
  }
  bool setInterval(const OdGeInterval& r) override {
    m_lo = r.lowerBound();
    m_hi = r.upperBound();
    return true;
  }
  void reverseParam() override {
    m_p = m_p + m_d;
    m_d = -m_d;
  }
  OdIGeExternalCurve3d* copy() const override { return new LineAdapter(*this); }
  bool isPeriodic(double&) const override { return false; }
  void transformBy(const OdGeMatrix3d&) override { ++transforms; }
  double lengthBetween(double a, double b, double) const override { return std::fabs(b - a) * m_d.length(); }
  double paramAtLength(double t, double len, bool fwd, double) const override {
    return t + (fwd ? 1 : -1) * len / m_d.length();
  }
  double distanceTo(const OdGePoint3d& q, const OdGeTolerance& tol) const override {
    return evalPoint(paramOf(q, tol)).distanceTo(q);
  }
  bool isOnAtParam(double t, const OdGeTolerance&) const override { return m_lo <= t && t <= m_hi; }
  bool isDegenerate(OdGe::EntityKind&, const OdGeTolerance&) const override { return false; }

  void setNaN() { m_nan = true; }
  int transforms = 0;
  bool shortDerivs = false;

private:
  static double nan() { return std::numeric_limits<double>::quiet_NaN(); }
  OdGeVector3d scaled(const OdGeVector3d& v) const { return m_nan ? OdGeVector3d(nan(), nan(), nan()) : v; }
  OdGePoint3d m_p;
  OdGeVector3d m_d;
  double m_lo = 0.0, m_hi = 1.0;
  bool m_nan = false;
};

void expectNotImplemented(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
}

}  // namespace

TEST(OdGeExternalCurve3dImpl, EmptyWrapper) {
  OdGeExternalCurve3dImpl w;
  EXPECT_EQ(w.type(), OdGe::kExternalCurve3d);
  EXPECT_TRUE(w.isKindOf(OdGe::kCurve3d));
  EXPECT_TRUE(w.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(w.isKindOf(OdGe::kLineSeg3d));
  EXPECT_FALSE(w.hasHeldObject());
  EXPECT_EQ(w.heldObjectKind(), 3);
  EXPECT_FALSE(w.isLineSeg());
  OdGeInterval r;
  expectNotImplemented([&] { w.getInterval(r); });
  OdGeCurve3d* c = nullptr;
  EXPECT_FALSE(w.copyAsGeCurve(c));
}

TEST(OdGeExternalCurve3dImpl, BorrowingAndOwning) {
  const int before = g_live;
  LineAdapter line(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0));
  {
    OdGeExternalCurve3dImpl borrow(&line, OdGeExternalCurve3dImpl::kAdapter, false);
    EXPECT_EQ(g_live, before + 1);
    EXPECT_TRUE(borrow.hasHeldObject());
    EXPECT_EQ(borrow.heldObjectKind(), 77);
    EXPECT_TRUE(borrow.isLineSeg());
    OdGeVector3d v[3];
    borrow.evaluate(0.5, 2, v);
    EXPECT_EQ(v[0], OdGeVector3d(2, 2, 3));
    EXPECT_EQ(v[1], OdGeVector3d(2, 0, 0));
    EXPECT_EQ(v[2], OdGeVector3d(0, 0, 0));
    EXPECT_DOUBLE_EQ(borrow.paramOf(nullptr, OdGePoint3d(3, 2, 3)), 1.0);
    EXPECT_DOUBLE_EQ(borrow.lengthBetween(0, 1), 2.0);
    // A copy of a borrowing wrapper borrows the same object.
    OdGeEntity3dImpl* c = borrow.copy();
    void* held = nullptr;
    static_cast<OdGeExternalCurve3dImpl*>(c)->getExternalCurve(held);
    EXPECT_EQ(held, &line);
    delete c;
    EXPECT_EQ(g_live, before + 1);
    // makeOwnedCopy leaves the borrowed object alone.
    borrow.makeOwnedCopy();
    borrow.getExternalCurve(held);
    EXPECT_NE(held, &line);
    EXPECT_EQ(g_live, before + 2);
    borrow.makeOwnedCopy();
    EXPECT_EQ(g_live, before + 2);
  }
  EXPECT_EQ(g_live, before + 1);
  {
    OdGeExternalCurve3dImpl* own = new OdGeExternalCurve3dImpl(&line, OdGeExternalCurve3dImpl::kAdapter, true);
    EXPECT_EQ(g_live, before + 2);
    OdGeEntity3dImpl* c = own->copy();
    EXPECT_EQ(g_live, before + 3);
    delete own;
    EXPECT_EQ(g_live, before + 2);
    EXPECT_EQ(static_cast<OdGeExternalCurve3dImpl*>(c)->evalPoint(1.0), OdGePoint3d(3, 2, 3));
    // Set with its own object and a copy: the copy is made before the release.
    OdGeExternalCurve3dImpl* e = static_cast<OdGeExternalCurve3dImpl*>(c);
    void* held = nullptr;
    e->getExternalCurve(held);
    e->set(held, OdGeExternalCurve3dImpl::kAdapter, true);
    EXPECT_EQ(g_live, before + 2);
    EXPECT_EQ(e->evalPoint(0.0), OdGePoint3d(1, 2, 3));
    // Set with its own object without a copy: it stays owned.
    e->getExternalCurve(held);
    e->set(held, OdGeExternalCurve3dImpl::kAdapter, false);
    EXPECT_EQ(e->evalPoint(0.0), OdGePoint3d(1, 2, 3));
    delete c;
  }
  EXPECT_EQ(g_live, before + 1);
}

TEST(OdGeExternalCurve3dImpl, NullAndUnsupportedHolds) {
  OdGeExternalCurve3dImpl w(nullptr, OdGeExternalCurve3dImpl::kAdapter, false);
  EXPECT_FALSE(w.hasHeldObject());
  OdGeInterval r;
  expectNotImplemented([&] { w.getInterval(r); });
  expectNotImplemented([&] { w.evalPoint(0.0); });
  OdGeVector3d v[2];
  expectNotImplemented([&] { w.evaluate(0.0, 1, v); });
  OdGeExternalCurve3dImpl g(nullptr, OdGeExternalCurve3dImpl::kGeCurve, false);
  expectNotImplemented([&] { g.reverseParam(); });
  OdGeExternalCurve3dImpl t(nullptr, OdGeExternalCurve3dImpl::kTransformingAdapter, false);
  expectNotImplemented([&] { t.transformBy(OdGeMatrix3d()); });

  int other = 5;
  OdGeExternalCurve3dImpl b(&other, 7, false);
  EXPECT_TRUE(b.hasHeldObject());
  expectNotImplemented([&] { b.getInterval(r); });
  try {
    OdGeExternalCurve3dImpl c(&other, 7, true);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(OdGeExternalCurve3dImpl, LibraryCurveAndTransforms) {
  OdGeCurve3d* seg = odGeWrapCurve3d(new OdGeLineSeg3dImpl(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 4)));
  {
    OdGeExternalCurve3dImpl w(seg, OdGeExternalCurve3dImpl::kGeCurve, true);
    EXPECT_TRUE(w.isOwnerOfCurve());
    void* held = nullptr;
    w.getExternalCurve(held);
    EXPECT_NE(held, seg);
    OdGeVector3d v[2];
    w.evaluate(0.25, 1, v);
    EXPECT_EQ(v[0], OdGeVector3d(0, 0, 1));
    EXPECT_EQ(v[1], OdGeVector3d(0, 0, 4));
    OdGeInterval r;
    w.getInterval(r);
    EXPECT_EQ(r.upperBound(), 1.0);
    OdGeCurve3d* c = nullptr;
    EXPECT_TRUE(w.copyAsGeCurve(c));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->evalPoint(1.0), OdGePoint3d(0, 0, 4));
    delete c;
  }
  delete seg;

  LineAdapter line(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  OdGeExternalCurve3dImpl t(&line, OdGeExternalCurve3dImpl::kTransformingAdapter, false);
  t.transformBy(OdGeMatrix3d());
  EXPECT_EQ(line.transforms, 1);
  // Too few derivatives from the adapter.
  line.shortDerivs = true;
  OdGeVector3d v[2];
  EXPECT_THROW(t.evaluate(0.0, 1, v), OdError);
}

TEST(OdGeExternalCurve3dImpl, NaNAdapterRefinesToNothing) {
  LineAdapter bad(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  bad.setNaN();
  LineAdapter good(OdGePoint3d(0.5, -1, 0), OdGeVector3d(0, 2, 0));
  OdGeExternalCurve3dImpl a(&bad, OdGeExternalCurve3dImpl::kAdapter, false);
  OdGeExternalCurve3dImpl b(&good, OdGeExternalCurve3dImpl::kAdapter, false);
  OdGeCurvesGenericIntersector x;
  x.setTolerance(OdGeTolerance(1e-10, 1e-10), 1e-9);
  x.setCurve(0, &a, {0, 1});
  x.setCurve(1, &b, {0, 1});
  double t1 = 0.5, t2 = 0.5;
  EXPECT_FALSE(x.refineIntersection({0, 1}, {0, 1}, t1, t2, true, false));
  EXPECT_NO_THROW(x.run());
  EXPECT_EQ(x.numPoints(), 0);
  // The same pair without NaN crosses at (0.5, 0).
  OdGeExternalCurve3dImpl c(new LineAdapter(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)),
                            OdGeExternalCurve3dImpl::kAdapter, false);
  void* held = nullptr;
  c.getExternalCurve(held);
  c.makeOwnedCopy();
  delete static_cast<OdIGeExternalCurve3d*>(held);
  OdGeCurvesGenericIntersector y;
  y.setTolerance(OdGeTolerance(1e-10, 1e-10), 1e-9);
  y.setCurve(0, &c, {0, 1});
  y.setCurve(1, &b, {0, 1});
  y.run();
  ASSERT_EQ(y.numPoints(), 1);
  CurveCurveIntersection p;
  y.getPoint(0, p);
  EXPECT_NEAR(p.param1, 0.5, 1e-12);
  EXPECT_NEAR(p.param2, 0.5, 1e-12);
}
