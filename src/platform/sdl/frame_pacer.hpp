#pragma once
// Paces steps against a monotonic tick counter. Due times lie on a grid counted
// from an anchor (anchor + n * period, computed from n each time), so rounding
// never accumulates into drift. After a stall of more than a few steps (a
// blocking message box, a debugger) the grid restarts from now instead of
// racing through the missed steps.
#include <cstdint>

namespace platform {

class FramePacer {
 public:
  explicit FramePacer(std::uint64_t ticks_per_second) : ticks_per_second_(ticks_per_second) {}

  // Called once a step has been done at time `now`; returns when the next
  // step is due (possibly already past).
  std::uint64_t next_due(std::uint64_t now, double steps_per_second);

  static constexpr int kMaxLagSteps = 5;

 private:
  std::uint64_t at(std::int64_t n) const;

  std::uint64_t ticks_per_second_;
  double rate_ = 0;
  std::uint64_t anchor_ = 0;
  std::int64_t count_ = 0;
};

}  // namespace platform
