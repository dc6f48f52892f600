// The boss fights: one whole step of a boss arena while replaying its
// defeat (tests/replays/jellyfish_arena_defeat.replay,
// spiko_arena_defeat.replay), from the health bar's fill to the boss's death
// (the map wipe that follows is left out: the arena is entered again when the
// boss is gone). The boss's attacks, its minions and the hero's hits are all
// in it.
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
#include "game/bosses/boss_spiko.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

struct Arena {
  std::unique_ptr<platform::HeadlessPlatform> plat;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;
  std::vector<app::ScriptRun> fight;
  std::string room;

  Arena(std::string room_name, const std::string& replay_name) : room(std::move(room_name)) {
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
    fight = replay.input;
  }
  void enter() {
    if (game->room() < 0) game->start(rooms.find("rm_preload"));
    game->room_goto(room);
    game->enter_pending_room();
  }
};

template <class Boss>
void fight_step(benchmark::State& state, Arena& a) {
  app::InputPlayer input(a.fight);
  std::size_t busiest = 0;
  for (auto _ : state) {
    if (a.game->first<Boss>() == nullptr) {
      state.PauseTiming();
      a.enter();
      input = app::InputPlayer(a.fight);
      state.ResumeTiming();
    }
    a.plat->queue(input.next());
    a.game->step();
    busiest = std::max<std::size_t>(busiest, a.game->instance_total());
  }
  state.counters["most_instances"] = static_cast<double>(busiest);
  state.SetItemsProcessed(state.iterations());
}

void BM_JellyfishFightStep(benchmark::State& state) {
  Arena a("rm_jellyfish_arena", "jellyfish_arena_defeat.replay");
  fight_step<gemlash::obj_boss_jellyfish>(state, a);
}
BENCHMARK(BM_JellyfishFightStep)->Unit(benchmark::kMicrosecond);

void BM_SpikoFightStep(benchmark::State& state) {
  Arena a("rm_spiko_arena", "spiko_arena_defeat.replay");
  fight_step<gemlash::obj_spiko>(state, a);
}
BENCHMARK(BM_SpikoFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
