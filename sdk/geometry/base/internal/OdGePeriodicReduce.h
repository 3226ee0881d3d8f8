// Bringing a parameter into one period: shared by the curve implementations
// and the knot services below them.
#pragma once

// x brought by whole periods into [c - T/2, c + T/2). T not above 1e-50 throws
// OdError eGeneralModelingFailure; a non-finite x comes back unchanged.
double odGePeriodicReduce(double x, double c, double period);
