// The plain walkers: the reference minion and the two that differ from it
// only in what their step leaves out or moves.
#include "game/enemies/walkers.hpp"

namespace gemlash {

obj_minion::obj_minion() { set_sprites("sp_minion_walk", "sp_minion_stunned", "sp_minion_hurt"); }

obj_hermit_crab2::obj_hermit_crab2() {
  // Dying, it just stays tucked in its shell.
  set_sprites("sp_hermit_2_walk", "sp_hermit_2_stunned", "sp_hermit_2_stunned");
  plan.drowns = false;
  plan.treadmill_carry = false;
}

obj_furry::obj_furry() {
  set_sprites("sp_furry_walk", "sp_furry_stunned", "sp_furry_hurt");
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
}

void register_walker_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_minion>();
  k.add<obj_hermit_crab2>();
  k.add<obj_furry>();
  k.add<obj_electro>();
  k.add<obj_spiky>();
}

}  // namespace gemlash
