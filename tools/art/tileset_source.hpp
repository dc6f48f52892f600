#pragma once
// The .tileset format: a sheet of equal tiles for the map editor, built into
// one picture that rooms use by its name.
//
//   tileset ts_name      # optional; must match the file name
//   tile 16 16           # tile width height
//   columns 8
//   rows 4
//   sheet                # optional marker; the sheet's rows follow
//   <rows * tile height rows of columns * tile width palette keys or '.'>
//
// As with sprites, a drop-in <name>.png next to the file replaces the rows.
#include <optional>
#include <string>

#include "diagnostic.hpp"
#include "palette.hpp"
#include "pixels.hpp"
#include "text_source.hpp"

namespace art {

struct TilesetSource {
  std::string name;
  int tile_width = 0, tile_height = 0;
  int columns = 0, rows = 0;
  int header_line = 1;  // where the sheet's size is given
  std::optional<Grid> sheet;
  int sheet_width() const { return tile_width * columns; }
  int sheet_height() const { return tile_height * rows; }
};

std::optional<TilesetSource> parse_tileset(const std::string& text, const std::string& file,
                                           const std::string& stem, const Palette& palette,
                                           bool dropin, Diagnostic& error);

Pixels render_sheet(const TilesetSource& tileset, const Palette& palette);

}  // namespace art
