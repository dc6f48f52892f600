/*
 * Adds the terrain kinds, together with the push block and the anchor, to the engine's registry in
 * a single call. The parents oParSolid and oParJumpThru are entered beside their descendants;
 * masks and belt speeds come from the classes' own constructors.
 */
#include "game/level/terrain.hpp"

#include "game/level/obj_anchor.hpp"
#include "game/level/push_block.hpp"

namespace gemlash {

void register_terrain_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<oParSolid>();
  k.add<oParJumpThru>();
  k.add<obj_collision_wall_normal>();
  k.add<obj_slope>();
  k.add<obj_slope_1x1_right>();
  k.add<obj_slope_1x1_left>();
  k.add<obj_slope_2x1_right>();
  k.add<obj_slope_2x1_left>();
  k.add<obj_slope_high_left>();
  k.add<obj_slope_high_right>();
  k.add<obj_treadmill_mask>();
  k.add<obj_treadmill>();
  k.add<obj_treadmill_left_mask>();
  k.add<obj_treadmill_right_mask>();
  k.add<oPushBlock>();
  k.add<obj_sp_jump_trough_mask>();
  k.add<obj_ladder_mask>();
  k.add<obj_water_mask>();
  k.add<obj_water>();
  k.add<obj_sand_mask>();
  k.add<obj_deadly>();
  k.add<obj_anchor>();
}

}  // namespace gemlash
