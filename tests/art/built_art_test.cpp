// The game's own art as the build wrote it, loaded the way the game loads it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "png_file.hpp"
#include "swatch.hpp"

namespace {

// The assets load once for the suite and the tests share that copy through static members, because
// gtest makes a new fixture object for each test. A test that changed them would affect the ones
// after it.
class BuiltArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new engine::Assets;
    ASSERT_TRUE(assets_->load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error_)) << error_;
  }
  static void TearDownTestSuite() { delete assets_; }
  const engine::SpriteData& sprite(const char* name) {
    const engine::Sprite s = assets_->sprite(name);
    // ASSERT_ cannot be used in a function that returns a value, so a name that is not found is
    // noted as a failure and the lookup still goes on.
    EXPECT_TRUE(s) << name;
    return assets_->sprite_data(s);
  }
  static engine::Assets* assets_;
  static std::string error_;
};

engine::Assets* BuiltArt::assets_ = nullptr;
std::string BuiltArt::error_;

TEST_F(BuiltArt, SlopeMaskIsTheRightRisingTriangle) {
  const auto& s = sprite("sp_mask_slope_16");
  EXPECT_EQ(s.mask, engine::MaskKind::precise);
  EXPECT_EQ(s.width, 16);
  EXPECT_EQ(s.height, 16);
  EXPECT_EQ(s.xorigin, 0);
  EXPECT_EQ(s.yorigin, 0);
  // The solid part lies on and below the diagonal: row 0 has only u = 15 set, row 15 has all
  // sixteen.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) EXPECT_EQ(s.mask_at(u, v), u + v >= 15) << u << "," << v;
  // One pixel of floor at the left edge, a full column at the right.
  EXPECT_EQ(s.mask_count(15, 0, 16), 16);
  EXPECT_EQ(s.mask_count(0, 0, 16), 1);
}

TEST_F(BuiltArt, WallMaskIsTheWholeCell) {
  const auto& s = sprite("sp_mask_16");
  EXPECT_EQ(s.mask, engine::MaskKind::box);
  // Right and bottom are exclusive: 16 is one past the last pixel, 15.
  EXPECT_EQ(
      (std::array<int, 6>{s.width, s.height, s.bbox_left, s.bbox_top, s.bbox_right, s.bbox_bottom}),
      (std::array<int, 6>{16, 16, 0, 0, 16, 16}));
  EXPECT_EQ(s.xorigin, 0);
  EXPECT_EQ(s.yorigin, 0);
}

TEST_F(BuiltArt, LogoIsCentredOnItsTopAndColourful) {
  const auto& s = sprite("sp_logo");
  EXPECT_EQ(s.width, 160);
  EXPECT_EQ(s.height, 48);
  EXPECT_EQ(s.xorigin, s.width / 2);
  EXPECT_EQ(s.yorigin, 0);
  const engine::Image& img = assets_->image(s.image);
  std::set<std::uint32_t> colours;
  // Pixels with alpha 0 are skipped, so a colour hidden under clear pixels does not count. The
  // three bytes are packed into one number: 255, 128, 0 gives 0xFF8000.
  for (std::size_t i = 0; i < img.rgba.size(); i += 4)
    if (img.rgba[i + 3]) colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
  EXPECT_GE(colours.size(), 16u);
}

TEST_F(BuiltArt, FontsCoverPrintableAsciiInWhite) {
  for (const char* name : {"fnt_default", "fnt_nes", "pombi_font"}) {
    SCOPED_TRACE(name);
    const engine::Font f = assets_->font(name);
    ASSERT_TRUE(f);
    const engine::FontData& d = assets_->font_data(f);
    EXPECT_EQ(d.first_char, 32);
    ASSERT_EQ(d.advance.size(), 95u);  // ' ' to '~'
    // An advance of 0 would draw the next character over this one.
    for (std::size_t i = 0; i < d.advance.size(); ++i) {
      EXPECT_GT(d.advance[i], 0) << "glyph " << char(32 + i);
      EXPECT_LE(d.advance[i], d.cell_width) << "glyph " << char(32 + i);
    }
    const engine::Image& img = assets_->image(d.image);
    // One row of 95 cells with no gaps: a cell 8 wide would make the picture 760 wide.
    EXPECT_EQ(img.width, 95 * d.cell_width);
    EXPECT_EQ(img.height, d.height);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
      if (img.rgba[i + 3]) {
        // The AND is 255 only when all three bytes are: 255 & 255 & 254 gives 254.
        ASSERT_EQ(img.rgba[i] & img.rgba[i + 1] & img.rgba[i + 2], 255)
            << "a glyph pixel is not white";
      }
  }
}

// The art guide's palette picture must show the palette in force.
TEST(ArtGuide, PalettePictureMatchesThePalette) {
  std::ifstream in(GEMLASH_SOURCE_DIR "/assets/palette.txt");
  std::stringstream text;
  text << in.rdbuf();
  art::Diagnostic d;
  const auto palette = art::Palette::parse(text.str(), "palette.txt", d);
  ASSERT_TRUE(palette) << d.text();
  EXPECT_LE(palette->colours().size(), 32u);
  std::string why;
  const auto shown = art::read_png(GEMLASH_SOURCE_DIR "/docs/palette.png", why);
  ASSERT_TRUE(shown) << why;
  // Only the decoded bytes are compared, so how the PNG was compressed plays no part.
  EXPECT_EQ(shown->rgba, art::palette_swatch(*palette).rgba)
      << "docs/palette.png is stale: rebuild it with the palette_swatch target";
}

}  // namespace
