// What an enemy meets: swimmable and deep water, the whip, the hero, deadly
// objects, the view. Every access to the hero first checks that it exists.
#include <algorithm>

#include "game/enemies/effects.hpp"
#include "game/enemies/enemy_parents.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

int obj_enemy_parent::enemy_water_collision() {
  auto* water = instance_place<obj_water_mask>(x, y);
  if (!water) {
    inWater = 0;  // the water's fall limit and gravity stay
    return inWater;
  }
  if (inWater == 0) instance_create_depth<obj_splash>(x, water->y, depth - 1);
  inWater = 1;
  vyMax = kWaterFall;
  grav = kWaterGrav;
  vy = std::min(vy, kWaterFall);
  return inWater;
}

// Once it is dying, later steps of the same swing find nothing to do.
void obj_enemy_parent::enemy_recieve_damage() {
  auto* whip = instance_place<obj_whip_mask>(x, y);
  if (!whip || states == state_die) return;
  handler(2);
  vx = whip->image_xscale * kWhipPush;  // away from the hero
  hit_stars();
}

void obj_enemy_parent::enemy_apply_damage() {
  if (can_apply_damage != 1) return;
  auto* hero = instance_place<obj_player>(x, y);
  if (hero && hero->invencible == 0) hurt_hero(*hero, kContactHit);
}

void obj_enemy_parent::hurt_hero(obj_player& hero, const HeroHit& hit) {
  hero.hurt = 1;
  if (hit.sound_when_fatal || global.life > 1) PlaySound(engine::sound(hit.sound), hit.priority, 0);
  hero.handler(3);
  hero.flash = 1;
  hero.timer[0] = 2;
  hero.timer[1] = hit.hurt_steps;
  hero.vy = hit.vy;
  if (hero.x < x)
    hero.vx = -hit.vx;
  else if (hero.x > x)
    hero.vx = hit.vx;
  else if (hit.random_when_level)
    hero.vx = engine::choose({-hit.vx, hit.vx});
  hero.invencible = 1;
}

// Enemies leave each other alone. Nothing marks a walker with
// collide_with_enemy (the hero has no kick) and the sea anemone is born
// marked: knocking out whatever a marked enemy touched would only make
// anemones fell the walkers that pass them.
void obj_enemy_parent::enemy_kill_other() {}

// Gone with a puff at the start of the next step.
void obj_enemy_parent::enemy_deadly_objects() {
  if (place_meeting<obj_deadly>(x, y)) timer[0] = 1;
}

// Swallowed at once: a splash, no puff, no gems.
void obj_enemy_parent::enemy_fall_on_water() {
  auto* deep = instance_place<obj_water>(x, sprite_get_ycenter());
  if (!deep) return;
  instance_create<obj_splash>(x, deep->bbox_top());
  instance_destroy();
}

void obj_enemy_parent::enemy_activate() {
  if (activate == 1 && insideView()) handler(6);
}

void obj_enemy_parent::hit_stars() {
  for (int i = 0; i < 2; ++i) instance_create_depth<obj_visual_effect_hit_star>(x, y, depth - 1);
}

bool obj_enemy_parent::sound_playing(const char* name) const {
  const Sound s = engine::sound(name);
  return s && game().audio().is_playing(s);
}

void obj_enemy_parent::play_unless_playing(const char* name, int priority) {
  if (!sound_playing(name)) PlaySound(engine::sound(name), priority, 0);
}

void obj_enemy_parent::stop_if_playing(const char* name) {
  if (sound_playing(name)) StopSound(engine::sound(name));
}

void obj_enemy_parent::restart_sound(const char* name) {
  const Sound s = engine::sound(name);
  StopSound(s);
  PlaySound(s, 1, 0);
}

}  // namespace gemlash
