#pragma once
// The horizontal pixel stepping that gems and orbs share with the walking
// enemies: one whole pixel at a time, climbing a one-pixel rise, following a
// descending slope, and turning round (vx = -vx) at a wall of two pixels or
// more. One-way platforms are ignored sideways.
#include "game/core/object.hpp"

namespace gemlash {

void step_horizontal(Object& self, double& vx);

}  // namespace gemlash
