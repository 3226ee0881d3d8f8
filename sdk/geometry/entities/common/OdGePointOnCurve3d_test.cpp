#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCompositeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

TEST(GePointOnCurve3dPublic, ClosestPointsAsPointsOnCurves) {
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  const OdGeLineSeg3d b(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, -1));
  OdGePointOnCurve3d p;
  EXPECT_THROW(p.point(), OdError);
  a.getClosestPointTo(OdGePoint3d(1.5, 1, 0), p);
  EXPECT_EQ(p.curve(), &a);
  EXPECT_NEAR(p.parameter(), 0.75, 1e-9);
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint3d(1.5, 0, 0)));

  OdGePointOnCurve3d onA, onB;
  a.getClosestPointTo(b, onA, onB);
  EXPECT_EQ(onA.curve(), &a);
  EXPECT_EQ(onB.curve(), &b);
  EXPECT_TRUE(onA.point().isEqualTo(OdGePoint3d(1, 0, 0), OdGeTolerance(1e-8, 1e-8)));
  EXPECT_TRUE(onB.point().isEqualTo(OdGePoint3d(1, 1, 0), OdGeTolerance(1e-8, 1e-8)));

  // Refinement from rough parameters.
  OdGePointOnCurve3d ra(a, 0.1), rb(b, 0.9);
  a.getLocalClosestPoints(b, ra, rb);
  EXPECT_NEAR(ra.parameter(), 0.5, 1e-8);
  EXPECT_NEAR(rb.parameter(), 0.5, 1e-8);

  // A composite partner: the parameter is the chain's.
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(-3, 0, 5), OdGePoint3d(-1, 0, 5)));
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(-1, 0, 5), OdGePoint3d(-1, 0, 1)));
  const OdGeCompositeCurve3d chain(list);
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, -1, 3));
  pts.append(OdGePoint3d(0, 1, 3));
  const OdGePolyline3d poly(pts);
  OdGePointOnCurve3d onPoly, onChain;
  poly.getClosestPointTo(chain, onPoly, onChain);
  EXPECT_EQ(onChain.curve(), &chain);
  EXPECT_NEAR(onPoly.parameter(), 1.0, 1e-8);
  EXPECT_NEAR(onChain.parameter(), 4.0, 1e-8);
  EXPECT_TRUE(onChain.point().isEqualTo(OdGePoint3d(-1, 0, 3), OdGeTolerance(1e-8, 1e-8)));

  OdGePointOnCurve3d copy(onChain);
  EXPECT_EQ(copy.curve(), &chain);
  OdGeEntity3dImpl* const kept = copy.impl();
  copy = p;
  EXPECT_EQ(copy.impl(), kept);
  EXPECT_EQ(copy.curve(), &a);
}
