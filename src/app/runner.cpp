/*
 * Runs the program in the mode the options ask for and returns its exit code. run parses the
 * command line and picks one path: help, the sound list, a replay, a headless run or the window.
 * run_replay copies a replay's settings into the options and calls run_headless once for each hand
 * it asks for. run_headless loads the data, builds the game, enters the room, steps it with
 * scripted input, then writes the dump and screenshot and checks the expectations. Faults reported
 * through fail give exit code 2, a failed expectation 1.
 */
#include "app/runner.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <type_traits>

#include "app/dump.hpp"
#include "app/global_setter.hpp"
#include "app/input_script.hpp"
#include "app/loading.hpp"
#include "app/replay.hpp"
#include "app/window_game.hpp"
#include "engine/assets.hpp"
#include "engine/files.hpp"
#include "engine/ini.hpp"
#include "engine/limits.hpp"
#include "game/audio/obj_music.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_renderer_choice.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kBadData = 2;

int fail(const std::string& message) {
  std::cerr << "gemlash: " << message << "\n";
  return kBadData;
}

// create_directory is true only when it made the folder, so a name already taken moves on to the
// next number. The process id keeps programs running side by side apart.
std::string temp_save_dir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  for (int i = 0; i < 1000; ++i) {
    fs::path p = base / ("gemlash-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (fs::create_directory(p, ec)) return p.string();
  }
  return (base / "gemlash").string();
}

struct Trace {
  engine::KindId kind;
  std::ofstream out;
};

int run_headless(Options o, const Replay* replay) {
  std::string error;
  if (!load_assets(o, error)) return fail(error);
  engine::RoomLibrary rooms;
  if (!load_rooms(o, rooms, error)) return fail(error);
  const int target = find_room(rooms, o.room, error);
  if (target < 0 && replay)
    return fail(replay->file + ":" + std::to_string(replay->room_line) + ": " + error);
  if (target < 0) return fail(error);
  const int preload = rooms.find("rm_preload");

  std::vector<ScriptRun> runs;
  if (replay) {
    runs = replay->input;
  } else if (!o.input_file.empty()) {
    std::string text, why;
    if (!engine::read_file(o.input_file, text, engine::limits::kScriptBytes, why))
      return fail(o.input_file + ": cannot read the input script (" + why + ")");
    if (!parse_input_script(text, o.input_file, runs, error)) return fail(error);
  }
  InputPlayer player(runs);
  // A steps line in the replay beats --steps, which beats the input's length; with none of them
  // one step is run. The test below is >= 0 because a replay may ask for 0 steps, while -1 means
  // it has no such line.
  long long steps = o.steps ? *o.steps : (runs.empty() ? 1 : player.total_steps());
  if (replay && replay->steps >= 0) steps = replay->steps;

  const bool temp_dir = o.save_dir.empty();
  const std::string save_dir = temp_dir ? temp_save_dir() : o.save_dir;
  std::unique_ptr<engine::Renderer> renderer;
  // Only a screenshot needs drawing, so other runs get no renderer and have presenting turned off
  // further down.
  if (!o.screenshot.empty()) {
    renderer = platform::make_offscreen_renderer();
    if (!renderer) return fail("cannot draw off-screen for --screenshot");
  }
  if (o.left_handed) {
    // Read by the controller at game start, as the game reads it.
    engine::IniFile options(save_dir + "/options.ini");
    options.set("options.ini", "left_handed", 1);
    if (!options.save()) return fail(save_dir + ": cannot write options.ini");
  }
  platform::HeadlessPlatform plat({o.display_w, o.display_h}, save_dir, std::move(renderer));
  if (replay)
    for (const auto& [name, text] : replay->files)
      if (!engine::write_file_atomically(save_dir + "/" + name, text))
        return fail(replay->file + ": cannot write " + name + " into " + save_dir);
  // The handler is installed before the game exists, so it goes through this pointer, which stays
  // null until make_game has returned; up to then the handler does nothing.
  engine::Game* game_ptr = nullptr;
  engine::Assets::get().set_missing_handler([&game_ptr](const std::string& what) {
    if (game_ptr) game_ptr->report_error("missing " + what);
  });
  auto game = gemlash::make_game(plat, rooms, {o.seed, o.touch});
  gemlash::set_publisher_url(*game, GEMLASH_PUBLISHER_URL);
  game_ptr = game.get();
  game->set_present(!o.screenshot.empty());

  std::vector<Trace> traces;
  for (const auto& [kind, file] : o.traces) {
    const engine::KindId k = engine::Kinds::registry().find(kind);
    if (k == engine::kNoKind) return fail("--trace: no kind named " + kind);
    traces.push_back({k, std::ofstream(file)});
    if (!traces.back().out) return fail(file + ": cannot write the trace");
  }

  // The controller and globals come from rm_preload; then straight to the room.
  game->start(preload >= 0 ? preload : target);
  if (preload >= 0 && target != preload) {
    // Both calls come before the first pass of the loop, so rm_preload uses up none of the steps
    // asked for.
    game->room_goto(target);
    game->enter_pending_room();
  }
  // Applied after the room is entered, so the globals that rm_preload sets up do not overwrite
  // these. found tells an unknown name from fits, a value the global cannot hold.
  for (const auto& [name, value] : o.sets) {
    GlobalSetter set(name, value);
    game->state()->visit_fields(set);
    if (!set.found) return fail("--set: no numeric global named " + name);
    if (!set.fits) return fail("--set: " + name + " takes a whole number in the int range");
  }
  std::ofstream room_log;
  if (!o.room_log.empty()) {
    room_log.open(o.room_log);
    if (!room_log) return fail(o.room_log + ": cannot write the room log");
    room_log << "0 " << game->room_name() << "\n";
  }
  RunLog log;
  if (replay) log.watch(*game, *replay);
  // The run stops early when the game ends or has an error. An error then returns 2 before any
  // dump, screenshot or expectation is handled.
  for (long long s = 0; s < steps && !game->ended() && game->error().empty(); ++s) {
    engine::InputFrame frame = player.next();
    // The on-screen controls are mirrored, so each touch has to be as well: with a GUI width of
    // 640, x 100 becomes 540.
    if (o.left_handed)
      for (engine::TouchFrame& t : frame.touch) t.x = game->gui_width() - t.x;
    plat.queue(frame);
    game->step();
    for (auto& t : traces)
      for (engine::Instance* i : game->all(t.kind)) {
        nlohmann::ordered_json line = instance_json(*i);
        line["step"] = game->step_count();
        t.out << line.dump() << "\n";
      }
    // A room's step count starts again from 0 whenever the room is built.
    if (room_log.is_open() && game->room_step_count() == 0)
      room_log << game->step_count() << " " << game->room_name() << "\n";
    if (replay) log.watch(*game, *replay);
  }
  if (!game->error().empty()) return fail(game->error());

  if (!o.dump_file.empty()) {
    std::ofstream out(o.dump_file);
    if (!out) return fail(o.dump_file + ": cannot write the dump");
    out << dump_json(*game, plat.mixer().started()).dump(2) << "\n";
  }
  if (!o.screenshot.empty()) {
    engine::Image img;
    if (!platform::compose_frame(game->renderer(), plat.presented_world(), plat.presented_gui(),
                                 img, o.screenshot_scale))
      return fail("no frame was drawn for --screenshot");
    if (!platform::save_png(img, o.screenshot, error)) return fail(error);
  }
  int code = 0;
  if (replay) {
    std::string failure;
    if (!check_expectations(*game, *replay, log, plat.mixer().started(), failure)) {
      std::cerr << "replay failed: " << failure << "\n";
      code = 1;
    }
  }
  // The game goes before its folder, so whatever it still does while being destroyed finds the
  // folder in place. A folder given with --save-dir is left alone.
  game.reset();
  if (temp_dir) {
    std::error_code ec;
    fs::remove_all(save_dir, ec);
  }
  return code;
}

int run_replay(Options o) {
  std::string text, error, why;
  if (!engine::read_file(o.replay, text, engine::limits::kScriptBytes, why))
    return fail(o.replay + ": cannot read the replay (" + why + ")");
  Replay r;
  if (!parse_replay(text, o.replay, r, error)) return fail(error);
  o.headless = true;
  // The replay's room, seed and display size replace those of the command line, while touch is on
  // if either asks for it.
  o.room = r.room;
  o.seed = r.seed;
  o.touch = o.touch || r.touch;
  o.display_w = r.display_w, o.display_h = r.display_h;
  // Appended last, so the replay's value wins over a --set of the same global: run_headless
  // applies them in order.
  o.sets.insert(o.sets.end(), r.sets.begin(), r.sets.end());
  int code = 0;
  // Right hand first, then left, each with a game of its own. The larger code is returned, so bad
  // data (2) outranks a failed expectation (1), and right 1 with left 0 gives 1.
  for (bool left : {false, true}) {
    if (!(left ? r.left_handed : r.right_handed)) continue;
    o.left_handed = left;
    // No newline here: "ok" or the failure message finishes the line.
    if (r.left_handed && r.right_handed) std::cerr << (left ? "left" : "right") << "-handed: ";
    const int c = run_headless(o, &r);
    if (r.left_handed && r.right_handed && c == 0) std::cerr << "ok\n";
    code = std::max(code, c);
  }
  return code;
}

int list_sounds(const Options& o) {
  std::string error;
  if (!load_assets(o, error)) return fail(error);
  for (const auto& s : engine::Assets::get().sounds()) {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.2f", s.seconds);
    // Tracks go by the music manager's field names (beach, forest, ...).
    const std::string_view field =
        s.music ? gemlash::music_track_field(s.name) : std::string_view{};
    std::cout << (field.empty() ? std::string_view(s.name) : field) << " "
              << (s.music ? "music" : "sound") << " " << secs << "\n";
  }
  return 0;
}

int run_window(const Options& o) {
  std::string error;
  auto window = WindowGame::open(o, window_options(o), error);
  if (!window) return fail(error);
  engine::Game& game = window->game();
  while (!game.ended()) {
    game.step();
    // room_speed is read after the step, so a speed changed by that step already counts for this
    // wait.
    window->platform().wait_frame(game.room_speed());
  }
  return 0;
}

}  // namespace

int run(int argc, char** argv) {
  // The window game asks a child of its own about OpenGL (sdl_renderer_choice.hpp).
  if (argc == 2 && argv[1] == platform::kGlProbeArg) return platform::run_gl_probe();
  Options o;
  std::string error;
  if (!parse_options(argc, argv, o, error)) return fail(error);
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  // The order settles mixed options: --list-sounds wins over --replay, and --replay over
  // --headless.
  if (o.list_sounds) return list_sounds(o);
  if (!o.replay.empty()) return run_replay(o);
  if (o.headless) return run_headless(o, nullptr);
  return run_window(o);
}

}  // namespace app
