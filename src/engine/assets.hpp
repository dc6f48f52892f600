#pragma once
// The process-wide asset store: sprites (with collision masks), bitmap fonts
// and sound descriptions. Loaded once from the directory the asset build
// writes (index files plus one PNG strip per sprite); tests may also add
// synthetic sprites directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, row-major
  std::uint8_t alpha(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
  }
};

enum class MaskKind { box, precise };

struct SpriteData {
  std::string name;
  int width = 0, height = 0;  // one frame
  int frames = 1;
  int xorigin = 0, yorigin = 0;
  double speed = 1;  // default animation speed, frames per step
  int image = -1;    // strip image: frame i at (i * width, 0)
  MaskKind mask = MaskKind::box;
  // Bounding box of the mask in sprite pixels, right/bottom exclusive. One mask
  // serves every frame (the union of their opaque pixels), so an animated
  // sprite's collision never flickers.
  int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
  // Precise masks: per row, prefix counts of set pixels (width + 1 per row).
  std::vector<std::uint16_t> mask_prefix;

  bool has_mask() const { return bbox_right > bbox_left && bbox_bottom > bbox_top; }
  bool mask_at(int u, int v) const {
    if (u < bbox_left || u >= bbox_right || v < bbox_top || v >= bbox_bottom) return false;
    if (mask == MaskKind::box) return true;
    const std::size_t row = static_cast<std::size_t>(v) * (width + 1);
    return mask_prefix[row + u + 1] != mask_prefix[row + u];
  }
  // Number of mask pixels in row v with u0 <= u < u1.
  int mask_count(int v, int u0, int u1) const;
};

struct FontData {
  std::string name;
  int image = -1;
  int first_char = 32;
  int cell_width = 8, height = 8;  // glyph cells in the strip
  std::vector<int> advance;        // per glyph, pixels
  int spacing = 0;                 // extra pixels between glyphs
  int line_height = 10;
};

struct SoundData {
  std::string name;
  std::string file;  // absolute path of the audio file
  bool music = false;
  double seconds = 0;  // length of one play-through
};

// Turns a PNG (or other picture) file into pixels; provided by the platform.
using ImageDecoder =
    std::function<std::optional<Image>(const std::string& path, std::string& error)>;

// Pictures at least this large (the full-screen pictures of the cinematics
// and the splash) whose index gives their size and whose mask is a box are
// decoded when first drawn: start-up then reads and holds only what play
// draws. Their mask is the whole frame unless the index gives a box.
inline constexpr int kDeferredPixels = 256 * 256;

class Assets {
 public:
  static Assets& get();

  // Reads every <dir>/*.index.json (the art and the audio build each write
  // one). Returns false with a message naming the file and the asset on the
  // first fault; assets loaded before it stay usable.
  bool load(const std::string& dir, const ImageDecoder& decode, std::string& error);
  bool loaded() const { return loaded_; }
  const std::string& directory() const { return dir_; }

  Sprite sprite(std::string_view name) const;
  // The same without reporting a missing one, for callers that report it
  // themselves with more to say (a room names its file and layer).
  Sprite find_sprite(std::string_view name) const;
  Sound find_sound(std::string_view name) const;
  Sound sound(std::string_view name) const;
  Font font(std::string_view name) const;

  const SpriteData& sprite_data(Sprite s) const { return sprites_[s.index]; }
  const SoundData& sound_data(Sound s) const { return sounds_[s.index]; }
  const FontData& font_data(Font f) const { return fonts_[f.index]; }
  // A large picture is decoded again on its first use: see kDeferredPixels.
  const Image& image(int index) const;
  int image_count() const { return static_cast<int>(images_.size()); }
  const std::vector<SpriteData>& sprites() const { return sprites_; }
  const std::vector<SoundData>& sounds() const { return sounds_; }

  // Building blocks, also used by tests to make fixtures without files.
  int add_image(Image img);
  // Computes the sprite's bounding box and mask from the strip's alpha.
  Sprite add_sprite(SpriteData data, bool auto_bbox = true);
  Sound add_sound(SoundData data);
  Font add_font(FontData data);

  // Called once per name when gameplay asks for an asset that does not exist.
  void set_missing_handler(std::function<void(const std::string& what)> h) {
    missing_ = std::move(h);
    reported_.clear();
  }

 private:
  bool load_index(const std::string& index, const ImageDecoder& decode, std::string& error);
  bool loaded_ = false;
  std::string dir_;
  mutable std::vector<Image> images_;
  std::vector<std::string> deferred_;  // per image: its file when its pixels wait for first use
  ImageDecoder decode_;
  std::vector<SpriteData> sprites_;
  std::vector<SoundData> sounds_;
  std::vector<FontData> fonts_;
  std::unordered_map<std::string, int> sprite_names_, sound_names_, font_names_;
  std::function<void(const std::string&)> missing_;
  mutable std::unordered_map<std::string, bool> reported_;
  void report_missing(const std::string& what) const;
};

// Lookups by name for gameplay code. A missing name reports once and yields the
// empty handle, which draws nothing, collides with nothing and plays nothing.
Sprite sprite(std::string_view name);
Sound sound(std::string_view name);
Font font(std::string_view name);
const SpriteData* sprite_info(Sprite s);

}  // namespace engine
