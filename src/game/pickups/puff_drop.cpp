#include "game/pickups/puff_drop.hpp"

namespace gemlash {

// The gems themselves come with the pickups; until then a puff leaves nothing.
void puff_drop_gems(Object&) {}

}  // namespace gemlash
