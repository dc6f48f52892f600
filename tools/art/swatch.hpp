#pragma once
// The palette as a picture for the art guide: one row of swatches per ramp.
#include "palette.hpp"
#include "pixels.hpp"

namespace art {

constexpr int kSwatchCell = 24, kSwatchGap = 4;

Pixels palette_swatch(const Palette& palette);

// A tileset's picture for the art guide: `scale` times larger, over `back`,
// with a thin grid between the tiles so each role can be found.
Pixels tile_sheet(const Pixels& tileset, int tile, int scale, Rgb back, Rgb grid);

}  // namespace art
