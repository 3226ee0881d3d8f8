// Regions: a piece of a surface's parameter space bounded by loops of edges,
// read through an abstract interface (stored here by OdGeRegion; modeler faces
// implement it too).
//
// The edges are 2d curves seen through OdGeRegionCurve2d: what the region
// code needs of a parameter-space curve (its interval, points, a box over a
// range and an on-curve test). Public 2d curves of any kind serve through
// OdGeRegionPublicCurve2d; segments and circular arcs have short forms.
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"

class OdGeCurve2d;
class OdGeCurve3dImpl;
class OdGeSurface;
class OdGeSurfaceAccess;

class OdGeRegionCurve2d {
public:
  virtual ~OdGeRegionCurve2d() = default;
  virtual int type() const = 0;
  virtual void getInterval(double& lower, double& upper) const = 0;
  virtual OdGePoint2d evalPoint(double t) const = 0;
  // A box holding the curve over [lower, upper].
  virtual void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const = 0;
  // The point lies within tol of the curve at a parameter in [lower, upper].
  virtual bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const = 0;
  // A copy owned by the caller; null for a curve that cannot be copied.
  virtual OdGeRegionCurve2d* copy() const { return nullptr; }
  // The first derivative at t; by default a central difference.
  virtual OdGeVector2d evalDerivative(double t) const;
};

// A public 2d curve (any kind) seen as an edge curve: owned or borrowed.
class OdGeRegionPublicCurve2d : public OdGeRegionCurve2d {
public:
  // Takes over curve (deleted with this object).
  explicit OdGeRegionPublicCurve2d(std::unique_ptr<OdGeCurve2d> curve);
  // Borrows curve, which must outlive this object.
  explicit OdGeRegionPublicCurve2d(const OdGeCurve2d& curve);
  ~OdGeRegionPublicCurve2d() override;
  const OdGeCurve2d& curve() const { return *m_curve; }
  int type() const override;
  // Open ends as -1e100 and 1e100.
  void getInterval(double& lower, double& upper) const override;
  OdGePoint2d evalPoint(double t) const override;
  void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override;
  bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const override;
  OdGeRegionCurve2d* copy() const override;
  OdGeVector2d evalDerivative(double t) const override;

private:
  std::unique_ptr<OdGeCurve2d> m_owned;
  const OdGeCurve2d* m_curve;
};

// The segment start + t (end − start), t in [0, 1]: an edge holding a public
// OdGeLineSeg2d, which answers all its geometry.
class OdGeRegionLineSeg2d : public OdGeRegionPublicCurve2d {
public:
  OdGeRegionLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end);
};

// The arc centre + radius (cos a, sin a), a in [startAngle, endAngle]
// (counter-clockwise; the parameter is the angle): an edge holding a public
// OdGeCircArc2d, whose parameter is that same angle.
class OdGeRegionCircArc2d : public OdGeRegionPublicCurve2d {
public:
  OdGeRegionCircArc2d(const OdGePoint2d& centre, double radius, double startAngle, double endAngle);
};

class OdGeRegionInterface {
public:
  virtual ~OdGeRegionInterface() = default;
  virtual void getRegionProps(const OdGeSurfaceAccess*& surface, int& loopCount) const = 0;
  virtual int loopIndex(int position) const = 0;
  virtual void getLoopProps(int loop, bool& reversed, int& edgeCount) const = 0;
  virtual void getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                               OdGeVector2d& displacement) const = 0;
  // The 3d curve of an edge (may be null), its range and reversed flag, and
  // its tolerance when asked for. Regions without 3d data throw
  // eNotImplementedYet "OdGeRegion::getCurveProps3d not implemented for this
  // region type".
  virtual void getCurveProps3d(int loop, int edge, const OdGeCurve3dImpl*& curve, double range[2], bool& reversed,
                               double* tolerance) const;
  // The vertex where edge `vertex` starts (vertex = edge count means 0): the
  // midpoint of the adjacent edges' ends in model space (3d curves, else the
  // 2d curves on the surface, else the xy plane); tolerance: the largest of
  // 0.6 × their distance and the two edge tolerances.
  virtual void getVertexProps3d(int loop, int vertex, OdGePoint3d& point, double* tolerance) const;
  virtual bool isPointInRegion3dEnabled() const { return false; }
  // Throws eNotImplementedYet "ZaReFaceRegion::enablePointInRegion3d not
  // implemented for this region type".
  virtual void enablePointInRegion3d(bool on);
  // Shifts the loops' 2d curves by whole periods so that they close; nothing
  // by default.
  virtual void assemble(const OdGeTolerance& tol);

  // Box of the boundary in parameter space, after assemble with the global
  // tolerance: every edge's 2d curve over its range, moved by its
  // displacement; only loop 0 counts while 3d
  // classification is off. Errors: eEmptySet "Empty loops" (no loops, 3d
  // classification off), eInvalidInput "UV-curve is missing in
  // OdGeAnalyticalUtils::getExtents" (an edge with a model curve of some
  // length but no 2d curve), "3D-curve is missing in
  // OdGeAnalyticalUtils::getExtents" (neither curve), eNullPtr "null surface
  // of region" (a displacement without a surface).
  virtual OdGeExtents2d getExtents2d() const;
  // Box of the model-space edge curves over their ranges, each widened by its
  // tolerance (edges without a 3d curve: their 2d curve on the surface,
  // sampled), moved by matrix when given (the box of a moved copy of each
  // curve, or the moved corners of its box).
  virtual OdGeExtents3d getBoundaryExtents(const OdGeMatrix3d* matrix = nullptr) const;
  // The parameter box: the box of getExtents2d, widened on a surface closed
  // in u or v by classifying points of the seams (with the region indicator,
  // in 3d when the region asks for it): a region reaching a seam beyond its
  // boundary's box gets that stretch up to the envelope's end, and a whole
  // period in the seam's direction when it wraps round the surface. second,
  // when given, receives the box moved by whole periods into the envelope in
  // each closed direction (the whole period where it reaches across the
  // envelope's end); elsewhere the same box.
  virtual void getUvBox(OdGeUvBox& box, OdGeUvBox* second = nullptr) const;
  // A box holding the region's surface patch (the surface over the region's
  // parameter box) and its boundary extents, under matrix when given. Spheres,
  // tori, cylinders, cones, planes, NURBS surfaces and revolved surfaces of
  // lines, arcs, NURBS curves or polylines read through an implementation
  // object give their own bounding extents (a moved copy's
  // under a rotation, translation and uniform scale, else the moved corners of
  // the box); without a surface the box's rectangle in the xy plane; other
  // surfaces a sampled grid widened by its cells' derivative steps (an
  // estimate). An open parameter box gives the boundary extents alone.
  virtual OdGeExtents3d getGeomExtents(const OdGeMatrix3d* matrix = nullptr) const;
  // Signed parameter-space area: the loops' areas summed (0 without loops).
  virtual double getParamArea(double tol) const;
  // Signed area of a loop, ½∮(u dv − v du): exact for segments, else 15-point
  // Kronrod quadrature split where it disagrees with the 7-point Gauss rule by
  // more than tol (depth at most 10); negated for a reversed loop.
  virtual double getLoopParamArea(int loop, double tol) const;
  // An even number of edges, each paired with another of the same 3d curve
  // and range.
  virtual bool isLoopOfEdgePairs(int loop) const;
};

// A region that stores its loops. Per-edge arrays may be empty (defaults: the
// curve's interval, not reversed, no displacement); loopReversed may be empty.
struct OdGeRegion : OdGeRegionInterface {
  OdGeRegion();
  ~OdGeRegion() override;
  // Copies share the curves and surface; a source that owns geometry (curves
  // or the surface) throws
  // eInvalidInput "can't copy region with owned geometry". Vertex data is not
  // copied (the copy computes vertices from its curves).
  OdGeRegion(const OdGeRegion& source);
  OdGeRegion& operator=(const OdGeRegion& source);

  // A region bounded by the sides of the box (the envelope when null), run
  // counter-clockwise (reversed with the surface's normal). Each side's model
  // curve is the surface's iso-line along it (straight lines on planes; none
  // for surfaces not read through an implementation object or without
  // iso-curves), run the way the loop runs. Sides whose model length (of the
  // iso-line, else of the side traced on the surface) is within the point
  // tolerance (a side at a pole) are dropped. Null for a null surface or a
  // box open on any side.
  static std::unique_ptr<OdGeRegion> createForUvBox(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol,
                                                    const OdGeUvBox* box = nullptr);
  // The source's loops carried over to newSurface: every edge's 3d curve (or,
  // without one, the curve its public 2d curve, moved by its displacement,
  // traces on the source's surface, or on newSurface when the source has
  // none) is projected into newSurface's parameter space and becomes the
  // edge's owned 2d curve, with the 3d range and reversed flag and no
  // displacement. A source surface read without an implementation object
  // must trace the edge as newSurface does (nine points within the point
  // tolerance). With ownSurface the region takes over newSurface (also when
  // it returns null). Null for a null surface or source, a surface without an
  // implementation, or an edge that cannot be carried over.
  static std::unique_ptr<OdGeRegion> createOnSurface(const OdGeRegionInterface* source, OdGeSurface* newSurface,
                                                     bool ownSurface, const OdGeTolerance& tol);
  // Fills this region from source: loops, 2d and 3d edge data, vertices and
  // the 3d classification flag. With copyGeometry the region owns copies of
  // the edge curves and of the surface (as ownedSurface, read through a new
  // surfaceAdapter), and so refuses to be copied itself; curves and surfaces
  // that cannot be copied (a surface not read through an implementation
  // object) are shared. When no loop has a 3d curve, the 3d arrays stay
  // empty. Filling a region from itself does nothing.
  void initFrom(const OdGeRegionInterface& source, bool copyGeometry);
  // A new region filled from source; null for a null source.
  static std::unique_ptr<OdGeRegion> createFrom(const OdGeRegionInterface* source, bool copyGeometry);

  std::vector<bool> loopReversed;
  std::vector<std::vector<const OdGeRegionCurve2d*>> curves2d;
  std::vector<std::vector<std::pair<double, double>>> ranges2d;
  std::vector<std::vector<bool>> reversed2d;
  std::vector<std::vector<OdGeVector2d>> displacements2d;
  const OdGeSurfaceAccess* surface = nullptr;
  // The public surface the region owns (see createOnSurface), or null.
  std::unique_ptr<OdGeSurface> ownedSurface;
  // The access adapter over a public surface given to createOnSurface, which
  // `surface` then points to; copies share it.
  std::shared_ptr<const OdGeSurfaceAccess> surfaceAdapter;
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> ownedCurves2d;
  std::vector<std::vector<const OdGeCurve3dImpl*>> curves3d;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> ownedCurves3d;
  std::vector<std::vector<std::pair<double, double>>> ranges3d;
  std::vector<std::vector<bool>> reversed3d;
  std::vector<std::vector<double>> curveTolerances;
  std::vector<std::vector<OdGePoint3d>> vertexPoints;
  std::vector<std::vector<double>> vertexTolerances;
  bool pointInRegion3d = false;
  bool assembled = false;

  void getRegionProps(const OdGeSurfaceAccess*& s, int& loopCount) const override;
  int loopIndex(int position) const override { return position; }
  // Out-of-range indices throw OdError_InvalidIndex.
  void getLoopProps(int loop, bool& reversed, int& edgeCount) const override;
  void getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                       OdGeVector2d& displacement) const override;
  void getCurveProps3d(int loop, int edge, const OdGeCurve3dImpl*& curve, double range[2], bool& reversed,
                       double* tolerance) const override;
  void getVertexProps3d(int loop, int vertex, OdGePoint3d& point, double* tolerance) const override;
  bool isPointInRegion3dEnabled() const override { return pointInRegion3d; }
  void enablePointInRegion3d(bool on) override { pointInRegion3d = on; }
  // Loop assembly on the surface with the point tolerance, once; nothing
  // without a surface. When assembly throws, assembled stays false.
  void assemble(const OdGeTolerance& tol) override;
  // Computed once and cached (a later second box is not filled).
  void getUvBox(OdGeUvBox& box, OdGeUvBox* second = nullptr) const override;
  // Without a matrix: computed once and cached.
  OdGeExtents3d getGeomExtents(const OdGeMatrix3d* matrix = nullptr) const override;

  // Caches: open intervals and an empty box until computed.
  mutable OdGeUvBox cachedUvBox;
  mutable OdGeExtents3d cachedExtents;
};
