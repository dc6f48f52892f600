// The push block: the hero shoves it along at walking speed; it stops at
// walls, drops off ledges and lands on what is under it.
#include <gtest/gtest.h>

#include "game/level/push_block.hpp"
#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

using gemlash::oPushBlock;

TEST(PushBlock, TheHeroPushesItAlongAtWalkingSpeed) {
  KitRoom room({{"....................", "....................", ".P...B..............",
                 "####################"}});
  auto* block = room.first<oPushBlock>();
  room.step(30, {Key::right});
  ASSERT_GT(block->x, 80);
  // Once it is moving, the hero and the crate both go 3 px a step, together.
  for (int i = 0; i < 20; ++i) {
    const double bx = block->x, hx = room.hero()->x;
    room.step(1, {Key::right});
    EXPECT_EQ(block->x - bx, 3) << "step " << i;
    EXPECT_EQ(room.hero()->x - hx, 3) << "step " << i;
    EXPECT_LE(block->bbox_left() - room.hero()->bbox_right(), 4);
  }
  // Let go and it stops.
  room.step(10);
  const double rest = block->x;
  room.step(10);
  EXPECT_EQ(block->x, rest);
  EXPECT_EQ(block->vx, 0);
}

TEST(PushBlock, StopsAtAWallAndHoldsTheHeroThere) {
  KitRoom room({{"............", "............", ".P..B.....#.", "############"}});
  auto* block = room.first<oPushBlock>();
  room.step(60, {Key::right});
  EXPECT_EQ(block->bbox_right(), 159) << "against the wall at x 160";
  EXPECT_EQ(room.hero()->bbox_right(), block->bbox_left() - 1);
  EXPECT_FALSE(room.hero()->place_meeting<gemlash::oParSolid>(room.hero()->x, room.hero()->y));
}

TEST(PushBlock, FallsOffALedgeOntoWhatIsBelow) {
  struct Case {
    const char* what;
    char below;  // what stands under the ledge's foot
    int rests_on_row;
  };
  for (const Case& c : {Case{"the floor", '.', 6}, Case{"a one-way plank", '=', 4}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = {"............", "............", ".P.B........", "#####.......",
                                     "............", "............", "############"};
    rows[4][5] = rows[4][6] = c.below;
    KitRoom room({rows});
    auto* block = room.first<oPushBlock>();
    room.step(22, {Key::right});
    room.step(30);
    EXPECT_EQ(block->bbox_bottom(), c.rests_on_row * 16 - 1);
    EXPECT_EQ(block->vy, 0);
  }
}

}  // namespace
}  // namespace kit_test
