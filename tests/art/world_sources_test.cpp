// The worlds' tileset sources as the sketches use them: a kind of terrain is
// drawn whole or not at all (a room that uses it must find every piece), each
// decoration name stands for a drawn role, each background layer is a sprite
// of the art build, and what the hero stands, swims or sinks in is opaque.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "palette.hpp"
#include "png_file.hpp"
#include "tileset_source.hpp"
#include "world_layout.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(GEMLASH_SOURCE_DIR) / "assets";

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct World {
  std::string file;
  std::set<std::string> drawn;
  art::TilesetSource source;
};

std::vector<World> worlds() {
  art::Diagnostic d;
  const auto palette = art::Palette::parse(read(kAssets / "palette.txt"), "palette.txt", d);
  EXPECT_TRUE(palette) << d.text();
  std::vector<World> out;
  if (!palette) return out;
  for (const auto& e : fs::directory_iterator(kAssets / "tilesets")) {
    if (e.path().extension() != ".tileset") continue;
    fs::path png = e.path();
    if (fs::exists(png.replace_extension(".png"))) continue;  // a drop-in has no roles to check
    const auto t = art::parse_tileset(read(e.path()), e.path().string(), e.path().stem().string(),
                                      *palette, false, d);
    EXPECT_TRUE(t) << d.text();
    if (!t || !t->world) continue;
    World w{e.path().filename().string(), {}, *t};
    for (const auto& drawing : t->drawings) w.drawn.insert(drawing.block->name);
    out.push_back(std::move(w));
  }
  return out;
}

// The roles each sketch character needs: the autotiler may pick any of them.
const std::vector<std::pair<std::string, std::vector<std::string>>> kTerrain = {
    {"ground", {"ground_island", "ground_ne_se_sw_nw"}},
    {"rock", {"rock_island", "rock_ne_se_sw_nw"}},
    {"1:1 slopes", {"slope_1x1_right", "slope_1x1_left", "under_1x1_right", "under_1x1_left"}},
    {"2:1 slopes", {"slope_2x1_right", "slope_2x1_left", "under_2x1_right", "under_2x1_left"}},
    {"sliding slopes", {"slide_right", "slide_left", "under_slide_right", "under_slide_left"}},
    {"planks", {"plank_left", "plank", "plank_right", "plank_single"}},
    {"ladders", {"ladder_top", "ladder", "ladder_bottom"}},
    {"spikes", {"spikes_up", "spikes_down", "spikes_left", "spikes_right"}},
    {"water", {"water_top", "water"}},
    {"deep water", {"deep_top", "deep", "deep_under"}},
    {"quicksand", {"sand_top", "sand"}},
    {"hazard ground", {"hazard_top", "hazard"}},
    {"belts",
     {"belt_right_l", "belt_right", "belt_right_r", "belt_left_l", "belt_left", "belt_left_r"}},
};

TEST(WorldSources, EachKindOfTerrainIsDrawnWholeOrNotAtAll) {
  const auto all = worlds();
  ASSERT_FALSE(all.empty());
  for (const auto& w : all) {
    for (const auto& [terrain, roles] : kTerrain) {
      std::vector<std::string> missing;
      for (const auto& r : roles)
        if (!w.drawn.count(r)) missing.push_back(r);
      if (missing.empty() || missing.size() == roles.size()) continue;
      std::string list;
      for (const auto& m : missing) list += " " + m;
      ADD_FAILURE() << w.file << " draws some of its " << terrain << " but not:" << list;
    }
    for (const char* material : {"ground_island", "rock_island"})
      EXPECT_TRUE(w.drawn.count(material)) << w.file << " has no " << material;
  }
}

TEST(WorldSources, DecorationNamesStandForDrawnRoles) {
  for (const auto& w : worlds())
    for (const auto& [name, role] : w.source.deco)
      EXPECT_TRUE(w.drawn.count(role))
          << w.file << ": '" << name << "' is " << role << ", which is not drawn";
}

TEST(WorldSources, BackgroundLayersAreSpritesOfTheArtBuild) {
  std::set<std::string> sprites;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "sprites"))
    if (e.path().extension() == ".sprite") sprites.insert(e.path().stem().string());
  for (const auto& w : worlds()) {
    EXPECT_FALSE(w.source.backgrounds.empty()) << w.file << " names no background";
    for (const auto& b : w.source.backgrounds)
      EXPECT_TRUE(sprites.count(b.sprite)) << w.file << ": no sprite " << b.sprite;
  }
}

// Fills and bodies are drawn over nothing (rooms put them against the
// background), so a see-through pixel there is a hole in the ground; a
// surface's top rows may be open.
TEST(WorldSources, FillsAndBodiesHaveNoHoles) {
  struct Body {
    const char* role;
    int open_rows;  // rows at the top that may be see-through
  };
  const Body bodies[] = {{"ground", 0},
                         {"ground_alt1", 0},
                         {"ground_alt2", 0},
                         {"ground_alt3", 0},
                         {"rock", 0},
                         {"rock_alt1", 0},
                         {"rock_alt2", 0},
                         {"rock_alt3", 0},
                         {"water", 0},
                         {"water_top", 3},
                         {"deep", 0},
                         {"deep_top", 3},
                         {"deep_under", 0},
                         {"sand", 0},
                         {"sand_top", 3},
                         {"hazard", 0},
                         {"hazard_top", 8},
                         {"under_1x1_right", 0},
                         {"under_1x1_left", 0},
                         {"under_2x1_right", 0},
                         {"under_2x1_left", 0},
                         {"under_slide_right", 0},
                         {"under_slide_left", 0}};
  const fs::path built = fs::path(GEMLASH_SOURCE_DIR) / "rooms" / "tilesets";
  for (const auto& w : worlds()) {
    std::string why;
    const auto sheet = art::read_png((built / (w.source.name + ".png")).string(), why);
    ASSERT_TRUE(sheet) << why;
    for (const Body& b : bodies) {
      // The fills are part of the islands; every other body is drawn by its own name.
      const std::string role = b.role;
      if (role != "ground" && role != "rock" && !w.drawn.count(role)) continue;
      const auto* block = art::world::find_block(b.role);
      ASSERT_NE(block, nullptr) << b.role;
      for (int f = 0; f < block->frames; ++f) {
        const int id = block->tile(0, 0, f);
        const int x0 = id % art::world::kColumns * 16, y0 = id / art::world::kColumns * 16;
        int holes = 0;
        for (int y = b.open_rows; y < 16; ++y)
          for (int x = 0; x < 16; ++x) holes += sheet->at(x0 + x, y0 + y)[3] == 0;
        EXPECT_EQ(holes, 0) << w.file << ": " << b.role << " frame " << f << " has " << holes
                            << " see-through pixels";
      }
    }
  }
}

}  // namespace
