// The jellyfish: it sinks, and every swim_cooldown steps strokes up and
// toward the hero's side. A hero within distance_to_attack makes it chase
// him; the first moment of each chase it charges itself, and while charged
// the whip and a stomp shock the hero instead of harming it.
#include <cmath>

#include "game/enemies/swimmers.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

// All the resting, walking, stunned and hurt sprites are the same idle picture, so the sprite
// alone doesn't tell these states apart; states does.
obj_jellyfish::obj_jellyfish() {
  sp_idle = engine::sprite("sp_jellyfish_idle");
  sp_swim = engine::sprite("sp_jellyfish_swim");
  sp_electrify = engine::sprite("sp_jellyfish_electrify");
  sp_walk = sp_stunned = sp_hurt = sp_idle;
  sprite_index = sp_idle;
  wakeup_alarm = 30;
  states = state_idle;
  plan.stays_in_water = true;
}

void obj_jellyfish::create() {
  obj_bounceoff::create();
  image_speed = sp_idle_speed;
  // The first stroke comes as soon as timer 2 runs out, after one step; later ones wait
  // swim_cooldown.
  timer[2] = 1;
}

bool obj_jellyfish::hero_near() const {
  const auto* hero = engine::instance_first<obj_player>();
  return hero && engine::point_distance(x, y, hero->x, hero->y) <= distance_to_attack;
}

// Sets the speed for the current state, then moves by it through enemy_pixel_steps. A stunned or
// dying jellyfish leaves both to enemy_collision, so it neither swims nor chases.
void obj_jellyfish::move() {
  onGround = OnGround();
  if (states == state_stunned || states == state_die) {
    enemy_collision();
    return;
  }
  if (states == state_idle || states == state_swim) {
    // On the floor the drift stops only while vy is zero or more: a stroke begun there has a
    // negative vy and must keep its vx to leave sideways.
    if (!onGround)
      vy = Approach(vy, vyMax, swim_gravity);
    else if (vy >= 0)
      vx = 0;
  } else if (states == state_chase || states == state_electrify) {
    if (const auto* hero = engine::instance_first<obj_player>()) {
      // The aim is kAimBelow px under the hero's y. Since y grows downward, the sine is negated:
      // straight up is 90 degrees, which gives vy = -chase_speed. Without a hero the last speed
      // stays.
      const double d = engine::point_direction(x, y, hero->x, hero->y + kAimBelow);
      vx = engine::dcos(d) * chase_speed;
      vy = -engine::dsin(d) * chase_speed;
    }
  }
  enemy_pixel_steps();
}

// Idle or swimming leads to chase, chase to a charge if one is ready, and the charge back to idle,
// from where a near hero starts the next chase.
void obj_jellyfish::states_switch() {
  if (states == state_idle || states == state_swim) {
    sprite_index = states == state_idle ? sp_idle : sp_swim;
    image_speed = states == state_idle ? sp_idle_speed : sp_swim_speed;
    if (hero_near()) {
      timer[2] = -1;
      states = state_chase;
    }
  } else if (states == state_chase) {
    if (can_electrify == 1) {
      can_electrify = 0;
      timer[2] = -1;
      // The cooldown counts from the start of the charge, not its end. If it runs out during a
      // chase, the jellyfish charges again in that same chase.
      timer[3] = electrify_cooldown;
      states = state_electrify;
      sprite_index = sp_electrify;
      image_index = 0;
      image_speed = sp_electrify_speed;
    } else if (!hero_near()) {
      states = state_idle;
      // Entering the chase stopped the swim clock, so losing the hero has to start it again.
      timer[2] = 1;
    }
  } else if (states == state_electrify) {
    // The charge ends on reaching the last frame, index 7 of 8 for example; animation_end is a
    // second way out of it.
    if (image_index >= image_number() - 1) {
      states = state_idle;
      sprite_index = sp_idle;
    }
  } else {
    enemy_general_state_machine();
  }
}

void obj_jellyfish::shock() {
  auto* hero = engine::instance_first<obj_player>();
  if (hero && hero->invencible == 0) hurt_hero(*hero, kShock);
}

// move() runs before states_switch(), so a new state steers only from the next step. The whip is
// tested after it, so a charge shields from the very step it begins.
void obj_jellyfish::step() {
  move();
  enemy_facing();
  facing = image_xscale < 0 ? -1 : 1;
  enemy_avoid_ledges();
  states_switch();
  if (states != state_electrify)
    enemy_recieve_damage();
  else if (place_meeting<obj_whip_mask>(x, y))
    shock();
  enemy_apply_damage();
  enemy_deadly_objects();
  if (states == state_stunned) {
    enemy_fall_on_water();
    // The water may have destroyed it, and nothing below may run on a destroyed instance.
    if (!exists()) return;
  }
  enemy_activate();
  // Pushed into a block (a stroke under a ledge, a chase), it rises out.
  vspeed = place_meeting<oParSolid>(x, y) ? -3 : 0;
}

void obj_jellyfish::timer_event(int n) {
  switch (n) {
    case 2:  // a swim stroke toward the hero's side
      // A stroke due in another state is not lost: the clock tries again every step until the
      // jellyfish is idle, unless a chase stops it.
      if (states != state_idle) {
        timer[2] = 1;
        return;
      }
      sprite_index = sp_swim;
      image_index = 0;
      image_speed = sp_swim_speed;
      states = state_swim;
      // A hero at exactly the same x counts as being on the left; with no hero it strokes the way
      // it already faces.
      if (const auto* hero = engine::instance_first<obj_player>()) facing = hero->x > x ? 1 : -1;
      vx = facing * swim_hspeed;
      vy = -swim_vspeed;
      timer[2] = swim_cooldown;
      return;
    case 3:
      can_electrify = 1;
      return;
    default:
      obj_bounceoff::timer_event(n);
  }
}

void obj_jellyfish::animation_end() {
  // The state is tested along with the sprite so that a stunned or dying jellyfish is not put back
  // to idle.
  if (states == state_swim && sprite_index == sp_swim) {
    states = state_idle;
    sprite_index = sp_idle;
    image_speed = sp_idle_speed;
  } else if (states == state_electrify && sprite_index == sp_electrify) {
    states = state_idle;
    sprite_index = sp_idle;
    image_speed = sp_idle_speed;
  }
}

void obj_jellyfish::handler(int n) {
  switch (n) {
    case 0:
      if (states == state_electrify)
        shock();
      else
        stomp();
      return;
    case 1:
      // A wake-up that arrives after the fatal hit must not bring it back to life.
      if (states == state_die) return;
      states = state_idle;
      timer[2] = 1;
      can_electrify = 1;
      can_apply_damage = 1;
      avoid_ledges = 1;
      collide_with_enemy = 0;
      return;
    case 6:
      can_apply_damage = 1;
      states = state_idle;
      avoid_ledges = 1;
      activate = 0;
      return;
    default:
      obj_bounceoff::handler(n);
  }
}

}  // namespace gemlash
