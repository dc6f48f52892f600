#pragma once
// The game's state as JSON: for --dump, --trace and the replays' checks.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/game.hpp"

namespace app {

nlohmann::ordered_json fields_json(engine::Instance& inst);
nlohmann::ordered_json instance_json(engine::Instance& inst);
nlohmann::ordered_json globals_json(engine::Game& game);
// sounds: the names of the sounds started, in order.
nlohmann::ordered_json dump_json(engine::Game& game, const std::vector<std::string>& sounds);

}  // namespace app
