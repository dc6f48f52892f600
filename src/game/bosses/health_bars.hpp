#pragma once
// A boss room's health bar. Placed in the room, it freezes play and fills
// one point every 2 steps up to its boss's health, then unfreezes and sends
// the boss its start signal; afterwards it shows the boss's health. Its
// position is its place on the GUI layer, measured from the room's right
// edge. One kind per boss, told apart only by their art and their boss.
#include "game/core/kind_by_name.hpp"
#include "game/core/object.hpp"

namespace gemlash {

class HealthBar : public Object {
 public:
  using Parent = Object;                  // for the fields of the bar kinds
  static constexpr int kSoundDelay = 15;  // timer 0
  static constexpr int kFillEvery = 2;    // timer 1
  static constexpr int kPriority = 10;

  int boss_health = 0;  // the points shown, not the global of that name
  int count_life = 0;   // 1 once full
  Sprite fragment_sprite;
  GEM_FIELDS(boss_health, count_life, fragment_sprite)

  // Which boss a bar fills for, and the signal that starts its fight.
  struct BossLink {
    const char* bar_sprite;
    const char* fragment;
    double Globals::*health;
    const char* boss_kind;
    int signal_timer;
    int signal_steps;  // or, with -1, the boss's wait_time
  };

  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw_gui() override;
  void draw() override {}

 protected:
  explicit HealthBar(const BossLink& link);

 private:
  const BossLink& link_;
  KindByName boss_;
  void start_boss();
};

class obj_jelly_healthbar_fill_up : public HealthBar {
  GEM_KIND(obj_jelly_healthbar_fill_up, Object)
 public:
  obj_jelly_healthbar_fill_up();
};
class obj_spiko_healthbar_fill_up : public HealthBar {
  GEM_KIND(obj_spiko_healthbar_fill_up, Object)
 public:
  obj_spiko_healthbar_fill_up();
};
class obj_cactus_healthbar_fill_up : public HealthBar {
  GEM_KIND(obj_cactus_healthbar_fill_up, Object)
 public:
  obj_cactus_healthbar_fill_up();
};
class obj_jack_healthbar_fill_up : public HealthBar {
  GEM_KIND(obj_jack_healthbar_fill_up, Object)
 public:
  obj_jack_healthbar_fill_up();
};
class obj_mage_healthbar_fill_up : public HealthBar {
  GEM_KIND(obj_mage_healthbar_fill_up, Object)
 public:
  obj_mage_healthbar_fill_up();
};

}  // namespace gemlash
