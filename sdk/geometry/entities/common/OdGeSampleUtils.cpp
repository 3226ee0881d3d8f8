#include "sdk/geometry/entities/common/internal/OdGeSampleUtils.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"

namespace OdGeSampleUtils {

namespace {

OdGeInterval bounded(const OdGeInterval& fallback, const OdGeInterval& interval) {
  OdGeInterval out = interval;
  return odGeFillIntervalBounds(out, fallback, -1000.0, 1000.0);
}

// An interval read from an entity: tolerance 1e-12, both ends open until the
// entity fills them.
OdGeInterval freshInterval() {
  OdGeInterval i;
  i.setTolerance(1e-12);
  return i;
}

}  // namespace

OdGeDoubleArray sampleParams(const OdGeInterval& fallback, const OdGeInterval& interval, int count) {
  OdGeDoubleArray out;
  if (count <= 0) return out;
  const OdGeInterval r = bounded(fallback, interval);
  const double lo = r.lowerBound(), hi = r.upperBound();
  out.reserve(static_cast<unsigned int>(count));
  if (count == 1) {
    out.append((lo + hi) / 2.0);
    return out;
  }
  for (int i = 0; i < count; ++i) out.append(lo + i * (hi - lo) / (count - 1));
  return out;
}

OdGeDoubleArray sampleCurveParams(const OdGeCurve2d* curve, const OdGeInterval& interval, int count) {
  if (curve == nullptr) return OdGeDoubleArray();
  OdGeInterval own = freshInterval();
  curve->getInterval(own);
  return sampleParams(own, interval, count);
}

OdGeDoubleArray sampleCurveParams(const OdGeCurve3d* curve, const OdGeInterval& interval, int count) {
  if (curve == nullptr) return OdGeDoubleArray();
  OdGeInterval own = freshInterval();
  curve->getInterval(own);
  return sampleParams(own, interval, count);
}

OdGePoint2dArray sampleUvGrid(const OdGeUvBox& fallback, const OdGeUvBox& box, int count, int n) {
  OdGePoint2dArray out;
  if (count <= 0 || n <= 0) return out;
  if (static_cast<long long>(count) * n > (1LL << 26)) throw OdError(eInvalidInput);
  const OdGeInterval u = bounded(fallback.intervals[0], box.intervals[0]);
  const OdGeInterval v = bounded(fallback.intervals[1], box.intervals[1]);
  const double uStep = count == 1 ? 0.0 : (u.upperBound() - u.lowerBound()) / (count - 1);
  const double vStep = n == 1 ? 0.0 : (v.upperBound() - v.lowerBound()) / (n - 1);
  const double uStart = count == 1 ? (u.lowerBound() + u.upperBound()) / 2.0 : u.lowerBound();
  const double vStart = n == 1 ? (v.lowerBound() + v.upperBound()) / 2.0 : v.lowerBound();
  out.reserve(static_cast<unsigned int>(count * n));
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < n; ++j) out.append(OdGePoint2d(uStart + i * uStep, vStart + j * vStep));
  return out;
}

OdGePoint2dArray evalCurve2dPoints(const OdGeCurve2d* curve, const OdGeDoubleArray& params) {
  OdGePoint2dArray out;
  if (curve == nullptr) return out;
  out.reserve(params.size());
  for (unsigned int i = 0; i < params.size(); ++i) out.append(curve->evalPoint(params[i]));
  return out;
}

OdGePoint3dArray evalCurve3dPoints(const OdGeCurve3d* curve, const OdGeDoubleArray& params) {
  OdGePoint3dArray out;
  if (curve == nullptr) return out;
  out.reserve(params.size());
  for (unsigned int i = 0; i < params.size(); ++i) out.append(curve->evalPoint(params[i]));
  return out;
}

OdGePoint3dArray evalSurfacePoints(const OdGeSurfaceAccess* surface, const OdGePoint2dArray& params) {
  OdGePoint3dArray out;
  if (surface == nullptr) return out;
  out.reserve(params.size());
  for (unsigned int i = 0; i < params.size(); ++i) out.append(surface->evaluate(params[i], nullptr, nullptr));
  return out;
}

OdGePoint2dArray sampleCurve2dPoints(const OdGeCurve2d* curve, const OdGeInterval& interval, int count) {
  return evalCurve2dPoints(curve, sampleCurveParams(curve, interval, count));
}

OdGePoint3dArray sampleCurve3dPoints(const OdGeCurve3d* curve, const OdGeInterval& interval, int count) {
  return evalCurve3dPoints(curve, sampleCurveParams(curve, interval, count));
}

OdGePoint3dArray sampleSurfacePoints(const OdGeSurfaceAccess* surface, const OdGeUvBox& box, int count, int n) {
  if (surface == nullptr) return OdGePoint3dArray();
  OdGeUvBox envelope(freshInterval(), freshInterval());
  surface->getEnvelope(envelope.intervals[0], envelope.intervals[1]);
  return evalSurfacePoints(surface, sampleUvGrid(envelope, box, count, n));
}

}  // namespace OdGeSampleUtils
