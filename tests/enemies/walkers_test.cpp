// The walkers' own ways: the electro's charge clock and shocks, the spiky's
// shell roll, and which of them can be stomped.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.hpp"
#include "game/enemies/effects.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using gemlash::obj_electro;
using gemlash::obj_furry;
using gemlash::obj_hermit_crab2;
using gemlash::obj_minion;
using gemlash::obj_player;
using gemlash::obj_spiky;
using gemlash::obj_whip_mask;

// Floor on row 5 (its top at y 80); the hero stands at column 9 (x 152).
const std::vector<std::string> kFlat = {
    "..............................", "..............................",
    "..............................", "..............................",
    ".........P....................", "##############################"};

void lash(Room& s, double x, double y, double xscale) {
  s.game().create<obj_whip_mask>(x, y)->image_xscale = xscale;
}

// Steps until the electro starts charging; returns the steps taken.
int steps_until_charging(Room& s, obj_electro* e, int limit) {
  for (int i = 1; i <= limit; ++i) {
    s.step();
    if (e->states == e->state_attack) return i;
  }
  return -1;
}

TEST(Electro, ChargesSixtyStepsAfterActivationForItsAnimationThenWalksOn) {
  Room s(kFlat);
  auto* e = s.walker<obj_electro>(20, 5, -1);
  EXPECT_EQ(steps_until_charging(s, e, 100), 60);
  EXPECT_EQ(s.sound_count("sd_electro_attack"), 1);
  EXPECT_EQ(e->vx, 0);
  EXPECT_EQ(e->sprite_index, engine::sprite("sp_electro_attack"));
  const double x0 = e->x;
  int charged = 1;
  while (e->states == e->state_attack && charged < 100) s.step(), ++charged;
  EXPECT_EQ(charged, 24);  // 12 frames at 0.5
  EXPECT_EQ(e->x, x0);
  EXPECT_EQ(e->vx, -1);  // walks on the way it faces
  // The clock kept running through the charge: 36 steps of walking, and it
  // charges again on the 37th.
  EXPECT_EQ(steps_until_charging(s, e, 100), 60 - 24 + 1);
}

TEST(Electro, TheClockStandsStillWhileStunnedAndRestartsSixtyStepsAfterWaking) {
  Room s(kFlat);
  auto* e = s.walker<obj_electro>(20, 5, -1);
  s.step(30);
  s.remove_hero();  // no hero to bounce
  e->handler(0);
  EXPECT_EQ(e->timer[3], -1);
  int woke = -1;
  for (int i = 1; i <= 90; ++i) {
    s.step();
    ASSERT_NE(e->states, e->state_attack) << "charged while stunned, step " << i;
    if (woke < 0 && e->states == e->state_patrol) woke = i;
  }
  EXPECT_EQ(woke, 90);
  EXPECT_EQ(steps_until_charging(s, e, 100), 60);
}

// With a clock shorter than its charge, the clock fires while it charges:
// nothing happens, and it never charges again until it is woken.
TEST(Electro, AClockFiringWhileChargingStopsTheClock) {
  Room s(kFlat);
  auto* e = s.walker<obj_electro>(20, 5, -1);
  e->attack_alarm = 10;
  ASSERT_EQ(steps_until_charging(s, e, 100), 60);
  s.step(30);
  EXPECT_EQ(e->states, e->state_patrol);
  EXPECT_EQ(e->timer[3], -1);
  EXPECT_EQ(steps_until_charging(s, e, 200), -1);
  s.remove_hero();
  e->handler(0);
  e->handler(1);
  EXPECT_EQ(steps_until_charging(s, e, 20), 10);
}

// The hero at column 9 whips a charging electro 24 px to its right, or
// drops onto it from above.
TEST(Electro, ChargedItShocksTheHeroThroughTheWhipAndTheStomp) {
  struct Case {
    const char* what;
    bool stomp;
    int hurt_steps;
    double vy;
    double vx;
  };
  const Case cases[] = {
      {"whip", false, 90, -5, -3},
      {"stomp", true, 30, -7, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s(kFlat);
    obj_player* hero = s.hero();
    auto* e = s.walker<obj_electro>(9, 5);
    e->x = hero->x + 24;
    e->timer_event(3);  // the clock fires: it charges
    s.step();
    ASSERT_EQ(e->states, e->state_attack);
    if (c.stomp) {
      // A little left of its middle, its feet 2 px above it, falling.
      s.place_hero(e->x - 3, e->y - 19);
      hero->vy = 3;
    } else {
      lash(s, hero->x, hero->y, 1);
    }
    s.step();
    EXPECT_EQ(s.global().life, 4);
    EXPECT_EQ(s.sound_count("sd_shock"), 1);
    EXPECT_EQ(s.sound_count("sd_player_hurt"), 0);
    EXPECT_EQ(s.sound_count("sd_stomp"), 0);
    EXPECT_EQ(hero->hurt, 1);
    EXPECT_EQ(hero->timer[1], c.hurt_steps);
    EXPECT_EQ(hero->vy, c.vy);                // thrown off, no -10 bounce
    EXPECT_NEAR(hero->vx, c.vx, 0.1 + 1e-9);  // the hurt state already braked it once
    // The electro is untouched.
    EXPECT_EQ(e->states, e->state_attack);
    EXPECT_EQ(e->can_apply_damage, 1);
    EXPECT_EQ(s.sound_count("sd_hit"), 0);
  }
}

TEST(Electro, WalkingItIsWhippedAndStompedLikeAnyWalker) {
  Room s(kFlat);
  auto* whipped = s.walker<obj_electro>(12, 5);
  auto* stomped = s.walker<obj_electro>(20, 5);
  lash(s, whipped->x - 20, whipped->y, 1);
  stomped->handler(0);
  s.step();
  EXPECT_EQ(whipped->states, whipped->state_die);
  EXPECT_EQ(whipped->timer[3], -1);
  EXPECT_EQ(stomped->states, stomped->state_stunned);
  EXPECT_EQ(s.global().life, 5);
}

// A spiky in the middle of its roll, held at one frame of one shell sprite,
// whipped from the left.
TEST(Spiky, TheShellHoldsExceptWhileItOpensOrCloses) {
  struct Case {
    const char* sprite;
    int frame;
    bool killed;
  };
  const Case cases[] = {
      {"sp_spiky_roll_in", 0, true},   {"sp_spiky_roll_in", 1, true},
      {"sp_spiky_roll_in", 2, false},  {"sp_spiky_roll_in", 3, false},
      {"sp_spiky_rolling", 0, false},  {"sp_spiky_rolling", 15, false},
      {"sp_spiky_roll_out", 0, false}, {"sp_spiky_roll_out", 4, false},
      {"sp_spiky_roll_out", 5, true},  {"sp_spiky_roll_out", 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " frame " + std::to_string(c.frame));
    Room s(kFlat);
    auto* k = s.walker<obj_spiky>(14, 5);
    k->states = k->state_attack;
    k->sp_attack = engine::sprite(c.sprite);
    k->sprite_index = k->sp_attack;
    k->image_index = c.frame + 0.25;
    k->sp_attack_speed = 0;
    lash(s, k->x - 20, k->y, 1);
    s.step();
    EXPECT_EQ(k->states == k->state_die, c.killed);
    EXPECT_EQ(s.sound_count("sd_hit"), c.killed ? 1 : 0);
    EXPECT_EQ(s.sound_count("sd_spiky_shell_hit"), c.killed ? 0 : 1);
    EXPECT_EQ(s.count<gemlash::obj_visual_effect_hit_star>(), 0);  // none off the shell
    if (c.killed) {
      EXPECT_EQ(k->vx, 4);
    }
  }
}

// Walks 59 steps and curls up on the 60th after its activation (8 steps:
// 4 frames at 0.5), rolls at 2 px per step (32 steps: 16 frames), uncurls
// (14 steps: 7 frames) and walks on with its clock set again.
TEST(Spiky, RollsForOneTurnOfItsAnimationOnAClock) {
  Room s(kFlat);
  auto* k = s.walker<obj_spiky>(20, 5);
  const engine::Sprite roll_in = engine::sprite("sp_spiky_roll_in");
  const engine::Sprite rolling = engine::sprite("sp_spiky_rolling");
  const engine::Sprite roll_out = engine::sprite("sp_spiky_roll_out");
  int walk = 0, curl = 0, roll = 0, uncurl = 0;
  double roll_speed = 0;
  for (int i = 0; i < 59 + 8 + 32 + 14; ++i) {
    s.step();
    if (k->sprite_index == k->sp_walk) ++walk;
    if (k->sprite_index == roll_in) ++curl;
    if (k->sprite_index == roll_out) ++uncurl;
    if (k->sprite_index == rolling) ++roll, roll_speed = std::max(roll_speed, std::fabs(k->vx));
  }
  EXPECT_EQ(walk, 59);
  EXPECT_EQ(curl, 8);
  EXPECT_EQ(roll, 32);
  EXPECT_EQ(uncurl, 14);
  EXPECT_EQ(roll_speed, 2);
  EXPECT_EQ(k->states, k->state_patrol);
  EXPECT_EQ(std::fabs(k->vx), 1);
  EXPECT_EQ(k->timer[3], 60);
  EXPECT_EQ(s.sound_count("sd_spiky_roll_into_shell"), 1);
  EXPECT_EQ(s.sound_count("sd_spiky_roll"), 1);
  EXPECT_EQ(s.sound_count("sd_spiky_break"), 1);
}

TEST(Spiky, RollingTowardALedgeItTurnsBack) {
  Room s({"..............................", "..............................",
          "..............................", "..........#####...............",
          "..............................", "P.............................",
          "##############################"});
  auto* k = s.walker<obj_spiky>(13, 3);
  k->timer[3] = 1;
  const double y0 = k->y;
  int turns = 0;
  double last_vx = k->vx;
  for (int i = 0; i < 60; ++i) {
    s.step();
    EXPECT_EQ(k->y, y0);
    if (k->vx * last_vx < 0 && k->sprite_index == engine::sprite("sp_spiky_rolling")) ++turns;
    if (k->vx != 0) last_vx = k->vx;
  }
  EXPECT_GE(turns, 1);
}

// Whipped on the roll-out's last open frame, as that animation ends.
TEST(Spiky, WhippedAsItsShellOpensItStaysDying) {
  Room s(kFlat);
  auto* k = s.walker<obj_spiky>(14, 5);
  k->states = k->state_attack;
  k->sp_attack = engine::sprite("sp_spiky_roll_out");
  k->sprite_index = k->sp_attack;
  k->image_index = 6.75;
  lash(s, k->x - 20, k->y, 1);
  s.step();
  EXPECT_EQ(k->states, k->state_die);
  EXPECT_EQ(k->timer[3], -1);
  s.step();
  EXPECT_EQ(k->sprite_index, k->sp_hurt);
  s.step(8);
  EXPECT_TRUE(k->exists());
  const engine::InstanceId id = k->id();
  s.step();
  EXPECT_FALSE(s.exists(id));
}

// Which walkers the hero can stomp: the spiky's spikes hurt instead.
TEST(Walkers, AllButTheSpikyAreStomped) {
  struct Case {
    const char* what;
    int kind;
    bool stomped;
  };
  const Case cases[] = {
      {"minion", 0, true},  {"hermit crab", 1, true}, {"furry", 2, true},
      {"electro", 3, true}, {"spiky", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s(kFlat);
    gemlash::obj_enemy_parent* e = nullptr;
    switch (c.kind) {
      case 0:
        e = s.walker<obj_minion>(14, 5);
        break;
      case 1:
        e = s.walker<obj_hermit_crab2>(14, 5);
        break;
      case 2:
        e = s.walker<obj_furry>(14, 5);
        break;
      case 3:
        e = s.walker<obj_electro>(14, 5);
        break;
      default:
        e = s.walker<obj_spiky>(14, 5);
        break;
    }
    e->vx = 0;
    s.place_hero(e->x, e->y - 30);
    s.hero()->vy = 4;
    s.step(4);
    EXPECT_EQ(e->states == e->state_stunned, c.stomped);
    EXPECT_EQ(s.global().life, c.stomped ? 5 : 4);
    EXPECT_EQ(s.sound_count("sd_stomp"), c.stomped ? 1 : 0);
  }
}

}  // namespace
}  // namespace enemy_test
