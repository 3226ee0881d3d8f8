#pragma once
// Plane geometry of the output devices.

#include <utility>
#include <vector>

// Even-odd rule: whether (x, y) lies inside the polygon (false for fewer than three
// corners).
bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon);
