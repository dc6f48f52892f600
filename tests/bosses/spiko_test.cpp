// Spiko in a tiny arena: its roll, crash, shake and three fireballs; the
// rocks its crashes drop from 15 health down and the small spikies they
// hatch; the shell that turns the whip away and still opens the immunity
// window; twenty hits, the silent last one, and the desert written into the
// current slot once; a ledge that turns it round without a crash.
#include <gtest/gtest.h>

#include "bosses/boss_fixture.hpp"
#include "game/bosses/boss_spiko.hpp"
#include "game/bosses/health_bars.hpp"
#include "game/camera/obj_screenshake.hpp"
#include "game/enemies/effects.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using namespace gemlash;

// 24 cells wide, walls at both ends, open to the sky between them; the
// floor's top at y 208, the hero at column 4.
const std::vector<std::string> kArena = {
    "#......................#", "#......................#", "#......................#",
    "#......................#", "#......................#", "#......................#",
    "#......................#", "#......................#", "#......................#",
    "#......................#", "#......................#", "#......................#",
    "#...P..................#", "########################"};

constexpr double kFloor = 208;

struct Arena {
  Room s;
  obj_spiko_healthbar_fill_up* bar = nullptr;
  obj_spiko* boss;
  explicit Arena(bool with_bar = true, std::vector<std::string> rows = kArena)
      : s(std::move(rows)) {
    if (with_bar) bar = s.game().create<obj_spiko_healthbar_fill_up>(370, 12);
    boss = s.game().create<obj_spiko>(192, kFloor - 24);
  }
  void fill() { s.step(41); }
  // A whip area over the boss for the next step.
  void lash() { s.game().create<obj_whip_mask>(boss->x - 30, boss->y + 12)->image_xscale = 1; }
  double health() { return s.global().spiko_health; }
  std::string pose() {
    const Sprite p = boss->sprite_index;
    for (const char* n : {"idle", "spit_fire", "roll_in", "rolling", "hit_wall", "die"})
      if (p == engine::sprite((std::string("sp_spiko_") + n).c_str())) return n;
    return "?";
  }
  std::string saves() { return saves_text(s); }
};

// The bar's signal, 60 steps, then: curl up, roll right at 6 px per step into
// the wall, crash with one shake and bounce back to a stop; turn its back to
// the wall, 30 steps, three fireballs at it from the mouth, 30 steps, and roll
// the other way.
TEST(Spiko, RollsIntoTheWallCrashesWithAShakeThenSpitsThreeFireballs) {
  Arena a;
  a.s.remove_hero();
  a.fill();
  EXPECT_EQ(a.boss->timer[3], 60 - 1);
  std::vector<std::string> poses = {a.pose()};
  std::vector<int> at = {0};
  double fastest = 0;
  int shakes = 0, crash_step = -1, fireballs = 0;
  for (int i = 1; i <= 400 && poses.size() < 8; ++i) {
    const int before = a.s.count<obj_spiko_fireball>();
    a.s.step();
    if (a.pose() != poses.back()) poses.push_back(a.pose()), at.push_back(i);
    fastest = std::max(fastest, std::fabs(a.boss->vx));
    shakes = a.s.count<obj_screenshake>() > 0 && crash_step < 0 ? 1 : shakes;
    if (a.pose() == "hit_wall" && crash_step < 0) {
      crash_step = i;
      EXPECT_GE(a.boss->bbox_right(), 23 * 16 - 2);  // at the right wall
      EXPECT_EQ(a.boss->vx, -4.5);                   // bounced back, slowing by 1.5
    }
    if (a.s.count<obj_spiko_fireball>() > before) {
      ++fireballs;
      auto* f = a.s.game().all<obj_spiko_fireball>().back();
      EXPECT_EQ(f->hspeed, -5);
      EXPECT_EQ(f->image_xscale, -1);
      EXPECT_EQ(f->x - f->hspeed, a.boss->x - 27);
      EXPECT_EQ(f->y, a.boss->y + 16);
    }
  }
  EXPECT_EQ(poses, (std::vector<std::string>{"idle", "roll_in", "rolling", "hit_wall", "idle",
                                             "spit_fire", "idle", "roll_in"}));
  // A timer's handler runs before the step it fires in, which already shows
  // the next pose: 60 steps of signal (one counted in the bar's last step),
  // 30 of pause after each attack.
  EXPECT_EQ(at[1], 59);
  EXPECT_EQ(at[2] - at[1], 16);  // 8 frames of curling up
  EXPECT_EQ(at[4] - at[3], 16);  // 8 frames of crash
  EXPECT_EQ(at[5] - at[4], 29);
  EXPECT_EQ(at[6] - at[5], 3 * 24);  // three spits of 12 frames
  EXPECT_EQ(at[7] - at[6], 29);
  EXPECT_EQ(fastest, 6);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(fireballs, 3);
  EXPECT_EQ(a.boss->vx, 0);
  EXPECT_EQ(a.boss->image_xscale, -1);  // this roll goes left
  EXPECT_EQ(a.s.sound_count("sd_spiko_wall_crash"), 1);
  EXPECT_EQ(a.s.sound_count("sd_spiko_roll"), 1);
  EXPECT_EQ(a.s.count<obj_spiko_rock>(), 0);  // at 20 health a crash drops nothing
}

// A crash at 15 health or less drops two rocks; each bounces once and
// hatches one small spiky where it lands the second time.
TEST(Spiko, CrashesFromFifteenHealthDropRocksThatHatchOneSpikyEach) {
  for (const double health : {16.0, 15.0}) {
    SCOPED_TRACE(health);
    Arena a;
    a.s.remove_hero();
    a.fill();
    a.s.global().spiko_health = health;
    int guard = 0;
    while (a.pose() != "hit_wall" && ++guard < 300) a.s.step();
    if (health > 15) {
      EXPECT_EQ(a.s.count<obj_spiko_rock>(), 0);
      continue;
    }
    auto rocks = a.s.game().all<obj_spiko_rock>();
    ASSERT_EQ(rocks.size(), 2u);
    EXPECT_EQ(rocks[0]->x, 152);
    EXPECT_EQ(rocks[1]->x, 232);
    const engine::InstanceId first = rocks[0]->id();
    std::string story;
    int spikies = 0;
    for (int i = 0; i < 90 && a.s.exists(first); ++i) {
      a.s.step();
      auto* r = a.s.game().find<obj_spiko_rock>(first);
      if (r && r->bounce == 0 && story.empty()) story += "bounce ";
      if (a.s.count<obj_spiko_spiky>() > spikies) {
        spikies = a.s.count<obj_spiko_spiky>();
        story += "spiky ";
      }
    }
    EXPECT_FALSE(a.s.exists(first));
    EXPECT_EQ(story, "bounce spiky ");
    EXPECT_EQ(a.s.count<obj_spiko_rock>(), 0);
    a.s.step();  // the hatched spikies' first step
    ASSERT_EQ(a.s.count<obj_spiko_spiky>(), 2);
    for (auto* sp : a.s.game().all<obj_spiko_spiky>()) {
      EXPECT_EQ(sp->bbox_bottom(), kFloor - 1);  // standing where its rock landed
      EXPECT_EQ(std::fabs(sp->vx), 1);           // and walking
    }
  }
}

// The whip lands on its body, its crash and the first four curling frames;
// the closed shell turns it away with a clink. Either way the next 5 steps
// are safe: a swing right after a glance does nothing.
TEST(Spiko, TheShellTurnsTheWhipAwayAndStillOpensTheImmunityWindow) {
  struct Case {
    const char* sprite;
    int state;
    double frame;
    bool lands;
  };
  for (const Case c :
       {Case{"sp_spiko_idle", 1, 0, true}, Case{"sp_spiko_spit_fire", 3, 5, true},
        Case{"sp_spiko_hit_wall", 2, 2, true}, Case{"sp_spiko_roll_in", 2, 3, true},
        Case{"sp_spiko_roll_in", 2, 4, false}, Case{"sp_spiko_rolling", 2, 0, false}}) {
    SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.frame));
    Arena a;
    a.s.remove_hero();
    a.fill();
    a.boss->timer[3] = -1;
    a.boss->states = c.state;
    a.boss->sp_attack = a.boss->sprite_index = engine::sprite(c.sprite);
    a.boss->image_index = c.frame;
    a.boss->set_attack_speed = 0;
    a.lash();
    a.s.step();
    EXPECT_EQ(a.health(), c.lands ? 19 : 20);
    EXPECT_EQ(a.s.sound_count("sd_spiko_shell_hit"), c.lands ? 0 : 1);
    EXPECT_EQ(a.boss->can_get_hit, 0);
    // Open to the whip now, swung at every step.
    a.boss->states = 1;
    std::string landed;
    for (int i = 0; i < 6; ++i) {
      const double before = a.health();
      a.lash();
      a.s.step();
      landed += a.health() < before ? 'x' : '.';
    }
    EXPECT_EQ(landed, "....x.");
  }
}

// Twenty hits 20 steps apart: nineteen flash and sound, the last is silent
// and does not flash; the death animation plays the death sound from frame 3
// and ends in its defeat, which writes the desert into slot 3 once, sends
// the hero on his victory walk and clears its small spikies and rocks.
TEST(Spiko, TwentyHitsDefeatItAndUnlockTheDesertInTheCurrentSlotOnce) {
  Arena a;
  a.s.global().file = 3;
  a.fill();
  a.boss->timer[3] = -1;  // it stays idle
  int hits = 0;
  while (a.boss->states != 4 && hits < 25) {
    const int sounds = a.s.sound_count("sd_hit");
    a.lash();
    a.s.step(2);  // the flash starts a step after the hit
    ++hits;
    const bool last = a.boss->states == 4;
    EXPECT_EQ(a.s.sound_count("sd_hit"), sounds + (last ? 0 : 1));
    EXPECT_EQ(a.boss->flash, last ? 0 : 1);
    a.s.step(18);
  }
  EXPECT_EQ(hits, 20);
  EXPECT_EQ(a.health(), 0);
  EXPECT_EQ(a.boss->can_apply_damage, 0);
  EXPECT_EQ(a.saves(), "");
  // The 19 steps since the last hit showed no flash and no death sound
  // before frame 3.
  EXPECT_EQ(a.boss->flash, 0);
  auto* spiky = a.s.game().create<obj_spiko_spiky>(40, kFloor - 8);
  const engine::InstanceId spiky_id = spiky->id();
  a.s.game().create<obj_spiko_rock>(152, -16);
  int steps = 0, early = 0;
  const engine::InstanceId boss = a.boss->id();  // freed with the step it goes in
  while (a.s.exists(boss) && steps < 100) {
    if (a.boss->image_index < 3) early += a.s.sound_count("sd_die");
    a.s.step(), ++steps;
  }
  EXPECT_EQ(steps + 19, 24);  // 12 frames at 0.5 from the last hit
  EXPECT_EQ(early, 0);
  EXPECT_GE(a.s.sound_count("sd_die"), 1);
  EXPECT_EQ(a.s.hero()->states, a.s.hero()->st_victory);
  EXPECT_EQ(a.s.count<obj_spiko_rock>(), 0);
  a.s.step();
  EXPECT_FALSE(a.s.exists(spiky_id));
  EXPECT_EQ(a.s.count<obj_spuff>(), 0);  // no gems from the boss's minions
  expect_unlock_written_once(a.s, 3, "desert", "forest");
}

// A small spiky dies to one whip hit, or in a step when spiko rolls over
// it, with the squash sound; either way a small puff and no gems.
TEST(SpikoSpiky, TheWhipOrSpikoEndsItInASmallPuffWithoutGems) {
  for (const bool whip : {true, false}) {
    SCOPED_TRACE(whip);
    Arena a(false);
    a.s.remove_hero();
    a.boss->timer[3] = -1;
    auto* sp = a.s.game().create<obj_spiko_spiky>(whip ? 64 : a.boss->x + 20, kFloor - 8);
    const engine::InstanceId id = sp->id();
    if (whip) a.s.game().create<obj_whip_mask>(sp->x - 30, sp->y)->image_xscale = 1;
    a.s.step();
    int steps = 1;
    while (a.s.exists(id) && steps < 30) a.s.step(), ++steps;
    EXPECT_EQ(steps, whip ? 11 : 2);
    EXPECT_EQ(a.s.sound_count("sd_spiky_squash"), whip ? 0 : 1);
    EXPECT_EQ(a.s.sound_count("sd_hit"), whip ? 1 : 0);
    EXPECT_EQ(a.s.count<obj_small_spuff>(), 1);
    a.s.step(40);
    EXPECT_EQ(a.s.count<obj_spuff>(), 0);
    EXPECT_EQ(a.s.count<obj_gem>(), 0);
  }
}

// The floor ends at column 15: rolling right it turns round at the ledge
// without a crash, a shake or rocks, rolls to the left wall and crashes
// there, and afterwards faces away from that wall.
TEST(Spiko, ALedgeTurnsTheRollRoundWithoutACrash) {
  std::vector<std::string> rows = kArena;
  rows[13] = "################........";
  for (auto& r : rows) r[23] = '.';
  Arena a(false, rows);
  a.s.remove_hero();
  a.s.global().spiko_health = 15;
  a.boss->x = 160;
  a.boss->timer[3] = 1;
  double rightmost = 0;
  int guard = 0;
  while (a.pose() != "hit_wall" && ++guard < 300) {
    a.s.step();
    rightmost = std::max(rightmost, a.boss->x);
    ASSERT_TRUE(a.boss->OnGround()) << "fell off at x " << a.boss->x;
  }
  EXPECT_GT(rightmost, 16 * 16);  // it went out over the edge and came back
  EXPECT_LE(a.boss->bbox_left(), 17);
  EXPECT_EQ(a.s.count<obj_screenshake>(), 1);  // only the wall's crash
  EXPECT_EQ(a.s.count<obj_spiko_rock>(), 2);
  a.s.step(16);
  EXPECT_EQ(a.boss->states, 1);
  EXPECT_EQ(a.boss->image_xscale, 1);
}

}  // namespace
}  // namespace enemy_test
