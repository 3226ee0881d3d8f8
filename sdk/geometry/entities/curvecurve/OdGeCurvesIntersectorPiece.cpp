#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesIntersectorPiece.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

namespace {

const int kBoxSegments = 8;

void evaluate(const OdGeCurve3dImpl* c, double t, int n, OdGeVector3d* v) {
  for (int i = 0; i <= n; ++i) v[i] = OdGeVector3d(0, 0, 0);
  c->evaluate(t, n, v);
}

}  // namespace

OdGePoint3d OdGeCcPiece::pointAt(double t) const {
  OdGeVector3d v[2];
  evaluate(m_curve, t, 0, v);
  return OdGePoint3d(v[0].x, v[0].y, v[0].z);
}

void OdGeCcPiece::samples(OdGePoint3d* points, double& sag) const {
  const double lo = m_range.lower, len = m_range.length();
  OdGePoint3d prev = pointAt(lo);
  points[0] = prev;
  sag = 0.0;
  for (int i = 1; i <= kBoxSegments; ++i) {
    const OdGePoint3d p = pointAt(i == kBoxSegments ? m_range.upper : lo + len * i / kBoxSegments);
    const OdGePoint3d mid = pointAt(lo + len * (i - 0.5) / kBoxSegments);
    const OdGePoint3d chordMid((prev.x + p.x) / 2, (prev.y + p.y) / 2, (prev.z + p.z) / 2);
    sag = std::max(sag, mid.distanceTo(chordMid));
    points[2 * i - 1] = mid;
    points[2 * i] = p;
    prev = p;
  }
}

OdGeExtents3d OdGeCcPiece::extents() const {
  OdGePoint3d pts[2 * kBoxSegments + 1];
  double sag = 0.0;
  samples(pts, sag);
  double lo3[3] = {pts[0].x, pts[0].y, pts[0].z}, hi3[3] = {pts[0].x, pts[0].y, pts[0].z};
  for (const OdGePoint3d& p : pts) {
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      lo3[k] = std::min(lo3[k], c[k]);
      hi3[k] = std::max(hi3[k], c[k]);
    }
  }
  const double w = 2.0 * sag;
  OdGeExtents3d box;
  box.set(OdGePoint3d(lo3[0] - w, lo3[1] - w, lo3[2] - w), OdGePoint3d(hi3[0] + w, hi3[1] + w, hi3[2] + w));
  return box;
}

bool OdGeCcPiece::separatedFrom(const OdGeCcPiece& other, double tol) const {
  constexpr int n = 2 * kBoxSegments + 1;
  OdGePoint3d a[n], b[n];
  double sagA = 0.0, sagB = 0.0;
  samples(a, sagA);
  other.samples(b, sagB);
  const double gap = tol + 2.0 * sagA + 2.0 * sagB;
  if (!std::isfinite(gap)) return false;
  const OdGeVector3d c1 = a[n - 1] - a[0], c2 = b[n - 1] - b[0];
  OdGeVector3d axes[4];
  int count = 0;
  auto add = [&](const OdGeVector3d& v) {
    const double len = v.length();
    if (len > 0.0 && std::isfinite(len)) axes[count++] = v / len;
  };
  if (!(a[0].z == 0.0 && a[n - 1].z == 0.0 && b[0].z == 0.0 && b[n - 1].z == 0.0)) add(c1.crossProduct(c2));
  const OdGeVector3d s = b[0] - a[0];
  for (const OdGeVector3d* c : {&c1, &c2}) {
    const double cc = c->lengthSqrd();
    if (cc > 0.0) add(s - *c * (s.dotProduct(*c) / cc));
  }
  const OdGeVector3d ends[4] = {b[0] - a[0], b[n - 1] - a[0], b[0] - a[n - 1], b[n - 1] - a[n - 1]};
  int shortest = 0;
  for (int k = 1; k < 4; ++k)
    if (ends[k].lengthSqrd() < ends[shortest].lengthSqrd()) shortest = k;
  add(ends[shortest]);
  for (int k = 0; k < count; ++k) {
    const OdGeVector3d& d = axes[k];
    double lo1 = 1e300, hi1 = -1e300, lo2 = 1e300, hi2 = -1e300;
    for (int i = 0; i < n; ++i) {
      const double p = a[i].asVector().dotProduct(d), q = b[i].asVector().dotProduct(d);
      lo1 = std::min(lo1, p);
      hi1 = std::max(hi1, p);
      lo2 = std::min(lo2, q);
      hi2 = std::max(hi2, q);
    }
    if (lo2 > hi1 + gap || lo1 > hi2 + gap) return true;
  }
  return false;
}

double OdGeCcPiece::measure() const {
  double sum = 0.0;
  OdGePoint3d prev = pointAt(m_range.lower);
  for (int i = 1; i <= 3; ++i) {
    const OdGePoint3d p = pointAt(i == 3 ? m_range.upper : m_range.lower + m_range.length() * i / 3.0);
    sum += p.distanceTo(prev);
    prev = p;
  }
  return sum;
}

int OdGeCcPiece::splitAt(double t, OdGeCcPiece& low, OdGeCcPiece& high, double paramTol) const {
  t = std::min(std::max(t, m_range.lower), m_range.upper);
  low = OdGeCcPiece(m_curve, OdGeParamRange(m_range.lower, t));
  high = OdGeCcPiece(m_curve, OdGeParamRange(t, m_range.upper));
  int mask = 0;
  if (t - m_range.lower > paramTol) mask |= 1;
  if (m_range.upper - t > paramTol) mask |= 2;
  return mask;
}

int OdGeCcPiece::splitAround(const OdGeParamRange& range, OdGeCcPiece parts[2], double tol) const {
  const double a = std::min(std::max(range.lower, m_range.lower), m_range.upper);
  const double b = std::min(std::max(range.upper, m_range.lower), m_range.upper);
  parts[0] = OdGeCcPiece(m_curve, OdGeParamRange(m_range.lower, a));
  parts[1] = OdGeCcPiece(m_curve, OdGeParamRange(b, m_range.upper));
  int mask = 0;
  if (a - m_range.lower > tol) mask |= 1;
  if (m_range.upper - b > tol) mask |= 2;
  return mask;
}

bool OdGeCcPiece::projectPoint(const OdGePoint3d& point, double tolerance, double& t) const {
  double x = std::min(std::max(t, m_range.lower), m_range.upper);
  if (!std::isfinite(x)) x = m_range.middle();
  for (int it = 0; it < 30; ++it) {
    OdGeVector3d v[3];
    evaluate(m_curve, x, 2, v);
    const OdGeVector3d d = v[0] - point.asVector();
    const double f = d.dotProduct(v[1]);
    const double df = v[1].dotProduct(v[1]) + d.dotProduct(v[2]);
    if (!std::isfinite(f) || !std::isfinite(df)) break;
    double next = x;
    if (df > 1e-300) {
      next = x - f / df;
    } else if (v[1].lengthSqrd() > 0.0) {
      // Away from a maximum of the distance: a plain gradient step.
      next = x - f / v[1].lengthSqrd();
    }
    next = std::min(std::max(next, m_range.lower), m_range.upper);
    if (next == x) break;
    x = next;
  }
  if (!std::isfinite(x)) return false;
  t = x;
  return pointAt(x).distanceTo(point) <= tolerance;
}

bool OdGeCcPiece::directionCone(OdGeDirectionCone& cone, double tol) const {
  cone = OdGeDirectionCone();
  bool started = false;
  OdGePoint3d prev = pointAt(m_range.lower);
  for (int i = 1; i <= kBoxSegments; ++i) {
    const OdGePoint3d p =
        pointAt(i == kBoxSegments ? m_range.upper : m_range.lower + m_range.length() * i / kBoxSegments);
    const OdGeVector3d d = p - prev;
    const double len = d.length();
    if (!(len >= tol) || len == 0.0) continue;
    if (!started) {
      cone = OdGeDirectionCone(d / len, 1.0, 0.0);
      started = true;
    } else {
      cone.addDirection(d, tol);
    }
    prev = p;
  }
  // The tangents at the ends belong to the bound too: chords alone miss the
  // extreme directions of a turning piece.
  for (double t : {m_range.lower, m_range.upper}) {
    OdGeVector3d v[2];
    evaluate(m_curve, t, 1, v);
    const double len = v[1].length();
    if (!(len >= tol) || len == 0.0) continue;
    if (!started) {
      cone = OdGeDirectionCone(v[1] / len, 1.0, 0.0);
      started = true;
    } else {
      cone.addDirection(v[1], tol);
    }
  }
  return started && cone.isNarrow();
}

int OdGeCcPiece::overlapWith(const OdGeCcPiece& other, double tolPoint, int samples) const {
  if (samples < 2) samples = 2;
  // Direction: compare the chords of the two pieces.
  const OdGeVector3d chord1 = pointAt(m_range.upper) - pointAt(m_range.lower);
  const OdGeVector3d chord2 = other.pointAt(other.m_range.upper) - other.pointAt(other.m_range.lower);
  const int sign = chord1.dotProduct(chord2) < 0.0 ? -1 : 1;
  for (int i = 0; i < samples; ++i) {
    const double w = static_cast<double>(i) / (samples - 1);
    const double s = m_range.lower + m_range.length() * w;
    double t =
        sign > 0 ? other.m_range.lower + other.m_range.length() * w : other.m_range.upper - other.m_range.length() * w;
    if (!other.projectPoint(pointAt(s), tolPoint, t)) return 0;
  }
  return sign;
}
