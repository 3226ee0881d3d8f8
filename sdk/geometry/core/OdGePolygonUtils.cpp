// Plane fitting and polygon utilities.
#include "OdGePolygonUtils.h"

#include <cmath>

#include "OdGePlane.h"

int odGeFitPlaneToPoints(const OdGePoint3d* points, int count, OdGePoint3d& origin, OdGeVector3d& normal,
                         const OdGeTolerance& tol, bool checkAll) {
  if (count <= 0 || points == nullptr) return 13;
  // Extreme points along each axis (the first holding an extreme wins ties).
  int minIdx[3] = {0, 0, 0}, maxIdx[3] = {0, 0, 0};
  for (int i = 1; i < count; ++i) {
    for (unsigned int a = 0; a < 3; ++a) {
      if (points[i][a] < points[minIdx[a]][a]) minIdx[a] = i;
      if (points[i][a] > points[maxIdx[a]][a]) maxIdx[a] = i;
    }
  }
  double ext[3];
  for (unsigned int a = 0; a < 3; ++a) ext[a] = points[maxIdx[a]][a] - points[minIdx[a]][a];
  unsigned int axis = 2;
  if (ext[0] > ext[1] && ext[0] > ext[2])
    axis = 0;
  else if (ext[1] > ext[2])
    axis = 1;
  const OdGePoint3d s = points[minIdx[axis]], e = points[maxIdx[axis]];
  if (s.isEqualTo(e, odGeGlobalTolerance)) return 14;
  const OdGeVector3d d = e - s;
  OdGeVector3d best;
  double bestLen = -1.0;
  for (int i = 0; i < count; ++i) {
    const OdGeVector3d c = (points[i] - s).crossProduct(d);
    const double l = c.lengthSqrd();
    if (l > bestLen) {
      bestLen = l;
      best = c;
    }
  }
  const double pt = tol.pointTolerance();
  if (!(bestLen > pt * pt * d.lengthSqrd())) return 13;  // collinear (or not a number)
  const double t = pt * d.length();
  const OdGePoint3d o = s + d / 2.0;
  const OdGeVector3d n = best.normal(OdGeTolerance(t, t));
  if (checkAll) {
    for (int i = 0; i < count; ++i)
      if (!(std::fabs((points[i] - o).dotProduct(n)) <= pt)) return 12;
  }
  origin = o;
  normal = n;
  return 0;
}

int odGeNormalOfPoints(const OdGePoint3d* points, int count, OdGeVector3d* normal, const OdGeTolerance& tol) {
  OdGePoint3d origin;
  OdGeVector3d n;
  const int status = odGeFitPlaneToPoints(points, count, origin, n, tol, false);
  if (status != 0) return status;
  if (n.isEqualTo(OdGeVector3d::kZAxis, tol)) n = OdGeVector3d::kZAxis;
  if (normal) *normal = n;
  return 0;
}

int odGePlaneFromPoints(const OdGePoint3d* points, int count, OdGePlane& plane, const OdGeTolerance& tol,
                        bool checkAll) {
  OdGePoint3d origin;
  OdGeVector3d normal;
  const int status = odGeFitPlaneToPoints(points, count, origin, normal, tol, checkAll);
  if (status == 0) plane.set(origin, normal);
  return status;
}

int odGePlaneOfPointArray(const OdGePoint3dArray& points, OdGePlane& plane, const OdGeTolerance& tol,
                          bool checkAll) {
  return odGePlaneFromPoints(points.getPtr(), static_cast<int>(points.size()), plane, tol, checkAll);
}

int odGeNormalOfPoints(const OdGePoint3dArray& points, OdGeVector3d* normal, const OdGeTolerance& tol) {
  return odGeNormalOfPoints(points.getPtr(), static_cast<int>(points.size()), normal, tol);
}

int odGeMeshVolume(const OdGePoint3d* points, int count, double& volume, const OdGePoint3d* base) {
  if (points == nullptr || count <= 0 || count % 3 != 0) return 13;
  const OdGePoint3d b = base ? *base : OdGePoint3d::kOrigin;
  double sum = 0.0;
  for (int i = 0; i < count; i += 3) {
    const OdGeVector3d a = points[i] - b, c1 = points[i + 1] - b, c2 = points[i + 2] - b;
    sum += a.dotProduct(c1.crossProduct(c2));
  }
  volume = sum / 6.0;
  return 0;
}

double odGePolygonSignedArea2(const OdGePoint2d* points, int count) {
  if (points == nullptr || count < 3) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const OdGePoint2d& p = points[i];
    const OdGePoint2d& q = points[(i + 1) % count];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

bool odGePolygonsEqual(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB, bool reversed) {
  if (countA != countB || countA < 0) return false;
  if (countA == 0) return true;
  if (a == nullptr || b == nullptr) return false;
  const int n = countA;
  for (int shift = 0; shift < n; ++shift) {
    bool match = true;
    for (int i = 0; i < n && match; ++i) {
      const int j = reversed ? ((shift - i) % n + n) % n : (shift + i) % n;
      const OdGeVector2d d = a[i] - b[j];
      match = d.x * d.x + d.y * d.y < 1e-16;
    }
    if (match) return true;
  }
  return false;
}
