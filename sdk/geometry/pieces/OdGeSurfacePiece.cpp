// Pieces of surfaces, with light NURBS copies for NURBS surfaces.
#include "sdk/geometry/pieces/internal/OdGeSurfacePiece.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/pieces/internal/OdGeNewtonProjectOnPiece.h"
#include "sdk/geometry/pieces/internal/OdGePieceHulls.h"
#include "sdk/geometry/queries/internal/OdGeParamWithOptions.h"

namespace {

OdGeInterval toInterval(double lo, double hi) {
  OdGeInterval r;
  if (lo >= -1e99 && hi <= 1e99)
    r = OdGeInterval(lo, hi);
  else if (lo >= -1e99)
    r = OdGeInterval(true, lo, 1e-12);
  else if (hi <= 1e99)
    r = OdGeInterval(false, hi, 1e-12);
  r.setTolerance(1e-12);
  return r;
}

void fromInterval(const OdGeInterval& r, double& lo, double& hi) {
  lo = r.isBoundedBelow() ? r.lowerBound() : -1e100;
  hi = r.isBoundedAbove() ? r.upperBound() : 1e100;
}

}  // namespace

OdGeUvBox OdGeSurfacePiece::uvBox() const {
  return OdGeUvBox(toInterval(uLower, uUpper), toInterval(vLower, vUpper));
}

bool OdGeSurfacePiece::hullNet(const OdGeSurfaceImpl& surface, const OdGePoint3d*& pts, int& total,
                               OdGeAllocator& allocator, int* uCount, int* vCount) const {
  int nu = 0, nv = 0;
  if (hasLight()) {
    pts = light.points;
    nu = light.uCount;
    nv = light.vCount;
  } else {
    OdGePoint3d* net = nullptr;
    if (!odGeSurfaceHullNet(surface, uLower, uUpper, vLower, vUpper, net, nu, nv, allocator)) return false;
    pts = net;
  }
  total = nu * nv;
  if (uCount) *uCount = nu;
  if (vCount) *vCount = nv;
  return true;
}

OdGeExtents3d OdGeSurfacePiece::extents(const OdGeSurfaceImpl& surface) const {
  if (hasLight()) {
    OdGeExtents3d box;
    light.controlExtents(box);
    return box;
  }
  return surface.getGeomExtents(uvBox());
}

OdGeExtents3d OdGeSurfacePiece::extentsInFrame(const OdGeSurfaceImpl& surface, const OdGeMatrix3d& frame) const {
  if (hasLight()) {
    OdGeExtents3d box;
    const OdGePoint3d o = frame.getCsOrigin();
    const OdGeVector3d x = frame.getCsXAxis(), y = frame.getCsYAxis(), z = frame.getCsZAxis();
    const int total = light.uCount * light.vCount;
    for (int i = 0; i < total; ++i) {
      const OdGeVector3d d = light.points[i] - o;
      box.addPoint(OdGePoint3d(d.dotProduct(x), d.dotProduct(y), d.dotProduct(z)));
    }
    return box;
  }
  return surface.getGeomExtents(uvBox(), &frame);
}

bool OdGeSurfacePiece::evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n,
                                double eu, double ev) const {
  return evaluate(surface, uv, out, n, nullptr, eu, ev);
}

bool OdGeSurfacePiece::evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n,
                                OdGeVector3d* normal, double eu, double ev) const {
  if (!out || n <= 0) return false;
  if (!(uv.x >= uLower - eu && uv.x <= uUpper + eu && uv.y >= vLower - ev && uv.y <= vUpper + ev)) return false;
  if (hasLight())
    light.evaluate(uv.x, uv.y, n - 1, out, normal);
  else
    surface.evaluate(uv, n - 1, out, nullptr);
  return true;
}

double OdGeSurfacePiece::sizeMeasure(int direction, const OdGeSurfaceImpl& surface) const {
  // The light net, or the 5 x 5 grid u-major like a control net.
  std::vector<OdGePoint3d> grid;
  int nu = 5, nv = 5;
  const OdGePoint3d* p = nullptr;
  if (hasLight()) {
    p = light.points;
    nu = light.uCount;
    nv = light.vCount;
  } else {
    grid.resize(25);
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 5; ++b) {
        const double fa = a / 4.0, fb = b / 4.0;
        grid[a * 5 + b] =
            surface.evalPoint(OdGePoint2d((1 - fa) * uLower + fa * uUpper, (1 - fb) * vLower + fb * vUpper));
      }
    p = grid.data();
  }
  double best = 0.0;
  if (direction == 0) {
    for (int j = 0; j < nv; ++j) {
      double length = 0.0;
      for (int i = 1; i < nu; ++i) length += p[i * nv + j].distanceTo(p[(i - 1) * nv + j]);
      best = std::max(best, length);
    }
  } else {
    for (int i = 0; i < nu; ++i) {
      double length = 0.0;
      for (int j = 1; j < nv; ++j) length += p[i * nv + j].distanceTo(p[i * nv + j - 1]);
      best = std::max(best, length);
    }
  }
  return best;
}

bool OdGeSurfacePiece::normalCone(const OdGeSurfaceImpl& surface, OdGeDirectionCone& cone, OdGeAllocator& allocator,
                                  double tolerance) const {
  cone = OdGeDirectionCone();
  const OdGePoint3d* net = nullptr;
  int total = 0, nu = 0, nv = 0;
  if (!hullNet(surface, net, total, allocator, &nu, &nv)) return false;
  OdGeDirectionCone cu, cv;
  cu.setFromNet(net, nu, nv, 0, tolerance);
  cv.setFromNet(net, nu, nv, 1, tolerance);
  cone = cu.normalCone(cv, tolerance);
  return true;
}

bool OdGeSurfacePiece::tangentCone(const OdGeSurfaceImpl& surface, int direction, OdGeDirectionCone& cone,
                                   OdGeAllocator& allocator, double tolerance) const {
  if (direction != 0 && direction != 1) return false;
  cone = OdGeDirectionCone();
  const OdGePoint3d* net = nullptr;
  int total = 0, nu = 0, nv = 0;
  if (!hullNet(surface, net, total, allocator, &nu, &nv)) return false;
  cone.setFromNet(net, nu, nv, direction, tolerance);
  return true;
}

bool OdGeSurfacePiece::paramOf(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, const OdGeTolerance& tol,
                               OdGePoint2d& uv, int option) const {
  const double eps = tol.pointTolerance();
  if (!hasLight()) {
    const OdGeUvBox box = uvBox();
    OdGeParamOptions options;
    options.range = &box;
    odGeSurfaceParamWithOptions(uv, surface, nullptr, point, tol, options);
    return !(surface.evalPoint(uv).distanceTo(point) > eps);
  }
  // The light copy covers the piece; an open range ends at its knots.
  const double box[4] = {std::max(uLower, light.startU()), std::min(uUpper, light.endU()),
                         std::max(vLower, light.startV()), std::min(vUpper, light.endV())};
  return odGeNewtonProjectOnPiece(light, point, eps, box, uv, option);
}

int OdGeSurfacePiece::split(int direction, double t, OdGeSurfacePiece& left, OdGeSurfacePiece& right, double e,
                            OdGeAllocator* allocator) const {
  if (std::isnan(t)) throw OdError(eInvalidInput);
  const OdGeSurfacePiece source = *this;  // the outputs may be this piece
  const double lo = direction == 0 ? source.uLower : source.vLower;
  const double hi = direction == 0 ? source.uUpper : source.vUpper;
  if (!(lo <= hi)) {
    // An empty range (the default piece): nothing to split.
    left = right = OdGeSurfacePiece();
    return 0;
  }
  const double c = std::min(std::max(t, lo), hi);
  bool leftDegenerate = lo + e >= c;
  bool rightDegenerate = c >= hi - e;
  if (source.hasLight()) {
    OdGeAllocator* a = allocator ? allocator : source.light.allocator;
    left.light.reset();
    right.light.reset();
    left.light.allocator = right.light.allocator = a;
    source.light.split(direction, t, left.light, right.light, e);
    leftDegenerate = leftDegenerate || !left.hasLight();
    rightDegenerate = rightDegenerate || !right.hasLight();
  } else {
    left.light.reset();
    right.light.reset();
  }
  left.uLower = right.uLower = source.uLower;
  left.uUpper = right.uUpper = source.uUpper;
  left.vLower = right.vLower = source.vLower;
  left.vUpper = right.vUpper = source.vUpper;
  if (direction == 0) {
    left.uUpper = c;
    right.uLower = c;
  } else {
    left.vUpper = c;
    right.vLower = c;
  }
  return (leftDegenerate ? 0 : 1) | (rightDegenerate ? 0 : 2);
}

double OdGeSurfacePiece::snapToKnot(int direction, double t) const {
  if (!hasLight()) return t;
  const double* k = direction == 0 ? light.uKnots : light.vKnots;
  const int n = direction == 0 ? light.uKnotCount : light.vKnotCount;
  if (!k || n < 2) return t;
  const double r = 0.001 * (k[n - 1] - k[0]);
  int i = static_cast<int>(std::upper_bound(k, k + n, t) - k) - 1;
  i = std::min(std::max(i, 0), n - 2);
  const double a = k[i], b = k[i + 1];
  if (std::fabs(a - t) <= r) return a;
  if (std::fabs(b - t) <= r) return b;
  return t;
}

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl&, double uLower, double uUpper, double vLower,
                                      double vUpper) {
  OdGeSurfacePiece piece;
  piece.uLower = uLower;
  piece.uUpper = uUpper;
  piece.vLower = vLower;
  piece.vUpper = vUpper;
  return piece;
}

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v) {
  double u0, u1, v0, v1;
  fromInterval(u, u0, u1);
  fromInterval(v, v0, v1);
  return odGeMakeSurfacePiece(surface, u0, u1, v0, v1);
}

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeLightNurbSurface& net, double knotTolU, double knotTolV, double uLower,
                                      double uUpper, double vLower, double vUpper, OdGeAllocator* allocator,
                                      bool borrow) {
  OdGeSurfacePiece piece;
  piece.uLower = uLower;
  piece.uUpper = uUpper;
  piece.vLower = vLower;
  piece.vUpper = vUpper;
  if (net.isEmpty()) return piece;
  piece.light.allocator = allocator;
  const double box[4] = {uLower, uUpper, vLower, vUpper};
  if (!net.cut(box, piece.light, borrow, knotTolU, knotTolV)) {
    piece.light.reset();
    odGeThrowCodedError(eInvalidInput,
                        odFormatNarrow("Failed to cut NURBS surface on uvbox [%0.15g; %0.15g] x [%0.15g; %0.15g]",
                                       uLower, uUpper, vLower, vUpper)
                            .c_str());
  }
  return piece;
}

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower,
                                      double vUpper, OdGeAllocator* allocator, bool borrow) {
  const auto* nurbs =
      surface.type() == OdGe::kNurbSurface ? dynamic_cast<const OdGeNurbSurfaceImpl*>(&surface) : nullptr;
  if (!nurbs || !nurbs->isValid()) return odGeMakeSurfacePiece(surface, uLower, uUpper, vLower, vUpper);
  // A view of the surface's own arrays: the piece borrows them when the box
  // is the whole surface and borrow is set.
  const OdGeLightNurbSurface view = nurbs->lightView();
  return odGeMakeSurfacePiece(view, nurbs->knotsInDirection(0).tolerance(), nurbs->knotsInDirection(1).tolerance(),
                              uLower, uUpper, vLower, vUpper, allocator, borrow);
}

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                                      OdGeAllocator* allocator, bool borrow) {
  double u0, u1, v0, v1;
  fromInterval(u, u0, u1);
  fromInterval(v, v0, v1);
  return odGeMakeSurfacePiece(surface, u0, u1, v0, v1, allocator, borrow);
}

void odGeSurfacePieceBoxes(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                           OdArray<OdGeSurfacePieceBox>& boxes, double xu, double xv) {
  const auto* nurbs =
      surface.type() == OdGe::kNurbSurface ? dynamic_cast<const OdGeNurbSurfaceImpl*>(&surface) : nullptr;
  if (nurbs && nurbs->isValid()) {
    odGeSurfacePieceBoxes(nurbs->lightView(), nurbs->knotsInDirection(0).tolerance(),
                          nurbs->knotsInDirection(1).tolerance(), u, v, boxes, xu, xv);
    return;
  }
  OdGeSurfacePieceBox rec;
  fromInterval(u, rec.uLower, rec.uUpper);
  fromInterval(v, rec.vLower, rec.vUpper);
  rec.box = surface.getGeomExtents(OdGeUvBox(u, v));
  boxes.append(rec);
}

void odGeSurfacePieceBoxes(const OdGeLightNurbSurface& net, double knotTolU, double knotTolV, const OdGeInterval& u,
                           const OdGeInterval& v, OdArray<OdGeSurfacePieceBox>& boxes, double xu, double xv) {
  if (net.isEmpty()) return;
  double u0, u1, v0, v1;
  fromInterval(u, u0, u1);
  fromInterval(v, v0, v1);
  const double tu = std::max(knotTolU, xu), tv = std::max(knotTolV, xv);
  // The spans of one direction that meet [lo, hi] over at least t: (lo, hi, index).
  struct Span {
    double lo, hi;
    int index;
  };
  auto spans = [](const double* k, int nk, int p, double lo, double hi, double t) {
    std::vector<Span> out;
    for (int i = 0; i < nk - 2 * p - 1; ++i) {
      const double a = k[p + i], b = k[p + i + 1];
      if (!(b - a > t)) continue;
      const double l = std::max(a, lo), h = std::min(b, hi);
      if (!(h - l >= t)) continue;
      out.push_back(Span{l, h, i});
    }
    return out;
  };
  const int pu = net.degreeU(), pv = net.degreeV();
  const std::vector<Span> su = spans(net.uKnots, net.uKnotCount, pu, u0, u1, tu);
  const std::vector<Span> sv = spans(net.vKnots, net.vKnotCount, pv, v0, v1, tv);
  for (const Span& a : su)
    for (const Span& b : sv) {
      OdGeSurfacePieceBox rec{a.lo, a.hi, b.lo, b.hi, OdGeExtents3d()};
      for (int i = a.index; i <= a.index + pu; ++i)
        for (int j = b.index; j <= b.index + pv; ++j) rec.box.addPoint(net.points[i * net.vCount + j]);
      boxes.append(rec);
    }
}
