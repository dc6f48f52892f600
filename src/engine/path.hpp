#pragma once
// Paths: polylines from the room data, measured along their length.
#include <string>
#include <vector>

namespace engine {

struct PathPoint {
  double x = 0, y = 0;
};

class Path {
 public:
  Path() = default;
  Path(std::string name, std::vector<PathPoint> points, bool closed);
  const std::string& name() const { return name_; }
  double length() const { return length_; }
  bool closed() const { return closed_; }
  const std::vector<PathPoint>& points() const { return points_; }
  // The point at fraction p (0..1, clamped) of the length.
  PathPoint at(double p) const;

 private:
  std::string name_;
  std::vector<PathPoint> points_;  // closed paths repeat the first point at the end
  std::vector<double> cumulative_;
  bool closed_ = false;
  double length_ = 0;
};

}  // namespace engine
