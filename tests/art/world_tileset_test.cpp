// The layout the worlds share, the tiles the build composes from the drawn
// ones, the world directives of a .tileset and the Tiled tileset it writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "art_build.hpp"
#include "art_fixture.hpp"
#include "png_file.hpp"
#include "tileset_source.hpp"
#include "world_layout.hpp"
#include "world_tileset.hpp"

namespace {

namespace world = art::world;
namespace fs = std::filesystem;

// A tile id counts along the rows of the sheet: id % kColumns is its column and id / kColumns its
// row. Two blocks that claimed the same tile would show here, since a tile holds a single role.
TEST(WorldLayout, EveryRoleOwnsItsTilesAndFitsInTheSheet) {
  for (const world::Block& b : world::blocks()) {
    // The frames of a block lie side by side, so width times frames has to fit in the columns left
    // in its row. Otherwise the later frames would run on into the next row of tiles.
    EXPECT_LE(b.id % world::kColumns + b.width * b.frames, world::kColumns) << b.name;
    EXPECT_LE(b.id / world::kColumns + b.height, world::kRows) << b.name;
    if (b.name.find("_island") != std::string::npos) continue;  // its tiles are blob roles
    // rfind(name, 0) finds the name only at the very start, so this asks whether the tile's role
    // begins with the block's name. Later frames pass too, as their roles read like "belt_left_l
    // frame 2".
    for (int f = 0; f < b.frames; ++f)
      for (int dy = 0; dy < b.height; ++dy)
        for (int dx = 0; dx < b.width; ++dx)
          EXPECT_EQ(world::tiles()[b.tile(dx, dy, f)].role.rfind(b.name, 0), 0u)
              << b.name << " lost tile " << b.tile(dx, dy, f) << " to "
              << world::tiles()[b.tile(dx, dy, f)].role;
  }
}

TEST(WorldLayout, EachWayOfJoiningHasItsTileNamedByWhatIsOpen) {
  for (world::Material m : world::kMaterials) {
    std::set<int> ids;
    // Eight neighbours, one bit each, give 256 ways of joining, and each must lead to a tile.
    for (unsigned joined = 0; joined < 256; ++joined) {
      const int id = world::blob_tile(m, joined);
      ids.insert(id);
      const std::string role = world::tiles()[id].role;
      // Keeps the part of the role from the first underscore on, so that letters in the material's
      // own name are not searched. A role with no underscore has nothing open and gives an empty
      // string.
      const std::string sides =
          role.find('_') == std::string::npos ? "" : role.substr(role.find('_'));
      // Capital letters stand for open sides, so each is there exactly when that neighbour does
      // not join. The search is case-sensitive and does not mix them up with the small letters of
      // inner corners.
      for (auto [bit, letter] :
           {std::pair{world::kN, 'N'}, {world::kE, 'E'}, {world::kS, 'S'}, {world::kW, 'W'}})
        EXPECT_EQ(sides.find(letter) != std::string::npos, !(joined & bit))
            << role << " " << joined;
      // An inner corner shows where both sides join and the corner between them does not.
      const bool ne = (joined & world::kN) && (joined & world::kE) && !(joined & world::kNE);
      EXPECT_EQ(sides.find("ne") != std::string::npos, ne) << role << " " << joined;
      EXPECT_EQ(world::tiles()[id].kind, "obj_collision_wall_normal");
    }
    // A corner matters only when both sides next to it join. No side or one side joined gives 1 +
    // 4 tiles, two opposite sides 2, two adjacent sides 4 x 2, three sides 4 x 4 and all four
    // sides 16, which adds up to 47.
    EXPECT_EQ(ids.size(), 47u);
  }
}

// A sheet whose drawn blob tiles have one colour per tile, so each composed
// quarter tells where it came from.
art::Pixels coloured_sources() {
  art::Pixels sheet(world::kColumns * world::kTile, world::kRows * world::kTile);
  auto paint = [&](int id, std::uint8_t mark) {
    for (int y = 0; y < world::kTile; ++y)
      for (int x = 0; x < world::kTile; ++x)
        sheet.set((id % world::kColumns) * world::kTile + x,
                  (id / world::kColumns) * world::kTile + y, {mark, 0, 0});
  };
  // The red value is the joining mask itself, which fits in a byte. Tiles that are not drawn stay
  // clear, and those are the ones left for compose_blob_tiles to fill.
  for (unsigned mask : world::blob_masks())
    if (world::blob_drawn(mask))
      paint(world::blob_tile(world::Material::ground, mask), mask & 0xFF);
  return sheet;
}

// Reads the red value of one pixel inside an 8 x 8 quarter, with qx and qy 0 or 1. Quarter (1, 0)
// is read at (11, 3) in the tile, and the result is the mask of the drawn tile it was copied from.
std::uint8_t quarter_mark(const art::Pixels& sheet, int id, int qx, int qy) {
  const int x = (id % world::kColumns) * world::kTile + qx * 8 + 3;
  const int y = (id / world::kColumns) * world::kTile + qy * 8 + 3;
  return sheet.at(x, y)[0];
}

TEST(WorldTileset, BlobTilesAreComposedFromTheQuartersOfTheDrawnOnes) {
  using namespace world;
  // Each mask lists the neighbours that join, so corner_nw is the tile open to the north and west,
  // top is open to the north and left to the west.
  const unsigned corner_nw = kE | kSE | kS, top = kE | kSE | kS | kSW | kW,
                 left = kN | kNE | kE | kSE | kS;
  // The cross joins on all four sides but at no corner, so each of its quarters shows an inner
  // corner. The fill joins everywhere.
  const unsigned fill = 0xFF, cross = kN | kE | kS | kW, bottom = kN | kNE | kE | kW | kNW;
  struct Case {
    unsigned joined;
    unsigned tl, tr, bl, br;  // the drawn tile each quarter comes from
  };
  // A quarter depends on the two sides it touches and the corner between them. The pillar's top
  // joins only to the south: its upper left quarter has north and west open and comes from
  // corner_nw, while its lower left has only west open and comes from left.
  const Case cases[] = {
      {kS, corner_nw, kS | kSW | kW, left, kN | kS | kSW | kW | kNW},  // a pillar's top
      {kE | kS | kW, top, top, cross, cross},  // a top over two inner corners
      {kE | kW, top, top, bottom, bottom},     // a thin bridge
      {0xFF & ~kNE, fill, cross, fill, fill},  // one inner corner
  };
  art::Pixels sheet = coloured_sources();
  art::compose_blob_tiles(sheet);
  for (const Case& c : cases) {
    const int id = blob_tile(Material::ground, c.joined);
    EXPECT_EQ(quarter_mark(sheet, id, 0, 0), c.tl) << tiles()[id].role;
    EXPECT_EQ(quarter_mark(sheet, id, 1, 0), c.tr) << tiles()[id].role;
    EXPECT_EQ(quarter_mark(sheet, id, 0, 1), c.bl) << tiles()[id].role;
    EXPECT_EQ(quarter_mark(sheet, id, 1, 1), c.br) << tiles()[id].role;
  }
  // A blob tile drawn by hand is kept.
  art::Pixels hand = coloured_sources();
  const int thin = blob_tile(Material::ground, kE | kW);
  // A single pixel is enough for the tile to count as drawn. It sits at (0, 0), away from the
  // pixel that quarter_mark reads, so a 0 there shows that nothing was copied over the tile.
  hand.set((thin % kColumns) * kTile, (thin / kColumns) * kTile, {7, 7, 7});
  art::compose_blob_tiles(hand);
  EXPECT_EQ(quarter_mark(hand, thin, 0, 0), 0);
  // Rock has no drawn tiles here: its tiles stay empty.
  const int rock = blob_tile(Material::rock, kS);
  // The ground tiles in the same sheet must not be used to fill in rock.
  EXPECT_EQ(sheet.at(rock % kColumns * kTile + 3, rock / kColumns * kTile + 3)[3], 0);
}

const char* const kWorldHead = "layout world\n";

// The message is only a fragment to look for, and the line is compared separately. The text is a
// std::string because the cases join it from pieces.
struct BadTileset {
  const char* what;
  std::string text;
  int line;
  const char* message;
};

class WorldTilesetFault : public ::testing::TestWithParam<BadTileset> {};

TEST_P(WorldTilesetFault, IsReportedAtItsLine) {
  const BadTileset& b = GetParam();
  art::Diagnostic d;
  const auto t =
      art::parse_tileset(b.text, "ts_x.tileset", "ts_x", art_test::small_palette(), false, d);
  // Fatal, because the line and message below mean something only after a refused parse.
  ASSERT_FALSE(t) << b.what;
  EXPECT_EQ(d.line, b.line) << b.what;
  EXPECT_NE(d.message.find(b.message), std::string::npos) << b.what << ": " << d.message;
}

// A drawing of n rows, each filled with one key.
std::string rows(int n, int width, char key = 'r') {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(width, key) + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Tilesets, WorldTilesetFault,
    ::testing::Values(
        BadTileset{"unknown role", std::string(kWorldHead) + "draw lava_pit\n", 2,
                   "no role 'lava_pit'"},
        BadTileset{"short drawing", std::string(kWorldHead) + "draw plank\n" + rows(15, 16), 2,
                   "draw plank has 15 of 16 rows"},
        BadTileset{"frames side by side",
                   std::string(kWorldHead) + "draw water_top\n" + rows(16, 16), 3,
                   "row is 16 pixels wide, expected 64"},
        BadTileset{"a tile drawn twice",
                   std::string(kWorldHead) + "draw ground_island\n" + rows(48, 48) +
                       "draw ground_N\n" + rows(16, 16),
                   51, "tile 1 is drawn already (line 2)"},
        BadTileset{"deco of a terrain role", std::string(kWorldHead) + "deco palm plank\n", 2,
                   "'plank' is not a decoration role"},
        BadTileset{"world directive without the layout",
                   "tile 16 16\ncolumns 1\nrows 1\ndeco palm big_1\n", 4,
                   "give 'layout world' first"},
        BadTileset{"size with the layout", std::string(kWorldHead) + "columns 8\n", 2,
                   "a world's tileset"},
        BadTileset{"colour not in the palette", std::string(kWorldHead) + "colour q\n", 2,
                   "'q' is not a palette key"},
        BadTileset{"background without its top", std::string(kWorldHead) + "background bg_sky\n", 2,
                   "expected: background <sprite> <top>"}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a test name, so "unknown role"
      // becomes "unknown_role". The cast is needed because isalnum is undefined for negative
      // values.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

class WorldTilesetBuild : public art_test::ScratchDir {};

TEST_F(WorldTilesetBuild, WritesTheTiledTilesetAndComposesTheBlob) {
  // The sources have to be on disk before build_art runs, since it is given folders and not text.
  // They go under the scratch folder, as do both outputs, so each run starts with nothing left
  // from an earlier one.
  write("assets/palette.txt", art_test::kPaletteText);
  write("assets/sprites/backgrounds/bg_sky.sprite", "size 2 2\nframe\nww\nww\n");
  write("assets/tilesets/ts_moon.tileset", std::string(kWorldHead) +
                                               "hazard obj_water\n"
                                               "colour g\n"
                                               "background bg_sky -20 hspeed -0.5\n"
                                               "deco crater small_2\n"
                                               "draw ground_island\n" +
                                               rows(48, 48) + "draw ground_ne_se_sw_nw\n" +
                                               rows(16, 16, 'g'));
  const auto report = art::build_art({root_ / "assets", root_ / "out", root_ / "tiled"});
  // The first error is read only when the check fails, and then the list is not empty.
  ASSERT_TRUE(report.errors.empty()) << report.errors[0].text();
  EXPECT_TRUE(fs::exists(root_ / "tiled/bg_sky.png"))
      << "backgrounds are copied for the map editor";

  std::ifstream in(root_ / "tiled/ts_moon.tsj");
  const auto tsj = nlohmann::json::parse(in);
  EXPECT_EQ(tsj["image"], "ts_moon.png");
  EXPECT_EQ(tsj["tilecount"], world::kTiles);
  std::map<int, nlohmann::json> by_id;
  // Keyed by id so that the lookups below do not depend on the order or position of tiles in the
  // file.
  for (const auto& t : tsj["tiles"]) by_id[t["id"]] = t;
  // Gives null when the tile has no such property, so comparing with nullptr below means "not
  // written". An id the file does not list also ends up as null, because looping over a null JSON
  // value does nothing.
  auto prop = [&](int id, const std::string& name) -> nlohmann::json {
    for (const auto& p : by_id[id]["properties"])
      if (p["name"] == name) return p["value"];
    return nullptr;
  };
  const int slope = world::role_id("slope_1x1_right");
  EXPECT_EQ(prop(slope, "kind"), "obj_slope_1x1_right");
  // A written false differs from a missing property: the slope says merge is false, while the
  // plank has no merge at all.
  EXPECT_EQ(prop(slope, "merge"), false);
  EXPECT_EQ(prop(world::role_id("plank"), "merge"), nullptr);
  EXPECT_EQ(prop(world::role_id("hazard_top"), "kind"), "obj_water") << "the world's own hazard";
  EXPECT_EQ(prop(world::role_id("small_2"), "deco"), "crater");
  EXPECT_EQ(prop(world::role_id("small_2"), "kind"), nullptr);
  // The first tile of the block carries the animation, and its frames have ids in a row, so the
  // fourth is belt + 3. Roles count frames from 1, which makes belt + 1 frame 2. Tiled takes
  // durations in milliseconds.
  const int belt = world::role_id("belt_left_l");
  ASSERT_EQ(by_id[belt]["animation"].size(), 4u);
  EXPECT_EQ(by_id[belt]["animation"][3]["tileid"], belt + 3);
  EXPECT_EQ(by_id[belt]["animation"][3]["duration"], 33);
  EXPECT_EQ(prop(belt + 1, "role"), "belt_left_l frame 2");
  EXPECT_EQ(prop(belt + 1, "kind"), nullptr) << "frames make no terrain of their own";

  std::string why;
  const auto sheet = art::read_png((root_ / "tiled/ts_moon.png").string(), why);
  ASSERT_TRUE(sheet) << why;
  // North and west join but not the corner between them, so the upper left quarter comes from the
  // green cross. The north-east corner does join, so the upper right is plain red fill.
  const int inner = world::blob_tile(world::Material::ground,
                                     world::kN | world::kE | world::kS | world::kW | world::kNE);
  // Composed: its top-left quarter an inner corner from the cross (green), the rest island (red).
  const int x = inner % world::kColumns * world::kTile, y = inner / world::kColumns * world::kTile;
  // The quarters are 8 pixels wide, so x + 2 is in the left one and x + 12 in the right. Index 1
  // is the green byte and index 0 the red.
  EXPECT_EQ(sheet->at(x + 2, y + 2)[1], 255);
  EXPECT_EQ(sheet->at(x + 12, y + 2)[0], 255);
}

}  // namespace
