// Geometry sinks of the graphics interface.
//
// A drawable describes itself by calling the operations of an OdGiGeometry.
// The composite operations (points with attributes, repeated polygons, rows of
// dots and point clouds) have default bodies that break them down into calls of
// the sink's own polyline and polygonNoNormal.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdGePoint3d;
class OdGeVector3d;
class OdGiPointCloud;
class OdGiPointCloudReceiver;

// Sub-entity marker of drawn geometry; -1 when none.
typedef OdIntPtr OdGsMarker;

class OdGiGeometry : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiGeometry);

  // A polyline through the points, with an optional normal and a marker.
  virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal = nullptr,
                        OdGsMarker baseSubEntMarker = -1) = 0;
  // A polygon through the points, without a normal.
  virtual void polygonNoNormal(OdInt32 numVertices, const OdGePoint3d* vertexList) = 0;

  // Points with optional per-point attributes. Default: one two-point
  // polyline per point, with its normal and marker when given (colours,
  // transparencies and the point size are not used).
  virtual void polypoint(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                         const OdCmTransparency* pTransparency, const OdGeVector3d* pNormals = nullptr,
                         const OdGsMarker* pSubEntMarkers = nullptr, OdInt32 nPointSize = 0);
  // Items of repeated polygons: item i has pNumPositions[i] positions and
  // pNumPoints[i] offsets; each position P gives the polygon P + offsets.
  virtual void polyPolylineOrPolygon(OdUInt32 numIndices, const OdUInt32* pNumPositions, const OdGePoint3d* pPositions,
                                     const OdUInt32* pNumPoints, const OdGePoint3d* pPoints);
  // numPoints dots from startPoint, each dirToNextPoint further.
  virtual void rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint);
  // The points of a cloud, delivered block by block as polypoint calls.
  virtual void pointCloud(const OdGiPointCloud& pCloud);
};
typedef OdSmartPtr<OdGiGeometry> OdGiGeometryPtr;

class OdGiWorldGeometry : public OdGiGeometry {
public:
  DV_RX_DECLARE_CLASS(OdGiWorldGeometry);
};

class OdGiViewportGeometry : public OdGiGeometry {
public:
  DV_RX_DECLARE_CLASS(OdGiViewportGeometry);
};

// Receives blocks of points from a point cloud.
class OdGiPointCloudReceiver : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiPointCloudReceiver);

  // Format bits of a block.
  enum DataFormat {
    kPointsMask = 3,  // 2: points are single-precision triples
    kPointsFloat = 2,
    kColorsAsIs = 4,  // either bit: colours and transparencies are taken as they are
    kColorsPacked = 8,
    kNormalsDouble = 16,
    kNormalsFloat = 32  // alone: normals are single-precision triples
  };

  // One block of points: points, colours (4 bytes red, green, blue, alpha per
  // point, or packed colours), normals, the per-point colour-and-alpha array
  // (4 bytes per point, or transparencies) and the point count.
  struct DataBlock {
    const void* points = nullptr;
    const void* colors = nullptr;
    const void* normals = nullptr;
    const void* colorsAndAlpha = nullptr;
    OdUInt32 numPoints = 0;
  };

  // Takes numBlocks blocks in the given format; returns true to go on.
  virtual bool receiveData(const DataBlock* blocks, OdUInt32 numBlocks, OdUInt32 format, OdUInt32 reserved1,
                           OdUInt32 reserved2, const OdRxObject* pBounds);
  // Whether the receiver wants bounds instead of points; false by default.
  virtual bool needsBoundsOnly() const;

protected:
  OdRxObjectPtr m_pFilter;
  OdArray<OdUInt8> m_buffer;
};

// A cloud of points, delivered in blocks.
class OdGiPointCloud : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiPointCloud);

  // Components of a data request.
  enum Components { kPoints = 1, kColors = 2, kTransparency = 4, kNormals = 16, kFloatPoints = 32 };

  virtual OdInt32 pointSize() const = 0;
  // The request for the given components (view information, filter, point
  // size and flags may be empty).
  virtual OdRxObjectPtr prepareDataRequest(OdUInt32 components, const OdRxObject* pViewInfo, const OdRxObject* pFilter,
                                           OdInt32 pointSize, OdUInt32 flags) const = 0;
  // Delivers the points of the request to the receiver.
  virtual bool deliverData(const OdRxObject* pRequest, OdGiPointCloudReceiver* pReceiver) const = 0;
};
