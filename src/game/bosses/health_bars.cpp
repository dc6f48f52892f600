// The five health bars and how each starts its boss.
#include "game/bosses/health_bars.hpp"

#include "game/bosses/boss_frame.hpp"

namespace gemlash {

namespace {

// Fills a boss's health bar while play is frozen, then starts the fight by setting one of the
// boss's timers. A bar kind supplies only its BossLink; step keeps timer 1 going, timer_event adds
// the points, and once count_life is 1 step copies the boss's global health instead.
constexpr const char* kFillSound = "sd_spiko_health_bar_filling_up";

// Bars keep a reference to their link, not a copy, so these must outlive every bar.
const HealthBar::BossLink kJelly{"sp_jelly_healthbar",
                                 "sp_jelly_health_fragment",
                                 &Globals::jelly_health,
                                 "obj_boss_jellyfish",
                                 2,
                                 60};
const HealthBar::BossLink kSpiko{
    "sp_spiko_healthbar", "sp_spiko_health_fragment", &Globals::spiko_health, "obj_spiko", 3, 60};
const HealthBar::BossLink kCactus{"sp_cactus_healthbar",
                                  "sp_cactus_health_fragment",
                                  &Globals::cactus_health,
                                  "obj_boss_cactus",
                                  11,
                                  -1};
const HealthBar::BossLink kJack{
    "sp_jack_healthbar", "sp_jack_health_fragment", &Globals::jack_health, "obj_boss_jack", 10, 5};
const HealthBar::BossLink kMage{
    "sp_mage_healthbar", "sp_mage_health_fragment", &Globals::mage_health, "obj_boss_mage", 11, 5};

}  // namespace

HealthBar::HealthBar(const BossLink& link) : link_(link), boss_(link.boss_kind) {
  sprite_index = engine::sprite(link.bar_sprite);
  fragment_sprite = engine::sprite(link.fragment);
}

void HealthBar::create() {
  image_speed = 0;
  timer[0] = kSoundDelay;
  count_life = 0;
  boss_health = 0;
  global.frozen = 1;
  // Keeps the distance to the right edge: at x 390 in a room 400 wide, a 320 wide GUI gives 310,
  // still 10 from the edge.
  x += game().gui_width() - game().room_width();
}

void HealthBar::step() {
  // While filling, the timer is set only when idle; setting it every step would keep it from
  // running out.
  if (count_life == 1)
    boss_health = static_cast<int>(global.*link_.health);
  else if (timer[1] < 0)
    timer[1] = kFillEvery;
}

void HealthBar::timer_event(int n) {
  if (n == 0) {
    PlaySound(engine::sound(kFillSound), kPriority, 0);
    return;
  }
  if (n != 1) return;
  boss_health += 1;
  global.frozen = 1;
  // Tested after the point is added, so even a health of 0 takes one tick to finish.
  if (boss_health < global.*link_.health) return;
  start_boss();
  global.frozen = 0;
  const Sound s = engine::sound(kFillSound);
  if (game().audio().is_playing(s)) StopSound(s);
  count_life = 1;
}

// Without a registered kind or a living instance no signal is sent, yet the caller still unfreezes
// play.
void HealthBar::start_boss() {
  const engine::KindId kind = boss_.get();
  if (kind == engine::kNoKind) return;
  engine::Instance* boss = game().first(kind);
  if (!boss) return;
  int steps = link_.signal_steps;
  if (steps < 0) {
    // A boss not built on BossFrame has no wait_time and gets 1 step.
    const auto* frame = dynamic_cast<BossFrame*>(boss);
    steps = frame ? frame->wait_time : 1;
  }
  boss->timer[link_.signal_timer] = steps;
}

// Full from the right end; it empties from the left.
void HealthBar::draw_gui() {
  engine::draw_sprite(sprite_index, 0, x, y);
  const engine::SpriteData* f = engine::sprite_info(fragment_sprite);
  // With a width of 8 and x at 300, three points land at 300, 292 and 284; without sprite data
  // they all stack at x.
  const double w = f ? f->width : 0;
  for (int i = 1; i <= boss_health; ++i)
    engine::draw_sprite(fragment_sprite, 0, x - (i - 1) * w, y);
}

obj_jelly_healthbar_fill_up::obj_jelly_healthbar_fill_up() : HealthBar(kJelly) {}
obj_spiko_healthbar_fill_up::obj_spiko_healthbar_fill_up() : HealthBar(kSpiko) {}
obj_cactus_healthbar_fill_up::obj_cactus_healthbar_fill_up() : HealthBar(kCactus) {}
obj_jack_healthbar_fill_up::obj_jack_healthbar_fill_up() : HealthBar(kJack) {}
obj_mage_healthbar_fill_up::obj_mage_healthbar_fill_up() : HealthBar(kMage) {}

}  // namespace gemlash
