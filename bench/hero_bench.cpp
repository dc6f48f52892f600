// The hero in rm_playground: one step of the hero alone, and one whole step
// of the room (every instance, every event, the drawing to a null renderer)
// along the hero's route through it.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/player/obj_player.hpp"

namespace {

struct Playground : bench::RoomRun {
  Playground() : RoomRun("rm_playground", "playground_route.replay") {}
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
  bench::run_room_steps(state, p);
}
BENCHMARK(BM_PlaygroundStep);

}  // namespace
