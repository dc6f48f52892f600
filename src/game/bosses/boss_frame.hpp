#pragma once
// What the five bosses share: a health global each, the whip rule with its
// 5-step immunity and flash, the death animation, and the defeat that opens
// the next world and sends the hero on his victory walk. A boss kind derives
// from BossFrame, names its health global and the world its defeat unlocks,
// and decides for itself when a whip hit lands (docs/BOSSES.md).
#include "game/core/globals.hpp"
#include "game/enemies/effects.hpp"
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class BossFrame : public obj_enemy_parent {
 public:
  using Parent = obj_enemy_parent;       // for the fields of the boss kinds
  static constexpr int kImmunity = 5;    // timer 5: steps before the next hit can land
  static constexpr int kFlashEvery = 2;  // timer 7
  static constexpr int kDieSoundFrame = 3;
  static constexpr int kPriority = 10;  // every boss sound
  static constexpr double kLastHitHop = -4;

  int can_get_hit = 1;
  int flash = 0;
  int wait_time = 0;  // idle pause between two attacks
  Sprite sp_idle, sp_die;
  Sound sd_die;
  int spit_count = 0;
  GEM_FIELDS(can_get_hit, flash, wait_time, sp_idle, sp_die, sd_die, spit_count)

  void draw() override;
  void destroy() override;
  void late_step() override {}
  // 2 the whip hit (take_hit), 4 the end of the death animation, 6 activation.
  void handler(int n) override;
  // The boss's health global.
  double& health() const { return global.*health_; }

 protected:
  // world: 1 forest ... 4 castle; 0 for the last boss, whose defeat is the ending.
  BossFrame(double Globals::*health, int world);

  // A whip area overlapping the boss while it can be hit: `lands` decides
  // whether the hit counts; a landing one runs handler 2 and opens the
  // immunity window.
  void boss_whip_test(bool lands);
  // Handler 2: one hit off the health global; the last one starts dying.
  void take_hit();
  // The last hit: the die state, harmless, a hop, no more hits, and what
  // last_hit() stops. The death sprite is the kind's to show.
  void start_dying();
  // In the die state: the death sprite, standing still, the death sound.
  void dying_step();
  // Timers 5 (immunity over) and 7 (flash); false for the boss's own.
  bool frame_timer(int n);
  // Handler 4 at the end of the death animation.
  bool death_animation_end();
  // A pose from its first frame, at the sprite's own speed.
  void show(Sprite s);
  // Every T still about bursts into a small puff at once.
  template <class T>
  void burst_all() {
    for (T* t : game().all<T>()) {
      instance_create<obj_small_spuff>(t->x, t->y);
      t->instance_destroy();
    }
  }

  // What the last hit stops: the boss's attack timers, and its minions and
  // projectiles.
  virtual void last_hit() = 0;
  // Instances of its own that outlive it otherwise (hitboxes, shields).
  virtual void remove_own() {}

 private:
  double Globals::*health_;
  int world_;
};

void register_boss_kinds();

}  // namespace gemlash
