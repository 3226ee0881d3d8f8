// Contour preparation for triangulation and the triangulation built on it.
#include "sdk/geometry/base/OdGeTess.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"

namespace OdGeTess {

namespace {
double cross(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.x * b.y - a.y * b.x;
}

struct Hit {
  Vertex* node;
  double u;
};

Vertex* newNode(Contour* owner, int index, OdIntPtr value) {
  Vertex* v = new Vertex;
  v->owner = owner;
  v->index = index;
  v->value = value;
  v->next = v->prev = v;
  return v;
}

// Inserts a copy of v (same vertex) before v; the copy gets the given value.
Vertex* insertCopyBefore(Vertex* v, OdIntPtr value) {
  Vertex* c = newNode(v->owner, v->index, value);
  c->prev = v->prev;
  c->next = v;
  v->prev->next = c;
  v->prev = c;
  return c;
}

void freeRing(Vertex* head) {
  if (!head) return;
  Vertex* v = head->next;
  while (v != head) {
    Vertex* n = v->next;
    delete v;
    v = n;
  }
  delete head;
}
}  // namespace

Contour::Contour(const OdGePoint2d* vertices, int count) : m_p2d(vertices), m_count(count), m_flags(1) {}
Contour::Contour(const OdGePoint3d* vertices, int count) : m_p3d(vertices), m_count(count), m_flags(0) {}

Contour::~Contour() {
  freeRing(m_head);
  // Release the successors one by one, so that long chains do not recurse.
  ContourPtr next = m_next;
  m_next.release();
  while (!next.isNull() && next->referenceCount() == 1) {
    ContourPtr after = next->m_next;
    next->m_next.release();
    next = after;
  }
}

ContourPtr Contour::create(const OdGePoint2d* vertices, int count) {
  return OdRxObjectImpl<Contour>::createObject(vertices, count);
}

ContourPtr Contour::create(const OdGePoint3d* vertices, int count) {
  return OdRxObjectImpl<Contour>::createObject(vertices, count);
}

OdGePoint2d Contour::point(int index) const {
  if (index < 0 || index >= m_count) throw OdError_InvalidIndex();
  if (m_flags & 1) return m_p2d[index];
  return OdGePoint2d(m_p3d[index].x, m_p3d[index].y);
}

void Contour::appendVertex(int index, OdIntPtr value) {
  if (index < 0 || index >= m_count) throw OdError_InvalidIndex();
  Vertex* v = newNode(this, index, value);
  if (!m_head) {
    m_head = v;
    return;
  }
  v->prev = m_head->prev;
  v->next = m_head;
  m_head->prev->next = v;
  m_head->prev = v;
}

void Contour::reverse() {
  if (m_head) {
    // Each value moves to the node that now starts its edge.
    Vertex* v = m_head;
    OdIntPtr carried = m_head->prev->value;
    do {
      const OdIntPtr own = v->value;
      v->value = carried;
      carried = own;
      std::swap(v->next, v->prev);
      v = v->prev;  // the former next
    } while (v != m_head);
  }
  m_orientation ^= 1;
}

int Contour::vertexCount() const {
  if (!m_head) return 0;
  int n = 0;
  const Vertex* v = m_head;
  do {
    ++n;
    v = v->next;
  } while (v != m_head);
  return n;
}

double Contour::signedArea(bool relative) const {
  if (!m_head) return 0.0;
  const OdGePoint2d o = relative ? point(m_head) : OdGePoint2d();
  double sum = 0.0;
  const Vertex* v = m_head;
  do {
    const OdGePoint2d a = point(v) - o.asVector(), b = point(v->next) - o.asVector();
    sum += a.y * b.x - b.y * a.x;
    v = v->next;
  } while (v != m_head);
  return 0.5 * sum;
}

double Contour::areaTolerance(double x, bool relative) const {
  if (!m_head) return 0.0;
  const OdGePoint2d o = relative ? point(m_head) : OdGePoint2d();
  double sx = 0, sy = 0, mxx = 0, mxy = 0, mnx = 1e300, mny = 1e300;
  int n = 0;
  const Vertex* v = m_head;
  do {
    const OdGePoint2d p = point(v) - o.asVector();
    const double ax = std::fabs(p.x), ay = std::fabs(p.y);
    sx += ax;
    sy += ay;
    mxx = std::max(mxx, ax);
    mxy = std::max(mxy, ay);
    mnx = std::min(mnx, ax);
    mny = std::min(mny, ay);
    ++n;
    v = v->next;
  } while (v != m_head);
  const double m = std::max(mxx, mxy);
  const double eps = 2.220446049250313e-16;
  if (relative) {
    const double l = ((mxy - mny) + (mxx - mnx)) * n;
    return std::max(l * x, m * eps * l * 1000.0);
  }
  const double s = (mxx != m) ? sx : sy;
  return std::max((sx + sy) * x, s * eps * 2.0 * m);
}

// ---------------------------------------------------------------- the chain

class ChainWorker {
public:
  explicit ChainWorker(Contour* chain, double size) : m_chain(chain), m_size(size) {}

  double tol(const Contour* c) const { return c->m_tolerance; }

  void orient(Contour* c, double x) {
    if (c->isDegenerateRing() && c->vertexCount() < 3) {
      c->m_state |= Contour::kDegenerate;
      return;
    }
    double a = c->signedArea(false);
    if (std::fabs(a) > c->areaTolerance(x, false)) {
      c->m_orientation = a >= 0.0 ? 1 : 0;
      return;
    }
    a = c->signedArea(true);
    if (std::fabs(a) > c->areaTolerance(x, true)) {
      c->m_orientation = a >= 0.0 ? 1 : 0;
      return;
    }
    c->m_state |= Contour::kDegenerate;
  }

  void removeRepeats(Contour* c) {
    if (!c->m_head) return;
    const OdGeTolerance t(tol(c), tol(c));
    bool changed = true;
    while (changed && c->m_head) {
      changed = false;
      Vertex* v = c->m_head;
      do {
        Vertex* n = v->next;
        if (c->point(v).isEqualTo(c->point(n), t)) {
          if (n == v) {  // a single vertex repeats itself
            delete v;
            c->m_head = nullptr;
            return;
          }
          v->next = n->next;
          n->next->prev = v;
          if (c->m_head == n) c->m_head = v;
          delete n;
          changed = true;
          break;
        }
        v = n;
      } while (v != c->m_head);
    }
  }

  static bool segmentCrossesEdge(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d,
                                 double l, double t2, double& u) {
    const OdGeVector2d ab = b - a, ac = c - a, cd = d - c;
    auto endRule = [&](double uu) {
      if (uu < 0.0) return uu * uu * l <= t2;
      if (uu < 1.0) return (1.0 - uu) * (1.0 - uu) * l > t2;
      return false;
    };
    const double g = cross(ab, ac);
    if (g * g <= t2) {
      u = ac.dotProduct(ab) / l;
      return endRule(u);
    }
    const double f = cross(cd, ab);
    if (f * f <= t2) return false;
    const double s = g / f;
    const double cd2 = cd.lengthSqrd();
    if (s >= 0.0) {
      if (!(s < 1.0 && (1.0 - s) * (1.0 - s) * cd2 > t2)) return false;
    } else {
      if (!(s * s * cd2 <= t2)) return false;
    }
    u = cross(cd, c - a) / f;
    return endRule(u);
  }

  bool findCrossings(Contour* c, const OdGePoint2d& a, const OdGePoint2d& b, int excl1, int excl2,
                     std::vector<Hit>& hits, bool wholeChain) {
    hits.clear();
    hits.reserve(30);
    const double t = tol(c), t2 = t * t;
    const double l = (b - a).lengthSqrd();
    if (!(l > 0.0)) return false;
    const double minX = std::min(a.x, b.x) - t, maxX = std::max(a.x, b.x) + t;
    const double minY = std::min(a.y, b.y) - t, maxY = std::max(a.y, b.y) + t;
    for (Contour* k = wholeChain ? m_chain : c; k; k = wholeChain ? k->next() : nullptr) {
      if (!k->m_head) continue;
      Vertex* v = k->m_head;
      do {
        Vertex* w = v->next;
        if (v->index != excl1 && v->index != excl2 && w->index != excl1 && w->index != excl2) {
          const OdGePoint2d p = k->point(v), q = k->point(w);
          if (!(std::max(p.x, q.x) < minX || std::min(p.x, q.x) > maxX || std::max(p.y, q.y) < minY ||
                std::min(p.y, q.y) > maxY)) {
            double u = 0.0;
            if (segmentCrossesEdge(a, b, p, q, l, t2, u)) hits.push_back(Hit{v, u});
          }
        }
        v = w;
      } while (v != k->m_head);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.u < y.u; });
    return !hits.empty();
  }

  static bool seesVertex(const Vertex* p, const OdGePoint2d& g) {
    const Contour* c = p->owner;
    const OdGePoint2d pp = c->point(p), pv = c->point(p->prev), pn = c->point(p->next);
    const double k = cross(pp - pv, pp - pn);
    const double a = cross(pp - pv, pp - g), b = cross(pp - g, pp - pn);
    if (k >= 0.0) return a > 0.0 && b > 0.0;
    return !(a <= 0.0 && b <= 0.0);
  }

  Vertex* chooseDiagonal(Vertex* p, std::vector<Hit> hits, bool across) {
    Contour* c = p->owner;
    const double t = tol(c);
    const OdGePoint2d pp = c->point(p);
    double best = 1e300;
    for (int guard = 0; guard < 100000; ++guard) {
      if (hits.empty()) return nullptr;
      Vertex* e0 = hits[0].node;
      Vertex* ends[2] = {e0, e0->next};
      Vertex* cand = nullptr;
      double cd = 1e300;
      for (Vertex* x : ends) {
        if (x == p || x == p->next || x == p->prev || x->index == p->index) continue;
        const OdGePoint2d xp = x->owner->point(x);
        if (seesVertex(p, xp) && seesVertex(x, pp)) {
          const double d = (xp - pp).lengthSqrd();
          if (d < cd) {
            cd = d;
            cand = x;
          }
        }
      }
      if (!cand) {
        if (hits.size() >= 2 && hits[0].node == hits[1].node) {
          hits.erase(hits.begin());
          continue;
        }
        return nullptr;
      }
      if (!(cd < best) || cd <= t * t) return nullptr;
      best = cd;
      std::vector<Hit> next;
      if (!findCrossings(c, pp, cand->owner->point(cand), p->index, cand->index, next, across)) return cand;
      hits.swap(next);
    }
    return nullptr;
  }

  // Whether a vertex needs a diagonal, and the probe direction from it.
  bool probeOf(Contour* c, Vertex* h, OdGePoint2d& end) {
    const double t = tol(c);
    const OdGeVector2d d1 = c->point(h) - c->point(h->prev);
    const OdGeVector2d d2 = c->point(h) - c->point(h->next);
    const double l1 = d1.length(), l2 = d2.length();
    if (!(l1 > t) || !(l2 > t)) return false;
    const double s = cross(d1, d2) / (l1 * l2);
    if (!(s <= 0.1) || (s > 0.0 && d1.dotProduct(d2) > 0.0)) return false;
    OdGeVector2d dir;
    const OdGeVector2d bis = d1 + d2;
    if (s < -0.2 && bis.length() > 0.0)
      dir = bis / bis.length();
    else
      dir = OdGeVector2d(d1.y, -d1.x) / l1;
    end = c->point(h) + dir * (1.1 * m_size);
    return true;
  }

  void unlinkContour(Contour* c) {
    for (Contour* k = m_chain; k; k = k->next()) {
      if (k->next() == c) {
        ContourPtr keep(c);
        k->m_next = c->m_next;
        c->m_next.release();
        return;
      }
    }
  }

  void mergeHole(Contour* hole, Vertex* h, Vertex* m) {
    Contour* outer = m->owner;
    Vertex* mc = insertCopyBefore(m, 0);
    Vertex* hc = insertCopyBefore(h, 0);
    // M' → h … around the hole … h' → M.
    mc->next = h;
    h->prev = mc;
    hc->next = m;
    m->prev = hc;
    Vertex* v = h;
    do {
      v->owner = outer;
      v = v->next;
    } while (v != m);
    hole->m_head = nullptr;
    unlinkContour(hole);
  }

  int countHitsOn(const std::vector<Hit>& hits, const Contour* c) {
    int n = 0;
    for (const Hit& x : hits)
      if (x.node->owner == c) ++n;
    return n;
  }

  bool normalize() {
    for (Contour* c = m_chain; c; c = c->next()) removeRepeats(c);
    Contour* outer = m_chain;
    orient(outer, tol(outer));
    if (outer->m_state & Contour::kDegenerate) return false;
    if (!outer->orientation()) outer->reverse();
    // Holes: A < 0. A hole without area removes nothing and is dropped.
    for (Contour* c = outer->next(); c;) {
      Contour* next = c->next();
      orient(c, tol(c));
      if (c->m_state & Contour::kDegenerate) {
        freeRing(c->m_head);
        c->m_head = nullptr;
        unlinkContour(c);
      } else if (c->orientation()) {
        c->reverse();
      }
      c = next;
    }
    // Bridge each hole.
    for (Contour* hole = outer->next(); hole;) {
      Contour* nextHole = hole->next();
      bool bridged = false;
      for (int attempt = 0; attempt < 2 && !bridged; ++attempt) {
        std::vector<Hit> lastHits;
        Vertex* h = hole->m_head;
        if (!h) break;
        do {
          OdGePoint2d end;
          if (probeOf(hole, h, end)) {
            std::vector<Hit> hits;
            findCrossings(hole, hole->point(h), end, h->index, -1, hits, true);
            lastHits = hits;
            if (!hits.empty() && hits[0].node->owner != hole) {
              if (Vertex* m = chooseDiagonal(h, hits, true)) {
                mergeHole(hole, h, m);
                bridged = true;
                break;
              }
            }
          }
          h = h->next;
        } while (h != hole->m_head);
        if (!bridged) {
          outer->m_state |= Contour::kHoleNotBridged;
          if (attempt == 0 && countHitsOn(lastHits, hole) % 2 == 1) {
            hole->reverse();
            continue;
          }
          freeRing(hole->m_head);
          hole->m_head = nullptr;
          unlinkContour(hole);
          break;
        }
      }
      hole = nextHole;
    }
    return true;
  }

  Contour* newContourLike(Contour* c) {
    ContourPtr n = c->m_p2d ? Contour::create(c->m_p2d, c->m_count) : Contour::create(c->m_p3d, c->m_count);
    n->m_tolerance = c->m_tolerance;
    n->m_orientation = c->m_orientation;
    n->m_next = c->m_next;
    c->m_next = n;
    return n.get();
  }

  void adopt(Contour* n, Vertex* start) {
    n->m_head = start;
    Vertex* v = start;
    do {
      v->owner = n;
      v = v->next;
    } while (v != start);
  }

  void split(Contour* c, Vertex* h, Vertex* m) {
    Vertex* hc = insertCopyBefore(h, 0);
    Vertex* mc = insertCopyBefore(m, 0);
    mc->next = h;
    h->prev = mc;
    hc->next = m;
    m->prev = hc;
    c->m_head = h;
    adopt(newContourLike(c), m);
  }

  bool splitAtTouchingVertex(Contour* c) {
    const double tp = odGeGlobalTolerance.pointTolerance();
    Vertex* p = c->m_head;
    do {
      const OdGePoint2d pp = c->point(p);
      // Edges S→T that do not touch P (nor start at its successor, whose
      // start would only repeat P).
      for (Vertex* s = p->next->next; s != p && s->next != p; s = s->next) {
        Vertex* t = s->next;
        const OdGePoint2d sp = c->point(s), tq = c->point(t);
        const OdGeVector2d st = tq - sp;
        const double l = st.lengthSqrd();
        if (!(l > 0.0)) continue;
        const double u = (pp - sp).dotProduct(st) / l;
        if (u < 0.0 || u > 1.0) continue;
        if (!((pp - (sp + st * u)).length() <= tp)) continue;
        // The ring is cut between P and the touching point X: one contour
        // runs P … A (closed A→P), the other X … P's predecessor.
        Vertex* a = s;
        Vertex* x = t;
        if (u <= 1e-10) {
          a = s->prev;
          x = s;
        } else if (std::fabs(u - 1.0) > 1e-10) {
          x = newNode(c, p->index, s->value);
          x->prev = s;
          x->next = t;
          s->next = x;
          t->prev = x;
        }
        if (a == p) continue;
        Vertex* pPrev = p->prev;
        a->next = p;
        p->prev = a;
        pPrev->next = x;
        x->prev = pPrev;
        c->m_head = p;
        c->m_state &= ~Contour::kDegenerate;
        adopt(newContourLike(c), x);
        return true;
      }
      p = p->next;
    } while (p != c->m_head);
    return false;
  }

  void splitAll() {
    int vertices = 0;
    for (Contour* c = m_chain; c; c = c->next()) vertices += c->vertexCount();
    // Splits and touching cuts are bounded: the contour tolerance and the
    // fixed touching test may disagree and keep cutting.
    int budget = 4 * vertices + 16;
    for (Contour* c = m_chain; c; c = c->next()) {
      for (;;) {
        if (!c->m_head || c->isDegenerateRing() || c->isTriangleRing()) break;
        bool changed = false, didSplit = false;
        Vertex* h = c->m_head;
        do {
          OdGePoint2d end;
          if (probeOf(c, h, end)) {
            changed = true;
            std::vector<Hit> hits;
            findCrossings(c, c->point(h), end, h->index, -1, hits, false);
            if (Vertex* m = chooseDiagonal(h, hits, false)) {
              if (budget-- <= 0) {
                c->m_state |= Contour::kDegenerate;
                return;
              }
              split(c, h, m);
              didSplit = true;
              break;
            }
          }
          h = h->next;
        } while (h != c->m_head);
        if (didSplit) continue;
        if (changed) {
          c->m_state |= Contour::kDegenerate;
          if (budget-- > 0 && splitAtTouchingVertex(c)) continue;
        }
        break;
      }
    }
  }

private:
  Contour* m_chain;
  double m_size;
};

ContourPtr Contour::prepareContours(Contour* chain, int flags, double tolerance) {
  if (!chain) return ContourPtr();
  ContourPtr work(chain);
  if (flags & 1) {
    // A deep copy: every contour and its ring.
    ContourPtr first, last;
    for (Contour* c = chain; c; c = c->next()) {
      ContourPtr n = c->m_p2d ? create(c->m_p2d, c->m_count) : create(c->m_p3d, c->m_count);
      n->m_orientation = c->m_orientation;
      if (c->m_head) {
        const Vertex* v = c->m_head;
        do {
          n->appendVertex(v->index, v->value);
          v = v->next;
        } while (v != c->m_head);
      }
      if (last.isNull())
        first = n;
      else
        last->m_next = n;
      last = n;
    }
    work = first;
  }
  // The size of the given first contour.
  OdGePoint2d mn(1e300, 1e300), mx(-1e300, -1e300);
  if (chain->m_head) {
    const Vertex* v = chain->m_head;
    do {
      const OdGePoint2d p = chain->point(v);
      mn.set(std::min(mn.x, p.x), std::min(mn.y, p.y));
      mx.set(std::max(mx.x, p.x), std::max(mx.y, p.y));
      v = v->next;
    } while (v != chain->m_head);
  }
  const double size = chain->m_head ? (mx - mn).length() : 0.0;
  double t = tolerance < 0.0 ? -tolerance : (tolerance > 0.0 ? tolerance * size : 1e-9 * size);
  // One tolerance for the whole chain, copies and holes included.
  chain->m_tolerance = t;
  for (Contour* c = work.get(); c; c = c->next()) c->m_tolerance = t;
  ChainWorker worker(work.get(), size);
  if ((flags & 4) || worker.normalize()) worker.splitAll();
  return work;
}

}  // namespace OdGeTess

using OdGeTess::Contour;
using OdGeTess::ContourPtr;
using OdGeTess::Vertex;

bool odGeTessTriangulate(const OdGePoint2dArray& vertices, const OdArray<OdArray<int>>& contours,
                         OdArray<int>& triangles, double tolerance) {
  if (contours.isEmpty()) return true;
  const int count = static_cast<int>(vertices.size());
  ContourPtr chain, last;
  for (unsigned int i = 0; i < contours.size(); ++i) {
    ContourPtr c = Contour::create(vertices.getPtr(), count);
    const OdArray<int>& idx = contours[i];
    for (unsigned int k = 0; k < idx.size(); ++k) c->appendVertex(idx[k]);
    if (last.isNull())
      chain = c;
    else
      last->setNext(c.get());
    last = c;
  }
  ContourPtr result = Contour::prepareContours(chain.get(), 0, tolerance);
  bool ok = true;
  for (Contour* c = result.get(); c; c = c->next()) {
    if (c->state() & (Contour::kDegenerate | Contour::kHoleNotBridged)) ok = false;
    Vertex* h = c->head();
    if (!h || c->isDegenerateRing()) continue;
    for (Vertex* v = h->next; v->next != h; v = v->next) {
      triangles.append(h->index);
      triangles.append(v->index);
      triangles.append(v->next->index);
    }
  }
  return ok;
}

int odGeTriangulatePolygon2d(const OdGePoint2d* points, int count, OdArray<int>& faces, OdArray<OdGePoint3d>& out,
                             const OdGeMatrix3d& matrix) {
  if (!points || count < 3) return 0;
  double m = 0.0;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return 0;
    m = std::max(m, std::max(std::fabs(points[i].x), std::fabs(points[i].y)));
  }
  int e = 0;
  std::frexp(m, &e);
  const double s = m == 0.0 ? 1.0 : std::ldexp(1.0, 50 - e);
  ClipperLib::Path path;
  for (int i = 0; i < count; ++i)
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(points[i].x * s)),
                      static_cast<ClipperLib::cInt>(std::llround(points[i].y * s)));
  ClipperLib::PolyTree tree;
  try {
    ClipperLib::Clipper clipper;
    clipper.AddPath(path, ClipperLib::ptSubject, true);
    if (!clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) return 0;
  } catch (const ClipperLib::clipperException&) {
    return 0;
  }
  int triangles = 0;
  // Every outer contour with its holes.
  std::vector<const ClipperLib::PolyNode*> outers;
  for (const ClipperLib::PolyNode* n = tree.GetFirst(); n; n = n->GetNext())
    if (!n->IsHole()) outers.push_back(n);
  for (const ClipperLib::PolyNode* outer : outers) {
    OdGePoint2dArray verts;
    OdArray<OdArray<int>> contours;
    auto addContour = [&](const ClipperLib::Path& p) {
      OdArray<int> idx;
      for (const ClipperLib::IntPoint& q : p) {
        idx.append(static_cast<int>(verts.size()));
        verts.append(OdGePoint2d(static_cast<double>(q.X) / s, static_cast<double>(q.Y) / s));
      }
      contours.append(idx);
    };
    addContour(outer->Contour);
    for (const ClipperLib::PolyNode* hole : outer->Childs) addContour(hole->Contour);
    OdArray<int> tri;
    odGeTessTriangulate(verts, contours, tri, 0.0);
    const int base = static_cast<int>(out.size());
    for (unsigned int i = 0; i < verts.size(); ++i) {
      OdGePoint3d p(verts[i].x, verts[i].y, 0.0);
      out.append(p.transformBy(matrix));
    }
    for (unsigned int i = 0; i + 2 < tri.size(); i += 3) {
      faces.append(3);
      faces.append(base + tri[i]);
      faces.append(base + tri[i + 1]);
      faces.append(base + tri[i + 2]);
      ++triangles;
    }
  }
  return triangles;
}
