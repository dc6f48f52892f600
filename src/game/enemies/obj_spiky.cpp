// The spiky: a walker whose clock (timer 3) curls it into its shell for a
// roll. The whip clinks off the closed shell; only the moments the shell is
// opening or closing leave it open to a hit. It has no stunned state and
// answers only the whip (2) and its activation (6).
#include "game/enemies/walkers.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

obj_spiky::obj_spiky() {
  set_sprites("sp_spiky_walk", nullptr, "sp_spiky_hurt");
  roll_in_ = engine::sprite("sp_spiky_roll_in");
  rolling_ = engine::sprite("sp_spiky_rolling");
  roll_out_ = engine::sprite("sp_spiky_roll_out");
  sp_attack = rolling_;
  sp_hurt_speed = 0.5;
  state_attack = 2;
  state_die = 3;
  plan.drowns = false;
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
}

void obj_spiky::enemy_states() {
  if (states != state_attack) {
    enemy_general_state_machine();
    return;
  }
  show_attack(sp_attack, sp_attack_speed);
}

bool obj_spiky::shell_closed() const {
  return sprite_index == rolling_ || (sprite_index == roll_in_ && frame() >= kShellFromFrame) ||
         (sprite_index == roll_out_ && frame() <= kShellUntilFrame);
}

void obj_spiky::enemy_whip() {
  if (states != state_attack) {
    enemy_recieve_damage();
    return;
  }
  auto* whip = instance_place<obj_whip_mask>(x, y);
  if (!whip) return;
  if (shell_closed()) {
    play_unless_playing("sd_spiky_shell_hit");
    return;
  }
  handler(2);  // caught half open: no stars fly off the shell
  vx = whip->image_xscale * kWhipPush;
}

// The rolling speed, then the sounds.
void obj_spiky::enemy_step_end() {
  if (states != state_die) {
    if (sprite_index == rolling_ && set_attack_speed == 1) {
      vx = image_xscale > 0 ? kRollSpeed : -kRollSpeed;
      set_attack_speed = 0;
    }
    if (sprite_index == roll_out_) vx = Approach(vx, 0, kUncurlBrake);
    if (sprite_index == roll_in_) vx = Approach(vx, 0, kCurlBrake);
    if (sprite_index == roll_out_ && play_breaks_sound == 1) {
      play_unless_playing("sd_spiky_break");
      play_breaks_sound = 0;
    }
  }
  if (global.left_room == 1) {
    stop_if_playing("sd_spiky_roll");
    stop_if_playing("sd_spiky_roll_into_shell");
  }
}

void obj_spiky::timer_event(int n) {
  if (n != 3) {
    obj_enemy_parent::timer_event(n);
    return;
  }
  sp_attack = roll_in_;
  play_unless_playing("sd_spiky_roll_into_shell");
  set_attack_speed = 1;
  states = state_attack;
}

// Each shell animation leads to the next. A spiky whipped while its shell
// opens stays dying even if that animation ends in the same step.
void obj_spiky::animation_end() {
  if (states != state_attack) return;
  if (sprite_index == roll_in_) {
    sp_attack = rolling_;
    play_unless_playing("sd_spiky_roll");
  } else if (sprite_index == rolling_) {
    sp_attack = roll_out_;
  } else if (sprite_index == roll_out_) {
    states = state_patrol;
    vx = image_xscale > 0 ? 1 : -1;
    timer[3] = attack_alarm;
    play_breaks_sound = 1;
  }
}

void obj_spiky::handler(int n) {
  if (n == 2) {
    timer[3] = -1;
    stop_if_playing("sd_spiky_roll_into_shell");
    whip();
  } else if (n == 6) {
    // Its own activation: the state is left as it is.
    can_apply_damage = 1;
    vx = facing == 1 ? 1 : -1;
    sprite_index = sp_walk;
    avoid_ledges = 1;
    timer[3] = attack_alarm;
    activate = 0;
  }
}

}  // namespace gemlash
