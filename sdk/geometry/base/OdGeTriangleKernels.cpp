// Triangle crossing, intersection points, distances and penetration depth.
#include "sdk/geometry/base/OdGeTriangleKernels.h"

#include <cmath>

namespace {
const double kZeroDist = 1e-12;

struct P2 {
  double x, y;
};
P2 proj(const OdGePoint3d& p, int i0, int i1) {
  return P2{p[static_cast<unsigned int>(i0)], p[static_cast<unsigned int>(i1)]};
}

double snapZero(double v) {
  return std::fabs(v) < kZeroDist ? 0.0 : v;
}

// Edge value of segment AB against triangle edge PQ: 0 collinear, 1 crossing, −1.
int edgeValue(const P2& a0, const P2& b0, const P2& p, const P2& q, bool collinearCase) {
  const P2 a{b0.x - a0.x, b0.y - a0.y};
  const P2 b{p.x - q.x, p.y - q.y};
  const P2 c{a0.x - p.x, a0.y - p.y};
  const double f = a.y * b.x - a.x * b.y;
  const double g = c.x * b.y - c.y * b.x;
  if (collinearCase && std::fabs(f) < 1e-10 && std::fabs(g) < 1e-10) return 0;
  if ((f > 0 && g >= 0 && g <= f) || (f < 0 && g <= 0 && g >= f)) {
    const double h = a.x * c.y - a.y * c.x;
    if (f > 0) {
      if (h >= 0 && h <= f) return 1;
    } else {
      if (h <= 0 && h >= f) return 1;
    }
  }
  return -1;
}

// One interval of the interval-overlap method: the triangle's vertex alone on
// its side of the other plane is v0; the interval ends on the line and the 3d
// points where the edges from v0 cross the other plane.
void isect(const OdGePoint3d& vtx0, const OdGePoint3d& vtx1, const OdGePoint3d& vtx2, double vv0, double vv1,
           double vv2, double d0, double d1, double d2, double& i0, double& i1, OdGePoint3d& p0, OdGePoint3d& p1) {
  double t = d0 / (d0 - d1);
  i0 = vv0 + (vv1 - vv0) * t;
  p0 = vtx0 + (vtx1 - vtx0) * t;
  t = d0 / (d0 - d2);
  i1 = vv0 + (vv2 - vv0) * t;
  p1 = vtx0 + (vtx2 - vtx0) * t;
}

// Returns false when the triangle lies in the other plane (all distances 0).
bool computeInterval(const OdGePoint3d* v, const double* vv, const double* d, double& i0, double& i1, OdGePoint3d& p0,
                     OdGePoint3d& p1) {
  const double d0d1 = d[0] * d[1], d0d2 = d[0] * d[2];
  if (d0d1 > 0.0)
    isect(v[2], v[0], v[1], vv[2], vv[0], vv[1], d[2], d[0], d[1], i0, i1, p0, p1);
  else if (d0d2 > 0.0)
    isect(v[1], v[0], v[2], vv[1], vv[0], vv[2], d[1], d[0], d[2], i0, i1, p0, p1);
  else if (d[1] * d[2] > 0.0 || d[0] != 0.0)
    isect(v[0], v[1], v[2], vv[0], vv[1], vv[2], d[0], d[1], d[2], i0, i1, p0, p1);
  else if (d[1] != 0.0)
    isect(v[1], v[0], v[2], vv[1], vv[0], vv[2], d[1], d[0], d[2], i0, i1, p0, p1);
  else if (d[2] != 0.0)
    isect(v[2], v[0], v[1], vv[2], vv[0], vv[1], d[2], d[0], d[1], i0, i1, p0, p1);
  else
    return false;
  return true;
}

bool strictlyStraddles(const double* d) {
  int zeros = 0, pos = 0, neg = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0)
      ++zeros;
    else if (d[i] > 0.0)
      ++pos;
    else
      ++neg;
  }
  return zeros <= 1 && pos >= 1 && neg >= 1;
}

double paramOnSegment(const OdGePoint3d& x, const OdGePoint3d& a, const OdGePoint3d& b) {
  const OdGeVector3d ab = b - a;
  const double l = ab.lengthSqrd();
  if (l == 0.0) return 0.0;
  return (x - a).dotProduct(ab) / l;
}

double clamp01(double v) {
  return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}
}  // namespace

void odGeTrianglePlane(const OdGePoint3d* tri, OdGeVector3d& normal, double& d) {
  normal = (tri[1] - tri[0]).crossProduct(tri[2] - tri[0]).normal(OdGeTolerance(1e-10, 1e-10));
  d = -normal.dotProduct(tri[0].asVector());
}

void odGeProjectionAxes(const OdGeVector3d& n, int& i0, int& i1) {
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax > ay) {
    if (ax > az) {
      i0 = 1;
      i1 = 2;
    } else {
      i0 = 0;
      i1 = 1;
    }
  } else if (az > ay) {
    i0 = 0;
    i1 = 1;
  } else {
    i0 = 0;
    i1 = 2;
  }
}

int odGeEdgeTriangleEdgesClassify(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d* tri, int i0, int i1,
                                  int* opposite) {
  const P2 pa = proj(a, i0, i1), pb = proj(b, i0, i1);
  const P2 t[3] = {proj(tri[0], i0, i1), proj(tri[1], i0, i1), proj(tri[2], i0, i1)};
  const int opp[3] = {2, 0, 1};
  bool anyZero = false, anyOne = false;
  for (int e = 0; e < 3; ++e) {
    const int v = edgeValue(pa, pb, t[e], t[(e + 1) % 3], true);
    if (v == 0) {
      if (!anyZero && opposite) *opposite = opp[e];
      anyZero = true;
    } else if (v == 1) {
      anyOne = true;
    }
  }
  return anyZero ? 0 : (anyOne ? 1 : -1);
}

bool odGeEdgeAgainstTriangleEdges(const OdGePoint3d& v0, const OdGePoint3d& v1, const OdGePoint3d* tri, int i0,
                                  int i1) {
  const P2 pa = proj(v0, i0, i1), pb = proj(v1, i0, i1);
  for (int e = 0; e < 3; ++e)
    if (edgeValue(pa, pb, proj(tri[e], i0, i1), proj(tri[(e + 1) % 3], i0, i1), false) == 1) return true;
  return false;
}

bool odGePointInTriangleProjected(const OdGePoint3d& p, const OdGePoint3d* tri, int i0, int i1) {
  const P2 v = proj(p, i0, i1);
  double d[3];
  for (int e = 0; e < 3; ++e) {
    const P2 u0 = proj(tri[e], i0, i1), u1 = proj(tri[(e + 1) % 3], i0, i1);
    const double a = u1.y - u0.y, b = -(u1.x - u0.x);
    const double c = -a * u0.x - b * u0.y;
    d[e] = a * v.x + b * v.y + c;
  }
  return d[0] * d[1] > 0.0 && d[0] * d[2] > 0.0;
}

int odGeCoplanarTrianglesClassify(const OdGeVector3d& normal, const OdGePoint3d* a, const OdGePoint3d* b,
                                  bool maySwap) {
  int i0 = 0, i1 = 1;
  odGeProjectionAxes(normal, i0, i1);
  int z = 0, c = 0, opposite = -1;
  for (int e = 0; e < 3; ++e) {
    int opp = -1;
    const int v = odGeEdgeTriangleEdgesClassify(a[e], a[(e + 1) % 3], b, i0, i1, &opp);
    if (v == 0) {
      ++z;
      opposite = opp;
    } else if (v == 1) {
      ++c;
    }
  }
  if (z > 1) return 0;
  if (z == 1) {
    const OdGePoint3d& vb = b[opposite];
    if (c == 0) return odGePointInTriangleProjected(vb, a, i0, i1) ? 1 : 0;
    if (c == 2) {
      if (odGePointInTriangleProjected(vb, a, i0, i1)) return 1;
      for (int k = 0; k < 3; ++k) {
        if (k == opposite) continue;
        bool shared = false;
        for (int m = 0; m < 3 && !shared; ++m) shared = b[k].isEqualTo(a[m]);
        if (!shared) return 1;
      }
      return 0;
    }
    if (maySwap) return odGeCoplanarTrianglesClassify(normal, b, a, false);
    return 0;
  }
  if (c == 1 || c == 3) return 1;
  if (c == 2) {
    for (int k = 0; k < 3; ++k)
      for (int m = 0; m < 3; ++m)
        if (a[k].isEqualTo(b[m])) return 0;
    return 1;
  }
  return (odGePointInTriangleProjected(a[0], b, i0, i1) || odGePointInTriangleProjected(b[0], a, i0, i1)) ? 1 : -1;
}

int odGeTriTriIntersect(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeVector3d& nA, double dA,
                        const OdGeVector3d& nB, double dB, bool& coplanar, OdGePoint3d* x1, OdGePoint3d* x2,
                        bool exactCoplanar) {
  coplanar = false;
  double dv[3], du[3];
  for (int i = 0; i < 3; ++i) dv[i] = snapZero(nA.dotProduct(b[i].asVector()) + dA);
  if (dv[0] * dv[1] > 0.0 && dv[0] * dv[2] > 0.0) return -1;
  for (int i = 0; i < 3; ++i) du[i] = snapZero(nB.dotProduct(a[i].asVector()) + dB);
  if (du[0] * du[1] > 0.0 && du[0] * du[2] > 0.0) return -1;

  const OdGeVector3d dir = nA.crossProduct(nB);
  const double mx = std::fabs(dir.x), my = std::fabs(dir.y), mz = std::fabs(dir.z);
  unsigned int index = 0;
  if (mz > mx && mz > my)
    index = 2;
  else if (my > mx)
    index = 1;
  const double up[3] = {a[0][index], a[1][index], a[2][index]};
  const double vp[3] = {b[0][index], b[1][index], b[2][index]};

  double ia[2], ib[2];
  OdGePoint3d pa[2], pb[2];
  if (!computeInterval(a, up, du, ia[0], ia[1], pa[0], pa[1]) ||
      !computeInterval(b, vp, dv, ib[0], ib[1], pb[0], pb[1])) {
    coplanar = true;
    if (exactCoplanar) return odGeCoplanarTrianglesClassify(nA, a, b, true);
    int i0 = 0, i1 = 1;
    odGeProjectionAxes(nA, i0, i1);
    for (int e = 0; e < 3; ++e)
      if (odGeEdgeAgainstTriangleEdges(a[e], a[(e + 1) % 3], b, i0, i1)) return 1;
    if (odGePointInTriangleProjected(a[0], b, i0, i1) || odGePointInTriangleProjected(b[0], a, i0, i1)) return 1;
    return -1;
  }
  if (ia[0] > ia[1]) {
    std::swap(ia[0], ia[1]);
    std::swap(pa[0], pa[1]);
  }
  if (ib[0] > ib[1]) {
    std::swap(ib[0], ib[1]);
    std::swap(pb[0], pb[1]);
  }
  if (ia[1] < ib[0] || ib[1] < ia[0]) return -1;

  const int result = (strictlyStraddles(du) && strictlyStraddles(dv)) ? 1 : 0;
  if (x1 && x2) {
    *x1 = ib[0] < ia[0] ? pa[0] : pb[0];
    *x2 = ib[1] < ia[1] ? pb[1] : pa[1];
    if (result == 1 && x1->isEqualTo(*x2)) return 0;
  }
  return result;
}

bool odGeParamsAtEnds(double s, double t, const OdGeTolerance& tol) {
  const double p = tol.pointTolerance();
  auto atEnd = [p](double v) { return std::fabs(v) <= p || std::fabs(v - 1.0) <= p; };
  return atEnd(s) && atEnd(t);
}

bool odGePointInTriangle3d(const OdGePoint3d* tri, const OdGePoint3d& x, const OdGeTolerance& tol,
                           const OdGeVector3d* nIn, const double* dIn, bool mustLieInPlane) {
  const double tp = tol.pointTolerance();
  OdGeVector3d n;
  double d = 0.0;
  if (nIn && dIn) {
    n = *nIn;
    d = *dIn;
  } else {
    odGeTrianglePlane(tri, n, d);
  }
  if (mustLieInPlane && std::fabs(n.dotProduct(x.asVector()) + d) > tp) return false;
  auto onEdge = [&](const OdGePoint3d& p, const OdGePoint3d& q) {
    const double u = paramOnSegment(x, p, q);
    return u >= -tp && u <= 1.0 + tp;
  };
  const double c0 = n.dotProduct((tri[0] - x).crossProduct(tri[1] - x));
  if (std::fabs(c0) < tp) return onEdge(tri[0], tri[1]);
  const double c2 = n.dotProduct((tri[2] - x).crossProduct(tri[0] - x));
  if (std::fabs(c2) < tp) return onEdge(tri[2], tri[0]);
  if (c0 * c2 < 0.0) return false;
  const double c1 = n.dotProduct((tri[1] - x).crossProduct(tri[2] - x));
  if (std::fabs(c1) < tp) return onEdge(tri[1], tri[2]);
  return !(c1 * c2 < 0.0);
}

int odGeSegmentTriangleIntersect(const OdGePoint3d* tri, const OdGePoint3d& s, const OdGePoint3d& e,
                                 const OdGeTolerance& tol, OdGePoint3d& point, double& param, const OdGeVector3d* nIn,
                                 const double* dIn) {
  const double tp = tol.pointTolerance();
  OdGeVector3d n;
  double d = 0.0;
  if (nIn && dIn) {
    n = *nIn;
    d = *dIn;
  } else {
    odGeTrianglePlane(tri, n, d);
  }
  const double en = n.dotProduct(e - s);
  if (!(std::fabs(en) >= tp)) return 0;  // parallel (or not a number)
  const double ns = n.dotProduct(s.asVector());
  double t;
  if (std::fabs(ns + d) < tp)
    t = 0.0;
  else if (std::fabs(ns + en + d) < tp)
    t = 1.0;
  else
    t = (-ns - d) / en;
  if (!(t > -tp && t < 1.0 + tp)) return 0;
  OdGePoint3d x;
  if (std::fabs(t) < tp)
    x = s;
  else if (std::fabs(1.0 - t) < tp)
    x = e;
  else
    x = s + (e - s) * t;
  if (!odGePointInTriangle3d(tri, x, tol, &n, &d, false)) return 0;
  point = x;
  param = t;
  return 1;
}

int odGeTriangleIntersectionPoints(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeTolerance& tol,
                                   OdGePoint3d& p1, OdGePoint3d& p2, const OdGeVector3d* nAIn, const double* dAIn,
                                   const OdGeVector3d* nBIn, const double* dBIn) {
  OdGeVector3d nA, nB;
  double dA = 0.0, dB = 0.0;
  if (nAIn && dAIn) {
    nA = *nAIn;
    dA = *dAIn;
  } else {
    odGeTrianglePlane(a, nA, dA);
  }
  if (nBIn && dBIn) {
    nB = *nBIn;
    dB = *dBIn;
  } else {
    odGeTrianglePlane(b, nB, dB);
  }
  if (nA.isParallelTo(nB, tol)) return 0;
  const int edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  int found = 0;
  double params[2] = {0.0, 0.0};
  for (int pass = 0; pass < 2; ++pass) {
    const OdGePoint3d* src = pass == 0 ? a : b;
    const OdGePoint3d* dst = pass == 0 ? b : a;
    const OdGeVector3d& n = pass == 0 ? nB : nA;
    const double d = pass == 0 ? dB : dA;
    for (const auto& edge : edges) {
      OdGePoint3d x;
      double t = 0.0;
      if (!odGeSegmentTriangleIntersect(dst, src[edge[0]], src[edge[1]], tol, x, t, &n, &d)) continue;
      if (found == 0) {
        p1 = x;
        params[0] = t;
        found = 1;
      } else if (!x.isEqualTo(p1)) {
        p2 = x;
        params[1] = t;
        return odGeParamsAtEnds(params[0], params[1], tol) ? 3 : 2;
      }
    }
  }
  return found;
}

void odGeSegmentClosestPoints(const OdGePoint3d& p, const OdGeVector3d& a, const OdGePoint3d& q, const OdGeVector3d& b,
                              OdGePoint3d& x, OdGePoint3d& y, OdGeVector3d& v) {
  const OdGeVector3d t = q - p;
  const double aa = a.dotProduct(a), bb = b.dotProduct(b), ab = a.dotProduct(b);
  const double at = a.dotProduct(t), bt = b.dotProduct(t);
  const bool degA = aa < 1e-20, degB = bb < 1e-20;
  if (degA && degB) {
    x = p;
    y = q;
    v = q - p;
    return;
  }
  const double denom = aa * bb - ab * ab;
  double s = 0.0;
  if (!degA && !(denom < 1e-20)) s = clamp01((at * bb - bt * ab) / denom);
  double u = 0.0;
  bool uClamped = true;
  if (!degB) {
    u = (s * ab - bt) / bb;
    uClamped = u < 0.0 || u > 1.0;
    u = clamp01(u);
  }
  if (uClamped && !degA) s = clamp01((u * ab + at) / aa);
  x = p + a * s;
  y = q + b * u;
  const bool sInterior = s > 0.0 && s<1.0, uInterior = u> 0.0 && u < 1.0;
  if (!sInterior && !uInterior) {
    v = y - x;
  } else if (sInterior && !uInterior) {
    const OdGeVector3d w = u == 0.0 ? t : (y - p);
    v = degA ? w : w - a * (w.dotProduct(a) / aa);
  } else if (!sInterior && uInterior) {
    const OdGeVector3d w = s == 0.0 ? t : (q - x);
    v = degB ? w : w - b * (w.dotProduct(b) / bb);
  } else {
    v = a.crossProduct(b);
    if (v.dotProduct(t) < 0.0) v = -v;
  }
}

double odGeTriangleDistance(const OdGePoint3d* s, const OdGeVector3d* nS, const OdGePoint3d* t, const OdGeVector3d* nT,
                            OdGePoint3d* pOut, OdGePoint3d* qOut) {
  if (!s || !nS || !t || !nT) return -1.0;
  double minD = (s[0] - t[0]).lengthSqrd() + 1.0;
  OdGePoint3d minP, minQ;
  bool shownDisjoint = false;
  for (int i = 0; i < 3; ++i) {
    const OdGeVector3d sv = s[(i + 1) % 3] - s[i];
    for (int j = 0; j < 3; ++j) {
      const OdGeVector3d tv = t[(j + 1) % 3] - t[j];
      OdGePoint3d p, q;
      OdGeVector3d v;
      odGeSegmentClosestPoints(s[i], sv, t[j], tv, p, q, v);
      const OdGeVector3d pq = q - p;
      const double dd = pq.dotProduct(pq);
      if (dd <= minD) {
        minP = p;
        minQ = q;
        minD = dd;
        const double a = (s[(i + 2) % 3] - p).dotProduct(v);
        const double b = (t[(j + 2) % 3] - q).dotProduct(v);
        if (a <= 0.0 && b >= 0.0) {
          if (pOut) *pOut = p;
          if (qOut) *qOut = q;
          return std::sqrt(dd);
        }
        const double gap = pq.dotProduct(v) - (a > 0.0 ? a : 0.0) + (b < 0.0 ? b : 0.0);
        if (gap > 0.0) shownDisjoint = true;
      }
    }
  }
  // Faces: a vertex of one triangle over the inside of the other.
  for (int pass = 0; pass < 2; ++pass) {
    const OdGePoint3d* f = pass == 0 ? s : t;
    const OdGePoint3d* o = pass == 0 ? t : s;
    const OdGeVector3d& n = pass == 0 ? *nS : *nT;
    const double nn = n.lengthSqrd();
    if (!(nn > 1e-20)) continue;
    double proj[3];
    for (int k = 0; k < 3; ++k) proj[k] = (f[0] - o[k]).dotProduct(n);
    int point = -1;
    if (proj[0] > 0.0 && proj[1] > 0.0 && proj[2] > 0.0) {
      point = 0;
      if (proj[1] < proj[point]) point = 1;
      if (proj[2] < proj[point]) point = 2;
    } else if (proj[0] < 0.0 && proj[1] < 0.0 && proj[2] < 0.0) {
      point = 0;
      if (proj[1] > proj[point]) point = 1;
      if (proj[2] > proj[point]) point = 2;
    }
    if (point < 0) continue;
    shownDisjoint = true;
    bool inside = true;
    for (int e = 0; e < 3 && inside; ++e) {
      const OdGeVector3d edgeNormal = n.crossProduct(f[(e + 1) % 3] - f[e]);
      inside = (o[point] - f[e]).dotProduct(edgeNormal) > 0.0;
    }
    if (inside) {
      const OdGePoint3d onFace = o[point] + n * (proj[point] / nn);
      if (pass == 0) {
        if (pOut) *pOut = onFace;
        if (qOut) *qOut = o[point];
      } else {
        if (pOut) *pOut = o[point];
        if (qOut) *qOut = onFace;
      }
      return std::fabs(proj[point]) / std::sqrt(nn);
    }
  }
  if (shownDisjoint) {
    if (pOut) *pOut = minP;
    if (qOut) *qOut = minQ;
    return std::sqrt(minD);
  }
  return 0.0;
}

// ---------------------------------------------------------------- convex sets

void odGeSupportPoint(OdGePoint3d& out, int count, const OdGePoint3d* points, const OdGeVector3d& direction) {
  if (count <= 0 || points == nullptr) {
    out = OdGePoint3d();
    return;
  }
  int best = 0;
  double bestDot = points[0].asVector().dotProduct(direction);
  for (int i = 1; i < count; ++i) {
    const double d = points[i].asVector().dotProduct(direction);
    if (d > bestDot) {
      bestDot = d;
      best = i;
    }
  }
  out = points[best];
}

void odGeSimplexRemovePoint(odGeSimplexRecord& record, int index) {
  if (index < 0 || index >= record.count) return;
  for (int i = index; i + 1 < record.count; ++i) record.points[i] = record.points[i + 1];
  --record.count;
}

bool odGeGjkSimplexStep(odGeSimplexRecord& r, OdGeVector3d& v) {
  OdGePoint3d* p = r.points;
  switch (r.count) {
    case 1:
      if (p[0].isEqualTo(OdGePoint3d::kOrigin)) return true;
      v = -p[0].asVector();
      return false;
    case 2: {
      const OdGeVector3d ao = -p[0].asVector();
      const OdGeVector3d ab = p[1] - p[0];
      v = ao * ab.lengthSqrd() - ab * ao.dotProduct(ab);
      return v.isZeroLength();
    }
    case 3: {
      v = (p[2] - p[0]).crossProduct(p[1] - p[0]);
      if (v.isZeroLength()) return true;
      if (v.dotProduct(-p[0].asVector()) < 0.0) v = -v;
      return false;
    }
    case 4: {
      const OdGePoint3d d = p[3];
      const OdGeVector3d od = -d.asVector();
      const OdGeVector3d n1 = (p[0] - d).crossProduct(p[1] - d);
      if (n1.dotProduct(od) > 0.0) {
        const OdGePoint3d q[3] = {p[0], p[1], d};
        for (int i = 0; i < 3; ++i) p[i] = q[i];
        r.count = 3;
        v = n1;
        return false;
      }
      const OdGeVector3d n2 = (p[2] - d).crossProduct(p[0] - d);
      if (n2.dotProduct(od) > 0.0) {
        const OdGePoint3d q[3] = {p[0], d, p[2]};
        for (int i = 0; i < 3; ++i) p[i] = q[i];
        r.count = 3;
        v = n2;
        return false;
      }
      const OdGeVector3d n3 = (p[1] - d).crossProduct(p[2] - d);
      if (n3.dotProduct(od) > 0.0) {
        const OdGePoint3d q[3] = {d, p[1], p[2]};
        for (int i = 0; i < 3; ++i) p[i] = q[i];
        r.count = 3;
        v = n3;
        return false;
      }
      return true;
    }
    default:
      return false;
  }
}

bool odGeGjkIntersect(int countA, const OdGePoint3d* a, int countB, const OdGePoint3d* b, odGeSimplexRecord& record,
                      int iterationLimit) {
  record.count = 0;
  if (countA <= 0 || countB <= 0 || !a || !b) return false;
  OdGeVector3d ca, cb;
  for (int i = 0; i < countA; ++i) ca += a[i].asVector();
  for (int i = 0; i < countB; ++i) cb += b[i].asVector();
  OdGeVector3d v = cb / countB - ca / countA;
  if (v.isZeroLength()) {
    bool found = false;
    for (int i = 0; i < countB && !found; ++i) {
      v = b[i] - a[0];
      found = !v.isZeroLength();
    }
    if (!found) return false;
  }
  for (int it = 0; it <= iterationLimit; ++it) {
    OdGePoint3d sa, sb;
    odGeSupportPoint(sa, countA, a, v);
    odGeSupportPoint(sb, countB, b, -v);
    const OdGeVector3d s = sa - sb;
    if (record.count >= 4) return false;
    record.points[record.count++] = OdGePoint3d(s.x, s.y, s.z);
    if (s.dotProduct(v) < 0.0) return false;
    if (odGeGjkSimplexStep(record, v)) return true;
  }
  return false;
}

void odGeTriangleFaceNormal(OdGeVector3d& normal, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                            const OdGeTolerance& tol) {
  OdGeVector3d n = (b - a).crossProduct(c - a);
  if (!n.isZeroLength(tol)) {
    normal = n.normal(tol);
    return;
  }
  if (a.isEqualTo(b, tol) && a.isEqualTo(c, tol)) {
    n = a.asVector();
    if (!n.isZeroLength(tol)) n.normalize(tol);
    normal = n;
    return;
  }
  OdGePoint3d r = a, q = b;
  if (a.isEqualTo(b, tol)) {
    r = c;
    q = b;
  }
  const OdGeVector3d d = q - r;
  n = r.asVector() * d.lengthSqrd() - d * r.asVector().dotProduct(d);
  if (!n.isZeroLength(tol)) {
    normal = n.normal(tol);
    return;
  }
  // The origin lies on the face's line: any unit vector perpendicular to it.
  normal = d.isZeroLength(tol) ? OdGeVector3d::kZAxis : d.perpVector();
}

namespace {
struct EpaFace {
  OdGePoint3d v[3];
  OdGeVector3d n;
};
struct EpaEdge {
  OdGePoint3d a, b;
};
const int kMaxFaces = 64;
const int kMaxEdges = 32;

void makeFace(EpaFace& f, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGeTolerance& tol) {
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  odGeTriangleFaceNormal(f.n, a, b, c, tol);
  // Outward: the origin lies inside the polytope.
  if (f.n.dotProduct(a.asVector()) + tol.pointTolerance() < 0.0) {
    f.v[0] = b;
    f.v[1] = a;
    f.n = -f.n;
  }
}
}  // namespace

double odGeEpaPenetrationDepth(const odGeSimplexRecord& record, int countA, const OdGePoint3d* a, int countB,
                               const OdGePoint3d* b, const OdGeTolerance& tol) {
  if (record.count != 4) return 0.0;
  const double tp = tol.pointTolerance();
  const OdGePoint3d* p = record.points;
  EpaFace faces[kMaxFaces];
  int nFaces = 4;
  makeFace(faces[0], p[3], p[0], p[1], tol);
  makeFace(faces[1], p[3], p[1], p[2], tol);
  makeFace(faces[2], p[3], p[2], p[0], tol);
  makeFace(faces[3], p[0], p[2], p[1], tol);
  double dist = 0.0;
  for (int round = 0; round < kMaxFaces; ++round) {
    int closest = 0;
    dist = faces[0].n.dotProduct(faces[0].v[0].asVector());
    for (int i = 1; i < nFaces; ++i) {
      const double di = faces[i].n.dotProduct(faces[i].v[0].asVector());
      if (di < dist) {
        dist = di;
        closest = i;
      }
    }
    const OdGeVector3d n = faces[closest].n;
    OdGePoint3d sa, sb;
    odGeSupportPoint(sa, countA, a, n);
    odGeSupportPoint(sb, countB, b, -n);
    const OdGePoint3d np(sa.x - sb.x, sa.y - sb.y, sa.z - sb.z);
    const double pn = np.asVector().dotProduct(n);
    if (std::fabs(pn - dist) < tp) return pn;
    EpaEdge horizon[kMaxEdges];
    int nEdges = 0;
    for (int i = 0; i < nFaces;) {
      if (faces[i].n.dotProduct(np - faces[i].v[0]) > 0.0) {
        for (int e = 0; e < 3; ++e) {
          const OdGePoint3d& ea = faces[i].v[e];
          const OdGePoint3d& eb = faces[i].v[(e + 1) % 3];
          int found = -1;
          for (int k = 0; k < nEdges && found < 0; ++k)
            if (horizon[k].a.isEqualTo(eb, tol) && horizon[k].b.isEqualTo(ea, tol)) found = k;
          if (found >= 0) {
            horizon[found] = horizon[--nEdges];
          } else if (nEdges < kMaxEdges) {
            horizon[nEdges].a = ea;
            horizon[nEdges].b = eb;
            ++nEdges;
          }
        }
        faces[i] = faces[--nFaces];
      } else {
        ++i;
      }
    }
    for (int k = 0; k < nEdges; ++k) {
      if (nFaces >= kMaxFaces) return dist;
      makeFace(faces[nFaces++], horizon[k].a, horizon[k].b, np, tol);
    }
    if (nFaces == 0) return dist;
  }
  return dist;
}

double odGeTrianglePenetrationDepth(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeVector3d* nA,
                                    const double* dA, const OdGeVector3d* nB, const double* dB) {
  if (!a || !b || !nA || !dA || !nB || !dB) return -2.0;
  bool coplanar = false;
  const int cls = odGeTriTriIntersect(a, b, *nA, *dA, *nB, *dB, coplanar, nullptr, nullptr, false);
  if (cls < 0) return -1.0;
  if (coplanar || cls == 0) return 0.0;
  odGeSimplexRecord record;
  if (!odGeGjkIntersect(3, a, 3, b, record, 100)) return -1.0;
  return odGeEpaPenetrationDepth(record, 3, a, 3, b, OdGeTolerance(1e-10, 1e-10));
}
