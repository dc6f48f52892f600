#pragma once
// What a defeated enemy's puff leaves behind when its animation ends: three
// gems at its position, 100 depth levels behind it.
#include "game/core/object.hpp"

namespace gemlash {

void puff_drop_gems(Object& puff);

}  // namespace gemlash
