#pragma once
// What the boss tests share: the saves file a defeat writes, and the check
// that it wrote its world into the current slot alone, once.
#include <string>

#include "enemies/enemy_fixture.hpp"

namespace enemy_test {

// The saves file of the room's data folder ("" while there is none).
std::string saves_text(Room& s);

// The defeat wrote `world` into the section of slot `slot` and into no other
// section, and not `other` (a world it does not open); nothing writes the
// file again while the hero celebrates.
void expect_unlock_written_once(Room& s, int slot, const char* world, const char* other);

}  // namespace enemy_test
