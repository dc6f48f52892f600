// The map editor's tilesets against the game: every tile that makes terrain
// names a kind the game knows, and every animation plays tiles that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/kind.hpp"
#include "game/core/setup.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Tilesets, TerrainKindsAreTheGamesAndAnimationsPlayTilesThatExist) {
  // The lookups below search this registry; unless it is filled first, no kind would be found.
  gemlash::register_kinds();
  const fs::path dir = fs::path(GEMLASH_SOURCE_DIR) / "rooms" / "tilesets";
  // Stops here if the tilesets were not built, since iterating over a missing directory would
  // throw instead of giving this message.
  ASSERT_TRUE(fs::exists(dir / "ts_beach.tsj")) << "the art build writes the worlds' tilesets";
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".tsj") continue;
    const std::string file = e.path().filename().string();
    std::ifstream in(e.path());
    const auto ts = nlohmann::json::parse(in);
    const int count = ts.at("tilecount").get<int>();
    // The tiles list, and each tile's properties and animation, may be absent; an empty array then
    // skips the loop.
    for (const auto& tile : ts.value("tiles", nlohmann::json::array())) {
      const int id = tile.at("id").get<int>();
      // Tile ids start at 0, so a set of 64 tiles ends at id 63. The animation frames below have
      // the same upper limit.
      EXPECT_LT(id, count) << file;
      for (const auto& p : tile.value("properties", nlohmann::json::array())) {
        // Other properties are free to hold anything; only a kind has to be known to the game.
        if (p.at("name") != "kind") continue;
        EXPECT_NE(engine::Kinds::registry().find(p.at("value").get<std::string>()), engine::kNoKind)
            << file << ": tile " << id << " makes " << p.at("value");
      }
      for (const auto& frame : tile.value("animation", nlohmann::json::array())) {
        EXPECT_GE(frame.at("tileid").get<int>(), 0) << file << ": tile " << id;
        EXPECT_LT(frame.at("tileid").get<int>(), count) << file << ": tile " << id;
        EXPECT_GT(frame.at("duration").get<int>(), 0) << file << ": tile " << id;
      }
    }
  }
}

}  // namespace
