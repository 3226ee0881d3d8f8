// Hatch pattern lines: dashes of every line of a pattern family that lie
// inside a boundary, handed one by one to a dash sink.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/hatch/OdGeHatchSweep.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/runtime/base/OdResult.h"

// One family of parallel lines. A dash length >= 0 is a dash (0 a dot), a
// negative one a gap of its absolute length.
struct OdGeHatchPatternLine {
  double angle = 0.0;
  OdGePoint2d basePoint;
  OdGeVector2d offset;
  OdArray<double> dashes;
};

// The sink of the generated strokes.
class OdGeHatchDashTaker {
public:
  virtual ~OdGeHatchDashTaker() = default;
  // false asks the generator to stop.
  virtual bool addStroke(const OdGePoint2d& start, const OdGePoint2d& end) = 0;
  virtual void setOrigin(const OdGePoint2d&) {}
  virtual void beginDashes(int) {}
  virtual void setDeviation(double) {}
  virtual void setShortestDash(double) {}
};

// Upper bound of the strokes (sent or skipped) of one call, whatever the
// caller's own limit: a pattern with a tiny dash over a huge boundary would
// otherwise run for hours.
constexpr uint64_t kHatchMaxStrokesPerCall = 1000000;

// Sends the dashes of every pattern line inside the boundary to the sink.
// maxStrokes < 0 means no limit of the caller's (the call's own bound stays).
// Answers eOk, eHatchTooDense (density check, or the call's own bound
// reached) or eExtendedError (the sink refused a stroke).
OdResult generatePatternLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeHatchSegment>& boundary,
                              const OdArray<int32_t>& boundaryIds, const OdArray<int32_t>& loopFlags,
                              const OdGeTolerance& tol, int32_t fillRule, int32_t maxStrokes, OdGeHatchDashTaker* sink,
                              bool checkDensity, bool includeSlabEnds);

// Settings of the boundary segment builder.
struct OdGeHatchSegmentSettings {
  uint32_t flags = 0;         // bit 2: compare points with the curve tolerance
  double curveTolerance = 0;  // used with bit 2 (t / 10 when t > 0)
  uint32_t limitIndex = 0;    // with bit 2 and 1 <= limit < point count: 3.5e-4 of the box diagonal
};

// Mark kinds of the point chain: a line starts at the vertex (22), a curve
// starts after the vertex (10). A marked vertex always ends a segment.
enum : int32_t { kHatchMarkCurve = 10, kHatchMarkLine = 22 };
struct OdGeHatchMark {
  int32_t vertex;
  int32_t kind;
};

// Turns a point chain into segments, each appended with a copy of attribute
// to attributes. Points that coincide with the current segment start within
// the comparison tolerance are absorbed, unless the chain turns back or jumps
// right after them; points that are not finite are dropped.
void boundaryToSegments(const std::vector<OdGePoint2d>& points, const std::vector<OdGeHatchMark>& marks,
                        const OdGeHatchSegmentSettings& settings, OdArray<OdGeHatchSegment>& segments,
                        int32_t attribute, OdArray<int32_t>& attributes);

// Moves a pattern line with a 2d matrix.
void transformPatternLine(OdGeHatchPatternLine& line, const OdGeMatrix2d& matrix);

// generatePatternLines over a boundary of public line segments.
OdResult generatePatternLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeLineSeg2d>& boundary,
                              const OdArray<int32_t>& boundaryIds, const OdArray<int32_t>& loopFlags,
                              const OdGeTolerance& tol, int32_t fillRule, int32_t maxStrokes, OdGeHatchDashTaker* sink,
                              bool checkDensity, bool includeSlabEnds);
