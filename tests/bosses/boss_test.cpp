// The boss frame and the giant jellyfish in a tiny arena: the health bar's
// frozen fill-up and the start signal, the 5-step immunity, twenty hits to
// the death, the unlock written into the current slot, the hero's victory
// walk, the electrified frames, the summons and the last hit's clean-up.
#include <gtest/gtest.h>

#include <set>

#include "bosses/boss_fixture.hpp"
#include "game/bosses/boss_jellyfish.hpp"
#include "game/bosses/health_bars.hpp"
#include "game/enemies/effects.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using namespace gemlash;

// 24 cells wide: the hero on the floor at column 4.
const std::vector<std::string> kArena = {
    "........................", "........................", "........................",
    "........................", "........................", "........................",
    "........................", "........................", "........................",
    "........................", "........................", "........................",
    "....P...................", "########################"};

struct Arena {
  Room s{kArena};
  obj_jelly_healthbar_fill_up* bar;
  obj_boss_jellyfish* boss;
  Arena() {
    bar = s.game().create<obj_jelly_healthbar_fill_up>(370, 12);
    boss = s.game().create<obj_boss_jellyfish>(192, 80);
  }
  // The fill-up: a point every 2 steps from the second.
  void fill() { s.step(41); }
  // A whip area over the boss for this step.
  void lash() {
    s.game().create<obj_whip_mask>(boss->x - 24, boss->y)->image_xscale = 1;
    s.step();
  }
  std::string saves() { return saves_text(s); }
};

TEST(BossBar, FreezesPlayFillsOnePointEveryTwoStepsThenStartsTheBoss) {
  Arena a;
  EXPECT_EQ(a.s.global().frozen, 1);
  EXPECT_EQ(a.bar->x, 370 + 384 - 24 * 16);  // its GUI place, from the room's right edge
  EXPECT_EQ(a.s.global().jelly_health, 20);
  int most = 0;
  for (int i = 1; i <= 40; ++i) {
    a.s.step();
    most = std::max(most, a.bar->boss_health);
    ASSERT_EQ(a.s.global().frozen, 1) << "step " << i;
    ASSERT_EQ(a.boss->time_elapsed, 0) << "the boss moved along its path, step " << i;
  }
  EXPECT_EQ(a.bar->boss_health, 19);
  EXPECT_EQ(a.s.sound_count("sd_spiko_health_bar_filling_up"), 1);
  a.s.step();
  EXPECT_EQ(a.bar->boss_health, 20);
  EXPECT_EQ(a.bar->count_life, 1);
  EXPECT_EQ(a.s.global().frozen, 0);
  // Set among the timers, after the bar's turn and before the boss's: it has
  // counted once in this very step.
  EXPECT_EQ(a.boss->timer[2], 60 - 1);
  a.s.step(200);
  EXPECT_EQ(a.bar->boss_health, 20);  // never past the boss's health
  EXPECT_GT(a.boss->time_elapsed, 0);
}

// What replays and dumps see of a boss: the enemy's fields, the frame's and
// its own.
TEST(Boss, ItsFieldsIncludeTheFramesAndTheEnemysOwn) {
  struct Names : engine::FieldVisitor {
    std::set<std::string> seen;
    void visit(std::string_view n, double&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, int&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, bool&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, std::string&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, engine::Sprite&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, engine::Sound&) override { seen.insert(std::string(n)); }
    void visit(std::string_view n, engine::InstanceId&) override { seen.insert(std::string(n)); }
  } names;
  Arena a;
  a.boss->visit_fields(names);
  for (const char* f : {"states", "can_apply_damage", "can_get_hit", "flash", "wait_time",
                        "spit_count", "start_x", "time_elapsed"})
    EXPECT_TRUE(names.seen.count(f)) << f;
}

TEST(BossBar, AfterTheFillItShowsTheHealthGlobal) {
  Arena a;
  a.fill();
  a.s.global().jelly_health = 13;
  a.s.step();
  EXPECT_EQ(a.bar->boss_health, 13);
}

TEST(Boss, AWhipHeldOverItLandsOnceEveryFiveSteps) {
  Arena a;
  a.fill();
  a.boss->timer[2] = -1;  // no attacks: only the whip matters here
  std::string landed;
  for (int i = 0; i < 16; ++i) {
    const double before = a.s.global().jelly_health;
    a.lash();
    landed += a.s.global().jelly_health < before ? 'x' : '.';
    if (i == 1) EXPECT_EQ(a.boss->can_get_hit, 0);
  }
  EXPECT_EQ(landed, "x....x....x....x");
  EXPECT_EQ(a.s.global().jelly_health, 16);
}

TEST(Boss, AHitFlashesItForTheImmunityWindow) {
  Arena a;
  a.fill();
  a.boss->timer[2] = -1;
  a.lash();
  std::string flash;
  for (int i = 0; i < 8; ++i) {
    a.s.step();
    flash += a.boss->flash ? '*' : '.';
  }
  EXPECT_EQ(flash, "**......");  // on and off every 2 steps, off for good after 5
}

// Twenty landing hits; then the death animation removes it, the forest is
// written into the current slot, and the hero walks to the middle.
TEST(Boss, TwentyHitsDefeatItAndItsDefeatUnlocksTheForestInTheCurrentSlotOnce) {
  Arena a;
  a.s.global().file = 2;
  a.fill();
  a.boss->timer[2] = -1;
  int hits = 0;
  while (a.boss->states != 3 && hits < 25) {
    a.lash();
    a.s.step(4);
    ++hits;
  }
  EXPECT_EQ(hits, 20);
  EXPECT_EQ(a.s.global().jelly_health, 0);
  EXPECT_EQ(a.boss->can_apply_damage, 0);
  EXPECT_EQ(a.boss->sprite_index, engine::sprite("sp_giant_jellyfish_die"));
  // Further hits do nothing.
  a.lash();
  EXPECT_EQ(a.s.global().jelly_health, 0);
  EXPECT_EQ(a.saves(), "");
  int steps = 0, early_sounds = 0;
  const engine::InstanceId boss = a.boss->id();
  while (a.s.exists(boss) && steps < 100) {
    if (a.boss->image_index < 3) early_sounds += a.s.sound_count("sd_die");
    a.s.step(), ++steps;
  }
  EXPECT_EQ(steps, 40 - 6);  // 10 frames at 0.25, less the steps since the last hit
  EXPECT_EQ(early_sounds, 0);
  EXPECT_GE(a.s.sound_count("sd_die"), 1);
  EXPECT_EQ(a.s.hero()->states, a.s.hero()->st_victory);
  expect_unlock_written_once(a.s, 2, "forest", "desert");
}

TEST(Boss, ItsDefeatWritesNothingWithoutASlotAndStillWritesWithoutAHero) {
  struct Case {
    int file;
    bool hero;
    bool written;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
    SCOPED_TRACE(c.file);
    Arena a;
    a.s.global().file = c.file;
    if (!c.hero) a.s.hero()->instance_destroy();
    a.s.global().jelly_health = 1;
    a.boss->handler(2);
    a.boss->handler(4);
    EXPECT_EQ(a.saves().find("forest") != std::string::npos, c.written);
  }
}

TEST(Boss, ElectrifiedTheWhipHurtsItOnFrameNineAndShocksTheHeroFromFrameTen) {
  struct Case {
    double frame;
    bool shocks;
  };
  for (const Case c : {Case{9, false}, Case{10, true}, Case{17, true}}) {
    SCOPED_TRACE(c.frame);
    Arena a;
    a.fill();
    a.boss->timer[2] = -1;
    a.boss->timer_event(3);
    ASSERT_EQ(a.boss->states, a.boss->state_electrified);
    a.boss->image_index = c.frame;
    a.boss->image_speed = 0;
    a.s.hero()->invencible = 0;
    a.lash();
    EXPECT_EQ(a.s.global().jelly_health, c.shocks ? 20 : 19);
    EXPECT_EQ(a.s.hero()->invencible, c.shocks ? 1 : 0);
    if (c.shocks) {
      EXPECT_EQ(a.s.hero()->timer[1], 90);
      EXPECT_EQ(a.s.sound_count("sd_shock"), 1);
    }
  }
}

TEST(Boss, SummonsAPairOfYoungOnlyBelowTwelveAndOnlyWhileNoneLives) {
  struct Case {
    double health;
    int young;
  };
  for (const Case c : {Case{12, 0}, Case{11, 2}}) {
    SCOPED_TRACE(c.health);
    Arena a;
    a.fill();
    a.s.global().jelly_health = c.health;
    a.boss->timer_event(11);
    EXPECT_EQ(a.s.count<obj_jellyfish_spawn>(), c.young);
    for (auto* y : a.s.game().all<obj_jellyfish_spawn>()) {
      const double d = engine::point_distance(a.boss->x, a.boss->y, y->x, y->y);
      EXPECT_GE(d, 30 - 1e-9);
      EXPECT_LT(d, 60);
    }
    a.boss->timer_event(11);  // a pair lives already
    EXPECT_EQ(a.s.count<obj_jellyfish_spawn>(), c.young);
    EXPECT_EQ(a.s.sound_count("sd_spawn"), c.young ? 1 : 0);
  }
}

TEST(Boss, TheLastHitBurstsEveryBubbleAtOnceAndTheYoungOneStepLater) {
  Arena a;
  a.fill();
  a.s.global().jelly_health = 1;
  a.s.game().create<obj_boss_jellyfish_bubble>(100, 60);
  a.s.game().create<obj_boss_jellyfish_bubble>(150, 60);
  a.s.game().create<obj_jellyfish_spawn>(100, 100);
  a.boss->handler(2);
  EXPECT_EQ(a.s.count<obj_boss_jellyfish_bubble>(), 0);
  EXPECT_EQ(a.s.count<obj_small_spuff>(), 2);
  EXPECT_EQ(a.s.count<obj_jellyfish_spawn>(), 1);
  a.s.step();
  EXPECT_EQ(a.s.count<obj_jellyfish_spawn>(), 0);
}

TEST(Boss, SpitsTwoBubblesSixtyStepsAfterTheBarThenWaitsThreeSeconds) {
  Arena a;
  a.fill();
  int first = -1;
  for (int i = 1; i <= 200 && a.s.count<obj_boss_jellyfish_bubble>() < 2; ++i) {
    a.s.step();
    if (first < 0 && a.s.count<obj_boss_jellyfish_bubble>() == 1) first = i;
  }
  // 60 steps from the signal (one already counted in the fill's last step),
  // then one spit animation of 8 frames at 0.25 per bubble.
  EXPECT_EQ(first, 60 - 1 + 32 - 1);
  EXPECT_EQ(a.s.count<obj_boss_jellyfish_bubble>(), 2);
  EXPECT_EQ(a.boss->states, a.boss->state_idle);
  EXPECT_EQ(a.boss->timer[11], 180);
  for (auto* b : a.s.game().all<obj_boss_jellyfish_bubble>()) {
    EXPECT_NE(b->vx, 0);
    EXPECT_LE(std::abs(b->vx), 4);
  }
}

TEST(JellyfishSpawn, AWhipWhileItAppearsShowsOnlyStarsAndOneWhileChargedShocksTheHero) {
  Arena a;
  a.fill();
  auto* y = a.s.game().create<obj_jellyfish_spawn>(120, 150);
  a.s.game().create<obj_whip_mask>(y->x - 24, y->y);
  a.s.step();
  EXPECT_EQ(y->states, y->state_appear);
  EXPECT_GE(a.s.count<obj_visual_effect_hit_star>(), 2);
  a.s.step(10);
  ASSERT_EQ(y->states, y->state_chase);
  y->timer_event(3);
  ASSERT_EQ(y->states, y->state_electrified);
  a.s.hero()->invencible = 0;
  a.s.game().create<obj_whip_mask>(y->x - 24, y->y);
  a.s.step();
  EXPECT_EQ(a.s.hero()->invencible, 1);
  EXPECT_EQ(y->states, y->state_electrified);
}

}  // namespace
}  // namespace enemy_test
