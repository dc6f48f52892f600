/*
 * Turns the command line into an Options struct and holds the help text. parse_options walks the
 * arguments once from left to right, writes values into the struct as it goes, and afterwards
 * checks the rules that span several options. The first fault stops it with a message in error;
 * the struct may be partly filled by then, so it is meaningful only after a true result. Trace
 * kinds and global names are kept as plain text and looked up later, when a headless run has its
 * game.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>

#include "engine/limits.hpp"
#include "engine/number_text.hpp"

namespace app {

namespace {

// Accepts text only if the number uses up every character: "12" gives 12, while "12x" stops at the
// x and fails. Empty text, a leading plus or space and a value too large for long long fail as
// well. A minus sign passes, so the callers check the range.
bool parse_int(const std::string& s, long long& out) {
  auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), out);
  return e == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Printed as it stands by run; a new option needs a line here and a branch in parse_options.
std::string usage() {
  return R"(Usage: gemlash [options]

With no options, starts the game in a window.

Headless runs (no window, no audio device, as fast as the machine allows):
  --headless            run without a window
  --room NAME|FILE.tmj  go straight to this room (a room name, or a map file);
                        also in the window, to play one room
  --steps N             run N steps (default: the input's length, or 1)
  --input FILE          an input script: lines of "<count> <input>..." (docs/INPUT.md)
  --seed N              seed of the random numbers (default 1)
  --touch               the touch build (global mobile = 1)
  --left-handed         the on-screen controls mirrored (left_handed = 1 in
                        options.ini), and every touch of the input with them
  --display WxH         the display size the game sees (default 1920x1080)
  --save-dir DIR        where saves.ini and options.ini live
  --dump FILE.json      write the game's state at the end
  --trace KIND=FILE     write one JSON line per step for each instance of KIND
  --room-log FILE       write "<step> <room>" for the room the run starts in (step
                        0) and for each room entered after a step, restarts too
  --set GLOBAL=NUMBER   give a global this value once the room is entered
                        (a state to look at: --set gems=123 --set oneups=1)
  --screenshot FILE.png save the last frame as the window shows it, at scale 1
  --screenshot-scale N  ... or at a whole scale of 1 to 8 (pictures for the docs)
  --replay FILE         run a replay and check its expectations (exit 0 or 1)
  --list-sounds         print every sound and track: <name> <sound|music> <seconds>

Other:
  --renderer auto|software|opengl   the window's drawing path
  --no-audio            play no sound
  --mouse-touch         the left mouse button touches the screen (try --touch
                        on a desktop)
  --assets DIR          the built assets (default: the build's assets folder)
  --rooms DIR           the room maps (default: the source's rooms folder)
  --help                this text

Exit codes: 0 done, 1 a replay expectation failed, 2 bad options or data.
)";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. A next argument that starts with two dashes counts as a missing value: "--room
    // --touch" fails with "option --room needs a value". One dash is let through, which leaves
    // "--seed -5" to the range check of --seed.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--touch")
      o.touch = true;
    else if (a == "--left-handed")
      o.left_handed = true;
    else if (a == "--no-audio")
      o.no_audio = true;
    else if (a == "--mouse-touch")
      o.mouse_touch = true;
    else if (a == "--list-sounds")
      o.list_sounds = true;
    else if (a == "--room") {
      if (!value(o.room)) return false;
    } else if (a == "--input") {
      if (!value(o.input_file)) return false;
    } else if (a == "--save-dir") {
      if (!value(o.save_dir)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump_file)) return false;
    } else if (a == "--room-log") {
      if (!value(o.room_log)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--assets") {
      if (!value(o.assets_dir)) return false;
    } else if (a == "--rooms") {
      if (!value(o.rooms_dir)) return false;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return false;
      if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "opengl") {
        error = "--renderer takes auto, software or opengl, not " + o.renderer;
        return false;
      }
    } else if (a == "--steps") {
      long long n;
      if (!value(v)) return false;
      // n has no value until parse_int succeeds, so that test has to stay first.
      if (!parse_int(v, n) || n < 0 || n > engine::limits::kRunSteps) {
        error = "--steps takes a whole number of steps up to " +
                std::to_string(engine::limits::kRunSteps) + ", not " + v;
        return false;
      }
      o.steps = n;
    } else if (a == "--screenshot-scale") {
      long long n;
      if (!value(v)) return false;
      if (!parse_int(v, n) || n < 1 || n > 8) {
        error = "--screenshot-scale takes a whole number from 1 to 8, not " + v;
        return false;
      }
      o.screenshot_scale = static_cast<int>(n);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      // Read as a signed long long, so the largest seed here is 9223372036854775807; the seed line
      // of a replay takes the full unsigned range.
      if (!parse_int(v, n) || n < 0) {
        error = "--seed takes a whole number, not " + v;
        return false;
      }
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--display") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      long long w = 0, h = 0;
      // Splits at the first x: "1920x1080" gives "1920" and "1080", and "10x20x30" fails because
      // "20x30" is no whole number. The upper limit is checked before the values are narrowed to
      // int.
      if (x == std::string::npos || !parse_int(v.substr(0, x), w) ||
          !parse_int(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > engine::limits::kDisplaySide ||
          h > engine::limits::kDisplaySide) {
        error = "--display takes WIDTHxHEIGHT, for example 1920x1080, not " + v;
        return false;
      }
      o.display_w = static_cast<int>(w), o.display_h = static_cast<int>(h);
    } else if (a == "--trace") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      // Only the first = separates, so a file name may hold more of them. Each --trace adds a
      // pair, so one run can trace several kinds.
      if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) {
        error = "--trace takes KIND=FILE.jsonl, not " + v;
        return false;
      }
      o.traces.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--set") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      double number = 0;
      // Each test guards the next: the number is cut out only when an = was found with text on
      // both sides. "gems=123" has eq at 4 and stores "gems" with 123.0; "=5" and "gems=" fail.
      // Infinity and NaN are refused too.
      bool ok = eq != std::string::npos && eq > 0 && eq + 1 < v.size();
      ok = ok && engine::parse_number(std::string_view(v).substr(eq + 1), number) &&
           std::isfinite(number);
      if (!ok) {
        error = "--set takes GLOBAL=NUMBER, not " + v;
        return false;
      }
      o.sets.emplace_back(v.substr(0, eq), number);
    } else {
      error = "unknown option " + a + " (see --help)";
      return false;
    }
  }
  // steps is tested for being given, not for its value, so --steps 0 counts as well.
  const bool headless_only = o.steps || !o.input_file.empty() || !o.dump_file.empty() ||
                             !o.traces.empty() || !o.screenshot.empty() || !o.sets.empty() ||
                             !o.room_log.empty() || o.left_handed;
  // A replay passes this check and the next: run_replay turns headless on itself and takes the
  // room from the replay.
  if (headless_only && !o.headless && o.replay.empty()) {
    error =
        "--steps, --input, --dump, --trace, --room-log, --set, --screenshot and "
        "--left-handed need --headless";
    return false;
  }
  if (o.headless && o.room.empty() && o.replay.empty()) {
    error = "--headless needs --room NAME (or use --replay FILE)";
    return false;
  }
  return true;
}

}  // namespace app
