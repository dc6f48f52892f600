/*
 * Draws two pictures pixel by pixel into Pixels that start transparent. palette_swatch() first
 * counts the ramps and their colours to size the picture, then places the cells in palette order.
 * tile_sheet() walks the output and looks up the tileset pixel behind each position that is not on
 * a grid line.
 */
#include "swatch.hpp"

#include <algorithm>
#include <map>

namespace art {

Pixels palette_swatch(const Palette& palette) {
  std::map<int, int> ramp_row, ramp_size;
  for (const auto& c : palette.colours()) {
    // emplace ignores a ramp already present, so a ramp takes the next free row when first met.
    ramp_row.emplace(c.ramp, static_cast<int>(ramp_row.size()));
    ++ramp_size[c.ramp];
  }
  int longest = 0;
  for (const auto& [ramp, n] : ramp_size) longest = std::max(longest, n);
  const int pitch = kSwatchCell + kSwatchGap;
  // One leading gap plus a pitch per cell: 3 cells across give 4 + 3 * 28 = 88.
  Pixels out(kSwatchGap + longest * pitch, kSwatchGap + static_cast<int>(ramp_row.size()) * pitch);
  std::map<int, int> column;
  for (const auto& c : palette.colours()) {
    const int x0 = kSwatchGap + column[c.ramp]++ * pitch;
    const int y0 = kSwatchGap + ramp_row[c.ramp] * pitch;
    for (int y = 0; y < kSwatchCell; ++y)
      for (int x = 0; x < kSwatchCell; ++x) {
        // A black frame keeps the light swatches visible on a light page.
        const bool edge = x == 0 || y == 0 || x == kSwatchCell - 1 || y == kSwatchCell - 1;
        out.set(x0 + x, y0 + y, edge ? Rgb{} : c.rgb);
      }
  }
  return out;
}

Pixels tile_sheet(const Pixels& tileset, int tile, int scale, Rgb back, Rgb grid) {
  // The extra pixel is the grid line at a cell's left and top.
  const int cell = tile * scale + 1;
  const int columns = tileset.width / tile, rows = tileset.height / tile;
  Pixels out(columns * cell + 1, rows * cell + 1);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const int cx = x % cell, cy = y % cell;
      if (cx == 0 || cy == 0) {
        out.set(x, y, grid);
        continue;
      }
      const int tx = x / cell, ty = y / cell;
      // With tile 16 and scale 2 a cell is 33 wide, so x = 36 gives tx 1, cx 3 and source x 16 + 1
      // = 17.
      const std::uint8_t* p =
          tileset.at(tx * tile + (cx - 1) / scale, ty * tile + (cy - 1) / scale);
      out.set(x, y, p[3] ? Rgb{p[0], p[1], p[2]} : back);
    }
  return out;
}

}  // namespace art
