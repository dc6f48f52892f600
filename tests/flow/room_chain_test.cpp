// The game's own rooms: the order they are played in, and a room behind every
// door, so that no door freezes the hero in front of a room that is not there. The rooms every
// transition leads to exist.
#include <gtest/gtest.h>

#include "engine/room.hpp"

namespace {

class GameRooms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(rooms.load_folder(GEMLASH_SOURCE_DIR "/rooms", error)) << error;
  }
  std::string next_of(const std::string& name) {
    const int n = rooms.next(rooms.find(name));
    return n < 0 ? "" : rooms[n].name;
  }
  engine::RoomLibrary rooms;
};

TEST_F(GameRooms, PreloadAndTitleComeFirstThenThePlaygroundChain) {
  ASSERT_GE(rooms.order().size(), 2u);
  EXPECT_EQ(rooms[rooms.order()[0]].name, "rm_preload");
  EXPECT_EQ(rooms[rooms.order()[1]].name, "rm_title_screen");
  std::vector<std::string> chain = {"rm_playground"};
  while (!next_of(chain.back()).empty()) chain.push_back(next_of(chain.back()));
  ASSERT_GE(chain.size(), 3u) << "the playground leads through a door to a second room and on";
  EXPECT_EQ(chain[1], rooms.find("rm_enemy_test") >= 0 ? "rm_enemy_test" : "rm_pickup_test");
}

// A door leads to the next room in the order, or to the room it names.
TEST_F(GameRooms, EveryDoorLeadsToARoomThatExists) {
  int doors = 0;
  for (int r = 0; r < rooms.size(); ++r)
    for (const engine::InstanceDef& i : rooms[r].instances)
      if (i.kind == "obj_portal") {
        ++doors;
        const auto named = i.properties.find("destination");
        if (named != i.properties.end())
          EXPECT_GE(rooms.find(std::get<std::string>(named->second)), 0)
              << rooms[r].name << " has a door to a room that does not exist";
        else
          EXPECT_GE(rooms.next(r), 0) << rooms[r].name << " has a door but no next room";
      }
  EXPECT_GE(doors, 2);
}

TEST_F(GameRooms, EveryTransitionHasARealDestination) {
  for (const char* name :
       {"rm_map", "rm_ending_cinematic", "rm_title_screen", "rm_splash_screen", "rm_preload"})
    EXPECT_GE(rooms.find(name), 0) << name;
}

}  // namespace
