#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesIntersectorPiece.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/runtime/base/OdRandom.h"

namespace OdGeSilhouetteFunctions {

namespace {

OdGeVector3d normalAt(const OdGeSurfaceAccess& s, const OdGePoint2d& uv) {
  OdGeVector3d su, sv;
  s.evaluate(uv, &su, &sv);
  return su.crossProduct(sv);
}

bool signAt(const OdGeSurfaceAccess& s, OdGePoint2d uv, int index, double x, const OdGeVector3d& d) {
  (index == 0 ? uv.x : uv.y) = x;
  return normalAt(s, uv).dotProduct(d) < 0.0;
}

bool bisect(const OdGeSurfaceAccess& s, const OdGePoint2d& uv, int index, double lo, double hi, const OdGeVector3d& d,
            double& zero, int depth) {
  if (signAt(s, uv, index, lo, d) == signAt(s, uv, index, hi, d)) return false;
  if (hi - lo < 1e-14 || depth > 200) {
    zero = (lo + hi) / 2;
    return true;
  }
  const double mid = (lo + hi) / 2;
  return bisect(s, uv, index, lo, mid, d, zero, depth + 1) || bisect(s, uv, index, mid, hi, d, zero, depth + 1);
}

OdGeVector3d tangentAt(const OdGeCurve3dImpl& c, double t) {
  OdGeVector3d v[2];
  c.evaluate(t, 1, v);
  return v[1];
}

// From the sine and the cosine together: the arc cosine alone cannot tell
// angles below about 1e-8 from 0 (or from π), far coarser than the angle
// tolerances the searches use.
double angleBetween(const OdGeVector3d& a, const OdGeVector3d& b) {
  const double la = a.length(), lb = b.length();
  if (!(la > 0.0) || !(lb > 0.0)) return M_PI / 2;
  const OdGeVector3d ua = a / la, ub = b / lb;
  return std::atan2(ua.crossProduct(ub).length(), ua.dotProduct(ub));
}

bool isParallelAt(const OdGeCurve3dImpl& c, double t, const OdGeVector3d& d, double e) {
  const double a = angleBetween(tangentAt(c, t), d);
  return a < e || std::fabs(a - M_PI) < e;
}

bool isLinearKind(const OdGeCurve3dImpl& c) {
  switch (c.type()) {
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d:
      return true;
    default:
      return false;
  }
}

void curveInterval(const OdGeCurve3dImpl& c, double& lo, double& hi) {
  OdGeInterval range;
  c.getInterval(range);
  lo = range.isBoundedBelow() ? range.lowerBound() : -1e100;
  hi = range.isBoundedAbove() ? range.upperBound() : 1e100;
}

// The farthest step from t (up to 'room') over which the tangent stays
// parallel: growth by doubling, then four bisections.
double parallelStretch(const OdGeCurve3dImpl& c, double t, double room, const OdGeVector3d& d, double e, double initial,
                       double& bad) {
  double s = std::min(initial, room);
  if (!(s > 0.0)) {
    bad = 0.0;
    return 0.0;
  }
  for (int i = 0; i < 100 && 2 * s <= room && isParallelAt(c, t + 2 * s, d, e); ++i) s *= 2;
  if (2 * s > room && isParallelAt(c, t + room, d, e)) {
    bad = room;
    return room;
  }
  for (int i = 0; i < 100 && s >= 1e-14 && !isParallelAt(c, t + s, d, e); ++i) s /= 2;
  double good = s, hi = std::min(2 * s, room);
  for (int i = 0; i < 4; ++i) {
    const double m = (good + hi) / 2;
    if (isParallelAt(c, t + m, d, e)) {
      good = m;
    } else {
      hi = m;
    }
  }
  bad = hi;
  return good;
}

}  // namespace

double silhouetteValue(const OdGeSurfaceAccess& surface, const OdGePoint2d& uv, const OdGeVector3d& direction) {
  return direction.dotProduct(normalAt(surface, uv));
}

bool findIsolineSilhouettePoints(const OdGeSurfaceAccess& surface, const OdGePoint2d& uv, int index,
                                 const OdGeInterval& range, const OdGeVector3d& direction, OdGePoint2d* points,
                                 int& count) {
  count = 0;
  const double a = range.lowerBound(), b = range.upperBound();
  for (int i = 1; i <= 32; ++i) {
    const double lo = a + (i - 1) * (b - a) / 32, hi = a + i * (b - a) / 32;
    if (signAt(surface, uv, index, lo, direction) != signAt(surface, uv, index, hi, direction)) {
      const double m = (lo + hi) / 2;
      double zero = m;
      if (!(hi - lo < 1e-14)) {
        if (!bisect(surface, uv, index, lo, m, direction, zero, 0))
          bisect(surface, uv, index, m, hi, direction, zero, 0);
      }
      if (count < 3) (index == 0 ? points[count].x : points[count].y) = zero;
      ++count;
    }
    if (count > 2) return false;
  }
  return true;
}

bool isTangentEverywhere(const OdGeSurfaceAccess& surface, const OdGeVector3d& direction, double tolerance) {
  OdGeInterval ur, vr;
  surface.getEnvelope(ur, vr);
  auto bounds = [](const OdGeInterval& r, double& lo, double& hi) {
    lo = r.isBoundedBelow() ? r.lowerBound() : (r.isBoundedAbove() ? r.upperBound() - 1.0 : -0.5);
    hi = r.isBoundedAbove() ? r.upperBound() : lo + 1.0;
  };
  double u0, u1, v0, v1;
  bounds(ur, u0, u1);
  bounds(vr, v0, v1);
  const OdGeTolerance tol(tolerance, tolerance);
  if (surface.type() == OdGe::kPlane) {
    const OdGeVector3d n = normalAt(surface, OdGePoint2d((u0 + u1) / 2, (v0 + v1) / 2));
    return direction.isPerpendicularTo(n, tol);
  }
  OdRandomGenMinstd gen(1);
  const double span = 2147483646.0;
  for (int i = 0; i < 100; ++i) {
    const double u = u0 + (u1 - u0) * ((gen.next() - 1.0) / span);
    const double v = v0 + (v1 - v0) * ((gen.next() - 1.0) / span);
    if (!(std::fabs(silhouetteValue(surface, OdGePoint2d(u, v), direction)) < tolerance)) return false;
  }
  return true;
}

bool findParallelTangent(double& result, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction, double from,
                         double to, double e) {
  if (to < from || !(e > 0.0)) return false;
  const double sqrtE = std::sqrt(e);
  const double minStep = std::max(e, (to - from) / 1000.0);
  double t = from;
  for (int step = 0; step < 1000; ++step) {
    OdGeVector3d v[3];
    curve.evaluate(t, 2, v);
    const OdGeVector3d& tan = v[1];
    const double alpha = angleBetween(tan, direction);
    if (alpha < e || std::fabs(alpha - M_PI) < e) {
      result = t;
      return true;
    }
    const double lt = tan.length();
    double g = 0.0;
    if (lt > 0.0) {
      g = -(direction.dotProduct(v[2]) / lt - tan.dotProduct(v[2]) * tan.dotProduct(direction) / (lt * lt * lt)) /
          std::sin(alpha);
    }
    double next;
    if (!(std::fabs(g) >= sqrtE)) {
      next = t + minStep;
    } else {
      const double t1 = t - alpha / (g == 0.0 ? 1e-200 : g);
      const double a1 = angleBetween(tangentAt(curve, t1), direction);
      if (a1 < e || std::fabs(a1 - M_PI) < e || std::fabs(t - t1) < e) {
        result = t1;
        return true;
      }
      // Newton steps may go back (a step beyond the zero comes back to it),
      // but not below the start of the search; the step count bounds any
      // walk back and forth.
      next = t1 >= from ? t1 : t + minStep;
    }
    if (!std::isfinite(next) || next > to) return false;
    t = next;
  }
  return false;
}

void collectConeRanges(const OdGeCurve3dImpl& curve, const OdGeInterval& piece, const OdGeVector3d& direction,
                       RangeArray& out, int depth, double tolerance, int maxDepth) {
  if (depth >= maxDepth) {
    out.append(OdGeInterval(piece.lowerBound(), piece.upperBound()));
    return;
  }
  const OdGeCcPiece p(&curve, OdGeParamRange(piece.lowerBound(), piece.upperBound()));
  // A cone wider than a hemisphere still bounds nothing away: only a piece
  // without any segment longer than the tolerance, or a cone without D, ends.
  OdGeDirectionCone cone;
  p.directionCone(cone, tolerance);
  if (cone.isZero() || !cone.contains(direction, tolerance)) return;
  const double mid = (piece.lowerBound() + piece.upperBound()) / 2;
  collectConeRanges(curve, OdGeInterval(piece.lowerBound(), mid), direction, out, depth + 1, tolerance, maxDepth);
  collectConeRanges(curve, OdGeInterval(mid, piece.upperBound()), direction, out, depth + 1, tolerance, maxDepth);
}

void mergeRanges(RangeArray& out, const RangeArray& ranges, double tolerance) {
  if (ranges.isEmpty()) return;
  std::vector<OdGeInterval> sorted(ranges.begin(), ranges.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const OdGeInterval& a, const OdGeInterval& b) { return a.lowerBound() < b.lowerBound(); });
  out.append(sorted[0]);
  for (size_t i = 1; i < sorted.size(); ++i) {
    OdGeInterval& last = out[out.size() - 1];
    if (sorted[i].lowerBound() < last.upperBound() + 1.01 * tolerance) {
      last.setUpper(std::max(last.upperBound(), sorted[i].upperBound()));
    } else {
      out.append(sorted[i]);
    }
  }
}

void parallelTangentRanges(RangeArray& out, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction,
                           double tolerance) {
  const double x = tolerance;
  const double len = direction.length();
  if (!(len > 0.0)) return;
  const OdGeVector3d d = direction / len;
  double lo, hi;
  curveInterval(curve, lo, hi);
  RangeArray all;
  if (isLinearKind(curve)) {
    // A straight curve is parallel everywhere or nowhere.
    if (isParallelAt(curve, std::isfinite(lo) && lo > -1e99 ? lo : 0.0, d, x)) all.append(OdGeInterval(lo, hi));
    mergeRanges(out, all, x);
    return;
  }
  for (int sign = 0; sign < 2; ++sign) {
    const OdGeVector3d dir = sign == 0 ? d : -d;
    RangeArray cones, merged;
    collectConeRanges(curve, OdGeInterval(lo, hi), dir, cones, 0, x, 10);
    mergeRanges(merged, cones, x);
    for (const OdGeInterval& r : merged) {
      RangeArray found;
      double s = r.lowerBound();
      const double end = r.upperBound();
      for (int guard = 0; guard < 100000 && s <= end; ++guard) {
        double t = 0.0;
        if (!findParallelTangent(t, curve, dir, s, end, x)) break;
        if (t < s) {
          s += x;
          continue;
        }
        // Measure the parallel stretch that starts at t.
        double bad = 0.0;
        const double good = parallelStretch(curve, t, end - t, dir, x, x, bad);
        const double upper = t + good;
        if (!found.isEmpty() && std::fabs(t - found[found.size() - 1].upperBound()) < 1.01 * x) {
          found[found.size() - 1].setUpper(upper);
        } else {
          found.append(OdGeInterval(t, upper));
        }
        const double next = t + std::max(bad, x);
        if (!(next > s)) break;
        s = next;
      }
      all.append(found);
    }
  }
  mergeRanges(out, all, x);
}

void candidateParallelRanges(RangeArray& out, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction,
                             double tolerance) {
  double lo, hi;
  curveInterval(curve, lo, hi);
  RangeArray cones;
  collectConeRanges(curve, OdGeInterval(lo, hi), direction, cones, 0, tolerance, 10);
  mergeRanges(out, cones, tolerance);
}

void reverseAndMapRange(OdGeCurve3dImpl& curve, OdGeInterval& range) {
  const double m = (range.lowerBound() + range.upperBound()) / 2;
  const double h = (range.upperBound() - range.lowerBound()) / 2;
  OdGeVector3d v[2];
  curve.evaluate(m, 0, v);
  const OdGePoint3d p(v[0].x, v[0].y, v[0].z);
  curve.reverseParam();
  const double c = curve.paramOf(nullptr, p);
  OdGeInterval r;
  curve.getInterval(r);
  auto clampInto = [&r](double x) {
    if (r.isBoundedBelow()) x = std::max(x, r.lowerBound());
    if (r.isBoundedAbove()) x = std::min(x, r.upperBound());
    return x;
  };
  range.set(clampInto(c - h), clampInto(c + h));
}

void reverseAndMapRange(OdGeCurve2dImpl& curve, OdGeInterval& range) {
  const double m = (range.lowerBound() + range.upperBound()) / 2;
  const double h = (range.upperBound() - range.lowerBound()) / 2;
  const OdGePoint2d p = curve.evalPoint(m);
  curve.reverseParam();
  const double c = curve.paramOf(nullptr, p);
  OdGeInterval r;
  curve.getInterval(r);
  auto clampInto = [&r](double x) {
    if (r.isBoundedBelow()) x = std::max(x, r.lowerBound());
    if (r.isBoundedAbove()) x = std::min(x, r.upperBound());
    return x;
  };
  range.set(clampInto(c - h), clampInto(c + h));
}

}  // namespace OdGeSilhouetteFunctions

void OdGeEdgeSilhouetteFunction::init(const OdGeSurfaceImpl* surface, const OdGeCurve2dImpl* uvCurve,
                                      const OdGeVector3d& direction, const OdGeVector2d& shift,
                                      const OdGeInterval& range) {
  m_surface = surface;
  m_uvCurve = uvCurve;
  m_direction = direction;
  m_shift = shift;
  m_range = range;
}

int OdGeEdgeSilhouetteFunction::evaluate(double t, double& f, double& df) const {
  // Not initialised: no value (status 1) rather than a null dereference.
  if (m_surface == nullptr || m_uvCurve == nullptr) return 1;
  OdGeVector2d c[2];
  m_uvCurve->evaluate(t, 1, c);
  const OdGePoint2d uv = OdGePoint2d::kOrigin + c[0] + m_shift;
  // Square layout: entry i * 3 + j is the derivative i times in u, j in v.
  OdGeVector3d g[9];
  for (OdGeVector3d& v : g) v = OdGeVector3d(0, 0, 0);
  m_surface->evaluate(uv, 2, g, nullptr);
  const OdGeVector3d& su = g[3];
  const OdGeVector3d& sv = g[1];
  const OdGeVector3d& suu = g[6];
  const OdGeVector3d& suv = g[4];
  const OdGeVector3d& svv = g[2];
  const double du = c[1].x, dv = c[1].y;
  f = m_direction.dotProduct(su.crossProduct(sv));
  const OdGeVector3d dsu = suu * du + suv * dv;
  const OdGeVector3d dsv = suv * du + svv * dv;
  df = m_direction.dotProduct(dsu.crossProduct(sv) + su.crossProduct(dsv));
  return 0;
}

int OdGeEdgeSilhouetteFunction::clamp(double& t) const {
  if (m_range.isBoundedAbove() && !(t < m_range.upperBound())) t = m_range.upperBound();
  if (m_range.isBoundedBelow() && !(t > m_range.lowerBound())) t = m_range.lowerBound();
  return 0;
}
