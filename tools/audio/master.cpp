// The last stage of every render: no DC, and the loudness of its category.
#include <algorithm>
#include <cmath>
#include <optional>

#include "loudness.hpp"
#include "mastering.hpp"
#include "platform/mixing/limiter.hpp"
#include "synth.hpp"

namespace synth {

void dc_block(std::vector<float>& x) {
  // Fourth-order Butterworth: steep below 20 Hz, all but flat from 40 Hz up.
  Biquad a = Biquad::highpass(20, 0.5411961), b = Biquad::highpass(20, 1.3065630);
  for (float& v : x) v = static_cast<float>(b.process(a.process(v)));
}

namespace {

void scale(std::vector<float>& left, std::vector<float>* right, double db) {
  const auto g = static_cast<float>(std::pow(10.0, db / 20.0));
  for (float& v : left) v *= g;
  if (right)
    for (float& v : *right) v *= g;
}

// Holds a track's peaks under the ceiling, the way a mastering limiter does.
// A looped track runs through it as the loop plays: its end leads into its
// start, so the gain at the loop point is the one it has in the middle.
void limit(std::vector<float>& left, std::vector<float>& right, bool loop) {
  constexpr std::size_t kLag = platform::mixing::Limiter::kLookahead - 1;
  const std::size_t n = left.size();
  const std::size_t lead = loop ? std::min<std::size_t>(n, kRate) : 0;
  std::vector<float> io;
  io.reserve(2 * (lead + n + kLag));
  auto push = [&](std::size_t i) { io.push_back(left[i]), io.push_back(right[i]); };
  for (std::size_t i = n - lead; i < n; ++i) push(i);
  for (std::size_t i = 0; i < n; ++i) push(i);
  for (std::size_t i = 0; i < kLag; ++i) {
    if (loop)
      push(i % n);
    else
      io.push_back(0), io.push_back(0);
  }
  platform::mixing::Limiter lim(std::pow(10.0, kLimitDb / 20.0));
  lim.process(io.data(), io.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    left[i] = io[2 * (lead + kLag + i)];
    right[i] = io[2 * (lead + kLag + i) + 1];
  }
}

}  // namespace

bool master(std::vector<float>& left, std::vector<float>* right, bool music,
            const std::string& category, bool loop, double* limited_db) {
  std::optional<Target> target;
  if (!category.empty() && !(target = find_target(category, music))) return false;
  auto loudness = [&] {
    const std::vector<double> blocks =
        block_powers(right ? Stereo{left, *right} : Stereo::mono(left));
    return music ? integrated_lufs(blocks) : momentary_max_lufs(blocks);
  };
  auto peak_db = [&] { return to_db(std::max(true_peak(left), right ? true_peak(*right) : 0.0)); };
  if (target && std::isfinite(loudness())) {
    scale(left, right, target->loudness - loudness());
    // Music reaches its loudness with its peaks limited: a few rounds, as
    // limiting takes a little loudness away each time.
    const double unlimited = peak_db();
    for (int round = 0; music && right && round < 3; ++round) {
      if (peak_db() <= kRenderPeakDb) break;
      limit(left, *right, loop);
      if (limited_db) *limited_db = std::max(0.0, unlimited - peak_db());
      const double short_by = target->loudness - loudness();
      if (std::fabs(short_by) < 0.05) break;
      scale(left, right, short_by);
    }
  }
  // The true peak ceiling wins over loudness.
  const double peak = peak_db();
  if (std::isfinite(peak) && peak > kRenderPeakDb) scale(left, right, kRenderPeakDb - peak);
  if (!target && std::isfinite(peak)) scale(left, right, kRenderPeakDb - peak);
  return true;
}

}  // namespace synth
