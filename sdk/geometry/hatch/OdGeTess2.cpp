#include "sdk/geometry/hatch/internal/OdGeTess2.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OdGeTess2 {

OptimizedHolder::OptimizedHolder(size_t vertexBlock, size_t contourBlock) {
  m_vertices.blockSize = std::max<size_t>(vertexBlock, 16);
  m_contours.blockSize = std::max<size_t>(contourBlock, 16);
}

Vertex* OptimizedHolder::allocVertex() {
  return m_vertices.take();
}

Contour* OptimizedHolder::allocContour() {
  Contour* c = m_contours.take();
  *c = Contour{};
  c->holder = this;
  return c;
}

Contour* createContour(const void* points, bool points2d, MemoryHolder* holder) {
  Contour* c = holder->allocContour();
  c->holder = holder;
  c->points = points;
  c->geometryFlags = points2d ? 1u : 0u;
  return c;
}

Vertex* Contour::addVertex(int32_t pointIndex, int32_t userValue) {
  Vertex* v = holder->allocVertex();
  v->owner = this;
  v->pointIndex = pointIndex;
  v->userValue = userValue;
  if (!firstVertex) {
    v->next = v->prev = v;
    firstVertex = v;
  } else {
    Vertex* last = firstVertex->prev;
    v->prev = last;
    v->next = firstVertex;
    last->next = v;
    firstVertex->prev = v;
  }
  return v;
}

OdGePoint2d Contour::point(const Vertex* v) const {
  if (geometryFlags & 1u) return static_cast<const OdGePoint2d*>(points)[v->pointIndex];
  const OdGePoint3d& p = static_cast<const OdGePoint3d*>(points)[v->pointIndex];
  return OdGePoint2d(p.x, p.y);
}

size_t Contour::vertexCount() const {
  if (!firstVertex) return 0;
  size_t n = 0;
  const Vertex* v = firstVertex;
  do {
    ++n;
    v = v->next;
  } while (v != firstVertex);
  return n;
}

namespace {

double cross(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.x * b.y - a.y * b.x;
}
double area2(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c) {
  return cross(b - a, c - a);
}

OdGePoint2d pt(const Vertex* v) {
  return v->owner->point(v);
}

// A copy of v inserted just before `before` (in before's ring).
Vertex* insertCopyBefore(const Vertex* v, Vertex* before, int32_t userValue) {
  Contour* owner = before->owner;
  Vertex* c = owner->holder->allocVertex();
  c->owner = owner;
  c->pointIndex = v->pointIndex;
  c->userValue = userValue;
  c->prev = before->prev;
  c->next = before;
  before->prev->next = c;
  before->prev = c;
  return c;
}

double signedArea(const Contour* c) {
  if (!c->firstVertex) return 0.0;
  const OdGePoint2d o = pt(c->firstVertex);
  double a = 0.0;
  const Vertex* v = c->firstVertex;
  do {
    a += cross(pt(v) - o, pt(v->next) - o);
    v = v->next;
  } while (v != c->firstVertex);
  return a / 2;
}

double contourSize(const Contour* c) {
  if (!c || !c->firstVertex) return 0.0;
  double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double hi[2] = {-lo[0], -lo[1]};
  const Vertex* v = c->firstVertex;
  do {
    const OdGePoint2d p = pt(v);
    lo[0] = std::min(lo[0], p.x);
    lo[1] = std::min(lo[1], p.y);
    hi[0] = std::max(hi[0], p.x);
    hi[1] = std::max(hi[1], p.y);
    v = v->next;
  } while (v != c->firstVertex);
  return std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
}

// Reverses the ring; each user value stays with the edge it tags.
void reverseContour(Contour* c) {
  if (!c->firstVertex) return;
  std::vector<Vertex*> ring;
  Vertex* v = c->firstVertex;
  do {
    ring.push_back(v);
    v = v->next;
  } while (v != c->firstVertex);
  std::vector<int32_t> values(ring.size());
  for (size_t i = 0; i < ring.size(); ++i) values[i] = ring[(i + ring.size() - 1) % ring.size()]->userValue;
  for (size_t i = 0; i < ring.size(); ++i) {
    std::swap(ring[i]->next, ring[i]->prev);
    ring[i]->userValue = values[i];
  }
  c->orientationFlags ^= 1u;
}

void removeDuplicates(Contour* c, double tol) {
  if (!c->firstVertex || c->firstVertex->next == c->firstVertex) return;
  const OdGeTolerance t(tol, tol);
  Vertex* v = c->firstVertex;
  while (true) {
    Vertex* n = v->next;
    if (n == v) break;
    if (pt(v).isEqualTo(pt(n), t)) {
      if (n == c->firstVertex) {  // the end of the ring: the last vertex goes
        Vertex* p = v->prev;
        p->next = n;
        n->prev = p;
        c->holder->freeVertex(v);
        break;
      }
      v->next = n->next;
      n->next->prev = v;
      c->holder->freeVertex(n);
      continue;
    }
    v = n;
    if (v == c->firstVertex) break;
  }
}

struct Hit {
  double t;
  Vertex* edge;  // edge from edge to edge->next
};

void addSegmentHits(const OdGePoint2d& a, const OdGePoint2d& b, const Contour* c, const Vertex* skip1,
                    const Vertex* skip2, std::vector<Hit>& hits, bool strict) {
  if (!c->firstVertex) return;
  const OdGeVector2d d = b - a;
  Vertex* s = c->firstVertex;
  do {
    Vertex* n = s->next;
    const bool adjacent = s == skip1 || n == skip1 || s == skip2 || n == skip2;
    if (!adjacent) {
      const OdGePoint2d p = pt(s), q = pt(n);
      const OdGeVector2d e = q - p;
      const double den = cross(d, e);
      if (den != 0.0) {
        const double t = cross(p - a, e) / den;
        const double u = cross(p - a, d) / den;
        const bool inside = strict ? (t > 1e-12 && t < 1 - 1e-12 && u > 1e-12 && u < 1 - 1e-12)
                                   : (t > 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0);
        if (inside) hits.push_back(Hit{t, s});
      }
    }
    s = n;
  } while (s != c->firstVertex);
}

void sortHits(std::vector<Hit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
}

// True when p lies inside the corner of the ring at a (interior on the left).
bool isInCone(const Vertex* a, const OdGePoint2d& p) {
  const OdGePoint2d va = pt(a), a0 = pt(a->prev), a1 = pt(a->next);
  if (area2(va, a1, a0) >= 0.0) return area2(va, p, a0) > 0.0 && area2(p, va, a1) > 0.0;
  return !(area2(va, p, a1) >= 0.0 && area2(p, va, a0) >= 0.0);
}

enum class Mode { kOwn, kAll };

Vertex* findDiagonalPartner(Contour* list, Vertex* v, std::vector<Hit> hits, Mode mode, double tol) {
  double best = 1e300;
  const OdGePoint2d pv = pt(v);
  for (int guard = 0; guard < 10000; ++guard) {
    if (hits.empty()) return nullptr;
    Vertex* s = hits[0].edge;
    Vertex* n = s->next;
    if (mode == Mode::kAll && s->owner == v->owner) return nullptr;
    auto usable = [&](Vertex* e, bool isStart) {
      if (isStart ? e->prev == v : e->next == v) return false;
      if (e == v) return false;
      return isInCone(e, pv) && isInCone(v, pt(e));
    };
    Vertex* cand = nullptr;
    double d2 = 0.0;
    if (usable(s, true)) {
      cand = s;
      d2 = (pt(s) - pv).lengthSqrd();
    }
    if (usable(n, false)) {
      const double dn = (pt(n) - pv).lengthSqrd();
      if (!cand || dn <= d2) {
        cand = n;
        d2 = dn;
      }
    }
    if (!cand) {
      if (hits.size() < 2) return nullptr;
      Vertex* s2 = hits[1].edge;
      if (pt(s2).isEqualTo(pt(n), OdGeTolerance(0, 0)) && pt(s2->next).isEqualTo(pt(s), OdGeTolerance(0, 0))) {
        hits.erase(hits.begin());
        continue;
      }
      return nullptr;
    }
    if (!(d2 < best) || d2 <= tol) return nullptr;
    std::vector<Hit> crossings;
    const OdGePoint2d pc = pt(cand);
    if (mode == Mode::kOwn) {
      addSegmentHits(pv, pc, v->owner, v, cand, crossings, true);
    } else {
      for (Contour* c = list; c; c = c->nextContour) addSegmentHits(pv, pc, c, v, cand, crossings, true);
    }
    if (crossings.empty()) return cand;
    sortHits(crossings);
    hits.swap(crossings);
    best = d2;
  }
  return nullptr;
}

// Tests of a vertex for a cut; true with the ray target when it needs one.
bool needsCut(const Vertex* v, double size, double tol, OdGePoint2d& target) {
  const OdGePoint2d p = pt(v), pp = pt(v->prev), pn = pt(v->next);
  const OdGeVector2d in = p - pp, out = pn - p;
  if (in.lengthSqrd() <= tol * tol || out.lengthSqrd() <= tol * tol) return false;
  const double sine = cross(in, out) / (in.length() * out.length());
  if (sine > 0.1) return false;
  if (sine > 0.0 && (p - pp).dotProduct(p - pn) > 0.0) return false;
  const double reach = 1.1 * size;
  if (sine < -0.2) {
    OdGeVector2d bis = (p - pn) + (p - pp);
    const double len = bis.length();
    if (len == 0.0) return false;
    target = p + bis * (reach / len);
  } else {
    const OdGeVector2d d = p - pn;
    target = p + OdGeVector2d(d.y, -d.x) * (reach / d.length());
  }
  return std::isfinite(target.x) && std::isfinite(target.y);
}

void dropContour(Contour*& list, Contour* c) {
  for (Contour** link = &list; *link; link = &(*link)->nextContour) {
    if (*link == c) {
      *link = c->nextContour;
      c->nextContour = nullptr;
      return;
    }
  }
}

bool bridgeHoles(Contour* list, double size, double tol) {
  for (Contour* c = list; c; c = c->nextContour) removeDuplicates(c, tol);
  const double area = signedArea(list);
  if (std::fabs(area) <= tol * size) {
    list->workFlags |= kWorkDegenerateOrUnsplit;
    return false;
  }
  for (Contour* c = list; c; c = c->nextContour) {
    const double a = signedArea(c);
    const bool ccw = a >= 0.0;
    if (ccw)
      c->orientationFlags |= 1u;
    else
      c->orientationFlags &= ~1u;
    if ((c == list) != ccw) reverseContour(c);
  }
  Contour* hole = list->nextContour;
  bool retried = false;
  Vertex* start = hole ? hole->firstVertex : nullptr;
  int budget = 1000000;
  while (hole && --budget > 0) {
    if (!hole->firstVertex) {
      Contour* next = hole->nextContour;
      dropContour(list, hole);
      hole = next;
      retried = false;
      start = hole ? hole->firstVertex : nullptr;
      continue;
    }
    bool joined = false;
    bool restart = false;
    size_t lastCount = 0;
    Vertex* v = start;
    do {
      OdGePoint2d target;
      if (needsCut(v, size, tol, target)) {
        std::vector<Hit> hits;
        for (Contour* c = list; c; c = c->nextContour) addSegmentHits(pt(v), target, c, v, v, hits, false);
        sortHits(hits);
        lastCount = 0;
        if (!hits.empty()) {
          lastCount = 1;
          for (size_t i = 1; i < hits.size(); ++i)
            if (hits[i].edge->owner == hole) ++lastCount;
        }
        if (!hits.empty() && hits[0].edge->owner != hole) {
          Vertex* partner = findDiagonalPartner(list, v, hits, Mode::kAll, tol);
          if (partner) {
            Contour* other = partner->owner;
            if (other == list) {
              joinContours(list, partner, hole, v);
              Contour* next = hole->nextContour;
              dropContour(list, hole);
              hole = next;
              joined = true;
            } else {
              joinContours(hole, v, other, partner);
              dropContour(list, other);
              restart = true;
            }
            break;
          }
        }
      }
      v = v->next;
    } while (v != start);
    if (restart) {
      hole = list->nextContour;
      retried = false;
      start = hole ? hole->firstVertex : nullptr;
      continue;
    }
    if (joined) {
      retried = false;
      start = hole ? hole->firstVertex : nullptr;
      continue;
    }
    list->workFlags |= kWorkHoleNotBridged;
    if (lastCount % 2 == 1 && !retried) {
      reverseContour(hole);
      retried = true;
      start = hole->firstVertex->next;
      continue;
    }
    Contour* next = hole->nextContour;
    dropContour(list, hole);
    hole = next;
    retried = false;
    start = hole ? hole->firstVertex : nullptr;
  }
  return true;
}

bool isTwoOrThree(const Contour* c) {
  const Vertex* f = c->firstVertex;
  if (!f) return true;
  return f->next == f || f->next->next == f || f->next->next->next == f;
}

Contour* newContourAfter(Contour* c, Vertex* first) {
  Contour* n = createContour(c->points, (c->geometryFlags & 1u) != 0, c->holder);
  n->tolerance = c->tolerance;
  n->orientationFlags = c->orientationFlags;
  n->firstVertex = first;
  Vertex* v = first;
  do {
    v->owner = n;
    v = v->next;
  } while (v != first);
  n->nextContour = c->nextContour;
  c->nextContour = n;
  return n;
}

bool pointOnSegment(const OdGePoint2d& p, const OdGePoint2d& s, const OdGePoint2d& n, double& param) {
  const OdGeVector2d d = n - s;
  const double l2 = d.lengthSqrd();
  if (l2 == 0.0) return false;
  param = (p - s).dotProduct(d) / l2;
  const double tol = 1e-10;
  if (param < -tol / std::sqrt(l2) || param > 1 + tol / std::sqrt(l2)) return false;
  const OdGePoint2d foot = s + d * std::clamp(param, 0.0, 1.0);
  return foot.distanceTo(p) <= tol;
}

bool splitAtTouchingVertex(Contour* c) {
  Vertex* p = c->firstVertex;
  do {
    for (Vertex* s = p->next->next; s->next != p && s != p; s = s->next) {
      Vertex* n = s->next;
      double param = 0.0;
      if (!pointOnSegment(pt(p), pt(s), pt(n), param)) continue;
      c->workFlags &= ~kWorkDegenerateOrUnsplit;
      Vertex* q = n;
      if (std::fabs(param - 1.0) > 1e-10) q = insertCopyBefore(p, n, n->userValue);
      Vertex* pprev = p->prev;
      // Ring 1: p -> ... -> s -> p.  Ring 2: q -> ... -> p.prev -> q.
      s->next = p;
      p->prev = s;
      pprev->next = q;
      q->prev = pprev;
      c->firstVertex = pprev;
      Vertex* v = pprev;
      do {
        v->owner = c;
        v = v->next;
      } while (v != pprev);
      newContourAfter(c, p);
      return true;
    }
    p = p->next;
  } while (p != c->firstVertex);
  return false;
}

void splitIntoConvex(Contour* list, double size) {
  for (Contour* c = list; c; c = c->nextContour) {
    c->tolerance = list->tolerance;
    const double tol = c->tolerance;
    for (int guard = 0; guard < 1000000; ++guard) {
      if (isTwoOrThree(c)) break;
      bool split = false;
      Vertex* v = c->firstVertex;
      do {
        OdGePoint2d target;
        if (needsCut(v, size, tol, target)) {
          c->workFlags |= kWorkDegenerateOrUnsplit;
          std::vector<Hit> hits;
          addSegmentHits(pt(v), target, c, v, v, hits, false);
          sortHits(hits);
          Vertex* partner = findDiagonalPartner(list, v, hits, Mode::kOwn, tol);
          if (partner) {
            c->workFlags &= ~kWorkDegenerateOrUnsplit;
            Vertex* vc = insertCopyBefore(v, v, 0);
            Vertex* pc = insertCopyBefore(partner, partner, 0);
            // Ring of v: v -> ... -> p' -> v.  Other ring: partner -> ... -> v' -> partner.
            pc->next = v;
            v->prev = pc;
            vc->next = partner;
            partner->prev = vc;
            c->firstVertex = v;
            newContourAfter(c, partner);
            split = true;
            break;
          }
        }
        v = v->next;
      } while (v != c->firstVertex);
      if (split) continue;
      if ((c->workFlags & kWorkDegenerateOrUnsplit) && splitAtTouchingVertex(c)) continue;
      break;
    }
  }
}

Contour* copyList(Contour* first) {
  Contour* head = nullptr;
  Contour** link = &head;
  for (Contour* c = first; c; c = c->nextContour) {
    Contour* n = createContour(c->points, (c->geometryFlags & 1u) != 0, c->holder);
    n->orientationFlags = c->orientationFlags & 1u;
    if (c->firstVertex) {
      const Vertex* v = c->firstVertex;
      do {
        n->addVertex(v->pointIndex, v->userValue);
        v = v->next;
      } while (v != c->firstVertex);
    }
    *link = n;
    link = &n->nextContour;
  }
  return head;
}

}  // namespace

void joinContours(Contour* a, Vertex* va, Contour* b, Vertex* vb) {
  Vertex* ac = insertCopyBefore(va, va, 0);
  Vertex* bc = insertCopyBefore(vb, vb, 0);
  ac->next = vb;
  vb->prev = ac;
  bc->next = va;
  va->prev = bc;
  // The ring now runs vb -> ... -> bc -> va: all of B's vertices join A.
  for (Vertex* v = vb; v != va; v = v->next) v->owner = a;
  b->firstVertex = nullptr;
}

Contour* tessellateContours(Contour* first, uint32_t flags, double tolerance) {
  if (!first) return nullptr;
  if (flags & 1u) first = copyList(first);
  const double size = contourSize(first);
  double tol;
  if (tolerance < 0.0)
    tol = -tolerance;
  else if (tolerance > 0.0)
    tol = tolerance * size;
  else
    tol = 1e-9 * size;
  first->tolerance = tol;
  if (!(flags & 4u) && !bridgeHoles(first, size, tol)) return first;
  splitIntoConvex(first, size);
  return first;
}

}  // namespace OdGeTess2
