#include "platform/mixing/limiter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/mixing/sources.hpp"

namespace platform::mixing {

Limiter::Limiter(double ceiling)
    : ceiling_(ceiling), release_(1.0 - std::exp(-1000.0 / (kReleaseMs * kRate))) {
  need_.fill(1.0);
  held_.fill(1.0);
}

// For each frame t: need(t) is the gain that brings it to the ceiling; the
// held gain is the least need over the next kLookahead frames, recovering
// slowly after; the applied gain is the mean of the last kLookahead held
// gains. Every held gain in that mean already covers frame t, so the output
// never passes the ceiling, and the mean turns a sudden drop into a ramp.
void Limiter::process(float* stereo, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) {
    const float l = stereo[2 * f], r = stereo[2 * f + 1];
    const double peak = std::max(std::fabs(l), std::fabs(r));
    const double need = peak > ceiling_ ? ceiling_ / peak : 1.0;
    // The least need of the window, kept as frames come and go: a search
    // only when the least one leaves.
    const bool least_leaves = least_at_ == pos_;
    need_[pos_] = need;
    if (need <= least_) {
      least_ = need, least_at_ = pos_;
    } else if (least_leaves) {
      least_at_ = 0;
      for (std::size_t i = 1; i < kLookahead; ++i)
        if (need_[i] < need_[least_at_]) least_at_ = i;
      least_ = need_[least_at_];
    }
    envelope_ = std::min(least_, envelope_ + (1.0 - envelope_) * release_);
    if (envelope_ > 1.0 - 1e-9) envelope_ = 1.0;
    sum_ += envelope_ - held_[pos_];
    held_[pos_] = envelope_;
    if (pos_ == 0) {  // now and then the exact sum, so rounding cannot creep
      sum_ = 0;
      for (double h : held_) sum_ += h;
    }
    applied_ = std::min(1.0, sum_ / kLookahead);
    // The frame that entered kLookahead - 1 frames ago leaves now.
    const std::size_t out = (pos_ + 1) % kLookahead;
    const float dl = delay_[2 * out], dr = delay_[2 * out + 1];
    delay_[2 * pos_] = l, delay_[2 * pos_ + 1] = r;
    stereo[2 * f] = static_cast<float>(dl * applied_);
    stereo[2 * f + 1] = static_cast<float>(dr * applied_);
    pos_ = out;
  }
}

}  // namespace platform::mixing
