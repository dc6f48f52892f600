/*
 * Measures how loud a sound is, how high it peaks and what a small speaker leaves of it. Loudness
 * runs in stages: block_powers filters each channel, sums it into 100 ms segments and joins these
 * into overlapping blocks; integrated_lufs or momentary_max_lufs reduces the blocks to one power,
 * and power_to_lufs puts it on a logarithmic scale. measure combines this with the peak, DC and
 * low-frequency figures, then repeats the loudness part on the output of phone_speaker. A Biquad
 * keeps its filter state between samples, so each pass over a signal starts with a fresh one.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "synth.hpp"

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kBlock = kRate * 4 / 10;  // 400 ms
constexpr std::size_t kHop = kRate / 10;        // 100 ms
constexpr int kTapsPerPhase = 12;               // true-peak interpolator: 48 taps at 4x

// The K-weighting of BS.1770 for any sample rate, from its analogue
// prototype: a high shelf of about +4 dB above 1.7 kHz (the head), then a
// high-pass near 38 Hz (the revised low-frequency B curve).
void k_weighting(Biquad& shelf, Biquad& rlb) {
  {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    // The tangent bends the analogue corner frequency so that it lands in the right place at
    // kRate. Dividing by a0 below scales the feedback form to what Biquad::process expects.
    const double k = std::tan(kPi * f0 / kRate);
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kRate);
    const double a0 = 1.0 + k / q + k * k;
    // The three coefficients sum to 0, so a constant offset adds nothing to the loudness once the
    // filter has settled.
    rlb.b0 = 1.0, rlb.b1 = -2.0, rlb.b2 = 1.0;
    rlb.a1 = 2.0 * (k * k - 1.0) / a0;
    rlb.a2 = (1.0 - k / q + k * k) / a0;
  }
}

// Sums of K-weighted squares over each 100 ms segment of one channel.
std::vector<double> segment_energy(std::span<const float> x, std::size_t length) {
  Biquad shelf, rlb;
  k_weighting(shelf, rlb);
  // The division rounds down, so a remainder shorter than 100 ms is not measured. Past the end of
  // x the loop feeds zeros, which pads a short signal up to length.
  std::vector<double> seg(length / kHop, 0.0);
  for (std::size_t i = 0; i < seg.size() * kHop; ++i) {
    const double v = rlb.process(shelf.process(i < x.size() ? x[i] : 0.0));
    seg[i / kHop] += v * v;
  }
  return seg;
}

// The interpolator's taps for the three phases between two samples: a
// Hann-windowed sinc cut at the original Nyquist, each phase summing to one.
struct Interpolator {
  double taps[3][kTapsPerPhase];
  Interpolator() {
    for (int p = 1; p <= 3; ++p) {
      double sum = 0;
      for (int j = 0; j < kTapsPerPhase; ++j) {
        // For the halfway phase (p = 2), taps 5 and 6 sit at -0.5 and 0.5, the two samples around
        // the point. Distances reach 5.75 at most, just inside the window's zero at 6.
        const double t = (j - (kTapsPerPhase / 2 - 1)) - p / 4.0;  // distance in input samples
        const double sinc = t == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
        const double w = 0.5 + 0.5 * std::cos(kPi * t / (kTapsPerPhase / 2.0));
        taps[p - 1][j] = sinc * w;
        sum += taps[p - 1][j];
      }
      for (double& v : taps[p - 1]) v /= sum;
    }
  }
};

}  // namespace

Biquad Biquad::highpass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  Biquad b;
  // The b coefficients sum to 0, so DC is removed entirely.
  b.b0 = (1 + c) / 2 / a0, b.b1 = -(1 + c) / a0, b.b2 = (1 + c) / 2 / a0;
  b.a1 = -2 * c / a0, b.a2 = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::lowpass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  Biquad b;
  // Here the b coefficients sum to the same value as 1 + a1 + a2, so DC passes with a gain of 1.
  b.b0 = (1 - c) / 2 / a0, b.b1 = (1 - c) / a0, b.b2 = (1 - c) / 2 / a0;
  b.a1 = -2 * c / a0, b.a2 = (1 - alpha) / a0;
  return b;
}

std::vector<double> block_powers(const Stereo& s) {
  // The minimum of kBlock guarantees at least one block, even for empty input. Sharing n gives
  // both sides the same number of segments, which the sums below rely on.
  const std::size_t n = std::max({s.left.size(), s.right.size(), kBlock});
  const std::vector<double> l = segment_energy(s.left, n), r = segment_energy(s.right, n);
  // Four segments make a block and each block starts one segment later: one second has 10 segments
  // and gives 7 blocks.
  const std::size_t per_block = kBlock / kHop;
  std::vector<double> blocks;
  for (std::size_t b = 0; b + per_block <= l.size(); ++b) {
    double e = 0;
    for (std::size_t k = 0; k < per_block; ++k) e += l[b + k] + r[b + k];
    // The sides are added, not averaged, so a mono sound passed as both sides reads about 3 dB
    // above one side alone.
    blocks.push_back(e / kBlock);
  }
  return blocks;
}

double power_to_lufs(double power) {
  return power > 0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

double integrated_lufs(const std::vector<double>& blocks) {
  // Averages powers, not decibels, over the blocks above the threshold. With no such block it
  // returns 0, which the caller takes for silence.
  auto gated_mean = [&](double threshold_lufs) {
    double sum = 0;
    int count = 0;
    for (double p : blocks)
      if (power_to_lufs(p) > threshold_lufs) sum += p, ++count;
    return count ? sum / count : 0.0;
  };
  const double absolute = gated_mean(-70.0);
  if (absolute <= 0) return -std::numeric_limits<double>::infinity();
  // The second gate depends on the first mean: if that is -20 LUFS, blocks at -30 or below drop
  // out, so pauses do not pull the figure down.
  return power_to_lufs(gated_mean(power_to_lufs(absolute) - 10.0));
}

double momentary_max_lufs(const std::vector<double>& blocks) {
  double top = 0;
  for (double p : blocks) top = std::max(top, p);
  return power_to_lufs(top);
}

double sample_peak(std::span<const float> x) {
  double peak = 0;
  for (float v : x) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  return peak;
}

double true_peak(std::span<const float> x) {
  static const Interpolator kInterp;
  const long n = static_cast<long>(x.size());
  const long back = kTapsPerPhase / 2 - 1;
  // The taps cover the three points between samples, so the samples themselves must be counted
  // here.
  double peak = sample_peak(x);
  // No value between samples can pass the largest sample of its window times
  // the taps' summed magnitude: blocks whose window stays under the peak so
  // found cannot hold a higher one, and are skipped. The result is exact.
  double gain = 0;
  for (const auto& phase : kInterp.taps) {
    double g = 0;
    for (double t : phase) g += std::fabs(t);
    gain = std::max(gain, g);
  }
  constexpr long kBlockLen = 64;
  for (long start = 0; start < n; start += kBlockLen) {
    const long end = std::min(n, start + kBlockLen);
    // Interpolating after sample m reads m - 5 to m + 6. The range searched covers at least that
    // for the whole block, or the skip below could miss a peak.
    const long lo = std::max(0L, start - back), hi = std::min(n, end + kTapsPerPhase);
    double window = 0;
    for (long i = lo; i < hi; ++i) window = std::max(window, static_cast<double>(std::fabs(x[i])));
    if (window * gain <= peak) continue;
    for (long m = start; m < end; ++m) {
      for (int p = 0; p < 3; ++p) {
        double y = 0;
        for (int j = 0; j < kTapsPerPhase; ++j) {
          const long i = m - back + j;
          // Positions outside the signal count as silence.
          if (i >= 0 && i < n) y += kInterp.taps[p][j] * x[static_cast<std::size_t>(i)];
        }
        peak = std::max(peak, std::fabs(y));
      }
    }
  }
  return peak;
}

double to_db(double linear) {
  return linear > 0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

double mean(std::span<const float> x) {
  double sum = 0;
  for (float v : x) sum += v;
  return x.empty() ? 0.0 : sum / static_cast<double>(x.size());
}

double share_below_20hz(std::span<const float> x) {
  // A fourth-order Butterworth low-pass: two sections.
  Biquad a = Biquad::lowpass(20, 0.5411961), b = Biquad::lowpass(20, 1.3065630);
  double total = 0, low = 0;
  for (float v : x) {
    const double y = b.process(a.process(v));
    total += static_cast<double>(v) * v;
    low += y * y;
  }
  // The cap keeps the share within 0..1, and silence gives 0 instead of a division by zero.
  return total > 0 ? std::min(1.0, low / total) : 0.0;
}

std::vector<float> phone_speaker(std::span<const float> x) {
  Biquad hp = Biquad::highpass(200);
  std::vector<float> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) out[i] = static_cast<float>(hp.process(x[i]));
  return out;
}

Measurement measure(const Stereo& s) {
  Measurement m;
  const std::vector<double> blocks = block_powers(s);
  m.integrated = integrated_lufs(blocks);
  m.momentary_max = momentary_max_lufs(blocks);
  m.true_peak_db = to_db(std::max(true_peak(s.left), true_peak(s.right)));
  m.sample_peak_db = to_db(std::max(sample_peak(s.left), sample_peak(s.right)));
  m.dc = std::max(std::fabs(mean(s.left)), std::fabs(mean(s.right)));
  m.below_20 = std::max(share_below_20hz(s.left), share_below_20hz(s.right));
  const std::vector<float> pl = phone_speaker(s.left);
  // Stereo::mono points both sides at the same data, so equal pointers spare the second filter
  // pass. The spans used below refer to pl and pr, which must stay alive until block_powers
  // returns.
  const bool mono = s.left.data() == s.right.data();
  const std::vector<float> pr = mono ? std::vector<float>{} : phone_speaker(s.right);
  const std::vector<double> phone = block_powers(mono ? Stereo::mono(pl) : Stereo{pl, pr});
  m.phone_loss = m.integrated - integrated_lufs(phone);
  m.phone_loss_momentary = m.momentary_max - momentary_max_lufs(phone);
  return m;
}

}  // namespace synth
