// The tiki statue and its flame, the sea anemone and its spit balls.
#include "game/enemies/shooters.hpp"

#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

namespace {
// The upper bound is left out because image_index can be fractional: with bounds 3 and 4, frame
// 3.75 is in and 4 is not.
bool frame_in(double f, double from, double to_excluded) { return f >= from && f < to_excluded; }
}  // namespace

// ---- the tiki statue ----

obj_tiki::obj_tiki() {
  idle_ = engine::sprite("sp_tiki");
  spit_ = engine::sprite("sp_tiki_spit");
  sprite_index = idle_;
  vyMax = 5;
  plan.platforms_stop_it = false;
}

void obj_tiki::create() {
  obj_enemy_parent::create();
  image_speed = 0.25;
  can_apply_damage = 0;  // touching the statue does not hurt
  timer[1] = kSpitEvery;
}

// Only timer 1 is answered and nothing goes on to the parent. The frame is reset just when the
// spit sprite is not showing yet, so a spit under way isn't rewound.
void obj_tiki::timer_event(int n) {
  if (n != 1) return;
  if (sprite_index != spit_) image_index = 0;
  shoot = 1;
  sprite_index = spit_;
}

void obj_tiki::step() {
  enemy_collision();
  image_xscale = facing;
  // The window can last several steps; shoot lets one flame out, and the next timer 1 sets it
  // again.
  if (sprite_index != spit_ || shoot != 1 || !frame_in(image_index, kSpitFrom, kSpitTo)) return;
  auto* flame = instance_create<obj_tiki_flame>(x + facing, y);
  flame->image_xscale = facing;
  flame->hspeed = facing * kFlameSpeed;
  play_unless_playing("sd_tiki_shoot");
  shoot = 0;
}

void obj_tiki::animation_end() {
  if (sprite_index != spit_) return;
  sprite_index = idle_;
  // The wait starts when the spit animation ends, so the time between flames is kSpitEvery plus
  // that animation.
  timer[1] = kSpitEvery;
}

// ---- its flame ----

obj_tiki_flame::obj_tiki_flame() { sprite_index = engine::sprite("sp_tiki_flame"); }

void obj_tiki_flame::create() {
  obj_enemy_parent::create();
  image_speed = 0.5;
}

// ---- the sea anemone ----

obj_sea_anemone::obj_sea_anemone() {
  idle_ = engine::sprite("sp_sea_anemone_idle");
  shoot_ = engine::sprite("sp_sea_anemone_shoot");
  sprite_index = idle_;
  sd_spit = engine::sound("sd_spit");
  plan.platforms_stop_it = false;
}

void obj_sea_anemone::create() {
  obj_enemy_parent::create();
  image_speed = 0.25;
  collide_with_enemy = 1;
  timer[1] = kFirstSpit;
}

// The frame index is left alone, which is why timer_event resets it before a shot.
void obj_sea_anemone::show_idle() {
  sprite_index = idle_;
  image_speed = 0.25;
}

void obj_sea_anemone::timer_event(int n) {
  if (n == 1) {
    // With can_shoot at 0 the clock simply runs out. After a hit that is final: the idle sprite is
    // showing, so animation_end can no longer set can_shoot or restart the timer.
    if (can_shoot == 1) {
      sprite_index = shoot_;
      image_index = 0;  // from its wind-up, whatever the idle sway showed
      image_speed = kShootSpeed;
    }
    return;
  }
  obj_enemy_parent::timer_event(n);  // timer 0: the puff
}

// Every step of a whip's overlap hits it again, restarting its countdown.
void obj_sea_anemone::step() {
  enemy_collision();
  enemy_apply_damage();
  if (auto* whip = instance_place<obj_whip_mask>(x, y)) {
    handler(0);
    vx = whip->image_xscale * kWhipPush;
    hit_stars();
  }
  // Only a hit anemone slides, and this brakes the push from the whip down to 0.
  if (hurt == 1) vx = Approach(vx, 0, kFriction);
  if (sprite_index == shoot_ && image_index >= kSpitFrom && image_index <= kSpitTo &&
      can_shoot == 1) {
    // Cleared before the volley so that the remaining steps of the frame window don't fire again;
    // animation_end gives it back.
    can_shoot = 0;
    handler(1);
  }
}

void obj_sea_anemone::handler(int n) {
  switch (n) {
    case 0:  // its whip reaction
      play_unless_playing("sd_hit");
      can_shoot = 0;
      hurt = 1;
      can_apply_damage = 0;
      avoid_ledges = 0;
      collide_with_enemy = 0;
      vy = kWhipHop;
      // Timer 0 is handed to the parent, which ends it with the puff. Setting it anew on each step
      // of overlap means the countdown really starts when the whip leaves.
      timer[0] = die_alarm;
      show_idle();
      return;
    case 1:  // three balls in a fan
      // All three share the same upward speed and differ only in vx: left, straight up and right.
      // They start at the top edge of the box, one depth nearer than the anemone.
      for (double side : {-kBallSide, 0.0, kBallSide}) {
        auto* ball = instance_create_depth<obj_sea_anemone_projectile>(x, bbox_top(), depth - 1);
        ball->vy = kBallUp;
        ball->vx = side;
      }
      // The balls fly even out of view; only the sound needs the anemone on screen, and it isn't
      // started over while still playing.
      if (insideView() && !game().audio().is_playing(sd_spit)) PlaySound(sd_spit, 1, 0);
      return;
    // Unlike the whip reaction it gives no hop and leaves avoid_ledges as it was, and its
    // countdown has its own length.
    case 5:
      PlaySound(engine::sound("sd_knock_out"), 1, 0);
      hurt = 1;
      can_shoot = 0;
      can_apply_damage = 0;
      collide_with_enemy = 0;
      timer[0] = kKnockOutSteps;
      show_idle();
      return;
    default:
      return;
  }
}

void obj_sea_anemone::animation_end() {
  // A hit during the shot has already switched to the idle sprite, so the end of that animation
  // must not arm it again.
  if (sprite_index != shoot_) return;
  show_idle();
  can_shoot = 1;
  timer[1] = kSpitEvery;
}

// ---- its spit balls: they arc through walls ----

obj_sea_anemone_projectile::obj_sea_anemone_projectile() : ArcShot(kDrag) {
  sprite_index = engine::sprite("sp_sea_anemone_projectile");
  grav = 0.8;
}

void obj_sea_anemone_projectile::create() {
  obj_enemy_parent::create();
  image_speed = 0.5;
  timer[0] = kLife;
}

// The minion and its boomerang are registered here too, though their code is in
// obj_tiki_minion.cpp.
void register_shooter_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_tiki>();
  k.add<obj_tiki_flame>();
  k.add<obj_sea_anemone>();
  k.add<obj_sea_anemone_projectile>();
  k.add<obj_tiki_minion>();
  k.add<obj_tiki_boomerang>();
}

}  // namespace gemlash
