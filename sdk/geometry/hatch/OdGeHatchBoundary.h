// Hatch boundary sampling and density check: the boundary loops of 2d curves
// become straight segments, the hatch is refused when too dense, and the
// pattern lines are generated in a frame centred on the boundary.
#ifndef ODGEHATCHBOUNDARY_H_INCLUDED
#define ODGEHATCHBOUNDARY_H_INCLUDED

#include <cstdint>
#include <vector>

#include "OdArray.h"
#include "OdGeHatchPatternLines.h"
#include "OdGeHatchSweep.h"
#include "OdGePoint2d.h"
#include "OdResult.h"

// The view of a boundary curve that the sampling needs: interval, point
// evaluation, closedness and the two sampling operations. It stands in for the
// 2d curve classes of the geometry library; the line, circular arc and bulged
// polyline below are the kinds hatch boundaries carry.
class OdGeHatchLoopCurve {
 public:
  enum Kind { kLineSeg2d, kCircArc2d, kEllipArc2d, kNurbCurve2d, kPolyline2d, kOther };
  virtual ~OdGeHatchLoopCurve() = default;
  virtual Kind kind() const = 0;
  virtual void getInterval(double& lower, double& upper) const = 0;
  virtual OdGePoint2d evalPoint(double param) const = 0;
  // Samples over [from, to] so that no chord strays more than deviation from
  // the curve.
  virtual void appendSamplePoints(double from, double to, double deviation, std::vector<OdGePoint2d>& points) const = 0;
  // n points at equal parameter steps over the interval; a closed curve gives
  // n - 1 (its end point is its start point).
  void appendSamplePointsByCount(int n, std::vector<OdGePoint2d>& points) const;
  bool isClosed() const;
};

class OdGeHatchLine : public OdGeHatchLoopCurve {
 public:
  OdGeHatchLine(const OdGePoint2d& s, const OdGePoint2d& e) : m_start(s), m_end(e) {}
  Kind kind() const override { return kLineSeg2d; }
  void getInterval(double& lo, double& hi) const override { lo = 0.0, hi = 1.0; }
  OdGePoint2d evalPoint(double t) const override { return m_start + (m_end - m_start) * t; }
  void appendSamplePoints(double from, double to, double, std::vector<OdGePoint2d>& pts) const override;
  const OdGePoint2d& startPoint() const { return m_start; }
  const OdGePoint2d& endPoint() const { return m_end; }

 private:
  OdGePoint2d m_start, m_end;
};

// Circular arc, parameter = angle, counter-clockwise from startAngle to endAngle.
class OdGeHatchCircArc : public OdGeHatchLoopCurve {
 public:
  OdGeHatchCircArc(const OdGePoint2d& c, double r, double startAngle, double endAngle)
      : m_centre(c), m_radius(r), m_start(startAngle), m_end(endAngle) {}
  Kind kind() const override { return kCircArc2d; }
  void getInterval(double& lo, double& hi) const override { lo = m_start, hi = m_end; }
  OdGePoint2d evalPoint(double t) const override;
  void appendSamplePoints(double from, double to, double deviation, std::vector<OdGePoint2d>& pts) const override;

 private:
  OdGePoint2d m_centre;
  double m_radius, m_start, m_end;
};

// Elliptical arc: centre + cos(t)·majorRadius·majorAxis + sin(t)·minorRadius·minorAxis
// (unit axes), t from startAngle to endAngle.
class OdGeHatchEllipArc : public OdGeHatchLoopCurve {
 public:
  OdGeHatchEllipArc(const OdGePoint2d& c, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                    double majorRadius, double minorRadius, double startAngle, double endAngle)
      : m_centre(c), m_major(majorAxis), m_minor(minorAxis), m_a(majorRadius), m_b(minorRadius), m_start(startAngle),
        m_end(endAngle) {}
  Kind kind() const override { return kEllipArc2d; }
  void getInterval(double& lo, double& hi) const override { lo = m_start, hi = m_end; }
  OdGePoint2d evalPoint(double t) const override;
  void appendSamplePoints(double from, double to, double deviation, std::vector<OdGePoint2d>& pts) const override;

 private:
  OdGePoint2d m_centre;
  OdGeVector2d m_major, m_minor;
  double m_a, m_b, m_start, m_end;
};

// Polyline with one bulge per segment (tan of a quarter of the arc's sweep,
// positive counter-clockwise); the closing segment takes the last bulge.
class OdGeHatchPolyline : public OdGeHatchLoopCurve {
 public:
  OdGeHatchPolyline(const std::vector<OdGePoint2d>& vertices, const std::vector<double>& bulges, bool closed)
      : m_vertices(vertices), m_bulges(bulges), m_closed(closed) {}
  Kind kind() const override { return kPolyline2d; }
  void getInterval(double& lo, double& hi) const override;
  OdGePoint2d evalPoint(double t) const override;
  void appendSamplePoints(double from, double to, double deviation, std::vector<OdGePoint2d>& pts) const override;
  // Straight segments give their start vertex, an arc of span s gives
  // max(2, floor(perCircle * |s| / 2π)) points; the end vertex closes the list.
  void samplePolylineBySegments(int perCircle, std::vector<OdGePoint2d>& pts) const;

  size_t segmentCount() const;
  // The arc of segment i (false for a straight one).
  bool segmentArc(size_t i, OdGePoint2d& centre, double& radius, double& a0, double& sweep) const;
  const std::vector<OdGePoint2d>& vertices() const { return m_vertices; }

 private:
  OdGePoint2d vertexAt(size_t i) const { return m_vertices[i % m_vertices.size()]; }
  std::vector<OdGePoint2d> m_vertices;
  std::vector<double> m_bulges;
  bool m_closed;
};

class OdGeNurbCurve2dImpl;

// A spline edge of a boundary loop (not owned).
class OdGeHatchNurbCurve : public OdGeHatchLoopCurve {
 public:
  explicit OdGeHatchNurbCurve(const OdGeNurbCurve2dImpl& curve) : m_curve(curve) {}
  Kind kind() const override { return kNurbCurve2d; }
  void getInterval(double& lo, double& hi) const override;
  OdGePoint2d evalPoint(double param) const override;
  void appendSamplePoints(double from, double to, double deviation, std::vector<OdGePoint2d>& pts) const override;

 private:
  const OdGeNurbCurve2dImpl& m_curve;
};

struct OdGeHatchLoop {
  std::vector<const OdGeHatchLoopCurve*> curves;
  int32_t flags = 0;  // loop type bits; 0x2 marks a polyline loop (one OdGeHatchPolyline)
};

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

#endif  // ODGEHATCHBOUNDARY_H_INCLUDED
