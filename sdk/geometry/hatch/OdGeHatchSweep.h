// Sweep-line hatch and fill clipper: cuts a closed boundary of 2d segments
// into parallel hatch line pieces or into a triangle shell of the filled area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdint>

#include "sdk/runtime/base/CmColorBase.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/hatch/OdGeHatchStrokes.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

// A straight boundary segment or hatch piece (start and end point).
struct OdGeHatchSegment {
  OdGePoint2d start;
  OdGePoint2d end;
};

// Boundary segment numbers (lower, upper) of one hatch piece.
struct OdGeHatchIdPair {
  int32_t lower;
  int32_t upper;
};

// Triangle shell of a fill: faces hold 3 and three vertex indices per
// triangle; edgeFlags three bytes per triangle (first-second, second-third,
// third-first), non-zero for an edge on a visible boundary.
struct HatchShell {
  OdArray<OdGePoint3d> vertices;
  OdArray<int32_t> faces;
  OdArray<uint8_t> edgeFlags;
  OdArray<OdCmEntityColor> colors;
};

// Hatch loop flag bits read by the clipper.
enum : int32_t {
  kHatchLoopExternal = 0x1,
  kHatchLoopTextBox = 0x8,
  kHatchLoopOutermost = 0x10,
  kHatchLoopNotClosed = 0x20,
  kHatchLoopDuplicate = 0x100
};

// The common worker. tolerances = (parallel tolerance, distance tolerance);
// axis 0 sweeps along x (lines x = const), 1 along y. Answers false when the
// output would exceed maxPieces pieces (or triangles) or the sweep would exceed
// its event budget; the output then holds what was produced so far.
bool hatchSweep(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                HatchShell* shell, int axis, bool includeSlabEnd, size_t maxPieces = SIZE_MAX);

// Lines x = const. Include slab end is forced on when pairs are requested
// without a shell.
bool hatchSweepX(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                 const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                 OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                 HatchShell* shell, bool includeSlabEnd, size_t maxPieces = SIZE_MAX);

// Lines y = const. Include slab end is on exactly when pairs are requested
// without a shell.
bool hatchSweepY(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                 const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                 OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                 HatchShell* shell, size_t maxPieces = SIZE_MAX);

// Public line segments in and out: the clipper works on plain point pairs,
// converted here once per call.
void odGeHatchSegmentsFromLineSegs(const OdArray<OdGeLineSeg2d>& lineSegs, OdArray<OdGeHatchSegment>& segments);
void odGeHatchSegmentsToLineSegs(const OdArray<OdGeHatchSegment>& segments, OdArray<OdGeLineSeg2d>& lineSegs);
// hatchSweep over public line segments; out gets the pieces as line segments
// (appended, like the common worker's output).
bool hatchSweep(const OdArray<OdGeLineSeg2d>& segments, const OdArray<int32_t>& loops,
                const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                OdArray<OdGeLineSeg2d>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                HatchShell* shell, int axis, bool includeSlabEnd, size_t maxPieces = SIZE_MAX);
