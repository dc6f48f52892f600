#pragma once
// Short-lived effects that enemies and the hero leave behind. None has any
// logic beyond flying off and vanishing; each appears where its creator
// says, at its own depth unless the creator gives one.
#include "game/core/object.hpp"

namespace gemlash {

// Thrown up by a whip hit: arcs away under its own small gravity.
class obj_visual_effect_hit_star : public Object {
  GEM_KIND(obj_visual_effect_hit_star, Object)
 public:
  double vx = 0, vy = -2, grav = 0.2;
  GEM_FIELDS(vx, vy, grav)
  obj_visual_effect_hit_star();
  void create() override;
  void step() override;
  void animation_end() override { instance_destroy(); }
};

// One of the four stars a puff spreads; its creator sets the direction.
class obj_small_star : public Object {
  GEM_KIND(obj_small_star, Object)
 public:
  static constexpr double kSpeed = 3;
  static constexpr int kLife = 10;
  obj_small_star();
  void create() override;
  void timer_event(int) override { instance_destroy(); }
};

// A defeated enemy's puff: four stars, its sound, and three gems when it
// has played out.
class obj_spuff : public Object {
  GEM_KIND(obj_spuff, Object)
 public:
  static constexpr int kPriority = 15;
  obj_spuff();
  void create() override;
  void handler(int n) override;
  void animation_end() override;
};

// A puff without stars, sound or gems (flames, seeds, thrown-off riders).
class obj_small_spuff : public Object {
  GEM_KIND(obj_small_spuff, Object)
 public:
  obj_small_spuff();
  void create() override { image_speed = 0.5; }
  void animation_end() override { instance_destroy(); }
};

class obj_splash : public Object {
  GEM_KIND(obj_splash, Object)
 public:
  obj_splash();
  void create() override;
  void animation_end() override { instance_destroy(); }
};

// Dust or sparks in whatever sprite its creator chooses.
class obj_visual_effect : public Object {
  GEM_KIND(obj_visual_effect, Object)
 public:
  void animation_end() override { instance_destroy(); }
};

class obj_wake_up_effect : public Object {
  GEM_KIND(obj_wake_up_effect, Object)
 public:
  obj_wake_up_effect();
  void create() override { image_speed = 0.75; }
  void animation_end() override { instance_destroy(); }
};

// A spark that shoots off along the direction its creator gives.
class obj_lose_effect : public Object {
  GEM_KIND(obj_lose_effect, Object)
 public:
  static constexpr double kSpeed = 5;
  static constexpr int kLife = 30;
  obj_lose_effect();
  void create() override;
  void timer_event(int) override { instance_destroy(); }
};

// Creates a visual effect showing `sprite` at its own animation speed.
obj_visual_effect* create_visual_effect(Object& creator, Sprite sprite, double x, double y,
                                        int depth, double xscale = 1);

void register_effect_kinds();

}  // namespace gemlash
