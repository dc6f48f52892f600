// The hero in rm_playground: one step of the hero alone, and one whole step
// of the room (every instance, every event, the drawing to a null renderer)
// along the hero's route through it.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/player/obj_player.hpp"

namespace {

struct Playground : bench::Scene {
  std::vector<app::ScriptRun> route;

  Playground() : Scene(bench::game_rooms()) {
    enter();
    route = bench::replay_input("playground_route.replay");
  }
  void enter() { Scene::enter("rm_playground"); }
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
