#include "game/pickups/obj_gem.hpp"

#include "game/hud/popup_counters.hpp"
#include "game/level/terrain.hpp"
#include "game/pickups/pickup_motion.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

namespace {

int steps_of(double seconds, double frame_rate) {
  return static_cast<int>(engine::round_half_up(seconds * frame_rate));
}

}  // namespace

// Small unless a drop makes it big: the first two gems of every drop pay 1.
obj_gem::obj_gem() { sprite_index = engine::sprite("sp_gem_small"); }

bool obj_gem::is_big() const { return sprite_index == engine::sprite("sp_gem_big"); }

void obj_gem::create() {
  vy = engine::choose({-3.0, -4.0, -5.0});
  vx = engine::choose({1.0, -1.0, 2.0, -2.0});
  vyMax = kFall;
  grav = kGrav;
  const double f = game().room_speed();
  duration = steps_of(kDuration, f);
  slow_blink = steps_of(kSlowBlink, f);
  fast_blink = steps_of(kFastBlink, f);
  timer[0] = static_cast<int>(duration);
  timer[1] = steps_of(kSlowBlinkFrom, f);
  timer[2] = steps_of(kFastBlinkFrom, f);
}

void obj_gem::room_start() {
  placed_ = true;
  vx = vy = 0;
  for (int n : {0, 1, 2}) timer[n] = -1;
}

void obj_gem::timer_event(int n) {
  switch (n) {
    case 0:
      instance_destroy();
      break;
    case 1:
      visible = !visible;
      timer[1] = static_cast<int>(slow_blink);
      break;
    case 2:
      timer[1] = -1;
      visible = !visible;
      timer[2] = static_cast<int>(fast_blink);
      break;
    default:
      break;
  }
}

void obj_gem::step() {
  if (placed_) {
    if (place_meeting<obj_player>(x, y)) collect();
    return;
  }
  medium();
  // A belt under the gem sets its speed outright; friction takes a little off
  // each step and the belt puts it back.
  if (auto* belt = instance_place<obj_treadmill_mask>(x, y + 1)) vx = belt->dir * kBeltSpeed;
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);
  step_vertical();
  step_horizontal(*this, vx);
  vx = Approach(vx, 0, kFriction);
  if (place_meeting<obj_player>(x, y)) {
    collect();
    return;
  }
  if (place_meeting<obj_deadly>(x, y)) instance_destroy();
}

void obj_gem::medium() {
  if (place_meeting<obj_water_mask>(x, y)) {
    vyMax = kWaterFall;
    grav = kWaterGrav;
    vy = std::min(vy, kWaterFall);
  } else if (place_meeting<obj_sand_mask>(x, y)) {
    vyMax = kSandFall;
    grav = kSandGrav;
    vy = std::min(vy, kSandFall);
  } else {
    vyMax = kFall;
    grav = kGrav;
  }
}

// Lands on one-way platforms from above and passes up through them.
void obj_gem::step_vertical() {
  for (int i = engine::pixel_steps(vy); i > 0 && vy != 0; --i) {
    const double s = engine::sign(vy);
    if (place_meeting<oParSolid>(x, y + s)) {
      vy = 0;
    } else if (vy >= 0 && place_meeting<oParJumpThru>(x, y + 1) &&
               !place_meeting<oParJumpThru>(x, y)) {
      vy = 0;
    } else {
      y += s;
    }
  }
}

void obj_gem::collect() {
  if (is_big()) {
    PlaySound(engine::sound("sd_big_gem"), 1, 0);
    global.gems += kBigWorth;
    // Heals only a hurt hero that is not about to die: 2, 3 or 4 pieces.
    if (global.life > 1 && global.life < kMaxLife) global.life += 1;
  } else if (sprite_index == engine::sprite("sp_gem_small")) {
    PlaySound(engine::sound("sd_gem"), 1, 0);
    global.gems += kSmallWorth;
  }
  show_gem_counters(game());
  if (global.gems >= kGemsPerLife) {
    global.gems -= kGemsPerLife;
    if (global.oneups < kMaxLives) {
      global.oneups += 1;
      PlaySound(engine::sound("sd_oneup"), 10, 0);
    }
    show_lives_counters(game());
  }
  instance_destroy();
}

}  // namespace gemlash
