// The hermit's crawl: it tests what it touches, stops where the block ends,
// and turns the corner by the way it was going. Its whole life is its own
// step; of the framework it uses only the contact damage.
#include "game/enemies/hermit.hpp"

#include <algorithm>
#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

using engine::collision_rectangle;
using engine::position_meeting;

obj_hermit::obj_hermit() {
  left_ = engine::sprite("sp_hermit_left");
  right_ = engine::sprite("sp_hermit_right");
  up_ = engine::sprite("sp_hermit_up");
  down_ = engine::sprite("sp_hermit_down");
  sprite_index = left_;
  plan.treadmill_carry = false;
}

void obj_hermit::create() {
  obj_enemy_parent::create();
  image_speed = 0.5;
  timer[10] = kStartDelay;
}

void obj_hermit::move(double h, double v) {
  hspeed = h;
  vspeed = v;
  if (h != 0 || v != 0) motion_direction = direction();
}

// Which side of the block it lies on decides the way it sets off.
void obj_hermit::start() {
  if (dead == 1) return;
  if (position_meeting<oParSolid>(x, y + kFloorProbe))
    move(direct, 0);
  else if (position_meeting<obj_collision_wall_normal>(x, y - 1))
    move(-direct, 0);
  else if (position_meeting<obj_collision_wall_normal>(x - kSideProbe - 1, y + kSideProbe))
    move(0, direct);
  else if (position_meeting<obj_collision_wall_normal>(x + kSideProbe, y + kSideProbe))
    move(0, -direct);
}

void obj_hermit::crawl() {
  const double l = bbox_left(), r = bbox_right(), t = bbox_top(), b = bbox_bottom();
  // A wall ahead sends it back the way it came, round the block the other way.
  if ((hspeed > 0 &&
       collision_rectangle<obj_collision_wall_normal>(r + hspeed, t, r + hspeed, b)) ||
      (hspeed < 0 &&
       collision_rectangle<obj_collision_wall_normal>(l + hspeed, t, l + hspeed, b))) {
    move(-hspeed, vspeed);
    direct = -direct;
  }
  if ((vspeed > 0 && collision_rectangle<oParSolid>(l, b + vspeed, r, b + vspeed)) ||
      (vspeed < 0 &&
       collision_rectangle<obj_collision_wall_normal>(l, t + vspeed, r, t + vspeed))) {
    move(hspeed, -vspeed);
    direct = -direct;
  }
  // Past the end of the block: stop, and turn the corner a moment later.
  if (ready == 0 && !collision_rectangle<oParSolid>(l, t - 1, r, b + 1) &&
      !collision_rectangle<obj_collision_wall_normal>(l - 1, t, r + 1, b)) {
    ready = 1;
    move(0, 0);
    timer[0] = kCornerPause;
  }
}

void obj_hermit::go_home() {
  x = xstart;
  y = ystart;
  dead = 1;
  visible = false;
  move(0, 0);
}

double obj_hermit::distance_to_hero(double hx, double hy) const {
  const double dx = std::max({bbox_left() - hx, 0.0, hx - bbox_right()});
  const double dy = std::max({bbox_top() - hy, 0.0, hy - bbox_bottom()});
  return std::hypot(dx, dy);
}

void obj_hermit::step() {
  if (dead == 0) {
    crawl();
    enemy_apply_damage();
  }
  if (healthpoints <= 0 && canInitDeath == 1) {
    beenOutsideView = 0;
    go_home();
    canInitDeath = 0;
  }
  if (respawn == 1 && beenOutsideView == 1 && insideView()) handler(6);
  const bool seen = insideView();
  const auto* hero = engine::instance_first<obj_player>();
  if (!seen && hero && distance_to_hero(hero->x, hero->y) > kForgetDistance) {
    beenOutsideView = 1;
    go_home();
    healthpoints = 0;
  }
  if (!seen && dead == 1) beenOutsideView = 1;
  if (dead == 1) {
    move(0, 0);
    return;
  }
  if (auto* whip = instance_place<obj_whip_mask>(x, y)) {
    instance_create<obj_hermit_hurt>(x, y)->vx = whip->image_xscale * kDummyPush;
    PlaySound(engine::sound("sd_hit"), 1, 0);
    timer[3] = 1;
    hit_stars();
  }
  // A horizontal motion decides over a vertical one.
  if (vspeed > 0) sprite_index = down_;
  if (vspeed < 0) sprite_index = up_;
  if (hspeed > 0) sprite_index = right_;
  if (hspeed < 0) sprite_index = left_;
}

void obj_hermit::timer_event(int n) {
  switch (n) {
    case 0: {  // round the corner, by the way it was going
      if (dead == 1) return;
      sprite_index = left_;
      const int d = static_cast<int>(std::lround(motion_direction)) % 360;
      if (d == 90)
        move(direct, 0);
      else if (d == 0)
        move(0, direct);
      else if (d == 270)
        move(-direct, 0);
      else if (d == 180)
        move(0, -direct);
      timer[1] = kTurnGrace;
      return;
    }
    case 1:
      ready = 0;
      return;
    case 3:  // knocked off: gone for good
      instance_destroy();
      return;
    case 10:
      start();
      return;
    default:
      return;
  }
}

void obj_hermit::handler(int n) {
  if (n != 6) return;  // it answers nothing but its reappearance
  direct = -1;
  timer[10] = kStartDelay;
  image_speed = 0.5;
  ready = 0;
  beenOutsideView = 0;
  dead = 0;
  healthpoints = 1;
  canInitDeath = 1;
  visible = true;
}

obj_hermit_hurt::obj_hermit_hurt() {
  set_sprites("sp_hermit_hurt", nullptr, "sp_hermit_hurt");
  plan.platforms_stop_it = false;
}

void obj_hermit_hurt::create() {
  obj_enemy_parent::create();
  vy = kWhipHop;
  can_apply_damage = 0;
  timer[0] = die_alarm;
}

void obj_hermit_hurt::step() {
  enemy_collision();
  enemy_facing();
  vx = Approach(vx, 0, kFriction);
}

void register_hermit_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_hermit>();
  k.add<obj_hermit_hurt>();
}

}  // namespace gemlash
