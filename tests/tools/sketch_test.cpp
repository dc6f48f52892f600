// Room sketches: the tile each cell gets from its neighbours, the terrain the
// game makes of the map, placed kinds and sections, and the faults a bad
// sketch reports with its line and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/room.hpp"
#include "sketch.hpp"
#include "support/fixture.hpp"
#include "world_layout.hpp"
#include "world_tileset.hpp"

namespace {

namespace world = art::world;
using nlohmann::ordered_json;

// A background is its picture, its height relative to the horizon and its horizontal speed; the
// far one stands still and the clouds drift by -0.25. The decorations give names to a large block,
// a small tile and a hanging one, and the palette has the two colours that a room may ask for by
// letter.
sketch::World test_world() {
  sketch::World w;
  w.tileset = "ts_test";
  w.colour = "#4fbaf2";
  w.backgrounds = {{"bg_far", -100, 0, false}, {"bg_clouds", -90, -0.25, false}};
  w.deco = {{"palm", "big_1"}, {"shell", "small_1"}, {"vine", "hang_1"}};
  w.palette = {{'c', "#4fbaf2"}, {'u', "#2f6fd8"}};
  return w;  // every role drawn
}

// The sketch names its world and build_map asks this callback for it. For any name but test the
// callback returns nothing and puts its reason in why, which then ends the reported fault, as in
// the unknown world case below.
sketch::Result build(const std::string& text, sketch::World w = test_world()) {
  return sketch::build_map(text, [w](const std::string& name, std::string& why) {
    if (name == "test") return std::optional<sketch::World>(w);
    why = "there is only the world test";
    return std::optional<sketch::World>();
  });
}

// Joins the faults, one per line, under a fixed file name. The tests look for a piece of this
// text, and print all of it when a sketch that should build does not.
std::string faults(const sketch::Result& r) {
  std::string s;
  for (const auto& f : r.faults) s += sketch::describe("rm_t.sketch", f) + "\n";
  return s;
}

// Returns a reference into the result's map, so the result has to outlive it. A missing layer
// throws, which fails the test at once instead of comparing against nothing.
const ordered_json& layer(const sketch::Result& r, const std::string& name) {
  for (const auto& l : r.map["layers"])
    if (l["name"] == name) return l;
  throw std::runtime_error("no layer " + name);
}

// The role of a cell's tile, variants counted as their plain tile.
std::string role_at(const sketch::Result& r, const std::string& layer_name, int c, int row) {
  const auto& l = layer(r, layer_name);
  // Cells are stored row by row: in a map 5 wide, column 2 of row 1 is entry 7. An entry of 0 is
  // an empty cell, and tile ids start at 1, hence the step back by one when looking up the role.
  const int gid = l["data"][row * l["width"].get<int>() + c].get<int>();
  if (gid == 0) return "";
  return std::regex_replace(world::tiles()[gid - 1].role, std::regex("_alt[0-9]$"), "");
}

// The role of a cell's terrain tile, in whichever terrain layer holds it.
std::string terrain_at(const sketch::Result& r, int c, int row) {
  for (const auto& l : r.map["layers"]) {
    const std::string name = l["name"];
    // Decorations, backgrounds and maps drawn off the grid also have layers; a tile there is not
    // the cell's terrain.
    if (name != "ground" && name != "water" && name != "quicksand") continue;
    const std::string role = role_at(r, name, c, row);
    if (!role.empty()) return role;
  }
  return "";
}

std::string sketch_of(const std::vector<std::string>& rows, const std::string& header = "") {
  std::string s = "world test\n" + header + "map\n";
  for (const auto& row : rows) s += row + "\n";
  return s + "end\n";
}

// "a pillar's top" -> "a_pillars_top", for the names of the cases.
std::string test_name(const std::string& what) {
  // Test names may hold only letters, digits and underscores. A colon becomes an underscore, so
  // "1:1 slope" gives 1_1_slope, and an apostrophe is dropped. Two cases must not end up with the
  // same name.
  std::string out;
  for (char c : what)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += c;
    else if (c == ' ' || c == ':')
      out += '_';
  return out;
}

// One cell of a small sketch and the role it must get. Column and row count from 0, unlike the
// positions in reported faults, which count from 1.
struct TileCase {
  const char* what;
  std::vector<std::string> rows;
  int column, row;
  const char* role;
};

class Autotile : public ::testing::TestWithParam<TileCase> {};

TEST_P(Autotile, ChoosesTheTileByItsNeighbours) {
  const TileCase& t = GetParam();
  // The whole sketch has to build without faults, so the surroundings in a case must be valid too
  // and not only the cell under test.
  const auto r = build(sketch_of(t.rows));
  ASSERT_TRUE(r.ok()) << faults(r);
  EXPECT_EQ(terrain_at(r, t.column, t.row), t.role) << t.what;
}

// In the ground roles, capitals name the open sides and small letters the open corners between
// closed sides. A pillar's top is open to the north, east and west, so ground_NEW; its foot has
// ground on every side but air at two corners, so ground_ne_nw. A slope beside a cell leaves that
// side open, while a slope above closes it.
INSTANTIATE_TEST_SUITE_P(
    Sketch, Autotile,
    ::testing::Values(
        // A block: corners and edges; the room's edges count as ground going on.
        TileCase{"outer corner", {".....", ".###.", ".###.", "....."}, 1, 1, "ground_NW"},
        TileCase{"top edge", {".....", ".###.", ".###.", "....."}, 2, 1, "ground_N"},
        TileCase{"bottom right corner", {".....", ".###.", ".###.", "....."}, 3, 2, "ground_SE"},
        TileCase{"a pillar's top", {"...", ".#.", ".#.", "###"}, 1, 1, "ground_NEW"},
        TileCase{"a pillar's foot", {"...", ".#.", ".#.", "###"}, 1, 3, "ground_ne_nw"},
        TileCase{"floor at the room's edge", {"...", "###", "###"}, 0, 1, "ground_N"},
        TileCase{"inner corner", {"#..", "##.", "###"}, 0, 1, "ground_ne"},
        TileCase{"inner corner below", {"###", "###", "##."}, 1, 1, "ground_se"},
        // Slopes meet the flat ground: the cell under one carries its surface on.
        TileCase{"1:1 slope", {".....", "../##", "#####", "#####"}, 2, 1, "slope_1x1_right"},
        TileCase{
            "under a 1:1 slope", {".....", "../##", "#####", "#####"}, 2, 2, "under_1x1_right"},
        TileCase{"flat top after a slope", {".....", "../##", "#####", "#####"}, 3, 1, "ground_N"},
        TileCase{
            "flat foot before a slope", {".....", "../##", "#####", "#####"}, 1, 2, "ground_N"},
        TileCase{
            "under a falling slope", {".....", "##\\..", "####.", "#####"}, 2, 2, "under_1x1_left"},
        TileCase{"under a 2:1 slope", {"....", ".[#.", "####"}, 1, 2, "under_2x1_right"},
        TileCase{"under a falling 2:1 slope", {"....", ".#].", "####"}, 2, 2, "under_2x1_left"},
        TileCase{"a wall before a slope shows its side", {"...", "#/#", "###"}, 0, 1, "ground_NE"},
        TileCase{
            "no fill tile under a slope over a ledge", {"...", "./.", "##."}, 1, 2, "ground_E_nw"},
        TileCase{"sliding slope", {"....", "%}..", "%%%%"}, 1, 1, "slide_left"},
        TileCase{"under a sliding slope", {"....", "%}..", "%%%%"}, 1, 2, "under_slide_left"},
        // Rock keeps its outline beside sand; sand fills round rock.
        TileCase{"rock beside sand", {"....", "%%##", "%%##"}, 1, 2, "rock_E"},
        TileCase{"sand beside rock", {"....", "%%##", "%%##"}, 2, 1, "ground_N"},
        TileCase{"rock on sand", {"....", ".%..", "####"}, 1, 1, "rock_NEW"},
        TileCase{"rock under sand", {"....", "####", "%%%%", "%%%%"}, 1, 2, "rock"},
        // Pieces with ends and surfaces.
        TileCase{"plank's left end", {".===.", "....."}, 1, 0, "plank_left"},
        TileCase{"plank's middle", {".===.", "....."}, 2, 0, "plank"},
        TileCase{"plank's right end", {".===.", "....."}, 3, 0, "plank_right"},
        TileCase{"planks run on out of the room", {"===.", "...."}, 0, 0, "plank"},
        TileCase{"single plank", {".=..", "...."}, 1, 0, "plank_single"},
        TileCase{"ladder's top", {"..", ".|", ".|", ".|", "##"}, 1, 1, "ladder_top"},
        TileCase{"ladder's middle", {"..", ".|", ".|", ".|", "##"}, 1, 2, "ladder"},
        TileCase{"ladder's foot", {"..", ".|", ".|", ".|", "##"}, 1, 3, "ladder_bottom"},
        TileCase{"water's surface", {"#..#", "#~~#", "#~~#", "####"}, 1, 1, "water_top"},
        TileCase{"water", {"#..#", "#~~#", "#~~#", "####"}, 2, 2, "water"},
        TileCase{"water under a ceiling", {"####", "#~~#", "####"}, 1, 1, "water"},
        TileCase{"deep water under water", {"#~~#", "#::#", "####"}, 1, 1, "deep_under"},
        TileCase{"deep water's surface", {"#..#", "#::#", "####"}, 1, 1, "deep_top"},
        TileCase{"quicksand's surface", {"#..#", "#$$#", "####"}, 1, 1, "sand_top"},
        TileCase{"quicksand", {"#..#", "#$$#", "#$$#", "####"}, 1, 2, "sand"},
        TileCase{"hazard ground's surface", {"....", "#!!#", "####"}, 1, 1, "hazard_top"},
        TileCase{"spikes on the floor", {"...", ".^.", "###"}, 1, 1, "spikes_up"},
        TileCase{"spikes under a ceiling", {"###", ".^.", "..."}, 1, 1, "spikes_down"},
        TileCase{"a bed of spikes in a pit", {"#.#", "#^#", "#^#", "###"}, 1, 1, "spikes_up"},
        TileCase{"spikes on a wall to their left", {"#^.", "...", "..."}, 1, 0, "spikes_right"},
        TileCase{"spikes on a wall to their right", {".^#", "...", "..."}, 1, 0, "spikes_left"},
        TileCase{"belt's left end", {".<<<.", "#####"}, 1, 0, "belt_left_l"},
        TileCase{"belt's middle", {".<<<.", "#####"}, 2, 0, "belt_left"},
        TileCase{"belt's right end", {".>>>.", "#####"}, 3, 0, "belt_right_r"},
        TileCase{"ground beside a belt", {".....", "#>>>#", "#####"}, 0, 1, "ground_N"}),
    [](const auto& info) { return test_name(info.param.what); });

TEST(Sketch, WaterAndQuicksandHaveLayersDrawnAgainInFront) {
  // Water and quicksand side by side, with deep water under the water. Each cell must be in one
  // layer and empty in the others; deep water shares the layer of the water.
  const auto r = build(sketch_of({"#....#", "#~~$$#", "#::$$#", "######"}));
  ASSERT_TRUE(r.ok()) << faults(r);
  EXPECT_EQ(role_at(r, "ground", 1, 1), "");
  EXPECT_EQ(role_at(r, "water", 1, 1), "water_top");
  EXPECT_EQ(role_at(r, "water", 2, 2), "deep_under");
  EXPECT_EQ(role_at(r, "quicksand", 3, 1), "sand_top");
  EXPECT_EQ(role_at(r, "water", 3, 1), "");
  const auto& water = layer(r, "water");
  // The property tells how strongly the layer is drawn again in front: water at 0.45, so that what
  // is in it shows through, and quicksand at 1, which hides it.
  EXPECT_EQ(water["properties"][0]["name"], "front_opacity");
  EXPECT_EQ(water["properties"][0]["value"], 0.45);
  EXPECT_EQ(layer(r, "quicksand")["properties"][0]["value"], 1);
  // A liquid's layer exists only if the sketch uses it.
  const auto dry = build(sketch_of({"....", "####"}));
  for (const auto& l : dry.map["layers"]) EXPECT_NE(l["name"], "water");
}

TEST(Sketch, AMapDrawnOffTheGridJoinsTheGroundUnderIt) {
  // The second map is shifted up by one pixel and has a layer of its own. Its cell at column 1,
  // row 1 has air to the left and below in its own map, but ground there in the first map. Those
  // neighbours count, so only the top is open and the tile is ground_N.
  const auto r = build(
      "world test\nmap\n.....\n#####\n#####\nend\nmap rise offset 0 "
      "-1\n.....\n.##..\n.....\nend\n");
  ASSERT_TRUE(r.ok()) << faults(r);
  const auto& rise = layer(r, "rise");
  EXPECT_EQ(rise["offsety"], -1);
  EXPECT_EQ(role_at(r, "rise", 1, 1), "ground_N");
  // The ground of the first map affects which tile is chosen but is not copied into this layer.
  EXPECT_EQ(role_at(r, "rise", 0, 1), "");
}

TEST(Sketch, VariantsAreChosenOnlyWhenDrawn) {
  sketch::World w = test_world();
  // Listing the roles drawn limits what may be used. ground_island is enough for a plain floor to
  // build without faults, but none of the variants is in the list.
  w.drawn = std::set<std::string>{"ground_island"};
  std::vector<std::string> rows(8, std::string(16, '#'));
  rows[0] = std::string(16, '.');
  const auto r = build(sketch_of(rows), w);
  ASSERT_TRUE(r.ok()) << faults(r);
  for (int c = 0; c < 16; ++c)
    for (int row = 1; row < 8; ++row) {
      const auto& l = layer(r, "ground");
      // Rows 1 to 7 are solid ground, so no entry is 0 here and the id is always a valid index.
      const int id = l["data"][row * 16 + c].get<int>() - 1;
      EXPECT_EQ(world::tiles()[id].role.find("_alt"), std::string::npos) << c << " " << row;
    }
  const auto all = build(sketch_of(rows));
  std::set<int> ids;
  for (const auto& g : layer(all, "ground")["data"]) ids.insert(g.get<int>());
  // Without variants there would be three numbers: 0 for the air, the top edge and the filling.
  // More than four means that at least two variants were used.
  EXPECT_GT(ids.size(), 4u) << "a wide floor of drawn variants uses several";
}

TEST(Sketch, RolesTheWorldHasNotDrawnAreFaults) {
  sketch::World w = test_world();
  // Ground is covered by this list but the hazard is not, so the fault must name the missing role.
  // Its position 4:2 is row 1, column 1 of the cells, since two lines come before them and columns
  // are counted from 1.
  w.drawn = std::set<std::string>{"ground_island", "ground_ne_se_sw_nw"};
  const auto r = build(sketch_of({"....", "#!!#", "####"}), w);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(faults(r).find("rm_t.sketch:4:2: the world has not drawn hazard_top"),
            std::string::npos)
      << faults(r);
}

// The terrain the game makes of a sketched map, through the world's tileset.
std::vector<engine::InstanceDef> terrain_of(const sketch::Result& r) {
  // The map refers to its tileset by the relative path tilesets/ts_test.tsj, so that file is
  // written to disk where the map would find it. The map itself is handed over as text; its file
  // name serves only to locate the tileset.
  const auto dir = std::filesystem::path(testing_support::temp_dir("sketch_terrain"));
  std::filesystem::create_directories(dir / "tilesets");
  art::TilesetSource ts;
  ts.name = "ts_test";
  std::ofstream(dir / "tilesets" / "ts_test.tsj") << art::tiled_tileset(ts).dump();
  const std::string file = (dir / "rm_t.tmj").string();
  const engine::MapFiles files(file, {});
  engine::RoomDef room;
  std::string error;
  // A parse failure is reported without stopping, since a function that returns a value cannot use
  // the fatal form; the callers then compare what was read.
  EXPECT_TRUE(engine::parse_tiled_map(r.map.dump(), file, &files, room, error)) << error;
  std::vector<engine::InstanceDef> out;
  // Each room also has the borders of its section, whose kinds start with objSection. They are
  // left out so that the terrain can be compared alone.
  for (const auto& i : room.instances)
    if (i.kind.rfind("objSection", 0) != 0) out.push_back(i);
  return out;
}

TEST(Sketch, TheGameMergesTheSketchedGroundIntoRectangles) {
  // Cells are 16 pixels. The left column is solid for four rows, giving 16 x 64 at the origin.
  // Columns 1 to 3 are solid only in the two lowest rows, giving 48 x 32 at 16, 32, although the
  // lower row is rock. Columns 4 and 7 start one row higher, so they stay apart from their
  // neighbours.
  const auto r = build(sketch_of({"#....~~.", "#../#~~#", "########", "%%%%####"}));
  ASSERT_TRUE(r.ok()) << faults(r);
  struct Want {
    const char* kind;
    double x, y, w, h;
  };
  const std::vector<Want> want = {
      {"obj_collision_wall_normal", 0, 0, 16, 64},  // edge, top and fill tiles: one kind
      {"obj_slope_1x1_right", 48, 16, 16, 16},      // slopes stay one per cell
      {"obj_collision_wall_normal", 64, 16, 16, 48},
      {"obj_collision_wall_normal", 112, 16, 16, 48},
      {"obj_collision_wall_normal", 16, 32, 48, 32},  // sand over rock, one kind
      {"obj_collision_wall_normal", 80, 32, 32, 32},
      {"obj_water_mask", 80, 0, 32, 32},  // the water's own layer: the surface and the water
  };
  // The order is part of the check: ground pieces come by their top left cell, row by row, and the
  // water follows because its layer does.
  const auto got = terrain_of(r);
  // Fatal, because the loop below indexes both lists by the expected size.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_EQ(got[i].width, want[i].w) << i;
    EXPECT_EQ(got[i].height, want[i].h) << i;
  }
}

const ordered_json& objects(const sketch::Result& r) { return layer(r, "instances")["objects"]; }

// Writes an object as its type and position, followed by its size unless it is marked as a point,
// so a whole list can be compared at once and a failure is readable.
std::vector<std::string> object_lines(const sketch::Result& r) {
  std::vector<std::string> out;
  for (const auto& o : objects(r)) {
    std::string s = o["type"].get<std::string>() + " " + std::to_string(o["x"].get<int>()) + " " +
                    std::to_string(o["y"].get<int>());
    if (!o.value("point", false))
      s += " " + std::to_string(o["width"].get<int>()) + "x" +
           std::to_string(o["height"].get<int>());
    out.push_back(s);
  }
  return out;
}

TEST(Sketch, SectionsBorderTheRoomOrTheirCells) {
  // Without a section line the whole room is one section. In this room of 64 x 48 the borders are
  // strips one cell thick inside its edges, so the right one starts at 48 and the lower one at 32.
  // The player stands in the middle of its cell's width, at 8, and 4 below its top, at 20.
  const auto whole = build(sketch_of({"....", "@...", "####"}));
  ASSERT_TRUE(whole.ok()) << faults(whole);
  EXPECT_EQ(object_lines(whole), (std::vector<std::string>{
                                     "objSectionBorderLeft 0 0 16x48",
                                     "objSectionBorderRight 48 0 16x48",
                                     "objSectionBorderTop 0 0 64x16",
                                     "objSectionBorderBottom 0 32 64x16",
                                     "obj_player 8 20",
                                 }));
  // Both corners of a section are included: columns 0 to 2 make it 48 wide and the next begins at
  // 48. The arrow covers columns 2 to 5 in the same way, so it is 64 wide and crosses from one
  // section to the other.
  const auto two = build(sketch_of({"......", "......", "######"},
                                   "section 0 0 2 2\nsection 3 0 5 2\narrow right 2 1 5 1\n"));
  ASSERT_TRUE(two.ok()) << faults(two);
  EXPECT_EQ(object_lines(two), (std::vector<std::string>{
                                   "objSectionBorderLeft 0 0 16x48",
                                   "objSectionBorderRight 32 0 16x48",
                                   "objSectionBorderTop 0 0 48x16",
                                   "objSectionBorderBottom 0 32 48x16",
                                   "objSectionBorderLeft 48 0 16x48",
                                   "objSectionBorderRight 80 0 16x48",
                                   "objSectionBorderTop 48 0 48x16",
                                   "objSectionBorderBottom 48 32 48x16",
                                   "objSectionArrowRight 32 16 64x16",
                               }));
}

TEST(Sketch, PathsArePolylinesThroughTheirCellsThatTheGameReads) {
  // A path runs through the middles of its cells. Column 1, row 1 gives 24, 24 as the object's
  // position, and the points are relative to it: three columns right is 48, one row up is -16.
  const auto r = build(sketch_of({"......", "@.....", "######"},
                                 "path ferry 1 1 4 1 4 0\npath net closed 0 0 2 0 2 1\n"));
  ASSERT_TRUE(r.ok()) << faults(r);
  const auto& ferry = objects(r)[4];  // after the section's four borders
  EXPECT_EQ(ferry["name"], "ferry");
  EXPECT_EQ(ferry["x"], 24);
  EXPECT_EQ(ferry["y"], 24);
  EXPECT_EQ(ferry["polyline"].dump(), R"([{"x":0,"y":0},{"x":48,"y":0},{"x":48,"y":-16}])");
  // A closed path becomes a polygon instead of a polyline. The paths come after the section's
  // borders and before the placed kinds, so the player is object 6.
  EXPECT_TRUE(objects(r)[5].contains("polygon"));
  EXPECT_EQ(objects(r)[6]["type"], "obj_player");

  const auto dir = std::filesystem::path(testing_support::temp_dir("sketch_paths"));
  std::filesystem::create_directories(dir / "tilesets");
  art::TilesetSource ts;
  ts.name = "ts_test";
  // The tileset must be on disk before the map is parsed, as in terrain_of.
  std::ofstream(dir / "tilesets" / "ts_test.tsj") << art::tiled_tileset(ts).dump();
  const std::string file = (dir / "rm_t.tmj").string();
  const engine::MapFiles files(file, {});
  engine::RoomDef room;
  std::string error;
  ASSERT_TRUE(engine::parse_tiled_map(r.map.dump(), file, &files, room, error)) << error;
  ASSERT_EQ(room.paths.size(), 2u);
  EXPECT_EQ(room.paths[0].name(), "ferry");
  EXPECT_FALSE(room.paths[0].closed());
  ASSERT_EQ(room.paths[0].points().size(), 3u);
  // The game turns the relative points back into room positions: 24 + 48 is 72 and 24 - 16 is 8.
  EXPECT_EQ(room.paths[0].points()[2].x, 72);
  EXPECT_EQ(room.paths[0].points()[2].y, 8);
  EXPECT_TRUE(room.paths[1].closed());
}

TEST(Sketch, LegendLettersPlaceKindsInTheOrderThePlayerMeetsThem) {
  // A kind stands in the middle of its cell unless its legend line says otherwise. With at 0 16
  // the portal is placed from the cell's top left corner, 48, 32, and lands at 48, 48. With rect
  // the four letters k join into one object of 32 x 32. With on ~ the cell under a fish is water
  // instead of air.
  const auto r = build(
      "world test\nlegend\n"
      "m obj_minion xscale=-1 name=\"minion on the ledge\"\n"
      "D obj_portal at 0 16\n"
      "f obj_fish on ~\n"
      "k obj_deadly rect\n"
      "map\n"
      "..m.f~\n"
      "@...~f\n"
      "kk.D..\n"
      "kk####\n"
      "end\n",
      test_world());
  ASSERT_TRUE(r.ok()) << faults(r);
  std::vector<std::string> lines = object_lines(r);
  lines.erase(lines.begin(), lines.begin() + 4);  // the section
  // The player comes first, even before the deadly block that starts farther left; the others
  // follow from left to right.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "obj_player 8 20",
                       "obj_deadly 0 32 32x32",
                       "obj_minion 40 8",
                       "obj_portal 48 48",
                       "obj_fish 72 8",
                       "obj_fish 88 24",
                   }));
  // Object 6: four borders, the player and the deadly block come before it.
  const auto& minion = objects(r)[6];
  EXPECT_EQ(minion["name"], "minion on the ledge");
  EXPECT_EQ(minion["properties"][0]["name"], "xscale");
  EXPECT_EQ(minion["properties"][0]["value"], -1.0);
  // The fish swim: their cells are water.
  EXPECT_EQ(terrain_at(r, 4, 0), "water");
  EXPECT_EQ(terrain_at(r, 5, 1), "water");
}

TEST(Sketch, DecorationsStandOnTheirLetterOrHangFromIt) {
  // The palm is 3 x 4 tiles and its P is at column 2, row 4, so it covers columns 1 to 3 and rows
  // 1 to 4. That includes the cell of the vine at column 2, row 1, where the tile placed last
  // stays.
  const auto r = build(
      "world test\nlegend\nP deco palm\ns deco shell\nv deco vine\nq deco small_9\nmap\n"
      "######\n"
      "..v...\n"
      "......\n"
      "......\n"
      "..P.sq\n"
      "######\n"
      "end\n");
  ASSERT_TRUE(r.ok()) << faults(r);
  const world::Block* palm = world::find_block("big_1");
  const auto& deco = layer(r, "decoration")["data"];
  // The map is 6 cells wide. An empty cell gives -1 here, which matches no tile.
  auto id_at = [&](int c, int row) { return deco[row * 6 + c].get<int>() - 1; };
  EXPECT_EQ(id_at(1, 1), palm->tile(0, 0));  // three wide, four high, its foot's middle on the P
  EXPECT_EQ(id_at(3, 4), palm->tile(2, 3));
  EXPECT_EQ(id_at(4, 4), world::role_id("small_1"));
  EXPECT_EQ(id_at(5, 4), world::role_id("small_9"));  // roles serve as names too
  EXPECT_EQ(id_at(2, 1), palm->tile(1, 0)) << "the palm is placed after the vine";
  // A letter for a decoration puts nothing into the terrain, so the ground layer is empty where
  // the palm stands.
  EXPECT_EQ(role_at(r, "ground", 2, 4), "") << "a decoration's cell is air";
}

TEST(Sketch, APlacedKindMayStandBeforeADecoration) {
  // One letter gives two things: the kind as an object at the cell's middle, and a tile in the
  // decoration layer at the same cell. The decoration may be given by the world's own name or by
  // the role of a tile.
  const auto r = build(
      "world test\nlegend\ng obj_gem behind shell\nw obj_gem behind small_9\nmap\n"
      "g.w\n"
      "###\n"
      "end\n");
  ASSERT_TRUE(r.ok()) << faults(r);
  const auto& deco = layer(r, "decoration")["data"];
  EXPECT_EQ(deco[0].get<int>() - 1, world::role_id("small_1")) << "by the world's name";
  // The cell between the two letters gets no decoration.
  EXPECT_EQ(deco[1].get<int>(), 0);
  EXPECT_EQ(deco[2].get<int>() - 1, world::role_id("small_9")) << "by its role";
  std::vector<std::string> lines = object_lines(r);
  lines.erase(lines.begin(), lines.begin() + 4);  // the section
  EXPECT_EQ(lines, (std::vector<std::string>{"obj_gem 8 8", "obj_gem 40 8"}));
}

TEST(Sketch, TheWorldGivesTheMapItsTilesetColourAndBackgrounds) {
  // The hero is in row 1 and the floor under it starts at row 2, which is 32 pixels down. That is
  // the horizon, and the far background at -100 from it comes to -68.
  const auto r = build(sketch_of({"....", "..@.", "####"}, "order 7\nspeed 30\n"));
  ASSERT_TRUE(r.ok()) << faults(r);
  EXPECT_EQ(r.map["backgroundcolor"], "#4fbaf2");
  EXPECT_EQ(r.map["tilesets"][0]["source"], "tilesets/ts_test.tsj");
  EXPECT_EQ(r.map["properties"][0]["name"], "order");
  EXPECT_EQ(r.map["properties"][0]["value"], 7);
  EXPECT_EQ(r.map["properties"][1]["value"], 30);
  const auto& far = r.map["layers"][0];
  EXPECT_EQ(far["image"], "tilesets/bg_far.png");
  EXPECT_EQ(far["offsety"], 32 - 100) << "placed from the floor under the hero";
  // The speed of this background is 0, so no hspeed property is written for it; the clouds have
  // one.
  EXPECT_FALSE(far.contains("properties"));
  const auto& clouds = r.map["layers"][1];
  EXPECT_EQ(clouds["properties"][0]["name"], "hspeed");
  EXPECT_EQ(clouds["properties"][0]["value"], -0.25);
  // A horizon line replaces the floor under the hero with the top of the given row: row 1 is at
  // 16.
  const auto lifted = build(sketch_of({"....", "..@.", "####"}, "horizon 1\n"));
  EXPECT_EQ(lifted.map["layers"][0]["offsety"], 16 - 100);
}

// A tall room's sky: its own colour over the world's sky picture, and
// pictures of its own high up, in front of the world's backgrounds.
TEST(Sketch, ARoomMayGiveItsSkyAColourAndPicturesOfItsOwn) {
  // A backdrop gives its picture, its row, an optional shift to the side and the word once. Row 1
  // puts the cloud at 16 whatever the horizon is, unlike the backgrounds of the world. The colour
  // is a key of the world's palette, here the second one.
  const auto r =
      build(sketch_of({"....", "....", "..@.", "####"},
                      "colour u\nbackdrop bg_cloud 1 -40\nbackdrop bg_tree 0 24 once\n"));
  ASSERT_TRUE(r.ok()) << faults(r);
  EXPECT_EQ(r.map["backgroundcolor"], "#2f6fd8");
  const auto& layers = r.map["layers"];
  ASSERT_GE(layers.size(), 4u);
  // Layers are drawn in list order, so the room's pictures cover the world's backgrounds and are
  // covered by the decorations.
  EXPECT_EQ(layers[0]["name"], "bg_far") << "the world's backgrounds stay farthest";
  EXPECT_EQ(layers[1]["name"], "bg_clouds");
  EXPECT_EQ(layers[2]["image"], "tilesets/bg_cloud.png");
  EXPECT_EQ(layers[2]["offsety"], 16) << "on its row's top, not on the horizon";
  EXPECT_EQ(layers[2]["offsetx"], -40);
  EXPECT_EQ(layers[2]["repeatx"], true);
  EXPECT_EQ(layers[3]["name"], "bg_tree");
  EXPECT_EQ(layers[3]["offsety"], 0);
  EXPECT_EQ(layers[3]["offsetx"], 24);
  EXPECT_EQ(layers[3]["repeatx"], false) << "drawn once where it stands";
  EXPECT_EQ(layers[4]["name"], "decoration");
}

TEST(Sketch, TheMapTextHasARowOfCellsPerLine) {
  // The upper row is air and gives three zeros; the lower one is ground, whose ids may vary, so
  // the pattern accepts any numbers there.
  const auto r = build(sketch_of({"...", "###"}));
  ASSERT_TRUE(r.ok()) << faults(r);
  const std::string text = sketch::map_text(r.map);
  EXPECT_TRUE(
      std::regex_search(text, std::regex(R"("data": \[\n    0,0,0,\n    \d+,\d+,\d+\n   \])")))
      << text;
  // Reading the text back must give the same map, so the special layout may change nothing but
  // white space.
  EXPECT_EQ(nlohmann::ordered_json::parse(text), r.map);
}

// A sketch with one fault and the start of the report it must give. The text is written out in
// full, so its lines can be counted against the number in the message.
struct BadCase {
  const char* what;
  std::string text;
  const char* message;  // as reported, "file:line:column: ..."
};

class BadSketch : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSketch, SaysWhereAndWhat) {
  const BadCase& b = GetParam();
  const auto r = build(b.text);
  // Fatal: without a fault there is no message to look for.
  ASSERT_FALSE(r.ok()) << b.what;
  // Searches instead of comparing the whole text, so a sketch may report further faults besides
  // the expected one.
  EXPECT_NE(faults(r).find(b.message), std::string::npos) << b.what << ":\n" << faults(r);
}

// Lines and columns count from 1. A fault in one cell or letter has a column; one that concerns a
// whole line, such as a missing argument, has only the line. A row that is too short points to its
// first missing cell, column 4 for 3 cells where 4 are wanted, and a map without an end points
// back to the line where it began. Some messages also list what would be accepted, such as the
// names of the world's decorations.
INSTANTIATE_TEST_SUITE_P(
    Sketch, BadSketch,
    ::testing::Values(
        BadCase{"unknown character", "world test\nmap\n..?.\n####\nend\n",
                "rm_t.sketch:3:3: unknown character '?'"},
        BadCase{"letter not in the legend", "world test\nmap\n.m..\n####\nend\n",
                "rm_t.sketch:3:2: 'm' is not in the legend"},
        BadCase{"ragged row", "world test\nmap\n....\n###\nend\n",
                "rm_t.sketch:4:4: the row is 3 cells wide; the map's first row is 4"},
        BadCase{"no world", "map\n..\n##\nend\n", "rm_t.sketch:1: the sketch names no world"},
        BadCase{"unknown world", "world moon\nmap\n..\n##\nend\n",
                "rm_t.sketch:1: no world 'moon': there is only the world test"},
        BadCase{"map without end", "world test\nmap\n..\n##\n",
                "rm_t.sketch:2: the map has no 'end' line"},
        BadCase{"unknown decoration", "world test\nlegend\nP deco tree\nmap\nP.\n##\nend\n",
                "rm_t.sketch:3: the world has no decoration 'tree' (it has palm shell vine)"},
        BadCase{"unknown decoration behind a kind",
                "world test\nlegend\ng obj_gem behind tree\nmap\ng.\n##\nend\n",
                "rm_t.sketch:3: the world has no decoration 'tree' (it has palm shell vine)"},
        BadCase{
            "decoration behind a kind outside the room",
            "world test\nlegend\ng obj_gem behind palm\nmap\ng.\n##\nend\n",
            "rm_t.sketch:5:1: the decoration 'palm' (3 x 4 cells) does not fit in the room here"},
        BadCase{
            "decoration outside the room", "world test\nlegend\nP deco palm\nmap\nP.\n##\nend\n",
            "rm_t.sketch:5:1: the decoration 'palm' (3 x 4 cells) does not fit in the room here"},
        BadCase{"terrain in the legend", "world test\nlegend\n~ obj_wall\nmap\n..\nend\n",
                "rm_t.sketch:3:1: '~' is a terrain character"},
        BadCase{"letter twice", "world test\nlegend\nm obj_minion\nm obj_fish\nmap\nm.\nend\n",
                "rm_t.sketch:4:1: 'm' is in the legend twice (line 3)"},
        BadCase{"bad option", "world test\nlegend\nm obj_minion facing\nmap\nm.\nend\n",
                "rm_t.sketch:3: unknown option 'facing'"},
        BadCase{"section outside the room", "world test\nsection 0 0 9 1\nmap\n..\n##\nend\n",
                "rm_t.sketch:2: the cells 0 0 to 9 1 are not a rectangle in the 2 x 2 room"},
        BadCase{"kinds in a second map",
                "world test\nmap\n..\n##\nend\nmap up offset 0 -1\n@.\n..\nend\n",
                "rm_t.sketch:7:1: '@': only the room's first map places kinds"},
        BadCase{"second map of another size",
                "world test\nmap\n..\n##\nend\nmap up offset 0 -1\n..\nend\n",
                "rm_t.sketch:6: the map 'up' has 1 rows; the room's grid has 2"},
        BadCase{"path of one point", "world test\npath p 0 0\nmap\n..\nend\n",
                "rm_t.sketch:2: expected: path <name> [closed] <column> <row>"},
        BadCase{"path point outside the room", "world test\npath p 0 0 5 0\nmap\n..\nend\n",
                "rm_t.sketch:2: the path 'p' has a point outside the room"},
        BadCase{"path named twice", "world test\npath p 0 0 1 0\npath p 1 0 0 0\nmap\n..\nend\n",
                "rm_t.sketch:3: the path 'p' is named twice (line 2)"},
        BadCase{"colour not in the palette", "world test\ncolour q\nmap\n..\nend\n",
                "rm_t.sketch:2: the palette has no colour 'q'"},
        BadCase{"colour of two keys", "world test\ncolour uc\nmap\n..\nend\n",
                "rm_t.sketch:2: expected: colour <palette key>"},
        BadCase{"backdrop without its row", "world test\nbackdrop bg_cloud\nmap\n..\nend\n",
                "rm_t.sketch:2: expected: backdrop <picture> <row> [<dx>] [once]"},
        BadCase{"backdrop with a word too many",
                "world test\nbackdrop bg_cloud 1 2 once twice\nmap\n..\nend\n",
                "rm_t.sketch:2: expected: backdrop <picture> <row> [<dx>] [once]"},
        BadCase{"backdrop row not a number", "world test\nbackdrop bg_cloud up\nmap\n..\nend\n",
                "rm_t.sketch:2: 'up' is not a whole number"},
        BadCase{"unknown directive", "world test\nwidth 12\nmap\n..\nend\n",
                "rm_t.sketch:2:1: unknown directive 'width'"}),
    [](const auto& info) { return test_name(info.param.what); });

}  // namespace
