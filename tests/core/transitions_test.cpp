// The wipes and fades: their timing in steps, at any GUI shape, carried across
// the room change they cause.
#include <gtest/gtest.h>

#include "game/core/globals.hpp"
#include "game/core/transitions.hpp"
#include "support/fixture.hpp"

using namespace engine;
using namespace gemlash;

namespace {

// Runs the transition objects inside a small game and counts the steps until the room changes and
// until the object is gone. The fixture registers the rooms and starts the game; a test then goes
// to rm_a, steps once so that the room is current, and creates its object there, with rm_b next in
// order. Stepping drives the rest: cover, room change, reveal, removal.
struct Transitions : ::testing::Test {
  testing_support::World w;
  void SetUp() override {
    w.add_room("rm_a", 384, 216, 1);
    w.add_room("rm_b", 384, 216, 2);
    w.add_room("rm_map");
    w.add_room("rm_ending_cinematic");
    w.make_full_game();
    w.game->start(0);
  }
  // Steps until the room is `name`; returns how many it took (0: never within max).
  int steps_until_room(const std::string& name, int max = 400) {
    // Steps before it looks, so a room already reached counts as 1 and 0 can only mean it never
    // came.
    for (int s = 1; s <= max; ++s) {
      w.step();
      if (w.game->room_name() == name) return s;
    }
    return 0;
  }
  template <class T>
  int steps_until_gone(int max = 400) {
    for (int s = 1; s <= max; ++s) {
      w.step();
      if (!w.game->exists<T>()) return s;
    }
    return 0;
  }
};

TEST_F(Transitions, TheWipeCoversIn14StepsChangesOnThe15thAndRevealsAsLongAtAnyShape) {
  for (auto [gw, gh] :
       {std::pair{384.0, 216.0}, std::pair{384.0, 288.0}, std::pair{468.0, 216.0}}) {
    w.game->room_goto("rm_a");
    w.step();
    // Must come before the creation, which is when the wipe takes its width from the GUI.
    w.game->set_gui_size(gw, gh);
    auto* t = w.game->create<sys_transition>(0, 0);
    EXPECT_EQ(t->width, gw);
    w.step(14);
    EXPECT_EQ(w.game->room_name(), "rm_a");
    EXPECT_GE(t->rad_cover, 0.9 * gw) << "covered after 14 steps of growth";
    w.step();
    EXPECT_EQ(w.game->room_name(), "rm_b") << "the room changes on the 15th step";
    EXPECT_EQ(w.game->first<sys_transition>(), t) << "carried into the next room";
    w.step(14);
    EXPECT_TRUE(w.game->exists<sys_transition>());
    w.step();
    EXPECT_FALSE(w.game->exists<sys_transition>()) << "removed after a reveal as long as the cover";
  }
}

TEST_F(Transitions, ALostSurfaceIsMadeAgainAndTheWipeGoesOn) {
  w.game->room_goto("rm_a");
  w.step();
  auto* t = w.game->create<sys_transition>(0, 0);
  // 15 steps to the room change and 2 into the reveal. With the step that remakes the surface and
  // the 12 after it, that is 30, as long as an undisturbed wipe.
  w.step(17);
  ASSERT_TRUE(engine::surface_exists(t->surface));
  w.game->renderer().free_surface(t->surface);
  w.step();
  EXPECT_TRUE(engine::surface_exists(t->surface));
  EXPECT_EQ(steps_until_gone<sys_transition>(), 12);
}

TEST_F(Transitions, TheFadeTakes13StepsEachWay) {
  w.game->room_goto("rm_a");
  w.step();
  auto& g = *static_cast<Globals*>(w.game->state());
  // Cleared first, so the 1 below can only come from creating the fade.
  g.left_room = 0;
  w.game->create<obj_fade>(0, 0);
  EXPECT_EQ(g.left_room, 1);
  EXPECT_EQ(steps_until_room("rm_b"), 13);
  EXPECT_EQ(steps_until_gone<obj_fade>(), 13);
}

TEST_F(Transitions, TheCustomFadeGoesToItsDestinationAfter20StepsOfBlack) {
  w.game->room_goto("rm_a");
  w.step();
  auto* t = w.game->create<obj_custom_room_transition>(0, 0);
  EXPECT_EQ(t->destination, "rm_a") << "the current room until the creator says otherwise";
  t->destination = "rm_map";
  w.step(20);
  EXPECT_EQ(t->fade_alpha, 1);
  EXPECT_EQ(w.game->room_name(), "rm_a");
  w.step();
  EXPECT_EQ(w.game->room_name(), "rm_map") << "the room changes one step after full black";
  w.step(20);
  EXPECT_EQ(t->fade_alpha, 0) << "20 steps of fading in";
  EXPECT_EQ(steps_until_gone<obj_custom_room_transition>(), 1);
}

TEST_F(Transitions, ACustomFadeToNoRoomStaysBlackInsteadOfFailing) {
  w.game->room_goto("rm_a");
  w.step();
  auto* t = w.game->create<obj_custom_room_transition>(0, 0);
  t->destination = "rm_nowhere";
  // Well past step 21, on which a destination that exists would have changed the room.
  w.step(40);
  EXPECT_EQ(w.game->room_name(), "rm_a");
  EXPECT_TRUE(w.game->error().empty());
}

TEST_F(Transitions, DelayedWipesWaitThreeSecondsThenLeadToTheirRoom) {
  struct Case {
    bool ending;
    std::string room;
  } cases[] = {{false, "rm_map"}, {true, "rm_ending_cinematic"}};
  for (const auto& c : cases) {
    w.game->room_goto("rm_a");
    w.step();
    sys_map_transition* t = c.ending ? w.game->create<sys_ending_transition>(0, 0)
                                     : w.game->create<sys_map_transition>(0, 0);
    // One step short of the pause's 180. The 15 counted next include step 180 itself, so the room
    // changes on step 194.
    w.step(179);
    EXPECT_EQ(t->rad_cover, 0) << "nothing shows during the pause";
    // The pause ends in the timer phase of step 180 and the wipe grows that same step.
    EXPECT_EQ(steps_until_room(c.room), 15) << c.room;
    // Looking up the base type has to find the ending wipe too, or this would return 1 for it.
    EXPECT_EQ(steps_until_gone<sys_map_transition>(), 15);
  }
}

}  // namespace
