#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"

namespace {
// A point-like implementation for the forwarding tests.
class PointImpl : public OdGeEntity3dImpl {
public:
  explicit PointImpl(const OdGePoint3d& p, OdGe::EntityKind kind = OdGe::kPosition3d) : m_p(p), m_kind(kind) {}
  bool isKindOf(OdGe::EntityKind kind) const override { return kind == m_kind || OdGeEntity3dImpl::isKindOf(kind); }
  OdGe::EntityKind type() const override { return m_kind; }
  OdGeEntity3dImpl* copy() const override { return new PointImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const override {
    return m_p.isEqualTo(static_cast<const PointImpl&>(other).m_p, tol);
  }
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override {
    m_p.transformBy(xfm);
    return *this;
  }
  bool isOn(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeTolerance& tol) const override {
    lastOwner = owner;
    return m_p.isEqualTo(point, tol);
  }
  OdGePoint3d m_p;
  OdGe::EntityKind m_kind;
  mutable const OdGeEntity3d* lastOwner = nullptr;
};

class TestEntity : public OdGeEntity3d {
public:
  TestEntity() = default;
  explicit TestEntity(OdGeEntity3dImpl* impl) { setImpl(impl); }
  TestEntity(const TestEntity& other) : OdGeEntity3d(other) {}
  TestEntity& operator=(const TestEntity& other) {
    OdGeEntity3d::operator=(other);
    return *this;
  }
  void replace(OdGeEntity3dImpl* impl) { setImpl(impl); }
};

const OdGePoint3d& pointOf(const OdGeEntity3d& e) {
  return static_cast<PointImpl*>(e.impl())->m_p;
}
}  // namespace

TEST(GeEntity3d, ForwardingAndOwnership) {
  TestEntity e(new PointImpl(OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(e.type(), OdGe::kPosition3d);
  EXPECT_TRUE(e.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(e.isKindOf(OdGe::kCurve3d));
  EXPECT_TRUE(e.isOn(OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(static_cast<PointImpl*>(e.impl())->lastOwner, &e);
  // The transform family: translate, rotate and scale go through transformBy.
  e.translateBy(OdGeVector3d(1, 0, 0)).scaleBy(2.0).rotateBy(3.141592653589793, OdGeVector3d(0, 0, 1));
  EXPECT_NEAR(pointOf(e).x, -4.0, 1e-14);
  EXPECT_NEAR(pointOf(e).y, -4.0, 1e-14);
  EXPECT_NEAR(pointOf(e).z, 6.0, 1e-14);
  // Replacing the implementation deletes the old one (ASan watches).
  e.replace(new PointImpl(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(e.isOn(OdGePoint3d(0, 0, 0)));
}

TEST(GeEntity3d, CopiesNeverShare) {
  TestEntity a(new PointImpl(OdGePoint3d(1, 1, 1)));
  OdGeEntity3d* c = a.copy();
  EXPECT_NE(c->impl(), a.impl());
  EXPECT_TRUE(c->isEqualTo(a));
  EXPECT_TRUE(*c == a);
  delete c;
  TestEntity b(a);
  EXPECT_NE(b.impl(), a.impl());
  TestEntity d(new PointImpl(OdGePoint3d(5, 5, 5), OdGe::kPointOnCurve3d));
  EXPECT_FALSE(d == a);  // kinds differ
  d = a;                 // generic assignment: a copy of a's implementation
  EXPECT_NE(d.impl(), a.impl());
  EXPECT_EQ(d.type(), OdGe::kPosition3d);
  EXPECT_TRUE(d == a);
  d = d;
  EXPECT_TRUE(d == a);
}

TEST(GeEntity3d, RootImplementationAndMissingOne) {
  TestEntity root(new OdGeEntity3dImpl);
  EXPECT_EQ(root.type(), OdGe::kEntity3d);
  try {
    root.copy();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  TestEntity none;
  EXPECT_EQ(none.impl(), nullptr);
  try {
    none.type();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNullPtr);
  }
  TestEntity copyOfNone(none);
  EXPECT_EQ(copyOfNone.impl(), nullptr);
}
