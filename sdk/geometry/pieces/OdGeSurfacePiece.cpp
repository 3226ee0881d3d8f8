// Pieces of surfaces.
#include "pieces/OdGeSurfacePiece.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "OdError.h"
#include "OdGeSurfaceImpl.h"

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

OdGeUvBox OdGeSurfacePiece::uvBox() const { return OdGeUvBox(toInterval(uLower, uUpper), toInterval(vLower, vUpper)); }

OdGeExtents3d OdGeSurfacePiece::extents(const OdGeSurfaceImpl& surface) const {
  return surface.getGeomExtents(uvBox());
}

OdGeExtents3d OdGeSurfacePiece::extentsInFrame(const OdGeSurfaceImpl& surface, const OdGeMatrix3d& frame) const {
  return surface.getGeomExtents(uvBox(), &frame);
}

bool OdGeSurfacePiece::evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n,
                                double eu, double ev) const {
  if (!out || n <= 0) return false;
  if (!(uv.x >= uLower - eu && uv.x <= uUpper + eu && uv.y >= vLower - ev && uv.y <= vUpper + ev)) return false;
  surface.evaluate(uv, n - 1, out, nullptr);
  return true;
}

double OdGeSurfacePiece::sizeMeasure(int direction, const OdGeSurfaceImpl& surface) const {
  // The 5 x 5 grid, u-major like a control net.
  OdGePoint3d grid[5][5];
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b) {
      const double fa = a / 4.0, fb = b / 4.0;
      grid[a][b] = surface.evalPoint(
          OdGePoint2d((1 - fa) * uLower + fa * uUpper, (1 - fb) * vLower + fb * vUpper));
    }
  double best = 0.0;
  for (int k = 0; k < 5; ++k) {
    double length = 0.0;
    for (int i = 1; i < 5; ++i)
      length += direction == 0 ? grid[i][k].distanceTo(grid[i - 1][k]) : grid[k][i].distanceTo(grid[k][i - 1]);
    best = std::max(best, length);
  }
  return best;
}

int OdGeSurfacePiece::split(int direction, double t, OdGeSurfacePiece& left, OdGeSurfacePiece& right,
                            double e) const {
  if (std::isnan(t)) throw OdError(eInvalidInput);
  const OdGeSurfacePiece source = *this;  // the outputs may be this piece
  const double lo = direction == 0 ? source.uLower : source.vLower;
  const double hi = direction == 0 ? source.uUpper : source.vUpper;
  const double c = std::min(std::max(t, lo), hi);
  left = source;
  right = source;
  if (direction == 0) {
    left.uUpper = c;
    right.uLower = c;
  } else {
    left.vUpper = c;
    right.vLower = c;
  }
  const bool leftDegenerate = lo + e >= c;
  const bool rightDegenerate = c >= hi - e;
  return (leftDegenerate ? 0 : 1) | (rightDegenerate ? 0 : 2);
}

double OdGeSurfacePiece::snapToKnot(int, double t) const { return t; }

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

void odGeSurfacePieceBoxes(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                           OdArray<OdGeSurfacePieceBox>& boxes, double, double) {
  OdGeSurfacePieceBox rec;
  fromInterval(u, rec.uLower, rec.uUpper);
  fromInterval(v, rec.vLower, rec.vUpper);
  rec.box = surface.getGeomExtents(OdGeUvBox(u, v));
  boxes.append(rec);
}
