// Public composite curve in 3d: a chain of curves parametrised by arc length.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3dPtrArray.h"

class OdGeCompositeCurve3dImpl;

class OdGeCompositeCurve3d : public OdGeCurve3d {
public:
  // One line segment from the origin to (1, 0, 0).
  OdGeCompositeCurve3d();
  OdGeCompositeCurve3d(const OdGeCompositeCurve3d& source);
  // Shares the list (zero-length segments and arcs are dropped from the
  // composite's own copy of it).
  explicit OdGeCompositeCurve3d(const OdGeCurve3dPtrArray& curveList);
  OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& source);

  // The components (null when the entity holds another kind of curve, after
  // the not-implemented report).
  const OdGeCurve3dPtrArray& curveList() const;
  void getCurveList(OdGeCurve3dPtrArray& curveList) const;
  OdGeCompositeCurve3d& setCurveList(const OdGeCurve3dPtrArray& curveList);
  // The parameter on component segNum (-1 without components).
  double globalToLocalParam(double param, int& segNum) const;
  // eInvalidInput reported for a segment index outside the list.
  double localToGlobalParam(double param, int segNum) const;

private:
  OdGeCompositeCurve3dImpl* compositeImpl(const char* operation) const;
};
