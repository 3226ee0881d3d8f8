// Boxes of point sets, of sampled curves and surfaces, and small operations on
// parameter intervals and parameter boxes (clamping, widening, filling unset
// ends).
//
// Extents "in a frame": with a matrix M (translation t, columns c0, c1, c2) a
// point p is measured as ((p - t)·c0, (p - t)·c1, (p - t)·c2), the inverse
// transform when the columns are orthonormal. Without a matrix the points are
// taken as they are.
#pragma once

#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeMatrix2d;
class OdGePlanarEntImpl;
class OdGeSurfaceImpl;

// Extents of the first two frame coordinates of count points.
OdGeExtents2d& odGePointsExtents2dInFrame(OdGeExtents2d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix);
OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix);
OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3dArray& points,
                                          const OdGeMatrix3d* matrix);
// The range [offset, offset + count) of the array; eInvalidIndex when it runs
// outside the array.
OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3dArray& points, int offset, int count,
                                          const OdGeMatrix3d* matrix);
// The block of rowCount x columnCount points starting at (firstRow,
// firstColumn) of a grid whose rows are rowStride points apart.
OdGeExtents3d& odGeGridExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* grid, int rowStride, int firstRow,
                                        int firstColumn, int rowCount, int columnCount, const OdGeMatrix3d* matrix);

// inner with each end clamped into outer's bounded ends; outer itself when
// inner is not bounded at both ends.
OdGeInterval& odGeClampInterval(OdGeInterval& out, const OdGeInterval& inner, const OdGeInterval& outer);
OdGeUvBox& odGeClampUvBox(OdGeUvBox& out, const OdGeUvBox& inner, const OdGeUvBox& outer);

// A bounded interval shorter than minLength grows to minLength, kept inside
// the limits where it can; an open end of the limits does not restrict.
OdGeInterval& odGeWidenInterval(OdGeInterval& out, const OdGeInterval& interval, const OdGeInterval& limits,
                                double minLength);
// Widens u and v when all four ends of the box are bounded, else copies it.
OdGeUvBox& odGeWidenUvBox(OdGeUvBox& out, const OdGeUvBox& box, const OdGeUvBox& limits, double minLengthU,
                          double minLengthV);

// Each unset end takes the source's end when that is set, else the default;
// both ends become set.
OdGeInterval& odGeFillIntervalBounds(OdGeInterval& interval, const OdGeInterval& source, double defaultLower,
                                     double defaultUpper);
OdGeUvBox& odGeFillUvBoxBounds(OdGeUvBox& box, const OdGeUvBox& source, double lowerU, double upperU, double lowerV,
                               double upperV);

// The parameter range on target covering the points of source at the ends of
// range (parameters taken with tol). When the two points coincide (and the
// source moves in between) and the target is closed, the range runs once
// round the target from the first one,
// whose parameter is first moved into the target's own interval (a point on
// the seam counts as its start). Otherwise, on a closed target, both ends are
// taken on the turn around the middle of range, so that a seam point does not
// come back at the wrong end. The result is ordered and bounded.
OdGeInterval& odGeMapRangeToCurve(OdGeInterval& out, const OdGeCurve3d& source, const OdGeInterval& range,
                                  const OdGeCurve3d& target, const OdGeTolerance& tol);

// The parameter box on target bounding the (u, v) of the four corner points of
// box on source. On a target closed in u (v), when corners across the box
// coincide and so do the points across it at the middle of v (u) (the box
// closes round the target, rather than meeting at a pole or being flat), the
// u (v) range is
// one whole envelope length from a start common to both lower corners, moved
// into the envelope (a seam value counts as the envelope's lower end).
// Otherwise every corner's u (v) is taken on the turn around the box's
// centre.
OdGeUvBox& odGeMapUvBoxToSurface(OdGeUvBox& out, const OdGeSurfaceImpl& source, const OdGeUvBox& box,
                                 const OdGeSurfaceImpl& target, const OdGeTolerance& tol);

// A plane, a 3d box and the plane's parameter box of their section.
struct OdGePlaneBoxUvBoxData {
  const OdGePlanarEntImpl* plane = nullptr;
  OdGeExtents3d box;
  OdGeUvBox uvBox;  // out
  OdGeTolerance tol = odGeGlobalTolerance;
};
// Bounds the (u, v) of the points where the 12 edges of the box meet the
// plane (both ends of an edge lying in it); false when the plane misses the
// box (or the box is empty).
bool odGePlaneBoxUvBox(OdGePlaneBoxUvBoxData& data);

// The 2d form of odGeCurve3dSampledExtents (same range handling; the matrix
// inverse of a singular matrix reports its error).
OdGeExtents2d& odGeCurve2dSampledExtents(OdGeExtents2d& out, const OdGeCurve2d& curve, const OdGeInterval& range,
                                         const OdGeMatrix2d* matrix);

// Extents of the curve's samples (deviation 1e-5) over the part of range that
// lies in the curve's interval; a periodic curve's range is first moved by
// whole periods next to the curve's interval. Open ends are sampled at -1000
// and 1000. With a matrix the samples are transformed by its inverse (a
// singular matrix reports its error). A range that misses the curve's
// interval throws eInvalidInput.
OdGeExtents3d& odGeCurve3dSampledExtents(OdGeExtents3d& out, const OdGeCurve3d& curve, const OdGeInterval& range,
                                         const OdGeMatrix3d* matrix);

// Extents of the surface on the 11 x 11 grid over the part of box inside its
// envelope (open ends at -1000 and 1000); eInvalidInput when the box misses
// the envelope. The matrix is used as for curves.
OdGeExtents3d& odGeSurfaceSampledExtents(OdGeExtents3d& out, const OdGeSurfaceImpl& surface, const OdGeUvBox& box,
                                         const OdGeMatrix3d* matrix);

// True when the surface's reported normal opposes the normal of its first
// derivatives at the best of five fixed sample points.
bool odGeSurfaceNormalReversedBySampling(const OdGeSurfaceImpl& surface);
