/*
 * Feeds palette and font sources, held as strings, to their parsers and checks both what they
 * build and the exact text they report. Faulty sources sit in tables that pair each one with its
 * full message, file name and line included. Good sources are checked field by field, and the font
 * also as the strip of pixels drawn from it. Each parse gets a new Diagnostic, so no message
 * carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "art_fixture.hpp"
#include "font_source.hpp"
#include "palette.hpp"

namespace {

using art_test::small_palette;

// The what field becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores. The text is a std::string because one row builds its source at run time and the
// case has to own it.
struct BadPalette {
  const char* what;
  std::string text;
  const char* message;
};

// gtest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const BadPalette& c, std::ostream* os) { *os << c.what; }

class MalformedPalette : public ::testing::TestWithParam<BadPalette> {};

TEST_P(MalformedPalette, FailsWithFileAndLine) {
  art::Diagnostic d;
  EXPECT_FALSE(art::Palette::parse(GetParam().text, "palette.txt", d));
  EXPECT_EQ(d.text(), GetParam().message);
}

// Makes n lines with different keys, counting up from 'A'. For 33 the last key is 'A' + 32 = 'a',
// so no key repeats and the limit on colours is the only rule broken.
std::string colours(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(1, static_cast<char>('A' + i)) + " #000000 c\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPalette,
    ::testing::Values(
        BadPalette{"duplicate_key", "r #ff0000 red\nr #00ff00 green\n",
                   "palette.txt:2: colour key 'r' is used twice"},
        BadPalette{"bad_colour", "# ramp\nr #ff00 red\n",
                   "palette.txt:2: colour '#ff00' is not #rrggbb"},
        BadPalette{"transparent_key", ". #000000 none\n",
                   "palette.txt:1: '.' cannot be a colour key"},
        BadPalette{"long_key", "rr #000000 red\n",
                   "palette.txt:1: the key 'rr' must be one character"},
        BadPalette{"no_name", "r #ff0000\n", "palette.txt:1: expected: <key> #rrggbb <name>"},
        BadPalette{"too_many", colours(33), "palette.txt:33: more than 32 colours"},
        BadPalette{"empty", "# nothing yet\n", "palette.txt: the palette has no colours"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Palette, KeysColoursNamesAndRamps) {
  art::Diagnostic d;
  auto p = art::Palette::parse(
      "# heading\nr #FF8000 warm orange   # comment\n# heading 2\ng #00ff00 green\n\nw #ffffff "
      "white\n",
      "palette.txt", d);
  ASSERT_TRUE(p) << d.text();
  ASSERT_EQ(p->colours().size(), 3u);
  // Hex digits may be in either case: FF, 80 and 00 give 255, 128 and 0.
  EXPECT_EQ(p->find('r')->rgb, (art::Rgb{255, 128, 0}));
  EXPECT_EQ(p->find('r')->name, "warm orange");
  EXPECT_EQ(p->find('g')->ramp, 0);  // a comment line does not split a ramp
  EXPECT_EQ(p->find('w')->ramp, 1);  // a blank line does
  EXPECT_EQ(p->find('.'), nullptr);
  // The transparent key is known to the palette although it has no colour entry to find.
  EXPECT_TRUE(p->knows('.'));
  EXPECT_FALSE(p->knows('x'));
}

TEST(FontFormat, AdvanceIsRightmostDrawnColumnPlusOne) {
  struct Case {
    std::vector<int> cells;  // 3 x 2, -1 transparent
    int advance;
  };
  // Cells run row by row, so in the second case index 4 is column 1 of the lower row and the
  // advance is 2. The third draws column 2 above and column 0 below, and the larger one counts. A
  // blank glyph gives 0.
  for (const Case& c : {Case{{0, -1, -1, -1, -1, -1}, 1}, Case{{-1, -1, -1, -1, 0, -1}, 2},
                        Case{{-1, -1, 0, 0, -1, -1}, 3}, Case{{-1, -1, -1, -1, -1, -1}, 0}}) {
    art::Grid g{3, 2, c.cells};
    EXPECT_EQ(art::glyph_advance(g), c.advance);
  }
}

// Glyphs ! to # of a 3 x 2 font, then what the case adds.
std::optional<art::FontSource> font(const std::string& glyphs, art::Diagnostic& d) {
  return art::parse_font("font f\ncell 3 2\nspacing 1\n" + glyphs, "f.font", "f", small_palette(),
                         d);
}

TEST(FontFormat, GlyphsAdvancesAndStrip) {
  art::Diagnostic d;
  auto f = font(
      "glyph space 2\n...\n...\n"
      "glyph !\nw..\nw..\n"
      "glyph \" 3\nw.w\n...\n"
      "glyph #\n.ww\n.ww\n",
      d);
  ASSERT_TRUE(f) << d.text();
  EXPECT_EQ(f->line_height, 4);  // cell height + 2 when not given
  EXPECT_EQ(f->spacing, 1);
  ASSERT_EQ(f->glyphs.size(), 4u);
  EXPECT_EQ(f->glyphs.front().code, ' ');
  std::vector<int> advances;
  for (const auto& g : f->glyphs) advances.push_back(g.advance);
  // The blank space takes its 2 from its glyph line, while '!' and '#' have none given and get
  // theirs from the drawing.
  EXPECT_EQ(advances, (std::vector<int>{2, 1, 3, 3}));

  const art::Pixels strip = art::render_font(*f, small_palette());
  EXPECT_EQ(strip.width, 12);
  EXPECT_EQ(strip.height, 2);
  EXPECT_EQ(strip.at(3, 1)[3], 255);   // '!' in the second cell
  EXPECT_EQ(strip.at(10, 0)[3], 255);  // '#' in the fourth
  // First column of the '#' cell, left clear by ".ww". The spacing of 1 adds no columns to the
  // strip: four cells of 3 make 12.
  EXPECT_EQ(strip.at(9, 0)[3], 0);
}

TEST(FontFormat, Faults) {
  struct Case {
    std::string glyphs, message;
  };
  const Case cases[] = {
      {"glyph !\nw..\nw..\nglyph #\nw..\nw..\n",
       "f.font:9: glyph '\"' is missing: glyphs from '!' to '#' must all be drawn"},
      {"glyph space\n...\n...\n", "f.font:4: glyph space is empty: give its advance"},
      {"glyph !\nw..\nw..\nglyph !\nw..\nw..\n",
       "f.font:7: glyph '!' is drawn twice (first on line 4)"},
      {"glyph ab\n", "f.font:4: expected: glyph <printable ASCII character>|space [advance]"},
      {"glyph !\nw..\n", "f.font:4: glyph '!' has 1 of 2 rows"},
      {"", "f.font:3: the font has no glyphs"},
      {"glyph !\nw..\nw..\nglyph \"   # a comment, not the glyph\n.w.w\n",
       "f.font:8: row is 4 pixels wide, expected 3"},
  };
  for (const Case& c : cases) {
    art::Diagnostic d;
    EXPECT_FALSE(font(c.glyphs, d)) << c.glyphs;
    EXPECT_EQ(d.text(), c.message) << c.glyphs;
  }
}

}  // namespace
