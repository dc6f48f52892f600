// The carriers: the chain platform's shuttle and turns, the trunks' rhythm,
// the path followers tracing their path's shape, and the riders they take
// along - carried without jitter, and never pushed into a wall.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_fixture.hpp"
#include "game/enemies/shooters.hpp"
#include "game/level/carriers.hpp"
#include "game/level/decoration.hpp"
#include "game/pickups/obj_gem.hpp"
#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

using gemlash::obj_platform;
using gemlash::obj_player;

// The hero standing on top of an instance, over the given x.
void stand_on(KitRoom& room, const engine::Instance& carrier, double x) {
  // The hero's origin sits 12 px above the surface under his feet, which gives the contact that
  // standing_on checks: over a top edge at y 64 the origin goes to 52 and the box ends at 63. The
  // tests create the hero before they call this.
  room.place_hero(x, carrier.bbox_top() - 12);
}

bool standing_on(const obj_player& hero, const engine::Instance& carrier) {
  // Box edges are inclusive pixel positions, so resting contact means a bottom exactly one less
  // than the carrier's top; a gap or an overlap of a single pixel fails. Sideways, one shared
  // pixel column is enough, so a rider hanging over an edge still counts as standing.
  return hero.bbox_bottom() == carrier.bbox_top() - 1 && hero.bbox_right() >= carrier.bbox_left() &&
         hero.bbox_left() <= carrier.bbox_right();
}

// The hero is in nothing solid, the carriers included.
bool clear_of_solids(const obj_player& hero) {
  // Testing at his current position, not one pixel lower, lets resting contact pass: feet at y 63
  // on a top edge at y 64 share no pixel with it.
  return !hero.place_meeting<gemlash::oParSolid>(hero.x, hero.y);
}

// A chain from row 3 to row 8 (y 48 to 143) over a floor at row 11.
const std::vector<std::string> kChainRoom = {
    "..........", "..........", "..........", "....c.....", "....c.....", "....c.....",
    "....c.....", "....c.....", "....c.....", "..........", "..........", "##########"};

TEST(ChainPlatform, ShuttlesBetweenTheEndsOfItsChain) {
  KitRoom room({kChainRoom, {thing("obj_platform", 48, 64)}});
  auto* p = room.first<obj_platform>();
  // It starts downwards, so the first leg runs from y 64 to 128 in 32 moves of 2 px, and a full
  // leg after that covers 80 px in 40 moves. That leaves ample time in 200 steps for the four
  // turns demanded below.
  EXPECT_EQ(p->vy, 2);
  double top = p->y, bottom = p->y;
  int turns = 0;
  for (int i = 0; i < 200; ++i) {
    const double before = p->vy;
    room.step();
    // A turn is counted by the change of speed, not of position, so it is noticed even in a step
    // in which the platform does not move.
    turns += p->vy != before;
    top = std::min(top, p->y), bottom = std::max(bottom, p->y);
  }
  EXPECT_EQ(top, 48) << "its top reaches the chain's top";
  // The platform is 16 px high and the chain's last pixel row is y 143, so the lowest place where
  // it still hangs wholly on the chain is 144 - 16 = 128.
  EXPECT_EQ(bottom, 128) << "its bottom reaches the chain's bottom end";
  EXPECT_GE(turns, 4);
}

TEST(ChainPlatform, TurnsAtOnceWhereItsChainEndsWithinOneHeight) {
  // One link of chain under the platform's top edge: going down, the chain
  // does not reach one platform height past its bottom edge.
  KitRoom room(
      {{"..........", "....c.....", "..........", "##########"}, {thing("obj_platform", 48, 16)}});
  auto* p = room.first<obj_platform>();
  room.step();
  // The turn uses up the whole step: the speed flips from 2 to -2 while y stays at 16. A single
  // step without movement is therefore normal at a turn, which the electro test further down
  // allows for.
  EXPECT_EQ(p->y, 16);
  EXPECT_EQ(p->vy, -2);
}

TEST(ChainPlatform, CarriesTheHeroBothWaysWithoutJitter) {
  KitRoom room({kChainRoom, {thing("obj_platform", 48, 64)}});
  room.game().create<obj_player>(72, 40);
  auto* p = room.first<obj_platform>();
  stand_on(room, *p, 72);
  // All moves here are whole pixels, so the distance can be compared exactly. A hero moved one
  // step later than the platform, or rounded differently, would show up as a changed offset.
  const double offset = room.hero()->y - p->y;
  bool went_up = false, went_down = false;
  // Sinking from y 64 to 128 takes 32 moves and rising to 48 another 40, so 120 steps include a
  // complete trip up and both turns.
  for (int i = 0; i < 120; ++i) {
    const double y0 = p->y;
    room.step();
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(standing_on(*room.hero(), *p));
    ASSERT_EQ(room.hero()->y - p->y, offset);
    // Fall speed that built up while he is being carried would not show in his position at first,
    // so it is checked separately.
    ASSERT_EQ(room.hero()->vy, 0);
    went_up = went_up || p->y < y0;
    went_down = went_down || p->y > y0;
  }
  EXPECT_TRUE(went_up && went_down);
}

TEST(ChainPlatform, CarriesEnemiesAndGemsAsWellAsTheHero) {
  KitRoom room({kChainRoom, {thing("obj_platform", 48, 64)}});
  auto* p = room.first<obj_platform>();
  engine::Instance* riders[] = {room.game().create<hero_test::obj_test_walker>(56, 0),
                                room.game().create<gemlash::obj_gem>(84, 0)};
  for (engine::Instance* r : riders) {
    // Shifting by the difference of the box edges puts either rider exactly one pixel above the
    // platform's top, whatever the height of its box or the place of its origin.
    r->y += p->bbox_top() - 1 - r->bbox_bottom();
    // With its own speed cleared, the gem has no motion left over from its creation that could
    // take it off the platform.
    if (auto* gem = r->as<gemlash::obj_gem>()) gem->vx = gem->vy = 0;
  }
  for (int i = 0; i < 100; ++i) {
    room.step();
    for (engine::Instance* r : riders)
      ASSERT_EQ(r->bbox_bottom(), p->bbox_top() - 1) << r->kind_name() << ", step " << i;
  }
}

TEST(ChainPlatform, NeverPushesARiderIntoAWall) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    double platform_y;
    bool on_top;  // the hero stands on the platform, else on the floor under it
    // The hero's box is 20 px high. Under the ceiling, whose lower edge is y 48, his head touches
    // when the platform's top is at 48 + 20 = 68, though the chain alone would let it rise to 48.
    // On the floor at y 176 his head is at 156, so a platform 16 px high has to stop at 140,
    // though its chain would let it sink to 160.
    double turns_at;
  };
  const std::vector<Case> cases = {
      {"rising under a ceiling, it turns below it with its rider",
       {"..........", "..........", "....#.....", "....c.....", "....c.....", "....c.....",
        "....c.....", "....c.....", "....c.....", "..........", "..........", "##########"},
       80,
       true,
       68},
      {"sinking onto a hero on the floor, it turns above the hero's head",
       {"..........", "..........", "..........", "....c.....", "....c.....", "....c.....",
        "....c.....", "....c.....", "....c.....", "....c.....", "....c.....", "##########"},
       100,
       false,
       156 - 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitRoom room({c.rows, {thing("obj_platform", 48, c.platform_y)}});
    room.game().create<obj_player>(72, 40);
    auto* p = room.first<obj_platform>();
    if (c.on_top)
      stand_on(room, *p, 72);
    else
      room.place_hero(72, KitRoom::feet_y(11));
    double reach = p->y;
    for (int i = 0; i < 100; ++i) {
      room.step();
      ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
      // The extreme is kept in the direction that matters for the case: the highest point when he
      // rides on top, the lowest when he stands below. The platform in the first case sinks before
      // it rises, so its final position would say nothing.
      reach = c.on_top ? std::min(reach, p->y) : std::max(reach, p->y);
    }
    EXPECT_EQ(reach, c.turns_at);
    if (!c.on_top) EXPECT_EQ(room.hero()->y, KitRoom::feet_y(11)) << "the hero was not moved";
  }
}

TEST(ChainPlatform, GoingDownItLeavesARiderThatStandsOnSolidGround) {
  // The hero stands on a ledge and on the platform's edge at once.
  KitRoom room({{"..........", "..........", "..........", "...#c.....", "....c.....", "....c.....",
                 "....c.....", "....c.....", "..........", "##########"},
                {thing("obj_platform", 64, 48)}});
  room.game().create<obj_player>(72, 40);
  room.place_hero(64, 48 - 12);  // its box spans x 60 to 67: ledge and platform
  // Five steps take the platform down away from the ledge's top at y 48. The hero's left half, x
  // 60 to 63, still rests on the ledge, so he must neither be pulled down with it nor fall.
  room.step(5);
  EXPECT_EQ(room.hero()->y, 48 - 12);
  EXPECT_GT(room.first<obj_platform>()->y, 48);
}

// A chain down to the floor, between two walls: an electro patrols the floor
// under the platform's low end.
const std::vector<std::string> kLowChainRoom = {"............", "............", "....c.......",
                                                "....c.......", "....c.......", "#...c......#",
                                                "############"};

// The chain fills y 32 to 95, so the platform can travel between y 32 and 80, and at 80 it fills
// the space down to the floor. The electro walking there has to make it turn early, and the three
// runs show that a load on top changes nothing about that.
TEST(ChainPlatform, AWalkerUnderItsLowEndTurnsItWhateverRidesOnTop) {
  enemy_test::install_enemy_art();
  for (const std::string rider : {"nothing", "a gem", "the hero"}) {
    SCOPED_TRACE("riding on top: " + rider);
    // The electro is placed first, so it moves before the platform each step.
    std::vector<engine::InstanceDef> things = {thing("obj_electro", 60, 88),
                                               thing("obj_platform", 48, 48)};
    // A gem's origin is 5 px above what it rests on: 43 over the platform's top at 48, as 75 is
    // over a floor at 80 in the trunk tests.
    if (rider == "a gem") things.push_back(thing("obj_gem", 80, 43));  // resting on its top
    KitRoom room({kLowChainRoom, things});
    auto* p = room.first<obj_platform>();
    auto* electro = room.first<gemlash::obj_electro>();
    electro->handler(6);
    if (rider == "the hero") {
      room.game().create<obj_player>(72, 40);
      stand_on(room, *p, 80);
    }
    // In the run with nothing on top no hero is created, so this pointer is null and the rider
    // check in the loop is skipped.
    const engine::Instance* on_top =
        rider == "a gem" ? static_cast<engine::Instance*>(room.first<gemlash::obj_gem>())
                         : room.hero();
    bool turned_above_it = false, top_after = false, was_still = false;
    for (int i = 0; i < 400; ++i) {
      const double y0 = p->y, vy0 = p->vy;
      room.step();
      SCOPED_TRACE("step " + std::to_string(i));
      const bool still = p->y == y0;
      // One still step is what a turn costs; two in a row mean that the platform is stuck between
      // the electro and its load instead of going back up.
      ASSERT_FALSE(still && was_still) << "held still at y " << p->y;
      was_still = still;
      ASSERT_FALSE(electro->place_meeting(electro->x, electro->y, p)) << "the electro is in it";
      if (on_top) ASSERT_EQ(on_top->bbox_bottom(), p->bbox_top() - 1) << "left on its top";
      // Its low end is 80, resting on the floor: a turn going down above that
      // is the electro's doing.
      if (vy0 > 0 && p->vy < 0 && p->y < 80) turned_above_it = true;
      // Reaching y 32 counts only after a turn above the electro, so a trip to the top before the
      // two have met cannot satisfy the test.
      if (turned_above_it && p->y == 32) top_after = true;  // the chain's top
    }
    EXPECT_TRUE(turned_above_it) << "it never met the electro";
    EXPECT_TRUE(top_after) << "it did not go back up its chain";
  }
}

TEST(ChainPlatform, AShotFliesItsOwnWayAndNeverHoldsItBack) {
  // An anemone's spit ball flies through walls: one crossing the platform's
  // way where it grazes a wall must neither turn the platform nor be carried.
  enemy_test::install_enemy_art();
  const std::vector<std::string> rows = {"..........", "..........", "..........", "....c.....",
                                         "....c.....", "....c#....", "....c#....", "....c.....",
                                         "....c.....", "..........", "..........", "##########"};
  KitRoom room({rows, {thing("obj_platform", 48, 48)}});
  auto* p = room.first<obj_platform>();
  double bottom = p->y;
  // From y 48 to the chain's end at 128 the platform needs 40 moves, so 48 steps let it arrive
  // with a few to spare. On the way its lower edge passes the wall at y 80 to 111.
  for (int i = 0; i < 48; ++i) {
    // The ball right under the platform's low edge, half in the wall beside it.
    auto* ball = room.first<gemlash::obj_sea_anemone_projectile>();
    // The ball may vanish during a step, so a new one is made whenever none is left and the
    // platform meets one in every step of its way down.
    if (!ball) ball = room.game().create<gemlash::obj_sea_anemone_projectile>(0, 0);
    ball->x = 95, ball->y = p->bbox_bottom() + 4;
    ball->vx = ball->vy = ball->grav = 0;  // held still but for the platform
    // The ball's own speeds and gravity are zero at this point, so any difference from this y
    // after the step comes from the platform.
    const double ball_y = ball->y;
    room.step();
    bottom = std::max(bottom, p->y);
    // A ball that has gone must not be read, so its position is compared only while the room still
    // returns the same instance.
    if (room.first<gemlash::obj_sea_anemone_projectile>() == ball)
      ASSERT_EQ(ball->y, ball_y) << "pushed along by the platform, step " << i;
  }
  EXPECT_EQ(bottom, 128) << "it turned before its chain's bottom end";
}

TEST(Trunks, OneFallsOneStepAfterTheSpawnerAndThenEvery150) {
  KitRoom room(
      {{"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "..........", "##########"},
       {thing("obj_trunk_spawner", 48, 0)}});
  using gemlash::obj_trunk;
  EXPECT_EQ(room.game().count<obj_trunk>(), 0);
  room.step();
  ASSERT_EQ(room.game().count<obj_trunk>(), 1);
  auto* first = room.first<obj_trunk>();
  EXPECT_EQ(first->y, 1) << "it falls in the step it appears";
  room.step(149);
  EXPECT_EQ(room.game().count<obj_trunk>(), 1);
  EXPECT_EQ(first->y, 150) << "1 px per step, through the floor";
  room.step();
  EXPECT_EQ(room.game().count<obj_trunk>(), 2);
  // Once wholly below the room (192 px high) a trunk is gone.
  room.step(41);
  // 151 steps before and 41 now make 192, so the first trunk is at y 192, just past the last pixel
  // row. It still counts here and is removed in the following step.
  EXPECT_EQ(room.game().count<obj_trunk>(), 2);
  room.step();
  EXPECT_EQ(room.game().count<obj_trunk>(), 1);
}

TEST(Trunks, ARiderGoesDownWithItUntilTheGroundHoldsIt) {
  KitRoom room({{"..........", "..........", "..........", "..........", "..........", "##########",
                 "##########"},
                {thing("obj_trunk_spawner", 48, 0)}});
  room.game().create<obj_player>(72, 40);
  room.step();
  auto* trunk = room.first<gemlash::obj_trunk>();
  stand_on(room, *trunk, 72);
  // One step has already moved the trunk to y 1, so 100 more take it to 101, well past the floor
  // at y 80, where the hero has to get off.
  for (int i = 0; i < 100; ++i) {
    room.step();
    ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
  }
  EXPECT_EQ(room.hero()->y, KitRoom::feet_y(5)) << "left on the floor";
  EXPECT_GT(trunk->bbox_top(), 80) << "the trunk falls on through the floor";
}

TEST(Trunks, AWalkerPinnedUnderOneHoldsItBackAndItsRiderStaysOnTop) {
  KitRoom room({{"..........", "..........", "..........", "..........", "..........", "##########",
                 "##########"},
                {thing("obj_trunk_spawner", 48, 0)}});
  auto* walker = room.game().create<hero_test::obj_test_walker>(72, 80);  // on the floor
  room.game().create<obj_player>(72, 40);
  room.step();
  auto* trunk = room.first<gemlash::obj_trunk>();
  stand_on(room, *trunk, 88);
  // The trunk reaches the walker's head long before 80 steps are over, so the loop covers the ride
  // down as well as the wait. The rider must keep his contact through both and through the change
  // between them.
  for (int i = 0; i < 80; ++i) {
    room.step();
    ASSERT_TRUE(standing_on(*room.hero(), *trunk)) << "step " << i;
    ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
  }
  EXPECT_EQ(trunk->bbox_bottom(), walker->bbox_top() - 1) << "it waits on the walker's head";
  walker->instance_destroy();
  // The walker's box is read above, before it is destroyed. From here five steps must give exactly
  // 5 px: the trunk moves again in the first step and does not catch up on the distance it lost
  // while waiting.
  const double waited_at = trunk->y;
  room.step(5);
  EXPECT_EQ(trunk->y, waited_at + 5) << "and falls on once the walker is gone";
}

TEST(Trunks, FallThroughGemsAndLeaveThemWhereTheyLie) {
  // A shaft over a floor at row 5 (y 80); gems in the trunks' column.
  struct Case {
    const char* what;
    double x, y;  // the gem's origin
    bool placed;  // the room's own, else one dropped in play and come to rest
    bool on_floor;
  };
  const Case cases[] = {
      {"a room's gem lying on the floor", 72, 75, true, true},
      {"a room's gem hanging in the air", 60, 40, true, false},
      {"a dropped gem come to rest on the floor", 84, 75, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::InstanceDef> things = {thing("obj_trunk_spawner", 48, 0)};
    if (c.placed) things.push_back(thing("obj_gem", c.x, c.y));
    KitRoom room(
        {{"..........", "..........", "..........", "..........", "..........", "##########",
          "##########", "..........", "..........", "..........", "..........", ".........."},
         things});
    auto* gem =
        c.placed ? room.first<gemlash::obj_gem>() : room.game().create<gemlash::obj_gem>(c.x, c.y);
    gem->vx = gem->vy = 0;
    ASSERT_FALSE(gem->place_meeting<gemlash::oParSolid>(gem->x, gem->y));
    // This guards the setup: a gem on the floor has something solid one pixel below it, while the
    // hanging one has nothing, so each case really tests what its label says.
    ASSERT_EQ(gem->place_meeting<gemlash::oParSolid>(gem->x, gem->y + 1), c.on_floor);
    // At step 151 the second trunk appears and the first is at y 151, still inside the room's 192
    // px, so both can be examined. By then the first has passed all three gem positions.
    room.step(151);
    ASSERT_EQ(room.game().count<gemlash::obj_trunk>(), 2) << "the second one is due";
    const auto trunks = room.all<gemlash::obj_trunk>();
    // Ids grow in the order of creation, so the lowest one belongs to the trunk that fell first;
    // the order of the list itself is not relied on.
    const auto first = std::min_element(trunks.begin(), trunks.end(),
                                        [](auto* a, auto* b) { return a->id() < b->id(); });
    EXPECT_EQ((*first)->y, 151) << "the first fell on at 1 px per step";
    ASSERT_EQ(room.first<gemlash::obj_gem>(), gem) << "the gem is still there";
    EXPECT_EQ(gem->x, c.x);
    EXPECT_EQ(gem->y, c.y) << "neither pushed down nor carried";
  }
}

TEST(Trunks, AHeroOverhangingALedgeIsPushedAsideUnlessHalfUnderOne) {
  // A ledge (its top at y 80) beside a shaft, the hero standing on the ledge
  // with his box (8 px wide) a few pixels over its edge, into the trunks'
  // column: pushed back onto the ledge while most of him is beside it.
  const std::vector<std::string> shaft_right = {"..........", "..........", "..........",
                                                "..........", "..........", "###.......",
                                                "###......."};
  const std::vector<std::string> shaft_left = {"..........", "..........", "..........",
                                               "..........", "..........", ".....#####",
                                               ".....#####"};
  struct Case {
    const char* what;
    // The table holds references to the two shafts above, so they have to outlive it.
    const std::vector<std::string>& rows;
    double spawner_x, hero_x;
    int overlap;       // px of his box in the trunk's column
    // At x 47 his box spans 43 to 50 and the trunk starts at 48; moving 3 px left to x 44 makes
    // the box end at 47, just beside it. On the other side x 81 becomes 84, clear of a trunk that
    // ends at 79. With 4 of his 8 px under it he stays where he is.
    double hero_to_x;  // where he ends; the same: pinned, the trunk waits on him
  };
  const Case cases[] = {
      {"3 px into a shaft right of the ledge", shaft_right, 48, 47, 3, 44},
      {"3 px into a shaft left of the ledge", shaft_left, 32, 81, 3, 84},
      {"half under it", shaft_right, 48, 48, 4, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitRoom room({c.rows, {thing("obj_trunk_spawner", c.spawner_x, 0)}});
    room.game().create<obj_player>(c.hero_x, 40);
    room.place_hero(c.hero_x, KitRoom::feet_y(5));
    room.step();
    auto* trunk = room.first<gemlash::obj_trunk>();
    ASSERT_TRUE(trunk);
    // Both edges are inclusive, hence the + 1: a box ending at 50 and a trunk starting at 48 share
    // the columns 48, 49 and 50, which is 3 px.
    const double overlap = std::min(room.hero()->bbox_right(), trunk->bbox_right()) -
                           std::max(room.hero()->bbox_left(), trunk->bbox_left()) + 1;
    ASSERT_EQ(overlap, c.overlap);
    for (int i = 0; i < 100; ++i) {
      room.step();
      ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
    }
    EXPECT_EQ(room.hero()->x, c.hero_to_x);
    EXPECT_EQ(room.hero()->y, KitRoom::feet_y(5)) << "still standing on his ledge";
    // One step before the loop and 100 in it give y 101 if the trunk was never held, not even
    // during the step that pushed him aside.
    if (c.hero_to_x != c.hero_x)
      EXPECT_EQ(trunk->y, 101) << "the trunk fell on without waiting";
    else
      EXPECT_EQ(trunk->bbox_bottom(), room.hero()->bbox_top() - 1) << "it waits on his head";
  }
}

// A follower's path: 64 px right, then 64 px up (128 px: whole steps of 1/128).
engine::Path right_then_up(const std::string& name = "route") {
  // A fraction of 1/128 is exact in binary, so positions along this path stay whole numbers and
  // the tests can compare them with EXPECT_EQ.
  return engine::Path(name, {{0, 0}, {64, 0}, {64, -64}}, false);
}

const std::vector<std::string> kOpenRoom = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....................", "####################"};

TEST(PathFollowers, TraceTheShapeOfTheirPathAndComeBackAsTheirSettingSays) {
  struct Case {
    const char* what;
    int reverse;
    int steps;
    double dx, dy;  // from where it was placed
  };
  const std::vector<Case> cases = {
      {"halfway along the first leg", 0, 32, 32, 0},
      {"at the corner", 0, 64, 64, 0},
      {"up the second leg", 0, 96, 64, -32},
      {"reverse 0: from the end straight back to the start in one step", 0, 128, 0, 0},
      {"reverse 0: and round again", 0, 160, 32, 0},
      {"reverse 1: at the end", 1, 128, 64, -64},
      {"reverse 1: turned back down the second leg", 1, 160, 64, -32},
      {"reverse 1: back at the start", 1, 256, 0, 0},
      {"reverse 1: out again", 1, 288, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitRoom room({kOpenRoom,
                  {thing("follow_path_1", 64, 120, {{"reverse", static_cast<double>(c.reverse)}})},
                  {right_then_up()}});
    auto* f = room.first<gemlash::follow_path_1>();
    // The follower advances 1 px of path per step, so the step count is the distance along the
    // route. With reverse 1, step 160 is 32 px back from the end at 128, which gives (64, -32);
    // with reverse 0 it is 32 px into a second round, which gives (32, 0).
    room.step(c.steps);
    EXPECT_EQ(f->x - 64, c.dx);
    EXPECT_EQ(f->y - 120, c.dy);
  }
}

TEST(PathFollowers, AWallStopsThatPartOfTheMoveAndTheShapeGoesOnFromThere) {
  // A wall 40 px to the follower's right (its right edge at x 96 + 32).
  std::vector<std::string> rows = kOpenRoom;
  rows[6][10] = rows[7][10] = rows[8][10] = '#';  // x 160 to 175
  KitRoom room({rows, {thing("follow_path_1", 96, 112)}, {right_then_up()}});
  auto* f = room.first<gemlash::follow_path_1>();
  room.step(64);
  // The free space from the right edge at 128 to the wall at 160 is 32 px, so x ends at 96 + 32 =
  // 128 and the other 32 steps of the first leg bring no movement.
  EXPECT_EQ(f->x, 128) << "against the wall";
  EXPECT_EQ(f->vx, 0);
  room.step(32);
  // The path is followed as a series of moves, not as fixed positions: the 32 px lost at the wall
  // are not made up, and the corner that would have been at x 160 is now at 128.
  EXPECT_EQ(f->x, 128);
  EXPECT_EQ(f->y, 112 - 32) << "up the second leg from where it stands";
}

TEST(PathFollowers, CarryTheHeroStandingOnThemAlongBothLegs) {
  KitRoom room({kOpenRoom,
                {thing("follow_path_2", 64, 120, {{"reverse", 1.0}})},
                {right_then_up("a"), right_then_up("b")}});
  room.game().create<obj_player>(72, 40);
  auto* f = room.first<gemlash::follow_path_2>();
  stand_on(room, *f, 80);
  // 128 steps end exactly at the path's far end. That needs reverse 1, because with 0 the last
  // step would jump back to the start and y would be 120 again.
  for (int i = 0; i < 128; ++i) {
    room.step();
    ASSERT_TRUE(standing_on(*room.hero(), *f)) << "step " << i;
    ASSERT_EQ(room.hero()->x - f->x, 16) << "step " << i;
  }
  EXPECT_EQ(f->y, 120 - 64);
}

TEST(PathFollowers, NeverPushARiderIntoAWall) {
  {
    SCOPED_TRACE("a rider held by a wall stays behind while the follower slides on");
    std::vector<std::string> rows = kOpenRoom;
    rows[5][3] = rows[6][3] = '#';  // x 48 to 63, y 80 to 111: over the follower's way
    engine::Path left("left", {{0, 0}, {-96, 0}}, false);
    KitRoom room({rows, {thing("follow_path_1", 64, 112)}, {left}});
    room.game().create<obj_player>(72, 40);
    stand_on(room, *room.first<gemlash::follow_path_1>(), 72);
    for (int i = 0; i < 60; ++i) {
      room.step();
      ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
    }
    // His box starts at x 68, so he can be carried just 4 px before the wall's face at 64 stops
    // him; the follower passes below the wall, which ends at y 111.
    EXPECT_EQ(room.hero()->bbox_left(), 64) << "against the wall";
  }
  {
    SCOPED_TRACE("a hero in its way is pushed to the wall, and there holds it back");
    std::vector<std::string> rows = kOpenRoom;
    rows[10][12] = '#';  // x 192 to 207
    engine::Path right("right", {{0, 0}, {160, 0}}, false);
    KitRoom room({rows, {thing("follow_path_1", 96, 160)}, {right}});
    room.game().create<obj_player>(72, 40);
    room.place_hero(140, KitRoom::feet_y(11));  // its box from x 136, the follower's right edge 127
    // The follower first closes the 8 px gap and then pushes him 48 px, from a right edge of 143
    // to 191. These 56 px fit well within 100 steps, so the rest shows that it holds still against
    // him.
    for (int i = 0; i < 100; ++i) {
      room.step();
      ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
    }
    EXPECT_EQ(room.hero()->bbox_right(), 191);
    // The hero's box is 8 px wide and now fills x 184 to 191, so the follower's last column is
    // 183.
    EXPECT_EQ(room.first<gemlash::follow_path_1>()->bbox_right(), 191 - 8);
  }
}

TEST(PathFollowers, AWalkerHoldingOneBackLeavesItsRiderWhereItStands) {
  struct Case {
    const char* what;
    engine::Path path;
    double follower_y;
    double walker_x;  // the walker stands on the floor (y 176)
  };
  std::vector<std::string> rows = kOpenRoom;
  // This block stands behind the second walker, so that it cannot be pushed along and has to stop
  // the follower.
  rows[10][14] = '#';  // x 224 to 239, on the floor
  const std::vector<Case> cases = {
      {"sinking onto a walker on the floor", engine::Path("down", {{0, 0}, {0, 64}}, false), 120,
       112},
      {"sliding into a walker against a wall", engine::Path("right", {{0, 0}, {96, 0}}, false), 160,
       216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitRoom room({rows, {thing("follow_path_1", 96, c.follower_y, {{"reverse", 1.0}})}, {c.path}});
    auto* walker = room.game().create<hero_test::obj_test_walker>(c.walker_x, 176);
    room.game().create<obj_player>(72, 40);
    auto* f = room.first<gemlash::follow_path_1>();
    stand_on(room, *f, 112);
    bool held = false;
    for (int i = 0; i < 90; ++i) {
      room.step();
      ASSERT_TRUE(standing_on(*room.hero(), *f)) << "step " << i;
      ASSERT_EQ(room.hero()->x - f->x, 16) << "step " << i;
      ASSERT_TRUE(clear_of_solids(*room.hero())) << "step " << i;
      // Contact from above or from the side is recorded, since otherwise the rider checks would
      // also pass for a follower that never got as far as the walker.
      held = held || f->bbox_bottom() == walker->bbox_top() - 1 ||
             f->bbox_right() == walker->bbox_left() - 1;
    }
    EXPECT_TRUE(held) << "it never reached the walker";
    EXPECT_EQ(walker->x, c.walker_x) << "the walker was not moved";
  }
}

TEST(PathFollowers, TheOneWayFollowerCarriesTheHeroOnlyOnceItStandsOnTop) {
  engine::Path right("right", {{0, 0}, {128, 0}}, false);
  struct Case {
    const char* what;
    // At -12 his feet rest on the raft as in stand_on. At 4 his origin is below its top edge, so
    // his box overlaps the raft while he moves up, and touching alone must not carry him.
    double hero_dy;  // the hero's origin from the raft's top
    double vy;
    bool carried;
  };
  for (const Case& c : {Case{"jumping up through it from below", 4, -6, false},
                        Case{"standing on top", -12, 0, true}}) {
    SCOPED_TRACE(c.what);
    // Follower kinds take the path with their own number unless one is named, so follow_path_4
    // needs four paths in the room.
    KitRoom room({kOpenRoom, {thing("follow_path_4", 64, 120)}, {right, right, right, right}});
    room.game().create<obj_player>(72, 40);
    auto* raft = room.first<gemlash::follow_path_4>();
    room.place_hero(80, raft->bbox_top() + c.hero_dy);
    room.hero()->vy = c.vy;
    room.step();
    // One step moves the raft 1 px to the right, so a carried hero is at 81 and one who is passing
    // through stays at 80.
    EXPECT_EQ(room.hero()->x, c.carried ? 81 : 80);
  }
}

TEST(PathFollowers, FindTheirPathByTheNameTheRoomGives) {
  {
    KitRoom room({kOpenRoom,
                  {thing("follow_path_3", 64, 120, {{"path", std::string("second")}})},
                  {engine::Path("first", {{0, 0}, {0, 64}}, false),
                   engine::Path("second", {{0, 0}, {64, 0}}, false),
                   engine::Path("third", {{0, 0}, {0, -64}}, false)}});
    room.step(16);
    auto* f = room.first<gemlash::follow_path_3>();
    // Without the setting this kind would take the third path and rise, and the first path would
    // lead down. Moving right with y unchanged therefore proves that the name decided.
    EXPECT_EQ(f->x, 64 + 16);
    EXPECT_EQ(f->y, 120);
    EXPECT_TRUE(room.game().error().empty()) << room.game().error();
  }
  struct Case {
    const char* kind;
    engine::Properties settings;
    const char* error;
  };
  for (const Case& c : {Case{"follow_path_2", {}, "follow_path_2: the room has no path 2"},
                        Case{"follow_path_1",
                             {{"path", std::string("nowhere")}},
                             "follow_path_1: no path named nowhere"}}) {
    SCOPED_TRACE(c.kind);
    KitRoom room({kOpenRoom, {thing(c.kind, 64, 120, c.settings)}, {right_then_up()}});
    room.step(10);
    // The room reports the fault through its error text, and the message is searched for as a part
    // of it, so other text around it does not matter.
    EXPECT_NE(room.game().error().find(c.error), std::string::npos) << room.game().error();
    // The two cases place different kinds, so the instance is looked up by its kind's name at run
    // time and not by its C++ type.
    EXPECT_EQ(room.game().first(engine::Kinds::registry().find(c.kind))->x, 64) << "it stays put";
  }
}

}  // namespace
}  // namespace kit_test
