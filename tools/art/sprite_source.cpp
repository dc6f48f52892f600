/*
 * Parses a sprite's text into a SpriteSource and draws its frames as one strip. parse_sprite()
 * walks the lines, hands directives to header() and frame blocks to read_rows(); the first frame
 * closes the header, so the size and frame count are fixed before pixel rows are read. Rules that
 * involve several directives wait until the loop is done, since header lines may come in any
 * order. render_strip() and check_dropin() both take the picture to be width * scale * frames by
 * height * scale, so they must change together.
 */
#include "sprite_source.hpp"

#include <algorithm>

namespace art {

namespace {

// read_rows() ends a block at these words, so a directive added to header() belongs here too;
// otherwise a block cut short by it is reported as a bad row.
constexpr std::string_view kKeywords[] = {"sprite", "size", "origin", "frames", "speed",
                                          "mask",   "bbox", "scale",  "frame"};

// The line on which a directive was given. Lines count from 1, so 0 means not given yet.
struct Seen {
  int size = 0, frames = 0, origin = 0, speed = 0, mask = 0, bbox = 0, name = 0, scale = 0;
};

void once(int& seen_at, int line, const std::string& key) {
  if (seen_at)
    throw Fault{line, key + " is given twice (first on line " + std::to_string(seen_at) + ")"};
  seen_at = line;
}

void header(SpriteSource& s, Seen& seen, const std::vector<std::string>& w, int line,
            const std::string& stem) {
  const std::string& key = w[0];
  if (key == "sprite") {
    once(seen.name, line, key);
    expect_args(w, 1, line, "sprite <name>");
    // The name already comes from stem; the directive can merely confirm it.
    if (w[1] != stem)
      throw Fault{line, "sprite " + w[1] + " must be in a file named " + w[1] + ".sprite"};
    s.name_line = line;
  } else if (key == "size") {
    once(seen.size, line, key);
    expect_args(w, 2, line, "size <width> <height>");
    s.width = to_int(w[1], line, key), s.height = to_int(w[2], line, key);
    if (s.width < 1 || s.height < 1) throw Fault{line, "size must be at least 1 x 1"};
    s.size_line = line;
  } else if (key == "origin") {
    once(seen.origin, line, key);
    expect_args(w, 2, line, "origin <x> <y>");
    s.xorigin = to_int(w[1], line, key), s.yorigin = to_int(w[2], line, key);
  } else if (key == "frames") {
    once(seen.frames, line, key);
    expect_args(w, 1, line, "frames <count>");
    s.frames = to_int(w[1], line, key);
    if (s.frames < 1) throw Fault{line, "frames must be at least 1"};
  } else if (key == "speed") {
    once(seen.speed, line, key);
    expect_args(w, 1, line, "speed <frames per step>");
    s.speed = to_number(w[1], line, key);
    if (s.speed < 0) throw Fault{line, "speed cannot be negative"};
  } else if (key == "mask") {
    once(seen.mask, line, key);
    expect_args(w, 1, line, "mask box|precise");
    if (w[1] != "box" && w[1] != "precise")
      throw Fault{line, "mask is box or precise, not '" + w[1] + "'"};
    s.precise = w[1] == "precise";
  } else if (key == "bbox") {
    once(seen.bbox, line, key);
    expect_args(w, 4, line, "bbox <left> <top> <right> <bottom>");
    s.bbox = std::array<int, 4>{to_int(w[1], line, key), to_int(w[2], line, key),
                                to_int(w[3], line, key), to_int(w[4], line, key)};
  } else if (key == "scale") {
    once(seen.scale, line, key);
    expect_args(w, 1, line, "scale <whole factor>");
    s.scale = to_int(w[1], line, key);
    if (s.scale < 1 || s.scale > kMaxScale) throw Fault{line, "scale must be 1 to 8"};
  } else {
    throw Fault{line, "unknown directive '" + key + "'"};
  }
}

}  // namespace

std::optional<SpriteSource> parse_sprite(const std::string& text, const std::string& file,
                                         const std::string& stem, const Palette& palette,
                                         bool dropin, Diagnostic& error) {
  SpriteSource s;
  s.name = stem;
  Seen seen;
  SourceLines src(text);
  try {
    while (!src.done()) {
      const auto line = src.current();
      // w[0] exists because SourceLines keeps no empty lines.
      const auto w = words(line.text);
      if (w[0] != "frame") {
        if (!s.frame_rows.empty())
          throw Fault{line.number, "'" + w[0] + "' after the first frame: the header comes first"};
        header(s, seen, w, line.number, stem);
        src.advance();
        continue;
      }
      if (w.size() != 1) throw Fault{line.number, "expected: frame (alone on its line)"};
      if (!s.size_line)
        throw Fault{line.number, "frame before size: give 'size <width> <height>' first"};
      // Checked before the rows are read, so the fault names the surplus frame's own line. A
      // drop-in replaces the rows, so their count no longer matters.
      if (static_cast<int>(s.frame_rows.size()) == s.frames && !dropin)
        throw Fault{line.number, "more frames than the " + std::to_string(s.frames) + " declared"};
      // Steps past the 'frame' line so that read_rows() starts at the first pixel row.
      src.advance();
      s.frame_rows.push_back(read_rows(src, s.width, s.height, palette, kKeywords, line.number,
                                       "frame " + std::to_string(s.frame_rows.size() + 1)));
    }
    if (!s.size_line) throw Fault{src.last_number(), "no size: give 'size <width> <height>'"};
    if (s.bbox) {
      const auto [l, t, r, b] = *s.bbox;
      // bbox is in built pixels: size 16 24 with scale 2 allows right up to 32 and bottom up to
      // 48, as both are exclusive.
      const int w = s.width * s.scale, h = s.height * s.scale;
      if (l < 0 || t < 0 || r > w || b > h || l >= r || t >= b)
        throw Fault{seen.bbox, "bbox must lie inside the " + std::to_string(w) + " x " +
                                   std::to_string(h) + " frame with left < right, top < bottom"};
    }
    const int given = static_cast<int>(s.frame_rows.size());
    if (!dropin && given == 0)
      throw Fault{src.last_number(),
                  "no frames: draw them in 'frame' blocks or drop in " + stem + ".png"};
    // Getting here means 'frames' was given, so seen.frames is a real line: the default of 1 is
    // already met by one drawn frame.
    if (!dropin && given < s.frames)
      throw Fault{seen.frames, std::to_string(s.frames) + " frames declared, " +
                                   std::to_string(given) + " drawn"};
  } catch (const Fault& f) {
    error = Diagnostic{file, f.line, f.message};
    return std::nullopt;
  }
  return s;
}

Pixels render_strip(const SpriteSource& s, const Palette& palette) {
  Pixels drawn(s.width * s.frames, s.height);
  // With a drop-in, the blocks may be fewer or more than s.frames; missing frames stay transparent
  // and surplus ones are not painted.
  for (int f = 0; f < s.frames && f < static_cast<int>(s.frame_rows.size()); ++f)
    paint(s.frame_rows[f], palette, drawn, f * s.width, 0);
  if (s.scale == 1) return drawn;
  Pixels out(drawn.width * s.scale, drawn.height * s.scale);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Whole division repeats a drawn pixel scale times each way: with scale 3, built x 6 to 8
      // all read drawn x 2.
      const std::uint8_t* from = drawn.at(x / s.scale, y / s.scale);
      std::copy(from, from + 4, out.at(x, y));
    }
  return out;
}

std::string check_dropin(const SpriteSource& s, const Pixels& picture) {
  // Size 16 24, scale 2 and 4 frames expect 128 x 48.
  const int fw = s.width * s.scale, fh = s.height * s.scale, w = fw * s.frames;
  if (picture.width == w && picture.height == fh) return "";
  return "the drop-in picture is " + std::to_string(picture.width) + " x " +
         std::to_string(picture.height) + ", expected " + std::to_string(w) + " x " +
         std::to_string(fh) + " (" + std::to_string(s.frames) + " frames of " + std::to_string(fw) +
         " x " + std::to_string(fh) + ")";
}

}  // namespace art
