// Gems in rm_pickup_test: one whole step of the room (every event, drawing to
// a null backend), without its minion, with a given number of gems in flight
// and lying about, popped out of three-gem drops all along the room and
// dropped again as they expire. The cost of one gem is the difference to the
// room without gems.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/engine.hpp"
#include "game/core/setup.hpp"
#include "game/enemies/enemy_parents.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/pickups/puff_drop.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

void BM_PickupRoomStep(benchmark::State& state) {
  std::string error;
  if (!engine::Assets::get().loaded() &&
      !engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
    throw std::runtime_error(error);
  engine::RoomLibrary rooms;
  if (!rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) throw std::runtime_error(error);
  platform::HeadlessPlatform plat({1920, 1080}, std::filesystem::temp_directory_path().string());
  auto game = gemlash::make_game(plat, rooms, {1, false});
  game->set_present(false);
  game->start(rooms.find("rm_preload"));
  game->room_goto("rm_pickup_test");
  game->enter_pending_room();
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
