#include "sdk/geometry/hatch/OdGeHatchPatternLines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

namespace {

struct Rotation {
  double c, s;
  // Turns p by the angle.
  OdGePoint2d turn(double x, double y) const { return OdGePoint2d(c * x - s * y, s * x + c * y); }
  // Turns p back.
  OdGePoint2d back(double x, double y) const { return OdGePoint2d(c * x + s * y, -s * x + c * y); }
};

Rotation rotationBy(double a) {
  // At exactly ±π/4 both entries come from the cosine, so that they are equal
  // in magnitude.
  const double quarter = 0.7853981633974483;
  if (a == quarter || a == -quarter) {
    const double c = std::cos(a);
    return Rotation{c, std::sin(a) < 0 ? -c : c};
  }
  return Rotation{std::cos(a), std::sin(a)};
}

struct Interval {
  double x, y0, y1;
};

}  // namespace

OdResult generatePatternLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeHatchSegment>& boundary,
                              const OdArray<int32_t>& boundaryIds, const OdArray<int32_t>& loopFlags,
                              const OdGeTolerance& tol, int32_t fillRule, int32_t maxStrokes, OdGeHatchDashTaker* sink,
                              bool checkDensity, bool includeSlabEnds) {
  bool haveShortest = false;
  double shortest = 0.0;
  for (const OdGeHatchPatternLine& p : patterns) {
    for (double d : p.dashes) {
      if (!(d >= 0.0)) continue;
      if (!haveShortest || d < shortest - 1e-10) {
        shortest = d;
        haveShortest = true;
      }
    }
  }
  sink->setShortestDash(shortest);
  sink->setShortestDash(shortest);

  const double dot = tol.pointTolerance();
  const double clipTol[2] = {tol.vectorTolerance(), tol.pointTolerance()};
  uint64_t budget = kHatchMaxStrokesPerCall;

  for (const OdGeHatchPatternLine& pattern : patterns) {
    const double A = M_PI_2 - pattern.angle;
    const Rotation R = rotationBy(A);
    const OdGePoint2d b = R.turn(pattern.basePoint.x, pattern.basePoint.y);
    OdGePoint2d o = R.turn(pattern.offset.x, pattern.offset.y);
    if (!(std::fabs(o.x) > 1e-10)) continue;  // the lines of the family coincide (or are not numbers)

    const unsigned nd = pattern.dashes.size();
    double L = 0.0;
    unsigned n = 0;
    std::vector<double> prefix(nd, 0.0);
    for (unsigned i = 0; i < nd; ++i) {
      prefix[i] = L;
      L += std::fabs(pattern.dashes[i]);
      if (pattern.dashes[i] >= 0.0) ++n;
    }
    // A family of gaps alone draws nothing; walking it would never end.
    if (nd > 0 && n == 0) continue;
    if (!std::isfinite(L)) continue;
    if (o.x < 0) o = OdGePoint2d(-o.x, -o.y);

    OdArray<OdGeHatchSegment> turned;
    turned.reserve(boundary.size());
    double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
    for (const OdGeHatchSegment& s : boundary) {
      OdGeHatchSegment t{R.turn(s.start.x, s.start.y), R.turn(s.end.x, s.end.y)};
      for (const OdGePoint2d& q : {t.start, t.end}) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
      }
      turned.append(t);
    }

    const double k = std::ceil((xmax - xmin) / o.x);
    const double r = (L > 1e-6 && n > 0) ? std::ceil((ymax - ymin) / L * n) : 1.0;
    // A negative limit means none.
    if (checkDensity && maxStrokes >= 0 && k * r > 2.0 * static_cast<double>(maxStrokes)) return eHatchTooDense;

    OdGeEqualStepHatchStrokes strokes(std::fmod(b.x, o.x), o.x);
    OdArray<OdGeHatchSegment> pieces;
    if (!hatchSweepX(turned, boundaryIds, loopFlags, &strokes, fillRule, false, pieces, clipTol, nullptr, nullptr,
                     includeSlabEnds, static_cast<size_t>(budget)))
      return eHatchTooDense;

    if (n > 0) sink->beginDashes(1);

    bool slabEnds = includeSlabEnds;
    if (slabEnds && (pieces.isEmpty() || !(std::fabs(pieces.first().start.x - xmin) <= 1e-15) ||
                     !(std::fabs(pieces.last().start.x - xmax) <= 1e-15)))
      slabEnds = false;

    // Intervals, without those on the box ends (when slab ends are off), with
    // consecutive joining pieces merged and repeated ones dropped (a line on
    // an inner event comes from both slabs).
    std::vector<Interval> intervals;
    for (const OdGeHatchSegment& piece : pieces) {
      const double x = piece.start.x;
      if (!slabEnds && (std::fabs(x - xmin) <= 1e-10 || std::fabs(x - xmax) <= 1e-10)) continue;
      Interval cur{x, piece.start.y, piece.end.y};
      if (!intervals.empty() && std::fabs(intervals.back().x - x) <= 1e-15) {
        Interval& prev = intervals.back();
        if (std::fabs(prev.y0 - cur.y0) <= dot && std::fabs(prev.y1 - cur.y1) <= dot) continue;
        if (std::fabs(prev.y1 - cur.y0) <= dot) {
          prev.y1 = cur.y1;
          continue;
        }
      }
      intervals.push_back(cur);
    }

    auto send = [&](double x, double y0, double y1, bool isDot) -> OdResult {
      if (budget == 0) return eHatchTooDense;
      --budget;
      const OdGePoint2d p0 = R.back(x, y0), p1 = R.back(x, y1);
      if (p0.distanceTo(p1) <= dot && !isDot) return eOk;
      return sink->addStroke(p0, p1) ? eOk : eExtendedError;
    };

    for (const Interval& iv : intervals) {
      if (L > dot) {
        const double j = std::floor((iv.x - b.x) / o.x + 0.5);
        double s0 = j * o.y + b.y;
        s0 -= std::ceil((s0 - iv.y0) / L) * L;
        // Positions come from whole repeats plus the dash prefix, so they do
        // not drift over long lines.
        for (uint64_t rep = 0;; ++rep) {
          const double base = s0 + static_cast<double>(rep) * L;
          if (!(base < iv.y1)) break;
          for (unsigned i = 0; i < nd; ++i) {
            const double s = base + prefix[i];
            if (!(s < iv.y1)) break;
            const double d = pattern.dashes[i];
            if (!(d >= 0.0) || !(d > dot || s >= iv.y0)) continue;
            const bool isDot = d <= dot;
            const double lo = std::max(s, iv.y0);
            const double hi = isDot ? lo : std::min(s + d, iv.y1);
            if (hi < lo) {  // a dash that ends before the interval starts
              if (budget == 0) return eHatchTooDense;
              --budget;
              continue;
            }
            const OdResult res = send(iv.x, lo, hi, isDot);
            if (res != eOk) return res;
          }
        }
      } else {
        const OdResult res = send(iv.x, iv.y0, iv.y1, false);
        if (res != eOk) return res;
      }
    }
  }
  return eOk;
}

void transformPatternLine(OdGeHatchPatternLine& line, const OdGeMatrix2d& m) {
  line.basePoint.transformBy(m);
  line.offset.transformBy(m);
  OdGeVector2d dir(std::cos(line.angle), std::sin(line.angle));
  dir.transformBy(m);
  line.angle = std::atan2(dir.y, dir.x);
  const double scale = dir.length();
  for (unsigned i = 0; i < line.dashes.size(); ++i) line.dashes[i] *= scale;
}

void boundaryToSegments(const std::vector<OdGePoint2d>& input, const std::vector<OdGeHatchMark>& marks,
                        const OdGeHatchSegmentSettings& settings, OdArray<OdGeHatchSegment>& segments,
                        int32_t attribute, OdArray<int32_t>& attributes) {
  // Finite points only, with their marks carried along.
  std::vector<OdGePoint2d> pts;
  std::vector<char> marked;
  pts.reserve(input.size());
  size_t m = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    bool isMarked = false;
    while (m < marks.size() && marks[m].vertex <= static_cast<int32_t>(i)) {
      if (marks[m].vertex == static_cast<int32_t>(i))
        isMarked = isMarked || marks[m].kind == kHatchMarkLine || marks[m].kind == kHatchMarkCurve;
      ++m;
    }
    if (!std::isfinite(input[i].x) || !std::isfinite(input[i].y)) continue;
    pts.push_back(input[i]);
    marked.push_back(isMarked ? 1 : 0);
  }
  if (pts.size() < 2) return;

  double tol = 1e-15;
  if (settings.flags & 0x4) {
    tol = settings.curveTolerance > 0 ? settings.curveTolerance / 10 : odGeGlobalTolerance.pointTolerance();
    if (settings.limitIndex >= 1 && settings.limitIndex < pts.size()) {
      double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
      for (const OdGePoint2d& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      tol = 3.5e-4 * std::hypot(x1 - x0, y1 - y0);
    }
  }

  size_t start = 0;
  size_t j = 1;
  while (j < pts.size()) {
    const double d = pts[j].distanceTo(pts[start]);
    if (d <= 1e-15) {  // the same point again
      ++j;
      continue;
    }
    const bool last = j + 1 == pts.size();
    if (d <= tol && !marked[j] && !last) {
      const double after = pts[j + 1].distanceTo(pts[start]);
      // Absorbed, unless the chain turns back toward the start or jumps away.
      if (!(after < d - 1e-10 || after > 10 * d)) {
        ++j;
        continue;
      }
    }
    segments.append(OdGeHatchSegment{pts[start], pts[j]});
    attributes.append(attribute);
    start = j;
    ++j;
  }
}

OdResult generatePatternLines(const OdArray<OdGeHatchPatternLine>& patterns, const OdArray<OdGeLineSeg2d>& boundary,
                              const OdArray<int32_t>& boundaryIds, const OdArray<int32_t>& loopFlags,
                              const OdGeTolerance& tol, int32_t fillRule, int32_t maxStrokes, OdGeHatchDashTaker* sink,
                              bool checkDensity, bool includeSlabEnds) {
  OdArray<OdGeHatchSegment> segments;
  odGeHatchSegmentsFromLineSegs(boundary, segments);
  return generatePatternLines(patterns, segments, boundaryIds, loopFlags, tol, fillRule, maxStrokes, sink, checkDensity,
                              includeSlabEnds);
}
