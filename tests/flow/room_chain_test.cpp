// The game's own rooms: the order they are played in, the test rooms' own
// chain beside it, and a room behind every door, so that no door freezes the
// hero in front of a room that is not there. The rooms every transition and
// menu leads to exist.
#include <gtest/gtest.h>

#include "engine/room.hpp"

namespace {

class GameRooms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(rooms.load_folder(GEMLASH_SOURCE_DIR "/rooms", error)) << error;
  }
  // Where the room's first door leads: its own destination, else the next room.
  std::string behind_door(const std::string& name) {
    const int r = rooms.find(name);
    for (const engine::InstanceDef& i : rooms[r].instances)
      if (i.kind == "obj_portal") {
        auto d = i.properties.find("destination");
        if (d != i.properties.end()) return std::get<std::string>(d->second);
        const int n = rooms.next(r);
        return n < 0 ? "" : rooms[n].name;
      }
    return "";
  }
  engine::RoomLibrary rooms;
};

TEST_F(GameRooms, PreloadTitleAndFileSelectComeFirst) {
  ASSERT_GE(rooms.order().size(), 3u);
  EXPECT_EQ(rooms[rooms.order()[0]].name, "rm_preload");
  EXPECT_EQ(rooms[rooms.order()[1]].name, "rm_title_screen");
  EXPECT_EQ(rooms[rooms.order()[2]].name, "rm_file_select");
}

TEST_F(GameRooms, TheTestRoomsStandOutsideThePlayOrderAndLeadBackToTheTitle) {
  std::vector<std::string> chain = {"rm_playground"};
  while (chain.size() < 10 && chain.back() != "rm_title_screen")
    chain.push_back(behind_door(chain.back()));
  const std::vector<std::string> want = {"rm_playground", "rm_enemy_test", "rm_pickup_test",
                                         "rm_lookout", "rm_title_screen"};
  EXPECT_EQ(chain, want);
  for (std::size_t i = 0; i + 1 < want.size(); ++i)
    EXPECT_EQ(rooms[rooms.find(want[i])].order, -1) << want[i] << " is in the order of play";
}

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
  EXPECT_GE(doors, 4);
}

TEST_F(GameRooms, EveryTransitionAndMenuHasARealDestination) {
  for (const char* name : {"rm_map", "rm_ending_cinematic", "rm_title_screen", "rm_splash_screen",
                           "rm_preload", "rm_file_select", "level_select"})
    EXPECT_GE(rooms.find(name), 0) << name;
}

}  // namespace
