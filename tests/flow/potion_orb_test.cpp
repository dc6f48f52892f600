// Potions and orbs, placed in rooms: a potion refills health at any health; an
// orb bounces once, rests, and vanishes at a touch without changing anything.
#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "game/pickups/obj_orb.hpp"
#include "game/pickups/obj_potion.hpp"

namespace flow_test {
namespace {

using gemlash::obj_orb;
using gemlash::obj_potion;

TEST(Potion, RefillsHealthFromAnyHealth) {
  // Full health is in the list because the potion is used up and heard even when there is nothing
  // to refill.
  for (double life : {1.0, 2.0, 4.0, 5.0}) {
    Flow f({{"rm_level", {"..........", "..........", "..P.p.....", "##########"}, 10}});
    f.step(1);
    f.global().life = life;
    const double potion_x = f.game().first<obj_potion>()->x;
    // The potion is 32 pixels to the hero's right, so a step without keys leaves it untouched.
    f.step(1);
    EXPECT_TRUE(f.game().exists<obj_potion>()) << "it waits to be touched";
    f.step(12, {Key::right});
    EXPECT_FALSE(f.game().exists<obj_potion>()) << life;
    EXPECT_EQ(f.global().life, 5) << life;
    EXPECT_EQ(f.sound_count("sd_potion"), 1) << life;
    EXPECT_GT(f.hero()->x, potion_x - 16);
  }
}

TEST(Orb, DroppedFromAHeightBouncesOnceThenRests) {
  // The orb starts centred at y = 8 with its box ending at 14, so it falls 66 pixels to the floor
  // at 80.
  Flow f({{"rm_level",
           {"P...o.....", "..........", "..........", "..........", "..........", "##########"},
           10}});
  obj_orb* orb = f.game().first<obj_orb>();
  EXPECT_EQ(orb->image_speed, 0.5);
  std::vector<double> speeds;
  for (int s = 0; s < 60; ++s) {
    f.step(1);
    speeds.push_back(orb->vy);
  }
  int bounces = 0;
  // A bounce is a step with a speed of exactly -4 right after one with a downward speed, so the
  // rise that follows isn't counted again.
  for (std::size_t i = 1; i < speeds.size(); ++i) bounces += speeds[i] == -4 && speeds[i - 1] > 0;
  EXPECT_EQ(bounces, 1);
  EXPECT_EQ(orb->bounce, 0);
  EXPECT_EQ(orb->vy, 0);
  EXPECT_EQ(orb->bbox_bottom(), 5 * 16 - 1) << "resting on the floor";
  const double rest = orb->y;
  f.step(30);
  EXPECT_EQ(orb->y, rest);
}

TEST(Orb, VanishesAtTheHerosTouchAndChangesNothing) {
  Flow f({{"rm_level", {"..........", "..........", "..P.o.....", "##########"}, 10}});
  f.step(10);
  ASSERT_TRUE(f.game().exists<obj_orb>());
  // Health is set below full so that a refill would show.
  f.global().life = 3;
  // Comparing the number of started sounds catches one of whatever name.
  const auto started = f.platform().mixer().started().size();
  f.step(12, {Key::right});
  EXPECT_FALSE(f.game().exists<obj_orb>());
  EXPECT_EQ(f.global().life, 3);
  EXPECT_EQ(f.global().gems, 0);
  EXPECT_EQ(f.global().oneups, 5);
  EXPECT_EQ(f.platform().mixer().started().size(), started) << "no sound";
}

}  // namespace
}  // namespace flow_test
