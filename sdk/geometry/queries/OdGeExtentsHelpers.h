// Boxes of point sets (optionally measured in a frame), sampled extents of
// surfaces, and small operations on intervals and parameter boxes: clamping,
// widening to a minimum length and filling unset ends.
#ifndef ODGEEXTENTSHELPERS_H_INCLUDED
#define ODGEEXTENTSHELPERS_H_INCLUDED

#include "OdGeExtents2d.h"
#include "OdGeExtents3d.h"
#include "OdGeInterval.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeSurfaceAccess.h"

// With a matrix (translation t, columns c0..c2) a point p is measured as
// ((p − t)·c0, (p − t)·c1, (p − t)·c2). No points give the empty extents.
OdGeExtents2d& odGePointsExtents2dInFrame(OdGeExtents2d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix);
OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix);
OdGeExtents3d& odGeGridExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* grid, int rowStride, int firstRow,
                                        int firstColumn, int rowCount, int columnCount, const OdGeMatrix3d* matrix);

// inner with each end clamped into outer's bounded ends; outer when inner is
// not bounded at both ends.
OdGeInterval& odGeClampInterval(OdGeInterval& out, const OdGeInterval& inner, const OdGeInterval& outer);
OdGeUvBox& odGeClampUvBox(OdGeUvBox& out, const OdGeUvBox& inner, const OdGeUvBox& outer);
// A bounded interval shorter than minLength grows to minLength about its
// middle, kept inside the limits; an open end of the limits does not limit.
OdGeInterval& odGeWidenInterval(OdGeInterval& out, const OdGeInterval& interval, const OdGeInterval& limits,
                                double minLength);
OdGeUvBox& odGeWidenUvBox(OdGeUvBox& out, const OdGeUvBox& box, const OdGeUvBox& limits, const double minLength[2]);
// Each unset end takes the source's end when set, else the default.
OdGeInterval& odGeFillIntervalBounds(OdGeInterval& interval, const OdGeInterval& source, double defLower,
                                     double defUpper);
OdGeUvBox& odGeFillUvBoxBounds(OdGeUvBox& box, const OdGeUvBox& source, const double defaults[4]);

// Extents of the surface on an 11 × 11 grid over the requested box met with
// the envelope (modulo the period in periodic directions). Open ends sample
// at ±1000. OdError eInvalidInput when the box misses the envelope.
OdGeExtents3d& odGeSurfaceSampledExtents(OdGeExtents3d& out, const OdGeSurfaceAccess& surface, const OdGeUvBox& box,
                                         const OdGeMatrix3d* matrix);

#endif  // ODGEEXTENTSHELPERS_H_INCLUDED
