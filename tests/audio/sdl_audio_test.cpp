// The real mixer, started on SDL's dummy driver: a real effect and real
// tracks play, end, fade, pause and give way by priority.
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_fixture.hpp"
#include "platform/mixing/limiter.hpp"
#include "platform/sdl/sdl_audio.hpp"

namespace audio_test {
namespace {

using namespace std::chrono_literals;

engine::Sound snd(const char* name) { return engine::Assets::get().sound(name); }

// The loudest sample the device was given since the last look, in 16-bit
// steps (the mixer works in floats).
std::atomic<int> g_peak{0};
void measure_peak(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const float*>(stream);
  int peak = g_peak.load();
  for (int i = 0; i < len / 4; ++i)
    peak = std::max(peak, static_cast<int>(std::fabs(s[i]) * 32767));
  g_peak = peak;
}
int heard(engine::Audio& audio, std::chrono::milliseconds ms);

// Waits in real time, moving the mixer's fades as a running game would.
void wait(engine::Audio& audio, std::chrono::milliseconds ms) {
  const auto until = std::chrono::steady_clock::now() + ms;
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(10ms);
    audio.advance(10);
  }
}

int heard(engine::Audio& audio, std::chrono::milliseconds ms) {
  wait(audio, 60ms);  // what was already queued
  g_peak = 0;
  wait(audio, ms);
  return g_peak.load();
}

TEST(SdlAudio, PlaysARealEffectAndRealTracksOnTheDummyDriver) {
  load_assets();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string note;
  auto audio = platform::make_sdl_audio(true, note);
  ASSERT_NE(note.find("SDL_mixer"), std::string::npos) << note;

  Mix_SetPostMix(measure_peak, nullptr);
  EXPECT_LT(heard(*audio, 100ms), 10);  // silence before anything plays

  const engine::Voice gem = audio->play(snd("sd_gem"), 1, false);
  ASSERT_NE(gem, engine::kNoVoice);
  EXPECT_TRUE(audio->is_playing(gem));
  EXPECT_TRUE(audio->is_playing(snd("sd_gem")));
  EXPECT_GT(heard(*audio, 150ms), 1000);
  wait(*audio, 300ms);  // the effect lasts 0.4 s
  EXPECT_FALSE(audio->is_playing(gem));
  EXPECT_LT(heard(*audio, 100ms), 10);

  // The snow track and its train layer play together.
  const engine::Voice snow = audio->play(snd("sd_snow_main"), 100, true);
  const engine::Voice train = audio->play(snd("sd_snow_train"), 10, true);
  audio->set_gain(train, 0, 0);
  audio->set_gain(snow, 0.5, 0);
  EXPECT_DOUBLE_EQ(audio->gain(snow), 0.5);
  EXPECT_GT(heard(*audio, 200ms), 1000);  // the track is decoded as it plays
  audio->set_gain(train, 1, 200);
  wait(*audio, 300ms);
  EXPECT_TRUE(audio->is_playing(snow));
  EXPECT_TRUE(audio->is_playing(train));
  EXPECT_DOUBLE_EQ(audio->gain(train), 1.0);
  audio->set_gain(snow, 0, 0);
  audio->set_gain(train, 0, 0);
  EXPECT_LT(heard(*audio, 100ms), 10);  // the gain reaches the streamed sound
  audio->set_gain(train, 1, 0);
  EXPECT_GT(heard(*audio, 200ms), 500);  // the layer on its own
  audio->set_gain(snow, 0.5, 0);

  audio->pause(snow);
  wait(*audio, 50ms);
  EXPECT_TRUE(audio->is_playing(snow));  // paused counts as playing
  audio->resume(snow);

  // Every effect channel busy: a more important effect takes the place of
  // the least important one, an equal one is dropped, the tracks play on.
  std::vector<engine::Voice> planes;
  for (int i = 0; i < 32; ++i)
    planes.push_back(audio->play(snd("sd_plane"), i == 5 ? 1 : 10, false));
  for (engine::Voice v : planes) ASSERT_NE(v, engine::kNoVoice);
  const engine::Voice hurt = audio->play(snd("sd_player_hurt"), 50, false);
  EXPECT_NE(hurt, engine::kNoVoice);
  EXPECT_FALSE(audio->is_playing(planes[5]));
  EXPECT_TRUE(audio->is_playing(planes[4]));
  EXPECT_EQ(audio->play(snd("sd_gem"), 10, false), engine::kNoVoice);
  EXPECT_TRUE(audio->is_playing(snow));
  EXPECT_TRUE(audio->is_playing(train));

  // A third track takes the place of the least important one.
  const engine::Voice tune = audio->play(snd("sd_victory"), 100, false);
  EXPECT_TRUE(audio->is_playing(tune));
  EXPECT_TRUE(audio->is_playing(snow));
  EXPECT_FALSE(audio->is_playing(train));

  audio->stop_all();
  EXPECT_FALSE(audio->is_playing(snow));
  EXPECT_FALSE(audio->is_playing(hurt));
  EXPECT_LT(heard(*audio, 100ms), 10);
  Mix_SetPostMix(nullptr, nullptr);

  // A file that is missing plays nothing and stops nothing.
  const engine::Voice music = audio->play(snd("sd_title"), 100, true);
  for (bool is_music : {false, true}) {
    engine::SoundData gone;
    gone.name = is_music ? "test_missing_track" : "test_missing_effect";
    gone.file = "/nonexistent/gemlash.ogg";
    gone.music = is_music;
    gone.seconds = 1;
    EXPECT_EQ(audio->play(engine::Assets::get().add_sound(gone), 100, false), engine::kNoVoice);
  }
  EXPECT_TRUE(audio->is_playing(music));
}

// Thirty-two copies of the explosion at once over a boss track would sum far
// past full scale; the device gets nothing above the limiter's ceiling.
TEST(SdlAudio, APileOfEffectsOverATrackStaysUnderTheCeiling) {
  load_assets();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string note;
  auto audio = platform::make_sdl_audio(true, note);
  ASSERT_NE(note.find("SDL_mixer"), std::string::npos) << note;
  Mix_SetPostMix(measure_peak, nullptr);
  audio->play(snd("sd_castle_boss"), 100, true);
  for (int i = 0; i < 32; ++i) ASSERT_NE(audio->play(snd("sd_plane_bomb_explode"), 1, false), 0);
  const int peak = heard(*audio, 300ms);
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_GT(peak, 16000);
  EXPECT_LE(peak, static_cast<int>(platform::mixing::Limiter::kCeiling * 32767) + 1);
}

// The headless mixer keeps the same two track channels.
TEST(FakeMixer, AThirdTrackTakesThePlaceOfTheLeastImportant) {
  load_assets();
  platform::FakeMixer mixer;
  const engine::Voice snow = mixer.play(snd("sd_snow_main"), 100, true);
  const engine::Voice train = mixer.play(snd("sd_snow_train"), 10, true);
  const engine::Voice tune = mixer.play(snd("sd_victory"), 100, false);
  EXPECT_TRUE(mixer.is_playing(snow));
  EXPECT_FALSE(mixer.is_playing(train));
  EXPECT_TRUE(mixer.is_playing(tune));
}

TEST(SdlAudio, DisabledAudioIsSilentButKeepsEachSoundsLength) {
  load_assets();
  std::string note;
  auto audio = platform::make_sdl_audio(false, note);
  EXPECT_NE(note.find("silent"), std::string::npos);
  const engine::Voice v = audio->play(snd("sd_hit"), 1, false);
  EXPECT_TRUE(audio->is_playing(v));
  for (int i = 0; i < 13; ++i) audio->advance(1000.0 / 60);
  EXPECT_FALSE(audio->is_playing(v));
}

}  // namespace
}  // namespace audio_test
