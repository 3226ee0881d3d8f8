// Control polygons and nets of non-NURBS curve and surface pieces.
#include "sdk/geometry/pieces/internal/OdGePieceHulls.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kMaxArcPiece = 1.7278759594743864;  // 99 degrees

OdGePoint3d* allocPoints(OdGeAllocator& allocator, int n) {
  return static_cast<OdGePoint3d*>(allocator.alloc(sizeof(OdGePoint3d) * static_cast<size_t>(n)));
}

// The meeting point of the lines p0 + a·t0 and p1 + b·t1 (least squares when
// they are skew). Degenerate tangents (an apex, a pole) or parallel ones give
// the middle of p0 and p1.
OdGePoint3d tangentMeet(const OdGePoint3d& p0, const OdGeVector3d& t0, const OdGePoint3d& p1, const OdGeVector3d& t1) {
  const OdGeVector3d d = p1 - p0;
  const double a11 = t0.dotProduct(t0), a12 = -t0.dotProduct(t1), a22 = t1.dotProduct(t1);
  const double b1 = t0.dotProduct(d), b2 = -t1.dotProduct(d);
  const double det = a11 * a22 - a12 * a12;
  const double scale = a11 * a22;
  if (!(std::fabs(det) > 1e-12 * scale) || !(scale > 0.0)) return p0 + d * 0.5;
  const double a = (b1 * a22 - a12 * b2) / det;
  const double b = (a11 * b2 - a12 * b1) / det;
  const OdGePoint3d q0 = p0 + t0 * a, q1 = p1 + t1 * b;
  return q0 + (q1 - q0) * 0.5;
}

// Surface point and its first partials (su along u, sv along v).
OdGePoint3d evalFirst(const OdGeSurfaceImpl& s, double u, double v, OdGeVector3d& su, OdGeVector3d& sv) {
  OdGeVector3d grid[4];
  s.evaluate(OdGePoint2d(u, v), 1, grid, nullptr);
  su = grid[2];
  sv = grid[1];
  return OdGePoint3d::kOrigin + grid[0];
}

// The three control points of the iso-curve at u over [v0, v1].
void isoArcInV(const OdGeSurfaceImpl& s, double u, double v0, double v1, OdGePoint3d* out) {
  OdGeVector3d su, t0, t1;
  out[0] = evalFirst(s, u, v0, su, t0);
  out[2] = evalFirst(s, u, v1, su, t1);
  out[1] = tangentMeet(out[0], t0, out[2], t1);
}

}  // namespace

void odGeArcControlPolygon(double theta0, double theta1, const OdGePoint3d& c, const OdGeVector3d& a,
                           const OdGeVector3d& b, OdGePoint3d*& points, int& count, OdGeAllocator& allocator) {
  const double s = theta1 - theta0;
  const int n = s <= kHalfPi ? 1 : s <= 2 * kHalfPi ? 2 : s <= 3 * kHalfPi ? 3 : 4;
  points = allocPoints(allocator, 2 * n + 1);
  count = 2 * n + 1;
  double ck = std::cos(theta0), sk = std::sin(theta0);
  points[0] = c + a * ck + b * sk;
  for (int k = 0; k < n; ++k) {
    const double t = k + 1 == n ? theta1 : theta0 + s * (k + 1) / n;
    const double cn = std::cos(t), sn = std::sin(t);
    const double den = 1.0 + ck * cn + sk * sn;
    const double h = (ck + cn) / den, g = (sk + sn) / den;
    points[2 * k + 1] = c + a * h + b * g;
    points[2 * k + 2] = c + a * cn + b * sn;
    ck = cn;
    sk = sn;
  }
}

bool odGeCurveHullPoints(const OdGeCurve3d& curve, double t0, double t1, OdGePoint3d*& points, int& count,
                         OdGeAllocator& allocator) {
  if (!(t0 >= -1e99) || !(t1 <= 1e99) || !(t1 >= t0)) return false;
  switch (curve.type()) {
    case OdGe::kCircArc3d:
    case OdGe::kEllipArc3d: {
      const auto* arc = dynamic_cast<const EllipImpl<OdGeCurve3dImpl>*>(curve.impl());
      if (!arc) return false;
      const OdGeVector3d a = arc->majorAxis() * arc->majorRadius();
      const OdGeVector3d b = arc->minorAxis() * arc->minorRadius();
      odGeArcControlPolygon(t0 + arc->paramToAngle(), t1 + arc->paramToAngle(), arc->center(), a, b, points, count,
                            allocator);
      return true;
    }
    case OdGe::kLine3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d:
      points = allocPoints(allocator, 2);
      count = 2;
      points[0] = curve.evalPoint(t0);
      points[1] = curve.evalPoint(t1);
      return true;
    case OdGe::kPolyline3d: {
      const auto* poly = dynamic_cast<const OdGePolyline3dImpl*>(curve.impl());
      if (!poly) return false;
      const odGeKnots& k = poly->knots();
      const OdGePoint3dArray& v = poly->vertices();
      const int n = std::min(k.length(), static_cast<int>(v.size()));
      const double tau = k.tolerance();
      // The vertices strictly inside the range (a range ending on a vertex
      // does not repeat it), between the points at t0 and t1.
      int i = 0;
      while (i < n && !(k[i] > t0 + tau)) ++i;
      int j = n - 1;
      while (j >= 0 && !(k[j] < t1 - tau)) --j;
      const int inner = j >= i ? j - i + 1 : 0;
      points = allocPoints(allocator, inner + 2);
      count = inner + 2;
      points[0] = curve.evalPoint(t0);
      for (int m = 0; m < inner; ++m) points[1 + m] = v[i + m];
      points[inner + 1] = curve.evalPoint(t1);
      return true;
    }
    case OdGe::kNurbCurve3d: {
      OdGeLightNurbCurve view, cut;
      view.setFromNurbCurve3d(static_cast<const OdGeNurbCurve3d&>(curve));
      cut.allocator = &g_geMallocAllocator;
      const double range[2] = {t0, t1};
      if (view.isEmpty() || !view.trim(range, cut, false, 1e-9)) return false;
      try {
        points = allocPoints(allocator, cut.pointCount);
      } catch (...) {
        cut.clear();
        throw;
      }
      count = cut.pointCount;
      for (int m = 0; m < count; ++m) points[m] = cut.points[m];
      cut.clear();
      return true;
    }
    default:
      return false;
  }
}

bool odGeSurfaceHullNet(const OdGeSurfaceImpl& s, double u0, double u1, double v0, double v1, OdGePoint3d*& points,
                        int& uCount, int& vCount, OdGeAllocator& allocator) {
  if (!(u0 >= -1e99) || !(u1 <= 1e99) || !(v0 >= -1e99) || !(v1 <= 1e99) || !(u1 >= u0) || !(v1 >= v0)) return false;
  const int kind = s.type();
  switch (kind) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane: {
      points = allocPoints(allocator, 9);
      uCount = vCount = 2;
      points[0] = s.evalPoint(OdGePoint2d(u0, v0));
      points[1] = s.evalPoint(OdGePoint2d(u0, v1));
      points[2] = s.evalPoint(OdGePoint2d(u1, v0));
      points[3] = s.evalPoint(OdGePoint2d(u1, v1));
      return true;
    }
    case OdGe::kSphere:
    case OdGe::kTorus: {
      if (u1 - u0 > kHalfPi || v1 - v0 > kHalfPi) return false;
      // The parallels (circles about the axis) run along v on the sphere and
      // along u on the torus; m is the meridian parameter, p the parallel one.
      const bool sphere = kind == OdGe::kSphere;
      const double m0 = sphere ? u0 : v0, m1 = sphere ? u1 : v1;
      const double p0 = sphere ? v0 : u0, p1 = sphere ? v1 : u1;
      auto at = [&](double m, double p, OdGeVector3d& dm, OdGeVector3d& dp) {
        OdGeVector3d su, sv;
        const OdGePoint3d q = sphere ? evalFirst(s, m, p, su, sv) : evalFirst(s, p, m, su, sv);
        dm = sphere ? su : sv;
        dp = sphere ? sv : su;
        return q;
      };
      OdGePoint3d P[3][3];  // P[meridian index][parallel index]
      OdGeVector3d dm[2][2], dp[2][2];
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) P[2 * a][2 * b] = at(a ? m1 : m0, b ? p1 : p0, dm[a][b], dp[a][b]);
      // Parallels at m0 and m1, and the ends of the middle row from the meridians.
      for (int a = 0; a < 2; ++a) P[2 * a][1] = tangentMeet(P[2 * a][0], dp[a][0], P[2 * a][2], dp[a][1]);
      for (int b = 0; b < 2; ++b) P[1][2 * b] = tangentMeet(P[0][2 * b], dm[0][b], P[2][2 * b], dm[1][b]);
      // The middle row is a scaled copy of the parallel rows.
      const OdGePoint3d* ref = P[0];
      if ((P[0][2] - P[0][0]).lengthSqrd() < 1e-30) ref = P[2];
      const double chord = ref[0].distanceTo(ref[2]);
      P[1][1] = chord > 0.0 ? P[1][0] + (ref[1] - ref[0]) * (P[1][0].distanceTo(P[1][2]) / chord) : P[1][0];
      points = allocPoints(allocator, 9);
      uCount = vCount = 3;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) points[i * 3 + j] = sphere ? P[i][j] : P[j][i];
      return true;
    }
    case OdGe::kCylinder:
    case OdGe::kCone:
    case OdGe::kEllipCylinder:
    case OdGe::kEllipCone: {
      if (v1 - v0 > kMaxArcPiece) return false;
      points = allocPoints(allocator, 9);
      uCount = 2;
      vCount = 3;
      isoArcInV(s, u0, v0, v1, points);
      if (kind == OdGe::kCylinder || kind == OdGe::kEllipCylinder) {
        const OdGeVector3d shift = s.evalPoint(OdGePoint2d(u1, v0)) - points[0];
        for (int j = 0; j < 3; ++j) points[3 + j] = points[j] + shift;
      } else {
        isoArcInV(s, u1, v0, v1, points + 3);
      }
      return true;
    }
    default:
      return false;
  }
}
