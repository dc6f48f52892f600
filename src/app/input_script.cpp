/*
 * Reads a script into runs, each a step count with the inputs held for it, then plays those runs
 * back a frame at a time. parse_input_script splits the text into lines and hands each word after
 * the count to apply_token, which adds it to the run's one frame or says what is wrong.
 * InputPlayer later copies that frame for each step of the run and works out presses and releases
 * against the frame before it.
 */
#include "app/input_script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/limits.hpp"
#include "engine/number_text.hpp"

namespace app {

using engine::Key;

namespace {

bool to_double(const std::string& s, double& out) { return engine::parse_number(s, out); }

// The whole string must be a number: "12a" stops early, an empty string has no digits and a value
// too big for long long gives an error code. A minus sign is accepted, so callers check the range
// themselves.
bool to_int(const std::string& s, long long& out) {
  auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), out);
  return e == std::errc() && p == s.data() + s.size();
}

// The on-screen buttons where a 16:9 screen shows them (GUI pixels), each on
// the touch point of the thumb or finger that plays it: left and right share
// the left thumb.
struct ScreenButton {
  const char* name;
  int point;
  double x, y;
};
constexpr ScreenButton kScreenButtons[] = {
    {"left", 0, 32, 184},    {"right", 0, 104, 184}, {"jump", 1, 351, 156},
    {"attack", 2, 292, 184}, {"pause", 3, 190, 16},
};

// Puts touch point n down at (x, y), unless another input of the line has it.
std::string touch_at(engine::InputFrame& f, long long n, double x, double y, const std::string& t) {
  // n indexes the array directly, so callers pass it already in range. Left and right share point
  // 0, so "touch:left touch:right" on one line is refused.
  if (f.touch[n].down)
    return "touch point " + std::to_string(n) + " is already down on this line ('" + t + "')";
  f.touch[n] = {true, x, y};
  return {};
}

// One token into the frame; returns an empty string or what was wrong.
std::string apply_token(const std::string& t, engine::InputFrame& f) {
  static const std::pair<const char*, Key> kActions[] = {
      {"left", Key::left}, {"right", Key::right}, {"up", Key::up},      {"down", Key::down},
      {"jump", Key::z},    {"attack", Key::x},    {"pause", Key::enter}};
  for (const auto& [name, key] : kActions)
    if (t == name) {
      f.held.set(static_cast<int>(key));
      return {};
    }
  if (t == "-" || t == "none") return {};
  if (t == "suspend") {
    f.suspend_notice = true;
    return {};
  }
  if (t.rfind("key:", 0) == 0) {
    auto k = engine::key_from_name(t.substr(4));
    if (!k) return "unknown key '" + t.substr(4) + "'";
    f.held.set(static_cast<int>(*k));
    return {};
  }
  if (t.rfind("pad", 0) == 0) {
    // i stops at the first character after the digits: "pad3:lx=0.5" gives i = 4, slot 3 and the
    // rest "lx=0.5".
    std::size_t i = 3;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    long long slot = -1;
    if (i == 3 || !to_int(t.substr(3, i - 3), slot) || slot < 0 || slot >= engine::kPadSlots)
      return "pad slot must be 0 to 12 in '" + t + "'";
    auto& pad = f.pads[slot];
    // Naming a pad in any way connects it, so a bare "pad0" is a connected pad with nothing held.
    pad.connected = true;
    if (i == t.size()) return {};
    if (t[i] != ':') return "expected pad" + std::to_string(slot) + ":BUTTON in '" + t + "'";
    const std::string rest = t.substr(i + 1);
    const auto eq = rest.find('=');
    if (eq != std::string::npos) {
      double v;
      const std::string axis = rest.substr(0, eq);
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!to_double(rest.substr(eq + 1), v) || !(v >= -1 && v <= 1))
        return "axis value must be -1 to 1 in '" + t + "'";
      if (axis == "lx")
        pad.axis_lx = v;
      else if (axis == "ly")
        pad.axis_ly = v;
      else
        return "unknown axis '" + axis + "' (lx or ly)";
      return {};
    }
    auto b = engine::pad_button_from_name(rest);
    if (!b) return "unknown pad button '" + rest + "'";
    pad.held.set(static_cast<int>(*b));
    return {};
  }
  // This has to come before the plain "touch" test, which would also match these words.
  if (t.rfind("touch:", 0) == 0) {
    for (const ScreenButton& b : kScreenButtons)
      if (t.substr(6) == b.name) return touch_at(f, b.point, b.x, b.y, t);
    return "unknown on-screen button '" + t.substr(6) + "' (left right jump attack pause)";
  }
  if (t.rfind("touch", 0) == 0) {
    const auto eq = t.find('=');
    long long n = -1;
    // The missing "=" is ruled out first because the substring length depends on it;
    // "touch2=10,20" has it at 6, which leaves "2" as the point.
    if (eq == std::string::npos || !to_int(t.substr(5, eq - 5), n) || n < 0 ||
        n >= engine::kTouchPoints)
      return "expected touchN=x,y with N 0 to 4 in '" + t + "'";
    const std::string xy = t.substr(eq + 1);
    const auto comma = xy.find(',');
    double x, y;
    if (comma == std::string::npos || !to_double(xy.substr(0, comma), x) ||
        !to_double(xy.substr(comma + 1), y))
      return "expected touchN=x,y in '" + t + "'";
    constexpr double kFar = engine::limits::kTouchCoordinate;
    if (!(std::fabs(x) <= kFar && std::fabs(y) <= kFar))
      return "touch positions must be from -100000 to 100000 in '" + t + "'";
    return touch_at(f, n, x, y, t);
  }
  return "unknown input '" + t + "'";
}

}  // namespace

bool parse_input_script(const std::string& text, const std::string& file,
                        std::vector<ScriptRun>& out, std::string& error, int first_line,
                        long long steps_before) {
  std::istringstream in(text);
  std::string line;
  // One less than the first line's number, since each line read adds one before it is used, blank
  // and comment lines included.
  int number = first_line - 1;
  long long total = steps_before;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string count;
    if (!(words >> count)) continue;
    ScriptRun run;
    run.line = number;
    // The digit test refuses "-5", which to_int would take. A count too long for long long passes
    // it but fails to_int, and so gets the message about the limit.
    const bool digits = count.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || !to_int(count, run.count) || run.count > engine::limits::kRunSteps) {
      error = file + ":" + std::to_string(number) +
              (digits ? ": a line runs at most " + std::to_string(engine::limits::kRunSteps) +
                            " steps, not " + count
                      : ": a line starts with a step count, not '" + count + "'");
      return false;
    }
    total += run.count;
    if (total > engine::limits::kRunSteps) {
      error = file + ":" + std::to_string(number) + ": the script runs more than " +
              std::to_string(engine::limits::kRunSteps) + " steps in all";
      return false;
    }
    std::string t;
    while (words >> t) {
      const std::string why = apply_token(t, run.held);
      if (!why.empty()) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return false;
      }
    }
    // Runs are appended as they are read, so after a fault further down, out still holds those of
    // the earlier lines.
    out.push_back(run);
  }
  return true;
}

long long InputPlayer::total_steps() const {
  long long n = 0;
  for (const auto& r : runs_) n += r.count;
  return n;
}

// The loop steps over finished runs and runs of 0 steps within one call: with counts 2, 0, 1 the
// third call already plays the last run.
engine::InputFrame InputPlayer::next() {
  while (run_ < runs_.size() && done_in_run_ >= runs_[run_].count) ++run_, done_in_run_ = 0;
  engine::InputFrame f{};
  if (run_ < runs_.size()) {
    f = runs_[run_].held;
    f.suspend_notice = f.suspend_notice && done_in_run_ == 0;  // once, where the line begins
    ++done_in_run_;
  }
  // The edges need the previous frame, so prev_ is replaced only afterwards. Past the end f is
  // blank, which lets the first such frame release what was still held.
  engine::set_edges(f, prev_);
  prev_ = f;
  return f;
}

}  // namespace app
