// The blowfish floats where it was placed. A hero within 64 px makes it puff
// up and fire eight spikes all round; its next volley comes attack_alarm
// steps after the last one's animation. Its spawner lets out one more
// blowfish every animation plus 60 steps while the hero stays near.
#include <algorithm>
#include <cmath>

#include "game/enemies/cacti_spike.hpp"
#include "game/enemies/effects.hpp"
#include "game/enemies/swimmers.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

namespace {

struct SpikeWay {
  const char* sprite;
  double direction;
};
constexpr SpikeWay kSpikes[] = {
    {"sp_fish_spike_right", 360}, {"sp_fish_spike_up_right", 45},
    {"sp_fish_spike_up", 90},     {"sp_fish_spike_up_left", 135},
    {"sp_fish_spike_left", 180},  {"sp_fish_spike_down_left", 225},
    {"sp_fish_spike_down", 270},  {"sp_fish_spike_down_right", 315},
};

}  // namespace

obj_blowfish::obj_blowfish() {
  set_sprites("sp_blowfish_walk", "sp_blowfish_walk", "sp_blowfish_hurt");
  sp_attack = engine::sprite("sp_blowfish_attack");
  sp_hurt_speed = 0.5;
  vyMax = 1;
  grav = 0;
  die_alarm = 1;
  plan.drowns = false;
  plan.kills_other = false;
  plan.treadmill_carry = false;
  plan.stunned_sets_speed = false;
  plan.stays_in_water = true;
}

void obj_blowfish::create() {
  obj_bounceoff::create();
  vyMax = 1;
  grav = 0;
}

void obj_blowfish::enemy_states() {
  if (states != state_attack) {
    enemy_general_state_machine();
    return;
  }
  show_attack(sp_attack, sp_attack_speed);
  if (image_index >= kInflateFrom && image_index <= kInflateTo)
    play_unless_playing("sd_blowfish_inflate");
}

// No knock-back: it is gone a step later.
void obj_blowfish::enemy_whip() {
  if (states == state_die || !place_meeting<obj_whip_mask>(x, y)) return;
  handler(2);
  hit_stars();
}

void obj_blowfish::enemy_step_end() {
  const auto* hero = engine::instance_first<obj_player>();
  if (hero && engine::point_distance(x, y, hero->x, hero->y) <= kSightRange && shoot == 1 &&
      states == state_patrol)
    states = state_attack;
  if (sprite_index == sp_attack && shoot == 1 && image_index >= kFireFrom && image_index < kFireTo)
    fire_spikes();
}

void obj_blowfish::fire_spikes() {
  for (const SpikeWay& w : kSpikes) {
    auto* s = instance_create<obj_cacti_spike>(x, y);
    s->sprite_index = engine::sprite(w.sprite);
    s->set_direction(w.direction);
  }
  restart_sound("sd_cactus_attack");
  shoot = 0;
}

void obj_blowfish::animation_end() {
  if (sprite_index != sp_attack || states != state_attack) return;
  states = state_patrol;
  timer[3] = attack_alarm;
}

void obj_blowfish::timer_event(int n) {
  if (n == 3) {
    if (states == state_patrol) shoot = 1;
    return;
  }
  if (n == 0) {  // the puff where it floated
    instance_create<obj_spuff>(x, y);
    instance_destroy();
    return;
  }
  obj_bounceoff::timer_event(n);
}

void obj_blowfish::handler(int n) {
  switch (n) {
    case 0:
      timer[3] = -1;
      stomp();
      return;
    case 1:
      wake();
      timer[3] = attack_alarm;
      return;
    case 2:
      timer[3] = -1;
      states = state_die;
      StopSound(engine::sound("sd_blowfish_inflate"));
      PlaySound(engine::sound("sd_hit"), 1, 0);
      can_apply_damage = 0;
      avoid_ledges = 0;
      timer[0] = die_alarm;
      return;
    case 5:
      timer[3] = -1;
      knock_out();
      return;
    case 6:  // seen: it floats where it is
      can_apply_damage = 1;
      sprite_index = sp_walk;
      states = state_patrol;
      avoid_ledges = 1;
      activate = 0;
      return;
    default:
      obj_bounceoff::handler(n);
  }
}

// ---- the spawner ----

obj_blow_fish_spawner::obj_blow_fish_spawner() {
  sprite_index = engine::sprite("sp_blow_fish_spawner");
  visible = false;
}

void obj_blow_fish_spawner::create() { image_speed = 0; }

namespace {
// The gap between two boxes; 0 when they touch or overlap.
double box_distance(const engine::Instance& a, const engine::Instance& b) {
  const double dx = std::max(
      {0.0, double(b.bbox_left() - a.bbox_right()), double(a.bbox_left() - b.bbox_right())});
  const double dy = std::max(
      {0.0, double(b.bbox_top() - a.bbox_bottom()), double(a.bbox_top() - b.bbox_bottom())});
  return std::hypot(dx, dy);
}
}  // namespace

void obj_blow_fish_spawner::step() {
  if (image_index >= 2 && image_index <= 3 && spawn_blowfish == 1) {
    instance_create<obj_blowfish>(x, y);
    spawn_blowfish = 0;
  }
  const auto* hero = engine::instance_first<obj_player>();
  if (hero && set_attack_alarm == 1 && box_distance(*this, *hero) <= kNear) {
    timer[0] = 1;
    set_attack_alarm = 0;
  }
}

void obj_blow_fish_spawner::timer_event(int n) {
  if (n == 0) {
    visible = true;
    image_index = 0;
    image_speed = kShowSpeed;
  } else if (n == 1) {
    set_attack_alarm = 1;
  }
}

void obj_blow_fish_spawner::animation_end() {
  visible = false;
  image_speed = 0;
  image_index = 0;
  spawn_blowfish = 1;
  timer[1] = kRest;
}

// ---- the fish: swims level at one pixel per step, turning at walls ----

obj_fish::obj_fish() {
  set_sprites("sp_fish", "sp_fish", "sp_fish");
  sp_hurt_speed = 0.5;
  vyMax = 2;
  grav = 0;
  die_alarm = 1;
  plan.drowns = false;
  plan.ledge_test = false;
  plan.deadly_objects = false;
  plan.treadmill_carry = false;
  plan.stays_in_water = true;
}

void obj_fish::timer_event(int n) {
  if (n == 0) {
    instance_create<obj_spuff>(x, y + kPuffDrop);
    instance_destroy();
    return;
  }
  obj_bounceoff::timer_event(n);
}

void obj_fish::handler(int n) {
  if (n == 2) {  // as any enemy, but no hop: it is gone a step later
    const double keep = vy;
    whip();
    vy = keep;
    return;
  }
  obj_bounceoff::handler(n);
}

void register_swimmer_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_jellyfish>();
  k.add<obj_blowfish>();
  k.add<obj_blow_fish_spawner>();
  k.add<obj_fish>();
}

}  // namespace gemlash
