// The build over a scratch asset folder: drop-in pictures, tilesets, faults
// across files, and what the runtime makes of the output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "art_build.hpp"
#include "art_fixture.hpp"
#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "png_file.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch root with `assets` as input and `out` and `tiled` as output folders.
// Tests write sources, call build(), then look at the report or at the files on disk.
class ArtBuild : public art_test::ScratchDir {
 protected:
  void SetUp() override {
    // Must come first, since the palette is written into the scratch folder. The sprite, tileset
    // and font rows in these tests are spelled in that palette's characters.
    ScratchDir::SetUp();
    write("assets/palette.txt", art_test::kPaletteText);
  }
  art::ArtReport build() {
    return art::build_art({root_ / "assets", root_ / "out", root_ / "tiled"});
  }
  // Reads the file afresh on every call, so it shows the latest build. Parsing throws if there is
  // no index, so check the report for errors first.
  nlohmann::json index() {
    std::ifstream in(root_ / "out/art.index.json");
    return nlohmann::json::parse(in);
  }
  // One line per error in the report's order, so comparing the result also checks order and
  // number. It is empty for a good build.
  std::string errors(const art::ArtReport& r) {
    std::string s;
    for (const auto& e : r.errors) s += e.text() + "\n";
    return s;
  }
  std::string rel(const std::string& path) { return (root_ / path).string(); }
};

// Two frames of 2 x 1 side by side. The marked pixels are the first of frame 0 and the last of
// frame 1, so a swapped or cropped frame would show.
art::Pixels two_frame_picture() {
  art::Pixels p(4, 1);
  p.set(0, 0, {1, 2, 3});
  p.set(3, 0, {4, 5, 6});
  return p;
}

TEST_F(ArtBuild, DropInPictureReplacesTheRows) {
  // The rows are valid on their own, so the build has a real choice between them and the picture.
  write("assets/sprites/hero/sp_a.sprite", "size 2 1\nframes 2\nspeed 0.5\nframe\nrr\nframe\ngg\n");
  std::string why;
  ASSERT_TRUE(art::write_png(two_frame_picture(), rel("assets/sprites/hero/sp_a.png"), why)) << why;
  write("assets/sprites/hero/sp_b.sprite", "size 1 1\norigin 0 1\n");  // no rows at all
  art::Pixels one(1, 1);
  one.set(0, 0, {9, 9, 9});
  ASSERT_TRUE(art::write_png(one, rel("assets/sprites/hero/sp_b.png"), why)) << why;

  const auto report = build();
  ASSERT_TRUE(report.errors.empty()) << errors(report);
  EXPECT_EQ(report.sprites, 2);
  const auto out = art::read_png(rel("out/sprites/sp_a.png"), why);
  ASSERT_TRUE(out) << why;
  // Equal to the picture, so the rows "rr" and "gg" were not used, though size, frames and speed
  // still come from the text file.
  EXPECT_EQ(out->rgba, two_frame_picture().rgba);
  const auto sp = index()["sprites"][0];
  EXPECT_EQ(sp["name"], "sp_a");
  EXPECT_EQ(sp["file"], "sprites/sp_a.png");
  EXPECT_EQ(sp["frames"], 2);
  EXPECT_EQ(sp["speed"], 0.5);
  EXPECT_EQ(index()["sprites"][1]["origin"], nlohmann::json::array({0, 1}));
}

TEST_F(ArtBuild, FaultsInSeveralFilesAreAllReportedAndNothingIsWritten) {
  fs::create_directories(root_ / "out");
  write("out/art.index.json", "{\"sprites\": []}");  // from an earlier, good build
  write("assets/sprites/a/sp_x.sprite", "size 1 1\nframe\nr\n");
  write("assets/sprites/b/sp_x.sprite", "size 1 1\nframe\ng\n");
  // Two frames of 2 x 1 call for a picture 4 wide; the one written below is 3 wide.
  write("assets/sprites/b/sp_wide.sprite", "size 2 1\nframes 2\n");
  std::string why;
  ASSERT_TRUE(art::write_png(art::Pixels(3, 1), rel("assets/sprites/b/sp_wide.png"), why));
  write("assets/fonts/f.font", "cell 1 1\nglyph !\nq\n");

  const auto report = build();
  // Comparing the whole text checks that nothing else is reported and that the order holds:
  // sprites before fonts, and the duplicate blamed on the later folder with a pointer to the
  // first.
  EXPECT_EQ(errors(report),
            rel("assets/sprites/b/sp_wide.sprite") +
                ":1: the drop-in picture is 3 x 1, expected 4 x 1 (2 frames of 2 x 1)\n" +
                rel("assets/sprites/b/sp_x.sprite") + ":1: duplicate sprite name sp_x (also " +
                rel("assets/sprites/a/sp_x.sprite") + ":1)\n" + rel("assets/fonts/f.font") +
                ":3: 'q' in column 1 is not a palette colour\n");
  // The old index must go too, or the game could load it as if this build had worked.
  EXPECT_FALSE(fs::exists(root_ / "out/art.index.json"));
  EXPECT_FALSE(fs::exists(root_ / "out/sprites/sp_x.png"));
}

TEST_F(ArtBuild, TilesetBecomesASpriteAndACopyForTheMapEditor) {
  // Two columns of tiles 2 wide and two rows of tiles 1 high make a sheet of 4 x 2 pixels.
  write("assets/tilesets/ts_t.tileset",
        "tileset ts_t\ntile 2 1\ncolumns 2\nrows 2\nsheet\nrr..\n..gg\n");
  const auto report = build();
  ASSERT_TRUE(report.errors.empty()) << errors(report);
  EXPECT_EQ(report.tilesets, 1);
  const auto sp = index()["sprites"][0];
  EXPECT_EQ(sp["name"], "ts_t");
  // The whole sheet is a single frame; the tiles are not split into frames.
  EXPECT_EQ(sp["frames"], 1);
  std::string why;
  const auto built = art::read_png(rel("out/" + sp["file"].get<std::string>()), why);
  const auto copy = art::read_png(rel("tiled/ts_t.png"), why);
  ASSERT_TRUE(built && copy) << why;
  EXPECT_EQ(built->width, 4);
  EXPECT_EQ(built->height, 2);
  EXPECT_EQ(copy->rgba, built->rgba);
  EXPECT_EQ(built->at(3, 1)[1], 255);  // green, bottom right
}

// An unfinished sheet is blamed on its "sheet" line and an absent one on the last line, while a
// surplus or early row is blamed on itself.
TEST_F(ArtBuild, TilesetFaults) {
  struct Case {
    std::string text, message;
  };
  const Case cases[] = {
      {"tile 2 1\ncolumns 2\nrows 2\nsheet\nrr..\n", ":4: the sheet has 1 of 2 rows"},
      {"tile 2 1\ncolumns 2\nrows 1\nrr..\nrr..\n", ":5: the sheet has too many rows (expected 1)"},
      {"tile 2 1\ncolumns 2\nrr..\n",
       ":3: the sheet starts before 'tile', 'columns' and 'rows' are given"},
      {"tile 2 1\ncolumns 2\nrows 1\n", ":3: the sheet's rows are missing"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file, so the faults can't add up across cases.
    write("assets/tilesets/ts_t.tileset", c.text);
    EXPECT_EQ(errors(build()), rel("assets/tilesets/ts_t.tileset") + c.message + "\n") << c.text;
  }
}

TEST_F(ArtBuild, RuntimeReadsMaskAndBoundingBoxAsWritten) {
  // A precise mask keeps its holes; a given bbox overrides the opaque area.
  write("assets/sprites/t/sp_p.sprite", "size 3 2\nmask precise\nframe\nr.r\nrrr\n");
  write("assets/sprites/t/sp_b.sprite", "size 3 2\nbbox 1 0 2 2\nframe\nrrr\nrrr\n");
  const auto report = build();
  ASSERT_TRUE(report.errors.empty()) << errors(report);

  // Loads the folder with the game's own loader and image decoder, so the builder and the runtime
  // have to agree on the format.
  engine::Assets assets;
  std::string error;
  ASSERT_TRUE(assets.load((root_ / "out").string(), platform::decode_image, error)) << error;
  const auto& p = assets.sprite_data(assets.sprite("sp_p"));
  EXPECT_EQ(p.mask, engine::MaskKind::precise);
  EXPECT_TRUE(p.mask_at(0, 0));
  // The gap in "r.r", which a box mask would have filled.
  EXPECT_FALSE(p.mask_at(1, 0));
  EXPECT_TRUE(p.mask_at(1, 1));
  const auto& b = assets.sprite_data(assets.sprite("sp_b"));
  EXPECT_EQ(b.mask, engine::MaskKind::box);
  EXPECT_EQ((std::array<int, 4>{b.bbox_left, b.bbox_top, b.bbox_right, b.bbox_bottom}),
            (std::array<int, 4>{1, 0, 2, 2}));
  // This pixel is opaque in the rows but lies left of the given box, which starts at column 1.
  EXPECT_FALSE(b.mask_at(0, 0));
  EXPECT_TRUE(b.mask_at(1, 1));
}

}  // namespace
