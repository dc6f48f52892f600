/*
 * Measures a polyline once, on construction, as running distances per point, so that at() can turn
 * a fraction of the length into a position by binary search.
 */
#include "engine/path.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Path::Path(std::string name, std::vector<PathPoint> points, bool closed)
    : name_(std::move(name)), points_(std::move(points)), closed_(closed) {
  if (closed_ && points_.size() > 1) points_.push_back(points_.front());
  cumulative_.assign(points_.size(), 0.0);
  for (std::size_t i = 1; i < points_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] +
                     std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
  length_ = cumulative_.empty() ? 0 : cumulative_.back();
}

PathPoint Path::at(double p) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || length_ <= 0) return points_.front();
  p = std::clamp(p, 0.0, 1.0);
  const double d = p * length_;
  // Finds the first point beyond d. With distances 0, 10, 30 and p = 0.5, d is 15, i is 2 and t is
  // 5/20 = 0.25. Since the first distance is 0, i is at least 1; p = 1 finds none and gives the
  // last point.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  if (it == cumulative_.end()) return points_.back();
  const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());
  const double seg = cumulative_[i] - cumulative_[i - 1];
  const double t = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
  return {points_[i - 1].x + (points_[i].x - points_[i - 1].x) * t,
          points_[i - 1].y + (points_[i].y - points_[i - 1].y) * t};
}

}  // namespace engine
