// Start-up with and without audio: the game's first room on the headless
// platform, opening SDL_mixer, and loading every effect and every track.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/assets.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

bool load_assets(benchmark::State& state) {
  std::string error;
  if (engine::Assets::get().loaded() ||
      engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
    return true;
  state.SkipWithError(error.c_str());
  return false;
}

// Resident memory of the process, for what the loaded sounds cost.
double rss_mb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  double kb = 0;
  while (in >> key)
    if (key == "VmRSS:") in >> kb;
  return kb / 1024;
}

std::unique_ptr<engine::Audio> open_dummy(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string note;
  auto audio = platform::make_sdl_audio(true, note);
  if (note.find("SDL_mixer") == std::string::npos) state.SkipWithError(note.c_str());
  return audio;
}

// The controller's room with the music manager, one step: no audio device.
void BM_StartupHeadless(benchmark::State& state) {
  if (!load_assets(state)) return;
  engine::RoomLibrary rooms;
  std::string error;
  rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error);
  const std::string dir = (std::filesystem::temp_directory_path() / "gemlash-bench").string();
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    platform::HeadlessPlatform plat({1920, 1080}, dir);
    auto game = gemlash::make_game(plat, rooms, {});
    game->start(rooms.find("rm_preload"));
    game->step();
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond);

// Opening and closing SDL_mixer (dummy driver): what audio adds to start-up.
void BM_AudioOpen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(open_dummy(state));
}
BENCHMARK(BM_AudioOpen)->Unit(benchmark::kMillisecond);

// Every effect decoded into a chunk (each is loaded at its first play).
void BM_AudioLoadEveryEffect(benchmark::State& state) {
  if (!load_assets(state)) return;
  double grown = 0;
  for (auto _ : state) {
    auto audio = open_dummy(state);
    const double before = rss_mb();
    for (const auto& s : engine::Assets::get().sounds())
      if (!s.music) audio->stop(audio->play(engine::Assets::get().sound(s.name), 1, false));
    grown = std::max(grown, rss_mb() - before);  // the first time is the real cost
  }
  state.counters["effects_MB"] = grown;
}
BENCHMARK(BM_AudioLoadEveryEffect)->Unit(benchmark::kMillisecond);

// Every track opened for streaming and started (headers only: tracks decode
// while they play).
void BM_AudioStartEveryTrack(benchmark::State& state) {
  if (!load_assets(state)) return;
  auto audio = open_dummy(state);
  for (auto _ : state)
    for (const auto& s : engine::Assets::get().sounds())
      if (s.music) audio->stop(audio->play(engine::Assets::get().sound(s.name), 100, true));
}
BENCHMARK(BM_AudioStartEveryTrack)->Unit(benchmark::kMillisecond);

// The snow track and the train layer streaming together for half a second:
// the memory two playing tracks take.
void BM_AudioTwoTracksPlaying(benchmark::State& state) {
  if (!load_assets(state)) return;
  auto audio = open_dummy(state);
  double grown = 0;
  for (auto _ : state) {
    const double before = rss_mb();
    const engine::Voice snow = audio->play(engine::Assets::get().sound("sd_snow_main"), 100, true);
    const engine::Voice train = audio->play(engine::Assets::get().sound("sd_snow_train"), 10, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    grown = std::max(grown, rss_mb() - before);  // the first time is the real cost
    audio->stop(snow);
    audio->stop(train);
  }
  state.counters["tracks_MB"] = grown;
}
BENCHMARK(BM_AudioTwoTracksPlaying)->Unit(benchmark::kMillisecond)->Iterations(3);

// One step of mixing (1/60 s of audio) with the snow track, its train layer
// and eight effects playing: what the mixing thread spends per step, through
// the same voices, fades and limiter as the game's mixer (run headless here).
void BM_MixOneStep(benchmark::State& state) {
  if (!load_assets(state)) return;
  platform::FakeMixer mixer;
  mixer.render_audio();
  auto& assets = engine::Assets::get();
  mixer.play(assets.sound("sd_snow_main"), 100, true);
  mixer.play(assets.sound("sd_snow_train"), 10, true);
  for (const char* fx : {"sd_plane", "sd_bomb_falling", "sd_fly", "sd_spiko_roll", "sd_whip",
                         "sd_gem", "sd_hit", "sd_thunder"})
    mixer.play(assets.sound(fx), 1, true);
  for (auto _ : state) {
    mixer.advance(1000.0 / 60);
    mixer.clear_output();
  }
}
BENCHMARK(BM_MixOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
