// Silhouette curves of one face seen along a view direction D: the curves on
// the face's surface where F(u, v) = (Su x Sv) . D vanishes, traced in the
// state (x, y, z, u, v) from start points on the face's boundary.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/intersect/internal/OdGeZeroCurveTracer.h"

#include <map>
#include <vector>

class OdGeSurfaceImpl;
class OdGeRegionInterface;
class OdGeRegionCurve2d;
class OdGeCurve3dImpl;

namespace OdGeZeroCurveTracerNamespace {

class FaceSilhouetteTracer : public ZeroCurveTracer {
public:
  FaceSilhouetteTracer();

  void setTolerances(double pointTol, double vectorTol);
  void setViewDirection(const OdGeVector3d& direction);
  // The face: its surface, an optional parameter box and an optional region
  // classifier of the parameter plane (0 inside, 1 outside, 2 on the boundary).
  void setFace(const OdGeSurfaceImpl* surface, const OdGeUvBox* box,
               const std::function<int(const OdGePoint2d&)>& region);
  // Throws OdError eInvalidInput "Surface not set" without a surface.
  void prepare();
  // Nodes of kind 1 for a start point and its copies across closed seams;
  // first and last receive their handles.
  void addStartPoint(const OdGePoint2d& uv, int& first, int& last);
  // The face's boundary: start points are searched along its edges by
  // findStartPoints, which run calls once when a region is set.
  void setRegion(const OdGeRegionInterface* region) { m_region = region; }
  // Start nodes where the silhouette crosses the region's edges; whole-edge
  // silhouettes are collected apart. OdError_InvalidIndex without a region;
  // an edge along D that cannot be moved into the face is skipped.
  void findStartPoints();
  int numEdgeSilhouettes() const { return static_cast<int>(m_edgeCurves2d.size()); }
  // Edge i that is a silhouette over its whole length. OdError_InvalidIndex
  // past the end.
  void getEdgeSilhouette(int i, const OdGeRegionCurve2d*& curve2d, const OdGeCurve3dImpl*& curve3d) const;
  // Nodes placed on a copy of an edge running along D, with that edge.
  const std::map<int, const OdGeCurve3dImpl*>& nodeEdges() const { return m_nodeEdges; }
  bool run();

  int numCurves() const { return static_cast<int>(m_branches.size()); }
  // The 3d curve (components 0-2) and the parameter-plane curve (3, 4) of
  // branch i; either output may be null. OdError_InvalidIndex past the end.
  bool getCurve(int i, OdGeLightNurbCurve* curve3d, OdGeLightNurbCurve* curve2d) const;

  // Silhouette function values at uv: F, Fu, Fv.
  void silhouette(const OdGePoint2d& uv, double& f, double& fu, double& fv) const;
  // Unit 3d tangent of the zero curve with its parameter rates; false where
  // the surface is not regular.
  bool tangent(const StateVector& state, const StateVector* reference, StateVector& out) const;

  int nodeDirections(TraceNode& node, std::vector<std::pair<StateVector, StateVector>>& out, int capacity) override;
  bool nextPoint(double h, TracePoint& out) override;
  double stepError(const TracePoint& trial, const TracePoint& predicted) override;
  bool offsetNodePoint(double, double, const TraceNode&, StateVector&) override { return false; }

private:
  // Moves branch ends at nodes placed off an edge running along D back onto
  // that edge.
  void snapEndsToEdges();
  // The parameter (0 u, 1 v) whose boundary the node sits on where that
  // boundary collapses to a point: -1 for none, 2 for both.
  int poleParameter(double u, double v) const;
  // Directions leaving a pole: from the zeros of F on the iso-line just off
  // the collapsed boundary of parameter e.
  int poleDirections(const TraceNode& node, int e, std::vector<std::pair<StateVector, StateVector>>& out,
                     int capacity) const;
  OdGePoint3d surfacePoint(double u, double v) const;
  OdGeVector3d surfaceNormal(double u, double v) const;

  OdGeVector3d m_direction{0.0, 0.0, 0.0};
  const OdGeSurfaceImpl* m_surface = nullptr;
  double m_pointTol = 1e-10;
  double m_vectorTol = 0.0;
  int m_groupCounter = 0;
  // Pole detector: the surface's envelope and, per parameter, the property
  // bits naming its collapsed boundaries (0 when unknown).
  OdGeInterval m_envelope[2];
  int m_poleBits[2] = {0, 0};
  const OdGeRegionInterface* m_region = nullptr;
  bool m_startPointsFound = false;
  std::vector<const OdGeRegionCurve2d*> m_edgeCurves2d;
  std::vector<const OdGeCurve3dImpl*> m_edgeCurves3d;
  std::map<int, const OdGeCurve3dImpl*> m_nodeEdges;
  std::vector<std::pair<OdGePoint3d, int>> m_pointNodes;
};

}  // namespace OdGeZeroCurveTracerNamespace
