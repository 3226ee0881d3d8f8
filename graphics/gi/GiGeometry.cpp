#include "graphics/gi/GiGeometry.h"

#include <vector>

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiGeometry, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiWorldGeometry, OdGiGeometry)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiViewportGeometry, OdGiGeometry)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiPointCloudReceiver, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiPointCloud, OdRxObject)

namespace {
// Component set asked of a cloud drawn by the default pointCloud: points,
// colours, transparencies, normals and single-precision points.
const OdUInt32 kPointCloudComponents = 55;

// Feeds the blocks of a cloud to a geometry sink as polypoint calls,
// converting single-precision points and normals and packed RGBA colours.
class PcReceiver : public OdGiPointCloudReceiver {
public:
  PcReceiver(OdGiGeometry* pGeometry, OdInt32 pointSize) : m_pGeometry(pGeometry), m_pointSize(pointSize) {}

  bool receiveData(const DataBlock* blocks, OdUInt32 numBlocks, OdUInt32 format, OdUInt32, OdUInt32,
                   const OdRxObject*) override {
    for (OdUInt32 b = 0; b < numBlocks; ++b) drawBlock(blocks[b], format);
    return true;
  }

private:
  void drawBlock(const DataBlock& block, OdUInt32 format) {
    const OdUInt32 n = block.numPoints;

    const OdGePoint3d* points = static_cast<const OdGePoint3d*>(block.points);
    if ((format & kPointsMask) == kPointsFloat && block.points) {
      const float* source = static_cast<const float*>(block.points);
      m_points.resize(n);
      for (OdUInt32 i = 0; i < n; ++i) m_points[i] = OdGePoint3d(source[3 * i], source[3 * i + 1], source[3 * i + 2]);
      points = m_points.data();
    }

    const OdCmEntityColor* colors = static_cast<const OdCmEntityColor*>(block.colors);
    const OdCmTransparency* transparencies = static_cast<const OdCmTransparency*>(block.colorsAndAlpha);
    if (!(format & (kColorsAsIs | kColorsPacked)) && block.colors) {
      const OdUInt8* rgba = static_cast<const OdUInt8*>(block.colors);
      m_colors.resize(n);
      for (OdUInt32 i = 0; i < n; ++i) m_colors[i].setRGB(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
      colors = m_colors.data();
      transparencies = nullptr;
      if (block.colorsAndAlpha) {
        const OdUInt8* alpha = static_cast<const OdUInt8*>(block.colorsAndAlpha);
        m_transparencies.resize(n);
        for (OdUInt32 i = 0; i < n; ++i) m_transparencies[i].setAlpha(alpha[4 * i + 3]);
        transparencies = m_transparencies.data();
      }
    }

    const OdGeVector3d* normals = static_cast<const OdGeVector3d*>(block.normals);
    if ((format & (kNormalsDouble | kNormalsFloat)) == kNormalsFloat && block.normals) {
      const float* source = static_cast<const float*>(block.normals);
      m_normals.resize(n);
      for (OdUInt32 i = 0; i < n; ++i) m_normals[i] = OdGeVector3d(source[3 * i], source[3 * i + 1], source[3 * i + 2]);
      normals = m_normals.data();
    }

    m_pGeometry->polypoint(OdInt32(n), points, colors, transparencies, normals, nullptr, m_pointSize);
  }

  OdGiGeometry* m_pGeometry;
  OdInt32 m_pointSize;
  std::vector<OdGePoint3d> m_points;
  std::vector<OdCmEntityColor> m_colors;
  std::vector<OdGeVector3d> m_normals;
  std::vector<OdCmTransparency> m_transparencies;
};
}  // namespace

bool OdGiPointCloudReceiver::receiveData(const DataBlock*, OdUInt32, OdUInt32, OdUInt32, OdUInt32, const OdRxObject*) {
  return true;
}

bool OdGiPointCloudReceiver::needsBoundsOnly() const {
  return false;
}

void OdGiGeometry::polypoint(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor*,
                             const OdCmTransparency*, const OdGeVector3d* pNormals, const OdGsMarker* pSubEntMarkers,
                             OdInt32) {
  for (OdInt32 i = 0; i < numPoints; ++i) {
    const OdGePoint3d twoPoints[2] = {vertexList[i], vertexList[i]};
    polyline(2, twoPoints, pNormals ? pNormals + i : nullptr, pSubEntMarkers ? pSubEntMarkers[i] : -1);
  }
}

void OdGiGeometry::polyPolylineOrPolygon(OdUInt32 numIndices, const OdUInt32* pNumPositions,
                                         const OdGePoint3d* pPositions, const OdUInt32* pNumPoints,
                                         const OdGePoint3d* pPoints) {
  std::vector<OdGePoint3d> polygon;
  for (OdUInt32 item = 0; item < numIndices; ++item) {
    const OdUInt32 numPoints = pNumPoints[item];
    const OdUInt32 numPositions = pNumPositions[item];
    if (polygon.size() < numPoints) polygon.resize(numPoints);
    for (OdUInt32 p = 0; p < numPositions; ++p) {
      const OdGePoint3d& position = pPositions[p];
      for (OdUInt32 i = 0; i < numPoints; ++i)
        polygon[i] = OdGePoint3d(position.x + pPoints[i].x, position.y + pPoints[i].y, position.z + pPoints[i].z);
      polygonNoNormal(OdInt32(numPoints), polygon.data());
    }
    pPositions += numPositions;
    pPoints += numPoints;
  }
}

void OdGiGeometry::rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) {
  for (OdInt32 i = 0; i < numPoints; ++i) {
    const double f = double(i);
    const OdGePoint3d dot(startPoint.x + f * dirToNextPoint.x, startPoint.y + f * dirToNextPoint.y,
                          startPoint.z + f * dirToNextPoint.z);
    const OdGePoint3d twoPoints[2] = {dot, dot};
    polyline(2, twoPoints, nullptr, -1);
  }
}

void OdGiGeometry::pointCloud(const OdGiPointCloud& pCloud) {
  const OdInt32 pointSize = pCloud.pointSize();
  OdStaticRxObject<PcReceiver> receiver(this, pointSize);
  OdRxObjectPtr request = pCloud.prepareDataRequest(kPointCloudComponents, nullptr, nullptr, pointSize, 0);
  pCloud.deliverData(request.get(), &receiver);
}
