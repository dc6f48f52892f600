// Rooms from Tiled maps: objects become instances (rectangles scale the
// sprite, points place the origin, flips mirror), tiles with a kind become
// merged terrain, image layers become backgrounds, polylines paths; faults
// name the file and the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/limits.hpp"

#include "support/fixture.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// Unless told otherwise the map is 10 by 5 cells of 16 pixels. The order and speed properties are
// in every map built here, including those of the limit and fault cases.
json map_with(json layers, json tilesets = json::array(), int w = 10, int h = 5) {
  return {{"width", w},
          {"height", h},
          {"tilewidth", 16},
          {"tileheight", 16},
          {"infinite", false},
          {"layers", layers},
          {"tilesets", tilesets},
          {"properties", json::array({{{"name", "order"}, {"type", "int"}, {"value", 4}},
                                      {{"name", "speed"}, {"type", "int"}, {"value", 30}}})}};
}

// The default file name matters: the room's name and the start of each error message come from it.
bool parse(const json& j, RoomDef& out, std::string& err,
           const std::string& file = "rooms/rm_t.tmj") {
  return parse_tiled_map(j.dump(), file, nullptr, out, err);
}

TEST(TiledMaps, MapPropertiesGiveSizeOrderAndFrameRate) {
  RoomDef r;
  std::string err;
  ASSERT_TRUE(parse(map_with(json::array()), r, err)) << err;
  EXPECT_EQ(r.name, "rm_t");
  // Sizes are in pixels: 10 cells of 16 give 160, and 5 cells give 80.
  EXPECT_EQ(r.width, 160);
  EXPECT_EQ(r.height, 80);
  EXPECT_EQ(r.order, 4);
  EXPECT_EQ(r.speed, 30);
}

TEST(TiledMaps, ObjectsBecomeInstancesWithTheirSettings) {
  // One object for each form the loader reads: a point, a sized rectangle, a tile object with a
  // gid, a point with properties, and a polyline. The last has no type, which is allowed because
  // it becomes a path rather than an instance.
  json objects = json::array({
      {{"id", 1}, {"type", "obj_a"}, {"x", 32}, {"y", 48}, {"point", true}},
      {{"id", 2}, {"class", "obj_b"}, {"x", 16}, {"y", 0}, {"width", 64}, {"height", 32}},
      {{"id", 3},
       {"type", "obj_c"},
       {"x", 8},
       {"y", 8},
       {"gid", 0x80000001u},
       {"width", 16},
       {"height", 16}},
      {{"id", 4},
       {"type", "obj_d"},
       {"x", 1},
       {"y", 2},
       {"point", true},
       {"properties", json::array({{{"name", "facing"}, {"type", "int"}, {"value", -1}},
                                   {{"name", "depth"}, {"type", "int"}, {"value", -50}},
                                   {{"name", "xscale"}, {"type", "float"}, {"value", -1}},
                                   {{"name", "sprite"}, {"type", "string"}, {"value", "sp_d"}}})}},
      {{"id", 5},
       {"name", "route"},
       {"x", 100},
       {"y", 10},
       {"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", 30}, {"y", 40}}})}},
  });
  RoomDef r;
  std::string err;
  ASSERT_TRUE(parse(
      map_with(json::array({{{"type", "objectgroup"}, {"name", "things"}, {"objects", objects}}})),
      r, err))
      << err;
  // Five objects give four instances; the polyline goes to r.paths.
  ASSERT_EQ(r.instances.size(), 4u);
  EXPECT_EQ(r.instances[0].kind, "obj_a");
  EXPECT_FALSE(r.instances[0].has_size);
  EXPECT_EQ(r.instances[1].kind, "obj_b") << "Tiled 1.9+ writes class";
  EXPECT_TRUE(r.instances[1].has_size);
  EXPECT_EQ(r.instances[1].width, 64);
  // Tiled marks a horizontal flip in the top bit of the gid, so 0x80000001 is tile 1 mirrored.
  EXPECT_EQ(r.instances[2].xscale, -1) << "a flipped tile object is mirrored";
  // Here the mirroring comes from the object's own xscale property, not from a gid.
  EXPECT_EQ(r.instances[3].xscale, -1);
  EXPECT_TRUE(r.instances[3].has_depth);
  EXPECT_EQ(r.instances[3].depth, -50);
  // The loader has no field for facing, so it stays in the property map, held as a double although
  // the map declares an int. Names it does know, such as depth and sprite, move to their own
  // fields and leave the map.
  ASSERT_EQ(r.instances[3].properties.count("facing"), 1u);
  EXPECT_EQ(std::get<double>(r.instances[3].properties.at("facing")), -1);
  EXPECT_EQ(r.instances[3].properties.count("depth"), 0u) << "consumed by the loader";
  EXPECT_EQ(r.instances[3].sprite, "sp_d");
  EXPECT_EQ(r.instances[3].properties.count("sprite"), 0u) << "consumed by the loader";
  ASSERT_EQ(r.paths.size(), 1u);
  EXPECT_EQ(r.paths[0].name(), "route");
  // The one segment runs 30 across and 40 down, so its length is 50. Halfway along, x is the
  // object's 100 plus 15, since polyline points are relative to the object.
  EXPECT_DOUBLE_EQ(r.paths[0].length(), 50);
  EXPECT_DOUBLE_EQ(r.paths[0].at(0.5).x, 115);
}

TEST(TiledMaps, TilesWithAKindBecomeMergedTerrain) {
  // 4 x 3 cells: a 3 x 2 block of wall tiles (tile 0) and two slope tiles (tile 1, one per cell).
  json data = json::array({1, 1, 1, 0,  //
                           1, 1, 1, 2,  //
                           0, 0, 2, 0});
  // Cell values are offset by firstgid: 1 means tile 0, the wall, 2 means tile 1, the slope, and 0
  // is an empty cell.
  json tileset = {
      {"firstgid", 1},
      {"name", "t"},
      {"image", "tilesets/tiles_test.png"},
      {"columns", 2},
      {"tilecount", 2},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"tiles",
       json::array(
           {{{"id", 0},
             {"properties",
              json::array({{{"name", "kind"}, {"type", "string"}, {"value", "obj_wall"}}})}},
            {{"id", 1},
             {"properties",
              json::array({{{"name", "kind"}, {"type", "string"}, {"value", "obj_slope"}},
                           {{"name", "merge"}, {"type", "bool"}, {"value", false}}})}}})}};
  // Width times height must equal the number of cells in data, here 4 x 3 = 12, or the layer is
  // refused.
  json layer = {
      {"type", "tilelayer"}, {"name", "ground"}, {"width", 4}, {"height", 3}, {"data", data}};
  RoomDef r;
  std::string err;
  ASSERT_TRUE(parse(map_with(json::array({layer}), json::array({tileset}), 4, 3), r, err)) << err;
  ASSERT_EQ(r.tilesets.size(), 1u);
  EXPECT_EQ(r.tilesets[0].image, "tiles_test") << "pictures are found by name";
  int walls = 0, slopes = 0;
  // Instances are told apart by kind and counted, so the test does not depend on the order in
  // which terrain is made.
  for (const auto& i : r.instances) {
    if (i.kind == "obj_wall") {
      ++walls;
      EXPECT_EQ(i.x, 0);
      EXPECT_EQ(i.y, 0);
      // The merged wall spans 3 cells across and 2 down: 3 x 16 = 48 by 2 x 16 = 32.
      EXPECT_EQ(i.width, 48);
      EXPECT_EQ(i.height, 32);
    } else if (i.kind == "obj_slope") {
      ++slopes;
      // The slope's merge property is false, so each of its cells stays an instance of its own,
      // one cell wide.
      EXPECT_EQ(i.width, 16);
    }
  }
  EXPECT_EQ(walls, 1) << "six wall cells merge into one rectangle";
  EXPECT_EQ(slopes, 2);
  ASSERT_EQ(r.tile_layers.size(), 1u);
  // Making terrain does not take cells out of the layer: all 12 are still there, empty ones
  // included.
  EXPECT_EQ(r.tile_layers[0].gids.size(), 12u);
}

TEST(TiledMaps, ImageLayersBecomeBackgroundsWithScrollSpeeds) {
  json layer = {
      {"type", "imagelayer"},
      {"name", "sky"},
      {"image", "bg/bg_beach_sky.png"},
      {"repeatx", true},
      {"properties", json::array({{{"name", "hspeed"}, {"type", "float"}, {"value", -0.5}}})}};
  RoomDef r;
  std::string err;
  ASSERT_TRUE(parse(map_with(json::array({layer})), r, err)) << err;
  ASSERT_EQ(r.backgrounds.size(), 1u);
  // The folder and the extension are dropped, as for tileset images, so a picture's file name must
  // match its sprite's name.
  EXPECT_EQ(r.backgrounds[0].sprite, "bg_beach_sky");
  EXPECT_TRUE(r.backgrounds[0].htiled);
  EXPECT_EQ(r.backgrounds[0].hspeed, -0.5);
}

TEST(TiledMaps, FaultsNameTheFileAndTheObject) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"{\n\"width\": 3,\n oops }", "rooms/rm_t.tmj:3: not valid JSON"},
      {"[]", "rooms/rm_t.tmj: not a Tiled map (no layers or size)"},
      {map_with(json::array({{{"type", "objectgroup"},
                              {"name", "o"},
                              {"objects", json::array({{{"id", 12}, {"x", 1}, {"y", 1}}})}}}))
           .dump(),
       "rooms/rm_t.tmj: object 12: has no class (the kind to create)"},
      {map_with(json::array({{{"type", "tilelayer"},
                              {"name", "g"},
                              {"width", 2},
                              {"height", 2},
                              {"data", json::array({1, 2, 3})}}}))
           .dump(),
       "rooms/rm_t.tmj: layer g: holds 3 cells, expected 4"},
      {map_with(json::array({{{"type", "weird"}, {"name", "w"}}})).dump(),
       "rooms/rm_t.tmj: layer w: unknown layer type weird"},
  };
  for (const auto& c : cases) {
    // A new room and message for each case, so nothing left by the last refusal can satisfy this
    // one.
    RoomDef r;
    std::string err;
    EXPECT_FALSE(parse_tiled_map(c.text, "rooms/rm_t.tmj", nullptr, r, err));
    EXPECT_EQ(err, c.message);
  }
}

// Each limit of engine/limits.hpp holds exactly: a map at the limit is read,
// one a step past it is refused with what is wrong.
TEST(TiledMaps, MapsAtTheirLimitsAreReadAndOnePastThemRefused) {
  namespace limits = engine::limits;
  auto objects = [](int n) {
    json o = json::array();
    for (int i = 0; i < n; ++i) o.push_back({{"id", i + 1}, {"type", "k"}, {"x", 0}, {"y", 0}});
    return json::array({{{"type", "objectgroup"}, {"name", "o"}, {"objects", o}}});
  };
  // Built from the inside out: each pass wraps what exists in one more group. A depth of 2 gives a
  // group holding a group that holds no layers, and a depth of 0 gives no layers.
  auto groups = [](int depth) {
    json layers = json::array();
    for (int d = 0; d < depth; ++d)
      layers = json::array({{{"type", "group"}, {"name", "g"}, {"layers", layers}}});
    return layers;
  };
  auto named = [](std::size_t bytes) {
    return json::array({{{"type", "imagelayer"}, {"name", std::string(bytes, 'n')}}});
  };
  // The width is a double so that a case can pass the limit by just half a pixel.
  auto sized = [](double width) {
    return json::array({{{"type", "objectgroup"},
                         {"name", "o"},
                         {"objects", json::array({{{"id", 1},
                                                   {"type", "k"},
                                                   {"x", 0},
                                                   {"y", 0},
                                                   {"width", width},
                                                   {"height", 1}}})}}});
  };
  // Cases come mostly in pairs, the limit itself and one step past it. The maps are built from the
  // constants but the messages spell the numbers out, so changing a limit means changing its
  // message here too.
  struct Case {
    const char* what;
    json map;
    std::string refusal;  // empty: read
  } cases[] = {
      {"the widest map", map_with(json::array(), json::array(), limits::kMapTiles, 1), ""},
      {"one tile wider", map_with(json::array(), json::array(), limits::kMapTiles + 1, 1),
       "rooms/rm_t.tmj: width must be from 1 to 65536, not 65537"},
      {"no width", map_with(json::array(), json::array(), 0, 1),
       "rooms/rm_t.tmj: width must be from 1 to 65536, not 0"},
      {"as many objects as a map may have", map_with(objects(limits::kObjects)), ""},
      {"one more", map_with(objects(limits::kObjects + 1)),
       "rooms/rm_t.tmj: layer o: has more than 20000 objects"},
      {"groups as deep as may be", map_with(groups(limits::kGroupDepth)), ""},
      {"one deeper", map_with(groups(limits::kGroupDepth + 1)),
       "rooms/rm_t.tmj: groups are nested more than 16 deep"},
      {"the longest name", map_with(named(limits::kNameBytes)), ""},
      {"one byte longer", map_with(named(limits::kNameBytes + 1)),
       "rooms/rm_t.tmj: a layer's name is longer than 256 bytes"},
      {"the widest object", map_with(sized(limits::kObjectSize)), ""},
      {"a little wider", map_with(sized(limits::kObjectSize + 0.5)),
       "rooms/rm_t.tmj: object 1: width must be from 0 to 1048576, not 1048576.5"},
      {"a whole number that is not whole",
       [] {
         // Starts from a valid map and spoils a single field, so that field alone can cause the
         // refusal.
         json m = map_with(json::array());
         m["tilewidth"] = 16.5;
         return m;
       }(),
       "rooms/rm_t.tmj: tilewidth must be a whole number, not 16.5"},
      {"a number given as text",
       [] {
         json m = map_with(json::array());
         // Text is refused even when it spells a number; it is not converted.
         m["height"] = "5";
         return m;
       }(),
       "rooms/rm_t.tmj: height must be a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomDef r;
    std::string err;
    // An empty refusal doubles as the expected success, and the next check then also requires that
    // a map which was read leaves no message behind.
    EXPECT_EQ(parse(c.map, r, err), c.refusal.empty());
    EXPECT_EQ(err, c.refusal);
  }
}

// A map names its tilesets relative to its folder: inside that folder's tree,
// or inside one of the game's folders, whatever the path climbs through.
TEST(TiledMaps, TilesetsAreReadFromTheMapsFolderOrTheGamesOnly) {
  namespace fs = std::filesystem;
  const fs::path root = testing_support::temp_dir("mapfiles");
  // Three sibling folders: mine holds the map, game can be named to the library as the game's, and
  // elsewhere is never allowed.
  fs::create_directories(root / "mine" / "sets");
  fs::create_directories(root / "game" / "tilesets");
  fs::create_directories(root / "elsewhere");
  const std::string tileset = R"({"name": "t", "tilewidth": 16, "tileheight": 16, "columns": 1,
                                 "tilecount": 1})";
  // The same valid tileset is written to all three places, so a refusal of one of them is due to
  // where it lies, not to a missing or broken file.
  for (const char* at : {"mine/sets/t.tsj", "game/tilesets/t.tsj", "elsewhere/t.tsj"})
    std::ofstream(root / at) << tileset;
  struct Case {
    const char* source;
    bool game_folder;  // the library knows root/game as the game's
    std::string refusal;
  } cases[] = {
      {"sets/t.tsj", false, ""},
      {"sets/../sets/t.tsj", false, ""},
      {"../game/tilesets/t.tsj", true, ""},
      {"../game/tilesets/t.tsj", false, "tileset ../game/tilesets/t.tsj: outside the map's folder"},
      {"../elsewhere/t.tsj", true, "tileset ../elsewhere/t.tsj: outside the map's folder"},
      {"sets/missing.tsj", false, "tileset sets/missing.tsj: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const fs::path map = root / "mine" / "rm_mine.tmj";
    // The stream is a temporary, closed at the end of this statement, so the map is fully on disk
    // before load_file reads it. Each case overwrites the last one's map.
    std::ofstream(map)
        << map_with(json::array(), json::array({{{"firstgid", 1}, {"source", c.source}}})).dump();
    // A new library per case matters: the same source path is tried with the game folder known and
    // then unknown, and a shared library would remember the folder.
    RoomLibrary rooms;
    if (c.game_folder) rooms.add_game_folder((root / "game").string());
    std::string err;
    // A room's index on success, a negative number on failure; it may be used to index rooms only
    // after that check.
    const int index = rooms.load_file(map.string(), err);
    if (c.refusal.empty()) {
      ASSERT_GE(index, 0) << err;
      EXPECT_EQ(rooms[index].tilesets.at(0).name, "t");
    } else {
      EXPECT_LT(index, 0);
      // The message starts with the path exactly as it was passed to load_file.
      EXPECT_EQ(err, map.string() + ": " + c.refusal);
    }
  }
  fs::remove_all(root);
}

// A rectangle object of a kind whose sprite has its origin at the top left
// covers the rectangle exactly.
class t_block : public Instance {
  GEM_KIND(t_block, Instance)
 public:
  // The sprite is looked up by name when an instance is built, so the test registers both sprites
  // before anything is created.
  t_block() { sprite_index = sprite("t_block16"); }
};
// Same size as t_block but with its origin in the middle, so covering a rectangle also takes a
// shift of position, not just a scale.
class t_centred : public Instance {
  GEM_KIND(t_centred, Instance)
 public:
  t_centred() { sprite_index = sprite("t_centred16"); }
};

TEST(TiledMaps, RectanglesScaleTheSpriteToCoverThemExactly) {
  testing_support::box_sprite("t_block16", 16, 16, 0, 0);
  testing_support::box_sprite("t_centred16", 16, 16, 8, 8);
  // Room definitions name kinds by string, so both must be registered before start builds the
  // room's instances.
  Kinds::registry().add<t_block>();
  Kinds::registry().add<t_centred>();
  testing_support::World w;
  RoomDef d;
  d.name = "r";
  for (const char* k : {"t_block", "t_centred"}) {
    InstanceDef i;
    i.kind = k;
    // has_size says that width and height are meant; instances read from point objects leave it
    // false.
    i.x = 32, i.y = 16, i.has_size = true, i.width = 64, i.height = 32;
    d.instances.push_back(i);
  }
  w.rooms.add(d);
  w.make_engine_game();
  w.game->start(0);
  for (Instance* i : w.game->all_instances()) {
    // The scale is the rectangle over the 16 pixel sprite: 64 / 16 = 4 across and 32 / 16 = 2
    // down.
    EXPECT_EQ(i->image_xscale, 4);
    EXPECT_EQ(i->image_yscale, 2);
    EXPECT_EQ(i->bbox_left(), 32) << i->kind_name();
    // The right and bottom edges name the last pixel covered: 32 + 64 - 1 = 95 and 16 + 32 - 1 =
    // 47. For t_centred, the origin 8 pixels in becomes 32 across and 16 down once scaled, so it
    // has to stand at 64, 32 to have the same box.
    EXPECT_EQ(i->bbox_right(), 95);
    EXPECT_EQ(i->bbox_top(), 16);
    EXPECT_EQ(i->bbox_bottom(), 47);
  }
}

}  // namespace
