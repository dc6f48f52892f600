// The electro: a walker that charges itself on a clock (timer 3). While the
// charge lasts it stands still, and the whip or a stomp shocks the hero
// instead of harming it; touching it hurts as always.
#include "game/enemies/walkers.hpp"
#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

obj_electro::obj_electro() {
  set_sprites("sp_electro_walk", "sp_electro_stunned", "sp_electro_hurt");
  sp_attack = engine::sprite("sp_electro_attack");
  sp_hurt_speed = 0.5;
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
  plan.stunned_sets_speed = false;
}

void obj_electro::enemy_states() {
  if (states != state_attack) {
    enemy_general_state_machine();
    return;
  }
  show_attack(sp_attack, sp_attack_speed);
  vx = 0;
}

void obj_electro::enemy_whip() {
  if (states != state_attack) {
    enemy_recieve_damage();
  } else if (place_meeting<obj_whip_mask>(x, y)) {
    shock(kWhipShock);
  }
}

void obj_electro::enemy_step_end() {
  if (global.left_room == 1 && sound_playing("sd_electro_attack"))
    StopSound(engine::sound("sd_electro_attack"));
}

void obj_electro::shock(const HeroHit& hit) {
  auto* hero = engine::instance_first<obj_player>();
  if (hero && hero->invencible == 0) hurt_hero(*hero, hit);
}

// The charge clock only runs while it patrols: fired in any other state it
// stops until the electro wakes.
void obj_electro::timer_event(int n) {
  if (n != 3) {
    obj_bounceoff::timer_event(n);
    return;
  }
  if (states != state_patrol) return;
  states = state_attack;
  restart_sound("sd_electro_attack");
  timer[3] = attack_alarm;
}

void obj_electro::animation_end() {
  if (sprite_index != sp_attack || states != state_attack) return;
  states = state_patrol;
  vx = image_xscale > 0 ? 1 : -1;
}

void obj_electro::handler(int n) {
  switch (n) {
    case 0:
      if (states == state_attack) {
        shock(kStompShock);  // no bounce: the shock throws the hero off
        return;
      }
      stomp();
      timer[3] = -1;
      return;
    case 1:
      wake();
      timer[3] = attack_alarm;
      return;
    case 2:
      timer[3] = -1;
      whip();
      collide_with_enemy = 0;
      return;
    case 5:
      timer[3] = -1;
      knock_out();
      return;
    case 6:
      activation();
      timer[3] = kFirstCharge;
      return;
    default:
      obj_bounceoff::handler(n);
  }
}

}  // namespace gemlash
