// The collision pass: slopes, ledges, step-down, one-way platforms, ladder
// tops, stomps, sand, belts and push blocks.
#include <gtest/gtest.h>

#include "game/level/push_block.hpp"
#include "game/level/terrain.hpp"
#include "hero_fixture.hpp"

namespace hero_test {
namespace {

using gemlash::obj_player;

void put(Scene& s, double x, double y, double vx, double vy = 0) {
  s.place_hero(x, y);
  s.hero()->vx = vx;
  s.hero()->vy = vy;
}

// Walking right at 3 px per step, feet on the floor's top (row 4), the mask's
// right edge one pixel short of column 6 (x = 96), where a slope cell stands
// or a wall cell is raised `step` pixels above the floor.
TEST(HeroCollision, SlopesAndLedges) {
  struct Case {
    const char* what;
    char cell;
    double step;
    double rise;  // climbed over the 3 pixels
    double vx_after;
  };
  const Case cases[] = {
      {"1:1 slope rises one per pixel", '/', 0, 3, 3},
      {"2:1 slope rises two per pixel", ')', 0, 6, 3},
      {"2-pixel step is climbed", '.', 2, 2, 3},
      {"3-pixel ledge stops it", '.', 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string row3 = "..........";
    row3[6] = c.cell;
    Scene s({"..........", "..........", "..........", row3, "##########"});
    if (c.step > 0) s.game().create<gemlash::obj_collision_wall_normal>(96, 64 - c.step);
    const double x0 = 92, y0 = Scene::feet_y(4);
    put(s, x0, y0, 3);
    s.step(1, {Key::right});
    EXPECT_EQ(s.hero()->y, y0 - c.rise);
    EXPECT_EQ(s.hero()->vx, c.vx_after);
    EXPECT_EQ(s.hero()->x, c.vx_after == 0 ? x0 : x0 + 3);
  }
}

// Walking off a ledge onto a floor 1 or 2 pixels lower, the hero steps down
// onto it on the same pixel and never leaves the ground; 3 pixels lower it
// falls one pixel and the step-down rule, which also works in the air, puts
// it on the floor in the same step.
TEST(HeroCollision, StepDown) {
  struct Case {
    int drop;
    double y1, y2;  // after the step that leaves the ledge, and the next
    double vy1;
  };
  const double y0 = 48 - 12;
  for (const Case& c :
       {Case{1, y0 + 1, y0 + 1, 0}, Case{2, y0 + 2, y0 + 2, 0}, Case{3, y0, y0 + 3, 0}}) {
    SCOPED_TRACE(c.drop);
    Scene s({"..........", "..........", "..........", "######....", "##########"});
    // The lower floor: a wall cell at column 6 raised to `drop` px below the
    // ledge's top (row 48).
    s.game().create<gemlash::obj_collision_wall_normal>(96, 48 + c.drop);
    put(s, 99, y0, 1);  // the mask's left edge on the ledge's last column (95)
    s.hero()->tempAccel = s.hero()->tempFric = 0;
    s.step();
    EXPECT_EQ(s.hero()->x, 100);
    EXPECT_EQ(s.hero()->y, c.y1);
    EXPECT_EQ(s.hero()->vy, c.vy1);
    s.hero()->vx = 1;
    s.step();
    EXPECT_EQ(s.hero()->y, c.y2);
    EXPECT_EQ(s.hero()->vy, c.drop == 3 ? 1 : 0);
    s.step(3);
    EXPECT_EQ(s.hero()->y, y0 + c.drop);  // standing on the lower floor
    EXPECT_EQ(s.hero()->vy, 0);
  }
}

TEST(HeroCollision, SlopeDownKeepsGround) {
  Scene s({"..........", "..........", "..........", "...\\......", "##########"});
  // The 1:1 slope rising left at column 3 (x 48..63); start on its high end.
  put(s, 52, 48 - 12, 1);
  for (int i = 0; i < 20; ++i) {
    s.hero()->vx = 1;
    s.step();
    EXPECT_EQ(s.hero()->vy, 0) << "step " << i;  // never airborne
  }
  EXPECT_EQ(s.hero()->y, Scene::feet_y(4));
}

TEST(HeroCollision, OneWayPlatforms) {
  const std::vector<std::string> rows = {"..........", "..........", "..........", "....==....",
                                         "..........", "..........", "##########"};
  {
    SCOPED_TRACE("jumping up through it");
    Scene s(rows);
    put(s, 72, 48 + 14, 0, -10);  // head just below the platform (rows 48..51)
    s.step();
    EXPECT_EQ(s.hero()->y, 62 - 9);  // gravity first, then 9 pixels up
    s.step(8);
    EXPECT_EQ(s.hero()->y, 62 - 45);  // 9 + 8 + ... + 1: through it and above
    s.step(20);
    EXPECT_EQ(s.hero()->y, 48 - 12);  // and down onto it
    EXPECT_EQ(s.hero()->vy, 0);
  }
  {
    SCOPED_TRACE("falling onto it from above");
    Scene s(rows);
    put(s, 72, 48 - 12 - 5, 0, 8);
    s.step();
    EXPECT_EQ(s.hero()->y, 48 - 12);
    EXPECT_EQ(s.hero()->vy, 0);
    s.step(3);
    EXPECT_EQ(s.hero()->y, 48 - 12);
    EXPECT_EQ(s.hero()->onGround, 1);
  }
  {
    SCOPED_TRACE("standing inside it falls through");
    Scene s(rows);
    put(s, 72, 48 - 12 + 2, 0, 0);  // feet 2 px into the platform
    s.step(2);
    EXPECT_GT(s.hero()->y, 48 - 12 + 2);
  }
}

TEST(HeroCollision, LadderTop) {
  const std::vector<std::string> rows = {"..........", "..........", "....H.....", "....H.....",
                                         "##########"};
  Scene s(rows);
  put(s, 72, 32 - 12, 0, 0);  // feet on the ladder's top (row 32)
  s.step(3);
  EXPECT_EQ(s.hero()->y, 32 - 12);
  EXPECT_EQ(s.hero()->onGround, 1);
  EXPECT_EQ(s.hero()->states, obj_player::st_normal);
  // Down takes it onto the ladder, which it climbs down.
  s.step(4, {Key::down});
  EXPECT_EQ(s.hero()->states, obj_player::st_ladder);
  EXPECT_GT(s.hero()->y, 32 - 12);
}

TEST(HeroCollision, Stomps) {
  struct Case {
    const char* what;
    bool water;
    bool skeleton;
    int can_hurt;
    int stomps;
    bool bounced;
  };
  const Case cases[] = {
      {"a stompable enemy bounces it", false, false, 1, 1, true},
      {"not in swimmable water", true, false, 1, 0, false},
      {"a skeleton that can hurt is stomped", false, true, 1, 1, true},
      {"a skeleton that cannot hurt is passed through", false, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s({"..........", "..........", "..........", "..........", "##########"});
    if (c.water)
      for (int col = 3; col < 6; ++col)
        for (int row = 1; row < 4; ++row)
          s.game().create<gemlash::obj_water_mask>(col * 16, row * 16);
    engine::Instance* enemy;
    if (c.skeleton) {
      auto* k = s.game().create<obj_test_skeleton>(72, 64);
      k->can_apply_damage = c.can_hurt;
      enemy = k;
    } else {
      enemy = s.game().create<obj_test_walker>(72, 64);
    }
    // The enemy covers rows 48..63; the hero's feet 5 px above it, falling.
    put(s, 72, 48 - 12 - 5, 0, 6);
    s.step();
    const int stomps = c.skeleton ? static_cast<obj_test_skeleton*>(enemy)->stomped
                                  : static_cast<obj_test_walker*>(enemy)->stomped;
    EXPECT_EQ(stomps, c.stomps);
    if (c.bounced) {
      EXPECT_EQ(s.hero()->vy, -10);
      EXPECT_LT(s.hero()->y, 48 - 12 - 5 + 4);  // rose on the pixels left after the bounce
    } else if (c.water) {
      EXPECT_EQ(s.hero()->y, 48 - 12 - 1);  // stopped right above it
    } else {
      EXPECT_GT(s.hero()->y, 48 - 12);  // fell into it
    }
  }
}

TEST(HeroCollision, Sand) {
  {
    SCOPED_TRACE("no floor: sinks 0.8 px per step and dies when covered");
    Scene s({"..........", "..........", "....ss....", "....ss....", "....ss....", "....ss....",
             "....ss....", "##########"});
    put(s, 80, 32 - 12, 0, 0);  // feet on the sand's top (row 32)
    s.step();
    EXPECT_EQ(s.hero()->insand, 1);
    EXPECT_DOUBLE_EQ(s.hero()->y, 32 - 12 + 0.8);
    int steps = 1;
    while (s.hero()->states != obj_player::st_dying && steps < 200) s.step(), ++steps;
    // Dies once the point 4 px above its mask's top (y - 12) is in the sand:
    // 24 px down at 0.8 per step.
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(s.global().life, 0);
    EXPECT_EQ(s.hero()->invencible, 1);
  }
  {
    SCOPED_TRACE("a buried floor stops the sinking");
    Scene s({"..........", "..........", "..........", "....ss....", "##########"});
    put(s, 80, 48 - 12, 0, 0);
    s.step(60);
    EXPECT_NEAR(s.hero()->y, 64 - 12, 1e-9);  // twenty sinks of 0.8
    EXPECT_EQ(s.hero()->states, obj_player::st_normal);
    EXPECT_EQ(s.global().life, 5);
    EXPECT_EQ(s.hero()->onGround, 1);
  }
}

TEST(HeroCollision, BeltCarry) {
  {
    SCOPED_TRACE("a speed-2 belt pointing left carries 2 px per step");
    Scene s({"..........", "..........", "..........", "..........", "##{{{{####"});
    auto* belt = s.first<gemlash::obj_treadmill_left_mask>();
    for (auto* b : s.game().all<gemlash::obj_treadmill_left_mask>()) b->treadmill_speed = 2;
    EXPECT_EQ(belt->dir, -1);
    put(s, 64, Scene::feet_y(4), 0);
    s.step();
    EXPECT_EQ(s.hero()->x, 62);
  }
  {
    SCOPED_TRACE("with a wall directly left the carry does nothing");
    Scene s({"..........", "..........", "..........", "...#......", "##{{{{####"});
    for (auto* b : s.game().all<gemlash::obj_treadmill_left_mask>()) b->treadmill_speed = 2;
    put(s, 64 + 4, Scene::feet_y(4), 0);  // mask's left edge at x 64, the wall ends at 63
    s.step();
    EXPECT_EQ(s.hero()->x, 68);
  }
}

TEST(HeroCollision, PushBlockTakesTheHerosSpeed) {
  Scene s({"..........", "..........", "..........", "......B...", "##########"});
  put(s, 96 - 4, Scene::feet_y(4), 2);
  s.step(1, {Key::right});
  auto* block = s.first<gemlash::oPushBlock>();
  EXPECT_EQ(s.hero()->x, 92);  // held against the block
  EXPECT_NE(s.hero()->vx, 0);
  EXPECT_EQ(block->vx, 2);
}

TEST(HeroCollision, GravityIsAnAdditionAndVyMaxIsPassedByLessThanGrav) {
  Scene s({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", "..........", "..........", "##########"});
  put(s, 80, 20, 0, 7.5);
  s.step();
  EXPECT_EQ(s.hero()->vy, 8.5);
  s.step();
  EXPECT_EQ(s.hero()->vy, 8.5);
}

}  // namespace
}  // namespace hero_test
