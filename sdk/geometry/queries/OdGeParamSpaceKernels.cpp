// Parameter-space distances, chord lengths and culling tests.
#include "sdk/geometry/queries/internal/OdGeParamSpaceKernels.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

namespace {

OdGePoint3d at(const OdGeSurfaceAccess& s, double u, double v) {
  return s.evaluate(OdGePoint2d(u, v), nullptr, nullptr);
}

double chord(const OdGeSurfaceAccess& s, double u0, double v0, double u1, double v1) {
  const double a[2] = {u0, v0}, b[2] = {u1, v1};
  return odGeSurfaceChordLength(a, b, s, 2);
}

}  // namespace

double odGeSurfaceChordLength(const double start[2], const double end[2], const OdGeSurfaceAccess& surface, int n) {
  if (n <= 0) return 0.0;
  OdGePoint3d prev = at(surface, start[0], start[1]);
  double len = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const OdGePoint3d p = at(surface, (1 - t) * start[0] + t * end[0], (1 - t) * start[1] + t * end[1]);
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

double odGeIntervalGap(const double a[2], const double b[2]) {
  return std::max(0.0, std::max(a[0], b[0]) - std::min(a[1], b[1]));
}

double odGeUvBoxGap(const double au[2], const double av[2], const double bu[2], const double bv[2]) {
  return std::max(odGeIntervalGap(au, bu), odGeIntervalGap(av, bv));
}

double odGeUvBoxSurfaceDistance(const double au[2], const double av[2], const double bu[2], const double bv[2],
                                const OdGeSurfaceAccess& surface) {
  const double hu = std::min(au[1], bu[1]), lu = std::max(au[0], bu[0]);
  const double hv = std::min(av[1], bv[1]), lv = std::max(av[0], bv[0]);
  const double du = hu - lu, dv = hv - lv;
  if (du >= 0 && dv >= 0) return 0.0;
  if (du <= 0 && dv <= 0) return chord(surface, lu, lv, hu, hv);
  if (du >= 0 && dv < 0) return std::min(chord(surface, lu, lv, lu, hv), chord(surface, hu, lv, hu, hv));
  if (dv >= 0 && du < 0) return std::min(chord(surface, lu, lv, hu, lv), chord(surface, lu, hv, hu, hv));
  return -1.0;
}

double odGeUvPointBoxGap(const double u[2], const double v[2], const double uv[2]) {
  return std::max({0.0, uv[0] - u[1], u[0] - uv[0], uv[1] - v[1], v[0] - uv[1]});
}

double odGeUvPointBoxSurfaceDistance(const double u[2], const double v[2], const double uv[2],
                                     const OdGeSurfaceAccess& surface) {
  if (uv[0] >= u[0] && uv[0] <= u[1] && uv[1] >= v[0] && uv[1] <= v[1]) return 0.0;
  const double cu = std::clamp(uv[0], u[0], std::max(u[0], u[1]));
  const double cv = std::clamp(uv[1], v[0], std::max(v[0], v[1]));
  return chord(surface, cu, cv, uv[0], uv[1]);
}

double odGeCurve3dChordLength(const OdGeCurve3dImpl& curve, const double range[2], int n) {
  if (n <= 0) return 0.0;
  OdGePoint3d prev = curve.evalPoint(range[0]);
  double len = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const OdGePoint3d p = curve.evalPoint((1 - t) * range[0] + t * range[1]);
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

double odGeCurve2dChordLength(const OdGeCurve2dImpl& curve, const double range[2], int n) {
  if (n <= 0) return 0.0;
  OdGePoint2d prev = curve.evalPoint(range[0]);
  double len = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const OdGePoint2d p = curve.evalPoint((1 - t) * range[0] + t * range[1]);
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

bool odGeSeparatedAlongAxes(const OdGePoint3d* a, int countA, const OdGePoint3d* b, int countB,
                            const OdGeVector3d* axes, int axisCount, double tolerance) {
  if (countA <= 0 || countB <= 0) return false;
  for (int k = 0; k < axisCount; ++k) {
    const OdGeVector3d& d = axes[k];
    const double e = d.dotProduct(a[0].asVector()), f = d.dotProduct(b[0].asVector());
    const double g = e > f ? -1.0 : 1.0;
    double h = g * e;
    for (int i = 1; i < countA; ++i) h = std::max(h, g * d.dotProduct(a[i].asVector()));
    if (!(g * f - h > tolerance)) continue;
    double l = g * f;
    for (int i = 1; i < countB; ++i) l = std::min(l, g * d.dotProduct(b[i].asVector()));
    if (l - h > tolerance) return true;
  }
  return false;
}

void odGeBoxOutcodes(const OdGePoint3d* points, int count, const double box[6], uint8_t* codes) {
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& p = points[i];
    uint8_t c = 0;
    if (p.x < box[0]) c |= 1;
    if (p.x > box[3]) c |= 2;
    if (p.y < box[1]) c |= 4;
    if (p.y > box[4]) c |= 8;
    if (p.z < box[2]) c |= 16;
    if (p.z > box[5]) c |= 32;
    codes[i] = c;
  }
}

void odGeAndOutcodeWindows(uint8_t* codes, int length, int window) {
  if (window <= 1 || length <= 0) return;
  for (int i = 0; i < length; ++i) {
    if (i + window > length) {
      codes[i] = 0;
      continue;
    }
    uint8_t m = 0x3f;
    for (int k = 0; k < window; ++k) m &= codes[i + k];
    codes[i] = m;
  }
}

void odGeAndOutcodes(uint8_t* destination, const uint8_t* source, int length) {
  for (int i = 0; i < length; ++i) destination[i] &= source[i];
}

double odGeGridMinDot(const OdGePoint3d* grid, int rowStride, int firstRow, int firstColumn, int rowCount,
                      int columnCount, const OdGeVector3d& direction) {
  double m = 1e100;
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < columnCount; ++c)
      m = std::min(m, direction.dotProduct(grid[(firstRow + r) * rowStride + firstColumn + c].asVector()));
  return m;
}

void odGeProjectionRange(double range[2], const OdGePoint3d* points, int count, const OdGeVector3d& direction) {
  range[0] = 1e100;
  range[1] = -1e100;
  for (int i = 0; i < count; ++i) {
    const double d = direction.dotProduct(points[i].asVector());
    range[0] = std::min(range[0], d);
    range[1] = std::max(range[1], d);
  }
}
