// Interior knot limit of NURBS data, against the full limit that also clamps
// the ends.
#include <gtest/gtest.h>

#include <vector>

#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/base/internal/GeTestSupport.h"

namespace {

struct Data {
  odGeKnots knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
};

// Points (i, i^2, 0), i = 0 .. count - 1.
Data make(const std::vector<double>& u, int count) {
  OdGeDoubleArray k;
  for (double v : u) k.append(v);
  Data d{odGeKnots(k, 1e-9), OdGePoint3dArray(), OdGeDoubleArray()};
  for (int i = 0; i < count; ++i) d.points.append(OdGePoint3d(i, i * i, 0));
  return d;
}

OdGeDoubleArray knotsOf(const Data& d) {
  return d.knots.asArray();
}

TEST(NurbRemoveExcessKnots, ExtraEndKnotsStayWhereTheFullLimitRemovesThem) {
  // An extra knot at the start, then at the end: interior only leaves both
  // alone; the full limit drops the extra knot with the point beside it.
  for (bool atStart : {true, false}) {
    const std::vector<double> u =
        atStart ? std::vector<double>{0, 0, 0, 0, 0, 1, 1, 1, 1} : std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1, 1};
    Data a = make(u, 5);
    odGeNurbRemoveExcessKnots(3, a.knots, a.points, a.weights, true, 0);
    EXPECT_EQ(a.knots.length(), 9);
    EXPECT_EQ(a.points.size(), 5u);
    Data b = make(u, 5);
    odGeNurbLimitCurveMults(3, b.knots, b.points, b.weights, true, 0);
    ASSERT_EQ(b.knots.length(), 8);
    ASSERT_EQ(b.points.size(), 4u);
    EXPECT_EQ(b.points[0], atStart ? OdGePoint3d(1, 1, 0) : OdGePoint3d(0, 0, 0));
    EXPECT_EQ(b.points[3], atStart ? OdGePoint3d(4, 16, 0) : OdGePoint3d(3, 9, 0));
  }
}

TEST(NurbRemoveExcessKnots, InteriorGroupBesideAnOverfullStart) {
  // Cubic, five zeros at the start, 0.5 four times inside: 13 knots, 9 points.
  const std::vector<double> u = {0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
  Data a = make(u, 9);
  a.weights = OdGeDoubleArray{1, 1, 1, 1, 2, 2, 1, 1, 1};
  odGeNurbRemoveExcessKnots(3, a.knots, a.points, a.weights, false, 15);
  // One copy of 0.5 goes with the point before the group's first knot (index 4).
  const OdGeDoubleArray want{0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1};
  ASSERT_EQ(knotsOf(a).size(), want.size());
  for (unsigned i = 0; i < want.size(); ++i) EXPECT_EQ(knotsOf(a)[i], want[i]) << i;
  ASSERT_EQ(a.points.size(), 8u);
  EXPECT_EQ(a.points[3], OdGePoint3d(3, 9, 0));
  EXPECT_EQ(a.points[4], OdGePoint3d(5, 25, 0));
  ASSERT_EQ(a.weights.size(), 8u);
  EXPECT_EQ(a.weights[4], 2.0);
  // The full limit also drops the extra zero and the first point.
  Data b = make(u, 9);
  odGeNurbLimitCurveMults(3, b.knots, b.points, b.weights, false, 15);
  EXPECT_EQ(b.knots.length(), 11);
  ASSERT_EQ(b.points.size(), 7u);
  EXPECT_EQ(b.points[0], OdGePoint3d(1, 1, 0));
}

TEST(NurbRemoveExcessKnots, DegreeOneAndReports) {
  // Degree 1, interior double knot between equal points: silently one fewer.
  Data a{odGeKnots(OdGeDoubleArray{0, 0, 1, 1, 2, 2}, 1e-9),
         OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, OdGeDoubleArray()};
  {
    GeErrorCapture capture(false);
    odGeNurbRemoveExcessKnots(1, a.knots, a.points, a.weights, true, 0);
    EXPECT_TRUE(capture.codes().empty());
  }
  EXPECT_EQ(a.knots.length(), 5);
  EXPECT_EQ(a.points.size(), 3u);
  // Cubic with 0.5 five times inside between unequal points: two copies go,
  // each reported (480) when the callback returns; the data change anyway.
  Data b = make({0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1}, 9);
  {
    GeErrorCapture capture(false);
    odGeNurbRemoveExcessKnots(3, b.knots, b.points, b.weights, true, 0);
    ASSERT_EQ(capture.codes().size(), 2u);
    EXPECT_EQ(capture.codes()[0], static_cast<OdResult>(480));
  }
  EXPECT_EQ(b.knots.length(), 11);
  EXPECT_EQ(b.points.size(), 7u);
  // A throwing report leaves the data as they were.
  Data c = make({0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1}, 8);
  {
    GeErrorCapture capture(true);
    EXPECT_THROW(odGeNurbRemoveExcessKnots(3, c.knots, c.points, c.weights, true, 0), GeReportedError);
  }
  EXPECT_EQ(c.knots.length(), 12);
  EXPECT_EQ(c.points.size(), 8u);
}

}  // namespace
