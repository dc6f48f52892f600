// The level kit: one carrier's step with its riders (the chain platform and a
// path follower, each carrying the hero, a minion and a gem, against the same
// carrier alone), and one whole step of rm_kit_demo along its replay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/input_script.hpp"
#include "app/replay.hpp"
#include "engine/engine.hpp"
#include "game/core/setup.hpp"
#include "game/enemies/walkers.hpp"
#include "game/level/carriers.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_player.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

void load_assets() {
  std::string error;
  if (!engine::Assets::get().loaded() &&
      !engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
    throw std::runtime_error(error);
}

engine::InstanceDef def(const char* kind, double x, double y, double w = 0, double h = 0) {
  engine::InstanceDef d;
  d.kind = kind;
  d.x = x, d.y = y;
  if (w > 0) d.has_size = true, d.width = w, d.height = h;
  return d;
}

// A tall open room with a long chain, a chain platform and a path follower
// on a long back-and-forth path; riders are put on top of the carrier.
struct CarrierRoom {
  std::unique_ptr<platform::HeadlessPlatform> plat;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;

  CarrierRoom() {
    load_assets();
    engine::RoomDef room;
    room.name = "rm_carriers";
    room.width = 1024, room.height = 1024;
    room.instances.push_back(def("obj_global_control", 0, 0));
    room.instances.push_back(def("objSectionBorderLeft", 0, 0, 16, 1024));
    room.instances.push_back(def("objSectionBorderRight", 1008, 0, 16, 1024));
    room.instances.push_back(def("objSectionBorderTop", 0, 0, 1024, 16));
    room.instances.push_back(def("objSectionBorderBottom", 0, 1008, 1024, 16));
    for (int y = 64; y < 960; y += 16) room.instances.push_back(def("obj_chains_vertical", 96, y));
    room.instances.push_back(def("obj_platform", 80, 480));
    engine::InstanceDef f = def("follow_path_1", 400, 480);
    f.properties["reverse"] = 1.0;
    f.properties["pSpd"] = 2.0;
    room.instances.push_back(f);
    room.paths.emplace_back("route", std::vector<engine::PathPoint>{{0, 0}, {400, 0}, {400, -300}},
                            false);
    rooms.add(room);
    plat = std::make_unique<platform::HeadlessPlatform>(
        engine::Size{1920, 1080}, std::filesystem::temp_directory_path().string());
    game = gemlash::make_game(*plat, rooms, {1, false});
    game->set_present(false);
    game->start(0);
  }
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
  load_assets();
  std::string error;
  engine::RoomLibrary rooms;
  if (!rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) throw std::runtime_error(error);
  platform::HeadlessPlatform plat({1920, 1080}, std::filesystem::temp_directory_path().string());
  auto game = gemlash::make_game(plat, rooms, {1, false});
  game->set_present(false);
  game->start(rooms.find("rm_preload"));
  std::ifstream in(std::string(GEMLASH_SOURCE_DIR) + "/tests/replays/kit_demo_door.replay");
  std::stringstream text;
  text << in.rdbuf();
  app::Replay replay;
  if (!app::parse_replay(text.str(), "kit_demo_door.replay", replay, error))
    throw std::runtime_error(error);
  auto enter = [&] {
    game->room_goto("rm_kit_demo");
    game->enter_pending_room();
  };
  enter();
  app::InputPlayer input(replay.input);
  long long left = input.total_steps();
  for (auto _ : state) {
    if (left-- == 0 || game->room_name() != "rm_kit_demo") {
      state.PauseTiming();
      enter();
      input = app::InputPlayer(replay.input);
      left = input.total_steps() - 1;
      state.ResumeTiming();
    }
    plat.queue(input.next());
    game->step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KitDemoStep);

}  // namespace
