// The state machine of the hero's moves and the small switches that run
// after it. A state change made inside a case does not stop that case: the
// rest of the old state's code still runs this step.
#include <cmath>

#include "game/audio/obj_music.hpp"
#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

using engine::dcos;
using engine::dsin;

// ---- what lies below ----

bool obj_player::plain_wall_below() const {
  return place_meeting<obj_collision_wall_normal>(x, y + 1);
}

bool obj_player::plain_floor_below() const {
  return plain_wall_below() || place_meeting<obj_sp_jump_trough_mask>(x, y + 1);
}

bool obj_player::slide_left_below() const {
  return place_meeting<obj_slope_high_left>(x, y + 1) && !plain_wall_below();
}

bool obj_player::slide_right_below() const {
  return place_meeting<obj_slope_high_right>(x, y + 1) && !plain_wall_below();
}

bool obj_player::tread_left_below() const {
  return place_meeting<obj_treadmill_left_mask>(x, y + 1) && !plain_wall_below();
}

bool obj_player::tread_right_below() const {
  return place_meeting<obj_treadmill_right_mask>(x, y + 1) && !plain_wall_below();
}

// The hero's sprite centre: x whichever way it faces.
double obj_player::ladder_probe_x() const { return sprite_get_xcenter(); }

// ---- shared pieces of the states ----

// Steer: a turn brakes by friction and accelerates in the same step; with
// no direction held vx slows by `still_fric`; both held leave it alone.
void obj_player::run_control(double still_fric) {
  if (key_left && !key_right) {
    if (vx > 0) vx = Approach(vx, 0, tempFric);
    vx = Approach(vx, -vxMax, tempAccel);
  } else if (key_right && !key_left) {
    if (vx < 0) vx = Approach(vx, 0, tempFric);
    vx = Approach(vx, vxMax, tempAccel);
  } else if (!key_left && !key_right) {
    vx = Approach(vx, 0, still_fric);
  }
}

void obj_player::ground_jump() {
  vy = jumpspeed;
  if (inwater == 1) vy = waterJumpspeed;
  if (insand == 1 && engine::position_meeting<obj_sand_mask>(x, y + 2)) vy = sandJumpspeed;
  PlaySound(a_.jump_sound, 1, 0);
  if (inwater == 0) dust(a_.fx_jump, +1);
}

// A jump off a slide or a belt: always at the land take-off speed.
void obj_player::slope_jump() {
  if (!key_jump_pressed || !onGround) return;
  vy = jumpspeed;
  PlaySound(a_.jump_sound, 1, 0);
  if (inwater == 0) dust(a_.fx_jump, +1);
}

void obj_player::attack_switch() {
  if (key_attack_pressed && sprite_index != a_.attack) states = st_attack;
}

// In the air above a slide or a belt: steering toward `side` (-1 the slide's
// own way) keeps the extra speed, which bleeds off by 0.1 per step otherwise.
void obj_player::slide_air_control(double side) {
  const bool with = side < 0 ? (key_left && !key_right) : (key_right && !key_left);
  const bool against = side < 0 ? (key_right && !key_left) : (key_left && !key_right);
  if (against) {
    if (vx * side > 0) vx = Approach(vx, 0, tempFric);
    vx = Approach(vx, -side * vxMax, tempAccel);
  } else if (with) {
    if (vx * side < vxMax)
      vx = Approach(vx, side * vxMax, tempAccel);
    else
      vx = Approach(vx, 0, kAirBleed);
  } else if (!key_left && !key_right) {
    vx = Approach(vx, 0, kAirBleed);
  }
}

// ---- the state machine ----

void obj_player::player_state_machine() {
  switch (states) {
    case st_swim:
      st_swim_step();
      break;
    case st_normal:
      st_normal_step();
      break;
    case st_victory:
      st_victory_step();
      break;
    case st_slide_left:
      st_slide_step(-1);
      break;
    case st_slide_right:
      st_slide_step(+1);
      break;
    case st_tread_left:
      st_tread_step(-1);
      break;
    case st_tread_right:
      st_tread_step(+1);
      break;
    case st_attack:
      st_attack_step();
      break;
    case st_hurt:
      vx = Approach(vx, 0, kHurtFriction);
      break;
    case st_fly:
      st_fly_step();
      break;
    case st_hang:
      sprite_index = a_.hang;
      grav = 0;
      break;
    case st_ladder:
      st_ladder_step();
      break;
    case st_dying:
      st_dying_step();
      break;
    default:
      break;  // the intro runs while frozen
  }
}

void obj_player::st_swim_step() {
  grav = inwater == 1 ? waterGrav : 1;
  if (solid_at(x, y + 1)) states = st_normal;
  attack_switch();
  run_control(tempFric);
  if (key_jump_pressed) {  // every press is a stroke, in the air or not
    vy = waterJumpspeed;
    PlaySound(a_.swim_sound, 1, 0);
  }
  sprite_index = a_.swim;
  image_speed = 0.3;
}

void obj_player::st_normal_step() {
  grav = inwater == 1 ? waterGrav : 1;
  if (slide_left_below()) states = st_slide_left;
  if (slide_right_below()) states = st_slide_right;
  if (tread_left_below()) states = st_tread_left;
  if (tread_right_below()) states = st_tread_right;

  if (key_attack_pressed) {
    attack_switch();
  } else {
    run_control(tempFric);
    if (key_jump_pressed) {
      if (onGround) ground_jump();
      if (inwater == 1) PlaySound(a_.swim_sound, 1, 0);
    }
    // Letting go of jump early cuts the rise to at most 5 pixels per step.
    if (vy < 0 && key_jump_release) vy = std::max(vy, jumpspeed / 2);
  }

  if (onGround) {
    if (key_left || key_right) {
      if (inwater == 0) {
        if (key_right_pressed && !key_left) dust(a_.fx_run, +1, 1);
        if (key_left_pressed && !key_right) dust(a_.fx_run, +1, -1);
      }
      sprite_index = a_.walk;
      image_speed = 0.3;
    } else if (vx != 0) {
      sprite_index = a_.walk;
      image_speed = 0.15;
    } else {
      show_idle();
    }
  } else if (vy < 0) {
    sprite_index = a_.jump;
  } else if (vy > 0) {
    sprite_index = a_.fall;
  }
}

void obj_player::st_victory_step() {
  const double middle = game().room_width() / 2.0;
  const bool go_left = x > middle + 2, go_right = x < middle - 2;
  grav = inwater == 1 ? waterGrav : 1;
  if (go_left) {
    if (vx > 0) vx = Approach(vx, 0, tempFric);
    vx = Approach(vx, -vxMax, tempAccel);
    image_xscale = -1;
  } else if (go_right) {
    image_xscale = 1;
    if (vx < 0) vx = Approach(vx, 0, tempFric);
    vx = Approach(vx, vxMax, tempAccel);
  } else {
    vx = 0;
    if (onGround && sprite_index != a_.win) {
      for (obj_music* m : game().all<obj_music>()) m->handler(10);
      image_index = 0;
      sprite_index = a_.win;
      image_speed = 1;
    }
  }
  if (onGround) {
    if (go_left || go_right) {
      sprite_index = a_.walk;
      image_speed = 0.3;
    }
  } else if (vy < 0) {
    sprite_index = a_.jump;
  } else if (vy > 0) {
    sprite_index = a_.fall;
  }
}

// Slopes: side -1 slides left (the slope falls toward the left), +1 right.
void obj_player::st_slide_step(double side) {
  if (plain_floor_below()) states = st_normal;
  if (side < 0 ? slide_right_below() : slide_left_below())
    states = side < 0 ? st_slide_right : st_slide_left;
  attack_switch();
  if (onGround) {
    const bool uphill = side < 0 ? key_right : key_left;
    if (!uphill) {
      sprite_index = a_.slide;
      image_speed = 0.4;
      vx = Approach(vx, side * kSlideSpeed, kSlideAccel);
    } else {
      sprite_index = a_.walk;
      image_speed = 0.2;
      vx = Approach(vx, -side * kUphillSpeed, tempAccel);
    }
  } else {
    sprite_index = a_.jump;
    slide_air_control(side);
  }
  slope_jump();
  if (insand == 1) states = st_normal;
}

// Belts: side -1 runs left, +1 right. The belt's own carry comes in the late
// step.
void obj_player::st_tread_step(double side) {
  if (side < 0) {
    if (slide_right_below()) states = st_slide_right;
    if (plain_floor_below()) states = st_normal;
    if (tread_right_below()) states = st_tread_right;
  } else {
    if (tread_left_below()) states = st_tread_left;
    if (plain_floor_below()) states = st_normal;
    if (slide_left_below()) states = st_slide_left;
  }
  attack_switch();
  if (onGround) {
    const bool against = side < 0 ? key_right : key_left;
    sprite_index = a_.walk;
    if (!against) {
      image_speed = 0.4;
      vx = Approach(vx, side * kSlideSpeed, kSlideAccel);
    } else {
      image_speed = 0.2;
      vx = Approach(vx, -side * kUphillSpeed, tempAccel);
    }
  } else {
    sprite_index = a_.jump;
    slide_air_control(side);
  }
  slope_jump();
}

void obj_player::show_idle() {
  if (sprite_index == a_.idle) return;
  sprite_index = a_.idle;
  if (const engine::SpriteData* d = engine::sprite_info(a_.idle)) image_speed = d->speed;
}

void obj_player::st_attack_step() {
  if (key_jump_pressed) {
    if (onGround) ground_jump();
    if (inwater == 1) PlaySound(a_.swim_sound, 1, 0);
  }
  if (!onGround)
    run_control(tempFric);
  else
    vx = Approach(vx, 0, tempFric);
  image_speed = 1;
  if (sprite_index != a_.attack) image_index = 0;
  sprite_index = a_.attack;
  // The lash: frames 5 to 8 reach out. Each whip area lives until this
  // step's late step.
  const int f = frame();
  if (f >= 5 && f <= 8) {
    auto* whip = instance_create<obj_whip_mask>(x, y);
    whip->image_xscale = image_xscale;
  }
}

void obj_player::st_fly_step() {
  attack_switch();
  sprite_index = a_.fly;
  image_speed = 0.5;
  run_control(tempFric);
}

void obj_player::st_ladder_step() {
  grav = 0;
  const double ahead = vy == 0 ? 0 : engine::sign(vy);
  if (key_up && place_meeting<obj_ladder_mask>(x, y + ahead))
    vy = -kLadderSpeed;
  else if (key_down)
    vy = kLadderSpeed;
  else
    vy = 0;
  sprite_index = a_.ladder;
  image_speed = vy != 0 ? 0.5 : 0;
  run_control(kLadderStop);
  if (!place_meeting<obj_ladder_mask>(ladder_probe_x(), y) ||
      (plain_wall_below() && key_down_pressed))
    states = st_normal;
}

void obj_player::st_dying_step() {
  grav = 0;
  vy = 0;
  vx = 0;
  if (sprite_index != a_.die) image_index = 0;
  sprite_index = a_.die;
  image_speed = 0.25;
  const int f = frame();
  if (f >= 4 && f <= 5 && !game().audio().is_playing(a_.die_sound)) PlaySound(a_.die_sound, 50, 0);
}

// ---- the switches after the state machine ----

void obj_player::player_ladder() {
  if (states == st_dying || states == st_victory) return;
  if (place_meeting<obj_ladder_mask>(ladder_probe_x(), y) && (key_up || key_down))
    states = st_ladder;
}

void obj_player::player_fly() {
  if (key_jump_pressed && states != st_dying && states != st_attack && states != st_victory) {
    if (!onGround) {
      if (inwater == 1 && states != st_swim) {
        states = st_swim;
        vy = waterJumpspeed;
      } else if (states == st_swim && inwater == 0) {
        // Leap out of the water, leaving a splash on the surface below.
        auto* water = instance_place<obj_water_mask>(x, y + kLeapProbe);
        states = st_normal;
        vy = kLeapSpeed;
        if (water) instance_create<obj_splash>(x, water->bbox_top());
      } else if (insand == 0 && inwater == 0) {
        states = st_fly;
      }
    } else if (slide_left_below()) {
      states = st_slide_left;
    } else if (slide_right_below()) {
      states = st_slide_right;
    } else {
      states = st_normal;
    }
  }
  if (states == st_fly && (!key_jump || onGround || inwater == 1 || insand == 1))
    states = st_normal;
}

void obj_player::player_grab() {
  if (grab == 1) handler(1);
}

void obj_player::player_release_anchor() {
  if (!key_jump_pressed || grab != 1) return;
  grab = 0;
  states = st_normal;
  grav = 1;
  vy = kReleaseVy;
  vx = (angle > 90 && angle < 270) ? -kReleaseVx : kReleaseVx;  // thrown away from the anchor
  timer[5] = 1;
}

// One step of the swing on a rope of `distance` pixels, without damping: it
// keeps swinging between the two angles it started level with.
void obj_player::swing() {
  angle_accelerration = -kSwingPull * dcos(angle);
  angle_velocity += angle_accelerration;
  angle += angle_velocity;
  const double tx = pivotx + distance * dcos(angle);
  const double ty = pivoty - distance * dsin(angle);
  vx = tx - x;
  vy = ty - y;
}

}  // namespace gemlash
