#pragma once
// The game's one palette, read from assets/palette.txt: one colour per line as
// "<key> #rrggbb <name>". Art sources name colours by their key; '.' is
// transparent. Blank lines split the colours into ramps (rows of the swatch).
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.hpp"
#include "pixels.hpp"

namespace art {

struct PaletteColour {
  char key = 0;
  Rgb rgb;
  std::string name;
  int ramp = 0;
};

class Palette {
 public:
  static constexpr int kMaxColours = 32;
  static constexpr char kTransparent = '.';

  static std::optional<Palette> parse(const std::string& text, const std::string& file,
                                      Diagnostic& error);

  // The colour of a key, or none (also for '.').
  const PaletteColour* find(char key) const {
    const int i = index_[static_cast<unsigned char>(key)];
    return i < 0 ? nullptr : &colours_[i];
  }
  bool knows(char key) const { return key == kTransparent || find(key) != nullptr; }
  const std::vector<PaletteColour>& colours() const { return colours_; }

 private:
  Palette() { std::fill(std::begin(index_), std::end(index_), -1); }
  std::vector<PaletteColour> colours_;
  int index_[256];
};

}  // namespace art
