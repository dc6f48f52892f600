#pragma once
// The .font format: a bitmap font drawn glyph by glyph.
//
//   font fnt_name        # optional; must match the file name
//   cell 8 8             # glyph cell width height
//   spacing 1            # extra pixels between glyphs, default 0
//   line_height 10       # default cell height + 2
//   glyph A              # a character, or `space`; an advance may follow
//   <height rows of width palette keys or '.'>
//
// A glyph's advance is its rightmost drawn column + 1 unless given, so glyphs
// are drawn from the left of their cell. The glyphs must cover an unbroken
// range of printable ASCII.
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.hpp"
#include "palette.hpp"
#include "pixels.hpp"
#include "text_source.hpp"

namespace art {

struct GlyphSource {
  char code = 0;
  int line = 0;
  int advance = 0;
  Grid rows;
};

struct FontSource {
  std::string name;
  int cell_width = 0, cell_height = 0;
  int spacing = 0;
  int line_height = 0;
  std::vector<GlyphSource> glyphs;  // by code, without gaps
};

// Rightmost column with a drawn pixel, plus one; 0 for an empty glyph.
int glyph_advance(const Grid& rows);

std::optional<FontSource> parse_font(const std::string& text, const std::string& file,
                                     const std::string& stem, const Palette& palette,
                                     Diagnostic& error);

// One row of cells, glyph i at (i * cell width, 0).
Pixels render_font(const FontSource& font, const Palette& palette);

}  // namespace art
