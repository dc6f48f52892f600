// Doors: the arrow over a door, shown on the desktop while pressing up would
// take the hero in, bobbing gently (never in the touch build, where standing
// in the door is enough); and a door that names the room it leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

// The y at which the arrow was drawn in the last step, if it was.
std::vector<double> arrow_draws(KitRoom& room) {
  const int image = engine::sprite_info(engine::sprite("sp_door_arrow"))->image;
  std::vector<double> ys;
  const std::string prefix = "image " + std::to_string(image) + " ";
  for (const std::string& c : room.recording()->calls) {
    if (c.rfind(prefix, 0) != 0) continue;
    const auto at = c.find("at(");
    ys.push_back(std::stod(c.substr(c.find(',', at) + 1)));
  }
  return ys;
}

KitSpec door_room(bool touch) {
  KitSpec spec{{"....................", "....................", "....................",
                "....................", "####################"},
               {thing("obj_portal", 200, 64)}};
  spec.touch = touch;
  spec.record_drawing = true;
  return spec;
}

TEST(DoorArrow, ShowsWhilePressingUpWouldTakeTheHeroIn) {
  struct Case {
    const char* what;
    bool touch;
    double hero_x, hero_y;
    bool shown;
  };
  const double floor_y = KitRoom::feet_y(4);
  for (const Case& c : {Case{"standing in the doorway", false, 200, floor_y, true},
                        Case{"in the doorway's edge", false, 190, floor_y, true},
                        Case{"beside the door", false, 240, floor_y, false},
                        Case{"in the doorway, in the air", false, 200, floor_y - 20, false}}) {
    SCOPED_TRACE(c.what);
    KitRoom room(door_room(c.touch));
    room.game().create<gemlash::obj_player>(c.hero_x, c.hero_y);
    room.recording()->calls.clear();
    room.step();
    EXPECT_EQ(arrow_draws(room).size(), c.shown ? 1u : 0u);
  }
}

TEST(DoorArrow, NeverInTheTouchBuildNorWhileTheHeroIsFrozen) {
  {
    SCOPED_TRACE("touch build");
    KitRoom room(door_room(true));
    room.game().create<gemlash::obj_player>(260, KitRoom::feet_y(4));
    room.step();
    room.place_hero(200, KitRoom::feet_y(4));
    room.recording()->calls.clear();
    room.step();
    EXPECT_TRUE(arrow_draws(room).empty());
  }
  {
    SCOPED_TRACE("frozen");
    KitRoom room(door_room(false));
    room.game().create<gemlash::obj_player>(200, KitRoom::feet_y(4));
    room.global().frozen = 1;
    room.recording()->calls.clear();
    room.step();
    EXPECT_TRUE(arrow_draws(room).empty());
  }
}

TEST(DoorArrow, BobsAFewPixelsOverTheDoor) {
  KitRoom room(door_room(false));
  room.game().create<gemlash::obj_player>(200, KitRoom::feet_y(4));
  std::set<double> ys;
  for (int i = 0; i < 48; ++i) {
    room.recording()->calls.clear();
    room.step();
    const std::vector<double> drawn = arrow_draws(room);
    ASSERT_EQ(drawn.size(), 1u);
    ys.insert(drawn[0]);
  }
  // The door's top is 48 px above its foot (y 64); the arrow's foot is 3 px
  // over it, from 1 px higher to 2 px lower (drawn in the view's pixels).
  const double view_y = room.game().view().y;
  EXPECT_EQ(ys.size(), 4u);
  EXPECT_EQ(*ys.begin() + view_y, 64 - 48 - 3 - 1);
  EXPECT_EQ(*ys.rbegin() + view_y, 64 - 48 - 3 + 2);
}

TEST(DoorDestination, ADoorLeadsToTheRoomItNames) {
  engine::RoomDef there;
  there.name = "rm_there";
  KitSpec spec{{"....................", "....................", "....................",
                "....................", "####################"},
               {thing("obj_portal", 200, 64, {{"destination", std::string("rm_there")}})}};
  spec.more_rooms.push_back(there);
  KitRoom room(std::move(spec));
  room.game().create<gemlash::obj_player>(200, KitRoom::feet_y(4));
  room.step(2);
  room.step(1, {Key::up});
  for (int i = 0; i < 40 && room.game().room_name() != "rm_there"; ++i) room.step();
  EXPECT_EQ(room.game().room_name(), "rm_there");
  EXPECT_TRUE(room.game().error().empty()) << room.game().error();
}

TEST(DoorDestination, ARoomThatDoesNotExistIsAFaultOfTheRoom) {
  KitRoom room({{"..........", "##########"},
                {thing("obj_portal", 80, 16, {{"destination", std::string("rm_nowhere")}})}});
  EXPECT_NE(room.game().error().find("obj_portal: no room named rm_nowhere"), std::string::npos)
      << room.game().error();
}

}  // namespace
}  // namespace kit_test
