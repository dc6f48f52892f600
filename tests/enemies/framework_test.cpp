// The enemy framework on the reference walker: contact damage, pixel
// stepping, ledges, the whip, stomps, water, one-way platforms, belts,
// deadly objects, activation and the flying-helmet mover.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/enemy_fixture.hpp"
#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using gemlash::obj_enemy_parent;
using gemlash::obj_furry;
using gemlash::obj_hermit_crab2;
using gemlash::obj_minion;
using gemlash::obj_player;
using gemlash::obj_spuff;
using gemlash::obj_whip_mask;

// Floor on row 5 (its top at y 80); the hero stands at column 9 (x 152).
const std::vector<std::string> kFlat = {"....................", "....................",
                                        "....................", "....................",
                                        ".........P..........", "####################"};

// A whip area for the next step, as the hero's attack would make it.
obj_whip_mask* lash(Room& s, double x, double y, double xscale) {
  auto* w = s.game().create<obj_whip_mask>(x, y);
  w->image_xscale = xscale;
  return w;
}

TEST(EnemyContact, HurtsTheHeroAwayFromItself) {
  struct Case {
    const char* what;
    double dx;  // the minion's x minus the hero's
    double life;
    int invencible;
    int can_apply_damage;
    double life_after;
    double hero_vx;
    int hurt_sounds;
  };
  const Case cases[] = {
      {"from the right: knocked left", 6, 5, 0, 1, 4, -3, 1},
      {"from the left: knocked right", -6, 5, 0, 1, 4, 3, 1},
      {"the last hit plays no hurt sound", 6, 1, 0, 1, 0, 0, 0},
      {"blinking: untouched", 6, 5, 1, 1, 5, 0, 0},
      {"a harmless enemy: untouched", 6, 5, 0, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s(kFlat);
    s.global().life = c.life;
    obj_player* hero = s.hero();
    hero->invencible = c.invencible;
    auto* m = s.add<obj_minion>(9, 5);
    m->x = hero->x + c.dx;
    m->can_apply_damage = c.can_apply_damage;
    s.step();
    EXPECT_EQ(s.global().life, c.life_after);
    EXPECT_EQ(s.sound_count("sd_player_hurt"), c.hurt_sounds);
    if (c.life_after == c.life) {
      EXPECT_EQ(hero->hurt, 0);
      continue;
    }
    EXPECT_EQ(hero->hurt, 1);
    EXPECT_EQ(hero->invencible, 1);
    EXPECT_EQ(hero->flash, 1);
    EXPECT_EQ(hero->timer[1], 30);
    if (c.life_after > 0) {
      EXPECT_EQ(hero->states, obj_player::st_hurt);
      EXPECT_EQ(hero->vx, c.hero_vx);
      EXPECT_EQ(hero->vy, -5);
    } else {
      EXPECT_EQ(hero->states, obj_player::st_dying);
    }
  }
}

TEST(EnemyContact, AHeroLevelWithItIsPushedThreePixelsToARandomSide) {
  std::set<double> pushes;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Room s(kFlat);
    s.game().random().seed_with(seed);
    obj_player* hero = s.hero();
    s.add<obj_minion>(9, 5)->x = hero->x;
    s.step();
    ASSERT_EQ(hero->hurt, 1);
    const double x0 = hero->x;
    s.step();
    pushes.insert(hero->x - x0);
  }
  EXPECT_EQ(pushes, (std::set<double>{-3, 3}));
}

// A walker meets a rise of 1 or 2 pixels (a wall cell raised above the
// floor) at column 8.
TEST(EnemyMovement, ClimbsOnePixelAndTurnsAtTwo) {
  struct Case {
    double rise;
    bool climbs;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.rise);
    Room s({"....................", "....................", "....................",
            "....................", "P...................", "####################"});
    s.game().create<gemlash::obj_collision_wall_normal>(128, 80 - c.rise);
    auto* m = s.walker<obj_minion>(5, 5);
    const double y0 = m->y;
    double max_x = m->x;
    for (int i = 0; i < 50; ++i) {
      s.step();
      max_x = std::max(max_x, m->x);
    }
    if (c.climbs) {
      EXPECT_EQ(m->y, y0 - 1);
      EXPECT_EQ(m->vx, 1);
      EXPECT_EQ(m->x, Room::cell_x(5) + 50);
    } else {
      EXPECT_EQ(m->y, y0);
      EXPECT_EQ(m->vx, -1);
      EXPECT_EQ(max_x, 128 - 6);  // its box (6 px right of x) stops short of the wall
    }
  }
}

// A platform of columns 6 to 11 over an empty room: walkers turn back at
// both ends; a stunned one, pushed off by a stomp, leaves it.
TEST(EnemyMovement, TurnsAtLedgesUnlessStunned) {
  struct Case {
    const char* what;
    int facing;
    bool stunned;
  };
  const Case cases[] = {
      {"walking right", 1, false},
      {"walking left", -1, false},
      {"stunned, pushed right", 1, true},
      {"stunned, pushed left", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s({"....................", "....................", "....................",
            "......######........", "....................", "....................",
            "P...................", "####################"});
    auto* m = s.walker<obj_minion>(c.facing > 0 ? 10 : 7, 3, c.facing);
    const double y0 = m->y;
    if (c.stunned) {
      s.hero()->image_xscale = -c.facing;  // the push goes against the hero's facing
      m->handler(0);
      EXPECT_EQ(m->vx, 4 * c.facing);
    }
    double min_x = m->x, max_x = m->x, max_y = m->y;
    int turns = 0;
    double last_vx = m->vx;
    const engine::InstanceId id = m->id();
    for (int i = 0; i < 60; ++i) {
      s.step();
      if (!s.exists(id)) break;
      min_x = std::min(min_x, m->x), max_x = std::max(max_x, m->x);
      max_y = std::max(max_y, m->y);
      if (m->vx * last_vx < 0) ++turns;
      last_vx = m->vx;
    }
    if (c.stunned) {
      EXPECT_GT(max_y, y0 + 16);  // fell off the end
    } else {
      EXPECT_EQ(max_y, y0);
      EXPECT_GE(turns, 1);
      // The platform covers x 96..191: either way it turns with 4 px of its
      // 12-px box over the drop.
      if (c.facing > 0) {
        EXPECT_EQ(max_x, 190);
      } else {
        EXPECT_EQ(min_x, 98);
      }
    }
  }
}

TEST(EnemyWhip, OneSwingKillsOnceThenAPuffWithStarsAndSound) {
  Room s(kFlat);
  auto* m = s.walker<obj_minion>(12, 5);
  const double x0 = m->x;
  // Four steps of overlap, as the lash frames of one swing give.
  lash(s, x0 - 20, m->y, 1);
  s.step();
  EXPECT_EQ(m->states, m->state_die);
  EXPECT_EQ(m->vx, 4);  // away from the hero
  EXPECT_EQ(m->vy, -6);
  EXPECT_EQ(m->can_apply_damage, 0);
  EXPECT_EQ(m->timer[0], 10);
  EXPECT_EQ(s.count<gemlash::obj_visual_effect_hit_star>(), 2);
  for (auto* star : s.game().all<gemlash::obj_visual_effect_hit_star>()) {
    EXPECT_LE(std::fabs(star->vx), 1);
    EXPECT_EQ(star->vy, -2);  // thrown up; it first moves in the next step
  }
  for (int i = 0; i < 3; ++i) {
    lash(s, m->x - 20, m->y, 1);
    s.step();
  }
  EXPECT_EQ(s.sound_count("sd_hit"), 1);
  EXPECT_EQ(s.count<gemlash::obj_visual_effect_hit_star>(), 2);
  EXPECT_NEAR(m->vx, 4 - 3 * 0.2, 1e-9);  // slowing, never pushed again
  EXPECT_EQ(m->sprite_index, engine::sprite("sp_minion_hurt"));

  // Ten steps after the hit it turns into a puff 4 px below it.
  s.step(6);
  ASSERT_TRUE(m->exists());
  const double last_x = m->x, last_y = m->y;
  const engine::InstanceId id = m->id();
  s.step();
  EXPECT_FALSE(s.exists(id));
  ASSERT_EQ(s.count<obj_spuff>(), 1);
  auto* puff = s.first<obj_spuff>();
  EXPECT_EQ(puff->x, last_x);
  EXPECT_EQ(puff->y, last_y + 4);
  EXPECT_EQ(s.sound_count("sd_puff"), 1);
  std::set<long> directions;
  for (auto* star : s.game().all<gemlash::obj_small_star>()) {
    EXPECT_NEAR(star->speed(), 3, 1e-9);
    directions.insert(std::lround(star->direction()));
  }
  EXPECT_EQ(directions, (std::set<long>{45, 135, 224, 315}));
  // The puff plays out (6 frames at 0.75: 8 steps, its first included) and
  // the stars vanish after 10 steps.
  s.step(6);
  EXPECT_EQ(s.count<obj_spuff>(), 1);
  s.step();
  EXPECT_EQ(s.count<obj_spuff>(), 0);
  s.step(2);
  EXPECT_EQ(s.count<gemlash::obj_small_star>(), 4);
  s.step();
  EXPECT_EQ(s.count<gemlash::obj_small_star>(), 0);
  // The hit stars play out 24 steps after the hit (6 frames at 0.25).
  s.step(2);
  EXPECT_EQ(s.count<gemlash::obj_visual_effect_hit_star>(), 2);
  s.step();
  EXPECT_EQ(s.count<gemlash::obj_visual_effect_hit_star>(), 0);
}

TEST(EnemyStomp, BouncesTheHeroStunsAndWakesAfterNinetySteps) {
  Room s(kFlat);
  auto* m = s.walker<obj_minion>(14, 5, -1);
  obj_player* hero = s.hero();
  s.place_hero(m->x, m->y - 30);  // falling onto it, facing right
  hero->vy = 4;
  int stomped_at = -1;
  for (int i = 0; i < 10 && stomped_at < 0; ++i) {
    s.step();
    if (m->states == m->state_stunned) stomped_at = i;
  }
  ASSERT_GE(stomped_at, 0);
  EXPECT_EQ(hero->vy, -10);
  EXPECT_EQ(s.global().life, 5);
  EXPECT_EQ(s.sound_count("sd_stomp"), 1);
  EXPECT_EQ(m->can_apply_damage, 0);
  EXPECT_EQ(m->avoid_ledges, 0);
  EXPECT_NEAR(m->vx, -4 + 0.2, 1e-9);  // pushed against the hero's facing, slowing
  EXPECT_EQ(m->timer[1], 90);
  s.step(40);
  EXPECT_EQ(m->vx, 0);
  EXPECT_EQ(m->sprite_index, engine::sprite("sp_minion_stunned"));
  s.step(49);
  EXPECT_EQ(m->states, m->state_stunned);
  s.step();
  EXPECT_EQ(m->states, m->state_patrol);
  EXPECT_EQ(m->can_apply_damage, 1);
  EXPECT_EQ(m->vx, -1);  // toward its facing
}

TEST(EnemyStomp, ADyingEnemyStompedStillVanishesAndWithoutAHeroNothingIsPushed) {
  {
    SCOPED_TRACE("dying");
    Room s(kFlat);
    auto* m = s.walker<obj_minion>(14, 5);
    m->handler(2);
    s.step(3);
    m->handler(0);
    EXPECT_EQ(m->states, m->state_stunned);
    const engine::InstanceId id = m->id();
    s.step(7);
    EXPECT_FALSE(s.exists(id));
    EXPECT_EQ(s.count<obj_spuff>(), 1);
  }
  {
    SCOPED_TRACE("no hero");
    Room s(kFlat);
    auto* m = s.walker<obj_minion>(14, 5);
    s.remove_hero();
    s.step();
    m->handler(0);
    EXPECT_EQ(m->vx, 1);
    EXPECT_EQ(m->states, m->state_stunned);
  }
}

TEST(EnemyTimers, AWakeWhileDyingDoesNothing) {
  Room s(kFlat);
  auto* m = s.walker<obj_minion>(14, 5);
  m->handler(2);
  m->handler(1);
  EXPECT_EQ(m->states, m->state_die);
  EXPECT_EQ(m->can_apply_damage, 0);
}

// Kick and knock-out, which nothing in the game invokes yet.
TEST(EnemyHandlers, KickOnlyWhenStunnedAndKnockOut) {
  Room s(kFlat);
  auto* walking = s.walker<obj_minion>(14, 5);
  walking->handler(3);
  EXPECT_EQ(walking->collide_with_enemy, 0);
  EXPECT_EQ(s.sound_count("sd_kick"), 0);

  auto* kicked = s.walker<obj_minion>(4, 5);
  s.remove_hero();
  kicked->handler(0);
  kicked->handler(3);
  EXPECT_EQ(kicked->collide_with_enemy, 1);
  EXPECT_EQ(kicked->vy, -9);
  EXPECT_EQ(kicked->timer[1], -1);  // it never wakes
  EXPECT_EQ(s.sound_count("sd_kick"), 1);

  auto* knocked = s.walker<obj_minion>(18, 5);
  knocked->handler(5);
  EXPECT_EQ(knocked->states, knocked->state_stunned);
  EXPECT_EQ(knocked->can_apply_damage, 0);
  EXPECT_EQ(s.sound_count("sd_knock_out"), 1);
  const engine::InstanceId knocked_id = knocked->id(), kicked_id = kicked->id();
  s.step(10);
  EXPECT_FALSE(s.exists(knocked_id));
  EXPECT_EQ(s.count<obj_spuff>(), 1);
  s.step(19);
  EXPECT_TRUE(s.exists(kicked_id));
  s.step();
  EXPECT_FALSE(s.exists(kicked_id));
  EXPECT_EQ(s.count<obj_spuff>(), 1);  // the first puff has played out
}

// Dropped from above a pool: the minion drowns die_alarm steps after it
// went in, sinking at most 2 px per step; the crab walks on the bottom.
TEST(EnemyWater, DrownsTenStepsAfterGoingInAndSinksSlowly) {
  const std::vector<std::string> pool = {"..........", "..........", "..........", "...~~~~...",
                                         "...~~~~...", "...~~~~...", "##########"};
  {
    SCOPED_TRACE("minion");
    Room s(pool);
    auto* m = s.add<obj_minion>(5, 1);
    const engine::InstanceId id = m->id();
    int entered = -1, gone = -1;
    double max_sink = 0;
    for (int i = 1; i <= 40 && gone < 0; ++i) {
      const double y0 = m->y;
      s.step();
      if (!s.exists(id)) {
        gone = i;
        break;
      }
      if (entered < 0 && m->inWater == 1) {
        entered = i;
        EXPECT_EQ(s.count<gemlash::obj_splash>(), 1);
        EXPECT_EQ(s.first<gemlash::obj_splash>()->y, 48);  // the water's top
      }
      if (entered > 0) max_sink = std::max(max_sink, m->y - y0);
    }
    ASSERT_GT(entered, 0);
    EXPECT_EQ(gone - entered, 10);
    EXPECT_LE(max_sink, 2);
    EXPECT_GT(max_sink, 0);
    EXPECT_EQ(s.count<obj_spuff>(), 1);
  }
  {
    SCOPED_TRACE("hermit crab");
    Room s(pool);
    auto* c = s.add<obj_hermit_crab2>(5, 1);
    s.step(60);
    ASSERT_TRUE(c->exists());
    EXPECT_EQ(c->inWater, 0);
    EXPECT_EQ(c->y, Room::enemy_y(6));  // fell at full speed onto the bottom
  }
}

TEST(EnemyWater, DeepWaterSwallowsWithASplashAndNoPuff) {
  Room s({"..........", "..........", "..........", "..........", "....WW....", "##########"});
  const engine::InstanceId id = s.add<obj_minion>(4, 1)->id();
  int steps = 0;
  while (s.exists(id) && steps < 30) s.step(), ++steps;
  EXPECT_FALSE(s.exists(id));
  ASSERT_EQ(s.count<gemlash::obj_splash>(), 1);
  EXPECT_EQ(s.first<gemlash::obj_splash>()->y, 64);
  s.step(20);
  EXPECT_EQ(s.count<obj_spuff>(), 0);
}

TEST(EnemyDeadly, VanishesWithAPuffTheStepAfterTouching) {
  Room s({"..........", "..........", "..........", "..........", "......X...", "##########"});
  auto* m = s.walker<obj_minion>(4, 5);
  const engine::InstanceId id = m->id();
  int touched = -1;
  for (int i = 1; i <= 30 && s.exists(id); ++i) {
    s.step();
    if (!s.exists(id)) {
      EXPECT_EQ(i, touched + 1);
    } else if (touched < 0 && m->place_meeting<gemlash::obj_deadly>(m->x, m->y)) {
      touched = i;
    }
  }
  EXPECT_GT(touched, 0);
  EXPECT_FALSE(s.exists(id));
  EXPECT_EQ(s.count<obj_spuff>(), 1);
}

TEST(EnemyMovement, OneWayPlatformsStopItGoingUpAndCarryItComingDown) {
  Room s({"..........", "..........", "...====...", "..........", "..........", "##########"});
  auto* up = s.add<obj_minion>(4, 5);
  up->vy = -12;
  double top = up->y;
  for (int i = 0; i < 20; ++i) {
    s.step();
    top = std::min(top, up->y);
  }
  EXPECT_EQ(top, 36 + 5);  // its box's top (5 px above y) just under the platform (rows 32..35)
  EXPECT_EQ(up->y, Room::enemy_y(5));

  auto* down = s.add<obj_minion>(5, 0);
  s.step(20);
  EXPECT_EQ(down->y, Room::enemy_y(2));
}

TEST(EnemyMovement, AStunnedEnemySlidesDownASlidingSlope) {
  // A slope falling to the left from (272, 16) down to the floor at y 64.
  Room s({"....................", "................<...", "...............<....",
          "..............<.....", "####################"});
  s.remove_hero();
  auto* m = s.walker<obj_minion>(16, 1);
  m->y = 16 - 8;  // on the slope's top end
  m->handler(0);
  double fastest = 0;
  for (int i = 0; i < 30; ++i) {
    s.step();
    fastest = std::min(fastest, m->vx);
  }
  EXPECT_EQ(fastest, -5);
  EXPECT_EQ(m->y, Room::enemy_y(4));
  s.step(30);
  EXPECT_EQ(m->vx, 0);  // the floor slowed it down
  EXPECT_EQ(m->sprite_index, m->sp_stunned);
}

// On a belt running right at 1 px per step: a stunned enemy is carried, a
// walking one walks at its own speed, a stunned crab stays.
TEST(EnemyTreadmill, CarriesOnlyTheStunned) {
  struct Case {
    const char* what;
    bool crab;
    bool stunned;
    double per_step;
  };
  const Case cases[] = {
      {"stunned minion", false, true, 1},
      {"walking minion", false, false, -1},
      {"stunned crab", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s({"....................", "....................", "....................",
            "....................", "....}}}}}}}}}}}}....", "####################"});
    s.remove_hero();
    obj_enemy_parent* e = c.crab
                              ? static_cast<obj_enemy_parent*>(s.walker<obj_hermit_crab2>(8, 4, -1))
                              : s.walker<obj_minion>(8, 4, -1);
    if (c.stunned) {
      e->handler(0);
      e->vx = 0;
      s.step(10);  // back down from the stomp's hop
    }
    s.step();
    const double x0 = e->x;
    s.step(10);
    EXPECT_EQ(e->x - x0, 10 * c.per_step);
  }
}

TEST(EnemyActivation, StandsStillButHurtsUntilSeenThenWalksItsWay) {
  std::vector<std::string> rows = {std::string(60, '.'), std::string(60, '.'),
                                   std::string(60, '.'), std::string(60, '.'),
                                   std::string(60, '.'), std::string(60, '#')};
  rows[4][2] = 'P';
  Room s(rows);
  auto* m = s.add<obj_minion>(50, 5, -1);  // 800 px away, far outside the view
  s.step(20);
  EXPECT_EQ(m->activate, 1);
  EXPECT_EQ(m->vx, 0);
  const double x0 = m->x;
  // The hero touching it is hurt before it has ever been seen.
  s.place_hero(m->x, Scene::feet_y(5));
  s.step();
  EXPECT_EQ(s.hero()->hurt, 1);
  EXPECT_EQ(m->x, x0);
  s.step(60);  // the camera catches up
  EXPECT_EQ(m->activate, 0);
  EXPECT_LT(m->x, x0);  // off toward its facing
}

// A test mover: a flying helmet without gravity, carrying what stands on it.
class obj_test_helmet : public obj_enemy_parent {
  GEM_KIND(obj_test_helmet, obj_enemy_parent)
 public:
  obj_test_helmet() { set_sprites("sp_minion_walk", "sp_minion_stunned", "sp_minion_hurt"); }
  void step() override { enemy_collision_flying_helmet(); }
};

class obj_test_rider : public gemlash::oParEntity {
  GEM_KIND(obj_test_rider, gemlash::oParEntity)
 public:
  obj_test_rider() { sprite_index = engine::sprite("sp_minion_walk"); }
};

TEST(EnemyFlyingHelmet, ARiderIsHeldBackByAWallWhileTheHelmetMovesOn) {
  // The wall's cell (column 8, rows 96..111) reaches down to the rider but
  // not to the helmet under it.
  Room s({"..........", "..........", "..........", "..........", "..........", "..........",
          "........#.", "..........", "##########"});
  s.remove_hero();
  auto* helmet = s.game().create<obj_test_helmet>(110, 120);
  helmet->grav = 0;
  helmet->vx = 1;
  // Its box's bottom right on the helmet's top.
  auto* rider = s.game().create<obj_test_rider>(110, 120 - 13);
  s.step(20);
  EXPECT_EQ(helmet->x, 130);
  EXPECT_EQ(rider->x, 128 - 6);  // its box against the wall
  EXPECT_EQ(rider->y, 107);
}

TEST(EnemyFlyingHelmet, FractionalSpeedsCoverTheirDistance) {
  Room s({"..........", "..........", "..........", "..........", "##########"});
  auto* helmet = s.game().create<obj_test_helmet>(40, 24);
  helmet->grav = 0;
  helmet->vx = 1.5;
  helmet->vy = 0.5;
  s.step(4);
  EXPECT_EQ(helmet->x, 46);
  EXPECT_EQ(helmet->y, 26);
}

}  // namespace
}  // namespace enemy_test
