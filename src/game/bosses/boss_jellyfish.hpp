#pragma once
// The beach's boss, the giant jellyfish: it sweeps back and forth above the
// arena, spits bubbles that arc down onto the hero, electrifies itself so the
// whip hurts the hero instead, and below 12 health summons small jellyfish
// that chase him. Twenty landing whip hits defeat it and open the forest.
#include "game/bosses/boss_frame.hpp"
#include "game/enemies/enemy_shots.hpp"

namespace gemlash {

class obj_boss_jellyfish : public BossFrame {
  GEM_KIND(obj_boss_jellyfish, obj_enemy_parent)
 public:
  static constexpr int kFirstSpit = 60;  // after the bar's signal
  static constexpr double kBubbleRise = -8, kBubbleFrom = -12;
  static constexpr double kSummonBelow = 12;            // health under which it summons
  static constexpr int kShockFrom = 10, kShockTo = 17;  // electrified frames that shock
  static constexpr HeroHit kShock{"sd_shock", kPriority, true, 90, -5, 3, false};

  int state_spit = 1, state_electrified = 2;
  double start_x = 0, start_y = 0;
  double amplitude_x = 100;
  double amplitude = 10;
  double time_elapsed = 0;  // the path's angle, degrees
  double min_spawn_radius = 30, max_spawn_radius = 60;
  Sprite sp_attack, sp_electric;
  Sound sd_bubbles, sd_electrify, sd_spawn;
  // The frame's fields first: GEM_FIELDS would go past them to the enemy's.
  void visit_fields(engine::FieldVisitor& v) override {
    BossFrame::visit_fields(v);
    GEM_FOR_EACH(GEM_FIELD_VISIT, state_spit, state_electrified, start_x, start_y, amplitude_x,
                 amplitude, time_elapsed, min_spawn_radius, max_spawn_radius, sp_attack,
                 sp_electric, sd_bubbles, sd_electrify, sd_spawn)
  }

  obj_boss_jellyfish();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void animation_end() override;

 protected:
  void last_hit() override;

 private:
  void path();
  void electric_sound();
  void whip();
  void summon();
  void play(Sound s);
  bool shocking() const;
};

// A bubble: it arcs down under its own gravity, through walls.
class obj_boss_jellyfish_bubble : public ArcShot {
  GEM_KIND(obj_boss_jellyfish_bubble, obj_enemy_parent)
 public:
  static constexpr int kLife = 120;
  static constexpr double kDrag = 0.04;
  obj_boss_jellyfish_bubble();
  void create() override;
};

// A small jellyfish the boss summons: it appears, then chases the hero
// through walls, charging itself for a second in every five.
class obj_jellyfish_spawn : public obj_bounceoff {
  GEM_KIND(obj_jellyfish_spawn, obj_bounceoff)
 public:
  static constexpr HeroHit kShock{"sd_shock", 10, true, 30, -7, 4, false};
  static constexpr int kLifeSeconds = 20;
  static constexpr double kSwimSpeed = 0.25;  // its swim and charge animations

  int state_appear = 0, state_chase = 1, state_electrified = 2, state_dying = 4;
  double chase_speed = 1;
  int electrify_cooldown = 0, electrify_duration = 0;
  Sprite sp_appear, sp_swim, sp_electrified;
  GEM_FIELDS(state_appear, state_chase, state_electrified, state_dying, chase_speed,
             electrify_cooldown, electrify_duration, sp_appear, sp_swim, sp_electrified)

  obj_jellyfish_spawn();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 private:
  void shock();
};

}  // namespace gemlash
