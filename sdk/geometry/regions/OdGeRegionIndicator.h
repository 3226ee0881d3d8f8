// Classification of a parameter point or box against a region: inside (0),
// outside (1) or on the boundary (2), by the winding number of the region's
// loops around the query.
#ifndef ODGEREGIONINDICATOR_H_INCLUDED
#define ODGEREGIONINDICATOR_H_INCLUDED

#include "OdGeInterval.h"
#include "OdGePoint2d.h"
#include "regions/OdGeRegion.h"

class OdGeRegionIndicator {
 public:
  OdGeRegionIndicator& setRegion(const OdGeRegionInterface* region) {
    m_region = region;
    return *this;
  }
  OdGeRegionIndicator& setTolerance2d(double tol) {
    m_tolerance2d = tol;
    return *this;
  }

  // 0 inside, 1 outside, 2 on the boundary. With nonOriented a winding of
  // either sign counts as inside. A NaN point throws eInvalidInput.
  int classifyPoint(const OdGePoint2d& uv, bool nonOriented = false);
  // The winding number of the loops around uv; onBoundary tells whether the
  // boundary passes within the tolerance.
  double windingNumber(const OdGePoint2d& uv, bool& onBoundary);
  // The box against the region: 2 when the boundary meets the box.
  int classifyBox(const OdGeUvBox& box);

 private:
  void checkInput(const char* operation);
  double sumLoops();
  double integrateLoop(int loop, int edgeCount);
  double edgeAngle(const OdGeRegionCurve2d* curve, const double range[2], const OdGeVector2d& displacement);
  double pieceAngle(const OdGeRegionCurve2d* curve, double lo, double hi, const OdGePoint2d& a, const OdGePoint2d& b,
                    int depth);
  double gapToQuery(const OdGePoint2d& minPt, const OdGePoint2d& maxPt) const;
  double pointGapToQuery(const OdGePoint2d& p) const;
  double angle(const OdGePoint2d& a, const OdGePoint2d& b) const;

  const OdGeRegionInterface* m_region = nullptr;
  double m_tolerance2d = 0.0;
  OdGePoint2d m_query;
  // The query box (a point query uses [u, u] × [v, v]) and its copy moved by
  // the current edge's displacement.
  double m_box[4] = {0, 0, 0, 0};
  OdGePoint2d m_edgeQuery;
  double m_edgeBox[4] = {0, 0, 0, 0};
  bool m_onBoundary = false;
  bool m_boxMode = false;
};

#endif  // ODGEREGIONINDICATOR_H_INCLUDED
