// The world map: where it opens, the moves along its paths, worlds locked by
// the slot or not yet in this build, the fade-in, and the touch areas.
#include <gtest/gtest.h>

#include "game/core/transitions.hpp"
#include "game/menus/obj_world_map.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::obj_world_map;
// The values serve as indexes into the map's positions and are compared with selected_world, so
// their order must match the map's own.
enum World { beach, forest, desert, snow, castle };

const std::vector<std::string> kEveryWorld = {"rm_start",    "rm_beach_1", "rm_forest_1",
                                              "rm_desert_1", "rm_snow_1",  "rm_castle_1"};

struct WorldMap : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_world_map* map = nullptr;
  // The map entered with the given current slot.
  void open(int file, const char* saves = "", MenuOptions o = {}) {
    // An empty list stands for all the worlds, so a test that wants worlds absent has to name at
    // least one room.
    if (o.extra_rooms.empty()) o.extra_rooms = kEveryWorld;
    o.files = {{"saves.ini", saves}};
    m = std::make_unique<Menus>("rm_start", o);
    // The slot is set while still in rm_start, before the map is entered and the map object looked
    // up; that is why open() does not go straight to rm_map.
    m->global().file = file;
    m->go("rm_map");
    map = m->first<obj_world_map>();
    ASSERT_NE(map, nullptr);
  }
};

TEST_F(WorldMap, WithoutASlotEveryWorldIsOpenAndTheMovesFollowThePaths) {
  open(0);
  EXPECT_EQ(map->selected_world, castle);
  EXPECT_EQ(map->player_x, obj_world_map::kHidden) << "off the map until the first step";
  // One continuous walk: each row starts where the one before ended. A row that names the world it
  // starts from is a direction without a path, as up from the castle; right then leads to the
  // snow.
  const struct {
    Key k;
    int to;
  } moves[] = {
      {Key::up, castle},    {Key::left, castle},  {Key::right, snow},   {Key::up, snow},
      {Key::down, desert},  {Key::down, desert},  {Key::right, desert}, {Key::left, forest},
      {Key::up, forest},    {Key::left, beach},   {Key::up, beach},     {Key::left, beach},
      {Key::right, forest}, {Key::right, desert}, {Key::up, snow},      {Key::left, castle}};
  for (const auto& mv : moves) {
    m->key(mv.k);
    EXPECT_EQ(map->selected_world, mv.to) << engine::key_name(mv.k);
    EXPECT_EQ(map->player_x, map->world_position[mv.to].x) << "the marker stands on it";
  }
}

TEST_F(WorldMap, ANewSlotOpensOnTheBeachAloneAndEntersItsFirstRoom) {
  open(1);
  EXPECT_EQ(map->worlds.beach_unlocked, 1);
  EXPECT_EQ(map->worlds.forest_unlocked, 0);
  EXPECT_EQ(map->furthest_world(), beach) << "the path overlay's frame";
  m->key(Key::right);
  EXPECT_EQ(map->selected_world, beach);
  // One step only, so the transition can be examined right after the choice.
  m->press({Key::z});
  EXPECT_EQ(map->selection, 1);
  auto* t = m->first<gemlash::obj_custom_room_transition>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->destination, "rm_beach_1");
  // A move during the fade must neither start a second transition nor keep the first from reaching
  // the room.
  m->key(Key::right);
  EXPECT_EQ(m->game().count<gemlash::obj_custom_room_transition>(), 1) << "input stops";
  EXPECT_GE(m->steps_until([&] { return m->room() == "rm_beach_1"; }, 30), 0);
}

TEST_F(WorldMap, TheFurthestUnlockedWorldIsSelectedAndLockedOnesAreNotReached) {
  // The section carries the slot's number. With forest set and no entry for the desert, the forest
  // is the furthest world open.
  open(2, "[file2]\nintro = 1\nforest = 1\n");
  EXPECT_EQ(map->selected_world, forest);
  EXPECT_EQ(map->furthest_world(), forest);
  m->key(Key::right);
  EXPECT_EQ(map->selected_world, forest) << "the desert is still locked";
  m->key(Key::left);
  EXPECT_EQ(map->selected_world, beach);
}

TEST_F(WorldMap, AWorldNotInThisBuildShowsLockedAndCannotBeEntered) {
  // Without a slot every world is unlocked, so the castle is still selected on entry; only its
  // missing first room keeps it closed.
  open(0, "", MenuOptions{.extra_rooms = {"rm_start", "rm_beach_1"}});
  EXPECT_FALSE(map->built(castle));
  EXPECT_TRUE(map->built(beach));
  m->press({Key::z});
  m->press({Key::enter});
  EXPECT_EQ(map->selection, 0);
  EXPECT_FALSE(engine::instance_exists<gemlash::obj_custom_room_transition>());
  m->key(Key::right);
  EXPECT_EQ(map->selected_world, snow) << "it can still be passed through";
}

TEST_F(WorldMap, TheMapComesOutOfBlackOverTwentyStepsAndTakesInputMeanwhile) {
  open(0);
  EXPECT_EQ(map->fade_alpha, 1);
  m->key(Key::right);
  EXPECT_EQ(map->selected_world, snow);
  EXPECT_LT(map->fade_alpha, 1);
  // key() has already used two steps, so 18 more make 20. A timeout would give -1 + 2 = 1 and fail
  // as well.
  EXPECT_EQ(m->steps_until([&] { return map->fade_alpha == 0; }) + 2, 20);
}

TEST_F(WorldMap, ATapSelectsAWorldASecondTapEntersItAndLockedWorldsIgnoreTaps) {
  open(3, "[file3]\nintro = 1\nforest = 1\n", MenuOptions{.touch = true});
  // The map is 384 by 216 and centred in the GUI, so half of the spare width and height turns map
  // positions into GUI ones; a GUI 400 wide would shift them by 8.
  const double ox = (m->game().gui_width() - 384) / 2, oy = (m->game().gui_height() - 216) / 2;
  auto tap_world = [&](World w) {
    const auto p = obj_world_map::kWorldPosition[w];
    m->tap(p.x + ox, p.y - 6 + oy);
  };
  tap_world(desert);
  EXPECT_EQ(map->selected_world, forest);
  tap_world(beach);
  EXPECT_EQ(map->selected_world, beach);
  // One sound for two taps: the beach was selected, while the locked desert stayed silent.
  EXPECT_EQ(m->sound_count("sd_ui_move_selection"), 1);
  EXPECT_FALSE(engine::instance_exists<gemlash::obj_custom_room_transition>());
  // The beach is already selected by now, so the same tap enters it.
  tap_world(beach);
  auto* t = m->first<gemlash::obj_custom_room_transition>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->destination, "rm_beach_1");
}

}  // namespace
}  // namespace menu_test
