// The beach's heaviest moments: one whole step of rm_beach_12 (hermits, a
// tiki and its vents, seaweed, blowfish and their burrow, jellyfish and
// anemones), of rm_beach_8 and of rm_beach_11 (below), while replaying their
// ways to the door, and one whole step of the giant jellyfish's fight in
// rm_beach_boss while replaying its defeat up to the boss's death. Each starts
// its room again when its run is over.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/bosses/boss_jellyfish.hpp"

namespace {

void BM_Beach12Step(benchmark::State& state) {
  bench::RoomRun r("rm_beach_12", "beach_12_door.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_Beach12Step)->Unit(benchmark::kMicrosecond);

// The beach room of the most instances: rm_beach_8, the smugglers' cave (its
// belts and gears, the chain platform on its chains, hermits round the
// hanging rocks, anemones and their spit, gems).
void BM_Beach8Step(benchmark::State& state) {
  bench::RoomRun r("rm_beach_8", "beach_8_door.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_Beach8Step)->Unit(benchmark::kMicrosecond);

// The beach room of the costliest step: rm_beach_11, the driftwood falls (the
// logs falling from their spawners down the shafts, the swings' anchors, the
// vents and the tiki minion's boomerang).
void BM_Beach11Step(benchmark::State& state) {
  bench::RoomRun r("rm_beach_11", "beach_11_door.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_Beach11Step)->Unit(benchmark::kMicrosecond);

void BM_BeachBossFightStep(benchmark::State& state) {
  bench::RoomRun r("rm_beach_boss", "beach_boss_defeat.replay");
  bench::run_room_steps(state, r,
                        [&] { return r.game->first<gemlash::obj_boss_jellyfish>() == nullptr; });
}
BENCHMARK(BM_BeachBossFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
