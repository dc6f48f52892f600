// Backgrounds and weather: the parallax kinds place the room's background
// layers by the view's x position; snow falls from above the view and is
// gone below the room.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/presentation/parallax.hpp"
#include "game/presentation/snow.hpp"
#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

// The y of 10 is deliberately not zero: a test can then tell a layer left at its height from one
// reset to the top.
engine::BackgroundDef layer(const std::string& name, int depth, double hspeed = 0,
                            double vspeed = 0) {
  engine::BackgroundDef b;
  b.name = name, b.depth = depth, b.sprite = "bg_test";
  b.hspeed = hspeed, b.vspeed = vspeed, b.htiled = true;
  b.y = 10;
  return b;
}

// Two empty rows over a floor, 48 px high; at the default 100 columns the room is 1600 px wide.
std::vector<std::string> open_room(int cols) {
  return {std::string(cols, '.'), std::string(cols, '.'), std::string(cols, '#')};
}

// A room without a hero, whose view stands at v.
struct Backgrounds : KitRoom {
  Backgrounds(std::vector<engine::BackgroundDef> layers, std::vector<engine::InstanceDef> things,
              int cols = 100)
      : KitRoom({open_room(cols), std::move(things), {}, std::move(layers)}) {}
  engine::BackgroundLayer& bg(const std::string& name) { return *game().background(name); }
  // The view has to be set before the step, because the layers are placed from it during that
  // step. With no hero to follow, the view stays where the test put it.
  void view_at(double v) {
    global().viewX = v;
    step();
  }
  // Counts whole messages that equal the text, so a message that merely contains it is not
  // counted.
  int lines(const std::string& text) {
    const auto& m = game().messages();
    return static_cast<int>(std::count(m.begin(), m.end(), text));
  }
};

TEST(Parallax, TheHeroBringsItsParallaxIntoEveryLevelRoom) {
  std::vector<std::string> rows = open_room(60);
  // The hero stands at x 648, and half of the 384-px view is 192, which gives 456. The room is 960
  // px wide, so the view is not held back by its right edge.
  rows[1][40] = 'P';  // the view follows it 456 px into the room
  KitRoom room({rows, {}, {}, {layer("far", 300)}});
  ASSERT_EQ(room.game().count<gemlash::obj_parallax_final>(), 1);
  room.step();
  ASSERT_GT(room.global().viewX, 400);
  EXPECT_DOUBLE_EQ(room.game().background("far")->x, room.global().viewX / 1.2);
}

// The divisor grows by 0.2 with each layer, counted from the deepest: 1.2 for far, 1.4 for middle,
// 1.6 for near. At view x 120 that makes 100, 85.714 and 75, so the far layer keeps closest to the
// view and seems to move least.
TEST(Parallax, ThreeLayersMoveAtTheirShareOfTheView) {
  Backgrounds room({layer("far", 300), layer("middle", 200), layer("near", 100)},
                   {thing("obj_parallax_final", 0, 0)});
  room.view_at(120);
  EXPECT_DOUBLE_EQ(room.bg("near").x, 120 / 1.6);
  EXPECT_NEAR(room.bg("middle").x, 85.714, 0.001);
  EXPECT_DOUBLE_EQ(room.bg("far").x, 100);
  EXPECT_EQ(room.bg("far").y, 10) << "vertical positions stay";
  EXPECT_EQ(room.lines("found a background bg_test"), 3);
  EXPECT_EQ(room.lines("found a parallax layer"), 3);
  EXPECT_EQ(room.lines("found a static layer"), 0);
}

TEST(Parallax, AVerticallyScrollingLayerIsFrozenAndPinnedAndAnAutoScrollerLeftAlone) {
  Backgrounds room({layer("sky", 300, 0, 0.5), layer("clouds", 250, -0.25), layer("hills", 100)},
                   {thing("obj_parallax_final", 0, 0)});
  // Checked before the test's first step: the layer is already frozen once the room has started.
  EXPECT_EQ(room.bg("sky").vspeed, 0);
  for (double v : {40.0, 200.0}) {
    room.view_at(v);
    EXPECT_EQ(room.bg("sky").x, v) << "fixed on screen";
    EXPECT_EQ(room.bg("sky").y, 10) << "frozen";
    // The pinned sky still takes the first share, 1.2, so hills gets the second. The
    // self-scrolling clouds take none, or hills would be divided by 1.6.
    EXPECT_DOUBLE_EQ(room.bg("hills").x, v / 1.4) << "two parallax layers: sky and hills";
  }
  EXPECT_DOUBLE_EQ(room.bg("clouds").x, -0.25 * 2) << "drifting by itself, two steps";
  EXPECT_EQ(room.lines("found a static layer"), 1);
  EXPECT_EQ(room.lines("found a parallax layer"), 2);
}

TEST(Parallax, TheOtherLayerKindsUseTheirOwnShares) {
  {
    SCOPED_TRACE("obj_parallax: every layer, 0.22");
    // The near layer scrolls by itself at 0.5 a step, yet this kind places it from the view like
    // the other one.
    Backgrounds room({layer("far", 300), layer("near", 100, 0.5)}, {thing("obj_parallax", 0, 0)});
    room.view_at(100);
    EXPECT_DOUBLE_EQ(room.bg("near").x, 100 / 1.44);
    EXPECT_DOUBLE_EQ(room.bg("far").x, 100 / 1.22);
  }
  {
    SCOPED_TRACE("obj_parallaxstattic: still layers only, the named ones fixed");
    // The mist is fixed but keeps its rank, which is why near is divided by 1.6 and not 1.4. The
    // clouds move by themselves and are left out of the ranking. The list also names a sun that
    // the room doesn't have, which must not disturb the mist.
    Backgrounds room(
        {layer("far", 300), layer("mist", 250), layer("clouds", 200, 0.5), layer("near", 100)},
        {thing("obj_parallaxstattic", 0, 0, {{"static_layers", std::string("mist, sun")}})});
    room.view_at(100);
    EXPECT_DOUBLE_EQ(room.bg("near").x, 100 / 1.6);
    EXPECT_DOUBLE_EQ(room.bg("mist").x, 100);
    EXPECT_DOUBLE_EQ(room.bg("far").x, 100 / 1.2);
    EXPECT_DOUBLE_EQ(room.bg("clouds").x, 0.5) << "not one of its layers";
  }
}

TEST(Parallax, SlotKindsPlaceTheSlotsByHowFarTheViewHasScrolled) {
  // 100 cells: 1600 px wide; the view (384) scrolls through 1216 px.
  struct Case {
    const char* kind;
    std::vector<double> divisors;
  };
  // A divisor of 1 carries the slot along with the view, and 2 moves it half as far, to 608. The
  // beach has three divisors for four layers, so s3 must stay at 0.
  for (const Case& c :
       {Case{"obj_parallax_beach", {1, 2, 3}}, Case{"obj_parallax_forest", {1, 2, 3, 4}},
        Case{"obj_snow_parallax", {1, 2, 2.5, 3}}}) {
    SCOPED_TRACE(c.kind);
    // Slot 0 is the farthest layer.
    Backgrounds room({layer("s3", 100), layer("s2", 200), layer("s1", 300), layer("s0", 400)},
                     {thing(c.kind, 0, 0)});
    room.view_at(0);
    for (const char* s : {"s0", "s1", "s2", "s3"}) EXPECT_EQ(room.bg(s).x, 0) << s;
    room.view_at(1216);
    const char* slots[] = {"s0", "s1", "s2", "s3"};
    for (std::size_t s = 0; s < 4; ++s)
      EXPECT_DOUBLE_EQ(room.bg(slots[s]).x, s < c.divisors.size() ? 1216 / c.divisors[s] : 0)
          << slots[s];
  }
  {
    SCOPED_TRACE("a room as wide as the view never scrolls its slots");
    // 24 cells are 384 px, exactly the view's width, so the distance it can scroll is zero.
    Backgrounds room({layer("s0", 400)}, {thing("obj_parallax_forest", 0, 0)}, 24);
    room.view_at(0);
    EXPECT_EQ(room.bg("s0").x, 0);
  }
}

TEST(Parallax, TheHerosParallaxLeavesARoomsSlotKindToIt) {
  Backgrounds room({layer("s1", 300), layer("s0", 400)},
                   {thing("obj_parallax_final", 0, 0), thing("obj_parallax_beach", 0, 0)});
  room.view_at(1216);
  // These are the beach's divisors, 1 and 2. The hero's parallax would have put the layers at
  // about 1013 and 869 instead.
  EXPECT_EQ(room.bg("s0").x, 1216);
  EXPECT_EQ(room.bg("s1").x, 608);
}

TEST(Snow, TwoFlakesAStepFallFromAboveTheViewAndMeltBelowTheRoom) {
  KitRoom room(
      {std::vector<std::string>(8, std::string(48, '.')), {thing("obj_snow_maker", 0, 0)}});
  room.global().viewX = 200;
  room.step();
  auto flakes = room.all<gemlash::obj_snow>();
  ASSERT_EQ(flakes.size(), 2u);
  for (auto* f : flakes) {
    EXPECT_DOUBLE_EQ(f->image_alpha, 0.7);
    // 225 degrees points down and to the left, so flakes also start up to 480 px beyond the view's
    // right edge and drift into it.
    EXPECT_DOUBLE_EQ(f->direction(), 225);
    EXPECT_GE(f->speed(), 3);
    EXPECT_LT(f->speed(), 4);
    EXPECT_GE(f->xstart, 200);
    EXPECT_LT(f->xstart, 200 + 384 + 480);
    EXPECT_EQ(f->ystart, -8);
  }
  // A flake falls 2.1 to 2.9 px a step: through the 128-px room in 48 to 65 steps.
  room.step(200);
  // After 200 steps the first flakes are long gone, so the count is steady: two for each step of a
  // flake's life, with a step or so of slack at both ends.
  const int alive = room.game().count<gemlash::obj_snow>();
  EXPECT_GE(alive, 2 * 47);
  EXPECT_LE(alive, 2 * 66);
  // A flake may be seen past the bottom by at most the one step that took it there.
  for (auto* f : room.all<gemlash::obj_snow>()) EXPECT_LE(f->y, 128 + 2.9);
}

}  // namespace
}  // namespace kit_test
