#pragma once
// The output's safety net: a look-ahead peak limiter, linked across both
// sides. The buses' headroom keeps the usual mix below its ceiling, so it
// rarely acts; when many loud effects pile up it turns the whole output
// down just in time and lets it back up over a tenth of a second, instead of
// letting the samples clip.
#include <array>
#include <cstddef>

namespace platform::mixing {

class Limiter {
 public:
  static constexpr double kCeiling = 0.8912509;  // -1 dBFS
  static constexpr int kLookahead = 64;          // frames, about 1.5 ms
  static constexpr double kReleaseMs = 100;

  // The renderer masters tracks with it too, at a lower ceiling.
  explicit Limiter(double ceiling = kCeiling);
  // In place, interleaved stereo. The output lags the input by kLookahead - 1
  // frames.
  void process(float* stereo, std::size_t frames);
  // The gain it applied last (1: not limiting), for tests and meters.
  double gain() const { return applied_; }

 private:
  // Rings of the last kLookahead frames: the delayed input, each frame's
  // needed gain and the held gain that the smoothing averages.
  std::array<float, 2 * kLookahead> delay_{};
  std::array<double, kLookahead> need_{}, held_{};
  std::size_t pos_ = 0, least_at_ = 0;
  double ceiling_, release_, envelope_ = 1, applied_ = 1;
  double least_ = 1, sum_ = kLookahead;  // of need_ and of held_
};

}  // namespace platform::mixing
