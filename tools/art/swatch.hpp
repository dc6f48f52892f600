#pragma once
// The palette as a picture for the art guide: one row of swatches per ramp.
#include "palette.hpp"
#include "pixels.hpp"

namespace art {

constexpr int kSwatchCell = 24, kSwatchGap = 4;

Pixels palette_swatch(const Palette& palette);

}  // namespace art
