// The soak: each room played for many steps with random input (keys held and
// let go, pads, touches, the pause key now and then), as the game runs it,
// from rm_preload straight into the room. It fails at the first error the
// game reports or when the instances pile up past a bound, and prints what it
// saw. Quitting from a menu, or spending 1,000 steps in other rooms (after a
// game over, through doors, in menus), starts the game again in the room.
//
//   gemlash_soak [--steps N] [--seed S] [--touch] [ROOM...]   (default: every room)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/limits.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Key;

// Input that a restless player gives: each key flips now and then, so it is
// held for a while and let go for a while; jump and attack flip faster.
class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : rng_(seed) {}
  engine::InputFrame next() {
    engine::InputFrame f = prev_;
    f.pressed.reset(), f.released.reset();
    static const std::pair<Key, int> kKeys[] = {
        {Key::left, 24}, {Key::right, 16}, {Key::up, 40},     {Key::down, 40},
        {Key::z, 8},     {Key::x, 10},     {Key::enter, 900}, {Key::escape, 3000}};
    for (const auto& [key, one_in] : kKeys)
      if (chance(one_in)) f.held.flip(static_cast<int>(key));
    // The pause key only taps.
    if (prev_.held[static_cast<int>(Key::enter)]) f.held.reset(static_cast<int>(Key::enter));
    engine::PadFrame& pad = f.pads[0];
    if (chance(2000)) pad.connected = !pad.connected;
    if (pad.connected) {
      if (chance(30)) pad.held.flip(static_cast<int>(engine::PadButton::face1));
      if (chance(30)) pad.axis_lx = std::uniform_real_distribution<double>(-1, 1)(rng_);
    }
    engine::TouchFrame& t = f.touch[0];
    if (chance(300)) t.down = !t.down;
    if (t.down && chance(20)) {
      t.x = std::uniform_real_distribution<double>(0, 384)(rng_);
      t.y = std::uniform_real_distribution<double>(0, 216)(rng_);
    }
    engine::set_edges(f, prev_);
    prev_ = f;
    return f;
  }

 private:
  bool chance(int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(rng_) == 0; }
  std::mt19937_64 rng_;
  engine::InputFrame prev_{};
};

// Steps in other rooms after which the game starts again in the soaked one.
constexpr int kAway = 1000;

struct Result {
  long long steps = 0;
  long long away = 0;  // of them, in other rooms
  int starts = 0;      // games begun: 1, plus one per quit or long absence
  int most = 0;        // most instances at once
  int first = 0;       // instances once the room was entered
  std::string error;
};

Result soak(engine::RoomLibrary& rooms, const std::string& room, long long steps,
            std::uint64_t seed, bool touch, const std::string& save_dir) {
  Result r;
  RandomInput input(seed);
  const int preload = rooms.find("rm_preload");
  const int target = rooms.find(room);
  while (r.steps < steps && r.error.empty()) {
    platform::HeadlessPlatform plat({1920, 1080}, save_dir);
    auto game =
        gemlash::make_game(plat, rooms, {seed + static_cast<std::uint64_t>(r.starts), touch});
    game->set_keep_messages(false);
    engine::Game* g = game.get();
    engine::Assets::get().set_missing_handler(
        [g](const std::string& what) { g->report_error("missing " + what); });
    ++r.starts;
    game->start(preload >= 0 ? preload : target);
    if (preload >= 0 && target != preload) {
      game->room_goto(target);
      game->enter_pending_room();
    }
    if (r.starts == 1) r.first = game->instance_total();
    const int bound = 2 * r.first + 2000;
    int away = 0;
    while (r.steps < steps && !game->ended() && away < kAway) {
      plat.queue(input.next());
      game->step();
      ++r.steps;
      away = game->room() == target ? 0 : away + 1;
      r.away += away > 0 ? 1 : 0;
      const int n = game->instance_total();
      r.most = std::max(r.most, n);
      if (!game->error().empty()) {
        r.error = "step " + std::to_string(r.steps) + ": " + game->error();
        break;
      }
      if (n > bound) {
        r.error = "step " + std::to_string(r.steps) + ": " + std::to_string(n) +
                  " instances, more than " + std::to_string(bound);
        break;
      }
    }
    engine::Assets::get().set_missing_handler(nullptr);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  long long steps = 1000000;
  std::uint64_t seed = 1;
  bool touch = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc)
      steps = std::stoll(argv[++i]);
    else if (a == "--seed" && i + 1 < argc)
      seed = std::stoull(argv[++i]);
    else if (a == "--touch")
      touch = true;
    else
      names.push_back(a);
  }
  std::string error;
  if (!engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error)) {
    std::cerr << "soak: " << error << "\n";
    return 2;
  }
  engine::RoomLibrary rooms;
  if (!rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) {
    std::cerr << "soak: " << error << "\n";
    return 2;
  }
  if (names.empty())
    for (int i = 0; i < rooms.size(); ++i) names.push_back(rooms[i].name);
  const fs::path save_dir =
      fs::temp_directory_path() / ("gemlash-soak-" + std::to_string(::getpid()));
  int failed = 0;
  for (const std::string& name : names) {
    if (rooms.find(name) < 0) {
      std::cerr << "soak: unknown room " << name << "\n";
      return 2;
    }
    fs::create_directories(save_dir);
    const auto start = std::chrono::steady_clock::now();
    const Result r = soak(rooms, name, steps, seed, touch, save_dir.string());
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%-22s %9lld steps (%3.0f %% in it) %4d games  instances %5d at the start, at most %5d  "
        "%7.1f s%s%s\n",
        name.c_str(), r.steps, r.steps ? 100.0 * (r.steps - r.away) / r.steps : 0.0, r.starts,
        r.first, r.most, secs, r.error.empty() ? "" : "  FAILED: ", r.error.c_str());
    failed += r.error.empty() ? 0 : 1;
    fs::remove_all(save_dir);
  }
  return failed ? 1 : 0;
}
