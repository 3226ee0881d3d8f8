// Closed-form silhouettes of planes, spheres, cylinders, cones and tori seen
// along a view direction: the curves along which the surface normal is
// perpendicular to the direction.
#ifndef ODGEANALYTICSILHOUETTES_H_INCLUDED
#define ODGEANALYTICSILHOUETTES_H_INCLUDED

#include "OdGeCurve3d.h"
#include "OdGeInterval.h"
#include "OdGePoint3d.h"
#include "OdGeSurfaceAccess.h"
#include "OdGeTol.h"
#include "OdGeVector3d.h"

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

#endif  // ODGEANALYTICSILHOUETTES_H_INCLUDED
