// A room's settings for the instances it places, as Tiled custom properties:
// a gear's turning speed, an enemy's facing, a follower's path and its
// turning at the ends, a fade's destination.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/setup.hpp"
#include "game/core/transitions.hpp"
#include "game/enemies/walkers.hpp"
#include "game/level/carriers.hpp"
#include "game/level/decoration.hpp"
#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

using nlohmann::json;

// One custom property in the form Tiled writes to its JSON maps.
json prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

// A point object, which has a position but no size. Without props it carries an empty property
// list, as an instance with no settings does.
json object(int id, const std::string& kind, double x, double y, json props = json::array()) {
  return {{"id", id}, {"type", kind}, {"x", x}, {"y", y}, {"point", true}, {"properties", props}};
}

TEST(RoomSettings, TiledPropertiesReachThePlacedInstances) {
  // This test makes its game without a KitRoom, so it has to install the art itself.
  install_kit_art();
  // Object 5 names its path, and the path is object 7, a polyline in the same layer that comes
  // after it. The lookup therefore has to work whatever the order of the two.
  json objects = json::array({
      object(1, "obj_gear_16", 40, 40, {prop("gear_rotation", "float", -6)}),
      object(2, "obj_gear_32", 80, 40, {prop("gear_rotation", "int", 5)}),
      object(3, "obj_gear_16", 120, 40),
      object(4, "obj_minion", 100, 152, {prop("facing", "int", -1)}),
      object(5, "follow_path_1", 160, 100,
             {prop("path", "string", "loop"), prop("reverse", "bool", true)}),
      object(6, "obj_custom_room_transition", 0, 0, {prop("destination", "string", "rm_far")}),
      {{"id", 7},
       {"name", "loop"},
       {"x", 0},
       {"y", 0},
       {"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", 8}, {"y", 0}}})}},
  });
  json map = {
      {"width", 20},
      {"height", 12},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"infinite", false},
      {"layers",
       json::array({{{"type", "objectgroup"}, {"name", "instances"}, {"objects", objects}}})}};
  // The map is turned into text and parsed again, so the settings pass through the same reader as
  // a map file's contents.
  engine::RoomDef def;
  std::string error;
  ASSERT_TRUE(engine::parse_tiled_map(map.dump(), "rooms/rm_settings.tmj", nullptr, def, error))
      << error;
  engine::RoomLibrary rooms;
  rooms.add(def);
  testing_support::ScenePlatform scene("settings", {1920, 1080},
                                       testing_support::ScenePlatform::Drawing::none);
  auto game = gemlash::make_game(scene.platform, rooms, {1, false});
  game->set_present(false);
  ASSERT_TRUE(game->start(0));
  ASSERT_TRUE(game->error().empty()) << game->error();
  // Ten steps make the expected numbers: -6 a step turns the first gear to -60, 5 a step turns the
  // large one to 50, and the follower goes 8 px out and 2 px back.
  for (int i = 0; i < 10; ++i) game->step();

  const auto gears16 = game->all<gemlash::obj_gear_16>();
  // The two small gears are told apart by position in this list, which has to follow the order of
  // the map's objects.
  ASSERT_EQ(gears16.size(), 2u);
  EXPECT_DOUBLE_EQ(gears16[0]->image_angle, -60) << "clockwise at 6 degrees a step";
  EXPECT_DOUBLE_EQ(gears16[1]->image_angle, 0) << "no setting: it stands still";
  EXPECT_DOUBLE_EQ(game->first<gemlash::obj_gear_32>()->image_angle, 50);
  EXPECT_EQ(game->first<gemlash::obj_minion>()->facing, -1);
  auto* follower = game->first<gemlash::follow_path_1>();
  EXPECT_EQ(follower->reverse, 1);
  EXPECT_EQ(follower->pDir, -1) << "it turned at the end of its 8-px path";
  EXPECT_EQ(follower->x, 160 + 8 - 2) << "and came 2 px back";
  EXPECT_EQ(game->first<gemlash::obj_custom_room_transition>()->destination, "rm_far");
}

TEST(RoomSettings, GearsTurnBothWaysAndKeepTheirAngleWithinATurn) {
  KitRoom room({{"..........", "..........", "##########"},
                {thing("obj_gear_16", 40, 8, {{"gear_rotation", 6.0}}),
                 thing("obj_gear_32", 80, 8, {{"gear_rotation", -6.0}})}});
  // 61 steps of 6 degrees pass one full turn by 6. The angle keeps its sign when it wraps, so the
  // other gear ends at -6 and not at 354.
  room.step(61);
  EXPECT_NEAR(room.first<gemlash::obj_gear_16>()->image_angle, 6, 1e-9);  // 366 degrees
  EXPECT_NEAR(room.first<gemlash::obj_gear_32>()->image_angle, -6, 1e-9);
}

}  // namespace
}  // namespace kit_test
