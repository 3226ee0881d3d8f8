// Triangle kernels: crossing tests, intersection points, distances and the
// penetration depth of crossing triangles (GJK and the expanding polytope).
//
// A triangle is three contiguous OdGePoint3d. Its plane is a unit normal n and
// a constant d with n·P + d = 0 on the plane.
#pragma once

#include "sdk/runtime/base/DvCommon.h"
#include "sdk/geometry/base/OdGePoint3d.h"

// n = normalised (T1 − T0) × (T2 − T0) (tolerance 1e-10, eInvalidInput for a
// degenerate triangle), d = −n·T0.
void odGeTrianglePlane(const OdGePoint3d* tri, OdGeVector3d& normal, double& d);

// The coordinate pair used to project onto an axis plane for the normal.
void odGeProjectionAxes(const OdGeVector3d& normal, int& i0, int& i1);

// −1 apart, 0 touching, 1 crossing. With x1 and x2 given, a crossing yields the
// two ends of the intersection segment. Coplanar triangles set coplanar.
int odGeTriTriIntersect(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeVector3d& nA, double dA,
                        const OdGeVector3d& nB, double dB, bool& coplanar, OdGePoint3d* x1 = nullptr,
                        OdGePoint3d* x2 = nullptr, bool exactCoplanar = false);

// Coplanar triangles on the axes of normal: −1 disjoint, 0 touching, 1 overlapping.
int odGeCoplanarTrianglesClassify(const OdGeVector3d& normal, const OdGePoint3d* a, const OdGePoint3d* b, bool maySwap);
// Whether the edge v0-v1 crosses an edge of the triangle (projected).
bool odGeEdgeAgainstTriangleEdges(const OdGePoint3d& v0, const OdGePoint3d& v1, const OdGePoint3d* tri, int i0, int i1);
// Whether the point lies strictly inside the projected triangle.
bool odGePointInTriangleProjected(const OdGePoint3d& p, const OdGePoint3d* tri, int i0, int i1);
// 0 collinear with an edge (opposite receives the vertex opposite that edge),
// 1 crossing an edge, −1 neither.
int odGeEdgeTriangleEdgesClassify(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d* tri, int i0, int i1,
                                  int* opposite);

// The points where the edges of each triangle meet the other: 0, 1, 2, or 3
// (two points both at edge ends). Planes are computed when not given.
int odGeTriangleIntersectionPoints(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeTolerance& tol,
                                   OdGePoint3d& p1, OdGePoint3d& p2, const OdGeVector3d* nA = nullptr,
                                   const double* dA = nullptr, const OdGeVector3d* nB = nullptr,
                                   const double* dB = nullptr);
// 1 with the point and its parameter along S→E when the segment meets the
// triangle; 0 otherwise (also for a segment parallel to the plane).
int odGeSegmentTriangleIntersect(const OdGePoint3d* tri, const OdGePoint3d& s, const OdGePoint3d& e,
                                 const OdGeTolerance& tol, OdGePoint3d& point, double& param,
                                 const OdGeVector3d* n = nullptr, const double* d = nullptr);
bool odGePointInTriangle3d(const OdGePoint3d* tri, const OdGePoint3d& x, const OdGeTolerance& tol,
                           const OdGeVector3d* n = nullptr, const double* d = nullptr, bool mustLieInPlane = false);
// Each of s and t is within pointTolerance of 0 or of 1.
bool odGeParamsAtEnds(double s, double t, const OdGeTolerance& tol);

// Closest points X (on P..P+A) and Y (on Q..Q+B) and a separating direction V.
void odGeSegmentClosestPoints(const OdGePoint3d& p, const OdGeVector3d& a, const OdGePoint3d& q, const OdGeVector3d& b,
                              OdGePoint3d& x, OdGePoint3d& y, OdGeVector3d& v);
// Distance of two triangles (0 when they intersect, −1 when an input is
// missing) with the closest points when asked.
double odGeTriangleDistance(const OdGePoint3d* s, const OdGeVector3d* nS, const OdGePoint3d* t, const OdGeVector3d* nT,
                            OdGePoint3d* p = nullptr, OdGePoint3d* q = nullptr);

// ---- convex sets

struct odGeSimplexRecord {
  OdGePoint3d points[4];
  OdUInt8 count = 0;
};

// The point with the largest dot product with direction (the first of equal
// ones). An empty set gives the origin.
void odGeSupportPoint(OdGePoint3d& out, int count, const OdGePoint3d* points, const OdGeVector3d& direction);
bool odGeGjkIntersect(int countA, const OdGePoint3d* a, int countB, const OdGePoint3d* b, odGeSimplexRecord& record,
                      int iterationLimit);
bool odGeGjkSimplexStep(odGeSimplexRecord& record, OdGeVector3d& direction);
void odGeSimplexRemovePoint(odGeSimplexRecord& record, int index);
double odGeEpaPenetrationDepth(const odGeSimplexRecord& record, int countA, const OdGePoint3d* a, int countB,
                               const OdGePoint3d* b, const OdGeTolerance& tol);
void odGeTriangleFaceNormal(OdGeVector3d& normal, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                            const OdGeTolerance& tol);
// Depth ≥ 0 of crossing triangles (0 when they only touch or are coplanar),
// −1 apart, −2 when an input is missing.
double odGeTrianglePenetrationDepth(const OdGePoint3d* a, const OdGePoint3d* b, const OdGeVector3d* nA,
                                    const double* dA, const OdGeVector3d* nB, const double* dB);
