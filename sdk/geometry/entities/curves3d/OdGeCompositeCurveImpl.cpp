#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"

#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

namespace {

// Copies of the curves behind a list, each in a new shared pointer.
template <class Traits>
typename Traits::CurveArray copiesOf(const typename Traits::CurveArray& list) {
  typename Traits::CurveArray out;
  out.reserve(list.size());
  for (const typename Traits::CurvePtr& c : list) {
    auto* impl = c && c->impl() ? dynamic_cast<typename Traits::CurveImpl*>(c->impl()->copy()) : nullptr;
    out.append(typename Traits::CurvePtr(Traits::wrap(impl)));
  }
  return out;
}

bool finiteVector(const OdGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finiteVector(const OdGeVector2d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

OdGeCurve3d* OdGeCompositeCurve3dTraits::wrap(OdGeCurve3dImpl* impl) {
  return odGeWrapCurve3d(impl);
}

OdGeCurve3dPtr OdGeCompositeCurve3dTraits::defaultComponent() {
  return std::make_shared<OdGeLineSeg3d>(OdGePoint3d::kOrigin, OdGePoint3d(1.0, 0.0, 0.0));
}

OdGeCurve2d* OdGeCompositeCurve2dTraits::wrap(OdGeCurve2dImpl* impl) {
  return odGeWrapCurve2d(impl);
}

OdGeCurve2dPtr OdGeCompositeCurve2dTraits::defaultComponent() {
  return std::make_shared<OdGeLineSeg2d>(OdGePoint2d::kOrigin, OdGePoint2d(1.0, 0.0));
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>::OdGeCompositeCurveImpl() {
  m_components.append(Traits::defaultComponent());
  refreshComponents();
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>::OdGeCompositeCurveImpl(const CurveArray& curves) : m_components(curves) {
  refreshComponents();
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>::OdGeCompositeCurveImpl(const OdGeCompositeCurveImpl& source)
    : CurveImpl(source),
      m_components(copiesOf<Traits>(source.m_components)),
      m_lengths(source.m_lengths),
      m_componentIntervals(source.m_componentIntervals),
      m_interval(source.m_interval) {}

template <class Traits>
OdGeCompositeCurveImpl<Traits>& OdGeCompositeCurveImpl<Traits>::operator=(const OdGeCompositeCurveImpl& source) {
  if (this != &source) {
    m_components = copiesOf<Traits>(source.m_components);
    m_lengths = source.m_lengths;
    m_componentIntervals = source.m_componentIntervals;
    m_interval = source.m_interval;
  }
  return *this;
}

template <class Traits>
const typename Traits::CurveImpl& OdGeCompositeCurveImpl<Traits>::component(int i) const {
  if (i < 0 || i >= static_cast<int>(m_components.size())) throw OdError_InvalidIndex();
  // refreshComponents keeps only entries holding a curve implementation; a
  // shared component given another kind of entity since then cannot answer.
  const CurvePtr& c = m_components[i];
  const CurveImpl* impl = c && c->impl() ? dynamic_cast<const CurveImpl*>(c->impl()) : nullptr;
  if (!impl) throw OdError(eNullPtr);
  return *impl;
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::refreshComponents() {
  const double ptTol = odGeGlobalTolerance.pointTolerance();
  m_lengths.clear();
  m_componentIntervals.clear();
  int i = 0;
  while (i < static_cast<int>(m_components.size())) {
    const CurvePtr& c = m_components[i];
    const CurveImpl* impl = c && c->impl() ? dynamic_cast<const CurveImpl*>(c->impl()) : nullptr;
    // An entry without a curve cannot take part in the chain.
    if (!impl) {
      m_components.removeAt(static_cast<OdUInt32>(i));
      continue;
    }
    OdGeInterval range;
    impl->getInterval(range);
    if (!range.isBounded()) odGeErrorFunc(eInvalidInput);
    const double len = impl->lengthBetween(range.lowerBound(), range.upperBound(), ptTol);
    const OdGe::EntityKind kind = impl->type();
    if (std::fabs(len) <= 1e-10 &&
        (kind == Traits::kLineSeg || kind == Traits::kCircArc || kind == Traits::kEllipArc)) {
      m_components.removeAt(static_cast<OdUInt32>(i));
      continue;
    }
    m_lengths.append(len);
    m_componentIntervals.append(range);
    ++i;
  }
  m_interval.set(0.0, totalLength());
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::totalLength() const {
  double sum = 0.0;
  for (double l : m_lengths) sum += l;
  return sum;
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::lengthBefore(int i) const {
  double sum = 0.0;
  for (int k = 0; k < i && k < static_cast<int>(m_lengths.size()); ++k) sum += m_lengths[k];
  return sum;
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::assignComponentCopies(const typename Traits::Curve* const* curves, int count) {
  CurveArray list;
  for (int i = 0; curves && i < count; ++i) {
    const typename Traits::Curve* c = curves[i];
    auto* impl = c && c->impl() ? dynamic_cast<CurveImpl*>(c->impl()->copy()) : nullptr;
    if (impl) list.append(CurvePtr(Traits::wrap(impl)));
  }
  m_components = list;
  refreshComponents();
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::shareComponentList(const CurveArray& curves) {
  m_components = curves;
  refreshComponents();
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::toComponentParam(double p, int& index) const {
  const int n = static_cast<int>(m_components.size());
  const double ptTol = odGeGlobalTolerance.pointTolerance();
  if (n == 0) {
    index = -1;
    return 0.0;
  }
  if (p == 0.0) {
    index = 0;
    return m_componentIntervals[0].lowerBound();
  }
  // A closed chain: the parameter is brought into [0, total] by whole turns.
  Point s, e;
  const double total = totalLength();
  if (component(0).hasStartPoint(s) && component(n - 1).hasEndPoint(e) && s.isEqualTo(e, OdGeTolerance(1e-5, 1e-5)) &&
      total > 0.0 && std::isfinite(total) && std::isfinite(p)) {
    if (p < 0.0) {
      p = std::fmod(p, total);
      if (p < 0.0) p += total;
      p += 0.0;
    } else if (p > total) {
      p = std::fmod(p, total);
      if (p == 0.0) p = total;
    }
  }
  double start = 0.0;
  for (int i = 0; i < n; ++i) {
    const double end = start + m_lengths[i];
    if (p <= end || (i == n - 1 && p <= end + ptTol)) {
      while (m_lengths[i] == 0.0 && i + 1 < n) ++i;
      const double e2 = start + m_lengths[i];
      index = i;
      if (p == e2) return m_componentIntervals[i].upperBound();
      return component(i).paramAtLength(m_componentIntervals[i].lowerBound(), p - start, true, ptTol);
    }
    start = end;
  }
  index = n - 1;
  start -= m_lengths[n - 1];
  return component(n - 1).paramAtLength(m_componentIntervals[n - 1].lowerBound(), p - start, true, ptTol);
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::fromComponentParam(double q, int index) const {
  const int n = static_cast<int>(m_components.size());
  if (index < 0 || index >= n) {
    odGeErrorFunc(eInvalidInput);
    throw OdError_InvalidIndex();
  }
  return lengthBefore(index) + component(index).lengthBetween(m_componentIntervals[index].lowerBound(), q,
                                                              odGeGlobalTolerance.pointTolerance());
}

template <class Traits>
bool OdGeCompositeCurveImpl<Traits>::isEqualTo(const EntityImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != this->type()) return false;
  const auto* o = dynamic_cast<const OdGeCompositeCurveImpl*>(&other);
  if (!o || o->m_components.size() != m_components.size()) return false;
  for (OdUInt32 i = 0; i < m_components.size(); ++i) {
    const CurveImpl& a = component(static_cast<int>(i));
    const CurveImpl& b = o->component(static_cast<int>(i));
    if (a.type() != b.type() || !a.isEqualTo(b, tol)) return false;
  }
  const double e = tol.pointTolerance();
  if (o->m_lengths.size() != m_lengths.size() || o->m_componentIntervals.size() != m_componentIntervals.size())
    return false;
  for (OdUInt32 i = 0; i < m_lengths.size(); ++i)
    if (!(std::fabs(m_lengths[i] - o->m_lengths[i]) <= e)) return false;
  for (OdUInt32 i = 0; i < m_componentIntervals.size(); ++i) {
    const OdGeInterval& a = m_componentIntervals[i];
    const OdGeInterval& b = o->m_componentIntervals[i];
    if (!(std::fabs(a.lowerBound() - b.lowerBound()) <= e) || !(std::fabs(a.upperBound() - b.upperBound()) <= e))
      return false;
  }
  return std::fabs(m_interval.lowerBound() - o->m_interval.lowerBound()) <= e &&
         std::fabs(m_interval.upperBound() - o->m_interval.upperBound()) <= e;
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>& OdGeCompositeCurveImpl<Traits>::transformBy(const Matrix& xfm) {
  for (OdUInt32 i = 0; i < m_components.size(); ++i) m_components[i]->transformBy(xfm);
  refreshComponents();
  return *this;
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>& OdGeCompositeCurveImpl<Traits>::reverseParam() {
  const OdUInt32 n = m_components.size();
  for (OdUInt32 i = 0; i < n / 2; ++i) std::swap(m_components[i], m_components[n - 1 - i]);
  for (OdUInt32 i = 0; i < n; ++i) m_components[i]->reverseParam();
  refreshComponents();
  return *this;
}

template <class Traits>
bool OdGeCompositeCurveImpl<Traits>::setInterval(const OdGeInterval& range) {
  if (!range.isBounded()) return false;
  m_interval = range;
  return true;
}

template <class Traits>
OdGeCompositeCurveImpl<Traits>& OdGeCompositeCurveImpl<Traits>::setInterval() {
  m_interval.set(0.0, totalLength());
  return *this;
}

template <class Traits>
typename Traits::Point OdGeCompositeCurveImpl<Traits>::closestPointTo(const Entity*, const Point& point, double* param,
                                                                      const OdGeInterval* range,
                                                                      const OdGeTolerance& tol) const {
  const int n = static_cast<int>(m_components.size());
  int first = 0, last = n - 1;
  double localLo = 0.0, localHi = 0.0;
  bool mapLo = false, mapHi = false;
  if (range && n > 0) {
    if (range->isBoundedBelow() && range->lowerBound() > 0.0) {
      localLo = toComponentParam(range->lowerBound(), first);
      mapLo = true;
    }
    if (range->isBoundedAbove() && range->upperBound() < totalLength()) {
      localHi = toComponentParam(range->upperBound(), last);
      mapHi = true;
    }
  }
  if (n == 0 || first > last) {
    const double t = fromComponentParam(0.0, -1);
    if (param) *param = t;
    return Point::kOrigin;
  }
  double best = std::numeric_limits<double>::max();
  int bestIndex = first;
  double bestLocal = m_componentIntervals[first].lowerBound();
  Point bestPoint;
  bool found = false;
  for (int i = first; i <= last; ++i) {
    OdGeInterval w = m_componentIntervals[i];
    if (m_lengths[i] != 0.0) {
      const double scale = (w.upperBound() - w.lowerBound()) * tol.pointTolerance() / m_lengths[i];
      w.setTolerance(w.isBounded() ? scale : -scale);
    }
    if (i == first && mapLo) w.setLower(localLo);
    if (i == last && mapHi) w.setUpper(localHi);
    double t = 0.0;
    const Point q = component(i).closestPointTo(m_components[i].get(), point, &t, &w, tol);
    const double d = (q - point).lengthSqrd();
    if (!found || d < best) {
      found = true;
      best = d;
      bestIndex = i;
      bestLocal = t;
      bestPoint = q;
    }
  }
  if (param) *param = fromComponentParam(bestLocal, bestIndex);
  return bestPoint;
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::getClosestPointToCurve(const Entity*, const CurveImpl& other, double& thisParam,
                                                            double& otherParam, const OdGeTolerance& tol) const {
  const int n = static_cast<int>(m_components.size());
  double best = std::numeric_limits<double>::max();
  int bestIndex = -1;
  double bestLocal = 0.0, bestOther = 0.0;
  for (int i = 0; i < n; ++i) {
    const CurveImpl& c = component(i);
    double a = 0.0, b = 0.0;
    c.getClosestPointToCurve(m_components[i].get(), other, a, b, tol);
    const double d = (c.evalPoint(a) - other.evalPoint(b)).lengthSqrd();
    if (bestIndex < 0 || d < best) {
      best = d;
      bestIndex = i;
      bestLocal = a;
      bestOther = b;
    }
  }
  if (bestIndex < 0) return;
  thisParam = fromComponentParam(bestLocal, bestIndex);
  otherParam = bestOther;
}

template <class Traits>
typename Traits::Extents& OdGeCompositeCurveImpl<Traits>::getGeomExtents(Extents& extents, const OdGeInterval& range,
                                                                         const Matrix* matrix) const {
  extents = Extents();
  OdGeInterval common;
  if (!m_interval.intersectWith(range, common) || !common.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return extents;
  }
  int i0 = -1, i1 = -1;
  const double l0 = toComponentParam(common.lowerBound(), i0);
  const double l1 = toComponentParam(common.upperBound(), i1);
  if (i0 < 0 || i1 < 0) {
    odGeErrorFunc(eInvalidInput);
    return extents;
  }
  auto merge = [&](int i, double a, double b) {
    Extents box;
    OdGeInterval r(a, b);
    component(i).getGeomExtents(box, r, matrix);
    if (!extents.isValidExtents())
      extents = box;
    else if (box.isValidExtents())
      extents.addExt(box);
  };
  if (i0 == i1) {
    merge(i0, l0, l1);
    return extents;
  }
  merge(i0, l0, m_componentIntervals[i0].upperBound());
  for (int i = i0 + 1; i < i1; ++i)
    merge(i, m_componentIntervals[i].lowerBound(), m_componentIntervals[i].upperBound());
  merge(i1, m_componentIntervals[i1].lowerBound(), l1);
  return extents;
}

template <class Traits>
bool OdGeCompositeCurveImpl<Traits>::isOnWithParam(const Entity*, const Point& point, double& param,
                                                   const OdGeTolerance& tol) const {
  for (int i = 0; i < static_cast<int>(m_components.size()); ++i) {
    double local = 0.0;
    const CurveImpl& c = component(i);
    if (c.isOnWithParam(m_components[i].get(), point, local, tol)) {
      param = lengthBefore(i) +
              c.lengthBetween(m_componentIntervals[i].lowerBound(), local, odGeGlobalTolerance.pointTolerance());
      return true;
    }
  }
  param = 0.0;
  return false;
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::paramOf(const Entity*, const Point& point, const OdGeTolerance& tol) const {
  const int n = static_cast<int>(m_components.size());
  if (n == 0) return fromComponentParam(0.0, 0);
  double best = std::numeric_limits<double>::max();
  int bestIndex = -1;
  double bestLocal = 0.0;
  for (int i = 0; i < n; ++i) {
    const CurveImpl& c = component(i);
    const OdGeInterval& r = m_componentIntervals[i];
    double t = c.paramOf(m_components[i].get(), point, tol);
    if (r.isBoundedAbove() && !(t < r.upperBound())) t = r.upperBound();
    if (r.isBoundedBelow() && !(t > r.lowerBound())) t = r.lowerBound();
    const double d = (c.evalPoint(t) - point).lengthSqrd();
    if (bestIndex < 0 || d < best) {
      best = d;
      bestIndex = i;
      bestLocal = t;
    }
  }
  return fromComponentParam(bestLocal, bestIndex);
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::paramOf(const Entity* owner, const Point& point, const OdGeInterval* range,
                                               const OdGeTolerance& tol) const {
  if (!range) return paramOf(owner, point, tol);
  double t = 0.0;
  closestPointTo(owner, point, &t, range, tol);
  return t;
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::lengthBetween(double fromParam, double toParam, double) const {
  return toParam - fromParam;
}

template <class Traits>
double OdGeCompositeCurveImpl<Traits>::paramAtLength(double datumParam, double length, bool forward, double) const {
  return forward ? datumParam + length : datumParam - length;
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::getSplitCurves(double p, CurveImpl*& piece1, CurveImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  const double t = m_interval.tolerance();
  if ((m_interval.isBoundedBelow() && p < m_interval.lowerBound() - t) ||
      (m_interval.isBoundedAbove() && p > m_interval.upperBound() + t) || std::isnan(p))
    return;
  OdGeCompositeCurveImpl* a = copyComposite();
  OdGeCompositeCurveImpl* b = copyComposite();
  a->setInterval(OdGeInterval(m_interval.lowerBound(), p));
  b->setInterval(OdGeInterval(p, m_interval.upperBound()));
  piece1 = a;
  piece2 = b;
}

template <class Traits>
bool OdGeCompositeCurveImpl<Traits>::hasStartPoint(Point& point) const {
  if (m_components.isEmpty()) {
    point = Point::kOrigin;
    return true;
  }
  if (m_interval.lowerBound() == 0.0) return component(0).hasStartPoint(point);
  point = this->evalPoint(m_interval.lowerBound());
  return true;
}

template <class Traits>
bool OdGeCompositeCurveImpl<Traits>::hasEndPoint(Point& point) const {
  point = m_components.isEmpty() ? Point::kOrigin : this->evalPoint(m_interval.upperBound());
  return true;
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::evaluate(double param, int n, Vector* values) const {
  if (n > 2) throw OdError(eNotImplementedYet);
  if (!values) return;
  int index = -1;
  const double local = toComponentParam(param, index);
  if (index < 0) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  Vector v[3];
  component(index).evaluate(local, n, v);
  for (int i = 0; i <= n; ++i) values[i] = v[i];
  if (n >= 1) {
    const double L = values[1].normalizeGetLength(1e-300);
    if (n == 2 && L > 0.0 && finiteVector(values[1])) {
      const Vector& T = values[1];
      values[2] = (values[2] - T * values[2].dotProduct(T)) / (L * L);
    }
  }
}

template <class Traits>
void OdGeCompositeCurveImpl<Traits>::appendSamplePoints(double from, double to, double deviation, PointArray& points,
                                                        OdGeDoubleArray* params) const {
  const OdUInt32 pointEntry = points.size();
  const OdUInt32 paramEntry = params ? params->size() : 0;
  int i0 = -1, i1 = -1;
  const double l0 = toComponentParam(from, i0);
  const double l1 = toComponentParam(to, i1);
  if (i0 < 0 || i1 < 0) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  auto take = [&](int i, double a, double b) {
    OdGeDoubleArray local;
    component(i).appendSamplePoints(a, b, deviation, points, params ? &local : nullptr);
    if (params)
      for (double q : local) params->append(fromComponentParam(q, i));
  };
  const int n = static_cast<int>(m_components.size());
  if (i0 == i1) {
    if (to >= from) take(i0, l0, l1);
  } else {
    take(i0, l0, m_componentIntervals[i0].upperBound());
    if (i1 > i0) {
      for (int i = i0 + 1; i < i1; ++i)
        take(i, m_componentIntervals[i].lowerBound(), m_componentIntervals[i].upperBound());
    } else {
      for (int i = i0 + 1; i < n; ++i)
        take(i, m_componentIntervals[i].lowerBound(), m_componentIntervals[i].upperBound());
      for (int i = 0; i < i1; ++i) take(i, m_componentIntervals[i].lowerBound(), m_componentIntervals[i].upperBound());
    }
    take(i1, m_componentIntervals[i1].lowerBound(), l1);
  }
  // Points shared by neighbouring pieces (the joints) are kept once.
  for (OdUInt32 k = points.size(); k > pointEntry + 1; --k) {
    const OdUInt32 j = k - 1;
    if (points[j].isEqualTo(points[j - 1])) {
      points.removeAt(j);
      const OdUInt32 pj = j - pointEntry + paramEntry;
      if (params && pj < params->size()) params->removeAt(pj);
    }
  }
}

template class OdGeCompositeCurveImpl<OdGeCompositeCurve3dTraits>;
template class OdGeCompositeCurveImpl<OdGeCompositeCurve2dTraits>;
