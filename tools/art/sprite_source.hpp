#pragma once
// The .sprite format: a header of directives, then one `frame` block of pixel
// rows per animation frame.
//
//   sprite sp_name       # optional; must match the file name
//   size 16 24           # frame width height
//   origin 8 24          # default 0 0
//   frames 4             # default 1
//   speed 0.2            # frames per step, default 1
//   mask box             # box (default) or precise
//   bbox 4 2 12 24       # optional, right/bottom exclusive
//   frame
//   <height rows of width palette keys or '.'>
//
// With a drop-in picture (<name>.png next to the file) the frame blocks may be
// left out: the picture is the art and the header still describes it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.hpp"
#include "palette.hpp"
#include "pixels.hpp"
#include "text_source.hpp"

namespace art {

inline constexpr int kMaxScale = 8;

struct SpriteSource {
  std::string name;
  int name_line = 1;
  int width = 0, height = 0;
  int size_line = 0;
  int xorigin = 0, yorigin = 0;
  int frames = 1;
  double speed = 1;
  bool precise = false;
  // Each drawn pixel becomes a scale x scale block of the built picture, for
  // pictures shown at 1 / scale; origin and bbox are in built pixels.
  int scale = 1;
  std::optional<std::array<int, 4>> bbox;  // left, top, right, bottom
  std::vector<Grid> frame_rows;            // as written
};

// `stem` is the file name without extension, the sprite's name by default.
// `dropin` tells whether a picture replaces the rows.
std::optional<SpriteSource> parse_sprite(const std::string& text, const std::string& file,
                                         const std::string& stem, const Palette& palette,
                                         bool dropin, Diagnostic& error);

// The frames side by side, as the runtime loads them.
Pixels render_strip(const SpriteSource& sprite, const Palette& palette);

// Checks a drop-in picture's size against the header: "" when it fits.
std::string check_dropin(const SpriteSource& sprite, const Pixels& picture);

}  // namespace art
