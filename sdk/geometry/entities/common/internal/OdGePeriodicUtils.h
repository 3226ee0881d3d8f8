// Periodic parameters of curves and surfaces: moving a parameter by whole
// periods into a window, the period of a curve or surface by its kind, and
// fitting a requested parameter box to one period of a surface.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"

class OdGeCurve2d;
class OdGeCurve2dImpl;
class OdGeCurve3d;
class OdGeCurve3dImpl;

// kOdGe2Pi, 2π as the literal the helpers use, is shared with the arcs.
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"

// value moved by whole periods into [centre − period/2, centre + period/2).
// A period not above 1e-50 (or NaN) throws OdError eGeneralModelingFailure
// "Period must be positive". The shift is computed in one step, so values far
// from the centre cost no more than near ones; when the magnitudes are so far
// apart that one period no longer changes the value, it is returned unchanged.
double odGeReduceToPeriod(double value, double centre, double period);
double odGeReduceToRange(double value, double lower, double upper);
double odGeReduceAroundRange(double value, double lower, double upper, double period);

// Shifts k·period of range a (low, high) that meet range b within tol. With a
// period not above 0: k = 0 and the plain overlap test. False as well when
// more than 64 shifts would be needed or the input is not finite.
bool odGePeriodShiftRange(const double a[2], const double b[2], double period, double tol, int& kMin, int& kMax);

OdGePoint2d& odGeReduceUvToEnvelope(OdGePoint2d& out, const OdGePoint2d& uv, const OdGeSurfaceAccess* surface,
                                    double tol);
OdGePoint2d& odGeReduceUvNearPoint(OdGePoint2d& out, const OdGePoint2d& uv, const OdGePoint2d& ref,
                                   const OdGeSurfaceAccess* surface, double tol);

// Fits the requested interval to the surface's range in one direction of
// period p. Unbounded ends count as unbounded (a request unbounded on either
// side covers every period). False (out untouched) when they do not meet.
bool odGeFitIntervalToPeriod(const OdGeInterval& range, double period, const OdGeInterval& requested,
                             OdGeInterval& out);

// The requested box fitted to the surface's envelope in both directions; a
// default (fresh) box stands for the envelope. Throws OdError eInvalidInput
// when a direction does not meet.
OdGeUvBox& odGePeriodicUvBox(OdGeUvBox& out, const OdGeSurfaceAccess* surface, const OdGeUvBox& box, double periodU,
                             double periodV);
OdGeUvBox& odGePeriodicUvBoxInV(OdGeUvBox& out, const OdGeSurfaceAccess* surface, const OdGeUvBox& box, double periodV);

// Period of a curve by kind: circular and elliptical arcs 2π (whatever their
// range), lines, rays and segments never, other curves their own periodicity
// test. The period is written only when period is not null and the answer is
// true. A null curve, or a public curve without implementation, is not
// periodic.
bool odGeCurvePeriod3d(const OdGeCurve3dImpl* curve, double* period);
bool odGeCurvePeriod3d(const OdGeCurve3d* curve, double* period);
bool odGeCurvePeriod2d(const OdGeCurve2dImpl* curve, double* period);
bool odGeCurvePeriod2d(const OdGeCurve2d* curve, double* period);

bool odGeIsSurfaceClosedIn(bool inU, const OdGeSurfaceAccess* surface, double tol);
bool odGeSurfacePeriodIn(bool inU, const OdGeSurfaceAccess* surface, double tol, double* period);
