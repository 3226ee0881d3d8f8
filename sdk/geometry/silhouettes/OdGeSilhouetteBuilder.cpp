// Silhouette builder.
#include "sdk/geometry/silhouettes/internal/OdGeSilhouetteBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/base/internal/OdGeDirectionCone.h"
#include "sdk/geometry/intersect/internal/OdGeFaceSilhouetteTracer.h"
#include "sdk/geometry/pieces/internal/OdGeSurfacePiece.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"
#include "sdk/geometry/regions/internal/OdGeTrimCurveToFace.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"
#include "sdk/geometry/silhouettes/internal/OdGeRecognizedSilhouettes.h"

namespace {

const double kBig = 1e100;

void intervalRange(const OdGeInterval& i, double out[2]) {
  out[0] = i.isBoundedBelow() ? i.lowerBound() : -kBig;
  out[1] = i.isBoundedAbove() ? i.upperBound() : kBig;
}

double at(const double r[2], double f) {
  return (1.0 - f) * r[0] + f * r[1];
}

// A (lower, upper) pair as an interval: ends beyond ±1e99 open.
OdGeInterval odGeIntervalFromRange(const double r[2]) {
  OdGeInterval i;
  if (r[0] >= -1e99 && r[1] <= 1e99)
    i = OdGeInterval(r[0], r[1]);
  else if (r[0] >= -1e99)
    i = OdGeInterval(true, r[0], 1e-12);
  else if (r[1] <= 1e99)
    i = OdGeInterval(false, r[1], 1e-12);
  i.setTolerance(1e-12);
  return i;
}

// Length of the curve over r as a 5-chord polygon.
double chordLength(const OdGeCurve3d& c, const double r[2]) {
  double len = 0.0;
  OdGePoint3d prev = c.evalPoint(r[0]);
  for (int k = 1; k <= 5; ++k) {
    const OdGePoint3d p = c.evalPoint(at(r, k / 5.0));
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

bool sameRange(const double a[2], const double b[2], double tol) {
  return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol;
}

// The 2d NURBS curve of the (x, y) components of a light curve.
OdGeCurve2d* toCurve2d(const OdGeLightNurbCurve& c) {
  OdGeDoubleArray knots;
  for (int i = 0; i < c.knotCount; ++i) knots.append(c.knots[i]);
  OdGePoint2dArray points;
  for (int i = 0; i < c.pointCount; ++i) points.append(OdGePoint2d(c.points[i].x, c.points[i].y));
  if (c.weights) {
    OdGeDoubleArray w;
    for (int i = 0; i < c.pointCount; ++i) w.append(c.weights[i]);
    return new OdGeNurbCurve2d(c.degree(), odGeKnots(knots, 1e-9), points, w);
  }
  return new OdGeNurbCurve2d(c.degree(), odGeKnots(knots, 1e-9), points);
}

// NURBS curves reversed by hand (their classes do not reverse in place):
// the knots negated in reverse order, t becomes -t. Null for other curves.
OdGeCurve3d* reversedNurbs(const OdGeCurve3d* c) {
  const OdGeNurbCurve3d* n = dynamic_cast<const OdGeNurbCurve3d*>(c);
  if (n == nullptr) return nullptr;
  OdGeDoubleArray knots, weights;
  for (int i = n->numKnots() - 1; i >= 0; --i) knots.append(-n->knotAt(i));
  OdGePoint3dArray points;
  for (int i = n->numControlPoints() - 1; i >= 0; --i) {
    points.append(n->controlPointAt(i));
    if (n->isRational()) weights.append(n->weightAt(i));
  }
  if (n->isRational()) return new OdGeNurbCurve3d(n->degree(), odGeKnots(knots, 1e-9), points, weights);
  return new OdGeNurbCurve3d(n->degree(), odGeKnots(knots, 1e-9), points);
}

OdGeCurve2d* reversedNurbs(const OdGeCurve2d* c) {
  const OdGeNurbCurve2d* n = dynamic_cast<const OdGeNurbCurve2d*>(c);
  if (n == nullptr || n->isRational()) return nullptr;
  OdGeDoubleArray knots;
  for (int i = n->numKnots() - 1; i >= 0; --i) knots.append(-n->knotAt(i));
  OdGePoint2dArray points;
  for (int i = n->numControlPoints() - 1; i >= 0; --i) points.append(n->controlPointAt(i));
  return new OdGeNurbCurve2d(n->degree(), odGeKnots(knots, 1e-9), points);
}

// A copy of the curve of the same public class where the builder makes such
// curves (the generic entity copy is no curve), else a plain curve over a
// copy of its implementation.
OdGeCurve3d* copyCurve3d(const OdGeCurve3d& c) {
  if (const auto* n = dynamic_cast<const OdGeNurbCurve3d*>(&c)) return new OdGeNurbCurve3d(*n);
  if (const auto* a = dynamic_cast<const OdGeCircArc3d*>(&c)) return new OdGeCircArc3d(*a);
  if (const auto* l = dynamic_cast<const OdGeLineSeg3d*>(&c)) return new OdGeLineSeg3d(*l);
  return odGeWrapCurve3d(static_cast<OdGeCurve3dImpl*>(c.impl()->copy()));
}

// Reverses curve over range r: in place where the class can, else by a
// reversed copy that replaces it in owned (the old one is deleted).
template <class Curve, class Point>
void reverseOver(Curve*& c, double r[2], std::vector<Curve*>& owned, const OdGeTolerance& tol) {
  if (Curve* copy = reversedNurbs(c)) {
    for (Curve*& o : owned)
      if (o == c) o = copy;
    delete c;
    c = copy;
    const double lo = -r[1], hi = -r[0];
    r[0] = lo;
    r[1] = hi;
    return;
  }
  OdGeInterval before;
  c->getInterval(before);
  double full[2];
  intervalRange(before, full);
  const Point a = c->evalPoint(r[0]), b = c->evalPoint(r[1]);
  const bool whole = sameRange(full, r, 1e-12);
  c->reverseParam();
  OdGeInterval after;
  c->getInterval(after);
  if (whole) {
    intervalRange(after, r);
  } else {
    const double lo = c->paramOf(b, tol), hi = c->paramOf(a, tol);
    r[0] = lo;
    r[1] = hi;
  }
}

// Brings the coordinate m into [l, h] by whole periods p.
double intoEnvelope(double m, double l, double h, double p) {
  if (l > m) {
    m = l - std::fmod(l - m, p);
    if (l > m) m += p;
  }
  if (m > h) {
    m = std::fmod(m - h, p) + h;
    if (m > h) m -= p;
  }
  if (l > m && l - m > std::fabs(h - m - p)) m += p;
  return m;
}

// A public copy of an edge's parameter-space curve over [lo, hi] with the
// same parameter: public curves are copied, segments become degree-1 NURBS;
// null for other edge curves.
OdGeCurve2d* edgeCurve2d(const OdGeRegionCurve2d& edge, double lo, double hi) {
  if (const auto* pub = dynamic_cast<const OdGeRegionPublicCurve2d*>(&edge)) return new OdGeCurve2d(pub->curve());
  if (edge.type() != OdGe::kLineSeg2d) return nullptr;
  OdGeDoubleArray knots;
  for (double k : {lo, lo, hi, hi}) knots.append(k);
  OdGePoint2dArray points;
  points.append(edge.evalPoint(lo));
  points.append(edge.evalPoint(hi));
  return new OdGeNurbCurve2d(1, odGeKnots(knots, 1e-12 * std::max(1.0, std::fabs(lo) + std::fabs(hi))), points);
}

// A parameter-space curve carried on the xy plane, for the 3d curve
// intersector.
class Curve2dOnPlane : public OdGeCurve3dImpl {
public:
  Curve2dOnPlane(const OdGeCurve2d& curve, double lo, double hi) : m_curve(curve), m_lo(lo), m_hi(hi) {}
  void getInterval(OdGeInterval& range) const override { range.set(m_lo, m_hi); }
  OdGePoint3d evalPoint(double t) const override {
    const OdGePoint2d p = m_curve.evalPoint(t);
    return OdGePoint3d(p.x, p.y, 0.0);
  }
  void evaluate(double t, int n, OdGeVector3d* values) const override {
    OdGeVector2dArray d;
    const OdGePoint2d p = m_curve.evalPoint(t, n < 1 ? 0 : 1, d);
    values[0] = OdGeVector3d(p.x, p.y, 0.0);
    if (n < 1) return;
    values[1] = d.size() >= 1 ? OdGeVector3d(d[0].x, d[0].y, 0.0) : OdGeVector3d();
    for (int k = 2; k <= n; ++k) values[k] = OdGeVector3d();
  }

private:
  const OdGeCurve2d& m_curve;
  double m_lo, m_hi;
};

// Self-calls of addSilhouette in the period fix-up: one per period crossed.
const int kMaxFixupDepth = 8;

// A finite parameter inside (a, b).
double middleOf(double a, double b) {
  if (a <= -kBig && b >= kBig) return 0.0;
  if (a <= -kBig) return b - std::max(1.0, std::fabs(b));
  if (b >= kBig) return a + std::max(1.0, std::fabs(a));
  return 0.5 * (a + b);
}

// Turns the closed forms into curves recorded by the builder.
class BuilderSink : public OdGeSilhouetteSink {
public:
  explicit BuilderSink(OdGeSilhouetteBuilder& b) : m_builder(b) {}
  void addCircle(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius) override {
    m_builder.addCurve(new OdGeCircArc3d(centre, normal, radius));
  }
  void addSegment(const OdGePoint3d& start, const OdGePoint3d& end) override {
    m_builder.addCurve(new OdGeLineSeg3d(start, end));
  }
  void addCurve(OdGeCurve3d* curve) override { m_builder.addCurve(curve); }

private:
  OdGeSilhouetteBuilder& m_builder;
};

}  // namespace

OdGeSilhouetteBuilder::OdGeSilhouetteBuilder() : m_tol(odGeGlobalTolerance) {}

OdGeSilhouetteBuilder::~OdGeSilhouetteBuilder() {
  std::sort(m_curves3d.begin(), m_curves3d.end());
  m_curves3d.erase(std::unique(m_curves3d.begin(), m_curves3d.end()), m_curves3d.end());
  for (OdGeCurve3d* c : m_curves3d) delete c;
  std::sort(m_curves2d.begin(), m_curves2d.end());
  m_curves2d.erase(std::unique(m_curves2d.begin(), m_curves2d.end()), m_curves2d.end());
  for (OdGeCurve2d* c : m_curves2d) delete c;
}

OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setCurve(const OdGeCurve3d* curve, const OdGeInterval& interval) {
  m_curve = curve;
  m_domain[0] = interval;
  return *this;
}

OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setSurface(const OdGeSurfaceImpl* surface,
                                                         const OdGeAnalyticSurfaceData* analytic, const OdGeInterval& u,
                                                         const OdGeInterval& v, const OdGeRegionInterface* region) {
  m_surface = surface;
  m_analytic = analytic;
  m_domain[0] = u;
  m_domain[1] = v;
  m_region = region;
  return *this;
}

OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setTolerance(const OdGeTolerance& tol) {
  m_tol = tol;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setDirection(const OdGeVector3d& direction) {
  m_direction = direction;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setMinimumLength(double length) {
  m_minLength = length;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setExclude(bool on) {
  m_exclude = on;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setRecognize(bool on) {
  m_recognize = on;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setGenericCase(bool on) {
  m_genericCase = on;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setAnalyticCases(bool on) {
  m_analyticCases = on;
  return *this;
}
OdGeSilhouetteBuilder& OdGeSilhouetteBuilder::setValidate(bool on) {
  m_validate = on;
  return *this;
}

void OdGeSilhouetteBuilder::detachCurve3d(const OdGeCurve3d* curve) {
  m_curves3d.erase(std::remove(m_curves3d.begin(), m_curves3d.end(), curve), m_curves3d.end());
}
void OdGeSilhouetteBuilder::detachCurve2d(const OdGeCurve2d* curve) {
  m_curves2d.erase(std::remove(m_curves2d.begin(), m_curves2d.end(), curve), m_curves2d.end());
}

void OdGeSilhouetteBuilder::addSilhouette(OdGeCurve3d* curve, const double* range, OdGeCurve2d* curve2d,
                                          const double* range2d) {
  if (curve == nullptr) throw OdError(eInvalidInput);
  if (curve2d) m_curves2d.push_back(curve2d);
  m_curves3d.push_back(curve);
  OdGeSilhouette s;
  s.curve3d = curve;
  if (range) {
    s.range3d[0] = range[0];
    s.range3d[1] = range[1];
  } else {
    OdGeInterval i;
    curve->getInterval(i);
    intervalRange(i, s.range3d);
  }
  // Unbounded pieces have no measurable length and are kept.
  if (std::fabs(s.range3d[0]) < kBig && std::fabs(s.range3d[1]) < kBig && m_minLength > chordLength(*curve, s.range3d))
    return;
  if (!curve2d && m_surface) {
    projectSilhouette(s);
  } else if (curve2d) {
    s.curve2d = curve2d;
    if (range2d) {
      s.range2d[0] = range2d[0];
      s.range2d[1] = range2d[1];
    } else {
      OdGeInterval i;
      curve2d->getInterval(i);
      intervalRange(i, s.range2d);
    }
  }
  m_silhouettes.push_back(s);
}

void OdGeSilhouetteBuilder::addCurve(OdGeCurve3d* curve) {
  std::unique_ptr<OdGeCurve3d> hold(curve);
  if (curve == nullptr) throw OdError(eInvalidInput);
  if (m_surface == nullptr) {
    addSilhouette(hold.release());
    return;
  }
  OdGeInterval interval;
  curve->getInterval(interval);
  double r[2];
  intervalRange(interval, r);
  std::vector<std::pair<double, double>> pieces;
  splitOnFace(*curve, r, pieces);
  const double tp = m_tol.pointTolerance();
  for (const auto& piece : pieces) {
    // The piece's middle must lie on the surface.
    const OdGePoint3d p = curve->evalPoint(middleOf(piece.first, piece.second));
    OdGePoint2d uv;
    bool on = false;
    try {
      uv = m_surface->paramOf(nullptr, p, odGeGlobalTolerance);
      on = m_surface->evalPoint(uv).isEqualTo(p, OdGeTolerance(tp, tp));
    } catch (const OdError&) {}
    if (!on && projectToSurface(p, uv)) on = m_surface->evalPoint(uv).isEqualTo(p, OdGeTolerance(tp, tp));
    if (!on) break;
    const double range[2] = {piece.first, piece.second};
    // From here on the owned list holds the curve.
    hold.release();
    addSilhouette(curve, range);
  }
}

void OdGeSilhouetteBuilder::splitOnFace(const OdGeCurve3d& curve, const double range[2],
                                        std::vector<std::pair<double, double>>& out) {
  const double tp = m_tol.pointTolerance();
  const OdGeCurve3dImpl* impl = static_cast<const OdGeCurve3dImpl*>(curve.impl());
  if (impl == nullptr) return;
  double u[2], v[2];
  intervalRange(m_domain[0], u);
  intervalRange(m_domain[1], v);
  OdGeRegionIndicator indicator;
  indicator.setRegion(m_region).setTolerance2d(tp);
  if (m_region && m_region->isPointInRegion3dEnabled()) indicator.setTolerance3d(m_tol);
  OdGePoint3dArray unused;
  auto trim = [&](const double r[2], const OdGeRegionInterface* region, std::vector<std::pair<double, double>>& to) {
    odGeTrimCurveToFace(*impl, r, to, unused, *m_surface, u, v, indicator, region, m_tol);
  };
  // Parameters where the curve passes a singular point of the surface
  // (away from its ends), so that the pieces on either side are told apart.
  std::vector<double> kept;
  const bool bounded = std::fabs(range[0]) < kBig && std::fabs(range[1]) < kBig;
  OdGePoint3dArray singular;
  if (bounded) {
    try {
      OdGePoint3dArray uPoints, vPoints;
      if (m_surface->getPoles(nullptr, nullptr, nullptr, &uPoints, &vPoints, tp)) {
        for (const OdGePoint3d& p : uPoints) singular.append(p);
        for (const OdGePoint3d& p : vPoints) singular.append(p);
      }
    } catch (const OdError&) {
      singular.clear();
    }
  }
  const OdGePoint3d ends[2] = {bounded ? curve.evalPoint(range[0]) : OdGePoint3d(),
                               bounded ? curve.evalPoint(range[1]) : OdGePoint3d()};
  const OdGeInterval whole(range[0], range[1]);
  for (const OdGePoint3d& S : singular) {
    double t = 0.0;
    const OdGePoint3d c = impl->closestPointTo(nullptr, S, &t, &whole, m_tol);
    if (c.distanceTo(S) <= tp && t >= range[0] && t <= range[1] && S.distanceTo(ends[0]) > tp &&
        S.distanceTo(ends[1]) > tp)
      kept.push_back(t);
  }
  if (kept.size() == 2) {
    // Other passes through the first two singular points.
    std::sort(kept.begin(), kept.end());
    const double cuts[4] = {range[0], kept[0], kept[1], range[1]};
    for (int k = 0; k < 3; ++k) {
      const double lo = cuts[k] + tp, hi = cuts[k + 1] - tp;
      if (!(lo < hi)) continue;
      const OdGeInterval sub(lo, hi);
      for (int j = 0; j < 2 && j < static_cast<int>(singular.size()); ++j) {
        double t = 0.0;
        impl->closestPointTo(nullptr, singular[j], &t, &sub, m_tol);
        // A pass inside the sub-range, not the neighbour of a cut.
        if (t > lo && t < hi && curve.evalPoint(t).isEqualTo(singular[j], m_tol)) kept.push_back(t);
      }
    }
  }
  if (kept.empty()) {
    trim(range, m_region, out);
    return;
  }
  std::sort(kept.begin(), kept.end());
  std::vector<double> cuts = {range[0]};
  for (double t : kept)
    if (t - cuts.back() >= tp) cuts.push_back(t);
  if (range[1] - cuts.back() >= tp)
    cuts.push_back(range[1]);
  else
    cuts.back() = range[1];
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double piece[2] = {cuts[i], cuts[i + 1]};
    std::vector<std::pair<double, double>> byDomain;
    trim(piece, nullptr, byDomain);
    if (m_region == nullptr) {
      out.insert(out.end(), byDomain.begin(), byDomain.end());
      continue;
    }
    for (const auto& d : byDomain) {
      const double r[2] = {d.first, d.second};
      trim(r, m_region, out);
    }
  }
}

bool OdGeSilhouetteBuilder::run() {
  bool result = false;
  try {
    result = compute();
  } catch (...) {
    result = false;
  }
  if (m_validate) validate();
  return result;
}

bool OdGeSilhouetteBuilder::compute() {
  m_silhouettes.clear();
  m_isAnalytic = false;
  const double len = m_direction.length();
  if (!(len > 0.0) || !std::isfinite(len)) throw OdError(eInvalidInput);
  if (m_surface == nullptr && m_curve == nullptr) throw OdError(eInvalidInput);
  if (m_recognize && m_analyticCases) {
    // Recognised as a simpler analytic entity: its closed-form silhouettes.
    std::vector<OdGeSilhouette> records;
    m_isAnalytic =
        odGeRecognizedSilhouettes(*this, m_curve, m_surface, m_domain, m_region, m_tol, m_direction, records);
    m_silhouettes.insert(m_silhouettes.end(), records.begin(), records.end());
  }
  if (!m_isAnalytic && m_surface && m_analyticCases) {
    // The closed forms of the surface's kind (or of the description given),
    // then the extrusion, the surface of revolution and the elliptic cone.
    BuilderSink sink(*this);
    m_isAnalytic = odGeSurfaceSilhouettes(*m_surface, m_analytic, m_direction, m_domain[0], m_domain[1], m_tol, sink);
    if (!m_isAnalytic) m_silhouettes.clear();
  }
  if (!m_isAnalytic && m_curve && !m_surface && m_analyticCases) {
    // A line seen end-on is so over the whole domain.
    bool endOn = false;
    m_isAnalytic = odGeCurveSilhouettes(*m_curve, m_direction, m_tol, endOn);
    if (m_isAnalytic && endOn) {
      OdGeSilhouette s;
      intervalRange(m_domain[0], s.range3d);
      m_silhouettes.push_back(s);
    }
  }
  if (!m_isAnalytic && m_surface && noSilhouetteByNormalCone()) {
    m_isAnalytic = true;
    return true;
  }
  if (!m_isAnalytic) {
    if (!m_genericCase) return false;
    if (m_surface ? !genericSurface() : !genericCurve()) return false;
  }
  if (m_surface) {
    orient();
    exclude();
  }
  return true;
}

OdGeCurve2d* OdGeSilhouetteBuilder::projectOver(const OdGeCurve3d& curve, const double range[2],
                                                double range2d[2]) const {
  const double tol = m_tol.pointTolerance();
  const OdGeTolerance ptol(tol, tol);
  OdGeCurve2d* p = nullptr;
  OdGeInterval q;
  try {
    // The projection takes a public surface: one over a copy of the surface.
    const std::unique_ptr<OdGeSurface> surface(odGeWrapSurface(m_surface->copy()));
    if (!surface ||
        !odGeProjectCurveOnSurface(curve, odGeIntervalFromRange(range), *surface, p, q, ptol, kOdGeProjParametrize)) {
      delete p;
      p = nullptr;
    }
  } catch (const OdError&) {
    delete p;
    p = nullptr;
  }
  // A curve that cannot be projected (off the surface, or a surface the
  // projection cannot read) cannot be recorded.
  if (!p)
    odGeThrowCodedError(eGeneralModelingFailure,
                        OdString(u"analytic surfaces intersection: added curve not on surface"));
  intervalRange(q, range2d);
  return p;
}

bool OdGeSilhouetteBuilder::moveIntoEnvelope(OdGeSilhouette& s, int d, double period) const {
  const double tol = m_tol.pointTolerance();
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  const OdGeExtents2d box = s.curve2d->getGeomExtents(odGeIntervalFromRange(s.range2d));
  if (!box.isValidExtents()) return false;
  const double a = d == 0 ? box.minPoint().x : box.minPoint().y;
  const double extent = d == 0 ? box.maxPoint().x - a : box.maxPoint().y - a;
  const bool below = env[d].isBoundedBelow(), above = env[d].isBoundedAbove();
  const double l = below ? env[d].lowerBound() : -kBig;
  const double h = above ? env[d].upperBound() : kBig;
  double m = a;
  if (!(a + tol >= l && a + tol <= h)) {
    m = intoEnvelope(a, l, h, period);
    // A curve starting on the upper end runs on from the lower end.
    if (below && above && m + tol > h && m - period >= l - tol) m -= period;
  }
  if (std::fabs(m - a) > tol) s.curve2d->translateBy(d == 0 ? OdGeVector2d(m - a, 0) : OdGeVector2d(0, m - a));
  const double et = std::max(env[d].tolerance(), tol);
  if ((below && m < l - et) || (above && m > h + et)) return false;
  const double far = m + extent;
  if ((!below || far >= l - et) && (!above || far <= h + et)) return false;
  return above && far > h + et;
}

void OdGeSilhouetteBuilder::projectSilhouette(OdGeSilhouette& s) {
  OdGeCurve2d* p = projectOver(*s.curve3d, s.range3d, s.range2d);
  m_curves2d.push_back(p);
  s.curve2d = p;
  const double tol = m_tol.pointTolerance();
  const OdGeSurfaceImplAccess access(*m_surface);
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  // After a split the shorter curve is projected afresh and both directions
  // are looked at again.
  for (int pass = 0; pass < 4 && s.curve2d; ++pass) {
    bool split = false;
    for (int d = 0; d < 2 && s.curve2d && !split; ++d) {
      double period = 0.0;
      if (!odGeSurfacePeriodIn(d == 0, &access, tol, &period) || !(period > 0.0)) continue;
      const bool past = moveIntoEnvelope(s, d, period);
      if (!past) continue;
      if (m_fixupDepth >= kMaxFixupDepth) continue;
      // The curve runs past the envelope's upper end h: where it first
      // meets the parameter line at h.
      const double h = env[d].upperBound();
      const Curve2dOnPlane onPlane(*s.curve2d, s.range2d[0], s.range2d[1]);
      const OdGeLine3dImpl line(d == 0 ? OdGePoint3d(h, 0, 0) : OdGePoint3d(0, h, 0),
                                d == 0 ? OdGeVector3d(0, 1, 0) : OdGeVector3d(1, 0, 0));
      std::vector<CurveCurveIntersection> found;
      try {
        odGeIntersectCurvesSeeded(onPlane, OdGeParamRange(s.range2d[0], s.range2d[1]), line,
                                  OdGeParamRange(-kBig, kBig), OdGeTolerance(tol, tol), found);
      } catch (const OdError&) {
        found.clear();
      }
      // The first crossing after the curve's start (a curve that starts on
      // the line is not cut there).
      const CurveCurveIntersection* first = nullptr;
      for (const CurveCurveIntersection& x : found) {
        const double at = x.isOverlap ? x.range1.lower : x.param1;
        if (!x.isOverlap &&
            s.curve2d->evalPoint(at).isEqualTo(s.curve2d->evalPoint(s.range2d[0]), OdGeTolerance(tol, tol)))
          continue;
        if (!first || at < (first->isOverlap ? first->range1.lower : first->param1)) first = &x;
      }
      if (first == nullptr || first->isOverlap) continue;
      // Its parameter on the 3d curve, brought into the record's range.
      const OdGePoint3d at = m_surface->evalPoint(s.curve2d->evalPoint(first->param1));
      double r = s.curve3d->paramOf(at, odGeGlobalTolerance);
      if (std::fabs(s.range3d[0]) < kBig && std::fabs(s.range3d[1]) < kBig)
        r = intoEnvelope(r, s.range3d[0], s.range3d[1], period);
      if (r > s.range3d[0] + tol && r < s.range3d[1] - tol) {
        // The part past the seam becomes a record of its own.
        const double upper[2] = {r, s.range3d[1]};
        ++m_fixupDepth;
        try {
          addSilhouette(s.curve3d, upper);
        } catch (...) {
          --m_fixupDepth;
          throw;
        }
        --m_fixupDepth;
        s.range3d[1] = r;
        split = true;
      }
      // The curve projected again over the record's range.
      m_curves2d.erase(std::remove(m_curves2d.begin(), m_curves2d.end(), s.curve2d), m_curves2d.end());
      delete s.curve2d;
      s.curve2d = nullptr;
      s.curve2d = projectOver(*s.curve3d, s.range3d, s.range2d);
      m_curves2d.push_back(s.curve2d);
      if (!split) moveIntoEnvelope(s, d, period);
    }
    if (!split) break;
  }
}

bool OdGeSilhouetteBuilder::noSilhouetteByNormalCone() const {
  // The piece's hull net comes from an arena over a buffer on the stack,
  // released with it on every path.
  alignas(16) char buffer[16384];
  OdGeStackAllocator arena;
  arena.addBuffer(buffer, sizeof buffer);
  double u[2], v[2];
  intervalRange(m_domain[0], u);
  intervalRange(m_domain[1], v);
  const double tol = m_tol.pointTolerance();
  OdGeDirectionCone normals;
  try {
    const OdGeSurfacePiece piece = odGeMakeSurfacePiece(*m_surface, u[0], u[1], v[0], v[1], &arena, true);
    if (!piece.normalCone(*m_surface, normals, arena, tol) || normals.isZero()) return false;
  } catch (const OdError&) {
    return false;  // a domain the surface's net cannot be cut to: no shortcut
  }
  const OdGeDirectionCone view(m_direction / m_direction.length(), 1.0, 0.0);
  return !view.hasPerpendicularPair(normals, tol);
}

bool OdGeSilhouetteBuilder::genericCurve() {
  // Stretches of the curve whose tangent is parallel to the direction,
  // found on 64 pieces whose ends and middle are all parallel.
  OdGeInterval full;
  m_curve->getInterval(full);
  double r[2];
  intervalRange(m_domain[0], r);
  double c[2];
  intervalRange(full, c);
  r[0] = std::max(r[0], c[0]);
  r[1] = std::min(r[1], c[1]);
  if (!(r[0] <= r[1]) || std::fabs(r[0]) >= kBig || std::fabs(r[1]) >= kBig) {
    // An unbounded line is parallel everywhere or nowhere.
    if (m_curve->type() != OdGe::kLine3d && m_curve->type() != OdGe::kLinearEnt3d) return r[0] > r[1];
  }
  const OdGeVector3d d = m_direction / m_direction.length();
  auto parallelAt = [&](double t) {
    OdGeVector3dArray der;
    m_curve->evalPoint(std::clamp(t, -1e15, 1e15), 1, der);
    const double l = der[0].length();
    return l > 0.0 && der[0].crossProduct(d).length() / l <= m_tol.pointTolerance();
  };
  const int n = (std::fabs(r[0]) >= kBig || std::fabs(r[1]) >= kBig) ? 1 : 64;
  double open = kBig;
  for (int i = 0; i < n; ++i) {
    const double a = n == 1 ? 0.0 : at(r, double(i) / n), b = n == 1 ? 0.0 : at(r, double(i + 1) / n);
    const bool par = parallelAt(a) && parallelAt(0.5 * (a + b)) && parallelAt(b);
    if (par && open == kBig) open = n == 1 ? r[0] : a;
    if ((!par || i == n - 1) && open != kBig) {
      OdGeSilhouette s;
      s.range3d[0] = open;
      s.range3d[1] = par ? (n == 1 ? r[1] : b) : a;
      if (s.range3d[1] >= s.range3d[0]) m_silhouettes.push_back(s);
      open = kBig;
    }
  }
  return true;
}

bool OdGeSilhouetteBuilder::genericSurface() {
  using OdGeZeroCurveTracerNamespace::FaceSilhouetteTracer;
  OdGeSurfaceImplAccess access(*m_surface);
  OdGeUvBox box(m_domain[0], m_domain[1]);
  std::unique_ptr<OdGeRegion> boxRegion;
  const OdGeRegionInterface* region = m_region;
  if (region == nullptr) {
    boxRegion =
        OdGeRegion::createForUvBox(&access, OdGeTolerance(m_tol.pointTolerance(), m_tol.pointTolerance()), &box);
    region = boxRegion.get();
    if (region == nullptr) return false;  // open domain: nowhere to start tracing
  }
  OdGeRegionIndicator indicator;
  indicator.setRegion(region).setTolerance2d(m_tol.pointTolerance());
  FaceSilhouetteTracer tracer;
  tracer.setTolerances(m_tol.pointTolerance(), m_tol.vectorTolerance());
  tracer.setViewDirection(m_direction);
  tracer.setFace(m_surface, &box, [&indicator](const OdGePoint2d& uv) { return indicator.classifyPoint(uv); });
  tracer.prepare();
  tracer.setRegion(region);
  if (!tracer.run()) return false;
  for (int i = 0; i < tracer.numCurves(); ++i) {
    OdGeLightNurbCurve c3, c2;
    if (!tracer.getCurve(i, &c3, &c2)) continue;
    std::unique_ptr<OdGeCurve3d> curve(c3.copyToNurbCurve3d(1e-9));
    std::unique_ptr<OdGeCurve2d> curve2d(toCurve2d(c2));
    c3.clear();
    c2.clear();
    if (!curve) continue;
    addSilhouette(curve.release(), nullptr, curve2d.release());
  }
  // Face edges that are silhouettes over their whole length: the edge traced
  // on the surface (as a NURBS fit within 1e-9) with its parameter-space
  // curve.
  for (int i = 0; i < tracer.numEdgeSilhouettes(); ++i) {
    const OdGeRegionCurve2d* edge = nullptr;
    const OdGeCurve3dImpl* edge3d = nullptr;
    tracer.getEdgeSilhouette(i, edge, edge3d);
    if (edge == nullptr) continue;
    double lo = 0.0, hi = 0.0;
    edge->getInterval(lo, hi);
    if (!(lo < hi) || !(std::fabs(lo) < kBig) || !(std::fabs(hi) < kBig)) continue;
    const OdGeRegionEdgeOnSurface onSurface(*edge, OdGeVector2d(0.0, 0.0), access, lo, hi);
    std::unique_ptr<OdGeNurbCurve3dImpl> fit(
        odGeApproxCurveByNurbsImpl(&onSurface, OdGeInterval(lo, hi), OdGeTolerance(1e-9, 1e-9)));
    std::unique_ptr<OdGeCurve3d> curve(odGeWrapNurbCurve3d(fit.get()));
    if (!curve) continue;
    std::unique_ptr<OdGeCurve2d> curve2d(edgeCurve2d(*edge, lo, hi));
    const double range2d[2] = {lo, hi};
    addSilhouette(curve.release(), nullptr, curve2d.get(), curve2d ? range2d : nullptr);
    curve2d.release();
  }
  return true;
}

bool OdGeSilhouetteBuilder::frameAt(const OdGePoint2d& uv, OdGePoint3d& p, OdGeVector3d& n) const {
  OdGeSurfaceImplAccess access(*m_surface);
  OdGeVector3d du, dv;
  p = access.evaluate(uv, &du, &dv);
  n = du.crossProduct(dv);
  if (m_surface->isNormalReversed()) n = -n;
  const double l = n.length();
  if (!(l > m_tol.pointTolerance() * std::max(1.0, du.length() * dv.length()))) return false;  // a pole
  n /= l;
  return true;
}

// The (u, v) of the record's 3d parameter t: through its parameter-space
// curve when the two run over the same range, else by projection.
bool OdGeSilhouetteBuilder::uvAt(const OdGeSilhouette& s, double t, OdGePoint2d& uv) const {
  if (s.curve2d && sameRange(s.range2d, s.range3d, 1e-9)) {
    uv = s.curve2d->evalPoint(t);
    return true;
  }
  const OdGePoint3d p = s.curve3d->evalPoint(t);
  try {
    uv = m_surface->paramOf(nullptr, p, m_tol);
    return std::isfinite(uv.x) && std::isfinite(uv.y);
  } catch (const OdError&) {}
  return projectToSurface(p, uv);
}

// The surface's parameter search is not available for every surface: the
// library's closest-point search over the domain (within the envelope, open
// ends limited to +-1000).
bool OdGeSilhouetteBuilder::projectToSurface(const OdGePoint3d& p, OdGePoint2d& uv) const {
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  OdGeUvBox box;
  for (int k = 0; k < 2; ++k) {
    double r[2], e[2];
    intervalRange(m_domain[k], r);
    intervalRange(env[k], e);
    const double lo = std::clamp(std::max(r[0], e[0]), -1000.0, 1000.0);
    const double hi = std::clamp(std::min(r[1], e[1]), -1000.0, 1000.0);
    if (!(lo <= hi)) return false;
    box.intervals[k] = OdGeInterval(lo, hi);
  }
  odGeSurfaceClosestPoint(*m_surface, p, uv, &box, false, m_tol);
  return std::isfinite(uv.x) && std::isfinite(uv.y);
}

void OdGeSilhouetteBuilder::orient() {
  for (size_t i = 0; i < m_silhouettes.size(); ++i) {
    OdGeSilhouette& s = m_silhouettes[i];
    if (std::fabs(s.range3d[0]) >= kBig || std::fabs(s.range3d[1]) >= kBig) continue;
    int negative = 0, positive = 0;
    for (int k = 0; k <= 9; ++k) {
      const double t = at(s.range3d, k / 9.0);
      OdGePoint2d uv;
      if (!uvAt(s, t, uv)) continue;
      OdGePoint3d p;
      OdGeVector3d n;
      if (!frameAt(uv, p, n)) continue;
      OdGeVector3dArray der;
      s.curve3d->evalPoint(t, 1, der);
      if (der[0].crossProduct(n).dotProduct(m_direction) < 0.0)
        ++negative;
      else
        ++positive;
    }
    for (size_t j = i + 1; j < m_silhouettes.size(); ++j)
      if (m_silhouettes[j].curve3d == s.curve3d) {
        s.curve3d = copyCurve3d(*s.curve3d);
        m_curves3d.push_back(s.curve3d);
        break;
      }
    if (negative <= positive) continue;
    // Reverse both curves together with their ranges.
    if (s.curve2d) reverseOver<OdGeCurve2d, OdGePoint2d>(s.curve2d, s.range2d, m_curves2d, m_tol);
    reverseOver<OdGeCurve3d, OdGePoint3d>(s.curve3d, s.range3d, m_curves3d, m_tol);
  }
}

void OdGeSilhouetteBuilder::exclude() {
  if (!m_exclude || m_region == nullptr) return;
  OdGeRegionIndicator indicator;
  indicator.setRegion(m_region).setTolerance2d(m_tol.pointTolerance());
  std::vector<OdGeSilhouette> kept;
  for (const OdGeSilhouette& s : m_silhouettes) {
    bool outside = false, inside = false;
    for (int k = 1; k <= 9 && !outside; ++k) {
      OdGePoint2d uv;
      if (s.curve2d)
        uv = s.curve2d->evalPoint(at(s.range2d, k / 10.0));
      else if (!uvAt(s, at(s.range3d, k / 10.0), uv))
        continue;
      const int c = indicator.classifyPoint(uv);
      outside = c == 1;
      inside = inside || c == 0;
    }
    if (!outside && inside) kept.push_back(s);
  }
  m_silhouettes.swap(kept);
}

void OdGeSilhouetteBuilder::validate() const {
  if (m_surface == nullptr) return;
  const double tp = m_tol.pointTolerance(), tv = m_tol.vectorTolerance();
  const OdGeVector3d d = m_direction / m_direction.length();
  std::unique_ptr<OdGeRegionIndicator> indicator;
  if (m_region) {
    indicator = std::make_unique<OdGeRegionIndicator>();
    indicator->setRegion(m_region).setTolerance2d(tp);
  }
  for (const OdGeSilhouette& s : m_silhouettes) {
    bool failed = false;
    double deviation = 0.0;
    for (int i = 1; i <= 42; ++i) {
      OdGePoint2d uv;
      double t = 0.0;
      if (s.curve2d) {
        t = at(s.range2d, i / 43.0);
        uv = s.curve2d->evalPoint(t);
      } else {
        t = at(s.range3d, i / 43.0);
        if (!uvAt(s, t, uv)) {
          failed = true;
          continue;
        }
      }
      OdGePoint3d p;
      OdGeVector3d n;
      bool bad = !frameAt(uv, p, n);
      double dist = 0.0;
      if (!bad) {
        const OdGePoint3d q = s.curve3d->evalPoint(s.curve2d ? s.curve3d->paramOf(p, m_tol) : t);
        dist = q.distanceTo(p);
        bad = dist > tp || std::fabs(std::acos(std::clamp(n.dotProduct(d), -1.0, 1.0)) - 1.5707963267948966) > tv;
        if (bad) deviation = std::max(deviation, dist);
      }
      if (indicator) {
        bad = bad || indicator->classifyPoint(uv) == 1;
      } else {
        for (int k = 0; k < 2; ++k) {
          const OdGeInterval& iv = m_domain[k];
          const double x = k == 0 ? uv.x : uv.y;
          if ((iv.isBoundedBelow() && x < iv.lowerBound() - iv.tolerance()) ||
              (iv.isBoundedAbove() && x > iv.upperBound() + iv.tolerance()))
            bad = true;
        }
      }
      failed = failed || bad;
    }
    if (failed) {
      odGeThrowCodedError(eGeneralModelingFailure,
                          OdString().format(u"Silhouette deviates from surface by %e > %e", deviation, tp));
    }
  }
}
