/*
 * Gives decorative level pieces their sprites and drawing depths, and turns the two gear kinds by
 * their own gear_rotation once per step. The registration function at the end adds these kinds to
 * the engine's registry.
 */
#include "game/level/decoration.hpp"

#include <cmath>

namespace gemlash {

namespace {

// The drawing angle kept within a turn, so it stays exact however long it runs.
double turned(double angle, double by) { return std::fmod(angle + by, 360.0); }

}  // namespace

obj_gear_16::obj_gear_16() {
  sprite_index = engine::sprite("sp_gear_16");
  depth = kDepth;
}

// The sum wraps by remainder and keeps its sign: 350 turned by 15 gives 5, while 0 turned by -5
// gives -5, not 355.
void obj_gear_16::step() { image_angle = turned(image_angle, gear_rotation); }

obj_gear_32::obj_gear_32() {
  sprite_index = engine::sprite("sp_gear_32");
  depth = obj_gear_16::kDepth;
}

void obj_gear_32::step() { image_angle = turned(image_angle, gear_rotation); }

obj_chains::obj_chains() {
  sprite_index = engine::sprite("sp_chains");
  depth = obj_chains_vertical::kDepth;
}

obj_chains_vertical::obj_chains_vertical() {
  sprite_index = engine::sprite("sp_chains_vertical");
  depth = kDepth;
}

obj_treadmill_end_lef::obj_treadmill_end_lef() {
  sprite_index = engine::sprite("sp_treadmill_end");
}

void register_decoration_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_gear_16>();
  k.add<obj_gear_32>();
  k.add<obj_chains>();
  k.add<obj_chains_vertical>();
  k.add<obj_treadmill_end_lef>();
}

}  // namespace gemlash
