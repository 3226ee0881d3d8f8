#include "sdk/geometry/silhouettes/internal/OdGeRecognizedSilhouettes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/queries/internal/OdGeCurveSimplifier.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"
#include "sdk/geometry/regions/internal/OdGeTrimCurveToFace.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

namespace {

const double kBig = 1e100;

void configure(OdGeSilhouetteBuilder& b, const OdGeTolerance& tol, const OdGeVector3d& direction) {
  b.setTolerance(tol)
      .setDirection(direction)
      .setRecognize(false)
      .setGenericCase(false)
      .setAnalyticCases(true)
      .setExclude(false)
      .setValidate(false);
}

bool surfaceMode(OdGeSilhouetteBuilder& target, const OdGeSurfaceImpl& surface, const OdGeInterval domain[2],
                 const OdGeRegionInterface* region, const OdGeTolerance& tol, const OdGeVector3d& direction,
                 OdGeCurveSimplifier& recogniser) {
  const OdGeUvBox box(domain[0], domain[1]);
  std::unique_ptr<OdGeSurface> recognised(recogniser.simplifySurfaceImpl(&surface, &box));
  const auto* impl = recognised ? dynamic_cast<const OdGeSurfaceImpl*>(recognised->impl()) : nullptr;
  if (impl == nullptr) return false;
  const OdGeSurfaceImplAccess access(*impl);
  OdGeAnalyticSurfaceData data;
  if (!odGeAnalyticSurfaceDataOf(*impl, &access, data)) return false;
  const bool same = recogniser.keepsParametrization;

  OdGeUvBox mapped = box;
  // The region with traced edges lives as long as the carried one, which
  // refers to its curves.
  std::unique_ptr<OdGeRegion> traced, carried;
  const OdGeRegionInterface* secondRegion = region;
  if (!same) {
    // The domain's corners found on the recognised surface (open ends of the
    // domain bounded by the envelope, else by -1000 and 1000).
    OdGeUvBox envelope, bounded = box;
    surface.getEnvelope(envelope.intervals[0], envelope.intervals[1]);
    odGeFillUvBoxBounds(bounded, envelope, -1000.0, 1000.0, -1000.0, 1000.0);
    odGeMapUvBoxToSurface(mapped, surface, bounded, *impl, tol);
    if (region) {
      // Edges known only in the input's parameters are traced on the input
      // first: their parameters mean nothing on the recognised surface.
      traced = odGeRegionWithModelEdges(region, surface);
      if (traced) carried = OdGeRegion::createOnSurface(traced.get(), recognised.get(), false, tol);
      // Without the face's boundary on the recognised surface the closed
      // forms would not be clipped to the face.
      if (!carried) return false;
      secondRegion = carried.get();
    }
  }

  OdGeSilhouetteBuilder second;
  configure(second, tol, direction);
  second.setSurface(impl, &data, mapped.intervals[0], mapped.intervals[1], secondRegion);
  if (!second.run() || !second.isAnalytic()) return false;
  for (const OdGeSilhouette& s : second.silhouettes()) {
    second.detachCurve3d(s.curve3d);
    OdGeCurve2d* curve2d = nullptr;
    if (same && s.curve2d) {
      second.detachCurve2d(s.curve2d);
      curve2d = s.curve2d;
    }
    target.addSilhouette(s.curve3d, s.range3d, curve2d, curve2d ? s.range2d : nullptr);
  }
  return true;
}

bool curveMode(const OdGeCurve3d& curve, const OdGeInterval& domain, const OdGeTolerance& tol,
               const OdGeVector3d& direction, OdGeCurveSimplifier& recogniser, std::vector<OdGeSilhouette>& records) {
  std::unique_ptr<OdGeCurve3d> recognised(recogniser.simplify(&curve, &domain));
  if (!recognised) return false;
  const bool same = recogniser.keepsParametrization;
  OdGeInterval interval = domain;
  if (!same) {
    // The recogniser only answers for bounded ranges inside the curve.
    OdGeInterval own, range;
    curve.getInterval(own);
    if (!domain.intersectWith(own, range) || !range.isBounded()) return false;
    odGeMapRangeToCurve(interval, curve, range, *recognised, tol);
  }
  OdGeSilhouetteBuilder second;
  configure(second, tol, direction);
  second.setCurve(recognised.get(), interval);
  if (!second.run() || !second.isAnalytic()) return false;
  for (OdGeSilhouette s : second.silhouettes()) {
    // The ranges back in the input's parameters: the ends' points found on
    // the input curve.
    if (!same) {
      for (double& t : s.range3d)
        if (std::fabs(t) < kBig) t = curve.paramOf(recognised->evalPoint(t), tol);
      if (s.range3d[0] > s.range3d[1]) std::swap(s.range3d[0], s.range3d[1]);
    }
    s.curve3d = nullptr;
    s.curve2d = nullptr;
    s.range2d[0] = kBig;
    s.range2d[1] = -kBig;
    records.push_back(s);
  }
  return true;
}

}  // namespace

bool odGeRecognizedSilhouettes(OdGeSilhouetteBuilder& target, const OdGeCurve3d* curve, const OdGeSurfaceImpl* surface,
                               const OdGeInterval domain[2], const OdGeRegionInterface* region,
                               const OdGeTolerance& tol, const OdGeVector3d& direction,
                               std::vector<OdGeSilhouette>& curveRecords) {
  OdGeCurveSimplifier recogniser;
  recogniser.setTolerance(tol.pointTolerance()).setSampleCount(100);
  if (surface) return surfaceMode(target, *surface, domain, region, tol, direction, recogniser);
  if (curve) return curveMode(*curve, domain[0], tol, direction, recogniser, curveRecords);
  return false;
}

std::unique_ptr<OdGeRegion> odGeRegionWithModelEdges(const OdGeRegionInterface* region,
                                                     const OdGeSurfaceImpl& surface) {
  std::unique_ptr<OdGeRegion> copy = OdGeRegion::createFrom(region, false);
  if (!copy) return nullptr;
  const size_t loops = copy->curves2d.size();
  copy->curves3d.resize(loops);
  copy->ranges3d.resize(loops);
  copy->reversed3d.resize(loops);
  for (size_t p = 0; p < loops; ++p) {
    const int edges = static_cast<int>(copy->curves2d[p].size());
    for (int j = 0; j < edges; ++j) {
      const OdGeCurve3dImpl* c3 = nullptr;
      double range[2] = {0.0, 0.0};
      bool reversed = false;
      copy->getCurveProps3d(static_cast<int>(p), j, c3, range, reversed, nullptr);
      copy->curves3d[p].resize(edges, nullptr);
      copy->ranges3d[p].resize(edges, {0.0, 0.0});
      copy->reversed3d[p].resize(edges, false);
      copy->ranges3d[p][j] = {range[0], range[1]};
      copy->reversed3d[p][j] = reversed;
      if (c3) continue;
      const OdGeRegionCurve2d* c2 = nullptr;
      double range2d[2] = {0.0, 0.0};
      bool reversed2d = false;
      OdGeVector2d shift;
      copy->getCurveProps2d(static_cast<int>(p), j, c2, range2d, reversed2d, shift);
      if (c2 == nullptr) continue;
      copy->ownedCurves3d.push_back(
          std::make_unique<OdGeRegionEdgeOnSurface>(*c2, shift, surface, range2d[0], range2d[1]));
      copy->curves3d[p][j] = copy->ownedCurves3d.back().get();
      copy->ranges3d[p][j] = {range2d[0], range2d[1]};
      copy->reversed3d[p][j] = reversed2d;
    }
  }
  return copy;
}
