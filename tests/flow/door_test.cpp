// Doors: up on the ground at a desktop, contact on the ground in the touch
// build, one wipe at a time, and the next room entered with the display and
// health carried over.
#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "game/core/obj_portal.hpp"
#include "game/core/transitions.hpp"
#include "game/hud/ui_player_control.hpp"

namespace flow_test {
namespace {

using gemlash::obj_player;
using gemlash::obj_portal;
using gemlash::sys_transition;
using gemlash::ui_player_control;

// A door three cells right of the hero; the next room has a door of its own
// away from where its hero starts.
const std::vector<std::string> kFirst = {"............", "............", "............",
                                         "..P..O......", "############"};
const std::vector<std::string> kSecond = {"............", "............", "............",
                                          ".P.......O..", "############"};

std::vector<RoomRows> chain() { return {{"rm_one", kFirst, 10}, {"rm_two", kSecond, 11}}; }

// Sets the hero down at dx from the door, `lift` pixels above the floor, still.
void place(Flow& f, double dx, double lift) {
  obj_player* hero = f.hero();
  const obj_portal* door = f.game().first<obj_portal>();
  hero->x = hero->xprevious = door->x + dx;
  hero->y = hero->yprevious = door->y - 12 - lift;
  hero->vx = hero->vy = 0;
}

TEST(Door, NeedsUpAndTheGroundAtADesktopAndOnlyTheGroundWithTouch) {
  struct Case {
    const char* what;
    bool touch;
    double dx, lift;
    std::initializer_list<Key> keys;
    bool enters;
  } cases[] = {
      {"desktop: standing in the doorway", false, 0, 0, {}, false},
      {"desktop: up in the doorway", false, 4, 0, {Key::up}, true},
      {"desktop: up in the air in front of it", false, 0, 20, {Key::up}, false},
      {"desktop: up beside it", false, 24, 0, {Key::up}, false},
      {"touch: standing in the doorway", true, -6, 0, {}, true},
      {"touch: in the air in front of it", true, 0, 20, {}, false},
  };
  for (const Case& c : cases) {
    Flow f(chain(), {.touch = c.touch});
    f.step(2);
    place(f, c.dx, c.lift);
    f.step(1, c.keys);
    const obj_portal* door = f.game().first<obj_portal>();
    obj_player* hero = f.hero();
    EXPECT_EQ(f.game().count<sys_transition>(), c.enters ? 1 : 0) << c.what;
    EXPECT_EQ(f.global().frozen, c.enters ? 1 : 0) << c.what;
    EXPECT_EQ(f.global().left_room, c.enters ? 1 : 0) << c.what;
    EXPECT_EQ(f.sound_count("sd_door"), c.enters ? 1 : 0) << c.what;
    if (!c.enters) continue;
    EXPECT_EQ(hero->x, door->x) << c.what << ": the hero steps into the doorway";
    EXPECT_EQ(hero->sprite_index, engine::sprite("sp_player_door")) << c.what;
    EXPECT_EQ(f.game().first<sys_transition>()->depth, obj_portal::kWipeDepth) << c.what;
  }
}

TEST(Door, ADyingHeroIsNotLetThrough) {
  Flow f(chain(), {.touch = true});
  f.step(2);
  place(f, -20, 0);
  f.global().life = 1;
  f.hero()->handler(3);
  f.hero()->x = f.game().first<obj_portal>()->x;  // killed as it reaches the doorway
  f.step(1);
  EXPECT_FALSE(f.game().exists<sys_transition>());
  EXPECT_EQ(f.global().frozen, 0);
  EXPECT_GT(f.steps_until([&] { return f.hero() == nullptr; }), 0) << "it dies as ever";
}

TEST(Door, TouchBuildEntersOnTheFirstStepOfContactWhileWalking) {
  Flow f(chain(), {.touch = true});
  int steps = 0;
  while (!f.game().exists<sys_transition>() && steps < 40) f.step(1, {Key::right}), ++steps;
  ASSERT_TRUE(f.game().exists<sys_transition>());
  obj_player* hero = f.hero();
  const obj_portal* door = f.game().first<obj_portal>();
  EXPECT_EQ(hero->x, door->x);
  // The hero's box (4 px each side) met the door's passage (7 px each side of
  // its middle) when it came within 11 px: the step before it was further.
  EXPECT_GT(door->x - hero->xprevious, 11 - 3);
}

TEST(Door, ASecondDoorTouchedDuringTheWipeStartsNothing) {
  // Two doors side by side; in the touch build both see the hero every step.
  Flow f(
      {{"rm_one", {"........", "........", "P.OO....", "########"}, 10}, {"rm_two", kSecond, 11}},
      {.touch = true});
  auto doors = f.game().all<obj_portal>();
  ASSERT_EQ(doors.size(), 2u);
  obj_player* hero = f.hero();
  hero->x = hero->xprevious = (doors[0]->x + doors[1]->x) / 2;
  hero->y = hero->yprevious = doors[0]->y - 12;
  f.step(1);
  ASSERT_EQ(f.game().count<sys_transition>(), 1);
  const engine::InstanceId wipe = f.game().first<sys_transition>()->id();
  // The hero stands in the first door; move it to the second while covering.
  hero->x = doors[1]->x;
  for (int s = 0; s < 10; ++s) {
    f.step(1);
    EXPECT_EQ(f.game().count<sys_transition>(), 1);
  }
  EXPECT_EQ(f.game().first<sys_transition>()->id(), wipe);
  EXPECT_EQ(f.sound_count("sd_door"), 1);
}

TEST(Door, TheWipeLeadsIntoTheNextRoomWithTheDisplayAndHealthCarried) {
  Flow f(chain());
  f.step(2);
  const engine::InstanceId hud = f.game().first<ui_player_control>()->id();
  f.global().life = 3;
  place(f, 0, 0);
  f.step(1, {Key::up});
  ASSERT_TRUE(f.game().exists<sys_transition>());
  // The hero keeps stepping into the doorway while frozen: at 0.5 frames per
  // step it shows its last frame, 7, as the screen closes.
  // The wipe's own steps start with the next step.
  f.step(12);
  EXPECT_EQ(static_cast<int>(f.hero()->image_index), 6);
  f.step(2);
  EXPECT_EQ(static_cast<int>(f.hero()->image_index), 7);
  EXPECT_EQ(f.room(), "rm_one");
  f.step(1);  // the wipe's 15th step
  EXPECT_EQ(f.room(), "rm_two");
  EXPECT_EQ(f.global().frozen, 0) << "the next room's hero lets go";
  EXPECT_EQ(f.global().left_room, 0) << "the next room's door clears it";
  EXPECT_EQ(f.global().life, 3) << "health carries over between rooms";
  ASSERT_EQ(f.game().count<ui_player_control>(), 1);
  EXPECT_EQ(f.game().first<ui_player_control>()->id(), hud) << "the same display, carried";
  EXPECT_EQ(f.steps_until([&] { return !f.game().exists<sys_transition>(); }), 15);
}

}  // namespace
}  // namespace flow_test
