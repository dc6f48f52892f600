#pragma once
// Loudness and level measurements as a mastering engineer takes them: EBU
// R128 loudness (ITU-R BS.1770 K-weighting, 400 ms blocks, gating), true peak
// (4x oversampled), DC, the share of power below 20 Hz and what a phone's
// small speaker (a 200 Hz high-pass) takes away. The synthesizer masters its
// output with them and the audio check measures the built files with them.
#include <span>
#include <vector>

namespace synth {

// One or two channels of equal length at kRate. A mono sound plays on both
// sides of the stereo output, so it is measured as the same signal twice.
struct Stereo {
  std::span<const float> left, right;
  static Stereo mono(std::span<const float> m) { return {m, m}; }
};

// A second-order filter section (direct form I).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
  static Biquad highpass(double hz, double q = 0.7071067811865476);
  static Biquad lowpass(double hz, double q = 0.7071067811865476);
};

// K-weighted power (left plus right) of each 400 ms block, blocks 100 ms
// apart. A sound shorter than a block counts as one block padded with silence.
std::vector<double> block_powers(const Stereo& s);
double power_to_lufs(double power);
// Integrated loudness: blocks above -70 LUFS, then above the mean of those
// less 10 LU. -inf for silence.
double integrated_lufs(const std::vector<double>& blocks);
// The loudest 400 ms block.
double momentary_max_lufs(const std::vector<double>& blocks);

double sample_peak(std::span<const float> x);
// The peak between the samples as well: the signal interpolated 4x.
double true_peak(std::span<const float> x);
double to_db(double linear);

double mean(std::span<const float> x);
// Part of the signal's power (DC included) below 20 Hz, 0..1.
double share_below_20hz(std::span<const float> x);
// The signal through a 200 Hz second-order high-pass: what a phone's small
// speaker (sealed, 12 dB per octave below its resonance) lets through.
std::vector<float> phone_speaker(std::span<const float> x);

// Everything at once, for the synthesizer's mastering and the audio check.
struct Measurement {
  double integrated = 0, momentary_max = 0;  // LUFS
  double true_peak_db = 0, sample_peak_db = 0;
  double dc = 0;        // the larger |mean| of the two sides
  double below_20 = 0;  // share of power, 0..1
  // Loudness lost on a phone speaker, in LU (positive: quieter), integrated
  // and momentary maximum.
  double phone_loss = 0, phone_loss_momentary = 0;
};
Measurement measure(const Stereo& s);

}  // namespace synth
