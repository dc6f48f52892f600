// The mixing maths that both mixers run: a voice's fades at every start,
// stop, pause and gain change, and the output limiter.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/mixing/limiter.hpp"
#include "platform/mixing/voice.hpp"

namespace {

using platform::mixing::kEdgeMs;
using platform::mixing::kRate;
using platform::mixing::Limiter;
using platform::mixing::Pcm;
using platform::mixing::PcmSource;
using platform::mixing::Voice;

const std::size_t kEdge = static_cast<std::size_t>(std::lround(kEdgeMs * kRate / 1000));

// A voice of constant level 1 (mono), `seconds` long, on a bus of 1.
std::unique_ptr<Voice> steady(double seconds, bool loop = false) {
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(static_cast<std::size_t>(seconds * kRate), 1.0f);
  return std::make_unique<Voice>(std::make_unique<PcmSource>(pcm, loop), 1.0, 1.0);
}

// The left side of `frames` rendered frames.
std::vector<float> render(Voice& v, std::size_t frames) {
  std::vector<float> stereo(2 * frames), left(frames);
  v.render(stereo.data(), frames);
  for (std::size_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
  return left;
}

float largest_step(const std::vector<float>& x) {
  float step = 0;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
  return step;
}

TEST(Mixing, AVoiceRisesAtItsStartAndFallsAtItsStopWithoutASingleJump) {
  auto v = steady(1.0);
  const std::vector<float> start = render(*v, 2 * kEdge);
  EXPECT_LT(start.front(), 0.01f);
  EXPECT_FLOAT_EQ(start[kEdge], 1.0f);
  EXPECT_LE(largest_step(start), 1.5f / kEdge);
  v->gain().stop();
  EXPECT_FALSE(v->gain().silent());
  const std::vector<float> stop = render(*v, 2 * kEdge);
  EXPECT_LE(largest_step(stop), 1.5f / kEdge);
  EXPECT_FLOAT_EQ(stop[kEdge], 0.0f);
  EXPECT_TRUE(v->gain().silent());
}

TEST(Mixing, GainChangesRampOverTheirTimeOrTheEdge) {
  struct Case {
    double to;
    int ms;
    std::size_t at;  // frames after the change
    float expect;
  };
  const Case cases[] = {
      {0.5, 0, kEdge / 2, 0.75f},    // "at once" still takes the edge
      {0.5, 0, kEdge, 0.5f},         //
      {0.0, 1000, kRate / 2, 0.5f},  // the train layer's fade, halfway
      {0.0, 1000, kRate, 0.0f},      //
      {0.25, 300, kRate * 3 / 10, 0.25f},
  };
  for (const Case& c : cases) {
    auto v = steady(3.0);
    render(*v, 2 * kEdge);
    v->gain().set(c.to, c.ms);
    const std::vector<float> after = render(*v, c.at);
    EXPECT_NEAR(after.back(), c.expect, 0.01) << c.to << " over " << c.ms << " ms";
  }
}

TEST(Mixing, APausedVoiceFadesOutHoldsItsPlaceAndFadesBackIn) {
  // A ramp of samples 0, 1, 2, ... tells where the voice is.
  auto pcm = std::make_shared<Pcm>();
  for (int i = 0; i < kRate; ++i) pcm->samples.push_back(static_cast<float>(i));
  Voice v(std::make_unique<PcmSource>(pcm, false), 1.0, 1.0);
  render(v, 1000);
  v.gain().pause();
  render(v, kEdge);  // the fade out still plays on
  EXPECT_TRUE(v.gain().silent());
  const std::vector<float> held = render(v, 5000);
  EXPECT_EQ(*std::max_element(held.begin(), held.end()), 0.0f);
  v.gain().resume();
  const std::vector<float> back = render(v, 2 * kEdge);
  EXPECT_FALSE(v.gain().silent());
  EXPECT_FLOAT_EQ(back.back(), static_cast<float>(1000 + kEdge + 2 * kEdge - 1));
  EXPECT_FALSE(v.ended());
}

TEST(Mixing, AVoiceEndsWithItsSoundUnlessItLoops) {
  for (bool loop : {false, true}) {
    auto v = steady(0.01, loop);
    render(*v, kRate / 10);
    EXPECT_EQ(v->ended(), !loop) << loop;
  }
}

TEST(Mixing, TheLimiterKeepsEverySampleUnderItsCeilingAndLetsQuietMusicThrough) {
  struct Case {
    const char* what;
    double level;    // of a 440 Hz sine
    double burst;    // extra level of a 50 ms burst in the middle
    bool untouched;  // the output is the input, delayed
  };
  const Case cases[] = {
      {"quiet music", 0.5, 0, true},
      {"a burst of effects", 0.5, 3.0, false},
      {"a whole mix far too loud", 4.0, 0, false},
  };
  const std::size_t n = kRate, lag = Limiter::kLookahead - 1;
  for (const Case& c : cases) {
    std::vector<float> in(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
      const bool burst = i > n / 2 && i < n / 2 + kRate / 20;
      const double v = (c.level + (burst ? c.burst : 0)) * std::sin(2 * M_PI * 440 * i / kRate);
      in[2 * i] = static_cast<float>(v), in[2 * i + 1] = static_cast<float>(-v);
    }
    std::vector<float> out = in;
    Limiter lim;
    lim.process(out.data(), n);
    double peak = 0, diff = 0;
    for (std::size_t i = lag; i < n; ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(out[2 * i])));
      diff = std::max(diff, static_cast<double>(std::fabs(out[2 * i] - in[2 * (i - lag)])));
    }
    EXPECT_LE(peak, Limiter::kCeiling + 1e-6) << c.what;
    if (c.untouched) {
      EXPECT_LT(diff, 1e-6) << c.what;
    } else {
      EXPECT_GT(diff, 0.1) << c.what;
    }
  }
}

TEST(Mixing, TheLimiterRecoversAfterAPeak) {
  // One loud click in steady quiet music: the music ducks around it and is
  // back at its level within about six release times.
  const std::size_t n = kRate;
  std::vector<float> x(2 * n, 0.25f);
  x[2 * 1000] = x[2 * 1000 + 1] = 8.0f;
  Limiter lim;
  lim.process(x.data(), n);
  EXPECT_LE(x[2 * (1000 + Limiter::kLookahead - 1)], Limiter::kCeiling + 1e-6);
  EXPECT_LT(x[2 * (1000 + Limiter::kLookahead)], 0.1f);  // ducked around the click
  EXPECT_LT(x[2 * (1000 + kRate / 10)], 0.2f);
  EXPECT_NEAR(x[2 * (1000 + kRate * 6 / 10)], 0.25f, 0.003f);
  EXPECT_NEAR(lim.gain(), 1.0, 0.01);
}

}  // namespace
