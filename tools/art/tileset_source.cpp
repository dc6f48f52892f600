/*
 * Parses a tileset's text into a TilesetSource and draws the sheet it describes. Two kinds share
 * the loop: a plain tileset gives tile, columns and rows and then one block of rows for the whole
 * sheet, while a world tileset says 'layout world', takes its size from the world constants and
 * draws blocks role by role. WorldPart handles the world directives and writes into the same
 * TilesetSource; need_world() and no_world() keep the two kinds apart. render_sheet() then paints
 * whichever was filled in.
 */
#include "tileset_source.hpp"

#include <set>

namespace art {

namespace {

// read_rows() ends a block at these words, and parse_tileset() takes a single word outside the
// list as the first row of the sheet. The last else branch there treats a keyword not named before
// it as 'sheet', so a new keyword needs its own branch.
constexpr std::string_view kKeywords[] = {"tileset", "tile",   "columns",   "rows",
                                          "sheet",   "layout", "hazard",    "colour",
                                          "deco",    "draw",   "background"};

bool is_keyword(const std::string& w) {
  for (auto k : kKeywords)
    if (w == k) return true;
  return false;
}

// The world directives, in a tileset that follows the shared layout.
class WorldPart {
 public:
  WorldPart(TilesetSource& t, const Palette& palette) : t_(t), palette_(palette) {}

  void layout(const std::vector<std::string>& w, int line) {
    expect_args(w, 1, line, "layout world");
    if (w[1] != "world")
      throw Fault{line, "unknown layout '" + w[1] + "' (the one layout is world)"};
    // Any size set before is refused, which also rejects a second layout line. Afterwards
    // no_world() refuses tile, columns and rows, so a world keeps these constants.
    if (t_.tile_width || t_.columns || t_.rows)
      throw Fault{line, "layout world sets the size: leave out 'tile', 'columns' and 'rows'"};
    t_.world = true;
    t_.tile_width = t_.tile_height = world::kTile;
    t_.columns = world::kColumns;
    t_.rows = world::kRows;
    t_.header_line = line;
  }

  void hazard(const std::vector<std::string>& w, int line) {
    need_world(w[0], line);
    expect_args(w, 1, line, "hazard <kind>");
    t_.hazard_kind = w[1];
  }

  void colour(const std::vector<std::string>& w, int line) {
    need_world(w[0], line);
    expect_args(w, 1, line, "colour <palette key>");
    // '.' is refused as well, since find() has no colour for it.
    if (w[1].size() != 1 || !palette_.find(w[1][0]))
      throw Fault{line, "colour: '" + w[1] + "' is not a palette key"};
    t_.colour = w[1][0];
  }

  void background(const std::vector<std::string>& w, int line) {
    need_world(w[0], line);
    const char* usage = "background <sprite> <top> [hspeed <speed>] [repeaty]";
    if (w.size() < 3) throw Fault{line, std::string("expected: ") + usage};
    TilesetSource::Background b;
    b.sprite = w[1];
    b.y = to_int(w[2], line, "background");
    b.line = line;
    // The options may come in either order. hspeed takes the next word as its value by moving i;
    // as the last word it has none and ends in the usage fault.
    for (std::size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "repeaty") {
        b.repeaty = true;
      } else if (w[i] == "hspeed" && i + 1 < w.size()) {
        b.hspeed = to_number(w[++i], line, "hspeed");
      } else {
        throw Fault{line, std::string("expected: ") + usage};
      }
    }
    t_.backgrounds.push_back(b);
  }

  void deco(const std::vector<std::string>& w, int line) {
    need_world(w[0], line);
    expect_args(w, 2, line, "deco <name> <decoration role>");
    const world::Block* b = world::find_block(w[2]);
    if (!b || !b->decoration)
      throw Fault{line, "deco: '" + w[2] + "' is not a decoration role (big_1, small_3 ...)"};
    // emplace keeps the first entry and reports false for a name already there. Several names may
    // share one role.
    if (!t_.deco.emplace(w[1], w[2]).second)
      throw Fault{line, "deco: the name '" + w[1] + "' is given twice"};
  }

  void draw(SourceLines& src, const std::vector<std::string>& w, int line) {
    need_world(w[0], line);
    expect_args(w, 1, line, "draw <role>");
    const world::Block* b = world::find_block(w[1]);
    if (!b) throw Fault{line, "draw: the layout has no role '" + w[1] + "'"};
    // Claims the tile ids of the block in all its frames before the rows are read, so two drawings
    // cannot fill the same tile.
    for (int f = 0; f < b->frames; ++f)
      for (int dy = 0; dy < b->height; ++dy)
        for (int dx = 0; dx < b->width; ++dx) {
          auto [it, fresh] = drawn_.emplace(b->tile(dx, dy, f), line);
          if (!fresh)
            throw Fault{line, "draw " + w[1] + ": tile " + std::to_string(it->first) +
                                  " is drawn already (line " + std::to_string(it->second) + ")"};
        }
    TilesetSource::Drawing d;
    d.block = b;
    // The frames stand side by side: a 2 x 1 block with 3 frames needs kTile rows, each 6 * kTile
    // wide.
    d.rows = read_rows(src, b->width * b->frames * world::kTile, b->height * world::kTile, palette_,
                       kKeywords, line, "draw " + w[1]);
    t_.drawings.push_back(std::move(d));
  }

 private:
  void need_world(const std::string& directive, int line) const {
    if (!t_.world)
      throw Fault{line, directive + " belongs to a world's tileset: give 'layout world' first"};
  }

  TilesetSource& t_;
  const Palette& palette_;
  std::map<int, int> drawn_;  // tile id -> line of its drawing
};

}  // namespace

std::optional<TilesetSource> parse_tileset(const std::string& text, const std::string& file,
                                           const std::string& stem, const Palette& palette,
                                           bool dropin, Diagnostic& error) {
  TilesetSource t;
  t.name = stem;
  SourceLines src(text);
  WorldPart world(t, palette);
  try {
    // Refusing values below 1 lets 0 stand for 'not given' in the size checks below.
    auto positive = [](const std::vector<std::string>& w, int line, const char* usage) {
      expect_args(w, 1, line, usage);
      const int v = to_int(w[1], line, w[0]);
      if (v < 1) throw Fault{line, w[0] + " must be at least 1"};
      return v;
    };
    auto no_world = [&](const std::string& what, int line) {
      if (t.world) throw Fault{line, what + ": a world's tileset is drawn with 'draw <role>'"};
    };
    while (!src.done()) {
      const auto line = src.current();
      const auto w = words(line.text);
      // With nothing allowed after the sheet, the size can no longer change under rows already
      // read.
      if (t.sheet) throw Fault{line.number, "the sheet is complete: nothing may follow it"};
      if (!is_keyword(w[0])) {
        // Rows may start without the `sheet` marker.
        if (w.size() > 1) throw Fault{line.number, "unknown directive '" + w[0] + "'"};
        no_world("rows", line.number);
        if (!t.tile_width || !t.columns || !t.rows)
          throw Fault{line.number,
                      "the sheet starts before 'tile', 'columns' and 'rows' are given"};
        // src is not advanced first: the current line is itself the first row.
        t.sheet = read_rows(src, t.sheet_width(), t.sheet_height(), palette, kKeywords, line.number,
                            "the sheet");
        continue;
      }
      // Moves past the directive before it is handled, because draw and sheet read the rows that
      // follow it.
      src.advance();
      if (w[0] == "tileset") {
        expect_args(w, 1, line.number, "tileset <name>");
        if (w[1] != stem)
          throw Fault{line.number,
                      "tileset " + w[1] + " must be in a file named " + w[1] + ".tileset"};
      } else if (w[0] == "tile") {
        no_world("tile", line.number);
        expect_args(w, 2, line.number, "tile <width> <height>");
        t.tile_width = to_int(w[1], line.number, "tile"),
        t.tile_height = to_int(w[2], line.number, "tile");
        if (t.tile_width < 1 || t.tile_height < 1)
          throw Fault{line.number, "tile must be at least 1 x 1"};
        t.header_line = line.number;
      } else if (w[0] == "columns") {
        no_world("columns", line.number);
        t.columns = positive(w, line.number, "columns <count>");
      } else if (w[0] == "rows") {
        no_world("rows", line.number);
        t.rows = positive(w, line.number, "rows <count>");
      } else if (w[0] == "layout") {
        world.layout(w, line.number);
      } else if (w[0] == "hazard") {
        world.hazard(w, line.number);
      } else if (w[0] == "colour") {
        world.colour(w, line.number);
      } else if (w[0] == "background") {
        world.background(w, line.number);
      } else if (w[0] == "deco") {
        world.deco(w, line.number);
      } else if (w[0] == "draw") {
        world.draw(src, w, line.number);
      } else {  // sheet
        no_world("sheet", line.number);
        if (w.size() != 1) throw Fault{line.number, "expected: sheet (alone on its line)"};
        if (!t.tile_width || !t.columns || !t.rows)
          throw Fault{line.number, "sheet before 'tile', 'columns' and 'rows' are given"};
        t.sheet = read_rows(src, t.sheet_width(), t.sheet_height(), palette, kKeywords, line.number,
                            "the sheet");
      }
    }
    if (!t.tile_width || !t.columns || !t.rows)
      throw Fault{src.last_number(), "give 'tile <width> <height>', 'columns <n>' and 'rows <n>'"};
    // A world may leave roles undrawn, and a drop-in picture takes the place of the rows; a plain
    // tileset without one must bring its sheet.
    if (!t.world && !t.sheet && !dropin)
      throw Fault{src.last_number(), "the sheet's rows are missing"};
  } catch (const Fault& f) {
    error = Diagnostic{file, f.line, f.message};
    return std::nullopt;
  }
  return t;
}

Pixels render_sheet(const TilesetSource& t, const Palette& palette) {
  // Starts fully transparent, so tiles without a drawing stay that way.
  Pixels out(t.sheet_width(), t.sheet_height());
  if (t.sheet) paint(*t.sheet, palette, out, 0, 0);
  // The block's id is used as the tile of its top left corner: an id equal to kColumns lands in
  // column 0 of the second row. The frames run to the right from there, as they were written.
  for (const auto& d : t.drawings)
    paint(d.rows, palette, out, (d.block->id % world::kColumns) * world::kTile,
          (d.block->id / world::kColumns) * world::kTile);
  return out;
}

}  // namespace art
