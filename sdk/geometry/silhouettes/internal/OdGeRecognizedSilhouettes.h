// The recognition step of the silhouette builder: the input curve or surface
// is recognised as a simpler analytic one, a second builder computes the
// silhouettes of that one by the closed forms, and its results are handed
// to the first builder when they are analytic.
#pragma once

#include <memory>
#include <vector>

#include "sdk/geometry/silhouettes/internal/OdGeSilhouetteBuilder.h"

// Surface mode (surface not null): the recognised surface's silhouette curves
// are recorded on target with addSilhouette. Their parameter-space curves are
// passed on only when the recognised surface keeps the input's parameters;
// otherwise target makes its own by projection onto the input surface.
// Curve mode: the parameter ranges where the curve is seen end-on, in the
// input curve's parameters, are appended to curveRecords.
// True when the results were taken over; false when nothing was recognised,
// the face region cannot be carried over to the recognised surface, or the
// second builder's answer is not analytic (nothing is recorded then).
bool odGeRecognizedSilhouettes(OdGeSilhouetteBuilder& target, const OdGeCurve3d* curve, const OdGeSurfaceImpl* surface,
                               const OdGeInterval domain[2], const OdGeRegionInterface* region,
                               const OdGeTolerance& tol, const OdGeVector3d& direction,
                               std::vector<OdGeSilhouette>& curveRecords);

class OdGeRegion;

// A copy of region (a face on surface) in which every edge without a
// model-space curve gets one: its parameter-space curve traced on surface.
// Such a region can be carried over to another surface of the same shape
// whose parameters differ. Null for a null region.
std::unique_ptr<OdGeRegion> odGeRegionWithModelEdges(const OdGeRegionInterface* region, const OdGeSurfaceImpl& surface);
