// Hatch boundary sampling and density check: the boundary loops of 2d curves
// become straight segments, the hatch is refused when too dense, and the
// pattern lines are generated in a frame centred on the boundary.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/hatch/OdGeHatchPatternLines.h"
#include "sdk/geometry/hatch/OdGeHatchSweep.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/runtime/base/OdResult.h"

class OdGeCurve2d;
class OdGeInterval;
class OdGePolyline2dImpl;

// One boundary loop: its curves (not owned) and its loop type bits; 0x2 marks
// a polyline loop, whose single curve holds a 2d polyline implementation (a
// segment chain when it has bulges). Curves are sampled through their own
// operations; kinds other than lines, circular and elliptical arcs and
// splines are skipped.
struct OdGeHatchLoop {
  OdArray<OdGeCurve2d*> curves;
  int32_t flags = 0;
};

// Samples a polyline segment by segment: a straight segment gives its start
// vertex, an arc of sweep s gives max(2, floor(perCircle * |s| / 2π)) points
// at equal steps of the polyline's own parameter; the end vertex closes the
// list. range limits nothing today: the whole polyline is sampled.
void samplePolylineBySegments(const OdGePolyline2dImpl& polyline, const OdGeInterval& range, OdGePoint2dArray& points,
                              int segmentsPerCircle);

// Samples every loop into segments (see the boundary builder): offset is added
// to polyline loops' points; limitIndex is handed to the segment builder.
void sampleHatchBoundary(OdArray<OdGeHatchSegment>& segments, OdArray<int32_t>& loopIndices,
                         OdArray<int32_t>& loopFlags, const std::vector<OdGeHatchLoop>& loops, const double offset[2],
                         double deviation, uint32_t limitIndex, int segmentsPerCircle, bool coarse, bool join,
                         bool dropZeroJoins, bool singleClosedSpline);

// Half the estimated number of hatch lines over the loop boxes; dashCount gets
// the estimated number of dashes, box the turned loop boxes.
double estimateHatchLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeHatchSegment>& segments,
                          const OdArray<int32_t>& loopIndices, OdGePoint2d box[2], double& dashCount);

// false when the check cannot be made; tooDense gets the verdict. A negative
// line limit means no limit.
bool checkHatchDensity(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loopIndices,
                       const OdArray<OdGeHatchPatternLine>& patterns, uint32_t loopCount, int32_t lineLimit,
                       bool strictDashCount, bool& tooDense);

// (b / 3, b · max(1, width + height)) over the segments' start points; box is
// extended by them.
void solidFillTolerance(const OdArray<OdGeHatchSegment>& segments, double b, OdGePoint2d box[2], double tolerance[2]);

OdResult evaluateHatchPattern(const std::vector<OdGeHatchLoop>& loops, const OdArray<OdGeHatchPatternLine>& patterns,
                              int32_t fillRule, double angle, double deviation, uint32_t loopCount,
                              uint32_t coarseRetryThreshold, int32_t lineLimit, uint32_t segmentLimit,
                              uint32_t segmentsPerCircle, bool solid, bool coarse, bool noLimits, bool strictDashCount,
                              bool includeSlabEnds, bool& tooDense, OdGeHatchDashTaker* sink,
                              OdArray<OdGeHatchSegment>& outSegments, OdArray<int32_t>& outLoopIndices,
                              OdArray<int32_t>& outLoopFlags, OdGePoint2d outBox[2], double outTolerance[2]);

// The two entries with the boundary segments as public line segments.
void sampleHatchBoundary(OdArray<OdGeLineSeg2d>& segments, OdArray<int32_t>& loopIndices, OdArray<int32_t>& loopFlags,
                         const std::vector<OdGeHatchLoop>& loops, const double offset[2], double deviation,
                         uint32_t limitIndex, int segmentsPerCircle, bool coarse, bool join, bool dropZeroJoins,
                         bool singleClosedSpline);
OdResult evaluateHatchPattern(const std::vector<OdGeHatchLoop>& loops, const OdArray<OdGeHatchPatternLine>& patterns,
                              int32_t fillRule, double angle, double deviation, uint32_t loopCount,
                              uint32_t coarseRetryThreshold, int32_t lineLimit, uint32_t segmentLimit,
                              uint32_t segmentsPerCircle, bool solid, bool coarse, bool noLimits, bool strictDashCount,
                              bool includeSlabEnds, bool& tooDense, OdGeHatchDashTaker* sink,
                              OdArray<OdGeLineSeg2d>& outSegments, OdArray<int32_t>& outLoopIndices,
                              OdArray<int32_t>& outLoopFlags, OdGePoint2d outBox[2], double outTolerance[2]);
