// The game's mix, listened to sample by sample on the headless mixer, which
// runs the same voices, fades, buses and limiter as the SDL mixer.
#include <vorbis/vorbisfile.h>

#include <cmath>

#include "audio/audio_fixture.hpp"
#include "loudness.hpp"
#include "platform/mixing/limiter.hpp"
#include "platform/mixing/sources.hpp"

namespace audio_test {
namespace {

using platform::mixing::kRate;

engine::Sound snd(const std::string& name) { return engine::Assets::get().sound(name); }

double peak_of(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double p = 0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i)
    p = std::max(p, static_cast<double>(std::fabs(x[i])));
  return p;
}

// The loudest of the built tracks (integrated loudness) and of the effects
// (sample peak), found by measuring them all.
std::pair<std::string, std::string> loudest_track_and_effect() {
  std::string track, effect;
  double track_lufs = -1e9, effect_peak = 0;
  for (const auto& s : engine::Assets::get().sounds()) {
    platform::mixing::Pcm pcm;
    std::string why;
    if (!platform::mixing::decode_file(s.file, pcm, why)) {
      ADD_FAILURE() << why;
      continue;
    }
    if (s.music) {
      std::vector<float> l(pcm.frames()), r(pcm.frames());
      for (std::size_t i = 0; i < pcm.frames(); ++i)
        l[i] = pcm.samples[2 * i], r[i] = pcm.samples[2 * i + 1];
      const double lufs = synth::integrated_lufs(synth::block_powers({l, r}));
      if (lufs > track_lufs) track_lufs = lufs, track = s.name;
    } else if (const double p = peak_of(pcm.samples); p > effect_peak) {
      effect_peak = p, effect = s.name;
    }
  }
  return {track, effect};
}

// Forty times over the loudest track, each time once the last copy has
// ended, the loudest effect: both at full volume, as the game starts them.
TEST(HeadlessMix, TheLoudestEffectOverTheLoudestTrackNeverReachesFullScale) {
  load_assets();
  const auto [track, effect] = loudest_track_and_effect();
  ASSERT_FALSE(track.empty());
  ASSERT_FALSE(effect.empty());
  platform::FakeMixer mixer;
  mixer.render_audio();
  mixer.set_gain(mixer.play(snd(track), 100, true), 1.0, 0);
  const double step_ms = 1000.0 / kSpeed;
  const int gap = static_cast<int>(std::ceil(engine::Assets::get().sound_data(snd(effect)).seconds *
                                             1000 / step_ms)) +
                  7;
  for (int copy = 0; copy < 40; ++copy) {
    mixer.set_gain(mixer.play(snd(effect), 1, false), 1.0, 0);
    for (int i = 0; i < gap; ++i) mixer.advance(step_ms);
  }
  const double before = peak_of(mixer.output_before_limiter());
  const double after = peak_of(mixer.output());
  EXPECT_GT(before, 0.3) << effect << " over " << track;  // it was heard
  EXPECT_LT(before, std::pow(10.0, -1.0 / 20)) << effect << " over " << track;
  EXPECT_LE(after, platform::mixing::Limiter::kCeiling + 1e-6);
}

// Stopping everything mid-note: the sound falls to silence over the edge
// fade instead of being cut off where it stands.
TEST(HeadlessMix, StoppingATrackAndAnEffectFadesThemOutWithoutAClick) {
  load_assets();
  platform::FakeMixer mixer;
  mixer.render_audio();
  mixer.play(snd("sd_beach_boss"), 100, true);
  for (int i = 0; i < 600; ++i) mixer.advance(1000.0 / kSpeed);  // into the tune
  mixer.play(snd("sd_plane"), 1, false);
  mixer.advance(1000.0 / kSpeed);
  const std::size_t stop = mixer.output().size();  // interleaved: two per frame
  mixer.stop_all();
  for (int i = 0; i < 3; ++i) mixer.advance(1000.0 / kSpeed);
  // The output lags by the limiter's look-ahead; the fade takes 5 ms.
  auto at_ms = [&](double ms) {
    return stop + 2 * static_cast<std::size_t>((ms + 1.45) * kRate / 1000);
  };
  const std::vector<float>& out = mixer.output();
  const double start = peak_of(out, at_ms(0), at_ms(0.5));
  EXPECT_GT(start, 0.05);  // cut here, it would click
  EXPECT_LT(peak_of(out, at_ms(4), at_ms(5)), 0.3 * start);
  EXPECT_EQ(peak_of(out, at_ms(5.1)), 0.0);
}

}  // namespace
}  // namespace audio_test
