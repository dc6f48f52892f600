#pragma once
// EndGame: the menus' way out of the game. The game ends at the end of this
// step, after the game-end event, in which the controller saves the slot.

namespace gemlash {

void EndGame();

}  // namespace gemlash
