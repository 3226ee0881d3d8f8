#include <gtest/gtest.h>

#include "sdk/geometry/surfaces/OdGeOffsetNet.h"

TEST(GeOffsetNet, FlatNetMovesAlongZ) {
  OdGePoint3dArray pts;
  for (int u = 0; u < 3; ++u)
    for (int v = 0; v < 4; ++v) pts.append(OdGePoint3d(u, v, 0));
  ASSERT_TRUE(odGeOffsetControlNet(pts, 3, 4, 0.5));
  for (unsigned int i = 0; i < pts.size(); ++i) {
    EXPECT_DOUBLE_EQ(pts[i].z, 0.5) << i;
    EXPECT_DOUBLE_EQ(pts[i].x, static_cast<double>(i / 4));
  }
}

TEST(GeOffsetNet, CollapsedRowTakesNextNormal) {
  // Row u = 0 is one point (a pole); the rest is flat.
  OdGePoint3dArray pts;
  for (int u = 0; u < 3; ++u)
    for (int v = 0; v < 3; ++v) pts.append(u == 0 ? OdGePoint3d(0, 0, 0) : OdGePoint3d(u, v - 1.0, 0));
  ASSERT_TRUE(odGeOffsetControlNet(pts, 3, 3, 2.0));
  for (unsigned int i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].z, 2.0, 1e-15) << i;
  EXPECT_EQ(pts[0].x, 0.0);
}

TEST(GeOffsetNet, NoUsableNormal) {
  OdGePoint3dArray line;
  for (int i = 0; i < 4; ++i) line.append(OdGePoint3d(i, 0, 0));
  EXPECT_FALSE(odGeOffsetControlNet(line, 2, 2, 1.0));  // all on one line
  EXPECT_EQ(line[3].z, 0.0);
  EXPECT_FALSE(odGeOffsetControlNet(line, 3, 2, 1.0));  // sizes do not match
}
