// Allocation-free kernels of the minimisers and classifiers: gaps and
// estimated model-space distances between parameter boxes, chord lengths, and
// culling tests (separating axes, outcodes against a box, projection ranges).
#pragma once

#include <cstdint>

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve2dImpl;
class OdGeCurve3dImpl;

// Ranges are (lower, upper) pairs; boxes a u range and a v range.
double odGeSurfaceChordLength(const double start[2], const double end[2], const OdGeSurfaceAccess& surface, int n);
double odGeIntervalGap(const double a[2], const double b[2]);
double odGeUvBoxGap(const double au[2], const double av[2], const double bu[2], const double bv[2]);
// Estimated model-space distance of two boxes; -1 for NaN input.
double odGeUvBoxSurfaceDistance(const double au[2], const double av[2], const double bu[2], const double bv[2],
                                const OdGeSurfaceAccess& surface);
double odGeUvPointBoxGap(const double u[2], const double v[2], const double uv[2]);
double odGeUvPointBoxSurfaceDistance(const double u[2], const double v[2], const double uv[2],
                                     const OdGeSurfaceAccess& surface);
double odGeCurve3dChordLength(const OdGeCurve3dImpl& curve, const double range[2], int n);
double odGeCurve2dChordLength(const OdGeCurve2dImpl& curve, const double range[2], int n);

bool odGeSeparatedAlongAxes(const OdGePoint3d* a, int countA, const OdGePoint3d* b, int countB,
                            const OdGeVector3d* axes, int axisCount, double tolerance);
// box: min x, y, z, max x, y, z. Bits: 1 x<min, 2 x>max, 4 y<min, 8 y>max,
// 16 z<min, 32 z>max (strict comparisons).
void odGeBoxOutcodes(const OdGePoint3d* points, int count, const double box[6], uint8_t* codes);
void odGeAndOutcodeWindows(uint8_t* codes, int length, int window);
void odGeAndOutcodes(uint8_t* destination, const uint8_t* source, int length);
double odGeGridMinDot(const OdGePoint3d* grid, int rowStride, int firstRow, int firstColumn, int rowCount,
                      int columnCount, const OdGeVector3d& direction);
void odGeProjectionRange(double range[2], const OdGePoint3d* points, int count, const OdGeVector3d& direction);
