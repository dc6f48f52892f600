// The input-script reader on any bytes, and the frames it then hands out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/input_script.hpp"
#include "engine/limits.hpp"
#include "fuzz_check.hpp"

// Refused bytes must leave a one-line fault that starts with fuzz.txt; accepted bytes go on to be
// played.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace limits = engine::limits;
  std::vector<app::ScriptRun> runs;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!app::parse_input_script(text, "fuzz.txt", runs, error)) {
    fuzz::require_one_line_naming(error, "fuzz.txt");
    return 0;
  }
  app::InputPlayer player(runs);
  const long long total = player.total_steps();
  fuzz::require(total >= 0 && total <= limits::kRunSteps, "steps in range");
  // A single line may ask for as many as kRunSteps steps, so just the first 256 frames are drawn
  // to keep each input quick.
  for (long long s = 0; s < std::min(total, 256LL); ++s) {
    const engine::InputFrame f = player.next();
    for (const auto& pad : f.pads)
      fuzz::require(std::fabs(pad.axis_lx) <= 1 && std::fabs(pad.axis_ly) <= 1, "axes in range");
    // A NaN fails these comparisons as well, so it breaks the promise just as a far-off position
    // does.
    for (const auto& t : f.touch)
      fuzz::require(
          std::fabs(t.x) <= limits::kTouchCoordinate && std::fabs(t.y) <= limits::kTouchCoordinate,
          "touches in range");
  }
  return 0;
}
