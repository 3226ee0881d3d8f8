#include "sdk/geometry/hatch/OdGeHatchBoundary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Turn {
  double c, s;
  OdGePoint2d apply(double x, double y) const { return OdGePoint2d(c * x - s * y, s * x + c * y); }
};

Turn turnBy(double a) {
  const double quarter = 0.7853981633974483;
  if (a == quarter || a == -quarter) {
    const double c = std::cos(a);
    return Turn{c, std::sin(a) < 0 ? -c : c};
  }
  return Turn{std::cos(a), std::sin(a)};
}

OdGeMatrix2d rotation(double a) {
  OdGeMatrix2d m;
  m(0, 0) = std::cos(a);
  m(0, 1) = -std::sin(a);
  m(1, 0) = std::sin(a);
  m(1, 1) = std::cos(a);
  return m;
}

}  // namespace

namespace {

// The polyline implementation a polyline loop's curve holds, or null.
const OdGePolyline2dImpl* polylineOf(const OdGeCurve2d* curve) {
  if (!curve || !curve->impl()) return nullptr;
  return dynamic_cast<const OdGePolyline2dImpl*>(curve->impl());
}

void appendPoints(const OdGePoint2dArray& from, std::vector<OdGePoint2d>& to) {
  for (const OdGePoint2d& p : from) to.push_back(p);
}

}  // namespace

void samplePolylineBySegments(const OdGePolyline2dImpl& polyline, const OdGeInterval&, OdGePoint2dArray& points,
                              int segmentsPerCircle) {
  const OdGePoint2dArray& vertices = polyline.vertices();
  const odGeKnots& knots = polyline.knots();
  // One knot per walked vertex: a closed chain's closing vertex (the first
  // one again) has a knot of its own.
  if (vertices.isEmpty() || knots.length() < 2) return;
  const unsigned segments = static_cast<unsigned>(knots.length() - 1);
  const auto* chain = dynamic_cast<const OdGeSegmentChain2dImpl*>(&polyline);
  const OdGeDoubleArray* bulges = chain ? &chain->bulges() : nullptr;
  const auto vertexAt = [&](unsigned i) { return vertices[i % vertices.size()]; };
  for (unsigned i = 0; i < segments; ++i) {
    const double b = bulges && i < bulges->size() ? (*bulges)[i] : 0.0;
    const OdGePoint2d p0 = vertexAt(i);
    if (std::isfinite(b) && std::fabs(b) > 1e-10 && !p0.isEqualTo(vertexAt(i + 1))) {
      // The polyline is parametrised by arc length, so equal parameter steps
      // are equal angle steps on the arc.
      const double sweep = 4 * std::atan(b);
      const int count = std::max(2, static_cast<int>(std::floor(segmentsPerCircle * std::fabs(sweep) / kTwoPi)));
      const double k0 = knots[static_cast<int>(i)], k1 = knots[static_cast<int>(i + 1)];
      points.append(p0);
      for (int k = 1; k < count - 1; ++k) points.append(polyline.evalPoint(k0 + (k1 - k0) * k / (count - 1)));
    } else {
      points.append(p0);
    }
  }
  points.append(vertexAt(segments));
}

void sampleHatchBoundary(OdArray<OdGeHatchSegment>& segments, OdArray<int32_t>& loopIndices,
                         OdArray<int32_t>& loopFlags, const std::vector<OdGeHatchLoop>& loops, const double offset[2],
                         double deviation, uint32_t limitIndex, int segmentsPerCircle, bool coarse, bool join,
                         bool dropZeroJoins, bool singleClosedSpline) {
  const bool byCount = std::fabs(deviation) <= 1e-15 && segmentsPerCircle != 0;
  for (size_t li = 0; li < loops.size(); ++li) {
    const OdGeHatchLoop& loop = loops[li];
    std::vector<OdGePoint2d> pts;
    std::vector<OdGeHatchMark> marks;
    loopFlags.append(loop.flags);
    const bool polyLoop = (loop.flags & 0x2) != 0;
    const unsigned curveCount = loop.curves.size();
    size_t degenerate = 0;
    if (polyLoop) {
      if (const OdGePolyline2dImpl* pl = curveCount != 0 ? polylineOf(loop.curves[0]) : nullptr) {
        OdGeInterval range;
        range.setTolerance(1e-12);
        pl->getInterval(range);
        OdGePoint2dArray out;
        if (byCount)
          samplePolylineBySegments(*pl, range, out, segmentsPerCircle);
        else
          pl->appendSamplePoints(range.lowerBound(), range.upperBound(), coarse ? deviation : deviation / 10, out);
        appendPoints(out, pts);
        if (offset[0] != 0.0 || offset[1] != 0.0)
          for (OdGePoint2d& p : pts) p += OdGeVector2d(offset[0], offset[1]);
      }
    } else {
      for (unsigned ci = 0; ci < curveCount; ++ci) {
        const OdGeCurve2d* curve = loop.curves[ci];
        if (!curve || !curve->impl()) continue;
        const OdGe::EntityKind kind = curve->type();
        if (kind == OdGe::kCircArc2d || kind == OdGe::kEllipArc2d || kind == OdGe::kNurbCurve2d) {
          bool onlyThis = false;
          if (singleClosedSpline && kind == OdGe::kNurbCurve2d && curveCount >= 2 && curve->isClosed()) {
            pts.clear();
            marks.clear();
            onlyThis = true;
          }
          OdGeInterval range;
          curve->getInterval(range);
          const double lo = range.lowerBound(), hi = range.upperBound();
          if (!pts.empty()) marks.push_back(OdGeHatchMark{static_cast<int32_t>(pts.size() - 1), kHatchMarkCurve});
          const size_t before = pts.size();
          OdGePoint2dArray out;
          if (byCount && kind != OdGe::kNurbCurve2d) {
            const int n = std::max(2, static_cast<int>(std::floor(std::fabs(hi - lo) * segmentsPerCircle / kTwoPi)));
            curve->appendSamplePoints(n, out);
            // A closed curve sampled by count stops a step short of its end:
            // the end point closes it.
            if (!out.isEmpty() && curve->isClosed()) out.append(curve->evalPoint(hi));
          } else {
            const bool finer = kind == OdGe::kCircArc2d && !coarse;
            curve->appendSamplePoints(lo, hi, finer ? deviation / 10 : deviation, out);
          }
          appendPoints(out, pts);
          if (pts.size() > before) {
            pts.back() = curve->evalPoint(hi);
            if (join && ci > 0 && before > 0) {
              const bool zeroStep = before >= 2 && pts[before - 1].isEqualTo(pts[before - 2], OdGeTolerance(0, 0));
              if (!(dropZeroJoins && zeroStep)) pts[before - 1] = pts[before];
            }
          }
          if (onlyThis) break;
        } else if (kind == OdGe::kLineSeg2d) {
          OdGeInterval range;
          OdGePoint2d start, end;
          curve->getInterval(range, start, end);
          const bool zero = start.isEqualTo(end, OdGeTolerance(0, 0));
          if (join && ci > 0 && !pts.empty() && !(dropZeroJoins && zero)) pts.back() = start;
          if (start.isEqualTo(end)) ++degenerate;
          marks.push_back(OdGeHatchMark{static_cast<int32_t>(pts.size()), kHatchMarkLine});
          pts.push_back(start);
          pts.push_back(end);
        }
      }
    }
    if (join && pts.size() > 1 && !dropZeroJoins && !(pts.back().x == pts.front().x && pts.back().y == pts.front().y)) {
      if (!polyLoop && curveCount == 1 && loop.curves[0] && loop.curves[0]->impl() &&
          loop.curves[0]->type() == OdGe::kNurbCurve2d) {
        const OdGePoint2d last = pts.back(), first = pts.front();
        pts.push_back(last);
        pts.push_back(first);
      } else if (pts.size() >= 6) {
        pts.back() = pts.front();
      } else {
        pts.clear();
      }
    }
    if (!polyLoop && degenerate >= 1 && degenerate + 1 == curveCount) continue;
    OdGeHatchSegmentSettings settings;
    settings.flags = join ? 0x4u : 0u;
    settings.curveTolerance = deviation;
    settings.limitIndex = limitIndex;
    boundaryToSegments(pts, marks, settings, segments, static_cast<int32_t>(li), loopIndices);
  }
}

double estimateHatchLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeHatchSegment>& segments,
                          const OdArray<int32_t>& loopIndices, OdGePoint2d box[2], double& dashCount) {
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> groups;
  const unsigned n = std::min(segments.size(), loopIndices.size());
  for (unsigned i = 0; i < n; ++i) {
    const OdGeHatchSegment& s = segments[i];
    if (i == 0 || loopIndices[i] != loopIndices[i - 1])
      groups.push_back(Box{s.start.x, s.start.y, s.start.x, s.start.y});
    Box& g = groups.back();
    for (const OdGePoint2d& p : {s.start, s.end}) {
      g.x0 = std::min(g.x0, p.x);
      g.y0 = std::min(g.y0, p.y);
      g.x1 = std::max(g.x1, p.x);
      g.y1 = std::max(g.y1, p.y);
    }
  }
  double total = 0.0;
  for (const OdGeHatchPatternLine& pattern : patterns) {
    const Turn R = turnBy(M_PI_2 - pattern.angle);
    const OdGePoint2d o = R.apply(pattern.offset.x, pattern.offset.y);
    if (!(std::fabs(o.x) > 1e-10)) continue;
    const double spacing = std::fabs(o.x);
    double P = 0.0;
    unsigned nd = 0;
    for (double d : pattern.dashes) {
      P += std::fabs(d);
      if (d >= 0.0) ++nd;
    }
    for (const Box& g : groups) {
      const double cx = (g.x0 + g.x1) / 2, cy = (g.y0 + g.y1) / 2;
      double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
      for (const OdGePoint2d& q :
           {OdGePoint2d(g.x0, g.y0), OdGePoint2d(g.x1, g.y0), OdGePoint2d(g.x1, g.y1), OdGePoint2d(g.x0, g.y1)}) {
        const OdGePoint2d t = R.apply(q.x - cx, q.y - cy);
        x0 = std::min(x0, t.x + cx);
        y0 = std::min(y0, t.y + cy);
        x1 = std::max(x1, t.x + cx);
        y1 = std::max(y1, t.y + cy);
      }
      box[0].x = std::min(box[0].x, x0);
      box[0].y = std::min(box[0].y, y0);
      box[1].x = std::max(box[1].x, x1);
      box[1].y = std::max(box[1].y, y1);
      const double k = std::ceil((x1 - x0) / spacing);
      total += k;
      const double r = (P > 1e-6 && nd > 0) ? std::ceil((y1 - y0) / P * nd) : 1.0;
      dashCount += r * k;
    }
  }
  return total / 2;
}

bool checkHatchDensity(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loopIndices,
                       const OdArray<OdGeHatchPatternLine>& patterns, uint32_t loopCount, int32_t lineLimit,
                       bool strictDashCount, bool& tooDense) {
  if (segments.isEmpty() || loopIndices.size() != segments.size()) return false;
  OdGePoint2d box[2] = {OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20)};
  double D = 0.0;
  const double E = estimateHatchLines(patterns, segments, loopIndices, box, D);
  const bool limited = lineLimit >= 0;  // a negative limit is none
  const double limit = static_cast<double>(lineLimit);
  if (limited && loopCount >= 11 && E > limit) return false;
  if (limited && loopCount == 1 && D > 10.0 * limit) {
    const OdGePoint2d o = segments[0].start;
    double A = 0.0;
    for (const OdGeHatchSegment& s : segments)
      A += (s.start.x - o.x) * (s.end.y - o.y) - (s.end.x - o.x) * (s.start.y - o.y);
    A = std::fabs(A) / 2;
    const double boxArea = (box[1].x - box[0].x) * (box[1].y - box[0].y);
    const double m = A > 0.0 && boxArea > 0.0 ? D / (boxArea / A) : D;
    tooDense = m > (strictDashCount ? limit : 10.0 * limit);
  } else {
    tooDense = limited && E > limit;
  }
  return true;
}

void solidFillTolerance(const OdArray<OdGeHatchSegment>& segments, double b, OdGePoint2d box[2], double tolerance[2]) {
  for (const OdGeHatchSegment& s : segments) {
    if (box[1].x < box[0].x || box[1].y < box[0].y) {
      box[0] = box[1] = s.start;
      continue;
    }
    box[0].x = std::min(box[0].x, s.start.x);
    box[0].y = std::min(box[0].y, s.start.y);
    box[1].x = std::max(box[1].x, s.start.x);
    box[1].y = std::max(box[1].y, s.start.y);
  }
  tolerance[0] = b / 3;
  tolerance[1] = b * std::max(1.0, (box[1].x - box[0].x) + (box[1].y - box[0].y));
}

OdResult evaluateHatchPattern(const std::vector<OdGeHatchLoop>& loops, const OdArray<OdGeHatchPatternLine>& patterns,
                              int32_t fillRule, double angle, double deviation, uint32_t loopCount,
                              uint32_t coarseRetryThreshold, int32_t lineLimit, uint32_t segmentLimit,
                              uint32_t segmentsPerCircle, bool solid, bool coarse, bool noLimits, bool strictDashCount,
                              bool includeSlabEnds, bool& tooDense, OdGeHatchDashTaker* sink,
                              OdArray<OdGeHatchSegment>& outSegments, OdArray<int32_t>& outLoopIndices,
                              OdArray<int32_t>& outLoopFlags, OdGePoint2d outBox[2], double outTolerance[2]) {
  // The limits are tested before anything is reserved.
  if (!noLimits && segmentLimit != 0 && segmentLimit / 2 < loopCount) return eTooManyVertices;
  OdArray<OdGeHatchSegment> segments;
  OdArray<int32_t> indices, flags;
  uint64_t reserve = static_cast<uint64_t>(loops.size()) * 1024;
  if (segmentLimit != 0) reserve = std::min<uint64_t>(reserve, segmentLimit);
  reserve = std::min<uint64_t>(reserve, 1u << 20);
  segments.reserve(static_cast<unsigned>(reserve));
  const int perCircle = static_cast<int>(segmentsPerCircle & 0xFFFF);
  const double noOffset[2] = {0.0, 0.0};
  sampleHatchBoundary(segments, indices, flags, loops, noOffset, deviation, coarseRetryThreshold, perCircle, coarse,
                      solid || tooDense || coarse, false, false);
  outSegments = segments;
  outLoopIndices = indices;
  outLoopFlags = flags;
  if (!noLimits && segmentLimit != 0 && segments.size() > segmentLimit) return eTooManyVertices;

  OdGePoint2d box[2] = {OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20)};
  for (const OdGeHatchSegment& s : segments) {
    box[0].x = std::min(box[0].x, s.start.x);
    box[0].y = std::min(box[0].y, s.start.y);
    box[1].x = std::max(box[1].x, s.start.x);
    box[1].y = std::max(box[1].y, s.start.y);
  }
  outBox[0] = box[0];
  outBox[1] = box[1];
  const double width = box[1].x - box[0].x, height = box[1].y - box[0].y;
  const double R = 1e-12 * std::max(1.0, width + height);
  outTolerance[0] = 3.3333333333333334e-13;
  outTolerance[1] = (R > 1e-10 && std::fabs(deviation) <= 1e-10) ? R / 10 : R;
  // Nothing to hatch: no segments survived the sampling.
  if (segments.isEmpty()) return eOk;

  double V = std::min(std::min(height, width), deviation);
  if (V > 1) V /= 10;
  if (deviation / std::hypot(width, height) > 0.005) V = 0;
  sink->setDeviation(V);

  if (!solid && !tooDense) {
    OdArray<OdGeHatchPatternLine> turned;
    for (const OdGeHatchPatternLine& p : patterns) {
      OdGeHatchPatternLine c = p;
      transformPatternLine(c, rotation(-angle));
      turned.append(c);
    }
    bool verdict = false;
    if (!checkHatchDensity(segments, indices, turned, loopCount, lineLimit, strictDashCount, verdict))
      return eTooManyVertices;
    tooDense = verdict;
    if (tooDense && coarseRetryThreshold != 0 && segments.size() > coarseRetryThreshold) {
      segments.clear();
      indices.clear();
      flags.clear();
      sampleHatchBoundary(segments, indices, flags, loops, noOffset, deviation, coarseRetryThreshold, perCircle, coarse,
                          true, false, false);
      outSegments = segments;
      outLoopIndices = indices;
      outLoopFlags = flags;
    }
  }
  if (tooDense) return eHatchTooDense;

  try {
    const OdGePoint2d c((box[0].x + box[1].x) / 2, (box[0].y + box[1].y) / 2);
    OdArray<OdGeHatchSegment> moved;
    moved.reserve(segments.size());
    for (const OdGeHatchSegment& s : segments)
      moved.append(
          OdGeHatchSegment{OdGePoint2d(s.start.x - c.x, s.start.y - c.y), OdGePoint2d(s.end.x - c.x, s.end.y - c.y)});
    OdArray<OdGeHatchPatternLine> turned;
    for (const OdGeHatchPatternLine& p : patterns) {
      OdGeHatchPatternLine l = p;
      transformPatternLine(l, rotation(-angle));
      l.basePoint = OdGePoint2d(l.basePoint.x - c.x, l.basePoint.y - c.y);
      turned.append(l);
    }
    sink->setOrigin(c);
    const OdResult res =
        generatePatternLines(turned, moved, indices, flags, OdGeTolerance(outTolerance[0], outTolerance[1]), fillRule,
                             lineLimit, sink, false, includeSlabEnds);
    if (res == eHatchTooDense || res == eExtendedError) tooDense = true;
    return res;
  } catch (const OdError& e) {
    if (e.code() == eOutOfMemory) tooDense = true;
    return e.code();
  }
}

void sampleHatchBoundary(OdArray<OdGeLineSeg2d>& segments, OdArray<int32_t>& loopIndices, OdArray<int32_t>& loopFlags,
                         const std::vector<OdGeHatchLoop>& loops, const double offset[2], double deviation,
                         uint32_t limitIndex, int segmentsPerCircle, bool coarse, bool join, bool dropZeroJoins,
                         bool singleClosedSpline) {
  OdArray<OdGeHatchSegment> plain;
  sampleHatchBoundary(plain, loopIndices, loopFlags, loops, offset, deviation, limitIndex, segmentsPerCircle, coarse,
                      join, dropZeroJoins, singleClosedSpline);
  odGeHatchSegmentsToLineSegs(plain, segments);
}

OdResult evaluateHatchPattern(const std::vector<OdGeHatchLoop>& loops, const OdArray<OdGeHatchPatternLine>& patterns,
                              int32_t fillRule, double angle, double deviation, uint32_t loopCount,
                              uint32_t coarseRetryThreshold, int32_t lineLimit, uint32_t segmentLimit,
                              uint32_t segmentsPerCircle, bool solid, bool coarse, bool noLimits, bool strictDashCount,
                              bool includeSlabEnds, bool& tooDense, OdGeHatchDashTaker* sink,
                              OdArray<OdGeLineSeg2d>& outSegments, OdArray<int32_t>& outLoopIndices,
                              OdArray<int32_t>& outLoopFlags, OdGePoint2d outBox[2], double outTolerance[2]) {
  OdArray<OdGeHatchSegment> plain;
  const OdResult res =
      evaluateHatchPattern(loops, patterns, fillRule, angle, deviation, loopCount, coarseRetryThreshold, lineLimit,
                           segmentLimit, segmentsPerCircle, solid, coarse, noLimits, strictDashCount, includeSlabEnds,
                           tooDense, sink, plain, outLoopIndices, outLoopFlags, outBox, outTolerance);
  outSegments.clear();
  odGeHatchSegmentsToLineSegs(plain, outSegments);
  return res;
}
