// The beach's heaviest moments: one whole step of rm_beach_12, the busiest of
// the later beach rooms (hermits, a tiki and its vents, seaweed, blowfish and
// their burrow, jellyfish and anemones), while replaying its way to the door,
// and one whole step of the giant jellyfish's fight in rm_beach_boss while
// replaying its defeat up to the boss's death. Each starts its room again when
// its run is over.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/bosses/boss_jellyfish.hpp"

namespace {

void BM_Beach12Step(benchmark::State& state) {
  bench::RoomRun r("rm_beach_12", "beach_12_door.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_Beach12Step)->Unit(benchmark::kMicrosecond);

void BM_BeachBossFightStep(benchmark::State& state) {
  bench::RoomRun r("rm_beach_boss", "beach_boss_defeat.replay");
  bench::run_room_steps(state, r,
                        [&] { return r.game->first<gemlash::obj_boss_jellyfish>() == nullptr; });
}
BENCHMARK(BM_BeachBossFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
