// The loudness meter against signals whose readings are known: EBU's own
// test tones, gating, true peak between samples, DC and what a phone keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "loudness.hpp"
#include "synth.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sine of `seconds` at `dbfs` peak, appended to `out`.
void tone(std::vector<float>& out, double hz, double dbfs, double seconds, double phase = 0) {
  const double a = std::pow(10.0, dbfs / 20.0);
  const std::size_t n = static_cast<std::size_t>(seconds * synth::kRate);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(static_cast<float>(a * std::sin(2 * kPi * hz * i / synth::kRate + phase)));
}

double integrated(const std::vector<float>& x) {
  return synth::integrated_lufs(synth::block_powers(synth::Stereo::mono(x)));
}

TEST(Loudness, EbuTestTonesAndGating) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> parts;  // (dBFS, seconds) of a 1 kHz tone
    double lufs;
  };
  const Case cases[] = {
      {"-23 dBFS on both sides", {{-23, 20}}, -23.0},
      {"-33 dBFS on both sides", {{-33, 20}}, -33.0},
      {"the relative gate drops the quiet ends", {{-36, 10}, {-23, 60}, {-36, 10}}, -23.0},
      {"both gates", {{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}, -23.0},
  };
  for (const Case& c : cases) {
    std::vector<float> x;
    for (auto [db, s] : c.parts) tone(x, 1000, db, s);
    EXPECT_NEAR(integrated(x), c.lufs, 0.1) << c.what;
  }
}

TEST(Loudness, OneSideCountsHalfAndSilenceHasNoLoudness) {
  std::vector<float> x, quiet(x.size());
  tone(x, 1000, -20, 5);
  quiet.assign(x.size(), 0.0f);
  EXPECT_NEAR(synth::integrated_lufs(synth::block_powers({x, x})), -20.0, 0.1);
  EXPECT_NEAR(synth::integrated_lufs(synth::block_powers({x, quiet})), -23.0, 0.1);
  EXPECT_TRUE(std::isinf(integrated(quiet)));
}

TEST(Loudness, MomentaryMaximumOfBurstsAndOfSoundsShorterThanABlock) {
  std::vector<float> burst(synth::kRate * 4, 0.0f);
  tone(burst, 1000, -20, 1.0);
  burst.resize(burst.size() + synth::kRate * 4, 0.0f);
  const auto blocks = synth::block_powers(synth::Stereo::mono(burst));
  EXPECT_NEAR(synth::momentary_max_lufs(blocks), -20.0, 0.1);
  // The silence is gated away; 13 blocks touch the second of tone: 7 wholly,
  // 2 each by three, two and one quarter, so the mean is 10/13 of the tone's.
  EXPECT_NEAR(synth::integrated_lufs(blocks), -20.0 + 10 * std::log10(10.0 / 13.0), 0.05);
  std::vector<float> blip;
  tone(blip, 1000, -20, 0.1);  // a quarter of a block
  EXPECT_NEAR(synth::momentary_max_lufs(synth::block_powers(synth::Stereo::mono(blip))),
              -20.0 + 10 * std::log10(0.25), 0.15);
}

TEST(Loudness, TruePeakFindsThePeakBetweenSamples) {
  // A quarter of the sample rate, sampled 45 degrees off its crests.
  std::vector<float> x;
  tone(x, synth::kRate / 4.0, 0, 0.5, kPi / 4);
  EXPECT_NEAR(synth::to_db(synth::sample_peak(x)), -3.01, 0.01);
  EXPECT_NEAR(synth::to_db(synth::true_peak(x)), 0.0, 0.2);
  std::vector<float> low;
  tone(low, 440, -6, 0.5);
  EXPECT_NEAR(synth::to_db(synth::true_peak(low)), -6.0, 0.05);
}

TEST(Loudness, DcLowPowerAndThePhoneSpeaker) {
  struct Case {
    double hz;
    double below_20;    // share of power under 20 Hz
    double phone_loss;  // LU through the 200 Hz high-pass
    double tolerance;
  };
  // The high-pass at a quarter of its corner keeps (1/4)^2 / sqrt(1 + (1/4)^4).
  const Case cases[] = {{1000, 0.0, 0.2, 0.2}, {50, 0.0, 24.1, 0.4}, {10, 1.0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<float> x;
    tone(x, c.hz, -12, 10);
    EXPECT_NEAR(synth::share_below_20hz(x), c.below_20, 0.02) << c.hz;
    if (c.tolerance > 0) {
      EXPECT_NEAR(synth::measure(synth::Stereo::mono(x)).phone_loss, c.phone_loss, c.tolerance)
          << c.hz;
    }
  }
  std::vector<float> offset;
  tone(offset, 1000, -12, 1);
  for (float& v : offset) v += 0.1f;
  const synth::Measurement m = synth::measure(synth::Stereo::mono(offset));
  EXPECT_NEAR(m.dc, 0.1, 1e-4);
  EXPECT_GT(m.below_20, 0.2);  // the offset is all below 20 Hz
}

}  // namespace
