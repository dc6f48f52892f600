/*
 * Parses small sprite sources and checks the fields, the drawn pixels and the messages. A good
 * source becomes a SpriteSource, which is then either rendered as a strip with its frames side by
 * side or used to check the size of a drop-in picture. Faulty sources sit in a table, and each
 * must be refused with the exact file, line and wording given there. The sources share one small
 * palette whose keys are r, g and w, with '.' for a transparent pixel.
 */
#include <gtest/gtest.h>

#include "art_fixture.hpp"
#include "sprite_source.hpp"

namespace {

using art_test::small_palette;

// Fixes the file name and the sprite name, which is why the messages below start with "s.sprite"
// and a source that names itself has to say sp_t. With dropin false the frames must be drawn in
// the source.
std::optional<art::SpriteSource> parse(const std::string& text, art::Diagnostic& d,
                                       bool dropin = false) {
  return art::parse_sprite(text, "s.sprite", "sp_t", small_palette(), dropin, d);
}

// The what field ends up in the test's name, so it may hold only letters, digits and underscores
// and must not repeat.
struct BadSprite {
  const char* what;
  const char* text;
  const char* message;
};

// Lets gtest show a failing case by its name rather than as raw bytes.
void PrintTo(const BadSprite& c, std::ostream* os) { *os << c.what; }

class MalformedSprite : public ::testing::TestWithParam<BadSprite> {};

TEST_P(MalformedSprite, FailsWithFileAndLine) {
  art::Diagnostic d;
  EXPECT_FALSE(parse(GetParam().text, d));
  // The whole text is compared, so a change of wording in the parser needs the same change in the
  // table.
  EXPECT_EQ(d.text(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSprite,
    ::testing::Values(
        BadSprite{"row_too_narrow", "size 3 2\nframe\nrrr\nrr\n",
                  "s.sprite:4: row is 2 pixels wide, expected 3"},
        BadSprite{"row_too_wide", "size 3 2\nframe\nrrrr\nrrr\n",
                  "s.sprite:3: row is 4 pixels wide, expected 3"},
        BadSprite{"too_few_rows", "size 2 3\nframes 2\nframe\nrr\nrr\nframe\nrr\nrr\nrr\n",
                  "s.sprite:3: frame 1 has 2 of 3 rows"},
        BadSprite{"rows_end_at_file_end", "size 2 3\nframe\nrr\n",
                  "s.sprite:2: frame 1 has 1 of 3 rows"},
        BadSprite{"too_many_rows", "size 2 1\nframe\nrr\ngg\n",
                  "s.sprite:4: frame 1 has too many rows (expected 1)"},
        BadSprite{"unknown_colour", "size 3 1\nframe\nr.Z\n",
                  "s.sprite:3: 'Z' in column 3 is not a palette colour"},
        BadSprite{"missing_frames", "size 1 1\nframes 3\nframe\nr\n",
                  "s.sprite:2: 3 frames declared, 1 drawn"},
        BadSprite{"no_frames_at_all", "size 1 1\n",
                  "s.sprite:1: no frames: draw them in 'frame' blocks or drop in sp_t.png"},
        BadSprite{"extra_frame", "size 1 1\nframe\nr\nframe\ng\n",
                  "s.sprite:4: more frames than the 1 declared"},
        BadSprite{"frame_before_size", "frame\nr\n",
                  "s.sprite:1: frame before size: give 'size <width> <height>' first"},
        BadSprite{"no_size", "origin 1 1\n", "s.sprite:1: no size: give 'size <width> <height>'"},
        BadSprite{"unknown_directive", "size 1 1\nwobble 3\n",
                  "s.sprite:2: unknown directive 'wobble'"},
        BadSprite{"header_after_frame", "size 1 1\nframe\nr\nspeed 2\n",
                  "s.sprite:4: 'speed' after the first frame: the header comes first"},
        BadSprite{"bad_number", "size 16 x\n", "s.sprite:1: size: 'x' is not a whole number"},
        BadSprite{"size_twice", "size 1 1\nsize 2 2\n",
                  "s.sprite:2: size is given twice (first on line 1)"},
        BadSprite{"bad_mask", "size 1 1\nmask round\n",
                  "s.sprite:2: mask is box or precise, not 'round'"},
        BadSprite{
            "bbox_outside", "size 4 4\nbbox 0 0 5 4\nframe\nrrrr\nrrrr\nrrrr\nrrrr\n",
            "s.sprite:2: bbox must lie inside the 4 x 4 frame with left < right, top < bottom"},
        BadSprite{"scale_zero", "size 1 1\nscale 0\n", "s.sprite:2: scale must be 1 to 8"},
        BadSprite{"scale_twice", "size 1 1\nscale 2\nscale 2\n",
                  "s.sprite:3: scale is given twice (first on line 2)"},
        BadSprite{"name_differs_from_file", "sprite sp_other\nsize 1 1\n",
                  "s.sprite:1: sprite sp_other must be in a file named sp_other.sprite"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteFormat, TwoFramesWithHeaderCommentsAndBlankLines) {
  // The lines end in \r\n on purpose: a \r left on a row would make "r.." 4 wide instead of 3. The
  // comment line inside the first frame must not count as a row either.
  const std::string text =
      "# a blinking light\r\n"
      "sprite sp_t\r\n"
      "size 3 2      # width height\r\n"
      "origin 1 2\r\n"
      "\r\n"
      "frames 2\r\n"
      "speed 0.25\r\n"
      "frame\r\n"
      "r..\r\n"
      "# comments may sit between rows\r\n"
      ".g.   # and after them\r\n"
      "frame\r\n"
      "..w\r\n"
      "...\r\n";
  art::Diagnostic d;
  auto s = parse(text, d);
  ASSERT_TRUE(s) << d.text();
  EXPECT_EQ(s->name, "sp_t");
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->xorigin, 1);
  // The frame has rows 0 and 1, so an origin of 2 lies just below it: the origin need not be
  // inside the frame.
  EXPECT_EQ(s->yorigin, 2);
  EXPECT_EQ(s->frames, 2);
  EXPECT_DOUBLE_EQ(s->speed, 0.25);
  // With no mask or bbox line the mask is not precise and the box is left unset.
  EXPECT_FALSE(s->precise);
  EXPECT_FALSE(s->bbox);

  const art::Pixels strip = art::render_strip(*s, small_palette());
  ASSERT_EQ(strip.width, 6);
  ASSERT_EQ(strip.height, 2);
  // Turns the bytes into ints to match the expected arrays.
  auto rgba = [&](int x, int y) {
    const auto* p = strip.at(x, y);
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(rgba(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(rgba(1, 1), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(rgba(1, 0)[3], 0);
  // Frame 2 starts one frame width to the right.
  EXPECT_EQ(rgba(5, 0), (std::array<int, 4>{255, 255, 255, 255}));
  // Last column of frame 1, which is clear there although frame 2 has white in the same place.
  EXPECT_EQ(rgba(2, 0)[3], 0);
}

TEST(SpriteFormat, PreciseMaskAndBoundingBox) {
  art::Diagnostic d;
  auto s = parse("size 2 2\nmask precise\nbbox 0 1 2 2\nframe\n.r\nrr\n", d);
  ASSERT_TRUE(s) << d.text();
  EXPECT_TRUE(s->precise);
  ASSERT_TRUE(s->bbox);
  // The order is left, top, right, bottom, with the last two exclusive, so this box is the lower
  // row alone.
  EXPECT_EQ(*s->bbox, (std::array<int, 4>{0, 1, 2, 2}));
}

// A picture drawn small for showing at a quarter: every key becomes a block,
// frame by frame, and its bounding box and a drop-in count built pixels.
TEST(SpriteFormat, AScaledSpriteBuildsBlocks) {
  art::Diagnostic d;
  // Each key becomes a 3 x 3 block, so a frame of 2 x 1 keys is built as 6 x 3 pixels. The box 0 0
  // 6 3 covers exactly that and would be too large if it were measured in keys.
  auto s = parse("size 2 1\nframes 2\nscale 3\nbbox 0 0 6 3\nframe\nr.\nframe\n.g\n", d);
  ASSERT_TRUE(s) << d.text();
  const art::Pixels strip = art::render_strip(*s, small_palette());
  ASSERT_EQ(strip.width, 12);
  ASSERT_EQ(strip.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 12; ++x) {
      // Red fills x 0 to 2 of frame 1. Frame 2 starts at 6 with a clear block, so its green fills
      // 9 to 11.
      const bool red = x < 3, green = x >= 9;
      EXPECT_EQ(strip.at(x, y)[3], red || green ? 255 : 0) << x << "," << y;
      EXPECT_EQ(strip.at(x, y)[0], red ? 255 : 0) << x << "," << y;
    }
  // An empty string means the picture fits. Only its size is at issue, so a blank one will do.
  EXPECT_EQ(art::check_dropin(*s, art::Pixels(12, 3)), "");
  EXPECT_EQ(art::check_dropin(*s, art::Pixels(4, 1)),
            "the drop-in picture is 4 x 1, expected 12 x 3 (2 frames of 6 x 3)");
  // One pixel past the built width of 6, so the source is refused.
  EXPECT_FALSE(parse("size 2 1\nscale 3\nbbox 0 0 7 3\nframe\nrr\n", d));
}

TEST(SpriteFormat, DropInNeedsNoFramesButItsSizeIsChecked) {
  art::Diagnostic d;
  // Without the drop-in flag a source with no frame blocks is an error. The declared 3 frames of 4
  // x 2 still set the size the picture must have, 12 x 2.
  auto s = parse("size 4 2\nframes 3\n", d, /*dropin=*/true);
  ASSERT_TRUE(s) << d.text();
  EXPECT_TRUE(s->frame_rows.empty());
  art::Pixels right(12, 2), narrow(8, 2), short_one(12, 1);
  EXPECT_EQ(art::check_dropin(*s, right), "");
  EXPECT_EQ(art::check_dropin(*s, narrow),
            "the drop-in picture is 8 x 2, expected 12 x 2 (3 frames of 4 x 2)");
  // The width is right and one row is missing, so the height has to be checked as well.
  EXPECT_NE(art::check_dropin(*s, short_one), "");
}

}  // namespace
