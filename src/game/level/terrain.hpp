#pragma once
// The terrain kinds the movement code tests for. They have no behaviour of
// their own and are invisible: the tile layers draw the ground, these kinds
// only give it a shape. Kinds that never move are indexed spatially (kStatic).
//
//   oParSolid                       blocks the hero and the enemies
//     obj_collision_wall_normal     plain wall or floor: ends slides and belts
//       obj_slope                   ordinary slopes (precise masks)
//         obj_slope_1x1_right ...   1:1 and 2:1, rising to the right or left
//     obj_slope_high_left/right     sliding slopes
//     obj_treadmill_mask            conveyor surface: carries what stands on it
//       obj_treadmill               the faster belt
//       obj_treadmill_left_mask     puts the hero into its conveyor states
//       obj_treadmill_right_mask
//     oPushBlock                    the crate the hero pushes (push_block.hpp)
//   oParJumpThru                    one-way platforms
//     obj_sp_jump_trough_mask       one-way platform (also the enemies' mask)
//   obj_ladder_mask, obj_water_mask, obj_water, obj_sand_mask, obj_deadly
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

// Gives a placed terrain instance its invisible mask.
inline void set_terrain_mask(engine::Instance& i, const char* mask) {
  i.sprite_index = engine::sprite(mask);
  i.visible = false;
}

class obj_collision_wall_normal : public oParSolid {
  GEM_KIND(obj_collision_wall_normal, oParSolid)
 public:
  static constexpr bool kStatic = true;
  obj_collision_wall_normal() { set_terrain_mask(*this, "sp_mask_16"); }

 protected:
  explicit obj_collision_wall_normal(const char* mask) { set_terrain_mask(*this, mask); }
};

// Ordinary slopes count as plain floor: walking onto one ends a slide.
class obj_slope : public obj_collision_wall_normal {
  GEM_KIND(obj_slope, obj_collision_wall_normal)
 public:
  static constexpr bool kStatic = true;
  obj_slope() : obj_collision_wall_normal("sp_mask_slope_16") {}

 protected:
  explicit obj_slope(const char* mask) : obj_collision_wall_normal(mask) {}
};

class obj_slope_1x1_right : public obj_slope {
  GEM_KIND(obj_slope_1x1_right, obj_slope)
 public:
  static constexpr bool kStatic = true;
  obj_slope_1x1_right() : obj_slope("sp_mask_slope_16") {}
};

class obj_slope_1x1_left : public obj_slope {
  GEM_KIND(obj_slope_1x1_left, obj_slope)
 public:
  static constexpr bool kStatic = true;
  obj_slope_1x1_left() : obj_slope("sp_mask_slope_16_left") {}
};

class obj_slope_2x1_right : public obj_slope {
  GEM_KIND(obj_slope_2x1_right, obj_slope)
 public:
  static constexpr bool kStatic = true;
  obj_slope_2x1_right() : obj_slope("sp_mask_steep_16") {}
};

class obj_slope_2x1_left : public obj_slope {
  GEM_KIND(obj_slope_2x1_left, obj_slope)
 public:
  static constexpr bool kStatic = true;
  obj_slope_2x1_left() : obj_slope("sp_mask_steep_16_left") {}
};

// Falls toward the left (rises to the right): the hero slides left.
class obj_slope_high_left : public oParSolid {
  GEM_KIND(obj_slope_high_left, oParSolid)
 public:
  static constexpr bool kStatic = true;
  obj_slope_high_left() { set_terrain_mask(*this, "sp_mask_slope_16"); }
};

// Falls toward the right (rises to the left): the hero slides right.
class obj_slope_high_right : public oParSolid {
  GEM_KIND(obj_slope_high_right, oParSolid)
 public:
  static constexpr bool kStatic = true;
  obj_slope_high_right() { set_terrain_mask(*this, "sp_mask_slope_16_left"); }
};

// A conveyor surface: carries the hero standing on it by treadmill_speed x
// dir pixels per step; dir is the sign of its horizontal scale.
class obj_treadmill_mask : public oParSolid {
  GEM_KIND(obj_treadmill_mask, oParSolid)
 public:
  double treadmill_speed = 1;
  double dir = 1;
  GEM_FIELDS(treadmill_speed, dir)
  obj_treadmill_mask() { set_terrain_mask(*this, "sp_mask_16"); }
  void create() override { dir = image_xscale < 0 ? -1 : 1; }
};

class obj_treadmill : public obj_treadmill_mask {
  GEM_KIND(obj_treadmill, obj_treadmill_mask)
 public:
  obj_treadmill() { treadmill_speed = 2; }
};

// The belts that put the hero into its conveyor states run their own way
// whatever way they are drawn.
class obj_treadmill_left_mask : public obj_treadmill_mask {
  GEM_KIND(obj_treadmill_left_mask, obj_treadmill_mask)
 public:
  void create() override { dir = -1; }
};

class obj_treadmill_right_mask : public obj_treadmill_mask {
  GEM_KIND(obj_treadmill_right_mask, obj_treadmill_mask)
 public:
  void create() override { dir = 1; }
};

class obj_sp_jump_trough_mask : public oParJumpThru {
  GEM_KIND(obj_sp_jump_trough_mask, oParJumpThru)
 public:
  static constexpr bool kStatic = true;
  obj_sp_jump_trough_mask() { set_terrain_mask(*this, "sp_mask_jumpthru"); }
};

class obj_ladder_mask : public Object {
  GEM_KIND(obj_ladder_mask, Object)
 public:
  static constexpr bool kStatic = true;
  obj_ladder_mask() { set_terrain_mask(*this, "sp_mask_16"); }
};

// Swimmable water.
class obj_water_mask : public Object {
  GEM_KIND(obj_water_mask, Object)
 public:
  static constexpr bool kStatic = true;
  obj_water_mask() { set_terrain_mask(*this, "sp_mask_16"); }
};

// Deep water: swallows the hero and the enemies.
class obj_water : public Object {
  GEM_KIND(obj_water, Object)
 public:
  static constexpr bool kStatic = true;
  obj_water() { set_terrain_mask(*this, "sp_mask_16"); }
};

class obj_sand_mask : public Object {
  GEM_KIND(obj_sand_mask, Object)
 public:
  static constexpr bool kStatic = true;
  obj_sand_mask() { set_terrain_mask(*this, "sp_mask_16"); }
};

// Kills the hero on contact, defeats enemies.
class obj_deadly : public Object {
  GEM_KIND(obj_deadly, Object)
 public:
  static constexpr bool kStatic = true;
  obj_deadly() { set_terrain_mask(*this, "sp_mask_16"); }
};

void register_terrain_kinds();

}  // namespace gemlash
