/*
 * Turns a folder of text art sources into PNG pictures and one JSON index. build_art deletes the
 * old index and hands over to Builder, whose run parses the palette, then the sprites, tilesets
 * and fonts, and gathers the results in memory. A source that fails adds a Diagnostic and is
 * skipped, so one run can report faults from many files. The output pictures are touched only if
 * no fault was found, and the index is renamed into place last. Sprites have to come before
 * tilesets, because the backgrounds of a world tileset are looked up among the names already
 * claimed.
 */
#include "art_build.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "font_source.hpp"
#include "palette.hpp"
#include "png_file.hpp"
#include "sprite_source.hpp"
#include "tileset_source.hpp"
#include "world_tileset.hpp"

namespace art {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Shared by build_art, which removes this file, and write, which puts the new one in its place.
const char* const kIndex = "art.index.json";

// Everything the build will write, held back until all sources have passed, so a fault in the last
// font leaves the pictures on disk as they were.
struct Outputs {
  std::map<std::string, Pixels> pictures;  // by path relative to the output folder
  json sprites = json::array(), fonts = json::array();
  // Each entry is also a key of pictures, stored by the same call that lists it, so write can look
  // the pixels up with operator[] without adding an empty picture.
  std::vector<std::string> tiled;              // relative paths to copy for the map editor
  std::map<std::string, json> tiled_tilesets;  // the .tsj of each world's tileset, by file name
};

// Sorting keeps the order of the index, and the choice of which duplicate counts as the second,
// independent of how the file system lists entries. A missing folder gives an empty list, not a
// fault.
std::vector<fs::path> sources(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return found;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == extension) found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

// Binary mode keeps line ends as they are, so write_text compares the exact bytes it would write.
bool read_text(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Leaves a file that already holds the text alone, so the map editor sees no change.
bool write_text(const std::string& text, const fs::path& path) {
  std::string old;
  if (read_text(path, old) && old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Good for one run: out_ and the name maps only fill up. The folders and the report are held by
// reference and must outlive the builder.
class Builder {
 public:
  Builder(const ArtFolders& folders, ArtReport& report) : folders_(folders), report_(report) {}

  // A palette fault ends the run at once, since the parsers below all need the palette.
  void run() {
    const fs::path palette_file = folders_.source / "palette.txt";
    std::string text;
    if (!read_text(palette_file, text)) return fault(palette_file, 0, "cannot read the palette");
    Diagnostic d;
    auto palette = Palette::parse(text, palette_file.string(), d);
    if (!palette) return report_.errors.push_back(d);
    // Points into the local optional, so palette_ is valid only until run returns.
    palette_ = &*palette;
    for (const auto& p : sources(folders_.source / "sprites", ".sprite")) sprite(p);
    for (const auto& p : sources(folders_.source / "tilesets", ".tileset")) tileset(p);
    for (const auto& p : sources(folders_.source / "fonts", ".font")) font(p);
    if (report_.errors.empty()) write();
  }

 private:
  // Returns void so that the void methods can report and leave in one statement, return
  // fault(...).
  void fault(const fs::path& file, int line, const std::string& message) {
    report_.errors.push_back(Diagnostic{file.string(), line, message});
  }

  bool read_source(const fs::path& path, std::string& text) {
    if (read_text(path, text)) return true;
    fault(path, 0, "cannot read");
    return false;
  }

  // A drop-in picture next to a source replaces its rows.
  static fs::path beside(const fs::path& source) {
    fs::path png = source;
    return png.replace_extension(".png");
  }

  // The fault is filed against the text source, at the line the caller passes, and the message
  // names the picture.
  bool load_dropin(const fs::path& source, int line, std::optional<Pixels>& out) {
    std::string why;
    out = read_png(beside(source).string(), why);
    if (!out) fault(source, line, beside(source).filename().string() + ": " + why);
    return out.has_value();
  }

  // emplace leaves an existing entry alone, so the map keeps the first place and the fault can
  // name both. Subfolders are flattened in the output, so two sources of one name would write the
  // same PNG. Tilesets claim from sprite_names_ too, because they join the same list in the index.
  bool claim(std::map<std::string, std::string>& names, const std::string& kind,
             const std::string& name, const fs::path& file, int line) {
    const std::string where = file.string() + ":" + std::to_string(line);
    auto [it, fresh] = names.emplace(name, where);
    if (!fresh)
      fault(file, line, "duplicate " + kind + " name " + name + " (also " + it->second + ")");
    return fresh;
  }

  void sprite(const fs::path& path) {
    std::string text;
    if (!read_source(path, text)) return;
    std::error_code ec;
    const bool has_png = fs::exists(beside(path), ec);
    Diagnostic d;
    auto s = parse_sprite(text, path.string(), path.stem().string(), *palette_, has_png, d);
    if (!s) return report_.errors.push_back(d);
    std::optional<Pixels> picture;
    if (has_png && !load_dropin(path, s->size_line, picture)) return;
    if (picture) {
      // An empty string means the picture fits; otherwise it is the reason, used as the fault's
      // message.
      const std::string why = check_dropin(*s, *picture);
      if (!why.empty()) return fault(path, s->size_line, why);
    }
    if (!claim(sprite_names_, "sprite", s->name, path, s->name_line)) return;
    const std::string file = "sprites/" + s->name + ".png";
    // A reference to the stored picture, so the size in the index is right for a drop-in and a
    // rendered strip alike.
    Pixels& built = out_.pictures[file] =
        picture ? std::move(*picture) : render_strip(*s, *palette_);
    // The size lets the game wait with decoding a large picture until it is drawn.
    json e = {{"name", s->name},
              {"file", file},
              {"size", {built.width, built.height}},
              {"frames", s->frames},
              {"origin", {s->xorigin, s->yorigin}},
              {"speed", s->speed},
              {"mask", s->precise ? "precise" : "box"}};
    if (s->bbox) e["bbox"] = *s->bbox;
    out_.sprites.push_back(std::move(e));
    // Backgrounds are copied beside the tilesets too, so maps show their image layers.
    if (path.parent_path().filename() == "backgrounds") out_.tiled.push_back(file);
    ++report_.sprites;
  }

  // Follows the same steps as sprite, but its index entry has one frame, origin 0, 0 and no size.
  void tileset(const fs::path& path) {
    std::string text;
    if (!read_source(path, text)) return;
    std::error_code ec;
    const bool has_png = fs::exists(beside(path), ec);
    Diagnostic d;
    auto t = parse_tileset(text, path.string(), path.stem().string(), *palette_, has_png, d);
    if (!t) return report_.errors.push_back(d);
    std::optional<Pixels> picture;
    if (has_png && !load_dropin(path, t->header_line, picture)) return;
    if (picture && (picture->width != t->sheet_width() || picture->height != t->sheet_height()))
      return fault(path, t->header_line,
                   "the drop-in picture is " + std::to_string(picture->width) + " x " +
                       std::to_string(picture->height) + ", expected " +
                       std::to_string(t->sheet_width()) + " x " +
                       std::to_string(t->sheet_height()));
    if (!claim(sprite_names_, "sprite", t->name, path, 1)) return;
    const std::string file = "tilesets/" + t->name + ".png";
    Pixels sheet = picture ? std::move(*picture) : render_sheet(*t, *palette_);
    if (t->world) {
      // A sprite that failed earlier has claimed no name, so a background using it is reported
      // here as a follow-on fault.
      for (const auto& b : t->backgrounds)
        if (!sprite_names_.count(b.sprite))
          return fault(path, b.line, "background: there is no sprite " + b.sprite);
      // Has to run before the sheet moves into pictures, because the output PNG and the map
      // editor's copy are both written from there.
      compose_blob_tiles(sheet);
      out_.tiled_tilesets[t->name + ".tsj"] = tiled_tileset(*t);
    }
    out_.pictures[file] = std::move(sheet);
    out_.sprites.push_back({{"name", t->name}, {"file", file}, {"frames", 1}, {"origin", {0, 0}}});
    out_.tiled.push_back(file);
    ++report_.tilesets;
  }

  // Fonts take no drop-in picture, and their names are kept apart, so a font may share its name
  // with a sprite.
  void font(const fs::path& path) {
    std::string text;
    if (!read_source(path, text)) return;
    Diagnostic d;
    auto f = parse_font(text, path.string(), path.stem().string(), *palette_, d);
    if (!f) return report_.errors.push_back(d);
    if (!claim(font_names_, "font", f->name, path, 1)) return;
    const std::string file = "fonts/" + f->name + ".png";
    out_.pictures[file] = render_font(*f, *palette_);
    json advance = json::array();
    // parse_font ensures a range without gaps, so entry i belongs to character first + i: with
    // first 65, entry 2 is the advance of 'C'.
    for (const auto& g : f->glyphs) advance.push_back(g.advance);
    // front needs at least one glyph, which parse_font ensures by refusing an empty font.
    out_.fonts.push_back({{"name", f->name},
                          {"file", file},
                          {"first", static_cast<int>(f->glyphs.front().code)},
                          {"cell", {f->cell_width, f->cell_height}},
                          {"advance", advance},
                          {"spacing", f->spacing},
                          {"line_height", f->line_height}});
    ++report_.fonts;
  }

  // Pictures go first and the index last, so a failure on the way returns before an index is
  // written that names missing pictures.
  void write() {
    std::error_code ec;
    for (const char* dir : {"sprites", "fonts", "tilesets"}) {
      fs::create_directories(folders_.output / dir, ec);
      // Pictures of sources that are gone would linger unseen: drop them.
      for (const auto& e : fs::directory_iterator(folders_.output / dir, ec)) {
        // Joined with '/' on every platform, to match the keys of pictures.
        const std::string rel = std::string(dir) + "/" + e.path().filename().string();
        if (e.path().extension() == ".png" && !out_.pictures.count(rel)) fs::remove(e.path(), ec);
      }
    }
    std::string why;
    for (const auto& [rel, pixels] : out_.pictures)
      if (!write_png(pixels, (folders_.output / rel).string(), why))
        return fault(folders_.output / rel, 0, why);
    if (!folders_.tiled.empty() && !out_.tiled.empty()) {
      fs::create_directories(folders_.tiled, ec);
      for (const auto& rel : out_.tiled) {
        // Copies lie flat in one folder: sprites/sky.png and tilesets/cave.png end up side by
        // side. They cannot overwrite each other, since sprites and tilesets share one set of
        // names.
        const fs::path copy = folders_.tiled / fs::path(rel).filename();
        if (!write_png(out_.pictures[rel], copy.string(), why)) return fault(copy, 0, why);
      }
      for (const auto& [name, tileset] : out_.tiled_tilesets)
        if (!write_text(tileset.dump(1) + "\n", folders_.tiled / name))
          return fault(folders_.tiled / name, 0, "cannot write");
    }
    const json index = {{"sprites", out_.sprites}, {"fonts", out_.fonts}};
    // Written under a temporary name first, so a write that breaks off leaves a .tmp file and not
    // half an index.
    const fs::path tmp = folders_.output / (std::string(kIndex) + ".tmp");
    {
      // The inner block closes the stream, and so flushes the file, before the rename below.
      std::ofstream out(tmp, std::ios::trunc);
      out << index.dump(1) << "\n";
      if (!out) return fault(tmp, 0, "cannot write");
    }
    fs::rename(tmp, folders_.output / kIndex, ec);
    if (ec) fault(folders_.output / kIndex, 0, ec.message());
  }

  const ArtFolders& folders_;
  ArtReport& report_;
  const Palette* palette_ = nullptr;
  // Each name maps to the file:line that claimed it first.
  std::map<std::string, std::string> sprite_names_, font_names_;
  Outputs out_;
};

}  // namespace

// The counts can be above zero in a failed build, so callers must judge success by errors being
// empty.
ArtReport build_art(const ArtFolders& folders) {
  ArtReport report;
  std::error_code ec;
  // A stale index would let the game start on art from before a failed build.
  fs::remove(folders.output / kIndex, ec);
  fs::create_directories(folders.output, ec);
  Builder(folders, report).run();
  return report;
}

}  // namespace art
