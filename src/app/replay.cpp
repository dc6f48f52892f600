/*
 * Reads the replay text format and judges a finished run against it. parse_replay goes through the
 * text line by line, with a plain mode and two block modes for input and file text, and checks the
 * shape of each expectation so that later code can index args and use op without testing them.
 * During the run RunLog::watch notes rooms and kinds that the end state no longer shows.
 * check_expectations then combines that log, the sounds played and the game's final state, and
 * stops at the first expectation that fails.
 */
#include "app/replay.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/dump.hpp"
#include "engine/ini.hpp"
#include "engine/limits.hpp"
#include "engine/number_text.hpp"

namespace app {

using json = nlohmann::ordered_json;

namespace {

std::string trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

bool is_op(const std::string& s) {
  return s == "=" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// Expects an op that is_op accepts: whatever is not matched above the last line is treated as >=.
// Equality is exact, with no tolerance.
bool compare(double a, const std::string& op, double b) {
  if (op == "=") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

bool to_number(const std::string& s, double& out) {
  return engine::parse_number(s, out) && std::isfinite(out);
}

// Whole numbers without a sign, for signed and unsigned types alike: the test for a minus keeps
// int and long long from accepting "-5" or "-0". The text must be used up, so "12x" and "12 "
// fail, and a value too large for T fails instead of wrapping.
template <class T>
bool to_whole(const std::string& s, T& out) {
  auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), out);
  return e == std::errc() && p == s.data() + s.size() && !s.empty() && s[0] != '-';
}

// Compares a JSON value with the expected text: numbers numerically, text as text.
bool matches(const json& v, const std::string& op, const std::string& want, std::string& seen) {
  seen = v.dump();
  double w;
  // A number compared with text that is no number drops to the text comparison, which uses the
  // number's JSON form. Text knows only = and !=, so an ordering such as "abc" < 3 fails whatever
  // the value.
  if (v.is_number() && to_number(want, w)) return compare(v.get<double>(), op, w);
  const std::string s = v.is_string() ? v.get<std::string>() : v.dump();
  if (op == "=") return s == want;
  if (op == "!=") return s != want;
  return false;
}

}  // namespace

bool parse_replay(const std::string& text, const std::string& file, Replay& out,
                  std::string& error) {
  out = Replay{};
  out.file = file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool in_input = false;
  bool in_file = false;
  std::string input_text;
  int input_first_line = 0;
  long long input_steps = 0;  // of the input blocks so far
  // number is the line being read, so a missing 'end', found only after the loop, is reported at
  // the last line.
  auto fail = [&](const std::string& why) {
    error = file + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    std::string body = line;
    // Cuts off a # comment, with two exceptions: lines inside an input block are passed on whole,
    // and a line with the word message anywhere in it keeps the # because the expected message may
    // contain one.
    if (!in_input || trim(line) == "end") {
      const auto hash = body.find('#');
      if (hash != std::string::npos && body.find("message") == std::string::npos) body.erase(hash);
    }
    body = trim(body);
    // The block modes come before the keywords, so "room x" inside a file block is text for that
    // file. File lines keep their # but lose the spaces at both ends. The comment was cut from
    // body only, so "end # done" closes the block too.
    if (in_file) {
      if (body == "end")
        in_file = false;
      else
        out.files.back().second += trim(line) + "\n";
      continue;
    }
    if (in_input) {
      if (body == "end") {
        in_input = false;
        // The replay's own line numbers in messages; the steps of every block
        // count together.
        const std::size_t before = out.input.size();
        if (!parse_input_script(input_text, file, out.input, error, input_first_line + 1,
                                input_steps))
          return false;
        // Only the runs this block added are counted: blocks of 100 and then 50 steps bring
        // input_steps to 100 and then 150.
        for (std::size_t i = before; i < out.input.size(); ++i) input_steps += out.input[i].count;
        input_text.clear();
      } else {
        input_text += line + "\n";
      }
      continue;
    }
    if (body.empty()) continue;
    std::istringstream words(body);
    std::string key;
    words >> key;
    std::string rest;
    std::getline(words, rest);
    rest = trim(rest);
    if (key == "room") {
      if (rest.empty()) return fail("room needs a name");
      out.room = rest;
      // The last room line wins. Its number is kept so that run_headless can point at it when
      // there is no such room.
      out.room_line = number;
    } else if (key == "seed") {
      if (!to_whole(rest, out.seed))
        return fail("seed takes a whole number from 0 to 18446744073709551615");
    } else if (key == "touch") {
      out.touch = true;
    } else if (key == "hands") {
      if (rest != "right" && rest != "left" && rest != "both")
        return fail("hands takes right, left or both");
      out.right_handed = rest != "left";
      out.left_handed = rest != "right";
    } else if (key == "display") {
      const auto x = rest.find('x');
      int w = 0, h = 0;
      constexpr int kSide = engine::limits::kDisplaySide;
      if (x == std::string::npos || !to_whole(rest.substr(0, x), w) ||
          !to_whole(rest.substr(x + 1), h) || w < 1 || h < 1 || w > kSide || h > kSide)
        return fail("display takes WIDTHxHEIGHT, each from 1 to " + std::to_string(kSide));
      out.display_w = w, out.display_h = h;
    } else if (key == "steps") {
      // The -1 that stands for the input's length cannot be written here, since to_whole refuses
      // the sign; it is what remains when the line is left out.
      if (!to_whole(rest, out.steps) || out.steps > engine::limits::kRunSteps)
        return fail("steps takes a whole number from 0 to " +
                    std::to_string(engine::limits::kRunSteps));
    } else if (key == "set") {
      std::istringstream sw(rest);
      std::string name, value, extra;
      double v = 0;
      if (!(sw >> name >> value) || (sw >> extra) || !to_number(value, v))
        return fail("set takes a global's name and a number, like: set file 1");
      out.sets.emplace_back(name, v);
    } else if (key == "input") {
      in_input = true;
      input_first_line = number;
    } else if (key == "file") {
      // Only a plain name: the file goes in the run's own data folder.
      if (rest.empty() || rest.find_first_of("/\\") != std::string::npos || rest == "." ||
          rest == "..")
        return fail("file takes a plain file name, like saves.ini");
      out.files.push_back({rest, ""});
      in_file = true;
    } else if (key == "expect") {
      Expectation e;
      e.line = number;
      e.text = body;
      std::istringstream ew(rest);
      ew >> e.what;
      static const std::set<std::string> kinds = {
          "room",  "visited", "notvisited", "entered",  "exists", "none", "count",     "global",
          "field", "message", "sound",      "defeated", "saved",  "ini",  "nosection", "window"};
      if (!kinds.count(e.what)) return fail("unknown expectation '" + e.what + "'");
      // A message is the whole rest of the line, so one like "a = b" stays a single argument and
      // its = is not taken for a comparison.
      if (e.what == "message") {
        std::string m;
        std::getline(ew, m);
        e.args.push_back(trim(m));
      } else {
        std::vector<std::string> toks;
        std::string t;
        while (ew >> t) toks.push_back(t);
        // The first operator ends the names: "field door y >= 3" gives the args door and y, the op
        // >= and the value 3.
        auto op = std::find_if(toks.begin(), toks.end(), is_op);
        if (op != toks.end()) {
          if (op + 1 == toks.end()) return fail("a comparison needs a value after " + *op);
          e.op = *op;
          e.value = *(op + 1);
          e.args.assign(toks.begin(), op);
        } else {
          e.args = toks;
        }
      }
      // check_expectations reads args by index without a size test, so a new kind needs its count
      // here. ini takes three names (file, section, key).
      const std::size_t need = e.what == "ini" ? 3
                               : (e.what == "field" || e.what == "nosection" || e.what == "saved")
                                   ? 2
                                   : 1;
      // For these kinds an empty op would be treated as >= by compare, so it is refused below.
      const bool compares = e.what == "count" || e.what == "entered" || e.what == "global" ||
                            e.what == "field" || e.what == "saved" || e.what == "ini" ||
                            e.what == "window";
      if (e.args.size() != need)
        return fail("'expect " + e.what + "' takes " + std::to_string(need) + " name(s)");
      if (compares && e.op.empty())
        return fail("'expect " + e.what + "' needs a comparison, like >= 3");
      double n;
      // check_expectations skips the comparison when the value is no number, which would let the
      // expectation pass, so such a value has to be stopped here.
      if ((e.what == "count" || e.what == "entered") && !to_number(e.value, n))
        return fail("'expect " + e.what + "' compares with a number, not " + e.value);
      out.expectations.push_back(e);
    } else {
      return fail("unknown line '" + key +
                  "' (room, seed, touch, hands, display, steps, set, file, input, expect)");
    }
  }
  if (in_input) return fail("the input block has no 'end'");
  if (in_file) return fail("the file block has no 'end'");
  if (out.room.empty()) {
    error = file + ": a replay names its room";
    return false;
  }
  return true;
}

// Has to run after every step: a room or kind that came and went between two calls would leave no
// trace.
void RunLog::watch(engine::Game& game, const Replay& replay) {
  visited.insert(game.room_name());
  // Watched once when the run starts and after every step; the room's step
  // count is 0 only just after the room was built.
  if (game.room_step_count() == 0) ++entered[game.room_name()];
  for (const auto& e : replay.expectations)
    if (e.what == "defeated") {
      const engine::KindId k = engine::Kinds::registry().find(e.args[0]);
      if (k == engine::kNoKind) continue;
      const std::string& name = e.args[0];
      // While the kind is present, last_seen_in follows it and an earlier defeat is taken back, so
      // a kind that returns has to go again.
      if (game.count(k) > 0) {
        seen_kinds.insert(name);
        last_seen_in[name] = game.room_name();
        gone_in_their_room.erase(name);
      } else {
        const auto it = last_seen_in.find(name);
        // Going counts as defeat only if the last sighting was in the room the run is still in.
        // Seen in room A after one step and missing in A after the next, it is marked as gone. If
        // the run has moved on to B, the entry for A stays and can name that room in the failure
        // message.
        if (it != last_seen_in.end() && it->second == game.room_name()) {
          gone_in_their_room.insert(name);
          last_seen_in.erase(it);
        }
      }
    }
}

bool check_expectations(engine::Game& game, const Replay& replay, const RunLog& log,
                        const std::vector<std::string>& sounds, std::string& failure) {
  for (const auto& e : replay.expectations) {
    auto fail = [&](const std::string& why) {
      failure = replay.file + ":" + std::to_string(e.line) + ": " + e.text + ": " + why;
      return false;
    };
    auto kind = [&](const std::string& name, engine::KindId& k) {
      k = engine::Kinds::registry().find(name);
      return k != engine::kNoKind;
    };
    engine::KindId k;
    std::string seen;
    if (e.what == "room") {
      if (game.room_name() != e.args[0]) return fail("the run ended in " + game.room_name());
    } else if (e.what == "visited") {
      if (!log.visited.count(e.args[0])) return fail("the run never entered it");
    } else if (e.what == "notvisited") {
      if (log.visited.count(e.args[0])) return fail("the run entered it");
    } else if (e.what == "entered") {
      const auto it = log.entered.find(e.args[0]);
      // A room that was never entered is not in the map and counts as 0, so "entered NAME = 0" can
      // be met.
      const int n = it == log.entered.end() ? 0 : it->second;
      double want = 0;
      if (to_number(e.value, want) && !compare(n, e.op, want))
        return fail("the run entered it " + std::to_string(n) + " time(s)");
    } else if (e.what == "exists" || e.what == "none" || e.what == "count" ||
               e.what == "defeated") {
      // A misspelt name fails even for none, where a count of 0 would otherwise pass.
      if (!kind(e.args[0], k)) return fail("no kind named " + e.args[0]);
      const int n = game.count(k);
      if (e.what == "exists" && n == 0) return fail("none is left");
      if (e.what == "none" && n != 0) return fail(std::to_string(n) + " left");
      double want = 0;
      if (e.what == "count" && to_number(e.value, want) && !compare(n, e.op, want))
        return fail("there are " + std::to_string(n));
      if (e.what == "defeated") {
        // The order of these three tests matters. A kind that was seen, has no instance now and is
        // not marked as gone still has its entry in last_seen_in, because watch erases the entry
        // only when it sets the mark. That is why at() finds it.
        if (!log.seen_kinds.count(e.args[0])) return fail("it never appeared");
        if (n != 0) return fail("it is still there");
        if (!log.gone_in_their_room.count(e.args[0]))
          return fail("it was left behind in " + log.last_seen_in.at(e.args[0]) + ", not defeated");
      }
    } else if (e.what == "global") {
      const json g = globals_json(game);
      if (!g.contains(e.args[0])) return fail("no global named " + e.args[0]);
      if (!matches(g[e.args[0]], e.op, e.value, seen)) return fail("it is " + seen);
    } else if (e.what == "field") {
      if (!kind(e.args[0], k)) return fail("no kind named " + e.args[0]);
      engine::Instance* i = game.first(k);
      if (!i) return fail("no " + e.args[0] + " is left");
      json j = instance_json(*i);
      json v;
      // The instance's own fields are searched first and then the top-level values of its JSON, so
      // a field wins over a top-level value of the same name. The fields object as a whole cannot
      // be compared.
      if (j["fields"].contains(e.args[1]))
        v = j["fields"][e.args[1]];
      else if (j.contains(e.args[1]) && e.args[1] != "fields")
        v = j[e.args[1]];
      else
        return fail(e.args[0] + " has no field " + e.args[1]);
      if (!matches(v, e.op, e.value, seen)) return fail("it is " + seen);
    } else if (e.what == "saved") {
      // A key of saves.ini as the run left it on disk; a missing one reads as nothing.
      const engine::IniFile saves(game.platform().data_dir() + "/saves.ini");
      // NaN marks a missing key because an ordinary number, 0 or -1 included, could be a stored
      // value.
      const double none = std::numeric_limits<double>::quiet_NaN();
      const double v = saves.get(e.args[0], e.args[1], none);
      if (std::isnan(v)) return fail("saves.ini has no key " + e.args[1] + " in " + e.args[0]);
      if (!matches(json(v), e.op, e.value, seen)) return fail("it is " + seen);
    } else if (e.what == "message") {
      const auto& m = game.messages();
      if (std::find(m.begin(), m.end(), e.args[0]) == m.end()) return fail("no such message");
    } else if (e.what == "sound") {
      if (std::find(sounds.begin(), sounds.end(), e.args[0]) == sounds.end())
        return fail("it never played");
    } else if (e.what == "ini" || e.what == "nosection") {
      engine::IniFile ini(game.platform().data_dir() + "/" + e.args[0]);
      if (e.what == "nosection") {
        if (ini.remove_section(e.args[1])) return fail("the section is there");  // not saved
        continue;
      }
      const double v = ini.get(e.args[1], e.args[2], std::nan(""));
      if (std::isnan(v)) return fail("there is no such key");
      double w;
      if (!to_number(e.value, w)) return fail("an ini value compares with a number");
      if (!compare(v, e.op, w)) return fail("it is " + json(v).dump());
    } else if (e.what == "window") {
      const engine::Platform& p = game.platform();
      // fullscreen becomes 1 or 0 so that matches compares it as a number; a JSON boolean would be
      // compared as the text "true" or "false".
      const json win = {{"width", p.window_size().width},
                        {"height", p.window_size().height},
                        {"x", p.window_x()},
                        {"y", p.window_y()},
                        {"fullscreen", p.fullscreen() ? 1 : 0}};
      if (!win.contains(e.args[0])) return fail("no window value named " + e.args[0]);
      if (!matches(win[e.args[0]], e.op, e.value, seen)) return fail("it is " + seen);
    }
  }
  return true;
}

}  // namespace app
