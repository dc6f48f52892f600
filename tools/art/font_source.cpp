/*
 * Parses the text of a bitmap font and paints its glyphs as one strip. parse_font walks the lines:
 * header directives fill the FontSource, while a glyph line goes to glyph_line for its character
 * and advance and to read_rows for the pixel rows beneath it. Glyphs gather in a map keyed by
 * character, which exposes repeats and yields them in code order; gaps are looked for once all
 * lines are read. A Fault thrown on the way is caught in parse_font and becomes the caller's
 * Diagnostic.
 */
#include "font_source.hpp"

#include <algorithm>
#include <map>

namespace art {

namespace {

// The directives parse_font accepts. read_rows gets this list with every glyph, so keep the two in
// step.
constexpr std::string_view kKeywords[] = {"font", "cell", "spacing", "line_height", "glyph"};

// A quoted blank is hard to read in a message, so it is spelled as in the source.
std::string show(char c) { return c == ' ' ? "space" : std::string("'") + c + "'"; }

// "glyph <char>|space [advance]": the character is taken before comments are
// removed, so '#' can be a glyph too.
GlyphSource glyph_line(const std::string& raw, int line) {
  const std::string t = trim(raw);
  // The caller has matched the first word, so these five characters can be skipped unchecked.
  std::size_t i = 5;  // after "glyph"
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  std::size_t j = i;
  while (j < t.size() && t[j] != ' ' && t[j] != '\t') ++j;
  // For "glyph # 5", i is 6 and j is 7: the token is "#", and only the remaining " 5" goes through
  // strip_comment, giving advance 5.
  const std::string token = t.substr(i, j - i);
  GlyphSource g;
  g.line = line;
  if (token == "space")
    g.code = ' ';
  else if (token.size() == 1 && token[0] > 32 && token[0] < 127)
    g.code = token[0];
  else
    throw Fault{line, "expected: glyph <printable ASCII character>|space [advance]"};
  const auto rest = words(strip_comment(t.substr(j)));
  if (rest.size() > 1) throw Fault{line, "expected: glyph <character> [advance]"};
  // -1 stands for "not given" and makes parse_font measure the rows, which is why a negative
  // number in the source is refused.
  g.advance = rest.empty() ? -1 : to_int(rest[0], line, "advance");
  if (!rest.empty() && g.advance < 0) throw Fault{line, "advance cannot be negative"};
  return g;
}

}  // namespace

// Scans each row from the right edge and stops at the widest column found so far, since a pixel
// further left cannot change the result. Rows ending in columns 4 and 2 give 5.
int glyph_advance(const Grid& rows) {
  int right = 0;
  for (int v = 0; v < rows.height; ++v)
    for (int u = rows.width - 1; u >= right; --u)
      if (rows.at(u, v) >= 0) {
        right = u + 1;
        break;
      }
  return right;
}

std::optional<FontSource> parse_font(const std::string& text, const std::string& file,
                                     const std::string& stem, const Palette& palette,
                                     Diagnostic& error) {
  FontSource f;
  // The name is the file's stem in any case; a font line can only confirm it.
  f.name = stem;
  // Stays -1 until a line_height line is read, so the default can follow the final cell height: a
  // cell 8 high gives 10.
  int line_height = -1;
  std::map<char, GlyphSource> glyphs;
  SourceLines src(text);
  try {
    while (!src.done()) {
      const auto line = src.current();
      const auto w = words(line.text);
      const std::string& key = w[0];
      // Moves on before the glyph branch, so that read_rows starts at the line below.
      src.advance();
      if (key == "glyph") {
        // Width 0 means no cell line has been read, as accepted cells are at least 1 wide.
        if (!f.cell_width)
          throw Fault{line.number, "glyph before cell: give 'cell <width> <height>' first"};
        GlyphSource g = glyph_line(line.raw, line.number);
        if (auto it = glyphs.find(g.code); it != glyphs.end())
          throw Fault{line.number, "glyph " + show(g.code) + " is drawn twice (first on line " +
                                       std::to_string(it->second.line) + ")"};
        g.rows = read_rows(src, f.cell_width, f.cell_height, palette, kKeywords, line.number,
                           "glyph " + show(g.code));
        // Measuring comes before the test for 0, so a glyph without pixels, such as a space, needs
        // an advance above 0 on its line.
        if (g.advance < 0) g.advance = glyph_advance(g.rows);
        if (g.advance == 0)
          throw Fault{line.number, "glyph " + show(g.code) + " is empty: give its advance"};
        glyphs[g.code] = std::move(g);
        continue;
      }
      // With the header closed after the first glyph, the cell size cannot change between glyphs.
      if (!glyphs.empty())
        throw Fault{line.number, "'" + key + "' after the first glyph: the header comes first"};
      if (key == "font") {
        expect_args(w, 1, line.number, "font <name>");
        if (w[1] != stem)
          throw Fault{line.number, "font " + w[1] + " must be in a file named " + w[1] + ".font"};
      } else if (key == "cell") {
        expect_args(w, 2, line.number, "cell <width> <height>");
        f.cell_width = to_int(w[1], line.number, key),
        f.cell_height = to_int(w[2], line.number, key);
        if (f.cell_width < 1 || f.cell_height < 1)
          throw Fault{line.number, "cell must be at least 1 x 1"};
      } else if (key == "spacing") {
        expect_args(w, 1, line.number, "spacing <pixels>");
        f.spacing = to_int(w[1], line.number, key);
      } else if (key == "line_height") {
        expect_args(w, 1, line.number, "line_height <pixels>");
        line_height = to_int(w[1], line.number, key);
        if (line_height < 1) throw Fault{line.number, "line_height must be at least 1"};
      } else {
        throw Fault{line.number, "unknown directive '" + key + "'"};
      }
    }
    if (glyphs.empty()) throw Fault{src.last_number(), "the font has no glyphs"};
    // Reports the first gap: with only A and C drawn, B is missing. Codes stay below 127, so c
    // cannot overflow.
    for (char c = glyphs.begin()->first; c < glyphs.rbegin()->first; ++c)
      if (!glyphs.count(c))
        throw Fault{src.last_number(), "glyph " + show(c) + " is missing: glyphs from " +
                                           show(glyphs.begin()->first) + " to " +
                                           show(glyphs.rbegin()->first) + " must all be drawn"};
  } catch (const Fault& fault) {
    error = Diagnostic{file, fault.line, fault.message};
    return std::nullopt;
  }
  f.line_height = line_height > 0 ? line_height : f.cell_height + 2;
  // The map's order makes glyph i the character i places after the first, which the font index
  // relies on.
  for (auto& [code, g] : glyphs) f.glyphs.push_back(std::move(g));
  return f;
}

// Cells keep their full width whatever the advance: with cells 8 wide, glyph 3 starts at x = 24.
Pixels render_font(const FontSource& f, const Palette& palette) {
  Pixels out(f.cell_width * static_cast<int>(f.glyphs.size()), f.cell_height);
  for (std::size_t i = 0; i < f.glyphs.size(); ++i)
    paint(f.glyphs[i].rows, palette, out, static_cast<int>(i) * f.cell_width, 0);
  return out;
}

}  // namespace art
