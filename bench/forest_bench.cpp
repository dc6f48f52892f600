// The forest's heaviest room: one whole step of rm_forest_cave_31, spiko's
// den (electros and their charges, spikies, frogs and their flames, trunks
// and lifts), while replaying its way to the door, started again at the
// door. BM_RoomStep (world_rooms_bench.cpp) sets it beside the forest's other
// rooms.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"

namespace {

void BM_ForestCave31Step(benchmark::State& state) {
  bench::RoomRun r("rm_forest_cave_31", "forest_cave_31.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_ForestCave31Step)->Unit(benchmark::kMicrosecond);

}  // namespace
