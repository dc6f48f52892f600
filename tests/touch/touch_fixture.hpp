#pragma once
// A level-sized room in the touch build with the game's own art, the
// controller fitting the display, and touch points given per step.
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/globals.hpp"
#include "game/core/setup.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "support/fixture.hpp"

namespace touch_test {

using Point = std::pair<double, double>;

inline void load_game_art() {
  if (engine::Assets::get().loaded()) return;
  std::string error;
  ASSERT_TRUE(engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
      << error;
}

struct RoomOptions {
  engine::Size display{1920, 1080};
  bool left_handed = false;  // written to options.ini, read at game start
  int room_width = 384;
  bool record_drawing = false;
};

struct TouchRoom {
  explicit TouchRoom(RoomOptions o = {}) {
    load_game_art();
    using Drawing = testing_support::ScenePlatform::Drawing;
    scene = std::make_unique<testing_support::ScenePlatform>(
        "touch", o.display, o.record_drawing ? Drawing::recorded : Drawing::none);
    if (o.left_handed)
      std::ofstream(scene->dir + "/options.ini") << "[options.ini]\nleft_handed=1\n";
    engine::RoomDef room;
    room.name = "rm_touch_test";
    room.width = o.room_width, room.height = 216;
    engine::InstanceDef controller;
    controller.kind = "obj_global_control";
    room.instances.push_back(controller);
    rooms.add(room);
    game = gemlash::make_game(scene->platform, rooms, {1, true});
    game->start(0);
  }
  ~TouchRoom() { game.reset(); }

  template <class T>
  T* make() {
    return game->create<T>(0, 0);
  }
  gemlash::Globals& global() { return *static_cast<gemlash::Globals*>(game->state()); }

  // n steps with these touch points down (point 0 first); the others are up.
  void step(std::vector<Point> down = {}, int n = 1) {
    engine::InputFrame f{};
    for (std::size_t i = 0; i < down.size(); ++i)
      f.touch[i] = {true, down[i].first, down[i].second};
    for (int k = 0; k < n; ++k) {
      scene->platform.queue(f);
      game->step();
    }
  }
  // One step with only touch point `slot` down at p.
  void step_slot(int slot, Point p) {
    engine::InputFrame f{};
    f.touch[slot] = {true, p.first, p.second};
    scene->platform.queue(f);
    game->step();
  }

  std::unique_ptr<testing_support::ScenePlatform> scene;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;
};

}  // namespace touch_test
