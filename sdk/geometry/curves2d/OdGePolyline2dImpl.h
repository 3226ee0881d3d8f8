// Two-dimensional polyline parametrised by chord length, and the segment
// chain that adds one bulge per segment (a circular arc where non-zero).
//
// The 2d curve base classes do not exist yet: these classes carry the
// polyline's own operations (evaluation, sampling, area, parameters of
// points, reversal) directly; the base-class forwarding comes with them.
#ifndef ODGEPOLYLINE2DIMPL_H_INCLUDED
#define ODGEPOLYLINE2DIMPL_H_INCLUDED

#include "OdArray.h"
#include "OdGeDoubleArray.h"
#include "OdGeInterval.h"
#include "OdGePoint2d.h"
#include "OdGePoint2dArray.h"
#include "OdGeTol.h"
#include "OdGeVector2d.h"

class OdGePolyline2dImpl {
 public:
  OdGePolyline2dImpl();
  explicit OdGePolyline2dImpl(const OdGePoint2dArray& vertices);
  virtual ~OdGePolyline2dImpl() = default;

  virtual int type() const { return 34; }  // kPolyline2d
  virtual bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // Knot j = cumulative chord length up to vertex j; interval [0, last knot].
  void refreshParameters();
  const OdGeInterval& getInterval() const { return m_interval; }
  const OdGeDoubleArray& knots() const { return m_knots; }
  const OdGePoint2dArray& vertices() const { return m_vertices; }
  int numControlPoints() const { return static_cast<int>(m_vertices.size()); }

  // Point (and first derivative when n > 0) at x; outside the range the first
  // or last non-empty span is extrapolated. segment gets the span index.
  OdGePoint2d evaluateWithSegment(double x, int n, OdGeVector2d* derivative, int& segment) const;
  OdGePoint2d evalPoint(double x) const;

  OdGePolyline2dImpl& reverseParam();
  OdGePolyline2dImpl& transformBy(const class OdGeMatrix2d& m);
  // Parameter of the point of the polyline nearest to p.
  virtual double paramOfWithTol(const OdGePoint2d& p, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDir, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // |area| of the closed outline of [from, to] (the whole polyline when
  // from == to or [from, to] is the interval). false when the range cannot be
  // cut out.
  bool area(double from, double to, double& value) const;
  // Samples [from, to] (from == to: the whole curve) so that no chord of an
  // arc strays more than epsilon from it; params gets the chain parameters.
  void appendSamplePoints(double from, double to, double epsilon, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const;

  OdGePoint2d startPoint() const;  // eInvalidIndex when empty
  OdGePoint2d endPoint() const;    // eInvalidIndex when empty
  OdGePoint2d controlPointAt(int index) const;
  void setControlPointAt(int index, const OdGePoint2d& p);

  // Signed area (counter-clockwise positive) of the closed outline through the
  // vertices, arcs of non-zero bulges included.
  static double polygonArea(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);

 protected:
  virtual const OdGeDoubleArray* bulgeArray() const { return nullptr; }
  virtual bool chainClosed() const { return false; }
  // Vertices and bulges of [from, to]; false when they cannot be cut out.
  bool extractRange(double from, double to, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;

  OdGePoint2dArray m_vertices;
  OdGeDoubleArray m_knots;
  OdGeInterval m_interval;
};

// Polyline with one bulge (tan of a quarter of the sweep, positive
// counter-clockwise) per segment and a closed flag; a closed chain whose ends
// differ has a closing segment that takes the last bulge.
class OdGeSegmentChain2dImpl : public OdGePolyline2dImpl {
 public:
  OdGeSegmentChain2dImpl(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, bool closed);
  int type() const override { return 82; }
  bool isClosed(const OdGeTolerance& = odGeGlobalTolerance) const override { return m_closed; }
  const OdGeDoubleArray& bulges() const { return m_bulges; }

 protected:
  const OdGeDoubleArray* bulgeArray() const override { return &m_bulges; }
  bool chainClosed() const override { return m_closed; }

 private:
  OdGeDoubleArray m_bulges;
  bool m_closed;
};

#endif  // ODGEPOLYLINE2DIMPL_H_INCLUDED
