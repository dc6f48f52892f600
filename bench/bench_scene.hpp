#pragma once
// What the benchmarks build their scenes from: the game's built art and
// rooms, a whole game on the headless platform, and a replay's input.
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "engine/engine.hpp"
#include "platform/headless/headless_platform.hpp"

namespace bench {

// The built art, loaded once for all the benchmarks; a fault throws.
void load_assets();
// The game's rooms (rooms/), after the art.
engine::RoomLibrary game_rooms();
// A placed instance; a width makes it cover w x h.
engine::InstanceDef placed(const char* kind, double x, double y, double w = 0, double h = 0);
// The input script of tests/replays/<name>.
std::vector<app::ScriptRun> replay_input(const std::string& name);

// The whole game (the desktop build, seed 1) on the headless platform over the
// given rooms, drawing to a null renderer; not started yet.
struct Scene {
  explicit Scene(engine::RoomLibrary library);
  // Goes to the named room as a room change does, starting the game in
  // rm_preload first if it has not started.
  void enter(const std::string& room);

  std::unique_ptr<platform::HeadlessPlatform> plat;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;
};

}  // namespace bench
