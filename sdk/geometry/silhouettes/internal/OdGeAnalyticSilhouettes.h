// Closed-form silhouettes of planes, spheres, cylinders, cones, tori and
// extrusions seen along a view direction: the curves along which the surface
// normal is perpendicular to the direction.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/queries/internal/OdGePointParams.h"

class OdGeEdgeSilhouetteFunction;
class OdGeSurfaceImpl;

// The geometry of an analytic surface as the silhouette cases read it.
struct OdGeAnalyticSurfaceData {
  int kind = OdGe::kPlane;
  OdGePoint3d centre;      // sphere and torus centre, cylinder origin, cone base centre
  OdGeVector3d axis;       // unit axis (sphere: north)
  OdGeVector3d refAxis;    // unit reference axis, perpendicular to the axis; angles are measured from it
  double radius = 0.0;     // sphere, cylinder; torus: the signed minor radius
  double majorRadius = 0;  // torus; elliptic cone: the radius along refAxis
  double minorRadius = 0;  // elliptic cone: the radius along axis x refAxis
  double sinAngle = 0.0;   // cone half angle (elliptic cone: measured along refAxis)
  double cosAngle = 1.0;
  // Surface points at (u, v) for the segments of cylinders and cones (and
  // the normal that picks the elliptic cone's side)
  // (u along the axis, v the angle about it from refAxis).
  const OdGeSurfaceAccess* surface = nullptr;
};

// The closed-form description of a plane, sphere, cylinder, cone, elliptical
// cone or torus as the silhouette cases read it, with access (which must
// outlive the data) as its surface; false for other kinds.
bool odGeAnalyticSurfaceDataOf(const OdGeSurfaceImpl& surface, const OdGeSurfaceAccess* access,
                               OdGeAnalyticSurfaceData& data);

// Receives the silhouette curves.
class OdGeSilhouetteSink {
public:
  virtual ~OdGeSilhouetteSink() = default;
  virtual void addCircle(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius) = 0;
  virtual void addSegment(const OdGePoint3d& start, const OdGePoint3d& end) = 0;
  // Any other curve; the sink takes ownership (by default it drops it).
  virtual void addCurve(OdGeCurve3d* curve) { delete curve; }
};

// The direct cases: true when the surface kind was handled (also with no
// silhouette), false when it needs another method (kinds without a closed
// form here). A torus seen obliquely gives two closed NURBS curves over
// [0, 2pi], fitted within max(0.01 x point tolerance, 1e-10). A zero or NaN direction is refused
// (false). Segments of cylinders and cones run between the stored bounds of
// uDomain, whatever its flags.
bool odGeAnalyticSilhouettes(const OdGeAnalyticSurfaceData& surface, const OdGeVector3d& direction,
                             const OdGeInterval& uDomain, const OdGeTolerance& tol, OdGeSilhouetteSink& sink);

// The direct case of curve mode. Lines, infinite linear entities and line
// segments answer true: endOn tells whether the curve runs parallel to the
// direction within the vector tolerance, that is whether it is seen end-on
// over its whole domain (a segment of zero length is not). Every other kind
// answers false, and so does a zero or NaN direction.
bool odGeCurveSilhouettes(const OdGeCurve3d& curve, const OdGeVector3d& direction, const OdGeTolerance& tol,
                          bool& endOn);

// Every closed form for a surface over the domain (u, v): the direct cases
// of analytic (when given, else the surface's own description for the
// analytic kinds; its kind decides) for planes, spheres, cylinders, tori and
// cones;
// for any other kind, or when such a case answered false, the extrusion case,
// then the surface of revolution, then the elliptic cone; the first that
// answers true ends it. False when none does.
bool odGeSurfaceSilhouettes(const OdGeSurfaceImpl& surface, const OdGeAnalyticSurfaceData* analytic,
                            const OdGeVector3d& direction, const OdGeInterval& uDomain, const OdGeInterval& vDomain,
                            const OdGeTolerance& tol, OdGeSilhouetteSink& sink);

// The extrusion case. The surface (over its envelope) must be an extrusion
// of a planar profile along the profile's normal, else false (a planar
// surface answers true with nothing). No silhouette when the view runs along
// the extrusion or the profile's normal. Otherwise the profile points whose
// tangent is parallel to the view direction projected into the profile's
// plane each give a segment along the extrusion: from P - 3E to P + 3E,
// where E is the surface's extent along the extrusion over the domain (its
// stored bounds, whatever their flags).
bool odGeExtrusionSilhouettes(const OdGeSurfaceImpl& surface, const OdGeVector3d& direction,
                              const OdGeInterval& uDomain, const OdGeInterval& vDomain, const OdGeTolerance& tol,
                              OdGeSilhouetteSink& sink);

// The settings of the tangency solve of the extrusion case: nearDist the
// point tolerance, stopDist 0, minRatio 2, minIterations 10, maxNearHits 3,
// divergeFactor 1e5.
OdGeRefinerSettings odGeTangencySolveSettings(const OdGeTolerance& tol);

// Newton iteration on a zero of the tangency function from t (within its
// range): B is the squared function value and the step its value over its
// derivative (none where the derivative vanishes). bestT and bestValue (the
// smallest |value| met) are the outputs; the status word is the refiner's,
// or kOdGeNewtonEvalFailed (0x100) when an evaluation failed.
uint32_t odGeSolveTangency(const OdGeEdgeSilhouetteFunction& function, double t, double& bestT, double& bestValue,
                           const OdGeRefinerSettings& settings);
