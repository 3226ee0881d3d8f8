// Closed-form line, plane, circle and ellipse intersection kernels.
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"

#include <algorithm>
#include <cmath>

namespace {

// Unit copy of v when it is longer than limit; false (v untouched) otherwise,
// also for a vector that is not a number.
bool unitOf(const OdGeVector3d& v, double limit, OdGeVector3d& out) {
  const double len = v.length();
  if (!(len > limit) || !std::isfinite(len)) return false;
  out = v / len;
  return true;
}

// Directions parallel (equal or opposite) within an angular tolerance. Zero
// directions are never parallel.
bool directionsParallel(const OdGeVector3d& a, const OdGeVector3d& b, double angTol) {
  OdGeVector3d ua, ub;
  if (!unitOf(a, 1e-300, ua) || !unitOf(b, 1e-300, ub)) return false;
  return ua.crossProduct(ub).length() <= angTol;
}

// Line and plane; the parallel test fails for NaN input and for a zero
// tolerance with s = 0, so the point is always finite when true is returned.
bool linePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal, const OdGePoint3d& linePoint,
               const OdGeVector3d& lineDirection, bool& inPlane, OdGePoint3d& result, const OdGeTolerance& tol) {
  inPlane = false;
  const double s = lineDirection.dotProduct(planeNormal);
  const double h = (planePoint - linePoint).dotProduct(planeNormal);
  if (!(std::fabs(s) > tol.vectorTolerance())) {
    inPlane = tol.pointTolerance() >= std::fabs(h);
    return inPlane;
  }
  result = linePoint + lineDirection * (h / s);
  return true;
}

bool finitePoint(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finitePoint2d(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

bool odGeIntersectPlanes(const OdGePoint3d& p1, const OdGeVector3d& n1, const OdGePoint3d& p2, const OdGeVector3d& n2,
                         bool& coincide, OdGePoint3d& linePoint, OdGeVector3d& lineDirection,
                         const OdGeTolerance& tol) {
  coincide = false;
  // A zero normal does not describe a plane.
  if (!(n1.lengthSqrd() > 0.0) || !(n2.lengthSqrd() > 0.0)) return false;
  const OdGeVector3d n = n1.crossProduct(n2);
  const double q = n.lengthSqrd();
  const double tv = tol.vectorTolerance();
  if (!(q > tv * tv)) {
    if (!std::isfinite(q)) return false;
    coincide = tol.pointTolerance() >= std::fabs((p1 - p2).dotProduct(n1));
    return coincide;
  }
  const OdGeVector3d delta = p1 - p2;
  lineDirection = n / std::sqrt(q);
  const OdGeVector3d c1 = n.crossProduct(n2) * (n1.dotProduct(delta) / q);
  const OdGeVector3d c2 = n.crossProduct(n1) * (n2.dotProduct(delta) / q);
  linePoint = OdGePoint3d((p1.x + p2.x - c1.x - c2.x) * 0.5, (p1.y + p2.y - c1.y - c2.y) * 0.5,
                          (p1.z + p2.z - c1.z - c2.z) * 0.5);
  return finitePoint(linePoint);
}

bool odGeIntersectLines3d(const OdGePoint3d& p1, const OdGeVector3d& d1, const OdGePoint3d& p2, const OdGeVector3d& d2,
                          bool& coincide, OdGePoint3d& point, const OdGeTolerance& tol) {
  coincide = false;
  const OdGeVector3d delta = p2 - p1;
  const OdGeVector3d n = d1.crossProduct(d2);
  const double q = n.lengthSqrd();
  const double tv = tol.vectorTolerance();
  const double tp = tol.pointTolerance();
  if (!(q > tv * tv)) {
    if (!std::isfinite(q)) return false;
    coincide = tp >= (delta - d1 * d1.dotProduct(delta)).length();
    return coincide;
  }
  const double t1 = delta.crossProduct(d2).dotProduct(n) / q;
  const double t2 = delta.crossProduct(d1).dotProduct(n) / q;
  const OdGePoint3d a = p1 + d1 * t1;
  const OdGePoint3d b = p2 + d2 * t2;
  const double nd = n.dotProduct(delta);
  if (tp * tp > (a - b).lengthSqrd() || tp * tp > nd * nd / q) {
    point = OdGePoint3d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
    return finitePoint(point);
  }
  return false;
}

bool odGeIntersectLines2d(const OdGePoint2d& p1, const OdGeVector2d& d1, const OdGePoint2d& p2, const OdGeVector2d& d2,
                          bool& coincide, OdGePoint2d& point, const OdGeTolerance& tol) {
  coincide = false;
  const OdGeVector2d delta = p2 - p1;
  const double c = d1.crossProduct(d2);
  if (std::fabs(c) > tol.vectorTolerance()) {
    point = p1 + d1 * (delta.crossProduct(d2) / c);
    return finitePoint2d(point);
  }
  if (!std::isfinite(c)) return false;
  const double tp = tol.pointTolerance();
  coincide = tp * tp >= (delta - d1 * delta.dotProduct(d1)).lengthSqrd();
  return coincide;
}

bool odGeLinesCoincide(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGeVector3d& d1, const OdGeVector3d& d2,
                       const OdGeTolerance& tol) {
  if (!directionsParallel(d1, d2, tol.vectorTolerance())) return false;
  if (p1.isEqualTo(p2, tol)) return true;
  return directionsParallel(p2 - p1, d2, tol.vectorTolerance());
}

bool odGeIsPointOnLine(const OdGePoint3d& point, const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection,
                       double dist) {
  OdGePoint3d foot;
  odGeProjectPointOnLine(foot, point, linePoint, lineDirection, dist);
  return point.distanceTo(foot) <= dist;
}

void odGeProjectPointOnLine(OdGePoint3d& foot, const OdGePoint3d& point, const OdGePoint3d& linePoint,
                            const OdGeVector3d& lineDirection, double tolValue) {
  OdGeVector3d d;
  if (!unitOf(lineDirection, tolValue, d)) {
    foot = linePoint;  // a zero direction stands for the line's point
    return;
  }
  foot = linePoint + d * (point - linePoint).dotProduct(d);
}

bool odGeIsPointOnCircle(const OdGePoint3d& point, const OdGePoint3d& centre, const OdGeVector3d& normal, double radius,
                         double tolValue) {
  OdGeVector3d n;
  if (!unitOf(normal, tolValue, n)) return false;
  const OdGeVector3d v = point - centre;
  return std::fabs(v.dotProduct(n)) <= tolValue && std::fabs(v.length() - radius) <= tolValue;
}

bool odGeClipParamRange(double a, double b, double& low, double& high, double tolValue) {
  if (std::isnan(a) || std::isnan(b)) return false;
  if (a > 0.0) {
    if (b > a * high) return false;
    if (b > a * low) low = b / a;
  } else if (a < 0.0) {
    if (b > a * low) return false;
    if (b > a * high) high = b / a;
  } else if (b > tolValue) {
    return false;
  }
  return true;
}

bool odGeClipLineByBox2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& boxMin,
                         const OdGePoint2d& boxMax, double* range, const OdGeTolerance& tol) {
  double low = -1e300, high = 1e300;
  const double t = tol.pointTolerance();
  for (unsigned k = 0; k < 2; ++k) {
    if (!odGeClipParamRange(d[k], boxMin[k] - p[k], low, high, t)) return false;
    if (!odGeClipParamRange(-d[k], p[k] - boxMax[k], low, high, t)) return false;
  }
  if (range) {
    range[0] = low;
    range[1] = std::max(low, high);
  }
  return true;
}

bool odGeClipLineByBox3d(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& boxMin,
                         const OdGePoint3d& boxMax, double* range, const OdGeTolerance& tol) {
  double low = -1e300, high = 1e300;
  const double t = tol.pointTolerance();
  for (unsigned k = 0; k < 3; ++k) {
    if (!odGeClipParamRange(d[k], boxMin[k] - p[k], low, high, t)) return false;
    if (!odGeClipParamRange(-d[k], p[k] - boxMax[k], low, high, t)) return false;
  }
  if (range) {
    range[0] = low;
    range[1] = std::max(low, high);
  }
  return true;
}

bool odGeIntersectCirclePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal, const OdGePoint3d& centre,
                              const OdGeVector3d& circleNormal, double radius, bool& inPlane, OdGePoint3d points[2],
                              int& count, const OdGeTolerance& tol) {
  inPlane = false;
  count = 0;
  const double tp = tol.pointTolerance();
  if (!(planeNormal.length() >= tp) || !(circleNormal.length() >= tp)) return false;
  if (!(planeNormal.lengthSqrd() > 0.0) || !(circleNormal.lengthSqrd() > 0.0)) return false;
  double ang = tol.vectorTolerance();
  if (radius != 0.0 && tp / (2.0 * std::fabs(radius)) > ang) ang = tp / (2.0 * std::fabs(radius));
  OdGeVector3d np;
  if (!unitOf(planeNormal, 0.0, np)) return false;
  if (directionsParallel(planeNormal, circleNormal, ang)) {
    if (tp >= std::fabs((centre - planePoint).dotProduct(np))) {
      inPlane = true;
      return true;
    }
    return false;
  }
  OdGeVector3d u, v;
  if (!unitOf(planeNormal.crossProduct(circleNormal), 0.0, u)) return false;
  if (!unitOf(u.crossProduct(circleNormal), 0.0, v)) return false;
  OdGePoint3d foot;
  bool lineInPlane = false;
  if (!linePlane(planePoint, np, centre, v, lineInPlane, foot, tol)) return false;
  if (lineInPlane) foot = centre;
  const double delta = centre.distanceTo(foot);
  if (!(delta <= radius + tp)) return false;
  if (radius - tp <= delta) {
    points[0] = foot;
    count = 1;
    return true;
  }
  const double h = std::sqrt(std::max(0.0, radius * radius - delta * delta));
  points[0] = foot + u * h;
  points[1] = foot - u * h;
  count = 2;
  return true;
}

namespace {

// The coplanar circle tests shared by the 2d kernel and the parallel branch of
// the 3d one. Points are made from centre 1 and the unit vectors u (towards
// centre 2) and w (in-plane perpendicular), so one template serves both.
template <class P, class V>
bool coplanarCircles(const P& c1, double r1, const P& c2, double r2, double d, const V& u, const V& w, P points[2],
                     int& count, bool& coincide, double tol) {
  count = 0;
  coincide = false;
  const double big = std::max(r1, r2);
  const double small = std::min(r1, r2);
  if (tol < d - r1 - r2 || tol < std::fabs(r1 - r2) - d) return false;
  if (tol >= std::fabs(r1 + r2 - d)) {
    points[0] = c1 + u * r1;
    count = 1;
    return true;
  }
  if (tol >= std::fabs(big - d - small)) {
    points[0] = tol > std::fabs(small - r1) ? c1 - u * small : c2 + u * small;
    count = 1;
    return true;
  }
  const double m = std::sqrt(std::max(0.0, big * big - small * small));
  const bool firstIsSmall = r1 == small;
  if (d > m + tol) {
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    points[0] = c1 + u * a - w * h;
    points[1] = c1 + u * a + w * h;
  } else if (tol >= std::fabs(d - m)) {
    const P& base = firstIsSmall ? c1 : c2;
    points[0] = base - w * small;
    points[1] = base + w * small;
  } else {
    const double t = (big * big - d * d - small * small) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, small * small - t * t));
    if (!firstIsSmall) {
      points[0] = c2 + u * t - w * h;
      points[1] = c2 + u * t + w * h;
    } else {
      points[0] = c1 - u * t - w * h;
      points[1] = c1 - u * t + w * h;
    }
  }
  count = 2;
  return true;
}

}  // namespace

bool odGeIntersectCircles2d(const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2, OdGePoint2d points[2],
                            int& count, bool& coincide, const OdGeTolerance& tol) {
  count = 0;
  coincide = false;
  const double tp = tol.pointTolerance();
  const double d = c1.distanceTo(c2);
  if (!std::isfinite(d) || !std::isfinite(r1) || !std::isfinite(r2)) return false;
  // Concentric circles are settled before the direction between the centres
  // is formed: they coincide or do not meet.
  if (d <= tp) {
    coincide = std::fabs(r1 - r2) <= tp;
    return coincide;
  }
  const OdGeVector2d u = (c2 - c1) / d;
  const OdGeVector2d w(-u.y, u.x);
  return coplanarCircles(c1, r1, c2, r2, d, u, w, points, count, coincide, tp);
}

bool odGeIntersectCircles3d(const OdGePoint3d& c1, const OdGeVector3d& x1, const OdGeVector3d& y1,
                            const OdGeVector3d& n1, double r1, const OdGePoint3d& c2, const OdGeVector3d& x2,
                            const OdGeVector3d& y2, const OdGeVector3d& n2, double r2, OdGePoint3d points[2],
                            int& count, bool& coincide, const OdGeTolerance& tol) {
  count = 0;
  coincide = false;
  if (n1.isZeroLength(tol) || n2.isZeroLength(tol)) return false;
  if (!(n1.lengthSqrd() > 0.0) || !(n2.lengthSqrd() > 0.0)) return false;
  const double tp = tol.pointTolerance();
  const double small = std::min(r1, r2);
  double ang = tol.vectorTolerance();
  if (small != 0.0 && tp / (2.0 * std::fabs(small)) > ang) ang = tp / (2.0 * std::fabs(small));
  if (directionsParallel(n1, n2, ang)) {
    if (!(std::fabs((c2 - c1).dotProduct(n1)) <= tp)) return false;
    const double d = c1.distanceTo(c2);
    if (!std::isfinite(d)) return false;
    if (d <= tp) {
      coincide = std::fabs(r1 - r2) <= tp;
      return coincide;
    }
    const OdGeVector3d u = (c2 - c1) / d;
    OdGeVector3d w;
    if (!unitOf(n1.crossProduct(u), 0.0, w)) return false;
    return coplanarCircles(c1, r1, c2, r2, d, u, w, points, count, coincide, tp);
  }
  OdGePoint3d lp;
  OdGeVector3d ld;
  bool planesCoincide = false;
  if (!odGeIntersectPlanes(c1, n1, c2, n2, planesCoincide, lp, ld, tol) || planesCoincide) return false;
  OdGePoint3d tangentPoint;
  bool tan1 = false, tan2 = false;
  OdGePoint3d pts1[2], pts2[2];
  int cnt1 = 0, cnt2 = 0;
  if (!odGeIntersectLineEllipse3d(lp, ld, c1, x1, y1, r1, 1.0, &tangentPoint, tan1, pts1, cnt1, tol)) return false;
  if (!odGeIntersectLineEllipse3d(lp, ld, c2, x2, y2, r2, 1.0, &tangentPoint, tan2, pts2, cnt2, tol)) return false;
  if (tan1 && tan2) {
    points[0] = tangentPoint;
    count = 1;
    return true;
  }
  if (!tan1 && !tan2) {
    for (int i = 0; i < cnt1 && count < 2; ++i) {
      for (int j = 0; j < cnt2; ++j) {
        if (pts1[i].isEqualTo(pts2[j], tol)) {
          points[count++] = pts1[i];
          break;
        }
      }
    }
  } else if (tan2) {
    for (int i = 0; i < cnt1 && count < 2; ++i) {
      if (odGeIsPointOnCircle(pts1[i], c2, n2, r2, tp)) points[count++] = pts1[i];
    }
  } else {
    for (int j = 0; j < cnt2 && count < 2; ++j) {
      if (odGeIsPointOnCircle(pts2[j], c1, n1, r1, tp)) points[count++] = pts2[j];
    }
  }
  return count > 0;
}

bool odGeIntersectLineCircle2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& centre, double radius,
                               OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2], int& count,
                               const OdGeTolerance& tol) {
  count = 0;
  tangent = false;
  const double tp = tol.pointTolerance();
  const double dv = odGeGlobalTolerance.vectorTolerance();
  if (!(d.lengthSqrd() > dv * dv)) {
    if (std::fabs(p.distanceTo(centre) - radius) <= tp) {
      points[0] = p;
      count = 1;
    }
    return false;
  }
  if (tangentPoint) {
    const OdGePoint2d cand[2] = {centre + OdGeVector2d(-d.y, d.x) * radius, centre + OdGeVector2d(d.y, -d.x) * radius};
    for (const OdGePoint2d& t : cand) {
      if (std::fabs((t - p).crossProduct(d)) <= tp) {
        *tangentPoint = t;
        tangent = true;
        break;
      }
    }
  }
  const OdGeVector2d pc = p - centre;
  const double f = pc.dotProduct(d);
  const double disc = f * f - (pc.lengthSqrd() - radius * radius);
  if (!(disc >= 0.0)) return tangent;
  const double s = std::sqrt(disc);
  points[0] = p + d * (-f - s);
  points[1] = p + d * (s - f);
  count = 2;
  return true;
}

bool odGeIntersectLineEllipseLocal(const OdGePoint2d& p, const OdGeVector2d& d, double a, double b,
                                   OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2], int& count,
                                   const OdGeTolerance& tol) {
  count = 0;
  tangent = false;
  const double tv = tol.vectorTolerance();
  const double tp = tol.pointTolerance();
  const double b2 = b * b;
  const double A = d.x * d.x + b2 * d.y * d.y;
  if (!std::isfinite(A) || !std::isfinite(a) || !std::isfinite(b) || !finitePoint2d(p)) return false;
  if (!(A > tv * tv)) {
    // A zero direction: the line is its point, reported only when that point
    // lies on the ellipse (distance estimated by |f| / |grad f|).
    const double f = p.x * p.x + b2 * p.y * p.y - a * a;
    const double g = 2.0 * std::sqrt(p.x * p.x + b2 * b2 * p.y * p.y);
    if (g > 0.0 && std::fabs(f) <= tp * g) {
      points[0] = p;
      count = 1;
      return true;
    }
    return false;
  }
  if (tangentPoint) {
    const double g = std::sqrt(A);
    const OdGePoint2d t1(-d.y * b * a / g, d.x * a / (b * g));
    const OdGePoint2d cand[2] = {t1, OdGePoint2d(-t1.x, -t1.y)};
    const double dl = d.length();
    for (const OdGePoint2d& t : cand) {
      if (std::fabs((t - p).crossProduct(d)) <= tp * dl) {
        *tangentPoint = t;
        tangent = true;
        break;
      }
    }
  }
  const double B = 2.0 * (b2 * d.y * p.y + d.x * p.x);
  const double C = p.x * p.x + b2 * p.y * p.y - a * a;
  const double disc = B * B - 4.0 * A * C;
  if (!(disc >= 0.0)) return tangent;
  const double s = std::sqrt(disc);
  const double t1 = (-B - s) / (2.0 * A);
  const double t2 = (-B + s) / (2.0 * A);
  points[0] = p + d * t1;
  points[1] = p + d * t2;
  count = 2;
  return true;
}

bool odGeIntersectLineEllipse2d(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& centre,
                                const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis, double majorRadius,
                                double ratio, OdGePoint2d* tangentPoint, bool& tangent, OdGePoint2d points[2],
                                int& count, const OdGeTolerance& tol) {
  const OdGeVector2d pc = p - centre;
  const OdGePoint2d lp(pc.dotProduct(majorAxis), pc.dotProduct(minorAxis));
  const OdGeVector2d ld(d.dotProduct(majorAxis), d.dotProduct(minorAxis));
  OdGePoint2d local[2];
  OdGePoint2d localTangent;
  const bool res = odGeIntersectLineEllipseLocal(lp, ld, majorRadius, ratio, tangentPoint ? &localTangent : nullptr,
                                                 tangent, local, count, tol);
  for (int i = 0; i < count; ++i) points[i] = centre + majorAxis * local[i].x + minorAxis * local[i].y;
  if (tangent && tangentPoint) *tangentPoint = centre + majorAxis * localTangent.x + minorAxis * localTangent.y;
  return res;
}

bool odGeIntersectLineEllipse3d(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& centre,
                                const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, double majorRadius,
                                double ratio, OdGePoint3d* tangentPoint, bool& tangent, OdGePoint3d points[2],
                                int& count, const OdGeTolerance& tol) {
  const OdGeVector3d pc = p - centre;
  const OdGePoint2d lp(pc.dotProduct(majorAxis), pc.dotProduct(minorAxis));
  const OdGeVector2d ld(d.dotProduct(majorAxis), d.dotProduct(minorAxis));
  OdGePoint2d local[2];
  OdGePoint2d localTangent;
  const bool res = odGeIntersectLineEllipseLocal(lp, ld, majorRadius, ratio, tangentPoint ? &localTangent : nullptr,
                                                 tangent, local, count, tol);
  for (int i = 0; i < count; ++i) points[i] = centre + majorAxis * local[i].x + minorAxis * local[i].y;
  if (tangent && tangentPoint) *tangentPoint = centre + majorAxis * localTangent.x + minorAxis * localTangent.y;
  return res;
}

bool odGeIntersectEllipsePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeU, const OdGeVector3d& planeV,
                               const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, bool& coplanar, OdGePoint3d points[2],
                               int& count, const OdGeTolerance& tol) {
  coplanar = false;
  count = 0;
  const double tp = tol.pointTolerance();
  const OdGeVector3d planeNormal = planeU.crossProduct(planeV);
  if (tp > std::fabs(majorRadius) && tp > std::fabs(minorRadius)) {
    OdGeVector3d n;
    if (!unitOf(planeNormal, tp, n)) return false;
    if (!(std::fabs((centre - planePoint).dotProduct(n)) <= tp)) return false;
    points[0] = centre;
    count = 1;
    return true;
  }
  if (!(std::fabs(minorRadius) >= tp) || !(std::fabs(minorRadius) > 0.0)) {
    // A flat ellipse is the segment centre ± majorRadius·majorAxis.
    OdGeVector3d n;
    if (!unitOf(planeNormal, 0.0, n)) return false;
    const double s = majorAxis.dotProduct(n);
    const double h = (planePoint - centre).dotProduct(n);
    if (!(std::fabs(s) > tol.vectorTolerance())) {
      coplanar = tp >= std::fabs(h);
      return coplanar;
    }
    const double t = h / s;
    if (!(std::fabs(t) <= std::fabs(majorRadius) + tp)) return false;
    points[0] = centre + majorAxis * t;
    count = 1;
    return true;
  }
  const OdGeVector3d ellipseNormal = majorAxis.crossProduct(minorAxis);
  OdGePoint3d lp;
  OdGeVector3d ld;
  bool planesCoincide = false;
  if (!odGeIntersectPlanes(planePoint, planeNormal, centre, ellipseNormal, planesCoincide, lp, ld, tol)) return false;
  if (planesCoincide) {
    coplanar = true;
    return true;
  }
  OdGePoint3d tangentPoint;
  bool tangent = false;
  if (!odGeIntersectLineEllipse3d(lp, ld, centre, majorAxis, minorAxis, majorRadius, majorRadius / minorRadius,
                                  &tangentPoint, tangent, points, count, tol))
    return false;
  if (tangent) {
    points[0] = tangentPoint;
    count = 1;
  }
  return true;
}
