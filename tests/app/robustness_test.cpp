// Faulty files of every kind a player hands the game (rooms and their
// tilesets, replays, input scripts, save files), each a case that once
// crashed, hung, ran out of memory or was accepted: the program says what is
// wrong in one line naming the file and exits with code 2, within 1 GB of
// memory and without hanging. Every crash the fuzzers find joins this table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/limits.hpp"
#include "support/fixture.hpp"

namespace {

namespace fs = std::filesystem;
namespace limits = engine::limits;
using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own, while Clang answers through
// __has_feature, so both are asked.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature query sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call, even behind a defined() test on the same line.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 1 << 30 is 1073741824 bytes, the same size as the 1024 MB given to ASan in run_in. The two must
// change together.
constexpr long kMemoryBytes = 1L << 30;
constexpr auto kHang = std::chrono::seconds(30);  // far beyond any case: a hang, not a speed test

// What one run of the program left behind. A timed-out run has both hung set and code -1, while a
// crash has only the -1.
struct Outcome {
  int code = -1;  // -1: killed or crashed
  std::string err;
  bool hung = false;
};

// Runs gemlash in `dir` with 1 GB of address space (under ASan, whose shadow
// needs far more, its own limit on resident memory instead) and no stdin.
Outcome run_in(const std::string& dir, const std::vector<std::string>& args) {
  // Opened by the child after its chdir, so a relative `dir` would be looked up inside itself:
  // callers must pass an absolute path.
  const std::string errfile = dir + "/stderr.txt";
  // Everything up to execv happens in the child, so its folder, descriptors and limits never touch
  // the test process.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Cases name their files relative to this folder, which is why messages begin with a plain
    // "m.tmj:". Codes 120 and 121 mark a failed start and can't be mistaken for the 0 or 2 a case
    // expects. _exit skips the exit handlers and stream buffers copied from the test process.
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    // Reading /dev/null gives end of file at once, so a program that reads stdin can't wait for a
    // terminal. stderr goes to a file rather than a pipe, which could fill up and block the child
    // while the parent only polls. The file isn't truncated, so `dir` must not hold an earlier
    // stderr.txt.
    const int in = ::open("/dev/null", O_RDONLY),
              err = ::open(errfile.c_str(), O_WRONLY | O_CREAT, 0644);
    ::dup2(in, 0), ::dup2(err, 2);
    // Only stderr and the exit code are judged, so stdout is dropped.
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(out, 1);
    // Either setting is made before execv and carries over it: the environment is handed on and
    // resource limits are kept. Leak detection is off so that a leak report can't alter the exit
    // code or add lines to stderr.
    if (kSanitized) {
      ::setenv("ASAN_OPTIONS", "hard_rss_limit_mb=1024:detect_leaks=0", 1);
    } else {
      // Soft and hard limits are equal, so an unprivileged program can't raise its own limit
      // again. Beyond it an allocation fails, which turns runaway memory into a visible failure
      // instead of a machine that swaps.
      const rlimit lim{kMemoryBytes, kMemoryBytes};
      ::setrlimit(RLIMIT_AS, &lim);
    }
    // execv wants pointers to non-const char but doesn't write through them, hence the casts. The
    // strings are borrowed from `args`, which outlives the call.
    std::vector<char*> argv{const_cast<char*>(GEMLASH_BIN)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    ::execv(GEMLASH_BIN, argv.data());
    ::_exit(121);
  }
  // From here on only the parent runs, as the child has either become the program or exited.
  Outcome o;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
  // ended, so the loop can watch the clock between calls.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > kHang) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // The blocking waitpid before this has reaped the killed child and stored a status of death
      // by signal, so `code` stays -1.
      o.hung = true;
      break;
    }
    // Short enough to add little to each of the many quick cases, long enough not to spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A process ended by a signal has no exit status and keeps the -1, so a crash can't pass as an
  // expected code.
  if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
  // Read only after the child has been reaped, when all it wrote is in the file.
  std::ifstream in(errfile);
  std::stringstream ss;
  ss << in.rdbuf();
  o.err = ss.str();
  return o;
}

// ---- the files of the cases ----

json small_map(json layers = json::array(), json tilesets = json::array()) {
  return {{"width", 4},       {"height", 3},      {"tilewidth", 16},
          {"tileheight", 16}, {"layers", layers}, {"tilesets", tilesets}};
}

// The explicit json::array is needed: nlohmann reads a braced list of pairs that start with a
// string as an object, and the array call keeps that object wrapped as the single element of a
// list.
json object_layer(json objects) {
  return json::array({{{"type", "objectgroup"}, {"name", "things"}, {"objects", objects}}});
}

// A tileset entry that holds only a reference, so the program has to judge `source` before it has
// any tileset data.
json external_tileset(const std::string& source) {
  return json::array({{{"firstgid", 1}, {"source", source}}});
}

// Each group opens an array and an object, so it adds two levels of JSON. 5000 groups run into the
// parser's limit of 64 levels. With a group limit of 16, kGroupDepth + 2 gives 18 groups, or 1 + 2
// * 18 + 1 = 38 levels, which the parser takes, so the group limit is what answers.
std::string nested_groups(int depth) {
  std::string s = R"({"width": 2, "height": 2, "layers": )";
  for (int d = 0; d < depth; ++d) s += R"([{"type": "group", "name": "g", "layers": )";
  s += "[]";
  for (int d = 0; d < depth; ++d) s += "}]";
  return s + "}";
}

// Objects with ids 1 to n, all the same 16 x 16 square at (16, 16), so they share one cell. The
// case asks for 200000, ten times the limit its message names.
std::string many_objects(int n) {
  json objects = json::array();
  for (int i = 0; i < n; ++i)
    objects.push_back({{"id", i + 1},
                       {"type", "obj_collision_wall_normal"},
                       {"x", 16},
                       {"y", 16},
                       {"width", 16},
                       {"height", 16}});
  return small_map(object_layer(objects)).dump();
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string replay(const std::string& lines) {
  return "room rm_preload\n" + lines + "input\n  1 -\nend\n";
}

// An options.ini just under the size limit: a 256 KB section name over 196k keys.
std::string long_section_options() {
  // 256 << 10 is 262144 characters of name.
  std::string s = "[" + std::string(256 << 10, 's') + "]\n";
  // Keys start again at 0 after 99999, so later lines repeat earlier keys and no line is longer
  // than 8 bytes. The loop stops within 16 bytes of the limit, so its last line can't cross it and
  // the file isn't turned away for its size.
  for (int k = 0; s.size() < limits::kIniBytes - 16; ++k) s += std::to_string(k % 100000) + "=1\n";
  return s;
}

// Kinds of file that plain text can't stand for. Opening a FIFO for reading waits for a writer
// that never comes, and /dev/zero never ends, so a program that simply opened and read them would
// hang or run out of memory.
enum class Special { none, fifo, link_to_dev_zero, huge };

// `name` is relative to the case's folder. `text` is written only when `special` is none.
struct File {
  std::string name;
  std::string text;
  Special special = Special::none;
};

// One row of the table: the files to lay out, the command line to run on them, and what must come
// back.
struct Case {
  // Shown in the trace of a failed check, to tell which row failed.
  const char* what;
  std::vector<File> files;
  std::vector<std::string> args;
  int code;          // 2 for a faulty file, 0 for a save that must simply be read
  // Empty means that stderr must stay empty.
  std::string says;  // the whole message after "gemlash: ", or its start
};

// Two steps are enough, since the faults of these cases lie in loading the room.
std::vector<std::string> room_args(const std::string& file) {
  return {"--headless", "--room", file, "--steps", "2"};
}

// Built at run time because many texts are generated, some of them megabytes long. Add a row under
// the heading of its file kind.
std::vector<Case> cases() {
  const std::vector<std::string> replay_args = {"--replay", "r.replay"};
  // The room is one of the game's own, which leaves s.txt as the only file that can be at fault.
  const std::vector<std::string> script_args = {"--headless", "--room", "rm_preload", "--input",
                                                "s.txt"};
  // Several rows pass one limit in order to reach the next. A side of 65536 tiles is allowed, but
  // 65536 * 16 = 1048576 pixels each way is too large a room. Two script lines of 60000000 steps
  // are each below 100000000, but together make 120000000, so the second line is blamed.
  // 9223372036854775807 is the largest signed 64-bit number, so adding two such counts before
  // checking either would overflow.
  return {
      // ---- rooms ----
      {"a number out of range",
       {{"m.tmj", "1e999"}},
       room_args("m.tmj"),
       2,
       "m.tmj:1: a number is out of range"},
      {"a number out of range in a key the game ignores",
       {{"m.tmj", "{\"width\": 4, \"height\": 3,\n\"compressionlevel\": -1e999, \"layers\": []}"}},
       room_args("m.tmj"),
       2,
       "m.tmj:2: a number is out of range"},
      {"groups nested thousands deep",
       {{"m.tmj", nested_groups(5000)}},
       room_args("m.tmj"),
       2,
       "m.tmj:1: nested more than 64 deep"},
      {"groups nested deeper than a map may",
       {{"m.tmj", nested_groups(limits::kGroupDepth + 2)}},
       room_args("m.tmj"),
       2,
       "m.tmj: groups are nested more than 16 deep"},
      {"a room wider than any",
       {{"m.tmj", R"({"width":100000,"height":100000,"layers":[]})"}},
       room_args("m.tmj"),
       2,
       "m.tmj: width must be from 1 to 65536, not 100000"},
      {"a room of too many pixels",
       {{"m.tmj", R"({"width":65536,"height":65536,"tilewidth":16,"tileheight":16,"layers":[]})"}},
       room_args("m.tmj"),
       2,
       "m.tmj: the room is 1048576 x 1048576 pixels"},
      {"a tile layer of too many cells",
       {{"m.tmj", small_map(json::array({{{"type", "tilelayer"},
                                          {"name", "ground"},
                                          {"width", 65536},
                                          {"height", 65536},
                                          {"data", json::array()}}}))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: layer ground: has more than 4194304 cells"},
      {"an object of a width past every int",
       {{"m.tmj", small_map(object_layer(json::array({{{"id", 7},
                                                       {"type", "obj_player"},
                                                       {"x", 0},
                                                       {"y", 0},
                                                       {"width", 1e300},
                                                       {"height", 16}}})))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: object 7: width must be from 0 to 1048576, not 1e+300"},
      {"a field set past its range",
       {{"m.tmj",
         small_map(object_layer(json::array({{{"id", 3},
                                              {"type", "obj_player"},
                                              {"x", 32},
                                              {"y", 20},
                                              {"properties", json::array({{{"name", "states"},
                                                                           {"type", "int"},
                                                                           {"value", 1e300}}})}}})))
             .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: object 3 (obj_player): states is out of range"},
      {"a tile count past every int",
       {{"m.tmj", small_map(json::array(),
                            json::array({{{"firstgid", 1}, {"name", "t"}, {"tilecount", 1e12}}}))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: tilecount must be from 0 to 65536, not 1000000000000"},
      {"a negative tile id",
       {{"m.tmj", small_map(json::array({{{"type", "tilelayer"},
                                          {"name", "ground"},
                                          {"width", 1},
                                          {"height", 1},
                                          {"data", json::array({-1})}}}))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: layer ground: tile ids must be whole numbers from 0 to 4294967295"},
      {"200,000 objects in one cell",
       {{"m.tmj", many_objects(200000)}},
       room_args("m.tmj"),
       2,
       "m.tmj: layer things: has more than 20000 objects"},
      {"a tileset read from /dev/zero",
       {{"m.tmj", small_map(json::array(), external_tileset("/dev/zero")).dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset /dev/zero: an absolute path; a map names its files relative to its own "
       "folder"},
      {"a tileset read from /dev/stdin",
       {{"m.tmj", small_map(json::array(), external_tileset("/dev/stdin")).dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset /dev/stdin: an absolute path"},
      {"a tileset from another folder",
       {{"m.tmj", small_map(json::array(), external_tileset("../../../etc/passwd")).dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset ../../../etc/passwd: outside the map's folder"},
      {"a tileset that is a FIFO",
       {{"m.tmj", small_map(json::array(), external_tileset("t.tsj")).dump()},
        {"t.tsj", "", Special::fifo}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset t.tsj: not a regular file"},
      {"a tileset that links to /dev/zero",
       {{"m.tmj", small_map(json::array(), external_tileset("t.tsj")).dump()},
        {"t.tsj", "", Special::link_to_dev_zero}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset t.tsj: a link to outside the map's folder"},
      {"a tileset over its size limit",
       {{"m.tmj", small_map(json::array(), external_tileset("t.tsj")).dump()},
        {"t.tsj", "", Special::huge}},
       room_args("m.tmj"),
       2,
       "m.tmj: tileset t.tsj: larger than 4 MiB"},
      {"a picture named by an absolute path",
       {{"m.tmj",
         small_map(
             json::array({{{"type", "imagelayer"}, {"name", "sky"}, {"image", "/etc/passwd"}}}))
             .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: layer sky: image /etc/passwd: an absolute path; a map names its files relative "
       "to its own folder"},
      {"a missing picture",
       {{"m.tmj", small_map(json::array({{{"type", "imagelayer"},
                                          {"name", "sky"},
                                          {"image", "pictures/passwd.png"}}}))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: background layer sky: no picture passwd"},
      {"a missing sprite set on a field",
       {{"m.tmj", small_map(object_layer(json::array(
                                {{{"id", 4},
                                  {"type", "obj_minion"},
                                  {"x", 32},
                                  {"y", 20},
                                  {"properties", json::array({{{"name", "sp_stunned"},
                                                               {"type", "string"},
                                                               {"value", "passwd"}}})}}})))
                      .dump()}},
       room_args("m.tmj"),
       2,
       "m.tmj: object 4 (obj_minion): sp_stunned no sprite passwd"},
      {"a room file that is a FIFO",
       {{"m.tmj", "", Special::fifo}},
       room_args("m.tmj"),
       2,
       "m.tmj: cannot read the room file (not a regular file)"},
      // ---- replays ----
      {"a count compared with text",
       {{"r.replay", replay("expect count obj_player = abc\n")}},
       replay_args,
       2,
       "r.replay:2: 'expect count' compares with a number, not abc"},
      {"a count compared with a number out of range",
       {{"r.replay", replay("expect count obj_player = 1e999\n")}},
       replay_args,
       2,
       "r.replay:2: 'expect count' compares with a number, not 1e999"},
      {"steps past every count",
       {{"r.replay", replay("steps 1e300\n")}},
       replay_args,
       2,
       "r.replay:2: steps takes a whole number from 0 to 100000000"},
      {"a seed that is not a number",
       {{"r.replay", replay("seed nan\n")}},
       replay_args,
       2,
       "r.replay:2: seed takes a whole number from 0 to 18446744073709551615"},
      {"an empty display",
       {{"r.replay", replay("display 0x0\n")}},
       replay_args,
       2,
       "r.replay:2: display takes WIDTHxHEIGHT, each from 1 to 100000"},
      {"a room that does not exist",
       {{"r.replay", "seed 3\nroom rm_nope\n"}},
       replay_args,
       2,
       "r.replay:2: unknown room rm_nope"},
      {"input counts past every integer",
       {{"r.replay",
         "room rm_preload\ninput\n9223372036854775807 -\n9223372036854775807 -\nend\n"}},
       replay_args,
       2,
       "r.replay:3: a line runs at most 100000000 steps, not 9223372036854775807"},
      {"a replay of many input blocks, faulty at its end",
       {{"r.replay", "room rm_preload\n" + repeated("input\n1 -\nend\n", 300000) + "seed nan\n"}},
       replay_args,
       2,
       "r.replay:900002: seed takes a whole number"},
      {"a replay that is a FIFO",
       {{"r.replay", "", Special::fifo}},
       replay_args,
       2,
       "r.replay: cannot read the replay (not a regular file)"},
      // ---- input scripts ----
      {"counts that add up past every integer",
       {{"s.txt", "9223372036854775807 -\n9223372036854775807 -\n"}},
       script_args,
       2,
       "s.txt:1: a line runs at most 100000000 steps, not 9223372036854775807"},
      {"counts that add up past a run's steps",
       {{"s.txt", "60000000 -\n60000000 right\n"}},
       script_args,
       2,
       "s.txt:2: the script runs more than 100000000 steps in all"},
      {"an axis that is not a number",
       {{"s.txt", "5 pad0:lx=nan\n"}},
       script_args,
       2,
       "s.txt:1: axis value must be -1 to 1 in 'pad0:lx=nan'"},
      {"an infinite touch",
       {{"s.txt", "5 touch0=inf,3\n"}},
       script_args,
       2,
       "s.txt:1: touch positions must be from -100000 to 100000 in 'touch0=inf,3'"},
      // ---- save files: read, whatever they hold, and the game starts ----
      {"an options.ini of one long section name over 196k keys",
       {{"options.ini", long_section_options()}},
       {"--headless", "--room", "rm_preload", "--steps", "2", "--save-dir", "."},
       0,
       ""},
  };
}

// Returns void because ASSERT_EQ leaves the function with a plain return. Such a failure ends only
// this helper, not the test that called it.
void make_file(const std::string& dir, const File& f) {
  const std::string path = dir + "/" + f.name;
  switch (f.special) {
    case Special::fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Special::link_to_dev_zero:
      // The link has a harmless relative name inside the folder, so checking the name alone would
      // let it through.
      fs::create_symlink("/dev/zero", path);
      break;
    case Special::huge:
      // One byte over, the smallest file that must be refused.
      std::ofstream(path, std::ios::binary) << std::string(limits::kTilesetBytes + 1, ' ');
      break;
    case Special::none:
      // Binary mode writes the bytes exactly as given. The temporary stream closes at the end of
      // the statement, so the file is complete before the program starts.
      std::ofstream(path, std::ios::binary) << f.text;
      break;
  }
}

// The checks are EXPECTs, so one bad row doesn't hide the results of those after it.
TEST(Robustness, EveryFaultyFileGivesOneLineNamingItAndCodeTwo) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // Removed again at the end of the row, so a FIFO, link or stderr.txt can't carry over into the
    // next.
    const std::string dir = testing_support::temp_dir("robust");
    for (const File& f : c.files) make_file(dir, f);
    const Outcome o = run_in(dir, c.args);
    EXPECT_FALSE(o.hung) << "killed after " << kHang.count() << " s";
    EXPECT_EQ(o.code, c.code) << o.err;
    if (c.says.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      // rfind with start position 0 can match only at the very beginning, so this is a "starts
      // with" test. It lets a row give just the first part of a long message.
      EXPECT_EQ(o.err.rfind("gemlash: " + c.says, 0), 0u) << o.err;
      // Counting newlines also proves that the message ends with one and that nothing follows it.
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << "one line: " << o.err;
    }
    fs::remove_all(dir);
  }
}

// A replay's seed reaches the game: the route that defeats every walker of
// rm_enemy_test holds whatever the seed, while the gems the puffs drop (a big
// one one time in five) follow it.
TEST(Robustness, AReplayRunsWithItsOwnSeed) {
  // A file that can't be opened leaves the text empty, and the search for the seed line below then
  // fails.
  std::ifstream in(GEMLASH_SOURCE_DIR "/tests/replays/enemy_test_defeat_all.replay");
  std::stringstream route;
  route << in.rdbuf();
  const std::string text = route.str();
  // The leading newline makes the match a whole line, so a longer seed such as 12 or an indented
  // line isn't taken for it.
  const auto seed_line = text.find("\nseed 1\n");
  ASSERT_NE(seed_line, std::string::npos);
  // The three gem counts all differ, so a game that ignored the seed could match at most one row.
  const struct { int seed, gems; } cases[] = {{1, 6}, {4, 13}, {9, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const std::string dir = testing_support::temp_dir("seeded");
    // "\nseed 1\n" is 8 characters long. The text before it and the text from 8 further on are
    // joined around the new seed line, and the gem check goes at the end, after the whole route
    // has run.
    std::ofstream(dir + "/r.replay")
        << text.substr(0, seed_line) << "\nseed " << c.seed << "\n"
        << text.substr(seed_line + 8) << "expect global gems = " << c.gems << "\n";
    // Code 0 needs both the route's own expectations and the added gem count to hold.
    const Outcome o = run_in(dir, {"--replay", "r.replay"});
    EXPECT_EQ(o.code, 0) << o.err;
    fs::remove_all(dir);
  }
}

}  // namespace
