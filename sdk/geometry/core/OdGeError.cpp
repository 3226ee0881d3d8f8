#include "OdGeError.h"

#if __has_include("OdError.h")
#include "OdError.h"
#define ODGE_HAVE_ODERROR 1
#else
#define ODGE_HAVE_ODERROR 0
#endif

#include <stdexcept>

OdGeErrorFuncPtr odGeErrorFunc = odGeDefaultErrorFunc;

void odGeDefaultErrorFunc(OdResult code) {
#if ODGE_HAVE_ODERROR
  throw OdError(code);
#else
  // Transitional until the runtime's OdError exists.
  throw std::runtime_error("geometry error " + std::to_string(static_cast<int>(code)));
#endif
}

static const char* const kEntityKindNames[OdGe::kEntityKindCount] = {
    "kEntity2d",           "kEntity3d",
    "kPointEnt2d",         "kPointEnt3d",
    "kPosition2d",         "kPosition3d",
    "kPointOnCurve2d",     "kPointOnCurve3d",
    "kPointOnSurface",     "kBoundedPlane",
    "kCircArc2d",          "kCircArc3d",
    "kConic2d",            "kConic3d",
    "kCurve2d",            "kCurve3d",
    "kEllipArc2d",         "kEllipArc3d",
    "kLine2d",             "kLine3d",
    "kLinearEnt2d",        "kLinearEnt3d",
    "kLineSeg2d",          "kLineSeg3d",
    "kPlanarEnt",          "kPlane",
    "kRay2d",              "kRay3d",
    "kSurface",            "kSphere",
    "kCylinder",           "kTorus",
    "kCone",               "kSplineEnt2d",
    "kPolyline2d",         "kAugPolyline2d",
    "kNurbCurve2d",        "kDSpline2d",
    "kCubicSplineCurve2d", "kSplineEnt3d",
    "kPolyline3d",         "kAugPolyline3d",
    "kNurbCurve3d",        "kDSpline3d",
    "kCubicSplineCurve3d", "kTrimmedCrv2d",
    "kCompositeCrv2d",     "kCompositeCrv3d",
    "kExternalSurface",    "kNurbSurface",
    "kTrimmedSurface",     "kOffsetSurface",
    "kEnvelope2d",         "kCurveBoundedSurface",
    "kExternalCurve3d",    "kExternalCurve2d",
    "kSurfaceCurve2dTo3d", "kSurfaceCurve3dTo2d",
    "kExternalBoundedSurface", "kCurveCurveInt2d",
    "kCurveCurveInt3d",    "kBoundBlock2d",
    "kBoundBlock3d",       "kOffsetCurve2d",
    "kOffsetCurve3d",      "kPolynomCurve3d",
    "kBezierCurve3d",      "kObject",
    "kFitData3d",          "kHatch",
    "kTrimmedCurve2d",     "kTrimmedCurve3d",
    "kCurveSampleData",    "kEllipCone",
    "kEllipCylinder",      "kIntervalBoundBlock",
    "kClipBoundary2d",     "kExternalObject",
    "kCurveSurfaceInt",    "kSurfaceSurfaceInt",
    "kHelix",              "kSpunSurface",
};

const char* odGeEntityKindNameA(int kind) {
  if (kind < 0 || kind >= OdGe::kEntityKindCount) return "???";
  return kEntityKindNames[kind];
}
