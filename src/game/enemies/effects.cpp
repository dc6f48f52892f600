/*
 * Sets up the sprites, motion and lifetimes of short-lived effects. Some end with their animation,
 * others when timer 0 runs out. obj_spuff is the one that makes more objects: stars and a sound on
 * creation, gems at its end.
 */
#include "game/enemies/effects.hpp"

#include "game/pickups/puff_drop.hpp"

namespace gemlash {

namespace {

// Effects fly in front of the characters.
constexpr int kEffectDepth = -10;

}  // namespace

obj_visual_effect_hit_star::obj_visual_effect_hit_star() {
  sprite_index = engine::sprite("fx_hit_star");
  depth = kEffectDepth;
}

void obj_visual_effect_hit_star::create() {
  vx = engine::random_range(-1, 1);
  vy = -2;
  grav = 0.2;
}

// Gravity is added before the move, so the first rise is 1.8 px; the star climbs 9 px in all
// before it falls.
void obj_visual_effect_hit_star::step() {
  vy += grav;
  x += vx;
  y += vy;
}

obj_small_star::obj_small_star() {
  sprite_index = engine::sprite("fx_small_star");
  depth = kEffectDepth;
}

// At 3 px a step for 10 steps a star covers about 30 px.
void obj_small_star::create() {
  motion_set(direction(), kSpeed);
  image_speed = 0.5;
  timer[0] = kLife;
}

obj_spuff::obj_spuff() {
  sprite_index = engine::sprite("fx_puff");
  depth = kEffectDepth;
}

void obj_spuff::create() {
  image_speed = 0.75;
  handler(0);
}

void obj_spuff::handler(int n) {
  if (n != 0) return;
  // 224, not 225: the lower-left star flies a degree off the diagonal.
  for (double dir : {45.0, 135.0, 224.0, 315.0})
    instance_create<obj_small_star>(x, y)->set_direction(dir);
  PlaySound(engine::sound("sd_puff"), kPriority, 0);
}

// The gems come first, while the puff handed to puff_drop_gems still exists.
void obj_spuff::animation_end() {
  puff_drop_gems(*this);
  instance_destroy();
}

obj_small_spuff::obj_small_spuff() {
  sprite_index = engine::sprite("fx_small_puff");
  depth = kEffectDepth;
}

obj_splash::obj_splash() { sprite_index = engine::sprite("sp_splash"); }

void obj_splash::create() {
  image_speed = 0.5;
  // A splash outside the view is silent.
  if (insideView()) PlaySound(engine::sound("sd_splash"), 1, 0);
}

obj_wake_up_effect::obj_wake_up_effect() {
  sprite_index = engine::sprite("fx_wake_up");
  depth = kEffectDepth;
}

obj_lose_effect::obj_lose_effect() {
  sprite_index = engine::sprite("fx_lose");
  depth = kEffectDepth;
}

void obj_lose_effect::create() {
  image_speed = 2;
  motion_set(direction(), kSpeed);
  timer[0] = kLife;
}

// The sprite must be set before its data is read for the speed; without data, image_speed stays as
// it was.
obj_visual_effect* create_visual_effect(Object& creator, Sprite sprite, double x, double y,
                                        int depth, double xscale) {
  auto* fx = creator.instance_create_depth<obj_visual_effect>(x, y, depth);
  fx->sprite_index = sprite;
  // The sprite's own speed, as drawn: dust plays out at the pace its art sets.
  if (const engine::SpriteData* s = fx->sprite_data()) fx->image_speed = s->speed;
  fx->image_xscale = xscale;
  return fx;
}

// Every effect kind declared in the header has its line here.
void register_effect_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_visual_effect_hit_star>();
  k.add<obj_small_star>();
  k.add<obj_spuff>();
  k.add<obj_small_spuff>();
  k.add<obj_splash>();
  k.add<obj_visual_effect>();
  k.add<obj_wake_up_effect>();
  k.add<obj_lose_effect>();
}

}  // namespace gemlash
