#pragma once
// What the benchmarks build their scenes from: the game's built art and
// rooms, a whole game on the headless platform, and a replay's input.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// A run through one of the game's rooms along a replay's input, entered at
// once.
struct RoomRun : Scene {
  RoomRun(std::string room_name, const std::string& replay_name);
  void enter() { Scene::enter(room); }
  bool in_room() const { return game->room() == rooms.find(room); }

  std::string room;
  std::vector<app::ScriptRun> script;
};

// One whole step of the room per iteration, along the replay; when the
// replay is over, the room was left or `over()` says the run is done, the
// room is entered again, untimed. Counts the most instances seen at once.
template <class Over>
void run_room_steps(benchmark::State& state, RoomRun& r, Over over) {
  app::InputPlayer input(r.script);
  long long left = input.total_steps();
  std::size_t busiest = 0;
  for (auto _ : state) {
    if (left-- == 0 || !r.in_room() || over()) {
      state.PauseTiming();
      r.enter();
      input = app::InputPlayer(r.script);
      left = input.total_steps() - 1;
      state.ResumeTiming();
    }
    r.plat->queue(input.next());
    r.game->step();
    busiest = std::max<std::size_t>(busiest, r.game->instance_total());
  }
  state.counters["most_instances"] = static_cast<double>(busiest);
  state.SetItemsProcessed(state.iterations());
}

inline void run_room_steps(benchmark::State& state, RoomRun& r) {
  run_room_steps(state, r, [] { return false; });
}

}  // namespace bench
