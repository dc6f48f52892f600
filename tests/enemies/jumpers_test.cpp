// The forest's jumpers and riders in rooms of a few cells: the fire frog's
// spit rhythm and its hops once woken; the flying furry's leap, glide and
// walk; the furry riding its apple over steps, and the ways they part.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_fixture.hpp"
#include "game/enemies/effects.hpp"
#include "game/enemies/jumpers.hpp"
#include "game/enemies/shooters.hpp"
#include "game/level/terrain.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using namespace gemlash;

// Floor on row 5 (its top at y 80); the hero stands at column 9 (x 152).
const std::vector<std::string> kFlat = {
    "..............................", "..............................",
    "..............................", "..............................",
    ".........P....................", "##############################"};

void lash(Room& s, double x, double y, double xscale = 1) {
  s.game().create<obj_whip_mask>(x, y)->image_xscale = xscale;
}

// ---------------------------------------------------------------- fire frog

// Resting, it spits one flame per attack animation from its mouth, straight
// ahead at 4 px per step; the attacks come attack_alarm steps after each
// other's end, and it never moves.
TEST(FireFrog, SpitsOneFlameStraightAheadEveryAttack) {
  for (const int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    Room s(kFlat);
    s.remove_hero();
    auto* frog = s.walker<obj_fire_frog>(20, 5, facing);
    const double x0 = frog->x;
    std::vector<int> spits;
    for (int i = 1; i <= 200; ++i) {
      const int before = s.count<obj_tiki_flame>();
      s.step();
      if (s.count<obj_tiki_flame>() > before) {
        spits.push_back(i);
        auto* flame = s.game().all<obj_tiki_flame>().back();
        EXPECT_EQ(flame->x - flame->hspeed, x0 + 6 * facing);  // it has flown one step
        EXPECT_EQ(flame->y, frog->y + 4);
        EXPECT_EQ(flame->hspeed, 4 * facing);
        EXPECT_EQ(flame->image_xscale, facing);
      }
      ASSERT_EQ(frog->x, x0);
    }
    // Timer 4 fires in the 30th step, which already shows the attack: 29
    // steps resting, then frame 9 (at 0.5) on the attack's 19th step; each
    // next one after the 24-step attack and 29 more resting.
    ASSERT_EQ(spits.size(), 3u);
    EXPECT_EQ(spits[0], 29 + 19);
    EXPECT_EQ(spits[1] - spits[0], 24 + 29);
    EXPECT_EQ(spits[2] - spits[1], 24 + 29);
    EXPECT_EQ(s.sound_count("sd_frog_spit"), 3);
  }
}

// Stomped and woken, it hops after the hero for good: it crouches, leaps at
// -5 and 2 px per step, lands, and never rests or spits again. It turns to
// the hero only with its feet down.
TEST(FireFrog, WokenItHopsAfterTheHeroAndNeverSpitsAgain) {
  Room s(kFlat);
  auto* frog = s.walker<obj_fire_frog>(25, 5, 1);
  frog->handler(0);
  EXPECT_EQ(frog->states, frog->state_stunned);
  EXPECT_EQ(frog->timer[4], -1);
  s.step(91);
  ASSERT_EQ(frog->states, frog->state_jump);
  const double x0 = frog->x;
  int hops = 0, last_ground_facing = frog->facing;
  bool was_up = false;
  for (int i = 0; i < 160; ++i) {
    if (i == 100) s.place_hero(frog->x + 100, s.feet_y(5));  // now he is behind it
    s.step();
    const bool up = !frog->OnGround();
    if (up && !was_up) {
      ++hops;
      EXPECT_EQ(frog->vx, 2 * frog->facing);
    }
    if (up) {
      EXPECT_EQ(frog->facing, last_ground_facing) << "turned in the air, step " << i;
      EXPECT_TRUE(frog->sprite_index == frog->sp_frog_on_air ||
                  frog->sprite_index == frog->sp_fall);
    } else {
      last_ground_facing = frog->facing;
    }
    was_up = up;
    ASSERT_EQ(frog->states, frog->state_jump);
  }
  EXPECT_GE(hops, 5);
  EXPECT_LT(frog->x, x0 - 40);  // toward the hero at first
  EXPECT_EQ(frog->facing, 1);   // then back toward him
  EXPECT_EQ(s.count<obj_tiki_flame>(), 0);
  EXPECT_EQ(s.sound_count("sd_frog_spit"), 0);
}

// Whipped while it winds up its spit: it dies before frame 9 and spits
// nothing; the puff follows 10 steps later.
TEST(FireFrog, WhippedDuringItsAttackItSpitsNothing) {
  Room s(kFlat);
  s.remove_hero();
  auto* frog = s.walker<obj_fire_frog>(20, 5, 1);
  s.step(35);
  ASSERT_EQ(frog->states, frog->state_attack);
  lash(s, frog->x - 24, frog->y);
  s.step();
  EXPECT_EQ(frog->states, frog->state_die);
  EXPECT_EQ(frog->timer[4], -1);
  s.step(30);
  EXPECT_EQ(s.count<obj_tiki_flame>(), 0);
  EXPECT_EQ(s.count<obj_fire_frog>(), 0);
}

// ---------------------------------------------------------------- flying furry

// It leaps once the hero is more than 64 px ahead of it and within 80 px of
// its box; never toward a hero behind it.
TEST(FlyingFurry, LeapsOnlyAtAHeroALittleWayAhead) {
  struct Case {
    int facing;
    double hero_dx;  // hero x - furry x
    bool leaps;
  };
  for (const Case c : {Case{1, 70, true}, Case{-1, -70, true}, Case{1, 60, false},
                       Case{1, 90, false}, Case{-1, 70, false}, Case{1, -70, false}}) {
    SCOPED_TRACE(c.hero_dx * c.facing);
    Room s(kFlat);
    auto* f = s.add<obj_flying_furry>(15, 5, c.facing);
    f->handler(6);
    s.place_hero(f->x + c.hero_dx, s.feet_y(5));
    s.step();
    EXPECT_EQ(f->vy == -8, c.leaps);
    EXPECT_EQ(s.sound_count("sd_furry_jump"), c.leaps ? 1 : 0);
    if (!c.leaps) {
      s.step(60);
      EXPECT_EQ(f->jump, 1);
      EXPECT_EQ(f->vx, 0);  // it waits where it is
      continue;
    }
    s.step();  // one step into the leap it glides
    EXPECT_EQ(f->jump, 0);
    EXPECT_EQ(f->vyMax, 2.5);
    EXPECT_EQ(f->vx, 2 * c.facing);
  }
}

// The leap, a glide down at 2 px per step falling at most 2.5, then a walk
// at 1 px per step; it never leaps again.
TEST(FlyingFurry, GlidesDownAndWalksOnWithoutLeapingAgain) {
  Room s(kFlat);
  auto* f = s.add<obj_flying_furry>(15, 5, 1);
  f->handler(6);
  const double x0 = f->x;
  s.place_hero(f->x + 70, s.feet_y(5));
  s.step(2);
  double fastest_fall = 0;
  int air = 0;
  while (!f->OnGround() && air < 100) {
    s.step(), ++air;
    fastest_fall = std::max(fastest_fall, f->vy);
    if (f->vy > 0 && !f->OnGround()) EXPECT_EQ(f->sprite_index, f->sp_glide);
  }
  EXPECT_EQ(fastest_fall, 2.5);
  s.step();
  EXPECT_EQ(f->vx, 1);
  s.step();
  EXPECT_EQ(f->sprite_index, f->sp_walk);
  EXPECT_GT(f->x, x0 + 30);
  s.remove_hero();
  s.game().create<obj_player>(f->x + 70, s.feet_y(5));
  s.step(20);
  EXPECT_EQ(s.sound_count("sd_furry_jump"), 1);
  EXPECT_EQ(f->vx, 1);
}

// Stomped before its leap it stays stunned with the hero right ahead, and
// wakes walking one way or the other.
TEST(FlyingFurry, StunnedItDoesNotLeapAndWakesWalking) {
  Room s(kFlat);
  auto* f = s.add<obj_flying_furry>(15, 5, 1);
  f->handler(6);
  f->handler(0);
  s.place_hero(f->x + 70, s.feet_y(5));
  s.step(30);
  EXPECT_EQ(f->states, f->state_stunned);
  EXPECT_EQ(s.sound_count("sd_furry_jump"), 0);
  s.step(61);
  EXPECT_EQ(f->states, f->state_patrol);
  EXPECT_EQ(std::fabs(f->vx), 1);
  EXPECT_EQ(f->avoid_ledges, 1);
}

// ---------------------------------------------------------------- riders

struct Rider {
  Room s;
  obj_furry_on_apple* furry;
  obj_apple* apple;
  explicit Rider(std::vector<std::string> rows, int col = 15) : s(std::move(rows)) {
    s.remove_hero();
    // Its apple lands on the floor's top at y 80.
    furry = s.game().create<obj_furry_on_apple>(s.cell_x(col), 80 - 23);
    furry->handler(6);
    apple = s.first<obj_apple>();
  }
};

TEST(FurryOnApple, ItsAppleAppearsUnderItAndCarriesItLeftAtTwoPixelsPerStep) {
  Rider r(kFlat);
  ASSERT_NE(r.apple, nullptr);
  EXPECT_EQ(r.apple->my_minion, r.furry->id());
  EXPECT_EQ(r.apple->y, r.furry->bbox_bottom() + 1);
  const double x0 = r.apple->x;
  r.s.step(10);
  EXPECT_EQ(r.apple->x, x0 - 20);
  EXPECT_EQ(r.furry->x, r.apple->x);
  EXPECT_EQ(r.furry->bbox_bottom() + 1, r.apple->bbox_top());
  EXPECT_EQ(r.furry->sprite_index, r.furry->sp_run);
  EXPECT_EQ(r.furry->image_xscale, -1);
}

// A step of up to two pixels it climbs, its rider with it; three turn it.
TEST(FurryOnApple, ClimbsTwoPixelStepsWithItsRiderAndTurnsAtThree) {
  for (const int height : {1, 2, 3}) {
    SCOPED_TRACE(height);
    Rider r(kFlat);
    // A block whose top stands `height` px above the floor, left of the apple.
    r.s.game().create<obj_collision_wall_normal>(r.apple->x - 48, 80 - height);
    r.s.step(22);
    if (height < 3) {
      EXPECT_EQ(r.apple->x, r.s.cell_x(15) - 44);  // on the step, still going left
      EXPECT_EQ(r.apple->bbox_bottom(), 79 - height);
      EXPECT_EQ(r.apple->vx, -2);
    } else {
      EXPECT_EQ(r.apple->vx, 2);
      EXPECT_EQ(r.apple->bbox_bottom(), 79);
    }
    EXPECT_EQ(r.furry->x, r.apple->x);
    EXPECT_EQ(r.furry->bbox_bottom() + 1, r.apple->bbox_top());
  }
}

// Whipping the apple throws the rider off to the left and leaves a small
// puff without gems; whipping the rider kills it as any enemy.
TEST(FurryOnApple, TheWhipOnTheAppleThrowsTheRiderOffAndOnTheRiderKillsIt) {
  {
    Rider r(kFlat);
    r.s.step();
    const double ax = r.apple->x, ay = r.apple->y;
    const engine::InstanceId apple = r.apple->id();
    lash(r.s, ax - 24, ay + 8);  // level with the apple, under the rider
    r.s.step();
    EXPECT_FALSE(r.s.exists(apple));
    EXPECT_EQ(r.furry->grav, 1);
    EXPECT_EQ(r.furry->vx, -1);
    EXPECT_EQ(r.furry->states, r.furry->state_patrol);
    auto* puff = r.s.first<obj_small_spuff>();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->y, ay + 8);
    EXPECT_EQ(r.s.sound_count("sd_hit"), 1);
    r.s.step(40);
    EXPECT_TRUE(r.furry->OnGround());
    EXPECT_EQ(r.furry->sprite_index, r.furry->sp_walk);
    EXPECT_EQ(r.s.count<obj_spuff>(), 0);
    EXPECT_EQ(r.s.count<obj_gem>(), 0);
  }
  {
    Rider r(kFlat);
    r.s.step();
    lash(r.s, r.furry->x - 24, r.apple->y - 6);  // level with the rider only
    r.s.step();
    EXPECT_EQ(r.furry->states, r.furry->state_die);
    EXPECT_EQ(r.furry->grav, 1);
    ASSERT_EQ(r.s.count<obj_apple>(), 1);
    const double x = r.apple->x;
    r.s.step(5);
    EXPECT_EQ(r.apple->x, x - 10);  // rolling on alone
    EXPECT_NE(r.furry->x, r.apple->x);
  }
}

// Swimmable water ends the apple in a puff, deep water in a splash; either
// way the rider is thrown up with its gravity back.
TEST(FurryOnApple, WaterEndsTheAppleAndThrowsTheRiderUp) {
  for (const char water : {'~', 'W'}) {
    SCOPED_TRACE(water);
    std::vector<std::string> rows = kFlat;
    rows[5][10] = rows[5][11] = water;
    Rider r(rows, 14);
    const engine::InstanceId apple = r.apple->id();
    double top = r.furry->y;
    for (int i = 0; i < 40 && r.s.exists(apple); ++i) r.s.step();
    ASSERT_FALSE(r.s.exists(apple));
    EXPECT_EQ(r.furry->grav, 1);
    for (int i = 0; i < 5; ++i) r.s.step(), top = std::min(top, r.furry->y);
    EXPECT_LT(top, 80 - 23 - 5);  // thrown up
    if (water == '~')
      EXPECT_GE(r.s.count<obj_small_spuff>(), 1);
    else
      EXPECT_GE(r.s.count<obj_splash>(), 1);
  }
}

}  // namespace
}  // namespace enemy_test
