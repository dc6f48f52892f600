// Gems in rm_pickup_test: one whole step of the room (every event, drawing to
// a null backend), without its minion, with a given number of gems in flight
// and lying about, popped out of three-gem drops all along the room and
// dropped again as they expire. The cost of one gem is the difference to the
// room without gems.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/enemies/enemy_parents.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/pickups/puff_drop.hpp"

namespace {

void BM_PickupRoomStep(benchmark::State& state) {
  bench::Scene s(bench::game_rooms());
  s.enter("rm_pickup_test");
  engine::Game* game = s.game.get();
  // The hero stays at its start, so gems are not taken: they expire. The
  // room's minion is taken out, so that nothing hurts the hero meanwhile.
  for (auto* e : game->all<gemlash::obj_enemy_parent>()) e->instance_destroy();
  const int wanted = static_cast<int>(state.range(0));
  const double width = game->room_width();
  int drop = 0;
  for (auto _ : state) {
    while (game->count<gemlash::obj_gem>() + 3 <= wanted) {
      // A puff stands in the air somewhere past the hero's start.
      auto* puff = game->create<gemlash::obj_gem>(120 + (drop++ * 53) % int(width - 160), 100);
      gemlash::puff_drop_gems(*puff);
      puff->instance_destroy();
    }
    game->step();
  }
  state.counters["gems"] = game->count<gemlash::obj_gem>();
}
BENCHMARK(BM_PickupRoomStep)->Arg(0)->Arg(30)->Arg(300);

}  // namespace
