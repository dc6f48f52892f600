/*
 * Fills and serves one process-wide store of pictures, sprites, fonts and sounds. Loading walks
 * the index files in sorted order and passes each entry to the add methods, which keep
 * name-to-position maps beside the vectors. A handle is therefore just a vector position, and it
 * stays valid when a later entry with the same name replaces the data. Large box-masked pictures
 * are entered by size alone and get their pixels the first time they are asked for.
 */
#include "engine/assets.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

using nlohmann::json;

namespace {
Assets g_store;  // one per process; a plain global keeps lookups free of init guards
}  // namespace

Assets& Assets::get() { return g_store; }

// Clips the span to the bounding box, then subtracts two prefix counts, so the cost does not grow
// with the span. For a 4-wide row with pixels 1 and 2 set the prefixes are 0,0,1,2,2; asking for
// 0..4 clips to 1..3 and gives 2 - 0 = 2.
int SpriteData::mask_count(int v, int u0, int u1) const {
  if (v < bbox_top || v >= bbox_bottom) return 0;
  if (u0 < bbox_left) u0 = bbox_left;
  if (u1 > bbox_right) u1 = bbox_right;
  if (u1 <= u0) return 0;
  if (mask == MaskKind::box) return u1 - u0;
  const std::size_t row = static_cast<std::size_t>(v) * (width + 1);
  return mask_prefix[row + u1] - mask_prefix[row + u0];
}

// Both vectors grow together because image() reads them with the same index; an empty deferred_
// entry means there is no file to read later. Growth can move the pictures, so a reference from
// image() must not be kept across this call.
int Assets::add_image(Image img) {
  images_.push_back(std::move(img));
  deferred_.resize(images_.size());
  return static_cast<int>(images_.size()) - 1;
}

Sprite Assets::add_sprite(SpriteData d, bool auto_bbox) {
  const Image* img = d.image >= 0 ? &images_[d.image] : nullptr;
  // A zero width asks for the frame size to be taken from the strip: 96x32 with 3 frames gives
  // 32x32 frames.
  if (img && d.width == 0) {
    d.width = img->width / std::max(1, d.frames);
    d.height = img->height;
  }
  // The mask: union over frames of the pixels with alpha above half.
  std::vector<std::uint8_t> solid(static_cast<std::size_t>(d.width) * d.height, 0);
  // A picture still without pixels marks nothing solid, so an automatic box would come out empty.
  // That is why load_index gives deferred sprites a box of their own.
  if (img && !img->rgba.empty()) {
    for (int f = 0; f < d.frames; ++f)
      for (int v = 0; v < d.height; ++v)
        for (int u = 0; u < d.width; ++u) {
          const int px = f * d.width + u;
          // Alpha 128 counts as solid and 127 does not. The bounds tests cover a declared frame
          // size that reaches past the strip.
          if (px < img->width && v < img->height && img->alpha(px, v) >= 128)
            solid[static_cast<std::size_t>(v) * d.width + u] = 1;
        }
  }
  if (auto_bbox) {
    // The edges start inside out, so with no solid pixel r stays at or below l and the box
    // collapses to zeros, which has_mask() reports as no mask. A single pixel at (5, 7) gives 5,
    // 7, 6, 8, as right and bottom are exclusive.
    int l = d.width, t = d.height, r = 0, b = 0;
    for (int v = 0; v < d.height; ++v)
      for (int u = 0; u < d.width; ++u)
        if (solid[static_cast<std::size_t>(v) * d.width + u]) {
          l = std::min(l, u), t = std::min(t, v), r = std::max(r, u + 1), b = std::max(b, v + 1);
        }
    if (r <= l) l = t = r = b = 0;
    d.bbox_left = l, d.bbox_top = t, d.bbox_right = r, d.bbox_bottom = b;
  }
  if (d.mask == MaskKind::precise) {
    // Each row holds width + 1 counts beginning with 0, so a difference of two entries works from
    // the first column to the last.
    d.mask_prefix.assign(static_cast<std::size_t>(d.width + 1) * d.height, 0);
    for (int v = 0; v < d.height; ++v) {
      const std::size_t row = static_cast<std::size_t>(v) * (d.width + 1);
      for (int u = 0; u < d.width; ++u)
        d.mask_prefix[row + u + 1] =
            d.mask_prefix[row + u] + solid[static_cast<std::size_t>(v) * d.width + u];
    }
  }
  // A known name is overwritten in place, so handles already given out show the new data. The old
  // strip stays in images_, since picture numbers are positions and must not shift.
  auto it = sprite_names_.find(d.name);
  if (it != sprite_names_.end()) {
    sprites_[it->second] = std::move(d);
    return Sprite{it->second};
  }
  const int index = static_cast<int>(sprites_.size());
  // The name is read here, before the move on the next line empties it.
  sprite_names_[d.name] = index;
  sprites_.push_back(std::move(d));
  return Sprite{index};
}

Sound Assets::add_sound(SoundData d) {
  auto it = sound_names_.find(d.name);
  if (it != sound_names_.end()) {
    sounds_[it->second] = std::move(d);
    return Sound{it->second};
  }
  const int index = static_cast<int>(sounds_.size());
  sound_names_[d.name] = index;
  sounds_.push_back(std::move(d));
  return Sound{index};
}

Font Assets::add_font(FontData d) {
  auto it = font_names_.find(d.name);
  if (it != font_names_.end()) {
    fonts_[it->second] = std::move(d);
    return Font{it->second};
  }
  const int index = static_cast<int>(fonts_.size());
  font_names_[d.name] = index;
  fonts_.push_back(std::move(d));
  return Font{index};
}

// The text includes the kind, so a sprite and a sound of the same name are reported separately.
// Without a handler nothing is recorded, and one set later still hears of the name. The mark is
// set before the call, so a handler that looks up the same name does not call itself again.
void Assets::report_missing(const std::string& what) const {
  if (!missing_ || reported_[what]) return;
  reported_[what] = true;
  missing_(what);
}

Sprite Assets::sprite(std::string_view name) const {
  auto it = sprite_names_.find(std::string(name));
  if (it != sprite_names_.end()) return Sprite{it->second};
  report_missing("sprite " + std::string(name));
  return {};
}

Sprite Assets::find_sprite(std::string_view name) const {
  auto it = sprite_names_.find(std::string(name));
  return it != sprite_names_.end() ? Sprite{it->second} : Sprite{};
}

Sound Assets::find_sound(std::string_view name) const {
  auto it = sound_names_.find(std::string(name));
  return it != sound_names_.end() ? Sound{it->second} : Sound{};
}

Sound Assets::sound(std::string_view name) const {
  auto it = sound_names_.find(std::string(name));
  if (it != sound_names_.end()) return Sound{it->second};
  report_missing("sound " + std::string(name));
  return {};
}

Font Assets::font(std::string_view name) const {
  auto it = font_names_.find(std::string(name));
  if (it != font_names_.end()) return Font{it->second};
  report_missing("font " + std::string(name));
  return {};
}

namespace {

bool fail(std::string& error, const std::string& file, const std::string& what) {
  error = file + ": " + what;
  return false;
}

}  // namespace

bool Assets::load(const std::string& dir, const ImageDecoder& decode, std::string& error) {
  dir_ = dir;
  // Kept after loading because image() needs it to read deferred pictures.
  decode_ = decode;
  // Each part of the asset build (art, audio) writes its own index.
  std::vector<std::string> indexes;
  std::error_code ec;
  // A folder that cannot be opened sets ec and yields no entries, so it ends in the same message
  // as an empty one.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // The suffix is 11 characters long and something must come before it: art.index.json is taken,
    // a bare .index.json is not.
    if (name.size() > 11 && name.substr(name.size() - 11) == ".index.json")
      indexes.push_back(e.path().string());
  }
  // Directory order is unspecified; sorting settles which index wins when two define the same
  // name.
  std::sort(indexes.begin(), indexes.end());
  if (indexes.empty())
    return fail(error, dir, "no asset index (*.index.json) here: was the asset build run?");
  for (const auto& index : indexes)
    if (!load_index(index, decode, error)) return false;
  loaded_ = true;
  return true;
}

bool Assets::load_index(const std::string& index, const ImageDecoder& decode, std::string& error) {
  const std::string dir = std::filesystem::path(index).parent_path().string();
  std::ifstream in(index);
  if (!in) return fail(error, index, "cannot open the asset index");
  // Exceptions are off for the parse, so bad syntax comes back as a discarded value. Missing keys
  // and wrong types further down do throw, and the catch turns them into an error.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return fail(error, index, "not a valid JSON asset index");

  try {
    for (const auto& s : doc.value("sprites", json::array())) {
      const std::string name = s.at("name").get<std::string>();
      const std::string file = dir + "/" + s.at("file").get<std::string>();
      const bool precise = s.value("mask", std::string("box")) == "precise";
      // A large picture with a box mask is only read when first drawn.
      Image size_only;
      // A precise mask is built from the pixels, so such a sprite is read now whatever its size.
      if (s.contains("size") && !precise) {
        size_only.width = s["size"].at(0).get<int>();
        size_only.height = s["size"].at(1).get<int>();
      }
      // The limit is 65536 pixels: 320x240 (76800) waits, 256x255 (65280) is read now.
      const bool later = size_only.width > 0 && size_only.height > 0 &&
                         size_only.width * size_only.height >= kDeferredPixels;
      std::string why;
      auto img = later ? std::optional<Image>(size_only) : decode(file, why);
      if (!img) return fail(error, file, "sprite " + name + ": " + why);
      SpriteData d;
      d.name = name;
      d.frames = std::max(1, s.value("frames", 1));
      // Frame i starts at i * width, so the strip must divide evenly: 100 pixels in 3 frames is
      // refused.
      if (img->width % d.frames != 0)
        return fail(error, file,
                    "sprite " + name + ": strip width " + std::to_string(img->width) +
                        " is not a multiple of " + std::to_string(d.frames) + " frames");
      if (s.contains("origin")) {
        d.xorigin = s["origin"].at(0).get<int>();
        d.yorigin = s["origin"].at(1).get<int>();
      }
      d.speed = s.value("speed", 1.0);
      d.mask = precise ? MaskKind::precise : MaskKind::box;
      // The picture goes in first because add_sprite finds the pixels through this number, and
      // deferred_ gets its slot here for the file name set below.
      d.image = add_image(std::move(*img));
      bool auto_bbox = true;
      if (s.contains("bbox")) {
        const auto& b = s["bbox"];
        d.bbox_left = b.at(0).get<int>(), d.bbox_top = b.at(1).get<int>();
        d.bbox_right = b.at(2).get<int>(), d.bbox_bottom = b.at(3).get<int>();
        auto_bbox = false;
      } else if (later) {  // no pixels yet: the whole frame
        d.bbox_right = size_only.width / d.frames, d.bbox_bottom = size_only.height;
        auto_bbox = false;
      }
      if (later) deferred_[d.image] = file;
      add_sprite(std::move(d), auto_bbox);
    }
    for (const auto& f : doc.value("fonts", json::array())) {
      FontData d;
      d.name = f.at("name").get<std::string>();
      const std::string file = dir + "/" + f.at("file").get<std::string>();
      std::string why;
      auto img = decode(file, why);
      if (!img) return fail(error, file, "font " + d.name + ": " + why);
      d.first_char = f.value("first", 32);
      d.cell_width = f.at("cell").at(0).get<int>();
      d.height = f.at("cell").at(1).get<int>();
      d.advance = f.value("advance", std::vector<int>{});
      d.spacing = f.value("spacing", 0);
      d.line_height = f.value("line_height", d.height + 2);
      d.image = add_image(std::move(*img));
      add_font(std::move(d));
    }
    for (const auto& s : doc.value("sounds", json::array())) {
      SoundData d;
      d.name = s.at("name").get<std::string>();
      // Only the path is stored; the sound file is not opened here.
      d.file = dir + "/" + s.at("file").get<std::string>();
      d.music = s.value("type", std::string("sound")) == "music";
      d.seconds = s.value("seconds", 0.0);
      add_sound(std::move(d));
    }
  } catch (const json::exception& e) {
    return fail(error, index, std::string("malformed entry: ") + e.what());
  }
  return true;
}

// Const to callers, yet the first use of a deferred picture reads and decodes its file here, so
// that call can be slow. Once the pixels are in, later calls return at once. The size must match
// the index because the sprite's frames and box were worked out from it.
const Image& Assets::image(int index) const {
  Image& img = images_[index];
  const std::string& file = deferred_[index];
  if (img.rgba.empty() && !file.empty() && decode_) {
    std::string why;
    auto again = decode_(file, why);
    // One that cannot be read, or is not the size the index gave, stays empty.
    if (again && again->width == img.width && again->height == img.height)
      img.rgba = std::move(again->rgba);
    else
      img.width = img.height = 0;
  }
  return img;
}

Sprite sprite(std::string_view name) { return Assets::get().sprite(name); }
Sound sound(std::string_view name) { return Assets::get().sound(name); }
Font font(std::string_view name) { return Assets::get().font(name); }
// Null for the empty handle. The pointer leads into the sprite vector, so adding a sprite under a
// new name may leave it dangling.
const SpriteData* sprite_info(Sprite s) { return s ? &g_store.sprite_data(s) : nullptr; }

}  // namespace engine
