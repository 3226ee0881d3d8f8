#include "sdk/geometry/surfaces/OdGeBlendNurbs.h"

#include <cmath>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"

namespace {

// The angle of x on the circle (centre c, unit normal n, unit reference r),
// in [0, 2π).
double angleOn(const OdGePoint3d& x, const OdGePoint3d& c, const OdGeVector3d& n, const OdGeVector3d& r) {
  const OdGeVector3d d = x - c;
  double a = std::atan2(d.dotProduct(n.crossProduct(r)), d.dotProduct(r));
  if (a < 0.0) a += 2 * M_PI;
  return a;
}

// The most samples of the spine: beyond it the spine is sampled by count.
constexpr int kMaxSpineSamples = 10000;

}  // namespace

bool odGeBlendSectionArc(const OdGeSurface& first, const OdGeSurface& second, const OdGeCurve3d& spine, double t,
                         OdGeCircArc3d& arc, double& startParam, double& endParam, double radius, double normalTol) {
  const double r = std::fabs(radius);
  if (std::fabs(normalTol) <= 1e-10) normalTol = 1e-10;
  OdGeVector3dArray derivs;
  const OdGePoint3d C = spine.evalPoint(t, 1, derivs);
  if (derivs.isEmpty()) return false;
  const OdGeVector3d T = derivs[0];
  const OdGeTolerance tol(r * 1e-5, r * 1e-5);
  OdGePoint3d P1, P2;
  if (!first.project(C, P1, tol) || !second.project(C, P2, tol)) return false;
  OdGeVector3d n = (C - P1).crossProduct(C - P2);
  if (n.length() < normalTol) {
    n = T;
  } else {
    n.normalize();
    if (n.dotProduct(T) < 0.0) n = -n;
  }
  if (n.isZeroLength()) return false;
  n.normalize();
  OdGeVector3d ref = n.perpVector();
  ref.normalize();
  double s = angleOn(P1, C, n, ref), e = angleOn(P2, C, n, ref);
  // The short way round from the first contact to the second.
  if (e < s && s - e > M_PI) {
    e += 2 * M_PI;
  } else if (e < s || e - s > M_PI) {
    n = -n;
    s = angleOn(P1, C, n, ref);
    e = angleOn(P2, C, n, ref);
    if (e < s) e += 2 * M_PI;
  }
  if (e - s >= 0.0 && e - s < 0.001) {
    s -= 0.001;
    e += 0.001;
  }
  arc.set(C, n, ref, r, s, e);
  startParam = s;
  endParam = e;
  return true;
}

bool odGeBlendSurfaceToNurbs(OdGeNurbSurface& output, const OdGeCurve3d& spine, const OdGeSurface& first,
                             const OdGeSurface& second, double radius, bool spineFirst) {
  if (std::fabs(radius) <= 1e-10) {
    // The sharp edge joins the spine's projections onto the supports.
    odGeReportNotImplemented("odGeBlendSurfaceToNurbs", OdGe::kNurbSurface);
    return false;
  }
  const double r = std::fabs(radius);
  // 1-2. Spine samples, coincident neighbours dropped.
  OdGeInterval range;
  spine.getInterval(range);
  if (!range.isBounded()) return false;
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  spine.getSamplePoints(&range, 0.01 * r, pts, &params);
  if (pts.size() > static_cast<unsigned>(kMaxSpineSamples) || pts.size() != params.size()) {
    pts.clear();
    params.clear();
    spine.getSamplePoints(kMaxSpineSamples, pts, params);
  }
  std::vector<double> t(params.begin(), params.end());
  std::vector<OdGePoint3d> p(pts.begin(), pts.end());
  for (size_t i = p.size(); i-- > 1;) {
    if (p[i].isEqualTo(p[i - 1])) {
      p.erase(p.begin() + static_cast<long>(i));
      t.erase(t.begin() + static_cast<long>(i));
    }
  }
  if (t.size() < 2) throw OdError_InvalidIndex();
  // 3. Midpoints next to both ends.
  t.insert(t.begin() + 1, 0.5 * (t[0] + t[1]));
  t.insert(t.end() - 1, 0.5 * (t[t.size() - 2] + t[t.size() - 1]));
  const int N = static_cast<int>(t.size());
  // 4. Sections and the largest sweep.
  std::vector<OdGeCircArc3d> arcs(static_cast<size_t>(N));
  double sweep = 0.0;
  for (int i = 0; i < N; ++i) {
    double s = 0.0, e = 0.0;
    if (!odGeBlendSectionArc(first, second, spine, t[i], arcs[i], s, e, r)) return false;
    sweep = std::max(sweep, e - s);
  }
  if (sweep > M_PI) sweep = 2 * M_PI - sweep;
  // 5. Rational quadratic arcs of k spans each.
  const int k = static_cast<int>(std::floor(sweep / (M_PI / 2))) + 1;
  std::vector<OdGePoint3dArray> rowPts(static_cast<size_t>(N));
  std::vector<OdGeDoubleArray> rowW(static_cast<size_t>(N));
  odGeKnots arcKnots;
  int arcCount = -1;
  for (int i = 0; i < N; ++i) {
    const OdGeCircArc3d& a = arcs[i];
    const OdGeVector3d ref = a.refVec(), nrm = a.normal();
    const OdGeEllipArc3d ell(a.center(), ref, nrm.crossProduct(ref), a.radius(), a.radius(), a.startAng(), a.endAng());
    const OdGeNurbCurve3d nurb(ell, k);
    int degree = 0;
    bool rational = false, periodic = false;
    odGeKnots knots;
    nurb.getDefinitionData(degree, rational, periodic, knots, rowPts[i], rowW[i]);
    if (degree != 2 || rowPts[i].isEmpty()) return false;
    if (rowW[i].isEmpty())
      for (unsigned j = 0; j < rowPts[i].size(); ++j) rowW[i].append(1.0);
    if (i == 0) {
      arcCount = static_cast<int>(rowPts[i].size());
      arcKnots = knots;
    } else if (static_cast<int>(rowPts[i].size()) != arcCount) {
      return false;
    }
  }
  // 6. Arc knots on [0, 1].
  OdGeDoubleArray ak = arcKnots.asArray();
  odGeKnots arcDir(OdGeDoubleArray(), 1e-9);
  for (double v : ak) arcDir.append(v);
  arcDir.setRange(0.0, 1.0);
  // 7. Clamped cubic knots over the spine parameters.
  odGeKnots spineDir(OdGeDoubleArray(), 1e-9);
  for (int i = 0; i < 4; ++i) spineDir.append(t.front());
  for (int i = 2; i <= N - 3; ++i) spineDir.append(t[static_cast<size_t>(i)]);
  for (int i = 0; i < 4; ++i) spineDir.append(t.back());
  // 8. The net.
  OdGePoint3dArray net;
  OdGeDoubleArray weights;
  if (spineFirst) {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < arcCount; ++j) {
        net.append(rowPts[i][static_cast<unsigned>(j)]);
        weights.append(rowW[i][static_cast<unsigned>(j)]);
      }
    output.set(3, 2, 0, 0, N, arcCount, net, weights, spineDir, arcDir, OdGeTolerance(r * 1e-5, r * 1e-5));
  } else {
    for (int j = 0; j < arcCount; ++j)
      for (int i = 0; i < N; ++i) {
        net.append(rowPts[i][static_cast<unsigned>(j)]);
        weights.append(rowW[i][static_cast<unsigned>(j)]);
      }
    output.set(2, 3, 0, 0, arcCount, N, net, weights, arcDir, spineDir, OdGeTolerance(r * 1e-5, r * 1e-5));
  }
  return true;
}

bool odGeNurbCurveOnNurbSurface(const OdGeSurface& surface, const OdGeCurve2d& curve, OdGeNurbCurve3d& out, double tol,
                                bool approximate) {
  if (approximate) {
    odGeReportNotImplemented("odGeNurbCurveOnNurbSurface", curve.type());
    return false;
  }
  if (surface.type() != OdGe::kNurbSurface || curve.type() != OdGe::kNurbCurve2d) return false;
  const auto* impl = dynamic_cast<const OdGeNurbSurfaceImpl*>(surface.impl());
  if (!impl) return false;
  if (std::fabs(tol) <= 1e-10) tol = 1e-6;
  return impl->mapCurve2dToNurbCurve3d(static_cast<const OdGeNurbCurve2d&>(curve), out, std::fabs(tol));
}
