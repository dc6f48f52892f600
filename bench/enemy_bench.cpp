// A hundred walkers patrolling: twenty of each kind on ten platforms with
// ledges at both ends and a one-pixel rise in the middle, the hero standing
// far off. One whole step of the room, and one walker's own step.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/enemies/walkers.hpp"

namespace {

constexpr int kPlatforms = 10, kPerPlatform = 10;
constexpr int kWalkers = kPlatforms * kPerPlatform;
constexpr const char* kKinds[] = {"obj_minion", "obj_hermit_crab2", "obj_furry", "obj_electro",
                                  "obj_spiky"};

engine::RoomLibrary patrol_room() {
  engine::RoomDef d;
  d.name = "rm_patrol";
  d.width = 2 * 400 + 200, d.height = 5 * 96 + 64;
  auto add = [&d](const char* kind, double x, double y, double w = 0, double h = 0) {
    d.instances.push_back(bench::placed(kind, x, y, w, h));
  };
  add("obj_global_control", 0, 0);
  for (const char* border : {"objSectionBorderLeft", "objSectionBorderRight"})
    add(border, border[16] == 'L' ? 0 : d.width - 16, 0, 16, d.height);
  add("objSectionBorderTop", 0, 0, d.width, 16);
  add("objSectionBorderBottom", 0, d.height - 16, d.width, 16);
  int n = 0;
  for (int p = 0; p < kPlatforms; ++p) {
    const double left = 40 + (p % 2) * 480, top = 80 + (p / 2) * 96;
    add("obj_collision_wall_normal", left, top, 320, 16);
    add("obj_collision_wall_normal", left + 144, top - 1, 32, 16);  // the rise
    for (int w = 0; w < kPerPlatform; ++w, ++n) add(kKinds[n % 5], left + 16 + w * 30, top - 8);
  }
  add("obj_collision_wall_normal", 0, d.height - 32, d.width, 16);
  add("obj_player", d.width - 60, d.height - 44);
  engine::RoomLibrary rooms;
  rooms.add(d);
  return rooms;
}

struct Patrol : bench::Scene {
  std::vector<gemlash::obj_enemy_parent*> walkers;

  Patrol() : Scene(patrol_room()) {
    game->start(0);
    for (auto* e : game->all<gemlash::obj_enemy_parent>()) {
      e->handler(6);  // all walking, seen or not
      walkers.push_back(e);
    }
    if (walkers.size() != kWalkers) throw std::runtime_error("walkers missing");
    for (int i = 0; i < 120; ++i) game->step();  // into their patrols and clocks
  }
};

// Every event of a step of the whole room: the walkers' steps, timers, late
// steps and animations, the hero and the effects.
void BM_PatrolRoomStep(benchmark::State& state) {
  Patrol p;
  for (auto _ : state) p.game->step();
  state.counters["per_walker"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWalkers,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PatrolRoomStep)->Unit(benchmark::kMicrosecond);

// One walker's step and late step, the hundred walkers in turn.
void BM_WalkerStep(benchmark::State& state) {
  Patrol p;
  engine::CurrentGameScope scope(*p.game);
  std::size_t i = 0;
  for (auto _ : state) {
    gemlash::obj_enemy_parent* e = p.walkers[i];
    e->step();
    e->late_step();
    i = i + 1 == p.walkers.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalkerStep);

}  // namespace
