// Recognition of curves and surfaces that are simpler than their kind says:
// an elliptical arc with equal radii is a circular arc, a curve that is
// straight over a range is a line segment, and a surface whose samples lie
// on a plane is that plane.
//
// The record holds the settings and is built on the stack by its users; the
// setters return it so that they can be chained.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeCurve3d;
class OdGeSurface;
class OdGeSurfaceImpl;

class OdGeCurveSimplifier {
public:
  OdGeCurveSimplifier() = default;

  // Both the vector and the point tolerance.
  OdGeCurveSimplifier& setTolerance(double tol) {
    tolerance = OdGeTolerance(tol, tol);
    return *this;
  }
  OdGeCurveSimplifier& setSampleCount(int count) {
    sampleCount = count;
    return *this;
  }

  // A new curve owned by the caller, or null when the curve is analytic
  // already, or is not simpler over range (the curve's own interval when
  // null): a circular arc for a circular elliptical arc, a line segment over
  // [t0, t1] for a curve that is straight within the point tolerance over
  // the bounded range [t0, t1] (its ends apart by more than the tolerance).
  OdGeCurve3d* simplify(const OdGeCurve3d* curve, const OdGeInterval* range = nullptr);

  // A new analytic surface (plane, sphere, cylinder, cone or torus) owned by
  // the caller, or null: analytic surfaces give null; other surfaces are
  // recognised over uvBox (the envelope when null; open ends are bounded by
  // the envelope, else by -1000 and 1000).
  OdGeSurface* simplifySurface(const OdGeSurface* surface, const OdGeUvBox* uvBox = nullptr);
  // The same for a surface implementation.
  OdGeSurface* simplifySurfaceImpl(const OdGeSurfaceImpl* surface, const OdGeUvBox* uvBox = nullptr);

  // Vector and point tolerance of the tests.
  OdGeTolerance tolerance{1e-9, 1e-9};
  // Evenly spaced samples per direction for curves other than NURBS curves
  // and for surfaces other than NURBS surfaces.
  int sampleCount = 30;
  // Written by each call: whether the result has the input's parametrisation.
  bool keepsParametrization = false;
};
