// How the room's layers are drawn: tile animations by the room's step count,
// a tile layer's second, see-through drawing in front, and background layers
// repeated sideways without a seam while they scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/fixture.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// Runs rooms, parsed from Tiled maps built as JSON or defined by hand, on a recording renderer and
// reads back what each layer drew. The fixture's step() empties the recording, steps the game once
// and turns the recorded lines into Drawn records, so a result holds a single frame. start() has
// to come first, since it makes the game that step() uses. Tests tell sheet, swimmer and cloud
// apart by image index and read the tile shown from the source x, at 16 pixels a tile.
class t_swimmer : public Instance {
  GEM_KIND(t_swimmer, Instance)
};

// A drawn image of the recording: its source rectangle, target and opacity.
struct Drawn {
  int image = -1;
  double sx = 0, sy = 0, x = 0, y = 0, alpha = 1;
};

// Reads recorded lines of the form "image N src(sx,sy,sw,sh) at(x,y) ...*alpha" and skips other
// calls, keeping the recorded order, which is the draw order. The fixed lengths skipped below
// depend on that text, so a change to the recorder's format has to be followed here.
std::vector<Drawn> images(const RecordingRenderer& r) {
  std::vector<Drawn> out;
  for (const std::string& c : r.calls) {
    if (c.rfind("image ", 0) != 0) continue;
    Drawn d;
    char ch;
    double sw, sh;
    std::istringstream in(c.substr(6));
    in >> d.image;
    in.ignore(5);  // " src("
    in >> d.sx >> ch >> d.sy >> ch >> sw >> ch >> sh;
    in.ignore(5);  // ") at("
    in >> d.x >> ch >> d.y;
    // The last asterisk stands before the opacity, and stod stops at the first character that is
    // not part of the number, so words after it do no harm.
    d.alpha = std::stod(c.substr(c.rfind('*') + 1));  // "... rgb(r,g,b)*alpha"
    out.push_back(d);
  }
  return out;
}

// A 4 x 2 room of one tile layer over a 4-tile sheet (64 x 16); tile 0
// animates through tiles 1 (100 ms), 2 (50 ms) and 3 (250 ms).
json animated_map(int speed) {
  json frames = json::array({{{"tileid", 1}, {"duration", 100}},
                             {{"tileid", 2}, {"duration", 50}},
                             {{"tileid", 3}, {"duration", 250}}});
  json tileset = {
      {"firstgid", 1},          {"name", "anim"},
      {"image", "t_sheet.png"}, {"columns", 4},
      {"tilecount", 4},         {"tilewidth", 16},
      {"tileheight", 16},       {"tiles", json::array({{{"id", 0}, {"animation", frames}}})}};
  // Cells hold the tile number plus firstgid, and 0 is an empty cell. So 1 is the animated tile 0,
  // 2 is the still tile 1, and one drawing of the layer gives two images.
  json layer = {{"type", "tilelayer"},
                {"name", "sea"},
                {"width", 4},
                {"height", 2},
                {"data", json::array({1, 2, 0, 0, 0, 0, 0, 0})}};
  return {{"width", 4},
          {"height", 2},
          {"tilewidth", 16},
          {"tileheight", 16},
          {"infinite", false},
          {"layers", json::array({layer})},
          {"tilesets", json::array({tileset})},
          {"properties", json::array({{{"name", "speed"}, {"type", "int"}, {"value", speed}}})}};
}

struct Layers : ::testing::Test {
  // Declared before the rooms and the game, so it is destroyed after them; the game uses both the
  // platform and the rooms.
  testing_support::ScenePlatform scene{
      "layers", {1920, 1080}, testing_support::ScenePlatform::Drawing::recorded};
  RoomLibrary rooms;
  std::unique_ptr<Game> game;
  void SetUp() override {
    testing_support::box_sprite("t_sheet", 64, 16);
    testing_support::box_sprite("t_cloud", 100, 20);
    testing_support::box_sprite("t_swimmer16", 16, 16);
  }
  // The parse has to succeed before the definition is handed on, and the error text is shown if it
  // does not.
  void start(const json& map) {
    RoomDef def;
    std::string error;
    ASSERT_TRUE(parse_tiled_map(map.dump(), "rooms/rm_layers.tmj", nullptr, def, error)) << error;
    start(std::move(def));
  }
  void start(RoomDef def) {
    // Each test gets a fresh fixture, so the room added here is the only one and has index 0.
    rooms.add(std::move(def));
    game = std::make_unique<Game>(scene.platform, rooms);
    ASSERT_TRUE(game->start(0));
  }
  std::vector<Drawn> step() {
    scene.recording->calls.clear();
    game->step();
    return images(*scene.recording);
  }
  int sheet() const { return sprite_info(sprite("t_sheet"))->image; }
};

TEST_F(Layers, AnAnimatedTileShowsTheFrameOfTheRoomsStep) {
  start(animated_map(60));  // 6, 3 and 15 steps: 24 in all
  struct Case {
    int step;
    int tile;
  };
  // Counts the steps already run. The loop steps until the frame of c.step has been drawn, so the
  // cases have to stand in rising order: a case not ahead of the last would leave drawn empty. The
  // last one, 24 * 40 + 7, is step 7 of its round and falls in the second frame, steps 6 to 8.
  int at = 0;
  for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{8, 2}, Case{9, 3}, Case{23, 3},
                        Case{24, 1}, Case{30, 2}, Case{24 * 40 + 7, 2}}) {
    std::vector<Drawn> drawn;
    while (at <= c.step) drawn = step(), ++at;
    SCOPED_TRACE("step " + std::to_string(c.step));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].image, sheet());
    EXPECT_EQ(drawn[0].sx, c.tile * 16) << "the animated cell";
    EXPECT_EQ(drawn[1].sx, 16) << "tile 1 itself does not animate";
  }
  EXPECT_EQ(game->room_step_count(), static_cast<std::uint64_t>(at));
}

// Each frame's length is rounded by itself, with halves going up, so a round takes 3 + 2 + 8 = 13
// steps. Rounding only the total of 400 ms would give 12, and the animation would start again one
// step early.
TEST_F(Layers, AnimationStepsFollowTheRoomsSpeed) {
  start(animated_map(30));  // 3, 1.5 -> 2, and 7.5 -> 8 steps
  std::vector<int> tiles;
  for (int i = 0; i < 13; ++i) tiles.push_back(static_cast<int>(step()[0].sx / 16));
  EXPECT_EQ(tiles, (std::vector<int>{1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(step()[0].sx / 16, 1) << "round again after 13 steps";
}

TEST_F(Layers, BadAnimationsAreFaultsOfTheMap) {
  struct Case {
    json frames;
    const char* fault;
  };
  for (const Case& c :
       {Case{json::array({{{"tileid", 9}, {"duration", 100}}}),
             "shows tile 9, which the tileset lacks"},
        Case{json::array({{{"tileid", 1}, {"duration", 0}}}), "has a frame of no duration"},
        Case{json::array(), "has no frames"}}) {
    json map = animated_map(60);
    // Only the animation of a map that otherwise parses is replaced, so the fault can come from
    // nowhere else. The message has to name the file, the tileset and the tile as well as the
    // fault.
    map["tilesets"][0]["tiles"][0]["animation"] = c.frames;
    RoomDef def;
    std::string error;
    EXPECT_FALSE(parse_tiled_map(map.dump(), "rooms/rm_layers.tmj", nullptr, def, error));
    EXPECT_NE(error.find("rooms/rm_layers.tmj: tileset anim, tile 0: animation"), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST_F(Layers, AFrontOpacityDrawsTheLayerAgainSeeThroughInFrontOfTheSwimmer) {
  json map = animated_map(60);
  map["layers"][0]["properties"] =
      json::array({{{"name", "depth"}, {"type", "int"}, {"value", 100}},
                   {{"name", "front_opacity"}, {"type", "float"}, {"value", 0.5}}});
  // The front drawing takes its own opacity, not the product of both: 0.5 is expected below, not
  // 0.45.
  map["layers"][0]["opacity"] = 0.9;
  start(map);
  auto* swimmer = game->create<t_swimmer>(0, 0);
  swimmer->sprite_index = sprite("t_swimmer16");
  const int own = sprite_info(swimmer->sprite_index)->image;
  const std::vector<Drawn> drawn = step();
  // Two tiles behind, the swimmer, then the same two tiles in front.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].image, sheet());
  EXPECT_DOUBLE_EQ(drawn[0].alpha, 0.9) << "the layer's own opacity, behind";
  EXPECT_EQ(drawn[2].image, own) << "the swimmer between the two drawings";
  EXPECT_EQ(drawn[3].image, sheet());
  EXPECT_DOUBLE_EQ(drawn[3].alpha, 0.5);
  EXPECT_EQ(drawn[3].sx, drawn[0].sx) << "the same frame in front";
}

TEST_F(Layers, ARepeatedLayerCoversTheViewWithoutASeamWhileItScrolls) {
  RoomDef def;
  def.name = "rm_sky";
  def.width = 2000, def.height = 216;
  BackgroundDef clouds;
  clouds.name = "clouds", clouds.sprite = "t_cloud", clouds.htiled = true;
  // At 0.35 pixels a step, 400 steps move the layer 140 pixels, more than one cloud's width of
  // 100, so the run includes the point where the pattern wraps round.
  clouds.x = 13, clouds.hspeed = -0.35;
  def.backgrounds.push_back(clouds);
  start(std::move(def));
  const int cloud = sprite_info(sprite("t_cloud"))->image;
  for (int i = 0; i < 400; ++i) {
    game->view().x = 3.0 * i;  // the view moves too
    std::vector<Drawn> drawn = step();
    // The recorded x is relative to the view, so the checks below can use 0 and 384 however far
    // the view has moved.
    std::erase_if(drawn, [&](const Drawn& d) { return d.image != cloud; });
    ASSERT_FALSE(drawn.empty());
    // Sorted so that neighbours on the screen can be compared; the order in which the copies are
    // drawn does not matter here.
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
    SCOPED_TRACE("step " + std::to_string(i));
    // Whole pixels, 100 apart, from the view's left edge to past its right.
    EXPECT_LE(drawn.front().x, 0);
    EXPECT_GE(drawn.back().x + 100, 384);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      // A copy at a fraction of a pixel could round apart from its neighbour and open a gap, so
      // whole positions are asked for as well as the even spacing.
      ASSERT_EQ(drawn[k].x, std::floor(drawn[k].x));
      if (k > 0) ASSERT_EQ(drawn[k].x - drawn[k - 1].x, 100);
    }
  }
}

}  // namespace
