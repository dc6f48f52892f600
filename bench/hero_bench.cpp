// The hero in rm_playground: one step of the hero alone, and one whole step
// of the room (every instance, every event, the drawing to a null renderer)
// along the hero's route through it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/input_script.hpp"
#include "app/replay.hpp"
#include "engine/engine.hpp"
#include "game/core/setup.hpp"
#include "game/player/obj_player.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

struct Playground {
  std::unique_ptr<platform::HeadlessPlatform> plat;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;
  std::vector<app::ScriptRun> route;

  Playground() {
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
    std::ifstream in(std::string(GEMLASH_SOURCE_DIR) + "/tests/replays/playground_route.replay");
    std::stringstream text;
    text << in.rdbuf();
    app::Replay replay;
    if (!app::parse_replay(text.str(), "playground_route.replay", replay, error))
      throw std::runtime_error(error);
    route = replay.input;
  }
  void enter() {
    if (game->room() < 0) game->start(rooms.find("rm_preload"));
    game->room_goto("rm_playground");
    game->enter_pending_room();
  }
  gemlash::obj_player* hero() { return game->first<gemlash::obj_player>(); }
};

// The hero's own step, running right from its start over the hills and into
// the sand, put back at the start every 128 steps.
void BM_HeroStep(benchmark::State& state) {
  Playground p;
  engine::InputFrame right{};
  right.held.set(static_cast<int>(engine::Key::right));
  p.plat->queue(right);
  p.game->step();
  gemlash::obj_player* hero = p.hero();
  const double x0 = hero->x, y0 = hero->y;
  int n = 0;
  for (auto _ : state) {
    hero->step();
    if (++n == 128) {
      n = 0;
      hero->x = x0, hero->y = y0, hero->vx = hero->vy = 0;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroStep);

// One whole step of rm_playground, replaying the hero's route through it and
// starting the room again when the route ends.
void BM_PlaygroundStep(benchmark::State& state) {
  Playground p;
  app::InputPlayer input(p.route);
  long long left = input.total_steps();
  for (auto _ : state) {
    if (left-- == 0) {
      state.PauseTiming();
      p.enter();
      input = app::InputPlayer(p.route);
      left = input.total_steps() - 1;
      state.ResumeTiming();
    }
    p.plat->queue(input.next());
    p.game->step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaygroundStep);

}  // namespace
