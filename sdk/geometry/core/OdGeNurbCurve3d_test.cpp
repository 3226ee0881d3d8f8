#include <gtest/gtest.h>

#include <cmath>

#include "OdError.h"
#include "OdGeEllipArc3d.h"
#include "OdGeNurbCurve3d.h"

namespace {
const double kPi = 3.14159265358979323846;

odGeKnots clampedQuadratic() {
  const double k[] = {0, 0, 0, 1, 1, 1};
  return odGeKnots(6, k, 1e-9);
}
}  // namespace

TEST(GeNurbCurve3dPublic, ConstructionForms) {
  const OdGePoint3d pts[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  const double w[] = {1, 2, 1};
  OdGeNurbCurve3d rational(2, clampedQuadratic(), pts, 3, w, 3);
  EXPECT_EQ(rational.type(), OdGe::kNurbCurve3d);
  EXPECT_TRUE(rational.isRational());
  EXPECT_EQ(rational.numWeights(), 3);
  EXPECT_EQ(rational.weightAt(1), 2.0);
  OdGeNurbCurve3d plain(2, clampedQuadratic(), pts, 3, nullptr, 0);
  EXPECT_FALSE(plain.isRational());
  EXPECT_TRUE(plain.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), pts, -1, nullptr, 0), OdError);
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), nullptr, 3, nullptr, 0), OdError);
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), pts, 3, nullptr, 3), OdError);
  OdGePoint3dArray arr;
  for (const OdGePoint3d& p : pts) arr.append(p);
  OdGeNurbCurve3d fromArray(2, clampedQuadratic(), arr);
  int degree = 0;
  bool isRational = true, periodic = true;
  odGeKnots k;
  OdGePoint3dArray cps;
  OdGeDoubleArray ws;
  fromArray.getDefinitionData(degree, isRational, periodic, k, cps, ws);
  EXPECT_EQ(degree, 2);
  EXPECT_FALSE(isRational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(cps.size(), 3u);
  OdGeNurbCurve3d empty;
  EXPECT_EQ(empty.numControlPoints(), 0);
}

TEST(GeNurbCurve3dPublic, FromArcAndAssignment) {
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0, 0.0,
                           kPi / 2);
  OdGeNurbCurve3d n(arc);
  EXPECT_TRUE(n.isRational());
  EXPECT_TRUE(n.startPoint().isEqualTo(OdGePoint3d(2, 0, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(n.endPoint().isEqualTo(OdGePoint3d(0, 1, 0), OdGeTolerance(1e-12, 1e-12)));
  OdGeNurbCurve3d target;
  const OdGeEntity3dImpl* kept = target.impl();
  target = n;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_EQ(target.numControlPoints(), n.numControlPoints());
  OdGeNurbCurve3d copy(n);
  EXPECT_NE(copy.impl(), n.impl());
  EXPECT_TRUE(copy.endPoint().isEqualTo(n.endPoint()));
}
