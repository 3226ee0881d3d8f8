#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"
#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct ArcData {
  OdGePoint2d centre;
  double radius = 0.0, a0 = 0.0, sweep = 0.0;
};

// The arc from p0 to p1 with bulge b; false for a straight segment.
bool arcOf(const OdGePoint2d& p0, const OdGePoint2d& p1, double b, ArcData& arc) {
  if (!std::isfinite(b) || std::fabs(b) <= odGeGlobalTolerance.vectorTolerance() || p0.isEqualTo(p1)) return false;
  const OdGeVector2d chord = p1 - p0;
  const double d = chord.length();
  const OdGeVector2d normal(-chord.y / d, chord.x / d);
  arc.centre = OdGePoint2d((p0.x + p1.x) / 2, (p0.y + p1.y) / 2) + normal * (d / 2 * (1 - b * b) / (2 * b));
  arc.radius = arc.centre.distanceTo(p0);
  arc.a0 = std::atan2(p0.y - arc.centre.y, p0.x - arc.centre.x);
  arc.sweep = 4 * std::atan(b);
  return std::isfinite(arc.radius) && arc.radius > 0;
}

OdGePoint2d arcPoint(const ArcData& a, double u) {
  const double ang = a.a0 + a.sweep * u;
  return OdGePoint2d(a.centre.x + a.radius * std::cos(ang), a.centre.y + a.radius * std::sin(ang));
}

int arcChords(double radius, double sweep, double eps) {
  const double s = std::fabs(sweep);
  if (!(s > 0.0)) return 1;
  double n;
  if (eps > 0.0 && eps < radius)
    n = std::ceil(s / (2.0 * std::acos(1.0 - eps / radius)));
  else if (eps >= radius)
    n = std::ceil(s / (kTwoPi / 4));
  else
    n = std::ceil(s / kTwoPi * 128);
  return static_cast<int>(std::clamp(n, 1.0, 10000.0));
}

// Signed area between an arc and its chord, positive for a counter-clockwise arc.
double arcSegmentArea(const ArcData& a) {
  const double s = std::fabs(a.sweep);
  const double area = a.radius * a.radius / 2 * (s - std::sin(s));
  return a.sweep < 0 ? -area : area;
}

// The vertices and bulges a sampling walks: a closed chain gets its closing
// vertex (sharing, so the curve's own list is untouched).
struct ChainEvaluator {
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  bool closed = false;

  size_t segments() const { return vertices.size() < 2 ? 0 : vertices.size() - 1; }
  bool arc(size_t i, ArcData& a) const {
    const double b = i < bulges.size() ? bulges[static_cast<unsigned>(i)] : 0.0;
    return arcOf(vertices[static_cast<unsigned>(i)], vertices[static_cast<unsigned>(i + 1)], b, a);
  }
  double length(size_t i) const {
    ArcData a;
    if (arc(i, a)) return a.radius * std::fabs(a.sweep);
    return vertices[static_cast<unsigned>(i)].distanceTo(vertices[static_cast<unsigned>(i + 1)]);
  }
  OdGePoint2d at(size_t i, double u) const {
    ArcData a;
    if (arc(i, a)) return arcPoint(a, u);
    const OdGePoint2d& p = vertices[static_cast<unsigned>(i)];
    return p + (vertices[static_cast<unsigned>(i + 1)] - p) * u;
  }
  // Points of segment i over [u0, u1]; the last one only when withLast.
  void sample(size_t i, double u0, double u1, double eps, bool withLast, double Li, double len, OdGePoint2dArray& pts,
              OdGeDoubleArray* params) const {
    ArcData a;
    const int n = arc(i, a) ? arcChords(a.radius, a.sweep * (u1 - u0), eps) : 1;
    const int last = withLast ? n : n - 1;
    for (int k = 0; k <= last; ++k) {
      const double u = u0 + (u1 - u0) * k / n;
      pts.append(at(i, u));
      if (params) params->append(Li + len * u);
    }
  }
};

}  // namespace

OdGePolyline2dImpl::OdGePolyline2dImpl() {
  refreshParameters();
}

OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGePoint2dArray& vertices) : m_vertices(vertices) {
  refreshParameters();
}

void OdGePolyline2dImpl::refreshParameters() {
  m_knots.setLogicalLength(0);
  ChainEvaluator ev;
  ev.vertices = walkVertices();
  if (const OdGeDoubleArray* b = bulgeArray()) ev.bulges = *b;
  double at = 0.0;
  for (unsigned j = 0; j < ev.vertices.size(); ++j) {
    if (j > 0) at += ev.length(j - 1);
    m_knots.append(at);
  }
  m_interval = OdGeInterval(0.0, m_knots.isEmpty() ? 0.0 : m_knots[m_knots.length() - 1]);
}

bool OdGePolyline2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto* o = dynamic_cast<const OdGePolyline2dImpl*>(&other);
  if (o == nullptr || o->m_vertices.size() != m_vertices.size()) return false;
  for (unsigned i = 0; i < m_vertices.size(); ++i)
    if (!m_vertices[i].isEqualTo(o->m_vertices[i], tol)) return false;
  return true;
}

bool OdGePolyline2dImpl::isClosed(const OdGeTolerance& tol) const {
  if (m_vertices.isEmpty()) return true;
  return m_vertices.first().isEqualTo(m_vertices.last(), tol);
}

OdGePoint2d OdGePolyline2dImpl::evaluateWithSegment(double x, int n, OdGeVector2d* derivative, int& segment) const {
  segment = 0;
  if (derivative) *derivative = OdGeVector2d(0, 0);
  const OdGePoint2dArray& vertices = walkVertices();
  const unsigned count = vertices.size();
  if (count == 0) {
    odGeErrorFunc(eDegenerateGeometry);
    return OdGePoint2d();  // the callback returned: a neutral answer
  }
  if (x < m_knots[0] - 1e-10 && (count == 1 || std::fabs(m_knots[1] - m_knots[0]) <= 1e-10))
    odGeErrorFunc(eInvalidInput);
  for (unsigned i = 1; i < count; ++i) {
    const double d = m_knots[i] - m_knots[i - 1];
    if ((std::fabs(d) > 1e-10 && x < m_knots[i]) || i == count - 1) {
      if (!(std::fabs(d) > 1e-10)) break;  // an empty last span
      const double t = (x - m_knots[i - 1]) / d;
      segment = static_cast<int>(i - 1);
      const OdGeDoubleArray* bulges = bulgeArray();
      ArcData arc;
      if (bulges && i - 1 < bulges->size() && arcOf(vertices[i - 1], vertices[i], (*bulges)[i - 1], arc)) {
        // Along the arc by its angle; outside the span the circle continues.
        const double ang = arc.a0 + arc.sweep * t;
        if (n > 0 && derivative)
          *derivative = OdGeVector2d(-std::sin(ang), std::cos(ang)) * (arc.radius * arc.sweep / d);
        return OdGePoint2d(arc.centre.x + arc.radius * std::cos(ang), arc.centre.y + arc.radius * std::sin(ang));
      }
      if (n > 0 && derivative) *derivative = (vertices[i] - vertices[i - 1]) / d;
      return vertices[i - 1] + (vertices[i] - vertices[i - 1]) * t;
    }
  }
  if (x > m_knots[m_knots.length() - 1] + 1e-10) odGeErrorFunc(eInvalidInput);
  segment = count >= 2 ? static_cast<int>(count - 2) : 0;
  return vertices.last();
}

void OdGePolyline2dImpl::evaluate(double param, int n, OdGeVector2d* values) const {
  if (!values) return;
  int seg = 0;
  OdGeVector2d d;
  const OdGePoint2d p = evaluateWithSegment(param, n, &d, seg);
  values[0] = p.asVector();
  for (int k = 1; k <= n; ++k) values[k] = k == 1 ? d : OdGeVector2d(0, 0);
}

bool OdGePolyline2dImpl::hasStartPoint(OdGePoint2d& point) const {
  if (m_vertices.isEmpty()) return false;
  point = m_vertices.first();
  return true;
}

bool OdGePolyline2dImpl::hasEndPoint(OdGePoint2d& point) const {
  if (m_vertices.isEmpty()) return false;
  point = m_vertices.last();
  return true;
}

OdGePoint2d OdGePolyline2dImpl::evalPoint(double x) const {
  int seg;
  return evaluateWithSegment(x, 0, nullptr, seg);
}

OdGePolyline2dImpl& OdGePolyline2dImpl::reverseParam() {
  const int n = m_knots.length();
  if (n >= 3) {
    const odGeKnots old = m_knots;  // writing below detaches the knots from this copy
    for (int i = 1; i + 1 < n; ++i) m_knots[i] = old[n - 1] - old[n - 1 - i] + old[0];
  }
  std::reverse(m_vertices.begin(), m_vertices.end());
  verticesChanged();
  return *this;
}

OdGePolyline2dImpl& OdGePolyline2dImpl::transformBy(const OdGeMatrix2d& m) {
  for (OdGePoint2d& p : m_vertices) p.transformBy(m);
  verticesChanged();
  return *this;
}

double OdGePolyline2dImpl::nearestParam(const OdGePoint2d& p, int s0, double u0, int s1, double u1) const {
  const OdGePoint2dArray& vertices = walkVertices();
  const int n = static_cast<int>(vertices.size());
  if (n == 0) return 0.0;
  if (n == 1) return m_knots[0];
  const OdGeDoubleArray* bulges = bulgeArray();
  double best = -1.0, param = m_knots[static_cast<unsigned>(std::clamp(s0, 0, n - 1))];
  auto offer = [&](double dist2, int i, double u) {
    if (best < 0 || dist2 < best) {
      best = dist2;
      param = m_knots[static_cast<unsigned>(i)] +
              (m_knots[static_cast<unsigned>(i + 1)] - m_knots[static_cast<unsigned>(i)]) * u;
    }
  };
  for (int i = std::max(s0, 0); i <= std::min(s1, n - 2); ++i) {
    const double lo = i == s0 ? u0 : 0.0, hi = i == s1 ? u1 : 1.0;
    if (!(lo <= hi)) continue;
    const OdGePoint2d& a = vertices[static_cast<unsigned>(i)];
    const OdGePoint2d& b = vertices[static_cast<unsigned>(i + 1)];
    ArcData arc;
    if (bulges && static_cast<unsigned>(i) < bulges->size() && arcOf(a, b, (*bulges)[static_cast<unsigned>(i)], arc)) {
      // The foot on the circle when its angle lies inside [lo, hi] of the
      // sweep, else the nearer end of the sub-arc.
      for (double u : {lo, hi}) offer(arcPoint(arc, u).distanceTo(p) * arcPoint(arc, u).distanceTo(p), i, u);
      if (!p.isEqualTo(arc.centre)) {
        double delta = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x) - arc.a0;
        if (arc.sweep > 0) {
          delta = std::fmod(delta, kTwoPi);
          if (delta < 0) delta += kTwoPi;
        } else {
          delta = std::fmod(delta, kTwoPi);
          if (delta > 0) delta -= kTwoPi;
        }
        const double u = delta / arc.sweep;
        if (u >= lo && u <= hi) {
          const double d = arcPoint(arc, u).distanceTo(p);
          offer(d * d, i, u);
        }
      }
      continue;
    }
    const OdGeVector2d d = b - a;
    const double l2 = d.lengthSqrd();
    if (!(l2 > 0.0)) continue;  // a zero-length segment has no parameter scale
    const double t = std::clamp((p - a).dotProduct(d) / l2, lo, hi);
    const double dist = (a + d * t).distanceTo(p);
    offer(dist * dist, i, t);
  }
  return param;
}

double OdGePolyline2dImpl::paramOfWithTol(const OdGePoint2d& p, const OdGeTolerance&) const {
  return nearestParam(p, 0, 0.0, static_cast<int>(walkVertices().size()) - 2, 1.0);
}

double OdGePolyline2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return paramOfWithTol(point, tol);
}

double OdGePolyline2dImpl::paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                                   const OdGeTolerance& tol) const {
  if (range == nullptr || m_vertices.size() < 2) return paramOf(owner, point, tol);
  const double lower = range->isBoundedBelow() ? range->lowerBound() : m_knots[0];
  const double upper = range->isBoundedAbove() ? range->upperBound() : m_knots[m_knots.length() - 1];
  int s0 = 0, s1 = 0;
  evaluateWithSegment(lower, 0, nullptr, s0);
  evaluateWithSegment(upper, 0, nullptr, s1);
  auto local = [&](int i, double x) {
    const double a = m_knots[static_cast<unsigned>(i)], b = m_knots[static_cast<unsigned>(i + 1)];
    return b > a ? std::clamp((x - a) / (b - a), 0.0, 1.0) : 0.0;
  };
  double param = nearestParam(point, s0, local(s0, lower), s1, local(s1, upper));
  if (range->isBoundedAbove()) param = std::min(param, range->upperBound());
  if (range->isBoundedBelow()) param = std::max(param, range->lowerBound());
  return param;
}

bool OdGePolyline2dImpl::isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDir, const OdGeTolerance& tol) const {
  const unsigned n = m_vertices.size();
  if (n == 0) return false;
  int other = -1;
  for (int i = static_cast<int>(n) - 1; i > 0; --i) {
    if (!m_vertices[static_cast<unsigned>(i)].isEqualTo(m_vertices[0])) {
      other = i;
      break;
    }
  }
  if (other < 0) return false;  // every vertex on one point: no line
  const OdGeLine2dImpl through(m_vertices[0], m_vertices[static_cast<unsigned>(other)]);
  linePoint = m_vertices[0];
  lineDir = m_vertices[static_cast<unsigned>(other)] - m_vertices[0];
  for (unsigned i = 1; i + 1 < n; ++i)
    if (!through.isOnLine(m_vertices[i], tol)) return false;
  return true;
}

double OdGePolyline2dImpl::polygonArea(const OdGePoint2dArray& p, const OdGeDoubleArray& b) {
  const unsigned n = p.size();
  if (n < 2) return 0.0;
  double area = 0.0;
  ArcData arc;
  if (!b.isEmpty() && b[0] != 0.0 && arcOf(p[0], p[1], b[0], arc)) area += arcSegmentArea(arc);
  for (unsigned i = 1; i < n; ++i) {
    const OdGePoint2d& s = i + 1 < n ? p[i + 1] : p[0];
    if (p[i].isEqualTo(s)) continue;
    if (i < b.size() && b[i] != 0.0 && arcOf(p[i], s, b[i], arc)) area += arcSegmentArea(arc);
    area += ((s.y - p[0].y) * (p[i].x - p[0].x) - (p[i].y - p[0].y) * (s.x - p[0].x)) / 2;
  }
  return area;
}

bool OdGePolyline2dImpl::extractRange(double from, double to, OdGePoint2dArray& verts, OdGeDoubleArray& bulges) const {
  const unsigned n = m_vertices.size();
  if (from < 0 || from > to || n < 2) return false;
  ChainEvaluator ev;
  ev.vertices = m_vertices;
  if (const OdGeDoubleArray* b = bulgeArray()) ev.bulges = *b;
  std::vector<double> L(n, 0.0);
  for (unsigned i = 0; i + 1 < n; ++i) L[i + 1] = L[i] + ev.length(i);
  const double total = L[n - 1];
  if (from >= total - 1e-10) return false;
  to = std::min(to, total);
  auto segOf = [&](double x) {
    const size_t k = static_cast<size_t>(std::upper_bound(L.begin(), L.end(), x) - L.begin());
    return std::min<size_t>(k == 0 ? 0 : k - 1, n - 2);
  };
  const size_t s0 = segOf(from), s1 = segOf(to);
  auto local = [&](size_t i, double x) { return L[i + 1] > L[i] ? (x - L[i]) / (L[i + 1] - L[i]) : 0.0; };
  auto partialBulge = [&](size_t i, double u0, double u1) {
    ArcData a;
    return ev.arc(i, a) ? std::tan(a.sweep * (u1 - u0) / 4) : 0.0;
  };
  verts.clear();
  bulges.clear();
  const double u0 = local(s0, from), u1 = local(s1, to);
  verts.append(ev.at(s0, u0));
  if (s0 == s1) {
    verts.append(ev.at(s1, u1));
    bulges.append(partialBulge(s0, u0, u1));
    return true;
  }
  bulges.append(partialBulge(s0, u0, 1.0));
  for (size_t i = s0 + 1; i <= s1; ++i) {
    verts.append(m_vertices[static_cast<unsigned>(i)]);
    bulges.append(i == s1 ? partialBulge(i, 0.0, u1)
                          : (i < ev.bulges.size() ? ev.bulges[static_cast<unsigned>(i)] : 0.0));
  }
  verts.append(ev.at(s1, u1));
  return true;
}

bool OdGePolyline2dImpl::area(double from, double to, double& value) const {
  static const OdGeDoubleArray noBulges;
  const OdGeDoubleArray& b = bulgeArray() ? *bulgeArray() : noBulges;
  if (from == to || (from == 0 && to == m_interval.upperBound())) {
    value = std::fabs(polygonArea(m_vertices, b));
    return true;
  }
  OdGePoint2dArray v;
  OdGeDoubleArray vb;
  if (!extractRange(from, to, v, vb)) return false;
  value = std::fabs(polygonArea(v, vb));
  return true;
}

void OdGePolyline2dImpl::appendSamplePoints(double from, double to, double epsilon, OdGePoint2dArray& points,
                                            OdGeDoubleArray* params) const {
  if (m_vertices.isEmpty() || from > to) return;
  const double lo = m_interval.lowerBound(), hi = m_interval.upperBound();
  const bool whole = from == to || (from == lo && to == hi);
  if (!whole && (from < lo - 1e-12 || to > hi + 1e-12)) return;
  ChainEvaluator ev;
  ev.closed = isClosed();
  ev.vertices = walkVertices();  // a closed chain's closing vertex included
  if (const OdGeDoubleArray* b = bulgeArray()) ev.bulges = *b;
  const size_t segs = ev.segments();
  if (segs == 0) return;
  // Segment start parameters: the knots (so that a piece whose knots do not
  // start at 0, as split pieces do, samples by its own parameters).
  std::vector<double> L(segs + 1, 0.0);
  if (m_knots.length() == static_cast<int>(segs + 1)) {
    for (size_t i = 0; i <= segs; ++i) L[i] = m_knots[static_cast<int>(i)];
  } else {
    for (size_t i = 0; i < segs; ++i) L[i + 1] = L[i] + ev.length(i);
  }
  const unsigned firstOut = points.size();
  if (whole) {
    for (size_t i = 0; i < segs; ++i)
      ev.sample(i, 0.0, 1.0, epsilon, i + 1 == segs, L[i], L[i + 1] - L[i], points, params);
    if (ev.closed && points.size() > firstOut) points.last() = OdGePoint2d(points[firstOut]);
    return;
  }
  // Segment locator.
  size_t sf = segs, st = segs - 1;
  for (size_t i = 0; i < segs; ++i) {
    if (sf == segs && L[i] <= from && from < L[i + 1]) sf = i;
    if (L[i] <= to && to < L[i + 1]) {
      st = i;
      break;
    }
  }
  if (sf == segs || sf > st) return;
  auto local = [&](size_t i, double x) { return L[i + 1] > L[i] ? (x - L[i]) / (L[i + 1] - L[i]) : 0.0; };
  if (sf == st) {
    ev.sample(sf, local(sf, from), local(st, to), epsilon, true, L[sf], L[sf + 1] - L[sf], points, params);
    return;
  }
  ev.sample(sf, local(sf, from), 1.0, epsilon, false, L[sf], L[sf + 1] - L[sf], points, params);
  for (size_t i = sf + 1; i < st; ++i) ev.sample(i, 0.0, 1.0, epsilon, false, L[i], L[i + 1] - L[i], points, params);
  if (to - L[st] <= 1e-10) {
    points.append(ev.vertices[static_cast<unsigned>(st)]);
    if (params) params->append(to);
    return;
  }
  ev.sample(st, 0.0, local(st, to), epsilon, true, L[st], L[st + 1] - L[st], points, params);
}

OdGePoint2d OdGePolyline2dImpl::startPoint() const {
  if (m_vertices.isEmpty()) throw OdError_InvalidIndex();
  return m_vertices.first();
}

OdGePoint2d OdGePolyline2dImpl::endPoint() const {
  if (m_vertices.isEmpty()) throw OdError_InvalidIndex();
  return m_vertices.last();
}

OdGePoint2d OdGePolyline2dImpl::controlPointAt(int index) const {
  if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
  return m_vertices[static_cast<unsigned>(index)];
}

OdGePolyline2dImpl& OdGePolyline2dImpl::setControlPointAt(int index, const OdGePoint2d& p) {
  if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
  m_vertices[static_cast<unsigned>(index)] = p;
  verticesChanged();
  return *this;
}

void OdGePolyline2dImpl::convertTo3d(OdGeCurve3dImpl& target) const {
  auto* polyline = target.type() == OdGe::kPolyline3d ? dynamic_cast<OdGePolyline3dImpl*>(&target) : nullptr;
  if (polyline == nullptr) throw OdError(eNotThatKindOfClass);
  OdGePoint3dArray lifted;
  lifted.reserve(m_vertices.size());
  for (const OdGePoint2d& p : m_vertices) lifted.append(OdGePoint3d(p.x, p.y, 0.0));
  *polyline = OdGePolyline3dImpl(lifted);
}

OdGeCurve3dImpl* OdGePolyline2dImpl::convertTo3d() const {
  auto* target = new OdGePolyline3dImpl();
  convertTo3d(*target);
  return target;
}

void OdGePolyline2dImpl::rangePoints(const OdGeInterval& range, OdGePoint2dArray& points,
                                     std::vector<RangeArc>& arcs) const {
  const OdGePoint2dArray& vertices = walkVertices();
  const int n = static_cast<int>(vertices.size());
  if (n == 0) return;
  const OdGeDoubleArray* bulges = bulgeArray();
  auto isArc = [&](int i) {
    ArcData a;
    return bulges && i < static_cast<int>(bulges->size()) &&
           arcOf(vertices[static_cast<unsigned>(i)], vertices[static_cast<unsigned>(i + 1)],
                 (*bulges)[static_cast<unsigned>(i)], a);
  };
  auto local = [&](int i, double x) {
    const double a = m_knots[i], b = m_knots[i + 1];
    return b > a ? std::clamp((x - a) / (b - a), 0.0, 1.0) : 0.0;
  };
  if (range.lowerBound() == m_interval.lowerBound() && range.upperBound() == m_interval.upperBound()) {
    points = vertices;
    for (int i = 0; i + 1 < n; ++i)
      if (isArc(i)) arcs.push_back({i, 0.0, 1.0});
    return;
  }
  int a = 0, b = 0;
  points.append(evaluateWithSegment(range.lowerBound(), 0, nullptr, a));
  points.append(evaluateWithSegment(range.upperBound(), 0, nullptr, b));
  for (int j = std::max(a + 1, 0); j <= b && j < n; ++j) points.append(vertices[static_cast<unsigned>(j)]);
  for (int i = a; i <= b && i + 1 < n; ++i)
    if (isArc(i))
      arcs.push_back({i, i == a ? local(i, range.lowerBound()) : 0.0, i == b ? local(i, range.upperBound()) : 1.0});
}

void OdGePolyline2dImpl::addArcExtremes(const std::vector<RangeArc>& arcs, const OdGeVector2d axes[2],
                                        OdGePoint2dArray& points) const {
  const OdGePoint2dArray& vertices = walkVertices();
  const OdGeDoubleArray* bulges = bulgeArray();
  for (const RangeArc& r : arcs) {
    ArcData a;
    if (!arcOf(vertices[static_cast<unsigned>(r.segment)], vertices[static_cast<unsigned>(r.segment + 1)],
               (*bulges)[static_cast<unsigned>(r.segment)], a))
      continue;
    const double lo = std::min(r.u0, r.u1), hi = std::max(r.u0, r.u1);
    // The circle's far points along +-axis lie on the piece when their
    // angle, measured along the sweep from the start, falls inside it.
    for (int k = 0; k < 2; ++k)
      for (double sign : {1.0, -1.0}) {
        const OdGeVector2d d = axes[k] * sign;
        double delta = std::atan2(d.y, d.x) - a.a0;
        delta = std::fmod(delta, kTwoPi);
        if (a.sweep > 0 && delta < 0) delta += kTwoPi;
        if (a.sweep < 0 && delta > 0) delta -= kTwoPi;
        const double u = delta / a.sweep;
        if (u >= lo && u <= hi) points.append(a.centre + d * a.radius);
      }
  }
}

OdGeBoundBlock2dImpl& OdGePolyline2dImpl::orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                                 const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  OdGePoint2dArray points;
  std::vector<RangeArc> arcs;
  rangePoints(range, points, arcs);
  const OdGeVector2d axes[2] = {OdGeVector2d(1, 0), OdGeVector2d(0, 1)};
  addArcExtremes(arcs, axes, points);
  OdGeExtents2d box;
  for (const OdGePoint2d& p : points) box.addPoint(p);
  block.set(box.minPoint(), box.maxPoint());
  block.swell(1e-8);
  return block;
}

OdGeBoundBlock2dImpl& OdGePolyline2dImpl::boundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                            const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  OdGePoint2dArray points;
  std::vector<RangeArc> arcs;
  rangePoints(range, points, arcs);
  OdGeVector2d axes[2];
  if (points.isEmpty() || !OdGeDenseSolvers::principalAxes2d(points.getPtr(), static_cast<int>(points.size()), axes))
    return orthoBoundBlockInRange(block, range);
  addArcExtremes(arcs, axes, points);
  OdGeBoundBlock2dImpl b(points[0], axes[0] * 1e-30, axes[1] * 1e-30);
  for (unsigned i = 1; i < points.size(); ++i) b.extend(points[i]);
  b.swell(1e-8);
  block = b;
  return block;
}

OdGeSegmentChain2dImpl::OdGeSegmentChain2dImpl(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                                               bool closed)
    : OdGePolyline2dImpl(vertices), m_bulges(bulges), m_closed(closed) {
  // A bulge that is not a number counts as a straight segment.
  for (unsigned i = 0; i < m_bulges.size(); ++i)
    if (!std::isfinite(m_bulges[i])) m_bulges[i] = 0.0;
  verticesChanged();
  refreshParameters();  // the base measured chords before the bulges were known
}

void OdGeSegmentChain2dImpl::verticesChanged() {
  m_walk = m_vertices;
  if (m_closed && !m_walk.isEmpty() &&
      (!m_walk.last().isEqualTo(m_walk.first()) || m_bulges.size() > m_vertices.size()))
    m_walk.append(OdGePoint2d(m_walk.first()));
}

void OdGePolyline2dImpl::getSplitCurves(double t, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  const OdGePoint2dArray& vertices = walkVertices();
  const int n = static_cast<int>(vertices.size());
  if (n < 2 || m_knots.length() != n || !std::isfinite(t)) return;
  const double lo = m_knots[0], hi = m_knots[n - 1];
  if (!(t > lo + 1e-10 && t < hi - 1e-10)) return;
  int s = 0;
  const OdGePoint2d cut = evaluateWithSegment(t, 0, nullptr, s);
  const OdGeDoubleArray* bulges = bulgeArray();
  // The bulge of the part [u0, u1] of segment i (0 for a straight segment).
  auto partBulge = [&](int i, double u0, double u1) {
    ArcData a;
    if (!bulges || i >= static_cast<int>(bulges->size()) ||
        !arcOf(vertices[static_cast<unsigned>(i)], vertices[static_cast<unsigned>(i + 1)],
               (*bulges)[static_cast<unsigned>(i)], a))
      return 0.0;
    return std::tan(a.sweep * (u1 - u0) / 4);
  };
  const double span = m_knots[s + 1] - m_knots[s];
  const double u = span > 0.0 ? (t - m_knots[s]) / span : 0.0;
  OdGePoint2dArray v1, v2;
  OdGeDoubleArray b1, b2;
  for (int i = 0; i <= s; ++i) {
    v1.append(vertices[static_cast<unsigned>(i)]);
    if (bulges) b1.append(i < s ? partBulge(i, 0.0, 1.0) : partBulge(i, 0.0, u));
  }
  v1.append(cut);
  v2.append(cut);
  if (bulges) b2.append(partBulge(s, u, 1.0));
  for (int i = s + 1; i < n; ++i) {
    v2.append(vertices[static_cast<unsigned>(i)]);
    if (bulges && i + 1 < n) b2.append(partBulge(i, 0.0, 1.0));
  }
  // Each piece keeps the parameters it had on the whole curve.
  auto make = [&](const OdGePoint2dArray& v, const OdGeDoubleArray& b, double start) {
    std::unique_ptr<OdGePolyline2dImpl> piece(bulges ? new OdGeSegmentChain2dImpl(v, b, false)
                                                     : new OdGePolyline2dImpl(v));
    for (int k = 0; k < piece->m_knots.length(); ++k) piece->m_knots[k] += start;
    piece->m_interval = OdGeInterval(start, piece->m_knots[piece->m_knots.length() - 1]);
    return piece;
  };
  std::unique_ptr<OdGePolyline2dImpl> a = make(v1, b1, lo), b = make(v2, b2, t);
  piece1 = a.release();
  piece2 = b.release();
}

bool OdGeSegmentChain2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (!OdGePolyline2dImpl::isEqualTo(other, tol)) return false;
  const auto* o = dynamic_cast<const OdGeSegmentChain2dImpl*>(&other);
  if (o == nullptr || o->m_closed != m_closed) return false;
  // A missing entry is a straight segment: bulge 0.
  const unsigned n = std::max(m_bulges.size(), o->m_bulges.size());
  for (unsigned i = 0; i < n; ++i) {
    const double a = i < m_bulges.size() ? m_bulges[i] : 0.0, b = i < o->m_bulges.size() ? o->m_bulges[i] : 0.0;
    if (a != b) return false;
  }
  return true;
}

OdGeSegmentChain2dImpl& OdGeSegmentChain2dImpl::reverseParam() {
  // The walk (a closing segment included) runs backwards: segment i becomes
  // segment count - 2 - i with its bulge negated. A chain with a closing
  // segment keeps its first vertex first, so that the reversed chain still
  // starts where it ends.
  const OdGePoint2dArray walk = m_walk;
  const unsigned w = walk.size();
  if (w < 2) return *this;
  const bool closing = w > m_vertices.size();
  OdGeDoubleArray reversed;
  for (unsigned k = 0; k + 1 < w; ++k) {
    const unsigned i = w - 2 - k;
    reversed.append(i < m_bulges.size() ? -m_bulges[i] : 0.0);
  }
  // Straight entries beyond the original list's length are not kept.
  while (reversed.size() > m_bulges.size() && reversed.last() == 0.0) reversed.removeLast();
  for (double& b : reversed)
    if (b == 0.0) b = 0.0;  // no negative zeros
  OdGePoint2dArray vertices;
  for (unsigned k = 0; k < w; ++k) vertices.append(walk[w - 1 - k]);
  if (closing) vertices.removeLast();
  m_vertices = vertices;
  m_bulges = reversed;
  const double start = m_knots.isEmpty() ? 0.0 : m_knots[0];
  verticesChanged();
  refreshParameters();
  for (int k = 0; k < m_knots.length(); ++k) m_knots[k] += start;
  m_interval = OdGeInterval(start, m_knots.isEmpty() ? start : m_knots[m_knots.length() - 1]);
  return *this;
}
