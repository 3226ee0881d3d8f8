#include "converter/PlaneGeometry.h"

#include <cstddef>

bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon) {
  bool inside = false;
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto& a = polygon[i];
    const auto& b = polygon[j];
    if (((a.second > y) != (b.second > y)) &&
        (x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first))
      inside = !inside;
  }
  return inside;
}
