#include "OdGeHatchBoundary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "OdError.h"
#include "curves2d/OdGeNurbCurve2dImpl.h"
#include "curves2d/OdGePolyline2dImpl.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;


// Number of chords of an arc so that none strays more than deviation from it.
int arcChords(double radius, double sweep, double deviation) {
  const double s = std::fabs(sweep);
  if (!(s > 0.0) || !std::isfinite(s)) return 1;
  double n;
  if (deviation > 0.0 && deviation < radius)
    n = std::ceil(s / (2.0 * std::acos(1.0 - deviation / radius)));
  else if (deviation >= radius)
    n = std::ceil(s / (kTwoPi / 4));
  else
    n = std::ceil(s / kTwoPi * 128);  // no deviation given: a fine fixed density
  return static_cast<int>(std::clamp(n, 1.0, 10000.0));
}

void appendArc(const OdGePoint2d& c, double r, double a0, double sweep, int chords, bool withLast,
               std::vector<OdGePoint2d>& pts) {
  const int last = withLast ? chords : chords - 1;
  for (int k = 0; k <= last; ++k) {
    const double a = a0 + sweep * k / chords;
    pts.push_back(OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)));
  }
}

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

void OdGeHatchLoopCurve::appendSamplePointsByCount(int n, std::vector<OdGePoint2d>& points) const {
  double lo, hi;
  getInterval(lo, hi);
  if (!(std::isfinite(lo) && std::isfinite(hi)) || n <= 1) return;
  points.reserve(points.size() + static_cast<size_t>(n));
  const double step = (hi - lo) / (n - 1);
  points.push_back(evalPoint(lo));
  double t = lo;
  for (int k = 0; k < n - 2; ++k) {
    t += step;
    points.push_back(evalPoint(t));
  }
  if (!isClosed()) points.push_back(evalPoint(hi));
}

bool OdGeHatchLoopCurve::isClosed() const {
  double lo, hi;
  getInterval(lo, hi);
  return evalPoint(lo).isEqualTo(evalPoint(hi));
}

void OdGeHatchLine::appendSamplePoints(double from, double to, double, std::vector<OdGePoint2d>& pts) const {
  pts.push_back(evalPoint(from));
  pts.push_back(evalPoint(to));
}

OdGePoint2d OdGeHatchCircArc::evalPoint(double t) const {
  return OdGePoint2d(m_centre.x + m_radius * std::cos(t), m_centre.y + m_radius * std::sin(t));
}

void OdGeHatchCircArc::appendSamplePoints(double from, double to, double deviation,
                                          std::vector<OdGePoint2d>& pts) const {
  appendArc(m_centre, m_radius, from, to - from, arcChords(m_radius, to - from, deviation), true, pts);
}

OdGePoint2d OdGeHatchEllipArc::evalPoint(double t) const {
  return m_centre + m_major * (m_a * std::cos(t)) + m_minor * (m_b * std::sin(t));
}

void OdGeHatchEllipArc::appendSamplePoints(double from, double to, double deviation,
                                           std::vector<OdGePoint2d>& pts) const {
  // A parameter step of dt strays about r·dt²/8 from the ellipse at most (r the
  // larger radius), as on the circle of radius r; the square root of the axis
  // ratio adds a margin for the larger steps of coarse deviations.
  const double r = std::max(std::fabs(m_a), std::fabs(m_b));
  const double ratio = std::min(std::fabs(m_a), std::fabs(m_b)) > 0 ? r / std::min(std::fabs(m_a), std::fabs(m_b)) : 1.0;
  const int n = std::min(10000, arcChords(r, (to - from) * std::sqrt(ratio), deviation));
  for (int k = 0; k <= n; ++k) pts.push_back(evalPoint(from + (to - from) * k / n));
}

void OdGeHatchNurbCurve::getInterval(double& lo, double& hi) const {
  OdGeInterval range;
  m_curve.getInterval(range);
  lo = range.lowerBound();
  hi = range.upperBound();
}

OdGePoint2d OdGeHatchNurbCurve::evalPoint(double param) const { return m_curve.evalPoint(param); }

void OdGeHatchNurbCurve::appendSamplePoints(double from, double to, double deviation,
                                            std::vector<OdGePoint2d>& pts) const {
  OdGePoint2dArray out;
  m_curve.appendSamplePoints(from, to, deviation, out);
  pts.insert(pts.end(), out.begin(), out.end());
}

size_t OdGeHatchPolyline::segmentCount() const {
  if (m_vertices.size() < 2) return 0;
  return m_closed ? m_vertices.size() : m_vertices.size() - 1;
}

bool OdGeHatchPolyline::segmentArc(size_t i, OdGePoint2d& centre, double& radius, double& a0, double& sweep) const {
  const double b = i < m_bulges.size() && std::isfinite(m_bulges[i]) ? m_bulges[i] : 0.0;  // a bad bulge is straight
  const OdGePoint2d p0 = vertexAt(i), p1 = vertexAt(i + 1);
  if (std::fabs(b) <= 1e-10 || p0.isEqualTo(p1)) return false;
  const OdGeVector2d chord = p1 - p0;
  const double d = chord.length();
  const OdGeVector2d normal(-chord.y / d, chord.x / d);
  centre = OdGePoint2d((p0.x + p1.x) / 2, (p0.y + p1.y) / 2) + normal * (d / 2 * (1 - b * b) / (2 * b));
  radius = centre.distanceTo(p0);
  a0 = std::atan2(p0.y - centre.y, p0.x - centre.x);
  sweep = 4 * std::atan(b);
  return std::isfinite(radius) && radius > 0;
}

void OdGeHatchPolyline::getInterval(double& lo, double& hi) const {
  lo = 0.0;
  hi = 0.0;
  for (size_t i = 0; i < segmentCount(); ++i) {
    OdGePoint2d c;
    double r, a0, sw;
    hi += segmentArc(i, c, r, a0, sw) ? r * std::fabs(sw) : vertexAt(i).distanceTo(vertexAt(i + 1));
  }
}

OdGePoint2d OdGeHatchPolyline::evalPoint(double t) const {
  if (m_vertices.empty()) return OdGePoint2d();
  double at = 0.0;
  for (size_t i = 0; i < segmentCount(); ++i) {
    OdGePoint2d c;
    double r, a0, sw;
    const bool arc = segmentArc(i, c, r, a0, sw);
    const double len = arc ? r * std::fabs(sw) : vertexAt(i).distanceTo(vertexAt(i + 1));
    if (t <= at + len || i + 1 == segmentCount()) {
      const double u = len > 0 ? std::clamp((t - at) / len, 0.0, 1.0) : 0.0;
      if (arc) {
        const double a = a0 + sw * u;
        return OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a));
      }
      return vertexAt(i) + (vertexAt(i + 1) - vertexAt(i)) * u;
    }
    at += len;
  }
  return m_vertices.front();
}

void OdGeHatchPolyline::appendSamplePoints(double, double, double deviation, std::vector<OdGePoint2d>& pts) const {
  // The segment chain's own sampler: whole curve, closing segment included.
  OdGePoint2dArray vertices;
  for (const OdGePoint2d& v : m_vertices) vertices.append(v);
  OdGeDoubleArray bulges;
  for (double b : m_bulges) bulges.append(b);
  const OdGeSegmentChain2dImpl chain(vertices, bulges, m_closed);
  OdGePoint2dArray out;
  chain.appendSamplePoints(0.0, 0.0, deviation, out);
  pts.insert(pts.end(), out.begin(), out.end());
}

void OdGeHatchPolyline::samplePolylineBySegments(int perCircle, std::vector<OdGePoint2d>& pts) const {
  const size_t n = segmentCount();
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    OdGePoint2d c;
    double r, a0, sw;
    if (segmentArc(i, c, r, a0, sw)) {
      const int count = std::max(2, static_cast<int>(std::floor(perCircle * std::fabs(sw) / kTwoPi)));
      appendArc(c, r, a0, sw, count - 1, false, pts);
    } else {
      pts.push_back(vertexAt(i));
    }
  }
  pts.push_back(vertexAt(n));
}

void sampleHatchBoundary(OdArray<OdGeHatchSegment>& segments, OdArray<int32_t>& loopIndices,
                         OdArray<int32_t>& loopFlags, const std::vector<OdGeHatchLoop>& loops, const double offset[2],
                         double deviation, uint32_t limitIndex, int segmentsPerCircle, bool coarse, bool join, bool dropZeroJoins,
                         bool singleClosedSpline) {
  const bool byCount = std::fabs(deviation) <= 1e-15 && segmentsPerCircle != 0;
  for (size_t li = 0; li < loops.size(); ++li) {
    const OdGeHatchLoop& loop = loops[li];
    std::vector<OdGePoint2d> pts;
    std::vector<OdGeHatchMark> marks;
    loopFlags.append(loop.flags);
    const bool polyLoop = (loop.flags & 0x2) != 0;
    size_t degenerate = 0;
    if (polyLoop) {
      const OdGeHatchPolyline* pl =
          !loop.curves.empty() && loop.curves[0] && loop.curves[0]->kind() == OdGeHatchLoopCurve::kPolyline2d
              ? static_cast<const OdGeHatchPolyline*>(loop.curves[0])
              : nullptr;
      if (pl) {
        double lo, hi;
        pl->getInterval(lo, hi);
        if (byCount)
          pl->samplePolylineBySegments(segmentsPerCircle, pts);
        else
          pl->appendSamplePoints(lo, hi, coarse ? deviation : deviation / 10, pts);
        if (offset[0] != 0.0 || offset[1] != 0.0)
          for (OdGePoint2d& p : pts) p += OdGeVector2d(offset[0], offset[1]);
      }
    } else {
      for (size_t ci = 0; ci < loop.curves.size(); ++ci) {
        const OdGeHatchLoopCurve* curve = loop.curves[ci];
        if (!curve) continue;
        const OdGeHatchLoopCurve::Kind kind = curve->kind();
        if (kind == OdGeHatchLoopCurve::kCircArc2d || kind == OdGeHatchLoopCurve::kEllipArc2d ||
            kind == OdGeHatchLoopCurve::kNurbCurve2d) {
          bool onlyThis = false;
          if (singleClosedSpline && kind == OdGeHatchLoopCurve::kNurbCurve2d && loop.curves.size() >= 2 &&
              curve->isClosed()) {
            pts.clear();
            onlyThis = true;
          }
          double lo, hi;
          curve->getInterval(lo, hi);
          if (!pts.empty()) marks.push_back(OdGeHatchMark{static_cast<int32_t>(pts.size() - 1), kHatchMarkCurve});
          const size_t before = pts.size();
          if (byCount && kind != OdGeHatchLoopCurve::kNurbCurve2d) {
            const int n = std::max(2, static_cast<int>(std::floor(std::fabs(hi - lo) * segmentsPerCircle / kTwoPi)));
            curve->appendSamplePointsByCount(n, pts);
            // A closed curve sampled by count stops a step short of its end:
            // the end point closes it.
            if (pts.size() > before && curve->isClosed()) pts.push_back(curve->evalPoint(hi));
          } else {
            const bool finer = kind == OdGeHatchLoopCurve::kCircArc2d && !coarse;
            curve->appendSamplePoints(lo, hi, finer ? deviation / 10 : deviation, pts);
          }
          if (pts.size() > before) {
            pts.back() = curve->evalPoint(hi);
            if (join && ci > 0 && before > 0) {
              const bool zeroStep = before >= 2 && pts[before - 1].isEqualTo(pts[before - 2], OdGeTolerance(0, 0));
              if (!(dropZeroJoins && zeroStep)) pts[before - 1] = pts[before];
            }
          }
          if (onlyThis) break;
        } else if (kind == OdGeHatchLoopCurve::kLineSeg2d) {
          const OdGeHatchLine* line = static_cast<const OdGeHatchLine*>(curve);
          const bool zero = line->startPoint().isEqualTo(line->endPoint(), OdGeTolerance(0, 0));
          if (join && ci > 0 && !pts.empty() && !(dropZeroJoins && zero)) pts.back() = line->startPoint();
          if (line->startPoint().isEqualTo(line->endPoint())) ++degenerate;
          marks.push_back(OdGeHatchMark{static_cast<int32_t>(pts.size()), kHatchMarkLine});
          pts.push_back(line->startPoint());
          pts.push_back(line->endPoint());
        }
      }
    }
    if (join && pts.size() > 1 && !dropZeroJoins && !(pts.back().x == pts.front().x && pts.back().y == pts.front().y)) {
      if (!polyLoop && loop.curves.size() == 1 && loop.curves[0] &&
          loop.curves[0]->kind() == OdGeHatchLoopCurve::kNurbCurve2d) {
        const OdGePoint2d last = pts.back(), first = pts.front();
        pts.push_back(last);
        pts.push_back(first);
      } else if (pts.size() >= 6) {
        pts.back() = pts.front();
      } else {
        pts.clear();
      }
    }
    if (!polyLoop && degenerate >= 1 && degenerate + 1 == loop.curves.size()) continue;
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
    if (i == 0 || loopIndices[i] != loopIndices[i - 1]) groups.push_back(Box{s.start.x, s.start.y, s.start.x, s.start.y});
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
      for (const OdGePoint2d& q : {OdGePoint2d(g.x0, g.y0), OdGePoint2d(g.x1, g.y0), OdGePoint2d(g.x1, g.y1),
                                   OdGePoint2d(g.x0, g.y1)}) {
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
      moved.append(OdGeHatchSegment{OdGePoint2d(s.start.x - c.x, s.start.y - c.y), OdGePoint2d(s.end.x - c.x, s.end.y - c.y)});
    OdArray<OdGeHatchPatternLine> turned;
    for (const OdGeHatchPatternLine& p : patterns) {
      OdGeHatchPatternLine l = p;
      transformPatternLine(l, rotation(-angle));
      l.basePoint = OdGePoint2d(l.basePoint.x - c.x, l.basePoint.y - c.y);
      turned.append(l);
    }
    sink->setOrigin(c);
    const OdResult res = generatePatternLines(turned, moved, indices, flags,
                                              OdGeTolerance(outTolerance[0], outTolerance[1]), fillRule, lineLimit,
                                              sink, false, includeSlabEnds);
    if (res == eHatchTooDense || res == eExtendedError) tooDense = true;
    return res;
  } catch (const OdError& e) {
    if (e.code() == eOutOfMemory) tooDense = true;
    return e.code();
  }
}
