/*
 * Turns a world's name into the World that build_map needs, by reading the shared palette and then
 * that world's tileset source. The palette is parsed first because the tileset parser takes it as
 * input. Each failing step puts its reason in `why` and returns nullopt, so no half-filled World
 * gets out. Nothing is cached: every lookup reads both files again.
 */
#include "worlds.hpp"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "palette.hpp"
#include "tileset_source.hpp"

namespace sketch {

namespace {

namespace fs = std::filesystem;

bool read_text(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string hex(const art::Rgb& c) {
  // Seven characters and the terminating null: 255, 128, 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

WorldLookup asset_worlds(const fs::path& assets) {
  // The path is captured by value, so the lookup may outlive the caller's argument.
  return [assets](const std::string& name, std::string& why) -> std::optional<World> {
    const fs::path palette_file = assets / "palette.txt";
    const fs::path file = assets / "tilesets" / ("ts_" + name + ".tileset");
    std::string text;
    if (!read_text(palette_file, text)) {
      why = palette_file.string() + " cannot be read";
      return std::nullopt;
    }
    art::Diagnostic error;
    const auto palette = art::Palette::parse(text, palette_file.string(), error);
    if (!palette) {
      why = error.text();
      return std::nullopt;
    }
    if (!read_text(file, text)) {
      why = file.string() + " cannot be read";
      return std::nullopt;
    }
    std::error_code ec;
    fs::path png = file;
    // With `ec`, a failed check counts as no picture instead of throwing. replace_extension
    // changes `png` itself, hence the copy of `file`.
    const bool dropin = fs::exists(png.replace_extension(".png"), ec);
    const auto t =
        art::parse_tileset(text, file.string(), file.stem().string(), *palette, dropin, error);
    if (!t) {
      why = error.text();
      return std::nullopt;
    }
    if (!t->world) {
      why = file.string() + " does not follow the world layout ('layout world')";
      return std::nullopt;
    }
    World w;
    w.tileset = t->name;
    if (t->colour) w.colour = hex(palette->find(t->colour)->rgb);
    for (const auto& c : palette->colours()) w.palette[c.key] = hex(c.rgb);
    for (const auto& b : t->backgrounds)
      w.backgrounds.push_back({b.sprite, b.y, b.hspeed, b.repeaty});
    w.deco = t->deco;
    // The set is created before filling: a tileset without drawings must give an empty set, no
    // role drawn, since nullopt means every role is.
    if (!dropin) {
      w.drawn.emplace();
      for (const auto& d : t->drawings) w.drawn->insert(d.block->name);
    }
    return w;
  };
}

}  // namespace sketch
