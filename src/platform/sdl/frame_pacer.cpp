/*
 * Each call counts one step on and turns the count into a due time, moving the anchor first when
 * the rate changes.
 */
#include "platform/sdl/frame_pacer.hpp"

#include <cmath>

namespace platform {

std::uint64_t FramePacer::at(std::int64_t n) const {
  return anchor_ + static_cast<std::uint64_t>(std::llround(n * (ticks_per_second_ / rate_)));
}

std::uint64_t FramePacer::next_due(std::uint64_t now, double steps_per_second) {
  if (!(steps_per_second > 0)) steps_per_second = 60;
  if (rate_ == 0) {
    anchor_ = now, count_ = 0;
  } else if (steps_per_second != rate_) {
    anchor_ = at(count_), count_ = 0;  // a new rate continues from the step last due
  }
  rate_ = steps_per_second;
  ++count_;
  std::uint64_t due = at(count_);
  const double lag = static_cast<double>(now) - static_cast<double>(due);
  // With 1000 ticks and 50 steps a second the limit is 100 ticks; a lag of 101 makes the next step
  // due at now + 20.
  if (lag > kMaxLagSteps * (ticks_per_second_ / rate_)) {
    anchor_ = now, count_ = 1;
    due = at(1);
  }
  return due;
}

}  // namespace platform
