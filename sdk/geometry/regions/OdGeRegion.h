// Regions: a piece of a surface's parameter space bounded by loops of edges,
// read through an abstract interface (stored here by OdGeRegion; modeler faces
// implement it too).
//
// The edges are 2d curves seen through OdGeRegionCurve2d: what the region
// code needs of a parameter-space curve (its interval, points, a box over a
// range and an on-curve test). Line segments and circular arcs are provided
// here; other 2d curve classes answer the same questions.
#ifndef ODGEREGION_H_INCLUDED
#define ODGEREGION_H_INCLUDED

#include <vector>

#include "OdGe.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

class OdGeSurfaceAccess;

class OdGeRegionCurve2d {
 public:
  virtual ~OdGeRegionCurve2d() = default;
  virtual int type() const = 0;
  virtual void getInterval(double& lower, double& upper) const = 0;
  virtual OdGePoint2d evalPoint(double t) const = 0;
  // A box holding the curve over [lower, upper].
  virtual void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const = 0;
  // The point lies within tol of the curve at a parameter in [lower, upper].
  virtual bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const = 0;
};

// The segment start + t (end − start), t in [0, 1].
class OdGeRegionLineSeg2d : public OdGeRegionCurve2d {
 public:
  OdGeRegionLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) : m_start(start), m_end(end) {}
  int type() const override { return OdGe::kLineSeg2d; }
  void getInterval(double& lower, double& upper) const override {
    lower = 0.0;
    upper = 1.0;
  }
  OdGePoint2d evalPoint(double t) const override { return m_start + (m_end - m_start) * t; }
  void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override;
  bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const override;

 private:
  OdGePoint2d m_start, m_end;
};

// The arc centre + radius (cos a, sin a), a in [startAngle, endAngle]
// (counter-clockwise; the parameter is the angle).
class OdGeRegionCircArc2d : public OdGeRegionCurve2d {
 public:
  OdGeRegionCircArc2d(const OdGePoint2d& centre, double radius, double startAngle, double endAngle)
      : m_centre(centre), m_radius(radius), m_start(startAngle), m_end(endAngle) {}
  int type() const override { return OdGe::kCircArc2d; }
  void getInterval(double& lower, double& upper) const override {
    lower = m_start;
    upper = m_end;
  }
  OdGePoint2d evalPoint(double t) const override;
  void boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override;
  bool isOn(const OdGePoint2d& p, double tol, double lower, double upper) const override;

 private:
  OdGePoint2d m_centre;
  double m_radius, m_start, m_end;
};

class OdGeRegionInterface {
 public:
  virtual ~OdGeRegionInterface() = default;
  virtual void getRegionProps(const OdGeSurfaceAccess*& surface, int& loopCount) const = 0;
  virtual int loopIndex(int position) const = 0;
  virtual void getLoopProps(int loop, bool& reversed, int& edgeCount) const = 0;
  virtual void getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                               OdGeVector2d& displacement) const = 0;
  virtual bool isPointInRegion3dEnabled() const { return false; }
};

// A region that stores its loops. Per-edge arrays may be empty (defaults: the
// curve's interval, not reversed, no displacement); loopReversed may be empty.
struct OdGeRegion : OdGeRegionInterface {
  std::vector<bool> loopReversed;
  std::vector<std::vector<const OdGeRegionCurve2d*>> curves2d;
  std::vector<std::vector<std::pair<double, double>>> ranges2d;
  std::vector<std::vector<bool>> reversed2d;
  std::vector<std::vector<OdGeVector2d>> displacements2d;
  const OdGeSurfaceAccess* surface = nullptr;

  void getRegionProps(const OdGeSurfaceAccess*& s, int& loopCount) const override;
  int loopIndex(int position) const override { return position; }
  // Out-of-range indices throw OdError_InvalidIndex.
  void getLoopProps(int loop, bool& reversed, int& edgeCount) const override;
  void getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                       OdGeVector2d& displacement) const override;
};

#endif  // ODGEREGION_H_INCLUDED
