// Public straight 2d curves: the linear-entity base and the infinite line.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"

class OdGeHeap;
class OdGeLinearEnt2dImpl;
class OdGeLine2dImpl;

class OdGeLinearEnt2d : public OdGeCurve2d {
public:
  OdGeLinearEnt2d(const OdGeLinearEnt2d& source);
  OdGeLinearEnt2d& operator=(const OdGeLinearEnt2d& source);

  // The crossing point of the two carrier lines (true when they cross).
  bool intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // perpLine becomes the line through point perpendicular to this entity.
  void getPerpLine(const OdGePoint2d& point, OdGeLine2d& perpLine) const;
  bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // As isParallelTo: the position of the other entity is not examined.
  bool isColinearTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The common part of two colinear entities as a new segment or line owned
  // by the caller (null and false when there is none).
  bool overlap(const OdGeLinearEnt2d& other, OdGeLinearEnt2d*& overlap,
               const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // line becomes the carrier line (the stored direction, not normalised).
  void getLine(OdGeLine2d& line) const;
  OdGePoint2d pointOnLine() const;
  // The unit direction (a zero direction as stored).
  OdGeVector2d direction() const;

protected:
  OdGeLinearEnt2d() = default;
  friend class OdGeEntity2d;
  // The straight implementation; another kind makes the not-implemented
  // report and gives null.
  OdGeLinearEnt2dImpl* linearImpl(const char* operation) const;
  // A new public segment or line owning impl (other kinds: a plain linear
  // entity); null for null.
  static OdGeLinearEnt2d* wrap(OdGeLinearEnt2dImpl* impl);
};

class OdGeLine2d : public OdGeLinearEnt2d {
public:
  // Through the origin along the x axis.
  OdGeLine2d();
  OdGeLine2d(const OdGeLine2d& source);
  // Through p1 with direction p2 - p1 (equal points give a zero direction;
  // nothing is checked).
  OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  // Two lines: the values are copied into the target's own implementation.
  // Otherwise the target takes a copy of the source's implementation.
  OdGeLine2d& operator=(const OdGeLine2d& source);

  // The coordinate axes through the origin; their implementations live in
  // static storage.
  static const OdGeLine2d& kXAxis();
  static const OdGeLine2d& kYAxis();

  OdGeLine2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);

private:
  explicit OdGeLine2d(OdGeLine2dImpl* impl);
  OdGeLine2dImpl* lineImpl(const char* operation) const;
};

// The block pool of the 2d line implementations, and the release of one of
// its blocks (null is ignored).
OdGeHeap& odGeLine2dImplPool();
void odGeLine2dImplRelease(void* block);
