#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/entities/common/internal/OdGeArcConversions.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Seen from above, the 2d curve passes the 3d arc's points at the same
// parameters.
void expectFlattened(const OdGeCurve3dImpl& arc, const OdGeCurve2dImpl& flat) {
  OdGeInterval r3, r2;
  arc.getInterval(r3);
  flat.getInterval(r2);
  EXPECT_NEAR(r2.lowerBound(), r3.lowerBound(), 1e-12);
  EXPECT_NEAR(r2.upperBound(), r3.upperBound(), 1e-12);
  for (int k = 0; k <= 8; ++k) {
    const double t = r3.lowerBound() + (r3.upperBound() - r3.lowerBound()) * k / 8;
    const OdGePoint3d p = arc.evalPoint(t);
    const OdGePoint2d q = flat.evalPoint(t);
    EXPECT_NEAR(q.x, p.x, 1e-12) << t;
    EXPECT_NEAR(q.y, p.y, 1e-12) << t;
  }
}

}  // namespace

TEST(OdGeArcConversions, EllipticalArcs) {
  OdGeEllipArc3dImpl e;
  e.set(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2, 0, kPi / 2);
  std::unique_ptr<OdGeCurve2dImpl> c(odGeConvertTo2d(e));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->type(), OdGe::kEllipArc2d);
  const OdGePoint2d p = c->evalPoint(kPi / 3);
  EXPECT_NEAR(p.x, 2.5, 1e-15);
  EXPECT_NEAR(p.y, 3.732050807568877, 1e-15);
  expectFlattened(e, *c);

  // Tilted planes: the projection is an ellipse (oblique axes made principal).
  const double s = std::sqrt(0.5);
  e.set(OdGePoint3d(0, 0, 7), OdGeVector3d(s, 0, s), OdGeVector3d(0, 1, 0), 2, 1, 0.3, 2.5);
  c.reset(odGeConvertTo2d(e));
  ASSERT_EQ(c->type(), OdGe::kEllipArc2d);
  expectFlattened(e, *c);
  const OdGeVector3d u = OdGeVector3d(1, 1, 1) / std::sqrt(3.0);
  const OdGeVector3d m = OdGeVector3d(1, -1, 0) / std::sqrt(2.0);
  e.set(OdGePoint3d(5, -5, 1), m, u.crossProduct(m), 4, 1.5, -1.0, 4.0);
  c.reset(odGeConvertTo2d(e));
  ASSERT_EQ(c->type(), OdGe::kEllipArc2d);
  expectFlattened(e, *c);
  const auto* ea = static_cast<const OdGeEllipArc2dImpl*>(c.get());
  EXPECT_NEAR(ea->majorAxis().dotProduct(ea->minorAxis()), 0.0, 1e-12);

  // A vertical plane: the segment between the projected ends.
  e.set(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 2, 1, 0, kPi / 2);
  c.reset(odGeConvertTo2d(e));
  ASSERT_EQ(c->type(), OdGe::kLineSeg2d);
  const auto* seg = static_cast<const OdGeLineSeg2dImpl*>(c.get());
  EXPECT_NEAR(seg->startPoint().x, 2, 1e-15);
  EXPECT_NEAR(seg->endPoint().x, 0, 1e-15);
  EXPECT_NEAR(seg->endPoint().y, 0, 1e-15);
}

TEST(OdGeArcConversions, CircularArcs) {
  const OdGeCircArc3dImpl up(OdGePoint3d(1, 1, 5), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2, 0, kPi);
  std::unique_ptr<OdGeCurve2dImpl> c(odGeConvertTo2d(up));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->type(), OdGe::kCircArc2d);
  expectFlattened(up, *c);
  EXPECT_NEAR(c->evalPoint(kPi / 2).y, 3.0, 1e-15);

  // Normal down: a clockwise 2d arc.
  const OdGeCircArc3dImpl down(OdGePoint3d(0, 0, 0), -OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kPi / 2);
  c.reset(odGeConvertTo2d(down));
  ASSERT_EQ(c->type(), OdGe::kCircArc2d);
  expectFlattened(down, *c);
  EXPECT_TRUE(static_cast<const OdGeCircArc2dImpl*>(c.get())->isClockWise());

  // Tilted: an elliptical arc; on edge: a segment.
  const OdGeCircArc3dImpl tilted(OdGePoint3d(0, 0, 0), OdGeVector3d(0, -1, 1), OdGeVector3d::kXAxis, 1, 0, 2 * kPi);
  c.reset(odGeConvertTo2d(tilted));
  ASSERT_EQ(c->type(), OdGe::kEllipArc2d);
  expectFlattened(tilted, *c);
  const OdGeCircArc3dImpl edge(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 0, kPi);
  c.reset(odGeConvertTo2d(edge));
  ASSERT_EQ(c->type(), OdGe::kLineSeg2d);
  OdGePoint2d s, e;
  ASSERT_TRUE(c->hasStartPoint(s));
  ASSERT_TRUE(c->hasEndPoint(e));
  EXPECT_NEAR(s.y, 1, 1e-15);
  EXPECT_NEAR(e.y, -1, 1e-15);
}
