// The boss fights: one whole step of a boss arena while replaying its
// defeat (tests/replays/jellyfish_arena_defeat.replay,
// spiko_arena_defeat.replay), from the health bar's fill to the boss's death
// (the map wipe that follows is left out: the arena is entered again when the
// boss is gone). The boss's attacks, its minions and the hero's hits are all
// in it.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/bosses/boss_jellyfish.hpp"
#include "game/bosses/boss_spiko.hpp"

namespace {

// The fight is entered again once the boss is gone.
template <class Boss>
void fight_step(benchmark::State& state, bench::RoomRun& a) {
  bench::run_room_steps(state, a, [&] { return a.game->first<Boss>() == nullptr; });
}

void BM_JellyfishFightStep(benchmark::State& state) {
  bench::RoomRun a("rm_jellyfish_arena", "jellyfish_arena_defeat.replay");
  fight_step<gemlash::obj_boss_jellyfish>(state, a);
}
BENCHMARK(BM_JellyfishFightStep)->Unit(benchmark::kMicrosecond);

void BM_SpikoFightStep(benchmark::State& state) {
  bench::RoomRun a("rm_spiko_arena", "spiko_arena_defeat.replay");
  fight_step<gemlash::obj_spiko>(state, a);
}
BENCHMARK(BM_SpikoFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
