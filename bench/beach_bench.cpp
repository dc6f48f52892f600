// The beach's heaviest moments: one whole step of rm_beach_12, the busiest of
// the later beach rooms (hermits, a tiki and its vents, seaweed, blowfish and
// their burrow, jellyfish and anemones), while replaying its way to the door,
// and one whole step of the giant jellyfish's fight in rm_beach_boss while
// replaying its defeat up to the boss's death. Each starts its room again when
// its run is over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/input_script.hpp"
#include "app/replay.hpp"
#include "engine/engine.hpp"
#include "game/bosses/boss_jellyfish.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

struct RoomRun {
  std::unique_ptr<platform::HeadlessPlatform> plat;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;
  std::vector<app::ScriptRun> script;
  std::string room;

  RoomRun(std::string room_name, const std::string& replay_name) : room(std::move(room_name)) {
    std::string error;
    if (!engine::Assets::get().loaded() &&
        !engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
      throw std::runtime_error(error);
    if (!rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) throw std::runtime_error(error);
    plat = std::make_unique<platform::HeadlessPlatform>(
        engine::Size{1920, 1080}, std::filesystem::temp_directory_path().string());
    game = gemlash::make_game(*plat, rooms, {1, false});
    game->set_present(false);
    enter();
    std::ifstream in(std::string(GEMLASH_SOURCE_DIR) + "/tests/replays/" + replay_name);
    std::stringstream text;
    text << in.rdbuf();
    app::Replay replay;
    if (!app::parse_replay(text.str(), replay_name, replay, error)) throw std::runtime_error(error);
    script = replay.input;
  }
  void enter() {
    if (game->room() < 0) game->start(rooms.find("rm_preload"));
    game->room_goto(room);
    game->enter_pending_room();
  }
  bool in_room() const { return game->room() == rooms.find(room); }
};

// Steps the run until `over` says it is done, then starts it again untimed.
template <class Over>
void run_steps(benchmark::State& state, RoomRun& r, Over over) {
  app::InputPlayer input(r.script);
  long long left = input.total_steps();
  std::size_t busiest = 0;
  for (auto _ : state) {
    if (left-- == 0 || !r.in_room() || over()) {
      state.PauseTiming();
      r.enter();
      input = app::InputPlayer(r.script);
      left = input.total_steps() - 1;
      state.ResumeTiming();
    }
    r.plat->queue(input.next());
    r.game->step();
    busiest = std::max<std::size_t>(busiest, r.game->instance_total());
  }
  state.counters["most_instances"] = static_cast<double>(busiest);
  state.SetItemsProcessed(state.iterations());
}

void BM_Beach12Step(benchmark::State& state) {
  RoomRun r("rm_beach_12", "beach_12_door.replay");
  run_steps(state, r, [] { return false; });
}
BENCHMARK(BM_Beach12Step)->Unit(benchmark::kMicrosecond);

void BM_BeachBossFightStep(benchmark::State& state) {
  RoomRun r("rm_beach_boss", "beach_boss_defeat.replay");
  run_steps(state, r, [&] { return r.game->first<gemlash::obj_boss_jellyfish>() == nullptr; });
}
BENCHMARK(BM_BeachBossFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
