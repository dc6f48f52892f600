#pragma once
// The beach's wall-crawling hermit: it crawls round the outside of a block by
// built-in motion, one pixel per step, pausing at each corner before it
// turns. The whip knocks it off as a tumbling dummy; left far behind, it
// hides at its start and comes back when that place is seen again.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class obj_hermit : public obj_enemy_parent {
  GEM_KIND(obj_hermit, obj_enemy_parent)
 public:
  static constexpr int kStartDelay = 2;   // timer 10: steps before it sets off
  static constexpr int kCornerPause = 7;  // timer 0: stopped at a corner
  static constexpr int kTurnGrace = 7;    // timer 1: no contact test after a turn
  static constexpr double kFloorProbe = 20, kSideProbe = 8;
  static constexpr double kForgetDistance = 400;  // this far from the hero, out of view: home
  static constexpr double kDummyPush = 4;

  int direct = -1;  // sense of travel round the block
  int ready = 0;    // 1 while a corner turn is pending or just made
  int dead = 0;     // 1 while hidden at its start
  int healthpoints = 1;
  int canInitDeath = 1;
  int respawn = 1;
  int beenOutsideView = 0;
  double motion_direction = 0;  // of the last motion that was not a standstill
  GEM_FIELDS(direct, ready, dead, healthpoints, canInitDeath, respawn, beenOutsideView,
             motion_direction)

  obj_hermit();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int n) override;
  void handler(int n) override;

 private:
  Sprite left_, right_, up_, down_;
  void move(double h, double v);  // sets the built-in motion, keeping its direction
  void start();
  void crawl();
  void go_home();
  double distance_to_hero(double hx, double hy) const;
};

// The hermit knocked off by the whip: it hops, slides to a stop and turns
// into a puff, harmless.
class obj_hermit_hurt : public obj_enemy_parent {
  GEM_KIND(obj_hermit_hurt, obj_enemy_parent)
 public:
  obj_hermit_hurt();
  void create() override;
  void step() override;
  void late_step() override {}
  void handler(int) override {}
};

void register_hermit_kinds();

}  // namespace gemlash
