#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"

#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {

typedef std::unique_ptr<OdGeNurbCurve3dImpl> NurbPtr;

// The curve's interval intersected with the requested range; false when they
// do not meet, meet in one parameter only or the result stays open.
bool workingInterval(const OdGeInterval& own, const OdGeInterval& range, double& lo, double& hi) {
  OdGeInterval w;
  if (!own.intersectWith(range, w) || !w.isBounded()) return false;
  lo = w.lowerBound();
  hi = w.upperBound();
  // A single parameter has no knot vector: no curve.
  return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
}

NurbPtr makeLine(const OdGePoint3d& p0, const OdGePoint3d& p1, double t0, double t1) {
  OdGeDoubleArray k;
  k.append(t0);
  k.append(t0);
  k.append(t1);
  k.append(t1);
  OdGePoint3dArray pts;
  pts.append(p0);
  pts.append(p1);
  NurbPtr n(new OdGeNurbCurve3dImpl(3));
  n->set(1, odGeKnots(k, 1e-9), pts, OdGeDoubleArray(), false);
  return n;
}

NurbPtr makeArc(const EllipImpl<OdGeCurve3dImpl>& arc, double lo, double hi) {
  int degree = 0;
  odGeKnots knots(1e-9);
  OdGePoint3dArray pts;
  OdGeDoubleArray weights;
  const double shift = arc.paramToAngle();
  if (!odGeEllipseToNurbs(arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(),
                          lo + shift, hi + shift, degree, knots, pts, weights))
    return nullptr;
  NurbPtr n(new OdGeNurbCurve3dImpl(3));
  n->set(degree, knots, pts, weights, false);
  return n;
}

NurbPtr makePolyline(const OdGeSplineEnt3dImpl& poly, double lo, double hi) {
  if (poly.numControlPoints() < 2) return nullptr;
  OdGeDoubleArray params;
  params.append(lo);
  for (int i = 0; i < poly.numKnots(); ++i) {
    const double k = poly.knotAt(i);
    if (k > lo && k < hi) params.append(k);
  }
  params.append(hi);
  OdGeDoubleArray k;
  OdGePoint3dArray pts;
  k.append(lo);
  for (double t : params) {
    k.append(t);
    pts.append(poly.evalPoint(t));
  }
  k.append(hi);
  NurbPtr n(new OdGeNurbCurve3dImpl(3));
  n->set(1, odGeKnots(k, 1e-9), pts, OdGeDoubleArray(), false);
  return n;
}

// Appends piece to the chain (the first piece starts it); the chain's interval
// is then its knot range.
bool joinPiece(NurbPtr& chain, NurbPtr piece) {
  if (!piece) return false;
  if (!chain) {
    chain = std::move(piece);
  } else {
    const int before = chain->numControlPoints();
    chain->joinWith(*piece, odGeGlobalTolerance);
    if (chain->numControlPoints() == before) return false;
  }
  chain->setInterval(OdGeInterval(chain->knotAt(chain->degree()), chain->knotAt(chain->numControlPoints())));
  return true;
}

// Cubic Hermite value on [a, b] from the end points and derivatives.
OdGePoint3d hermite(const OdGePoint3d& p0, const OdGeVector3d& d0, const OdGePoint3d& p1, const OdGeVector3d& d1,
                    double a, double b, double t) {
  const double h = b - a, s = (t - a) / h, s2 = s * s, s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return OdGePoint3d(p0.x * h00 + p1.x * h01 + (d0.x * h10 + d1.x * h11) * h,
                     p0.y * h00 + p1.y * h01 + (d0.y * h10 + d1.y * h11) * h,
                     p0.z * h00 + p1.z * h01 + (d0.z * h10 + d1.z * h11) * h);
}

bool finitePoint(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finiteVector(const OdGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Composite chains in 3d: the composite's [lo, hi] walked component by
// component, each part converted (or approximated from the composite itself
// over its composite range when the parametrisation must be kept) and joined.
template <class Traits, class Convert>
NurbPtr convertComposite(const OdGeCompositeCurveImpl<Traits>& comp, double lo, double hi, Convert convert) {
  const auto& list = comp.componentArray();
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int first = 0, last = 0;
  const double localLo = comp.toComponentParam(lo, first);
  const double localHi = comp.toComponentParam(hi, last);
  if (first < 0 || last < 0 || last < first) return nullptr;
  if (first >= n || last >= n) throw OdError_InvalidIndex();
  NurbPtr chain;
  for (int i = first; i <= last; ++i) {
    const auto* c = list[i] ? list[i]->impl() : nullptr;
    const auto* curve = dynamic_cast<const typename Traits::CurveImpl*>(c);
    if (!curve) return nullptr;
    OdGeInterval own;
    curve->getInterval(own);
    const double a = i == first ? localLo : own.lowerBound();
    const double b = i == last ? localHi : own.upperBound();
    NurbPtr piece = convert(*curve, i, a, b);
    if (!piece) {
      if (std::isfinite(a) && std::isfinite(b) && std::fabs(b - a) < 1e-12) continue;
      return nullptr;
    }
    if (!joinPiece(chain, std::move(piece))) return nullptr;
  }
  return chain;
}

NurbPtr toNurbs3d(const OdGeCurve3dImpl& curve, const OdGeInterval& range, const OdGeTolerance& tol, bool same);

NurbPtr composite3d(const OdGeCompositeCurve3dImpl& comp, const OdGeInterval& range, double lo, double hi,
                    const OdGeTolerance& tol, bool same) {
  const double e = range.tolerance();
  if ((range.isBoundedBelow() && !(std::fabs(range.lowerBound() - lo) <= e)) ||
      (range.isBoundedAbove() && !(std::fabs(range.upperBound() - hi) <= e)))
    throw OdError(eNotImplementedYet);
  return convertComposite(comp, lo, hi, [&](const OdGeCurve3dImpl& c, int i, double a, double b) -> NurbPtr {
    if (!same) return toNurbs3d(c, OdGeInterval(a, b), tol, false);
    const double ca = comp.fromComponentParam(a, i), cb = comp.fromComponentParam(b, i);
    if (std::fabs(cb - ca) < 1e-12 && c.evalPoint(a).isEqualTo(c.evalPoint(b))) return nullptr;
    return NurbPtr(odGeApproxCurveByNurbsImpl(&comp, OdGeInterval(ca, cb), tol));
  });
}

NurbPtr toNurbs3d(const OdGeCurve3dImpl& curve, const OdGeInterval& range, const OdGeTolerance& tol, bool same) {
  OdGeInterval own;
  curve.getInterval(own);
  double lo = 0.0, hi = 0.0;
  if (!workingInterval(own, range, lo, hi)) return nullptr;
  switch (curve.type()) {
    case OdGe::kLineSeg3d:
      return makeLine(curve.evalPoint(lo), curve.evalPoint(hi), lo, hi);
    case OdGe::kPolyline3d:
      if (const auto* p = dynamic_cast<const OdGeSplineEnt3dImpl*>(&curve)) return makePolyline(*p, lo, hi);
      break;
    case OdGe::kNurbCurve3d:
      if (const auto* n = dynamic_cast<const OdGeNurbCurve3dImpl*>(&curve)) {
        NurbPtr copy(new OdGeNurbCurve3dImpl(*n));
        copy->setIs3d(true);
        copy->setInterval(OdGeInterval(lo, hi));
        return copy;
      }
      break;
    case OdGe::kCompositeCrv3d:
      if (const auto* c = dynamic_cast<const OdGeCompositeCurve3dImpl*>(&curve))
        return composite3d(*c, range, lo, hi, tol, same);
      break;
    case OdGe::kCircArc3d:
    case OdGe::kEllipArc3d:
      if (same) break;
      if (const auto* e = dynamic_cast<const EllipImpl<OdGeCurve3dImpl>*>(&curve)) return makeArc(*e, lo, hi);
      break;
    default:
      break;
  }
  return NurbPtr(odGeApproxCurveByNurbsImpl(&curve, OdGeInterval(lo, hi), tol));
}

// 2d curves: composites walk their 2d components; every other curve goes
// through its 3d twin on the XY plane (same parameters), whose NURBS form is
// flattened at the end. 2d NURBS curves are also hard-trimmed to the range.
NurbPtr toNurbs2dIn3d(const OdGeCurve2dImpl& curve, const OdGeInterval& range, const OdGeTolerance& tol, bool same) {
  OdGeInterval own;
  curve.getInterval(own);
  double lo = 0.0, hi = 0.0;
  if (!workingInterval(own, range, lo, hi)) return nullptr;
  if (curve.type() == OdGe::kCompositeCrv2d) {
    const auto* comp = dynamic_cast<const OdGeCompositeCurve2dImpl*>(&curve);
    if (!comp) return nullptr;
    if (same) {
      std::unique_ptr<OdGeCurve3dImpl> flat(curve.makeCurve3dOnXYPlane());
      return NurbPtr(flat ? odGeApproxCurveByNurbsImpl(flat.get(), OdGeInterval(lo, hi), tol) : nullptr);
    }
    return convertComposite(*comp, lo, hi, [&](const OdGeCurve2dImpl& c, int, double a, double b) -> NurbPtr {
      return toNurbs2dIn3d(c, OdGeInterval(a, b), tol, false);
    });
  }
  std::unique_ptr<OdGeCurve3dImpl> flat(curve.makeCurve3dOnXYPlane());
  if (!flat) return nullptr;
  NurbPtr n = toNurbs3d(*flat, OdGeInterval(lo, hi), tol, same);
  if (n && curve.type() == OdGe::kNurbCurve2d) {
    OdGeInterval knotRange(n->knotAt(n->degree()), n->knotAt(n->numControlPoints()));
    if (lo > knotRange.lowerBound() || hi < knotRange.upperBound()) n->hardTrimByParams(lo, hi);
  }
  return n;
}

}  // namespace

OdGeNurbCurve3dImpl* odGeApproxCurveByNurbsImpl(const OdGeCurve3dImpl* curve, const OdGeInterval& range,
                                                const OdGeTolerance& tol) {
  if (!curve) return nullptr;
  OdGeInterval own;
  curve->getInterval(own);
  double lo = range.isBoundedBelow() ? range.lowerBound() : (own.isBoundedBelow() ? own.lowerBound() : -1e10);
  double hi = range.isBoundedAbove() ? range.upperBound() : (own.isBoundedAbove() ? own.upperBound() : 1e10);
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi)) return nullptr;
  const double eps = std::max(tol.pointTolerance(), 1e-12);
  const int kMaxSpans = 20000;
  OdGeDoubleArray params;
  OdGePoint3dArray points;
  OdGeVector3dArray derivs;
  OdGeVector3d v[2];
  const auto sample = [&](double t, OdGePoint3d& p, OdGeVector3d& d) {
    curve->evaluate(t, 1, v);
    p = OdGePoint3d::kOrigin + v[0];
    d = v[1];
    return finitePoint(p) && finiteVector(d);
  };
  OdGePoint3d p0, p1;
  OdGeVector3d d0, d1;
  if (!sample(lo, p0, d0)) return nullptr;
  params.append(lo);
  points.append(p0);
  derivs.append(d0);
  // Spans are taken from the left; a failed span is halved, an accepted one
  // lets the next try twice the length.
  const int kStart = 4;
  double step = (hi - lo) / kStart;
  double a = lo;
  int tries = 0;
  while (a < hi) {
    if (++tries > 8 * kMaxSpans || params.size() > static_cast<unsigned>(kMaxSpans)) return nullptr;
    double b = a + step;
    if (b > hi || hi - b < 1e-9 * step) b = hi;
    if (!(b > a)) return nullptr;
    if (!sample(b, p1, d1)) return nullptr;
    bool ok = true;
    for (double f : {0.25, 0.5, 0.75}) {
      const double t = a + (b - a) * f;
      const OdGePoint3d c = curve->evalPoint(t);
      if (!finitePoint(c)) return nullptr;
      if (!(hermite(p0, d0, p1, d1, a, b, t).distanceTo(c) <= eps)) {
        ok = false;
        break;
      }
    }
    if (!ok && (b - a) > 1e-12 * std::max(1.0, hi - lo)) {
      step = (b - a) / 2.0;
      continue;
    }
    params.append(b);
    points.append(p1);
    derivs.append(d1);
    a = b;
    p0 = p1;
    d0 = d1;
    step = std::min(2.0 * (b - params[params.size() - 2]), hi - lo);
  }
  OdGeDoubleArray knots;
  OdGePoint3dArray ctrl;
  odGeHermiteToBSpline(params, points, derivs, knots, ctrl);
  if (ctrl.size() < 2) return nullptr;
  NurbPtr n(new OdGeNurbCurve3dImpl(3));
  n->set(3, odGeKnots(knots, (std::max(std::fabs(lo), std::fabs(hi)) + 1.0) * 1e-14), ctrl, OdGeDoubleArray(), false);
  return n.release();
}

OdGeNurbCurve3dImpl* odGeCurve3dToNurbsImpl(const OdGeCurve3dImpl* curve, const OdGeInterval& range,
                                            const OdGeTolerance& tol, bool sameParametrization) {
  if (!curve) return nullptr;
  return toNurbs3d(*curve, range, tol, sameParametrization).release();
}

OdGeNurbCurve2dImpl* odGeCurve2dToNurbsImpl(const OdGeCurve2dImpl* curve, const OdGeInterval& range,
                                            const OdGeTolerance& tol, bool sameParametrization) {
  if (!curve) return nullptr;
  NurbPtr n = toNurbs2dIn3d(*curve, range, tol, sameParametrization);
  return n ? n->convertTo2d() : nullptr;
}

OdGeNurbCurve3d* odGeWrapNurbCurve3d(const OdGeNurbCurve3dImpl* impl) {
  if (!impl) return nullptr;
  std::unique_ptr<OdGeNurbCurve3d> out(new OdGeNurbCurve3d());
  auto* held = dynamic_cast<OdGeNurbCurve3dImpl*>(out->impl());
  if (!held) return nullptr;
  *held = *impl;
  return out.release();
}

OdGeNurbCurve2d* odGeWrapNurbCurve2d(const OdGeNurbCurve2dImpl* impl) {
  if (!impl) return nullptr;
  std::unique_ptr<OdGeNurbCurve2d> out(new OdGeNurbCurve2d());
  auto* held = dynamic_cast<OdGeNurbCurve2dImpl*>(out->impl());
  if (!held) return nullptr;
  *held = *impl;
  return out.release();
}

OdGeNurbCurve3d* odGeCurve3dToNurbs(const OdGeCurve3d* curve, const OdGeInterval& range, const OdGeTolerance& tol,
                                    bool sameParametrization) {
  const OdGeEntity3dImpl* e = curve ? curve->impl() : nullptr;
  const auto* c = e && e->isKindOf(OdGe::kCurve3d) ? dynamic_cast<const OdGeCurve3dImpl*>(e) : nullptr;
  std::unique_ptr<OdGeNurbCurve3dImpl> n(odGeCurve3dToNurbsImpl(c, range, tol, sameParametrization));
  return odGeWrapNurbCurve3d(n.get());
}

OdGeNurbCurve3d* odGeCurve3dToNurbsWhole(const OdGeCurve3d* curve, const OdGeTolerance& tol, bool sameParametrization) {
  return odGeCurve3dToNurbs(curve, OdGeInterval(), tol, sameParametrization);
}

OdGeNurbCurve2d* odGeCurve2dToNurbs(const OdGeCurve2d* curve, const OdGeInterval& range, const OdGeTolerance& tol,
                                    bool sameParametrization) {
  const OdGeEntity2dImpl* e = curve ? curve->impl() : nullptr;
  const auto* c = e && e->isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(e) : nullptr;
  std::unique_ptr<OdGeNurbCurve2dImpl> n(odGeCurve2dToNurbsImpl(c, range, tol, sameParametrization));
  return odGeWrapNurbCurve2d(n.get());
}

OdGeNurbCurve2d* odGeCurve2dToNurbsWhole(const OdGeCurve2d* curve, const OdGeTolerance& tol, bool sameParametrization) {
  return odGeCurve2dToNurbs(curve, OdGeInterval(), tol, sameParametrization);
}

void odGeTransposeDoubles(OdGeDoubleArray& values, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  if (values.size() < count) throw OdError_InvalidIndex();
  const OdGeDoubleArray copy(values);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      values[static_cast<unsigned>(j * rows + i)] = copy[static_cast<unsigned>(i * cols + j)];
}

void odGeTransposePoints3d(OdGePoint3dArray& points, int p, int q) {
  if (p <= 0 || q <= 0) return;
  const size_t count = static_cast<size_t>(p) * static_cast<size_t>(q);
  if (points.size() < count) throw OdError_InvalidIndex();
  const OdGePoint3dArray copy(points);
  for (int i = 0; i < p; ++i)
    for (int k = 0; k < q; ++k) points[static_cast<unsigned>(k * p + i)] = copy[static_cast<unsigned>(i * q + k)];
}

bool odGeWeightsUniform(const OdGeDoubleArray& w, double tol) {
  if (w.size() < 2) return true;
  for (unsigned i = 1; i < w.size(); ++i)
    if (!(std::fabs(w[i] - w[0]) <= tol)) return false;
  return true;
}

bool odGeWeightsProportional(const OdGeDoubleArray& w1, const OdGeDoubleArray& w2, double tol) {
  if (w1.isEmpty()) return odGeWeightsUniform(w2, tol);
  if (w2.isEmpty()) return odGeWeightsUniform(w1, tol);
  if (w1.size() != w2.size()) return false;
  bool haveRef = false;
  double ref = 0.0;
  for (unsigned i = 0; i < w1.size(); ++i) {
    if (std::fabs(w1[i]) > tol) {
      const double r = w2[i] / w1[i];
      if (!haveRef) {
        ref = r;
        haveRef = true;
      } else if (!(std::fabs(r - ref) <= tol * std::max(std::fabs(r), std::fabs(ref)))) {
        return false;
      }
    } else if (!(std::fabs(w2[i]) <= tol)) {
      return false;
    }
  }
  return true;
}
