#include "sdk/geometry/base/OdGeError.h"

#include "sdk/runtime/base/RxObject.h"

OdGeErrorFuncPtr odGeErrorFunc = odGeDefaultErrorFunc;

void odGeDefaultErrorFunc(OdResult code) {
  throw OdError(code);
}

static const char* const kEntityKindNames[OdGe::kEntityKindCount] = {
    "kEntity2d",
    "kEntity3d",
    "kPointEnt2d",
    "kPointEnt3d",
    "kPosition2d",
    "kPosition3d",
    "kPointOnCurve2d",
    "kPointOnCurve3d",
    "kPointOnSurface",
    "kBoundedPlane",
    "kCircArc2d",
    "kCircArc3d",
    "kConic2d",
    "kConic3d",
    "kCurve2d",
    "kCurve3d",
    "kEllipArc2d",
    "kEllipArc3d",
    "kLine2d",
    "kLine3d",
    "kLinearEnt2d",
    "kLinearEnt3d",
    "kLineSeg2d",
    "kLineSeg3d",
    "kPlanarEnt",
    "kPlane",
    "kRay2d",
    "kRay3d",
    "kSurface",
    "kSphere",
    "kCylinder",
    "kTorus",
    "kCone",
    "kSplineEnt2d",
    "kPolyline2d",
    "kAugPolyline2d",
    "kNurbCurve2d",
    "kDSpline2d",
    "kCubicSplineCurve2d",
    "kSplineEnt3d",
    "kPolyline3d",
    "kAugPolyline3d",
    "kNurbCurve3d",
    "kDSpline3d",
    "kCubicSplineCurve3d",
    "kTrimmedCrv2d",
    "kCompositeCrv2d",
    "kCompositeCrv3d",
    "kExternalSurface",
    "kNurbSurface",
    "kTrimmedSurface",
    "kOffsetSurface",
    "kEnvelope2d",
    "kCurveBoundedSurface",
    "kExternalCurve3d",
    "kExternalCurve2d",
    "kSurfaceCurve2dTo3d",
    "kSurfaceCurve3dTo2d",
    "kExternalBoundedSurface",
    "kCurveCurveInt2d",
    "kCurveCurveInt3d",
    "kBoundBlock2d",
    "kBoundBlock3d",
    "kOffsetCurve2d",
    "kOffsetCurve3d",
    "kPolynomCurve3d",
    "kBezierCurve3d",
    "kObject",
    "kFitData3d",
    "kHatch",
    "kTrimmedCurve2d",
    "kTrimmedCurve3d",
    "kCurveSampleData",
    "kEllipCone",
    "kEllipCylinder",
    "kIntervalBoundBlock",
    "kClipBoundary2d",
    "kExternalObject",
    "kCurveSurfaceInt",
    "kSurfaceSurfaceInt",
    "kHelix",
    "kSpunSurface",
};

const char* odGeEntityKindNameA(int kind) {
  if (kind < 0 || kind >= OdGe::kEntityKindCount) return "???";
  return kEntityKindNames[kind];
}

OdString odGeEntityKindName(int kind) {
  return OdString(odGeEntityKindNameA(kind));
}

OdString OdGeNotImplementedAtErrorContext::description() const {
  // The stored text is used as a format with one argument, the message text of
  // the code. Only its leading "%s" is a placeholder: the operation and kind
  // names are substituted as they are.
  const OdString text = odErrorMessageText(static_cast<unsigned int>(code()));
  if (m_message.getLength() >= 2 && m_message.getAt(0) == u'%' && m_message.getAt(1) == u's') {
    OdString res(text);
    res += m_message.mid(2);
    return res;
  }
  return m_message;
}

OdError_GeNotImplemted::OdError_GeNotImplemted(const OdString& message) {
  setContext(OdRxObjectImpl<OdGeNotImplementedAtErrorContext>::createObject(message).get());
}

void odGeReportNotImplemented(const char* qualifiedOperation, int entityKind) {
  try {
    odGeErrorFunc(eNotImplementedYet);
  } catch (const OdError& e) {
    if (e.code() != eNotImplementedYet) throw;
    OdString message(u"%s method ");
    message += qualifiedOperation;
    message += u" for Ge type ";
    message += odGeEntityKindNameA(entityKind);
    throw OdError_GeNotImplemted(message);
  }
}
