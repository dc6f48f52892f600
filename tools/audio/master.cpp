// The last stage of every render: no DC, and the loudness of its category.
#include <algorithm>
#include <cmath>

#include "loudness.hpp"
#include "mastering.hpp"
#include "synth.hpp"

namespace synth {

void dc_block(std::vector<float>& x) {
  // Fourth-order Butterworth: steep below 20 Hz, all but flat from 40 Hz up.
  Biquad a = Biquad::highpass(20, 0.5411961), b = Biquad::highpass(20, 1.3065630);
  for (float& v : x) v = static_cast<float>(b.process(a.process(v)));
}

bool master(std::vector<float>& left, std::vector<float>* right, bool music,
            const std::string& category) {
  const Stereo s = right ? Stereo{left, *right} : Stereo::mono(left);
  double gain_db = 100;
  if (!category.empty()) {
    const auto target = find_target(category, music);
    if (!target) return false;
    const std::vector<double> blocks = block_powers(s);
    const double loudness = music ? integrated_lufs(blocks) : momentary_max_lufs(blocks);
    if (std::isfinite(loudness)) gain_db = target->loudness - loudness;
  }
  const double peak = std::max(true_peak(s.left), true_peak(s.right));
  if (peak <= 0) return true;
  gain_db = std::min(gain_db, kRenderPeakDb - to_db(peak));
  const auto g = static_cast<float>(std::pow(10.0, gain_db / 20.0));
  for (float& v : left) v *= g;
  if (right)
    for (float& v : *right) v *= g;
  return true;
}

}  // namespace synth
