#include "tileset_source.hpp"

namespace art {

namespace {

constexpr std::string_view kKeywords[] = {"tileset", "tile", "columns", "rows", "sheet"};

bool is_keyword(const std::string& w) {
  for (auto k : kKeywords)
    if (w == k) return true;
  return false;
}

}  // namespace

std::optional<TilesetSource> parse_tileset(const std::string& text, const std::string& file,
                                           const std::string& stem, const Palette& palette,
                                           bool dropin, Diagnostic& error) {
  TilesetSource t;
  t.name = stem;
  SourceLines src(text);
  try {
    auto positive = [](const std::vector<std::string>& w, int line, const char* usage) {
      expect_args(w, 1, line, usage);
      const int v = to_int(w[1], line, w[0]);
      if (v < 1) throw Fault{line, w[0] + " must be at least 1"};
      return v;
    };
    while (!src.done()) {
      const auto line = src.current();
      const auto w = words(line.text);
      if (t.sheet) throw Fault{line.number, "the sheet is complete: nothing may follow it"};
      if (!is_keyword(w[0])) {
        // Rows may start without the `sheet` marker.
        if (w.size() > 1) throw Fault{line.number, "unknown directive '" + w[0] + "'"};
        if (!t.tile_width || !t.columns || !t.rows)
          throw Fault{line.number,
                      "the sheet starts before 'tile', 'columns' and 'rows' are given"};
        t.sheet = read_rows(src, t.sheet_width(), t.sheet_height(), palette, kKeywords, line.number,
                            "the sheet");
        continue;
      }
      src.advance();
      if (w[0] == "tileset") {
        expect_args(w, 1, line.number, "tileset <name>");
        if (w[1] != stem)
          throw Fault{line.number,
                      "tileset " + w[1] + " must be in a file named " + w[1] + ".tileset"};
      } else if (w[0] == "tile") {
        expect_args(w, 2, line.number, "tile <width> <height>");
        t.tile_width = to_int(w[1], line.number, "tile"),
        t.tile_height = to_int(w[2], line.number, "tile");
        if (t.tile_width < 1 || t.tile_height < 1)
          throw Fault{line.number, "tile must be at least 1 x 1"};
        t.header_line = line.number;
      } else if (w[0] == "columns") {
        t.columns = positive(w, line.number, "columns <count>");
      } else if (w[0] == "rows") {
        t.rows = positive(w, line.number, "rows <count>");
      } else {  // sheet
        if (w.size() != 1) throw Fault{line.number, "expected: sheet (alone on its line)"};
        if (!t.tile_width || !t.columns || !t.rows)
          throw Fault{line.number, "sheet before 'tile', 'columns' and 'rows' are given"};
        t.sheet = read_rows(src, t.sheet_width(), t.sheet_height(), palette, kKeywords, line.number,
                            "the sheet");
      }
    }
    if (!t.tile_width || !t.columns || !t.rows)
      throw Fault{src.last_number(), "give 'tile <width> <height>', 'columns <n>' and 'rows <n>'"};
    if (!t.sheet && !dropin) throw Fault{src.last_number(), "the sheet's rows are missing"};
  } catch (const Fault& f) {
    error = Diagnostic{file, f.line, f.message};
    return std::nullopt;
  }
  return t;
}

Pixels render_sheet(const TilesetSource& t, const Palette& palette) {
  Pixels out(t.sheet_width(), t.sheet_height());
  if (t.sheet) paint(*t.sheet, palette, out, 0, 0);
  return out;
}

}  // namespace art
