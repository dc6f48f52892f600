// The giant jellyfish's path, attack cycle and whip rule; its bubbles and
// the small jellyfish it summons.
#include "game/bosses/boss_jellyfish.hpp"

#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

obj_boss_jellyfish::obj_boss_jellyfish() : BossFrame(&Globals::jelly_health, 1) {
  sp_idle = engine::sprite("sp_giant_jellyfish_idle");
  sp_attack = engine::sprite("sp_giant_jellyfish_attack");
  sp_electric = engine::sprite("sp_giant_jellyfish_electrified");
  sp_die = engine::sprite("sp_giant_jellyfish_die");
  sd_die = engine::sound("sd_die");
  sd_bubbles = engine::sound("sd_bubbles");
  sd_electrify = engine::sound("sd_electrify");
  sd_spawn = engine::sound("sd_spawn");
  sprite_index = sp_idle;
  state_idle = 0;
  state_die = 3;
  states = state_idle;
}

// The start point is the centre of the path, so it is stored before path() first moves the boss.
// At 60 steps per second wait_time is 180 steps.
void obj_boss_jellyfish::create() {
  obj_enemy_parent::create();
  show(sp_idle);
  health() = global.boss_health;
  start_x = x;
  start_y = y;
  wait_time = static_cast<int>(3 * game().room_speed());
}

void obj_boss_jellyfish::play(Sound s) { PlaySound(s, kPriority, 0); }

// A figure of a wide sweep and three bobs; it stands still while it is
// electrified or dying, and the filling health bar holds it at its start.
void obj_boss_jellyfish::path() {
  if (states == state_electrified || states == state_die) return;
  // time_elapsed serves as an angle in degrees, one per step, so a full figure takes 360 steps. At
  // 0 the boss is a full amplitude_x right of its start and level with it; at 90 it is at start_x
  // with the bob at an extreme, since the sine then takes 270. While it stands still the count
  // stops too, so it goes on from the same point.
  x = start_x + amplitude_x * engine::dcos(time_elapsed);
  y = start_y + amplitude * engine::dsin(3 * time_elapsed);
  if (global.frozen == 0) time_elapsed += 1;
}

bool obj_boss_jellyfish::shocking() const {
  return sprite_index == sp_electric && image_index >= kShockFrom && image_index <= kShockTo;
}

void obj_boss_jellyfish::electric_sound() {
  const bool playing = game().audio().is_playing(sd_electrify);
  // The sound may start only before kShockTo, although the shock itself still counts on that
  // frame. Once started it may run on until the sprite changes, when the branch below stops it.
  if (sprite_index == sp_electric && image_index >= kShockFrom && image_index < kShockTo) {
    if (!playing) play(sd_electrify);
  } else if (sprite_index != sp_electric && playing) {
    StopSound(sd_electrify);
  }
}

void obj_boss_jellyfish::whip() {
  if (!place_meeting<obj_whip_mask>(x, y)) return;
  // During the shock frames the whip hurts the hero instead of the boss. On the other electrified
  // frames it lands as usual.
  if (shocking()) {
    auto* hero = engine::instance_first<obj_player>();
    if (hero && hero->invencible == 0) hurt_hero(*hero, kShock);
    return;
  }
  boss_whip_test(true);
}

// The boss moves first, so the overlap tests use its new place. whip() comes before the test for
// contact damage because the last hit switches to the die state, and the hero is then spared in
// that same step.
void obj_boss_jellyfish::step() {
  path();
  electric_sound();
  if (states == state_die) dying_step();
  whip();
  if (states != state_die) enemy_apply_damage();
  enemy_activate();
}

// Summons come in pairs and only after the previous young are gone, at a random angle and distance
// around the boss.
void obj_boss_jellyfish::summon() {
  if (engine::instance_exists<obj_jellyfish_spawn>() || health() >= kSummonBelow) return;
  for (int i = 0; i < 2; ++i) {
    const double r = engine::random_range(min_spawn_radius, max_spawn_radius);
    const double a = engine::random_range(0, 360);
    instance_create_depth<obj_jellyfish_spawn>(x + engine::lengthdir_x(r, a),
                                               y + engine::lengthdir_y(r, a), depth - 1);
  }
  play(sd_spawn);
}

// Timer 11 picks an attack by setting timer 2 or timer 3 to 1, each with an even chance. Both
// attacks end by setting timer 11 to wait_time, which keeps the cycle going.
void obj_boss_jellyfish::timer_event(int n) {
  if (frame_timer(n)) return;
  switch (n) {
    case 2:  // spit
      if (states == state_spit) return;
      states = state_spit;
      show(sp_attack);
      spit_count = 0;
      return;
    case 11:  // the next attack, by a fresh draw
      engine::randomize();
      if (engine::irandom(1) == 0)
        timer[3] = 1;
      else
        timer[2] = 1;
      summon();
      return;
    // One timer both starts and ends the electrified state: the first firing enters it and sets
    // the timer to 2 seconds, 120 steps at 60 per second, and the second returns to idle.
    case 3:
      if (states != state_electrified) {
        states = state_electrified;
        show(sp_electric);
        timer[3] = static_cast<int>(2 * game().room_speed());
      } else {
        if (game().audio().is_playing(sd_electrify)) StopSound(sd_electrify);
        states = state_idle;
        show(sp_idle);
        timer[11] = wait_time;
      }
      return;
    default:
      return;
  }
}

void obj_boss_jellyfish::animation_end() {
  if (death_animation_end()) return;
  if (states != state_spit || sprite_index != sp_attack) return;
  // Each full run of the attack sprite releases one bubble. The first leaves the count at 1 and
  // replays the sprite; the second makes it 2 and returns the boss to idle.
  spit_count += 1;
  auto* b = instance_create_depth<obj_boss_jellyfish_bubble>(x, y + kBubbleFrom, depth - 1);
  // No choice is near 0, so a bubble starts with a clear sideways drift.
  b->vx = engine::choose({-4.0, -3.0, -2.0, 2.0, 3.0, 4.0});
  b->vy = kBubbleRise;
  play(sd_bubbles);
  image_index = 0;
  if (spit_count >= 2) {
    states = state_idle;
    show(sp_idle);
    spit_count = 0;
    timer[11] = wait_time;
  }
}

// Its young vanish a step later, its bubbles at once.
void obj_boss_jellyfish::last_hit() {
  // A timer left running would pull the boss out of the die state: timer 3, for instance, would
  // set it to electrified, and the death animation would not reach its end.
  timer[2] = timer[3] = timer[11] = -1;
  for (auto* s : game().all<obj_jellyfish_spawn>()) s->timer[0] = 1;
  burst_all<obj_boss_jellyfish_bubble>();
}

// ---- the bubble ----

obj_boss_jellyfish_bubble::obj_boss_jellyfish_bubble() : ArcShot(kDrag) {
  sprite_index = engine::sprite("sp_giant_jellyfish_bubble");
  vyMax = 4;
  grav = 0.4;
}

void obj_boss_jellyfish_bubble::create() {
  obj_enemy_parent::create();
  vyMax = 4;
  grav = 0.4;
  image_speed = 0.25;
  timer[0] = kLife;
}

// ---- the small jellyfish ----

obj_jellyfish_spawn::obj_jellyfish_spawn() {
  sp_appear = engine::sprite("sp_jellyfish_spawn_appear");
  sp_swim = engine::sprite("sp_jellyfish_spawn_swim");
  sp_electrified = engine::sprite("sp_jellyfish_spawn_electrified");
  sprite_index = sp_appear;
  states = state_appear;
}

// The times are given in seconds and turned into steps: at 60 per second it chases for 240 steps
// and is electrified for 60.
void obj_jellyfish_spawn::create() {
  obj_bounceoff::create();
  const double fps = game().room_speed();
  electrify_cooldown = static_cast<int>(4 * fps);
  electrify_duration = static_cast<int>(1 * fps);
  image_speed = 1;
  timer[0] = static_cast<int>(kLifeSeconds * fps);
  timer[3] = electrify_cooldown;
}

void obj_jellyfish_spawn::shock() {
  auto* hero = engine::instance_first<obj_player>();
  if (hero && hero->invencible == 0) hurt_hero(*hero, kShock);
}

void obj_jellyfish_spawn::step() {
  auto* hero = engine::instance_first<obj_player>();
  if (states == state_appear) {
    set_speed(0);
  } else if (states == state_chase && hero) {
    // Aims anew at the hero on every step; with no hero about, the last motion simply carries on.
    motion_set(engine::point_direction(x, y, hero->x, hero->y), chase_speed);
  } else if (states == state_dying) {
    image_speed = 0;
    onGround = OnGround();
    if (onGround) {
      vx = 0;
      vy = 0;
    } else {
      enemy_collision();
    }
    // The chase moves it by its built-in speed, apart from vx and vy, so that has to be cleared or
    // the body would keep drifting after the hero. Inside a solid it is lifted by 3 a step until
    // free.
    hspeed = 0;
    vspeed = place_meeting<oParSolid>(x, y) ? -3 : 0;
  }
  if (auto* whip = instance_place<obj_whip_mask>(x, y)) {
    if (states == state_electrified) {
      shock();
    } else if (states != state_dying) {
      handler(2);
      // The whip's horizontal scale carries its direction, so a mirrored whip pushes the other
      // way.
      vx = whip->image_xscale * kWhipPush;
      hit_stars();
    }
  }
  if (states == state_chase || states == state_electrified) enemy_apply_damage();
  enemy_activate();
}

// Timer 0 is the one way out for this kind: the end of its life, a stomp, a whip hit and the
// boss's death each just set it to their own delay.
void obj_jellyfish_spawn::timer_event(int n) {
  if (n == 0) {  // gone, without gems
    instance_create<obj_small_spuff>(x, y + kPuffDrop);
    PlaySound(engine::sound("sd_puff"), 1, 0);
    instance_destroy();
    return;
  }
  if (n != 3) return;
  if (states == state_chase) {
    states = state_electrified;
    sprite_index = sp_electrified;
    image_index = 0;
    image_speed = kSwimSpeed;
    // It stands still while electrified, as step() steers it only in the chase state.
    set_speed(0);
    timer[3] = electrify_duration;
    play_unless_playing("sd_electro_attack");
  } else if (states == state_electrified) {
    states = state_chase;
    sprite_index = sp_swim;
    image_speed = kSwimSpeed;
    set_speed(chase_speed);
    timer[3] = electrify_cooldown;
    StopSound(engine::sound("sd_electro_attack"));
  }
}

// Whatever it was showing, the end of it in state 0 sets it chasing.
void obj_jellyfish_spawn::animation_end() {
  if (states != state_appear) return;
  states = state_chase;
  sprite_index = sp_swim;
  image_speed = kSwimSpeed;
}

void obj_jellyfish_spawn::handler(int n) {
  switch (n) {
    case 0:
      // Jumping on an electrified one shocks the hero and leaves the jellyfish unharmed.
      if (states == state_electrified) {
        shock();
        return;
      }
      if (auto* hero = engine::instance_first<obj_player>()) hero->vy = kHeroBounce;
      timer[0] = 1;
      PlaySound(engine::sound("sd_stomp"), 1, 0);
      return;
    case 2:
      if (states == state_appear || states == state_dying) return;
      states = state_dying;
      // Stopping the sound first makes a quick second hit restart it instead of layering another
      // copy on top.
      StopSound(engine::sound("sd_hit"));
      PlaySound(engine::sound("sd_hit"), 10, 0);
      can_apply_damage = 0;
      vy = kWhipHop;
      // Replaces whatever was left of its life, so the body falls for die_alarm steps before the
      // puff.
      timer[0] = die_alarm;
      return;
    case 6:
      can_apply_damage = 1;
      states = state_appear;
      avoid_ledges = 1;
      activate = 0;
      return;
    default:
      return;
  }
}

}  // namespace gemlash
