// The level kit: one carrier's step with its riders (the chain platform and a
// path follower, each carrying the hero, a minion and a gem, against the same
// carrier alone), and one whole step of rm_kit_demo along its replay.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "game/enemies/walkers.hpp"
#include "game/level/carriers.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_player.hpp"

namespace {

using bench::placed;

// A tall open room with a long chain, a chain platform and a path follower
// on a long back-and-forth path; riders are put on top of the carrier.
engine::RoomLibrary carrier_room() {
  engine::RoomDef room;
  room.name = "rm_carriers";
  room.width = 1024, room.height = 1024;
  room.instances.push_back(placed("obj_global_control", 0, 0));
  room.instances.push_back(placed("objSectionBorderLeft", 0, 0, 16, 1024));
  room.instances.push_back(placed("objSectionBorderRight", 1008, 0, 16, 1024));
  room.instances.push_back(placed("objSectionBorderTop", 0, 0, 1024, 16));
  room.instances.push_back(placed("objSectionBorderBottom", 0, 1008, 1024, 16));
  for (int y = 64; y < 960; y += 16) room.instances.push_back(placed("obj_chains_vertical", 96, y));
  room.instances.push_back(placed("obj_platform", 80, 480));
  engine::InstanceDef f = placed("follow_path_1", 400, 480);
  f.properties["reverse"] = 1.0;
  f.properties["pSpd"] = 2.0;
  room.instances.push_back(f);
  room.paths.emplace_back("route", std::vector<engine::PathPoint>{{0, 0}, {400, 0}, {400, -300}},
                          false);
  engine::RoomLibrary rooms;
  rooms.add(room);
  return rooms;
}

struct CarrierRoom : bench::Scene {
  CarrierRoom() : Scene(carrier_room()) { game->start(0); }
  // The hero, a minion and a gem standing on the carrier's top.
  void add_riders(const engine::Instance& carrier) {
    const double left = carrier.bbox_left();
    engine::Instance* riders[] = {game->create<gemlash::obj_player>(left + 6, 0),
                                  game->create<gemlash::obj_minion>(left + 20, 0),
                                  game->create<gemlash::obj_gem>(left + 38, 0)};
    for (engine::Instance* r : riders) r->y += carrier.bbox_top() - 1 - r->bbox_bottom();
  }
};

void BM_ChainPlatformStep(benchmark::State& state) {
  CarrierRoom room;
  auto* platform = room.game->first<gemlash::obj_platform>();
  if (state.range(0) > 0) room.add_riders(*platform);
  for (auto _ : state) platform->step();
  // Still carried at the end: every rider went along all the way.
  state.counters["riders"] = static_cast<double>(
      platform
          ->instance_place_list(platform->x, platform->y - 1,
                                engine::kind_of<gemlash::oParEntity>())
          .size() +
      platform
          ->instance_place_list(platform->x, platform->y - 1, engine::kind_of<gemlash::obj_gem>())
          .size());
}
BENCHMARK(BM_ChainPlatformStep)->Arg(0)->Arg(3);

void BM_PathFollowerStep(benchmark::State& state) {
  CarrierRoom room;
  auto* follower = room.game->first<gemlash::follow_path_1>();
  if (state.range(0) > 0) room.add_riders(*follower);
  for (auto _ : state) follower->late_step();
}
BENCHMARK(BM_PathFollowerStep)->Arg(0)->Arg(3);

// One whole step of rm_kit_demo (every instance, every event, the drawing to
// a null renderer) along its replay to the door, entered again at the end.
void BM_KitDemoStep(benchmark::State& state) {
  bench::RoomRun r("rm_kit_demo", "kit_demo_door.replay");
  bench::run_room_steps(state, r);
}
BENCHMARK(BM_KitDemoStep);

}  // namespace
