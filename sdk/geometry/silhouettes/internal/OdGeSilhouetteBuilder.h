// Silhouettes of a surface face, or of a curve, seen along a view direction.
// Surface mode finds the curves on the face where the surface normal is
// perpendicular to the direction: by closed forms for analytic surfaces, else
// by tracing. Curve mode finds the parameter ranges where the curve runs
// parallel to the direction (where it is seen end-on).
#pragma once

#include <utility>
#include <vector>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/silhouettes/internal/OdGeAnalyticSilhouettes.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSurfaceImpl;
class OdGeRegionInterface;

// One result. Records do not own their curves: the builder does until the
// caller detaches them. A range end of -1e100 or 1e100 is unbounded; the
// range (1e100, -1e100) is empty or does not apply.
struct OdGeSilhouette {
  OdGeCurve3d* curve3d = nullptr;
  double range3d[2] = {1e100, -1e100};
  OdGeCurve2d* curve2d = nullptr;
  double range2d[2] = {1e100, -1e100};
};

class OdGeSilhouetteBuilder {
public:
  OdGeSilhouetteBuilder();
  ~OdGeSilhouetteBuilder();
  OdGeSilhouetteBuilder(const OdGeSilhouetteBuilder&) = delete;
  OdGeSilhouetteBuilder& operator=(const OdGeSilhouetteBuilder&) = delete;

  // Curve mode: the curve over the interval.
  OdGeSilhouetteBuilder& setCurve(const OdGeCurve3d* curve, const OdGeInterval& interval);
  // Surface mode: the surface over the (u, v) domain, with an optional face
  // region. analytic, when given, describes the surface for the closed forms
  // (otherwise a plane, sphere, cylinder, cone, elliptic cone or torus
  // describes itself).
  OdGeSilhouetteBuilder& setSurface(const OdGeSurfaceImpl* surface, const OdGeAnalyticSurfaceData* analytic,
                                    const OdGeInterval& u, const OdGeInterval& v,
                                    const OdGeRegionInterface* region = nullptr);
  OdGeSilhouetteBuilder& setTolerance(const OdGeTolerance& tol);
  OdGeSilhouetteBuilder& setDirection(const OdGeVector3d& direction);
  OdGeSilhouetteBuilder& setMinimumLength(double length);
  OdGeSilhouetteBuilder& setExclude(bool on);
  OdGeSilhouetteBuilder& setRecognize(bool on);
  OdGeSilhouetteBuilder& setGenericCase(bool on);
  OdGeSilhouetteBuilder& setAnalyticCases(bool on);
  OdGeSilhouetteBuilder& setValidate(bool on);

  // Computes; true on success. Errors inside the computation make it false;
  // a failed validation throws eGeneralModelingFailure.
  bool run();
  bool isAnalytic() const { return m_isAnalytic; }
  const std::vector<OdGeSilhouette>& silhouettes() const { return m_silhouettes; }
  // The caller takes over the curve (every occurrence leaves the owned list).
  void detachCurve3d(const OdGeCurve3d* curve);
  void detachCurve2d(const OdGeCurve2d* curve);

  // Records curve (taken over) over range (its interval when null) with its
  // parameter-space curve and range; without one, the curve is projected onto
  // the surface. A null curve throws eInvalidInput; a curve that cannot be
  // projected throws eGeneralModelingFailure (and is not recorded; inside
  // run the run fails, keeping the records made before).
  void addSilhouette(OdGeCurve3d* curve, const double* range = nullptr, OdGeCurve2d* curve2d = nullptr,
                     const double* range2d = nullptr);
  // Records the pieces of a new curve (taken over) that lie on the face, in
  // order, up to the first piece whose middle is off the surface; a curve
  // with no piece recorded is deleted. A null curve throws eInvalidInput.
  void addCurve(OdGeCurve3d* curve);

private:
  bool compute();
  // True when no normal of the face over the domain can be perpendicular to
  // the direction (the cone of the normals of the domain's piece).
  bool noSilhouetteByNormalCone() const;
  // The parameter-space curve of a record that has none: the projection of
  // its curve onto the surface, moved by whole periods into the envelope.
  // A failed projection throws (see projectOver).
  void projectSilhouette(OdGeSilhouette& s);
  // The parameter-space curve of curve over range (owned by the caller). A
  // curve that cannot be projected throws eGeneralModelingFailure "analytic
  // surfaces intersection: added curve not on surface".
  OdGeCurve2d* projectOver(const OdGeCurve3d& curve, const double range[2], double range2d[2]) const;
  // Moves the record's parameter-space curve by whole periods of direction d
  // into the envelope; true when it then runs past the envelope's upper end.
  bool moveIntoEnvelope(OdGeSilhouette& s, int d, double period) const;
  // The ranges of curve over range that lie on the face, split first at the
  // surface's singular points on the curve.
  void splitOnFace(const OdGeCurve3d& curve, const double range[2], std::vector<std::pair<double, double>>& out);
  bool genericCurve();
  bool genericSurface();
  void orient();
  void exclude();
  void validate() const;
  bool uvAt(const OdGeSilhouette& s, double t, OdGePoint2d& uv) const;
  bool projectToSurface(const OdGePoint3d& p, OdGePoint2d& uv) const;
  bool frameAt(const OdGePoint2d& uv, OdGePoint3d& p, OdGeVector3d& n) const;

  const OdGeCurve3d* m_curve = nullptr;
  const OdGeSurfaceImpl* m_surface = nullptr;
  const OdGeAnalyticSurfaceData* m_analytic = nullptr;
  OdGeInterval m_domain[2];
  const OdGeRegionInterface* m_region = nullptr;
  OdGeTolerance m_tol;
  double m_minLength = 0.0;
  OdGeVector3d m_direction{1.0, 0.0, 0.0};
  bool m_exclude = false;
  bool m_recognize = false;
  bool m_genericCase = true;
  bool m_analyticCases = true;
  bool m_validate = false;
  bool m_isAnalytic = false;
  std::vector<OdGeSilhouette> m_silhouettes;
  std::vector<OdGeCurve3d*> m_curves3d;
  std::vector<OdGeCurve2d*> m_curves2d;
  // Nesting of addSilhouette in the period fix-up (one level per period
  // crossed, capped).
  int m_fixupDepth = 0;
};
