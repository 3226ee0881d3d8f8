#include "graphics/gi/GiGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "graphics/gi/GiCommonDraw.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/runtime/base/OdRound.h"

namespace {
struct Call {
  bool isPolygon = false;
  std::vector<OdGePoint3d> points;
  bool hasNormal = false;
  OdGeVector3d normal;
  OdGsMarker marker = 0;
};

// Records the primitive calls the default composite operations make.
class RecordingGeometry : public OdGiGeometry {
public:
  void polyline(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, OdGsMarker marker) override {
    Call call;
    call.points.assign(pts, pts + n);
    call.hasNormal = pNormal != nullptr;
    if (pNormal) call.normal = *pNormal;
    call.marker = marker;
    calls.push_back(call);
  }
  void polygonNoNormal(OdInt32 n, const OdGePoint3d* pts) override {
    Call call;
    call.isPolygon = true;
    call.points.assign(pts, pts + n);
    calls.push_back(call);
  }

  std::vector<Call> calls;
};

void expectPoint(const OdGePoint3d& p, double x, double y, double z) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.z, z);
}

TEST(GiGeometryDefaults, PolypointDrawsTwoPointPolylines) {
  OdStaticRxObject<RecordingGeometry> geometry;
  const OdGePoint3d points[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  geometry.polypoint(3, points, nullptr, nullptr);
  ASSERT_EQ(geometry.calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Call& call = geometry.calls[i];
    EXPECT_FALSE(call.isPolygon);
    ASSERT_EQ(call.points.size(), 2u);
    expectPoint(call.points[0], points[i].x, points[i].y, points[i].z);
    expectPoint(call.points[1], points[i].x, points[i].y, points[i].z);
    EXPECT_FALSE(call.hasNormal);
    EXPECT_EQ(call.marker, -1);
  }

  geometry.calls.clear();
  const OdGeVector3d normals[2] = {{0, 0, 1}, {0, 1, 0}};
  const OdGsMarker markers[2] = {10, 11};
  geometry.polypoint(2, points, nullptr, nullptr, normals, markers, 4);
  ASSERT_EQ(geometry.calls.size(), 2u);
  EXPECT_TRUE(geometry.calls[1].hasNormal);
  EXPECT_EQ(geometry.calls[1].normal.y, 1.0);
  EXPECT_EQ(geometry.calls[1].marker, 11);

  geometry.calls.clear();
  geometry.polypoint(0, points, nullptr, nullptr);
  geometry.polypoint(-2, points, nullptr, nullptr);
  EXPECT_TRUE(geometry.calls.empty());
}

TEST(GiGeometryDefaults, RowOfDots) {
  OdStaticRxObject<RecordingGeometry> geometry;
  geometry.rowOfDots(0, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 2, 3));
  EXPECT_TRUE(geometry.calls.empty());
  geometry.rowOfDots(3, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 2, 3));
  ASSERT_EQ(geometry.calls.size(), 3u);
  expectPoint(geometry.calls[0].points[0], 0, 0, 0);
  expectPoint(geometry.calls[1].points[1], 1, 2, 3);
  expectPoint(geometry.calls[2].points[0], 2, 4, 6);
  EXPECT_EQ(geometry.calls[2].marker, -1);
  EXPECT_FALSE(geometry.calls[2].hasNormal);
}

TEST(GiGeometryDefaults, PolyPolylineOrPolygon) {
  OdStaticRxObject<RecordingGeometry> geometry;
  // Item 0: two positions, four offsets; item 1: one position, three offsets.
  const OdUInt32 numPositions[2] = {2, 1};
  const OdGePoint3d positions[3] = {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}};
  const OdUInt32 numPoints[2] = {4, 3};
  const OdGePoint3d offsets[7] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 1}, {0, 2, 1}};
  geometry.polyPolylineOrPolygon(2, numPositions, positions, numPoints, offsets);
  ASSERT_EQ(geometry.calls.size(), 3u);
  EXPECT_TRUE(geometry.calls[0].isPolygon);
  ASSERT_EQ(geometry.calls[0].points.size(), 4u);
  expectPoint(geometry.calls[0].points[2], 1, 1, 0);
  expectPoint(geometry.calls[1].points[2], 11, 1, 0);
  ASSERT_EQ(geometry.calls[2].points.size(), 3u);
  expectPoint(geometry.calls[2].points[1], 2, 20, 1);
}

// A cloud of two points delivered in one block.
class TestCloud : public OdGiPointCloud {
public:
  OdInt32 pointSize() const override { return 3; }
  OdRxObjectPtr prepareDataRequest(OdUInt32 components, const OdRxObject*, const OdRxObject*, OdInt32 size,
                                   OdUInt32) const override {
    requestedComponents = components;
    requestedSize = size;
    return OdRxObjectPtr();
  }
  bool deliverData(const OdRxObject*, OdGiPointCloudReceiver* receiver) const override {
    OdGiPointCloudReceiver::DataBlock block;
    block.points = points;
    block.colors = colors;
    block.normals = normals;
    block.colorsAndAlpha = colors;
    block.numPoints = 2;
    return receiver->receiveData(&block, 1, format, 0, 0, nullptr);
  }

  float points[6] = {1, 2, 3, 4, 5, 6};
  OdUInt8 colors[8] = {255, 0, 0, 128, 0, 255, 0, 7};
  float normals[6] = {0, 0, 1, 0, 1, 0};
  OdUInt32 format = 2 | 32;
  mutable OdUInt32 requestedComponents = 0;
  mutable OdInt32 requestedSize = 0;
};

class PolypointRecorder : public RecordingGeometry {
public:
  void polypoint(OdInt32 n, const OdGePoint3d* pts, const OdCmEntityColor* pColors,
                 const OdCmTransparency* pTransparency, const OdGeVector3d* pNormals, const OdGsMarker* pMarkers,
                 OdInt32 pointSize) override {
    count = n;
    first = pts[1];
    colors.assign(pColors, pColors + n);
    if (pTransparency) transparencies.assign(pTransparency, pTransparency + n);
    normal = pNormals ? pNormals[1] : OdGeVector3d();
    markers = pMarkers;
    size = pointSize;
  }

  OdInt32 count = 0;
  OdGePoint3d first;
  std::vector<OdCmEntityColor> colors;
  std::vector<OdCmTransparency> transparencies;
  OdGeVector3d normal;
  const OdGsMarker* markers = reinterpret_cast<const OdGsMarker*>(1);
  OdInt32 size = 0;
};

TEST(GiGeometryDefaults, PointCloudConvertsBlocks) {
  OdStaticRxObject<TestCloud> cloud;
  OdStaticRxObject<PolypointRecorder> geometry;
  geometry.pointCloud(cloud);
  EXPECT_EQ(cloud.requestedComponents, 55u);
  EXPECT_EQ(cloud.requestedSize, 3);
  EXPECT_EQ(geometry.count, 2);
  EXPECT_EQ(geometry.size, 3);
  EXPECT_EQ(geometry.markers, nullptr);
  expectPoint(geometry.first, 4, 5, 6);
  EXPECT_EQ(geometry.normal.y, 1.0);
  ASSERT_EQ(geometry.colors.size(), 2u);
  EXPECT_EQ(geometry.colors[0].color(), 0xC2FF0000u);
  EXPECT_EQ(geometry.colors[1].color(), 0xC200FF00u);
  ASSERT_EQ(geometry.transparencies.size(), 2u);
  EXPECT_EQ(geometry.transparencies[0].serializeOut(), 0x2000000u + 128);
  EXPECT_EQ(geometry.transparencies[1].serializeOut(), 0x2000000u + 7);
}

TEST(GiDummyContext, DefaultAnswers) {
  OdStaticRxObject<OdGiDummyContext<>> context;
  EXPECT_EQ(context.fadingPercentage(0), 50u);
  EXPECT_EQ(context.fadingPercentage(1), 50u);
  EXPECT_EQ(context.fadingPercentage(2), 70u);
  EXPECT_EQ(context.kindSizeDefault(1), 50u);
  EXPECT_EQ(context.kindSizeDefault(0), 0u);
  EXPECT_EQ(context.lineStyleSetting(0), 1u);
  EXPECT_EQ(context.lineStyleSetting(2), 2u);
  EXPECT_TRUE(context.objectByHandle(5).isNull());
  EXPECT_EQ(context.handleOfObject(&context), 0u);
  EXPECT_TRUE(context.objectByHandleAndOwner(&context, 5).isNull());

  OdGiSelectionStyle style;
  style.entries[3].edge.flags = 0xFF;
  style.entries[3].face.flags = 8;
  style.entries[1].edge.flags = 8;
  EXPECT_EQ(context.selectionStyle(0, style), 1u);
  OdGiSelectionStyle again = style;
  context.selectionStyle(0, again);
  for (int i = 0; i < 4; ++i) {
    const OdUInt32 expected = (i == 0 || i == 2) ? 3u : (i == 3 ? 8u : 0u);
    EXPECT_EQ(style.entries[i].edge.flags, expected) << i;
    EXPECT_EQ(style.entries[i].face.flags, expected) << i;
    EXPECT_EQ(style.entries[i].edge.color.color(), 0xC2000000u);
    EXPECT_EQ(style.entries[i].face.color.color(), 0xC2000000u);
    EXPECT_EQ(style.entries[i].edge.value, 255);
    EXPECT_EQ(style.entries[i].face.value, 255);
    EXPECT_EQ(style.entries[i].edge.spare, 0);
    EXPECT_EQ(again.entries[i].edge.flags, style.entries[i].edge.flags);
  }
}

class PlotContext : public OdGiDummyContext<> {
public:
  OdUInt32 drawingFlags() const override { return flags; }
  OdUInt32 flags = 0;
};

TEST(GiDummyContext, PlotGenerationOfDummyDraw) {
  OdStaticRxObject<OdGiWorldDraw_Dummy> draw;
  EXPECT_FALSE(draw.isPlotGeneration());
  OdStaticRxObject<PlotContext> context;
  draw.setContext(&context);
  EXPECT_FALSE(draw.isPlotGeneration());
  context.flags = 2;
  EXPECT_TRUE(draw.isPlotGeneration());
  context.flags = ~2u;
  EXPECT_FALSE(draw.isPlotGeneration());
  // The dummy geometry takes every call and draws nothing.
  const OdGePoint3d p[2];
  draw.geometry().polyline(2, p);
  draw.rawGeometry().polygonNoNormal(2, p);
}

TEST(GiRoundToInt32, HalfAwayFromZeroClamped) {
  struct Case {
    double value;
    OdInt32 expected;
  };
  const Case cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {2.4, 2},
      {-0.5, -1},
      {0.49, 0},
      {-0.49, 0},
      {0.0, 0},
      {3e9, 2147483647},
      {-3e9, -2147483647 - 1},
      {2147483646.6, 2147483647},
      {-2147483647.6, -2147483647 - 1},
      {std::numeric_limits<double>::infinity(), 2147483647},
      {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
      {std::numeric_limits<double>::quiet_NaN(), -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(odRoundToInt32(c.value), c.expected) << c.value;
}
}  // namespace
