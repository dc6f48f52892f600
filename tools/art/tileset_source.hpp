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
// A world's tileset follows the layout all worlds share (world_layout.hpp) and
// is drawn role by role instead of as one sheet:
//
//   layout world         # 16 x 18 tiles of 16 x 16
//   hazard obj_deadly    # the kind of the world's own hazard ground (default)
//   colour c             # the rooms' background colour, a palette key
//   background bg_beach_sky -200          # image layers, far to near: the
//   background bg_beach_clouds -190 hspeed -0.1   # sprite and its top relative
//   background bg_cave_wall 0 repeaty     # to the room's horizon
//   deco palm big_1      # a name for a decoration role, for room sketches
//   draw ground_island   # a role's rows: width x height tiles per frame,
//   <rows>               # its frames side by side
//
// As with sprites, a drop-in <name>.png next to the file replaces the rows.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.hpp"
#include "palette.hpp"
#include "pixels.hpp"
#include "text_source.hpp"
#include "world_layout.hpp"

namespace art {

struct TilesetSource {
  std::string name;
  int tile_width = 0, tile_height = 0;
  int columns = 0, rows = 0;
  int header_line = 1;  // where the sheet's size is given
  std::optional<Grid> sheet;
  int sheet_width() const { return tile_width * columns; }
  int sheet_height() const { return tile_height * rows; }

  // A world's tileset.
  struct Background {
    std::string sprite;
    int y = 0;  // the picture's top, relative to the room's horizon
    double hspeed = 0;
    bool repeaty = false;
    int line = 0;
  };
  struct Drawing {
    const world::Block* block = nullptr;
    Grid rows;
  };
  bool world = false;
  std::string hazard_kind = "obj_deadly";
  char colour = 0;  // a palette key; 0 when not given
  std::vector<Background> backgrounds;
  std::map<std::string, std::string> deco;  // name -> decoration role
  std::vector<Drawing> drawings;
};

std::optional<TilesetSource> parse_tileset(const std::string& text, const std::string& file,
                                           const std::string& stem, const Palette& palette,
                                           bool dropin, Diagnostic& error);

// The sheet as drawn (a world's roles painted in their places; nothing more).
Pixels render_sheet(const TilesetSource& tileset, const Palette& palette);

}  // namespace art
