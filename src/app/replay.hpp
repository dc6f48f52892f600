#pragma once
// Replays: a room, a seed, an input script and expectations about the end of
// the run, in a small text format meant to be written by hand (docs/REPLAYS.md).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "engine/game.hpp"

namespace app {

struct Expectation {
  // room, visited, notvisited, entered, exists, none, count, global, field, message,
  // sound, defeated, ini, nosection, window
  std::string what;
  std::vector<std::string> args;
  std::string op;  // for comparisons: = != < <= > >=
  std::string value;
  int line = 0;
  std::string text;  // the line as written, for messages
};

struct Replay {
  std::string file;
  std::string room;
  int room_line = 0;
  std::uint64_t seed = 1;
  bool touch = false;
  // Which hands play it: left-handed runs mirror the on-screen controls
  // (options.ini's left_handed) and every touch point across the screen.
  bool right_handed = true, left_handed = false;
  int display_w = 1920, display_h = 1080;
  long long steps = -1;  // -1: the input's length
  // Numeric globals set once the room is entered, as --set does.
  std::vector<std::pair<std::string, double>> sets;
  std::vector<ScriptRun> input;
  std::vector<Expectation> expectations;
  // Files put in the data folder before the run (saves.ini, options.ini): name, text.
  std::vector<std::pair<std::string, std::string>> files;
};

bool parse_replay(const std::string& text, const std::string& file, Replay& out,
                  std::string& error);

// What a run saw on its way, for the expectations that look back.
struct RunLog {
  std::set<std::string> visited;
  std::map<std::string, int> entered;  // times each room was built, restarts included
  std::set<std::string> seen_kinds;    // kinds named by "defeated" that were present
  // For "defeated": the room each such kind was last seen in, and the kinds
  // whose last instance went while that room went on (not left behind by a
  // door or a wipe, which removes a room's instances without defeating them).
  std::map<std::string, std::string> last_seen_in;
  std::set<std::string> gone_in_their_room;
  void watch(engine::Game& game, const Replay& replay);
};

// Checks every expectation; on the first that fails returns false with a
// message naming it. The files are looked for in the platform's data folder.
bool check_expectations(engine::Game& game, const Replay& replay, const RunLog& log,
                        const std::vector<std::string>& sounds, std::string& failure);

}  // namespace app
