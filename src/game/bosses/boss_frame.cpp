// The shared boss frame: hits, immunity, flashing, death and defeat.
#include "game/bosses/boss_frame.hpp"

#include <cmath>

#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"
#include "game/save/save.hpp"

namespace gemlash {

BossFrame::BossFrame(double Globals::*health, int world) : health_(health), world_(world) {
  plan.treadmill_carry = false;
}

// can_get_hit stays 0 until timer 5 fires, so a whip that overlaps the boss for several steps
// counts once per window.
void BossFrame::boss_whip_test(bool lands) {
  if (can_get_hit != 1 || !lands) return;
  handler(2);
  can_get_hit = 0;
  timer[5] = kImmunity;
}

// Health 3 becomes 2; health 1, or a fraction such as 0.5, starts the dying and ends at 0. The
// first check ignores hits on a boss already at 0, which matters because timer 5 sets can_get_hit
// again even while it dies.
void BossFrame::take_hit() {
  double& h = health();
  if (h <= 0) return;
  play_unless_playing("sd_hit");
  timer[7] = 1;
  if (h <= 1 && states != state_die) {
    start_dying();
    show(sp_die);
  }
  h = std::max(0.0, h - 1);
}

void BossFrame::start_dying() {
  states = state_die;
  can_apply_damage = 0;
  vy = kLastHitHop;
  can_get_hit = 0;
  last_hit();
}

void BossFrame::handler(int n) {
  switch (n) {
    case 2:
      take_hit();
      return;
    case 4:
      instance_destroy();
      return;
    case 6:
      can_apply_damage = 1;
      avoid_ledges = 1;
      activate = 0;
      sprite_index = sp_idle;
      return;
    default:
      return;
  }
}

void BossFrame::dying_step() {
  sprite_index = sp_die;
  vx = 0;
  vy = 0;
  // Tested on each dying step from that frame on; the is_playing check keeps copies from piling
  // up.
  if (image_index >= kDieSoundFrame && !game().audio().is_playing(sd_die))
    PlaySound(sd_die, kPriority, 0);
}

// The flash flips every 2 steps while the immunity lasts. The first firing after it clears the
// flash and does not set the timer again, so the boss is not left lit.
bool BossFrame::frame_timer(int n) {
  if (n == 5) {
    can_get_hit = 1;
    return true;
  }
  if (n == 7) {
    if (can_get_hit == 0) {
      flash = flash == 1 ? 0 : 1;
      timer[7] = kFlashEvery;
    } else {
      flash = 0;
    }
    return true;
  }
  return false;
}

// Destroying the boss here leads on to destroy(), which saves the unlock.
bool BossFrame::death_animation_end() {
  if (states != state_die || sprite_index != sp_die) return false;
  handler(4);
  return true;
}

void BossFrame::show(Sprite s) {
  sprite_index = s;
  image_index = 0;
  if (const engine::SpriteData* d = engine::sprite_info(s)) image_speed = d->speed;
}

void BossFrame::draw() {
  if (flash == 1) engine::shader_set(engine::Shader::hit_boss);
  draw_self();
  if (flash == 1) engine::shader_reset();
}

// The unlock is written even when the hero is gone.
void BossFrame::destroy() {
  remove_own();
  if (world_ > 0)
    SaveLevelUnlock(world_);
  else
    SaveEnding();
  if (auto* hero = engine::instance_first<obj_player>()) hero->handler(15);
}

}  // namespace gemlash
