#pragma once
// The beach's fixed hazards: they stand still, cannot be whipped or stomped,
// and hurt on a timer. Electric seaweed charges for 15 steps in every 75;
// tiki fire vents erupt in two groups that alternate back to back, and a
// pressure vent erupts when the hero steps on it, setting off the first
// group after it.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

// The three seaweeds differ only in their sprites.
class Seaweed : public obj_enemy_parent {
 public:
  using Parent = obj_enemy_parent;  // for the fields of the kinds below
  static constexpr int kIdleSteps = 60, kChargedSteps = 15;
  static constexpr double kSway = 0.25;
  // Charged, it is drawn in front of the water's see-through front layer, so
  // the glow and the bolts shine out of the water instead of being washed pale.
  static constexpr int kChargedDepth = -6;
  Sound sd_electrify;
  GEM_FIELDS(sd_electrify)

  void create() override;
  void step() override { enemy_apply_damage(); }
  void late_step() override {}
  void handler(int) override {}
  void timer_event(int n) override;

 protected:
  Seaweed(const char* idle, const char* attack);

 private:
  Sprite idle_, attack_;
  int rest_depth_ = 0;
};

class obj_seaweed_large : public Seaweed {
  GEM_KIND(obj_seaweed_large, obj_enemy_parent)
 public:
  obj_seaweed_large() : Seaweed("sp_seaweed_large_idle", "sp_seaweed_large_attack") {}
};
class obj_seaweed_medium : public Seaweed {
  GEM_KIND(obj_seaweed_medium, obj_enemy_parent)
 public:
  obj_seaweed_medium() : Seaweed("sp_seaweed_medium_idle", "sp_seaweed_medium_attack") {}
};
class obj_seaweed_small : public Seaweed {
  GEM_KIND(obj_seaweed_small, obj_enemy_parent)
 public:
  obj_seaweed_small() : Seaweed("sp_seaweed_small_idle", "sp_seaweed_small_attack") {}
};

// What the three vents share: their sprites and the eruption (handler 0),
// which puts the flame's hit area over the vent.
class TikiVent : public Object {
 public:
  static constexpr double kSpeed = 0.25;
  static constexpr double kRoarFrom = 5;  // the flame roars from this frame on

  void handler(int n) override;
  void animation_end() override;

 protected:
  TikiVent();
  bool erupting() const { return sprite_index == attack_; }
  // The eruption has played out; the idle sprite is back.
  virtual void eruption_end() = 0;

 private:
  Sprite idle_, attack_;
};

class obj_tiki_flames : public TikiVent {
  GEM_KIND(obj_tiki_flames, Object)
 public:
  static constexpr int kFirstEruption = 30;
  void create() override;
  void step() override;
  void timer_event(int n) override;

 protected:
  void eruption_end() override;
};

class obj_tiki_flames_2 : public TikiVent {
  GEM_KIND(obj_tiki_flames_2, Object)
 public:
  void step() override;
  void timer_event(int n) override;

 protected:
  void eruption_end() override;
};

class obj_tiki_flames_pressed : public TikiVent {
  GEM_KIND(obj_tiki_flames_pressed, Object)
 public:
  int attacking = 0;
  GEM_FIELDS(attacking)
  void handler(int n) override;
  void step() override;
  void timer_event(int n) override;

 protected:
  void eruption_end() override;
};

// The flame's hit area: it hurts for as long as its own animation lasts.
class obj_tiki_flames_collision : public obj_enemy_parent {
  GEM_KIND(obj_tiki_flames_collision, obj_enemy_parent)
 public:
  obj_tiki_flames_collision();
  void create() override;
  void step() override { enemy_apply_damage(); }
  void late_step() override {}
  void handler(int) override {}
  void timer_event(int) override {}
  void animation_end() override { instance_destroy(); }
};

void register_hazard_kinds();

}  // namespace gemlash
