#include <gtest/gtest.h>

#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"

namespace {

void expectPoint(const OdGePoint2d& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// A unit segment along x, then a polyline (1,0) -> (1,2) -> (3,2): length 5.
OdGeCurve2dPtrArray step() {
  OdGeCurve2dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)));
  OdGePoint2dArray pts;
  pts.append(OdGePoint2d(1, 0));
  pts.append(OdGePoint2d(1, 2));
  pts.append(OdGePoint2d(3, 2));
  list.append(std::make_shared<OdGePolyline2d>(pts));
  return list;
}

}  // namespace

TEST(GeCompositeCurve2dImpl, ChainOfTwoDimensionalCurves) {
  const OdGeCompositeCurve2dImpl c(step());
  EXPECT_EQ(c.type(), OdGe::kCompositeCrv2d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve2d));
  OdGeInterval r;
  c.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_NEAR(r.upperBound(), 5.0, 1e-12);

  int index = -1;
  EXPECT_NEAR(c.toComponentParam(2.0, index), 1.0, 1e-9);
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(c.fromComponentParam(2.0, 1), 3.0, 1e-9);
  expectPoint(c.evalPoint(0.5), 0.5, 0);
  expectPoint(c.evalPoint(2.0), 1, 1);
  expectPoint(c.evalPoint(4.0), 2, 2);
  OdGeVector2d v[2];
  c.evaluate(4.0, 1, v);
  expectPoint(OdGePoint2d::kOrigin + v[1], 1, 0);

  double t = -1;
  expectPoint(c.closestPointTo(nullptr, OdGePoint2d(2, 3), &t, nullptr), 2, 2);
  EXPECT_NEAR(t, 4.0, 1e-9);
  EXPECT_NEAR(c.paramOf(nullptr, OdGePoint2d(0.5, -1)), 0.5, 1e-9);
  EXPECT_TRUE(c.isOnWithParam(nullptr, OdGePoint2d(1, 1.5), t));
  EXPECT_NEAR(t, 2.5, 1e-9);

  OdGeExtents2d ext;
  c.getGeomExtents(ext, OdGeInterval(0.0, 5.0));
  expectPoint(ext.minPoint(), 0, 0);
  expectPoint(ext.maxPoint(), 3, 2);

  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  c.appendSamplePoints(0.0, 5.0, 0.01, pts, &params);
  ASSERT_EQ(pts.size(), params.size());
  ASSERT_GE(pts.size(), 4u);
  expectPoint(pts.first(), 0, 0);
  expectPoint(pts.last(), 3, 2);
  for (OdUInt32 i = 1; i < pts.size(); ++i) {
    EXPECT_FALSE(pts[i].isEqualTo(pts[i - 1]));
    EXPECT_GT(params[i], params[i - 1]);
  }

  OdGeCurve2dImpl* a = nullptr;
  OdGeCurve2dImpl* b = nullptr;
  c.getSplitCurves(2.0, a, b);
  std::unique_ptr<OdGeCurve2dImpl> pa(a), pb(b);
  ASSERT_TRUE(pa && pb);
  OdGePoint2d end;
  ASSERT_TRUE(pa->hasEndPoint(end));
  expectPoint(end, 1, 1);

  std::unique_ptr<OdGeEntity2dImpl> copy(c.copy());
  EXPECT_TRUE(copy->isEqualTo(c));
  auto* moved = dynamic_cast<OdGeCompositeCurve2dImpl*>(copy.get());
  ASSERT_TRUE(moved);
  moved->transformBy(OdGeMatrix2d::translation(OdGeVector2d(0, 1)));
  expectPoint(moved->evalPoint(0.0), 0, 1);
  expectPoint(c.evalPoint(0.0), 0, 0);
  EXPECT_FALSE(moved->isEqualTo(c));

  const OdGeCompositeCurve2dImpl dflt;
  EXPECT_EQ(dflt.componentArray().size(), 1u);
  expectPoint(dflt.evalPoint(1.0), 1, 0);
}
