#pragma once
// The walkers of the beach and the forest: they patrol at one pixel per step,
// turning at walls and ledges. The minion is the reference walker; the others
// state what they change. Two of them attack on a clock, and the whip then
// does not work as usual: the electro's charge shocks the hero, the spiky's
// shell turns the whip away.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class obj_minion : public obj_bounceoff {
  GEM_KIND(obj_minion, obj_bounceoff)
 public:
  obj_minion();
};

// Walks the bottom of the sea: no drowning, and belts do not carry it.
class obj_hermit_crab2 : public obj_bounceoff {
  GEM_KIND(obj_hermit_crab2, obj_bounceoff)
 public:
  obj_hermit_crab2();
};

class obj_furry : public obj_bounceoff {
  GEM_KIND(obj_furry, obj_bounceoff)
 public:
  obj_furry();
};

// Charges itself every attack_alarm steps while it patrols. Charged, a whip
// hit or a stomp shocks the hero and leaves it unharmed.
class obj_electro : public obj_bounceoff {
  GEM_KIND(obj_electro, obj_bounceoff)
 public:
  static constexpr int kFirstCharge = 60;  // steps from activation to the first charge
  static constexpr HeroHit kWhipShock{"sd_shock", 1, true, 90, -5, 3, false};
  static constexpr HeroHit kStompShock{"sd_shock", 1, true, 30, -7, 4, false};

  int state_attack = 6;
  int attack_alarm = 60;
  Sprite sp_attack;
  double sp_attack_speed = 0.5;
  GEM_FIELDS(state_attack, attack_alarm, sp_attack, sp_attack_speed)

  obj_electro();
  void timer_event(int n) override;
  void animation_end() override;
  void handler(int n) override;

 protected:
  void enemy_states() override;
  void enemy_whip() override;
  void enemy_step_end() override;

 private:
  void shock(const HeroHit& hit);
};

// Every attack_alarm steps of walking it curls up in its shell, rolls at
// 2 px per step for one turn of the rolling animation, and uncurls. Not
// stompable: its shell is all spikes.
class obj_spiky : public obj_enemy_parent {
  GEM_KIND(obj_spiky, obj_enemy_parent)
 public:
  static constexpr double kRollSpeed = 2;
  static constexpr double kCurlBrake = 0.5, kUncurlBrake = 0.25;
  static constexpr int kShellFromFrame = 2;   // the roll-in closes the shell from here
  static constexpr int kShellUntilFrame = 4;  // the roll-out keeps it closed to here

  int state_attack = 2;
  int attack_alarm = 60;
  int set_attack_speed = 1;  // 1: the rolling speed is still to be set
  int play_breaks_sound = 1;
  Sprite sp_attack;  // the shell sprite showing while it attacks
  double sp_attack_speed = 0.5;
  GEM_FIELDS(state_attack, attack_alarm, set_attack_speed, play_breaks_sound, sp_attack,
             sp_attack_speed)

  obj_spiky();
  void timer_event(int n) override;
  void animation_end() override;
  void handler(int n) override;

 protected:
  void enemy_states() override;
  void enemy_whip() override;
  void enemy_step_end() override;

 private:
  Sprite roll_in_, rolling_, roll_out_;
  bool shell_closed() const;
};

void register_walker_kinds();

}  // namespace gemlash
