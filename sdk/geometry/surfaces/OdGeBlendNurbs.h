// NURBS forms of surfaces the solid-model readers meet. Rolling-ball blends: a ball of fixed radius rolls
// along a spine curve touching two support surfaces; its circular sections,
// each turned into a rational quadratic arc, become the rows of a NURBS
// surface that is cubic along the spine.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"

class OdGeCircArc3d;
class OdGeCurve2d;
class OdGeCurve3d;
class OdGeNurbCurve3d;
class OdGeNurbSurface;
class OdGeSurface;

// The section of the blend at spine parameter t: the circle about the spine
// point through the two contact points (the projections of the spine point
// onto the supports), running the short way from the first contact to the
// second. Its normal is (C - P1) x (C - P2) turned along the spine tangent,
// or the tangent itself when that product is shorter than normalTol (0 means
// 1e-10). A sweep below 0.001 is widened by 0.001 on each side. False when a
// support projection fails.
bool odGeBlendSectionArc(const OdGeSurface& firstSupport, const OdGeSurface& secondSupport, const OdGeCurve3d& spine,
                         double t, OdGeCircArc3d& arc, double& startParam, double& endParam, double radius,
                         double normalTol = 0.0);

// Replaces the output with the NURBS form of the blend (spineFirst: the spine
// runs along u). False, with the output unchanged, when a section fails or
// for a zero radius (the sharp-edge form needs curve projection, which is not
// available: reported as not implemented). A spine with fewer than two
// distinct sample points throws OdError_InvalidIndex.
bool odGeBlendSurfaceToNurbs(OdGeNurbSurface& output, const OdGeCurve3d& spine, const OdGeSurface& firstSupport,
                             const OdGeSurface& secondSupport, double radius, bool spineFirst);

// The 3d NURBS curve of a (u, v) NURBS curve lying on a NURBS surface, within
// tol (a tolerance within 1e-10 of 0 means 1e-6). False for other kinds of
// surface or curve; the approximate form is not implemented (reported).
bool odGeNurbCurveOnNurbSurface(const OdGeSurface& surface, const OdGeCurve2d& curve, OdGeNurbCurve3d& out, double tol,
                                bool approximate = false);
