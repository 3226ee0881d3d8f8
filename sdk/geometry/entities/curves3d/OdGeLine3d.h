// Public straight 3d curves: the linear-entity base, the infinite line and
// the line segment.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"

class OdGeLinearEnt3dImpl;
class OdGeLine3dImpl;
class OdGeLineSeg3dImpl;
class OdGeLine3d;
class OdGePlanarEnt;

class OdGeLinearEnt3d : public OdGeCurve3d {
public:
  OdGeLinearEnt3d(const OdGeLinearEnt3d& source);
  OdGeLinearEnt3d& operator=(const OdGeLinearEnt3d& source);

  OdGePoint3d pointOnLine() const;
  // The unit direction (a zero direction as stored).
  OdGeVector3d direction() const;
  // line becomes the carrier line through pointOnLine along direction.
  void getLine(OdGeLine3d& line) const;
  // Directions normalised: parallel when their difference or sum is within
  // the vector tolerance; false when either direction is of zero length.
  bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Where the entity meets the planar entity: false when the carrier runs
  // parallel to it or the meeting point lies outside the entity's interval.
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The common part of two colinear entities as a new segment or line owned
  // by the caller (null and false when there is none).
  bool overlap(const OdGeLinearEnt3d& other, OdGeLinearEnt3d*& overlap,
               const OdGeTolerance& tol = odGeGlobalTolerance) const;

protected:
  OdGeLinearEnt3d() = default;
  OdGeLinearEnt3dImpl* linearImpl(const char* operation) const;
  // A new public segment or line owning impl; null for null.
  static OdGeLinearEnt3d* wrap(OdGeLinearEnt3dImpl* impl);
};

class OdGeLine3d : public OdGeLinearEnt3d {
public:
  // Through the origin along the x axis.
  OdGeLine3d();
  OdGeLine3d(const OdGeLine3d& source);
  OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  // Two lines: the values are copied into the target's own implementation.
  OdGeLine3d& operator=(const OdGeLine3d& source);

  // The coordinate axes through the origin; their implementations live in
  // static storage.
  static const OdGeLine3d& kXAxis();
  static const OdGeLine3d& kYAxis();
  static const OdGeLine3d& kZAxis();

  // The first point and the difference vector.
  OdGeLine3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  // Both stored unchanged.
  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);

private:
  explicit OdGeLine3d(OdGeLine3dImpl* impl);
  OdGeLine3dImpl* lineImpl(const char* operation) const;
};

class OdGeLineSeg3d : public OdGeLinearEnt3d {
public:
  // From the origin to (1, 0, 0).
  OdGeLineSeg3d();
  OdGeLineSeg3d(const OdGeLineSeg3d& source);
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end);
  // From point to point + vector.
  OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector);
  // Two segments: the values are copied into the target's own implementation.
  OdGeLineSeg3d& operator=(const OdGeLineSeg3d& source);

  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end);
  OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);
  // Extends this segment by a segment that continues it (parallel, starting
  // at this one's end); anything else leaves it unchanged.
  OdGeLineSeg3d& joinWith(const OdGeLineSeg3d& other, const OdGeTolerance& tol = odGeGlobalTolerance);
  // Distance of the point from the segment's carrier line.
  double perpDistanceTo(const OdGePoint3d& point) const;

private:
  OdGeLineSeg3dImpl* segImpl(const char* operation) const;
};
