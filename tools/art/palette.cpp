/*
 * Turns the palette text into a Palette, or into one Diagnostic for the first fault found. Each
 * accepted colour is appended to colours_ and its position is stored in index_ under the key's
 * byte, so find() is a plain array lookup and colours() keeps the order of the file. Faults thrown
 * on a line are caught at the end of the loop and do not leave parse().
 */
#include "palette.hpp"

#include <algorithm>
#include <charconv>

#include "text_source.hpp"

namespace art {

std::optional<Palette> Palette::parse(const std::string& text, const std::string& file,
                                      Diagnostic& error) {
  Palette p;
  int ramp = 0;
  // True once the current ramp has a colour, so leading or repeated blank lines add no empty ramp.
  bool ramp_open = false;
  int number = 0;
  try {
    for (const std::string& raw : split_lines(text)) {
      ++number;
      // Colours are written with '#' too, so only a line starting with it is
      // a comment, and a comment after a colour must follow its name.
      auto w = words(raw);
      if (w.empty() || w[0][0] == '#') {
        // Only a truly blank line ends a ramp; comment lines are headings.
        if (w.empty() && ramp_open) ++ramp, ramp_open = false;
        continue;
      }
      // The search starts at the third word because the second is the colour and begins with '#'
      // itself; min keeps it in range for shorter lines.
      const auto comment = std::find_if(w.begin() + std::min<std::size_t>(2, w.size()), w.end(),
                                        [](const std::string& x) { return x[0] == '#'; });
      w.erase(comment, w.end());
      if (w.size() < 3) throw Fault{number, "expected: <key> #rrggbb <name>"};
      if (w[0].size() != 1) throw Fault{number, "the key '" + w[0] + "' must be one character"};
      const char key = w[0][0];
      if (key == kTransparent || key == '#' || key < 33 || key > 126)
        throw Fault{number, std::string("'") + key + "' cannot be a colour key"};
      if (p.index_[static_cast<unsigned char>(key)] >= 0)
        throw Fault{number, std::string("colour key '") + key + "' is used twice"};
      const std::string& hex = w[1];
      unsigned value = 0;
      // from_chars must use up all six digits: '#12g456' stops at the g and is refused.
      const bool hex_ok =
          hex.size() == 7 && hex[0] == '#' &&
          std::from_chars(hex.data() + 1, hex.data() + 7, value, 16).ptr == hex.data() + 7;
      if (!hex_ok) throw Fault{number, "colour '" + hex + "' is not #rrggbb"};
      if (static_cast<int>(p.colours_.size()) == kMaxColours)
        throw Fault{number, "more than " + std::to_string(kMaxColours) + " colours"};
      PaletteColour c;
      c.key = key;
      // Each cast keeps the low 8 bits: 0x12ab34 gives 0x12, 0xab and 0x34.
      c.rgb = Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value)};
      c.name = join(w, 2);
      c.ramp = ramp;
      ramp_open = true;
      p.index_[static_cast<unsigned char>(key)] = static_cast<int>(p.colours_.size());
      p.colours_.push_back(std::move(c));
    }
  } catch (const Fault& f) {
    error = Diagnostic{file, f.line, f.message};
    return std::nullopt;
  }
  if (p.colours_.empty()) {
    error = Diagnostic{file, 0, "the palette has no colours"};
    return std::nullopt;
  }
  return p;
}

}  // namespace art
