#pragma once
// The terrain kinds the movement code tests for. They have no behaviour of
// their own; placed instances never move, so the runtime indexes them
// spatially (kStatic).
#include "game/core/object.hpp"

namespace gemlash {

// Solid terrain: every descendant blocks the hero and the enemies.
class oParSolid : public Object {
  GEM_KIND(oParSolid, Object)
};

// One-way platforms: stood on from above, passed from below and the sides.
class oParJumpThru : public Object {
  GEM_KIND(oParJumpThru, Object)
};

}  // namespace gemlash
