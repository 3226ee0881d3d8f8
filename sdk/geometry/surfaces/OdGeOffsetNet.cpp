// Offset of a control net along its quadrant normals.
#include "sdk/geometry/surfaces/OdGeOffsetNet.h"

#include <vector>

#include "sdk/geometry/surfaces/OdGeNurbSurface.h"

namespace {
struct Net {
  const OdGePoint3d* p;
  int nu, nv;
  const OdGePoint3d& at(int u, int v) const { return p[static_cast<size_t>(u) * nv + v]; }
};

// The difference to the first point after (u, v) along the step (du, dv) that
// is not coincident with it; false when there is none.
bool edgeVector(const Net& net, int u, int v, int du, int dv, bool squaredRule, OdGeVector3d& out) {
  const OdGePoint3d& base = net.at(u, v);
  const double vt = odGeGlobalTolerance.vectorTolerance();
  for (int a = u + du, b = v + dv; a >= 0 && a < net.nu && b >= 0 && b < net.nv; a += du, b += dv) {
    const OdGeVector3d d = net.at(a, b) - base;
    const bool coincident = squaredRule ? d.lengthSqrd() <= 1e-10 : d.length() < vt;
    if (!coincident) {
      out = d;
      return true;
    }
  }
  return false;
}

void addTerm(OdGeVector3d& sum, const OdGeVector3d& a, const OdGeVector3d& b) {
  OdGeVector3d n = a.crossProduct(b);
  int status = 0;
  // Parallel edge vectors give no direction: the quadrant adds nothing.
  n.normalizeGetStatus(OdGeTolerance(1e-10, 1e-10), status);
  if (status == 0) sum += n;
}
}  // namespace

bool odGeOffsetControlNet(OdGePoint3dArray& points, int nu, int nv, double d) {
  if (nu <= 0 || nv <= 0 || static_cast<long long>(nu) * nv != static_cast<long long>(points.size())) return false;
  const Net net{points.getPtr(), nu, nv};
  std::vector<OdGePoint3d> result(points.begin(), points.end());
  std::vector<int> pending;
  OdGeVector3d lastGood;
  bool haveGood = false;
  for (int u = 0; u < nu; ++u) {
    for (int v = 0; v < nv; ++v) {
      OdGeVector3d sum, a, b;
      if (u < nu - 1 && v < nv - 1 && edgeVector(net, u, v, 1, 0, false, a) && edgeVector(net, u, v, 0, 1, false, b))
        addTerm(sum, a, b);
      if (u >= 1 && v < nv - 1 && edgeVector(net, u, v, 0, 1, false, a) && edgeVector(net, u, v, -1, 0, false, b))
        addTerm(sum, a, b);
      if (u >= 1 && v >= 1 && edgeVector(net, u, v, -1, 0, false, a) && edgeVector(net, u, v, 0, -1, false, b))
        addTerm(sum, a, b);
      if (u < nu - 1 && v >= 1 && edgeVector(net, u, v, 0, -1, true, a) && edgeVector(net, u, v, 1, 0, true, b))
        addTerm(sum, a, b);
      const int index = u * nv + v;
      if (sum.isZeroLength(odGeGlobalTolerance)) {
        pending.push_back(index);
        continue;
      }
      const OdGeVector3d n = sum.normal(odGeGlobalTolerance);
      lastGood = n;
      haveGood = true;
      for (int k : pending) result[static_cast<size_t>(k)] = net.p[k] + n * d;
      pending.clear();
      result[static_cast<size_t>(index)] = net.p[index] + n * d;
    }
  }
  if (!pending.empty()) {
    if (!haveGood) return false;
    for (int k : pending) result[static_cast<size_t>(k)] = net.p[k] + lastGood * d;
  }
  for (size_t i = 0; i < result.size(); ++i) points[static_cast<unsigned int>(i)] = result[i];
  return true;
}

bool odGeOffsetNurbSurfaceByControlNet(OdGeNurbSurface& surface, double distance) {
  int du = 0, dv = 0, pu = 0, pv = 0, nu = 0, nv = 0;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  odGeKnots ku(1e-9), kv(1e-9);
  surface.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
  if (points.isEmpty()) return false;
  // A copy of the net, so that the surface's shared array is not written.
  OdGePoint3dArray work;
  for (const OdGePoint3d& p : points) work.append(p);
  if (!odGeOffsetControlNet(work, nu, nv, distance)) return false;
  ku.setTolerance(1e-9);
  kv.setTolerance(1e-9);
  surface.set(du, dv, pu, pv, nu, nv, work, weights, ku, kv);
  return true;
}
