#pragma once
// Input scripts: plain text, one line per run of steps, "<count> <input>...".
// Inputs are held for the whole run; presses and releases happen where a run
// begins or ends. See docs/INPUT.md.
#include <string>
#include <vector>

#include "engine/input.hpp"

namespace app {

struct ScriptRun {
  long long count = 0;
  engine::InputFrame held;  // held keys, pad buttons, axes, connections, touches
  int line = 0;
};

// Appends the script's runs to out. Messages number the lines from first_line
// (a script inside a replay keeps the replay's numbers); the limit on a run's
// steps counts steps_before, the steps of the script's earlier parts.
bool parse_input_script(const std::string& text, const std::string& file,
                        std::vector<ScriptRun>& out, std::string& error, int first_line = 1,
                        long long steps_before = 0);

// Hands out one frame per step, with the edges between steps worked out.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<ScriptRun> runs) : runs_(std::move(runs)) {}
  long long total_steps() const;
  // The next step's frame; after the end, nothing is held.
  engine::InputFrame next();

 private:
  std::vector<ScriptRun> runs_;
  std::size_t run_ = 0;
  long long done_in_run_ = 0;
  engine::InputFrame prev_{};
};

}  // namespace app
