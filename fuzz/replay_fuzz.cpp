// The replay reader on any bytes.
#include <cstdint>
#include <string>

#include "app/replay.hpp"
#include "engine/limits.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace limits = engine::limits;
  app::Replay replay;
  std::string error;
  // The explicit length keeps zero bytes inside the text instead of ending it at the first one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!app::parse_replay(text, "fuzz.replay", replay, error)) {
    fuzz::require_one_line_naming(error, "fuzz.replay");
    return 0;
  }
  fuzz::require(!replay.room.empty(), "a replay names its room");
  // -1 is accepted here beside the real step counts, so the lower bound is not 0.
  fuzz::require(replay.steps >= -1 && replay.steps <= limits::kRunSteps, "steps in range");
  fuzz::require(replay.display_w >= 1 && replay.display_w <= limits::kDisplaySide &&
                    replay.display_h >= 1 && replay.display_h <= limits::kDisplaySide,
                "display in range");
  const app::InputPlayer player(replay.input);
  // The sum over all runs is checked, since lines that each keep to the limit could pass it
  // together.
  fuzz::require(player.total_steps() <= limits::kRunSteps, "the input's steps in range");
  return 0;
}
