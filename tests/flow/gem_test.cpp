// Gems: what a collection pays (gems, lives, health, sounds, counters), how a
// gem moves through air, water and sand, on belts and slopes and against
// walls, how long it lives, and the puff's three-gem drop.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/flow_fixture.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/pickups/puff_drop.hpp"

namespace flow_test {
namespace {

using gemlash::obj_gem;

// The hero stands at column 2; the rest of the floor is free.
const std::vector<std::string> kFloor = {"................", "................", "................",
                                         "..P.............", "################"};

// The speed is cleared after creation, so a test starts from rest and sets just the motion it
// needs. Size is a matter of sprite alone: big swaps in the big gem's.
obj_gem* make_gem(Flow& f, double x, double y, bool big = false) {
  auto* g = f.game().create<obj_gem>(x, y);
  if (big) g->sprite_index = engine::sprite("sp_gem_big");
  g->vx = g->vy = 0;
  return g;
}

// A small gem pays 1 and a big one 5. At 100 the count rolls over and keeps the rest: 98 + 5 = 103
// leaves 3 gems and adds a life. At 99 lives the gems still roll over, but no life is added and no
// life sound plays. A big gem also gives one health piece, except at 1 piece, where health stays
// as it is, and at 5, the full amount.
TEST(GemCollection, PaysGemsLivesAndHealth) {
  struct Case {
    const char* what;
    double gems, oneups, life;
    bool big;
    double want_gems, want_oneups, want_life;
    int oneup_sounds;
  } cases[] = {
      {"a small gem", 10, 5, 3, false, 11, 5, 3, 0},
      {"98 gems and a big gem", 98, 5, 5, true, 3, 6, 5, 1},
      {"the 100th gem", 99, 5, 5, false, 0, 6, 5, 1},
      {"the 100th gem at 99 lives", 99, 99, 5, false, 0, 99, 5, 0},
      {"a big gem at 1 piece", 0, 5, 1, true, 5, 5, 1, 0},
      {"a big gem at 2 pieces", 0, 5, 2, true, 5, 5, 3, 0},
      {"a big gem at 3 pieces", 0, 5, 3, true, 5, 5, 4, 0},
      {"a big gem at 4 pieces", 0, 5, 4, true, 5, 5, 5, 0},
      {"a big gem at 5 pieces", 0, 5, 5, true, 5, 5, 5, 0},
  };
  for (const Case& c : cases) {
    Flow f({{"rm_level", kFloor, 10}});
    f.step(1);
    f.global().gems = c.gems, f.global().oneups = c.oneups, f.global().life = c.life;
    // The gem is put right on the hero, so the next step takes it.
    make_gem(f, f.hero()->x, f.hero()->y, c.big);
    f.step(1);
    EXPECT_FALSE(f.game().exists<obj_gem>()) << c.what;
    EXPECT_EQ(f.global().gems, c.want_gems) << c.what;
    EXPECT_EQ(f.global().oneups, c.want_oneups) << c.what;
    EXPECT_EQ(f.global().life, c.want_life) << c.what;
    EXPECT_EQ(f.sound_count(c.big ? "sd_big_gem" : "sd_gem"), 1) << c.what;
    EXPECT_EQ(f.sound_count("sd_oneup"), c.oneup_sounds) << c.what;
    EXPECT_EQ(f.game().first<gemlash::obj_ui_gem_counter_mobile>()->reveal, 1)
        << c.what << ": the gem count pops up";
    // This depends on the gems alone. With 99 gems and 99 lives it is true although no life is
    // gained, which is why it isn't derived from the wanted lives.
    const bool rolled = c.gems + (c.big ? 5 : 1) >= 100;
    EXPECT_EQ(f.game().first<gemlash::obj_ui_lives_counter_mobile>()->reveal, rolled ? 1 : 0)
        << c.what << ": the lives pop up when 100 gems roll over, even without a new life";
  }
}

TEST(GemCollection, AGemOfAnyOtherLookPaysNothingButStillShowsTheCount) {
  Flow f({{"rm_level", kFloor, 10}});
  f.step(1);
  obj_gem* g = make_gem(f, f.hero()->x, f.hero()->y);
  // The orb's sprite is neither of the two gem looks. The object is still taken and removed, but
  // adds no gems and plays neither gem sound.
  g->sprite_index = engine::sprite("sp_orb");
  f.step(1);
  EXPECT_FALSE(f.game().exists<obj_gem>());
  EXPECT_EQ(f.global().gems, 0);
  EXPECT_EQ(f.sound_count("sd_gem") + f.sound_count("sd_big_gem"), 0);
  EXPECT_EQ(f.game().first<gemlash::obj_ui_gem_counter_mobile>()->reveal, 1);
}

// Where the gem is after each of n steps.
std::vector<std::pair<double, double>> track(Flow& f, obj_gem* g, int n) {
  std::vector<std::pair<double, double>> at;
  // The id is kept because the pointer may not be read once the gem is gone. It is looked up after
  // each step, before the position is read, so the result can hold fewer than n entries.
  const engine::InstanceId id = g->id();
  for (int i = 0; i < n; ++i) {
    f.step(1);
    if (!f.game().find(id)) break;  // gone, and freed with its step
    at.push_back({g->x, g->y});
  }
  return at;
}

TEST(GemMotion, ABeltCarriesALyingGemAtTwoPixelsPerStepItsWay) {
  for (char belt : {'{', '}'}) {
    const double dir = belt == '}' ? 1 : -1;
    Flow f({{"rm_level",
             {"................", "................", "................", "P...............",
              std::string("####") + std::string(8, belt) + "####"},
             10}});
    // The belt spans x 64 to 192. From x = 128, ten steps of 2 pixels move the gem 20 pixels, so
    // it stays on the belt whichever way it runs.
    obj_gem* g = make_gem(f, 8 * 16, 4 * 16 - 5);  // its box's bottom on the belt
    g->vx = -dir * 2;                              // thrown against the belt: the belt wins at once
    const auto at = track(f, g, 10);
    // The first recorded position is only the baseline; the checks compare each later one with the
    // position before it.
    for (std::size_t i = 1; i < at.size(); ++i) {
      EXPECT_EQ(at[i].first - at[i - 1].first, dir * 2) << belt << " step " << i;
      EXPECT_EQ(at[i].second, at[0].second) << "it lies on the belt";
    }
  }
}

// Both media fill columns 4 to 7 from y = 48 down to the floor at 176, and the gem drops in the
// middle of them. The test wants the top speed to equal the limit, so a gem that sinks too slowly
// fails as well.
TEST(GemMotion, SinksAtMostTwoPixelsPerStepInWaterAndOneInSand) {
  struct Case {
    char medium;
    double most;
  } cases[] = {{'~', 2}, {'s', 1}};
  for (const Case& c : cases) {
    std::vector<std::string> rows(3, "................");
    // Column 0 keeps the hero out of the gem's way.
    rows[0][0] = 'P';
    for (int r = 0; r < 8; ++r)
      rows.push_back(std::string(4, '.') + std::string(4, c.medium) + "........");
    rows.push_back("################");
    Flow f({{"rm_level", rows, 10}});
    obj_gem* g = make_gem(f, 6 * 16, 8);  // falls in from high above
    // 120 steps are needed for sand: at 1 pixel a step, the stretch from y = 52 to 144 alone takes
    // 92.
    const auto at = track(f, g, 120);
    double fastest_inside = 0;
    // Only steps that began at y = 52 or deeper count, 4 pixels below the surface. The fall
    // through the air and the step that enters the medium are faster and would spoil the maximum.
    for (std::size_t i = 1; i < at.size(); ++i)
      if (at[i - 1].second >= 3 * 16 + 4)
        fastest_inside = std::max(fastest_inside, at[i].second - at[i - 1].second);
    EXPECT_EQ(fastest_inside, c.most) << c.medium;
    EXPECT_GT(at.back().second, 9 * 16) << c.medium << ": it reached the bottom";
  }
}

TEST(GemMotion, ThrownAgainstAWallItComesBackAtTheSameSpeed) {
  Flow f({{"rm_level",
           {"................", "................", "................", "P..........#....",
            "################"},
           10}});
  // The box reaches 5 pixels right of x, so it ends at 164 + 5 = 169, 7 pixels short of the wall
  // at 176. At 2 pixels a step the wall is met on the fourth of the six steps.
  obj_gem* g = make_gem(f, 11 * 16 - 12, 4 * 16 - 5);
  g->vx = 2;
  double before = 0, after = 0, last = g->x;
  for (int i = 0; i < 6; ++i) {
    f.step(1);
    const double dx = g->x - last;
    last = g->x;
    // Only the first move to the right and the first to the left are kept, that is, the speeds on
    // the way in and on the way back.
    if (dx > 0 && before == 0) before = dx;
    if (dx < 0 && after == 0) after = dx;
  }
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, -2);
  EXPECT_LT(g->bbox_right(), 11 * 16) << "never inside the wall";
}

TEST(GemMotion, ClimbsASlopeAndLandsOnPlanksFromAbove) {
  Flow f({{"rm_level",
           {"................", "................", ".......=........", "P......./.......",
            "################"},
           10}});
  obj_gem* g = make_gem(f, 8 * 16 - 8, 4 * 16 - 5);
  g->vx = 2;  // rolls onto the slope rising right
  const double floor_y = g->y;
  double highest = g->y;
  // y grows downward, so the highest point is the smallest y.
  for (const auto& [x, y] : track(f, g, 12)) highest = std::min(highest, y);
  EXPECT_LT(highest, floor_y - 3) << "it climbed the slope";
  // Popped up from under the plank: passes through it and lands on its top.
  obj_gem* up = make_gem(f, 7 * 16 + 8, 3 * 16 - 4);
  up->vy = -8;
  const auto at = track(f, up, 30);
  ASSERT_FALSE(at.empty());
  // The plank's top is y = 32, and bbox_bottom names the last pixel row inside the box, so a
  // resting gem reads 31.
  EXPECT_EQ(up->bbox_bottom(), 2 * 16 - 1) << "resting on the plank's top";
  EXPECT_EQ(up->vy, 0);
}

// At 60 steps a second the gem is steady until step 300, toggles every 18 steps up to 480, then
// every 6 until it is removed at 600. The test records the steps at which visibility changed
// instead of asking for it at fixed times.
TEST(GemLifetime, SteadyFiveSecondsBlinksSlowlyThreeQuicklyTwoAndIsTakenWhileHidden) {
  Flow f({{"rm_level", kFloor, 10}});
  obj_gem* g = make_gem(f, 10 * 16, 4 * 16 - 5);
  const engine::InstanceId id = g->id();
  std::vector<int> toggles;  // steps at which its visibility changed
  bool was = true;
  int step = 0;
  // The cap of 700 lies past the expected 600, so a gem that outlives its time shows up as a wrong
  // step count instead of an endless loop.
  while (step < 700) {
    f.step(1), ++step;
    if (!f.game().find(id)) break;  // gone, and freed with its step
    if (g->visible != was) toggles.push_back(step), was = g->visible;
  }
  EXPECT_EQ(step, 600) << "gone after 10 seconds";
  ASSERT_GE(toggles.size(), 3u);
  EXPECT_EQ(toggles[0], 300);
  EXPECT_EQ(toggles[1], 318) << "slow blinking: 0.3 s";
  // Slow toggles fall on 300, 318 and so on to 462. The one due at 480 is cancelled and leaves no
  // entry.
  for (std::size_t i = 1; i < toggles.size() && toggles[i] <= 480; ++i)
    EXPECT_EQ(toggles[i] - toggles[i - 1], 18) << "slow blinking: 0.3 s";
  // From 8 seconds on: quick blinking of 0.1 s, the slow one stopped. (At 60
  // steps per second its last toggle falls on the same step as the first quick
  // one, which undoes it: the quick ones show from 486.)
  std::vector<int> late;
  for (int t : toggles)
    if (t > 480) late.push_back(t);
  // This guards the loop below, which would pass without checking a thing if the list were empty.
  ASSERT_GE(late.size(), 10u);
  for (std::size_t i = 1; i < late.size(); ++i) EXPECT_EQ(late[i] - late[i - 1], 6) << late[i];

  // A fresh game takes a gem hidden by hand. Only one step runs after that, far from step 300, so
  // the blinking can't have shown it again.
  Flow taken({{"rm_level", kFloor, 10}});
  taken.step(1);
  obj_gem* hidden = make_gem(taken, taken.hero()->x + 40, taken.hero()->y);
  hidden->visible = false;
  hidden->x = taken.hero()->x;
  taken.step(1);
  EXPECT_EQ(taken.global().gems, 1) << "a blinking gem counts while hidden";
}

// Gems the room places trace the route: they hang in the air where they
// are put, never blink or expire, and pay like any other.
TEST(GemLifetime, APlacedGemHangsWhereItIsAndLasts) {
  Flow f({{"rm_level",
           {"................", "..........g.....", "................", "P...G...........",
            "################"},
           10}});
  f.step(1);
  auto gems = f.game().all<obj_gem>();
  ASSERT_EQ(gems.size(), 2u);
  // The small gem is picked by its look, so the test doesn't depend on the order in which the two
  // are listed.
  obj_gem* high = gems[1]->is_big() ? gems[0] : gems[1];
  const double hx = high->x, hy = high->y;
  // A thrown gem is gone after 600 steps; 700 shows that a placed one has no such limit.
  f.step(700);
  ASSERT_TRUE(f.game().exists<obj_gem>()) << "still there after ten seconds";
  EXPECT_EQ(high->x, hx);
  EXPECT_EQ(high->y, hy) << "it does not fall";
  EXPECT_TRUE(high->visible);
  // The hero walks from x = 8 toward the big gem at 72. The small one hangs two rows higher, so
  // the total of 5 comes from the big gem alone.
  f.step(30, {Key::right});
  EXPECT_EQ(f.global().gems, 5) << "the big gem on the hero's way";
  EXPECT_EQ(f.game().count<obj_gem>(), 1);
  EXPECT_EQ(high->x, hx) << "the high one is left where it hangs";
}

TEST(GemLifetime, ADeadlyObjectSwallowsIt) {
  Flow f({{"rm_level",
           {"................", "................", "................", "P.......XX......",
            "################"},
           10}});
  // With y = 48 the box covers 44 to 53 and so overlaps the deadly cell, whose top is 48. The gem
  // vanishes without being paid out.
  make_gem(f, 8 * 16 + 8, 3 * 16);
  f.step(3);
  EXPECT_FALSE(f.game().exists<obj_gem>());
  EXPECT_EQ(f.global().gems, 0);
}

TEST(PuffDrop, ThreeGemsBehindThePuffPoppingUpTheLastOneBigOneTimeInFive) {
  Flow f({{"rm_level", {"................", "................", "P..............."}, 10}});
  auto* puff = f.game().create<obj_gem>(100, 20);  // any object stands in for the puff
  puff->depth = -7;
  int big_last = 0, big_first = 0;
  const int drops = 2000;
  for (int d = 0; d < drops; ++d) {
    // The previous drop is cleared before the next. No step runs in this loop, so the gems are
    // seen with the position and speed they were dropped with.
    for (obj_gem* g : f.game().all<obj_gem>())
      if (g != puff) g->instance_destroy();
    gemlash::puff_drop_gems(*puff);
    auto gems = f.game().all<obj_gem>();
    ASSERT_EQ(gems.size(), 4u);
    for (std::size_t i = 1; i < gems.size(); ++i) {
      obj_gem* g = gems[i];
      EXPECT_EQ(g->x, 100);
      EXPECT_EQ(g->y, 20);
      EXPECT_EQ(g->depth, 93) << "100 depth levels behind the puff";
      // Negative vy is upward. Sideways speed may go either way but is never 0.
      EXPECT_TRUE(g->vy == -3 || g->vy == -4 || g->vy == -5) << g->vy;
      EXPECT_TRUE(std::fabs(g->vx) == 1 || std::fabs(g->vx) == 2) << g->vx;
      if (i == 3)
        big_last += g->is_big();
      else
        big_first += g->is_big();
    }
  }
  EXPECT_EQ(big_first, 0) << "the first two are always small";
  // About 400 of 2000 drops should end with a big gem, and 340 to 460 are accepted. The standard
  // deviation is about 9 drops, so chance alone should hardly ever fail this.
  EXPECT_NEAR(big_last / double(drops), 0.2, 0.03);
}

}  // namespace
}  // namespace flow_test
