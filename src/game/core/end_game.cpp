/*
 * Asks the current engine::Game to end, so one must exist.
 */
#include "game/core/end_game.hpp"

#include "engine/game.hpp"

namespace gemlash {

void EndGame() { engine::Game::current().end_game(); }

}  // namespace gemlash
