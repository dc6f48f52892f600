/*
 * Keeps the library of rooms and fills it from Tiled JSON maps. Loading a map reads the text,
 * parses it into a room definition and then adds that to the library, so a map that fails leaves
 * the stored rooms as they were. The parser checks values as it reads them and throws a fault with
 * a short text; outer levels put the layer, object or file in front, and the entry point turns it
 * into an error string. Tilesets must be read and sorted before layers, because tile numbers are
 * looked up in them. File names found in a map pass through a folder check first.
 */
#include "engine/room.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "engine/json_reader.hpp"
#include "engine/limits.hpp"
#include "engine/number_text.hpp"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- library

int RoomLibrary::add(RoomDef def) {
  // A room whose name is already known is replaced in place, so its index stays the same for
  // whoever holds it. A new name goes to the end.
  const int existing = find(def.name);
  int index;
  if (existing >= 0) {
    rooms_[existing] = std::move(def);
    index = existing;
  } else {
    rooms_.push_back(std::move(def));
    index = static_cast<int>(rooms_.size()) - 1;
  }
  // Either branch may have changed an order value, so the list that next() and previous() walk is
  // built afresh.
  rebuild_order();
  return index;
}

// Linear search by exact name; -1 means not found, which add() takes as a new room.
int RoomLibrary::find(const std::string& name) const {
  for (int i = 0; i < size(); ++i)
    if (rooms_[i].name == name) return i;
  return -1;
}

// Rooms with a negative order stay out of the sequence. Orders 2, -1 and 0 for rooms 0, 1 and 2
// give order_ = {2, 0}: next(2) is 0, while next(0) and next(1) are both -1.
void RoomLibrary::rebuild_order() {
  order_.clear();
  for (int i = 0; i < size(); ++i)
    if (rooms_[i].order >= 0) order_.push_back(i);
  // Stable, so that rooms with equal order keep the sequence in which they were added.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](int a, int b) { return rooms_[a].order < rooms_[b].order; });
}

// Steps through order_, not through the indexes. Both the last room and a room outside the
// sequence give -1, so a caller can't tell these cases apart.
int RoomLibrary::next(int room) const {
  auto it = std::find(order_.begin(), order_.end(), room);
  if (it == order_.end() || it + 1 == order_.end()) return -1;
  return *(it + 1);
}

int RoomLibrary::previous(int room) const {
  auto it = std::find(order_.begin(), order_.end(), room);
  if (it == order_.end() || it == order_.begin()) return -1;
  return *(it - 1);
}

// Returns the room's index, or -1 with error filled in. The map may name files in its own folder
// and in game_folders_, which load_folder() fills, so a map loaded before that call is confined to
// its own folder.
int RoomLibrary::load_file(const std::string& path, std::string& error) {
  std::string text, why;
  if (!read_file(path, text, limits::kMapBytes, why)) {
    error = path + ": cannot read the room file (" + why + ")";
    return -1;
  }
  const MapFiles files(path, game_folders_);
  RoomDef def;
  if (!parse_tiled_map(text, path, &files, def, error)) return -1;
  return add(std::move(def));
}

// Stops at the first map that fails and returns false; rooms loaded before it stay in the library.
bool RoomLibrary::load_folder(const std::string& dir, std::string& error) {
  // The game's rooms, and the asset sources beside them, are folders every
  // map may name files in.
  std::error_code fec;
  // Made absolute and normalised so that the duplicate test below compares like with like. For
  // "game/rooms" the two folders are the absolute forms of game/rooms and game/assets.
  const fs::path rooms = fs::absolute(fs::path(dir), fec).lexically_normal();
  for (const fs::path& f : {rooms, rooms.parent_path() / "assets"})
    if (std::find(game_folders_.begin(), game_folders_.end(), f.string()) == game_folders_.end())
      game_folders_.push_back(f.string());
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".tmj") files.push_back(e.path());
  if (ec) {
    error = dir + ": cannot list the rooms folder";
    return false;
  }
  // Directory listings come in no fixed order; sorting gives new rooms the same indexes on each
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (load_file(f.string(), error) < 0) return false;
  return true;
}

// ---------------------------------------------------------------- map files

namespace {

// The path without a trailing separator, so that comparing components works.
fs::path tidy(fs::path p) {
  // Normalising folds "." and ".." without touching the disk. A path ending in a separator has an
  // empty last component, which would make inside() fail to match, so it is cut off; a bare root
  // such as "/" is left alone.
  p = p.lexically_normal();
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

// True when the root's components are a prefix of the path's. Comparing components rather than
// characters keeps "/maps2/a" from counting as inside "/maps". Both sides must have been through
// tidy().
bool inside(const fs::path& p, const std::string& root) {
  const fs::path r(root);
  auto [a, b] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  return a == r.end();
}

// Follows links in the part of the path that exists and keeps the rest as written, so a missing
// file still gives a path to compare. If the lookup fails, the normalised name is used instead.
std::string real_path(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(p, ec);
  return ec ? tidy(p).string() : tidy(c).string();
}

}  // namespace

// The map's own folder must come first in roots_, since resolve() joins relative names to the
// front entry. real_roots_ holds the same folders with links followed, for read().
MapFiles::MapFiles(const std::string& map_file, const std::vector<std::string>& game_folders) {
  std::error_code ec;
  roots_.push_back(tidy(fs::absolute(fs::path(map_file), ec).parent_path()).string());
  for (const auto& f : game_folders)
    if (!f.empty()) roots_.push_back(tidy(fs::absolute(fs::path(f), ec)).string());
  for (const auto& r : roots_) real_roots_.push_back(real_path(r));
}

// Works on the text of the path alone: it doesn't look whether the file exists or follow links. On
// refusal it returns false with the reason in why and leaves path unset.
bool MapFiles::resolve(const std::string& name, std::string& path, std::string& why) const {
  const fs::path n(name);
  if (name.empty()) {
    why = "an empty file name";
    return false;
  }
  if (name.size() > limits::kTextBytes || name.find('\0') != std::string::npos) {
    why = "not a file name";
    return false;
  }
  // Joining an absolute name to a folder would drop the folder, so rooted names are refused before
  // the join. The separate tests also catch Windows forms with a drive but no directory, or a
  // leading separator but no drive.
  if (n.is_absolute() || n.has_root_name() || n.has_root_directory()) {
    why = "an absolute path; a map names its files relative to its own folder";
    return false;
  }
  // The ".." parts are folded before the comparison. With the map in /game/rooms,
  // "../assets/a.png" becomes /game/assets/a.png and passes if /game/assets is a root, while
  // "../../a.png" becomes /a.png and is refused.
  const fs::path p = tidy(fs::path(roots_.front()) / n);
  for (const auto& r : roots_)
    if (inside(p, r)) {
      path = p.string();
      return true;
    }
  why = "outside the map's folder";
  return false;
}

// Checks twice: resolve() tests the name as written, then the path with links followed is tested
// against the roots with links followed.
bool MapFiles::read(const std::string& name, std::string& text, std::string& why) const {
  std::string path;
  if (!resolve(name, path, why)) return false;
  // A link inside the folder may still lead out of it.
  const fs::path real(real_path(path));
  bool allowed = false;
  // Compared with real_roots_ and not roots_, because a game folder may itself be reached through
  // a link and its files would then seem to lie elsewhere.
  for (const auto& r : real_roots_) allowed = allowed || inside(real, r);
  if (!allowed) {
    why = "a link to outside the map's folder";
    return false;
  }
  // Opens the path that was compared, not the name the map gave.
  return read_file(real.string(), text, limits::kTilesetBytes, why);
}

// ---------------------------------------------------------------- Tiled maps

namespace {

// Carries a message up through the parser. It doesn't derive from std::exception, so
// parse_tiled_map() needs a handler of its own for it.
struct Fault {
  std::string text;
};

// Marked noreturn so that functions such as to_value() may end in a fault without returning a
// value. Texts are fragments like "has no width", worded to follow a prefix naming the place.
[[noreturn]] void fault(std::string text) { throw Fault{std::move(text)}; }

// Prints whole numbers without decimals, so 16.0 reads "16". The 1e15 bound keeps the cast to long
// long in range and sends infinity to number_text().
std::string show(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return number_text(v);
}

// ---- checked reading of the document: every value a map gives is tested for
// its type and range before it is used, so no conversion can overflow ----

const json* member(const json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// For keys without a sensible fallback. The reference points into the document and lives as long
// as it does.
const json& need(const json& j, const char* key) {
  const json* v = member(j, key);
  if (!v) fault(std::string("has no ") + key);
  return *v;
}

// The fallback is returned as it is, without the range test, so a caller may pass one outside lo
// to hi to stand for a missing value. A value that is present must lie in the range, both ends
// included.
double number(const json& j, const char* key, double fallback, double lo, double hi) {
  const json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_number()) fault(std::string(key) + " must be a number");
  const double d = v->get<double>();
  // Written as a negated "in range" so that NaN, which fails both comparisons, is refused as well.
  if (!(d >= lo && d <= hi))
    fault(std::string(key) + " must be from " + show(lo) + " to " + show(hi) + ", not " + show(d));
  return d;
}

// Accepts 16.0 as well as 16, since the value is tested as a double. The range test in number()
// comes first, so the cast back to int can't overflow.
int whole(const json& j, const char* key, int fallback, int lo, int hi) {
  const double d = number(j, key, fallback, lo, hi);
  if (d != std::floor(d)) fault(std::string(key) + " must be a whole number, not " + show(d));
  return static_cast<int>(d);
}

// The full 32 bits are allowed because the high bits carry the flip flags beside the id. Negative
// and fractional numbers aren't stored as unsigned and are refused.
std::uint32_t tile_id(const json& v) {
  if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xFFFFFFFFu)
    fault("tile ids must be whole numbers from 0 to 4294967295");
  return static_cast<std::uint32_t>(v.get<std::uint64_t>());
}

bool flag(const json& j, const char* key, bool fallback) {
  const json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) fault(std::string(key) + " must be true or false");
  return v->get<bool>();
}

// A missing key and an empty string both give "", so a caller that must tell them apart asks
// member() first.
std::string text(const json& j, const char* key, std::size_t max_bytes = limits::kNameBytes) {
  const json* v = member(j, key);
  if (!v) return {};
  if (!v->is_string()) fault(std::string(key) + " must be text");
  const std::string& s = v->get_ref<const std::string&>();
  if (s.size() > max_bytes)
    fault(std::string(key) + " is longer than " + std::to_string(max_bytes) + " bytes");
  return s;
}

const json& list(const json& j, const char* key, std::size_t max_items, const char* what) {
  // Static because a reference is returned: a missing list reads as an empty one, and callers can
  // loop over it without a test.
  static const json empty = json::array();
  const json* v = member(j, key);
  if (!v) return empty;
  if (!v->is_array()) fault(std::string(key) + " must be a list");
  if (v->size() > max_items) fault("has more than " + std::to_string(max_items) + " " + what);
  return *v;
}

// Numbers are kept as double whatever their form in the file. Null, lists and objects are refused
// as unsupported.
PropertyValue to_value(const json& p, const std::string& name) {
  const json& v = need(p, "value");
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    if (v.get_ref<const std::string&>().size() > limits::kTextBytes)
      fault("property " + name + " is longer than " + std::to_string(limits::kTextBytes) +
            " bytes");
    return v.get<std::string>();
  }
  fault("property " + name + " has an unsupported value");
}

Properties read_properties(const json& j) {
  Properties out;
  for (const auto& p : list(j, "properties", limits::kProperties, "properties")) {
    const std::string name = text(p, "name");
    // A repeated name overwrites, so the last one in the file wins.
    out[name] = to_value(p, name);
  }
  return out;
}

// Reads a custom property as a number; true and false count as 1 and 0, so a map may give a switch
// either way. As in number(), the fallback skips the range test.
double num(const Properties& p, const std::string& name, double fallback, double lo, double hi) {
  auto it = p.find(name);
  if (it == p.end()) return fallback;
  double d = 0;
  if (auto* n = std::get_if<double>(&it->second))
    d = *n;
  else if (auto* b = std::get_if<bool>(&it->second))
    d = *b ? 1 : 0;
  else
    fault("property " + name + " must be a number");
  if (!(d >= lo && d <= hi))
    fault("property " + name + " must be from " + show(lo) + " to " + show(hi) + ", not " +
          show(d));
  return d;
}

// The range is symmetric, from -limit to limit, and the fraction test follows it, so 2.5 is
// refused instead of being rounded.
int whole_prop(const Properties& p, const std::string& name, int fallback, double limit) {
  const double d = num(p, name, fallback, -limit, limit);
  if (d != std::floor(d)) fault("property " + name + " must be a whole number, not " + show(d));
  return static_cast<int>(d);
}

std::string text_prop(const Properties& p, const std::string& name) {
  auto it = p.find(name);
  if (it == p.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  fault("property " + name + " must be text");
}

// "pictures/tiles_beach.png" -> "tiles_beach": pictures are found by name in
// the asset store, so maps open in Tiled and in the game alike. The path must
// still be one the map may name.
std::string picture(const json& j, const MapFiles& files) {
  const std::string path = text(j, "image", limits::kTextBytes);
  if (path.empty()) return {};
  std::string resolved, why;
  if (!files.resolve(path, resolved, why)) fault("image " + path + ": " + why);
  return fs::path(path).stem().string();
}

// "class" wins when both keys hold text; "type" is the second choice.
std::string class_of(const json& o) {
  std::string t = text(o, "class");
  if (t.empty()) t = text(o, "type");
  return t;
}

Color parse_color(const std::string& s) {
  // "#rrggbb" or "#aarrggbb"
  std::string hex = s.size() > 0 && s[0] == '#' ? s.substr(1) : s;
  // Drops the leading alpha pair, so "#ff102030" is read as 102030 and gives red 16, green 32,
  // blue 48.
  if (hex.size() == 8) hex = hex.substr(2);
  unsigned v = 0;
  const auto [end, err] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  // The parse must use up all six digits: from_chars stops quietly at the first character that
  // isn't hexadecimal, and "12x456" would otherwise pass as 0x12.
  if (hex.size() != 6 || err != std::errc() || end != hex.data() + hex.size())
    fault("bad colour " + s);
  return Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

// Needs the tile count already set in ts, since frames are checked against it. Its faults name
// neither tileset nor tile; read_tileset() adds both.
std::vector<TileFrame> read_animation(const json& tile, const TilesetDef& ts, int id) {
  std::vector<TileFrame> out;
  for (const auto& f : list(tile, "animation", limits::kAnimationFrames, "frames")) {
    TileFrame frame;
    if (!member(f, "tileid") || !member(f, "duration"))
      fault("a frame lacks its tileid or duration");
    frame.tile = whole(f, "tileid", 0, 0, limits::kTilesetTiles - 1);
    frame.ms = number(f, "duration", 0, 0, limits::kFrameMs);
    // A count of 0 means the tileset gave none, so the frame can't be checked against it.
    if (ts.count > 0 && frame.tile >= ts.count)
      fault("shows tile " + std::to_string(frame.tile) + ", which the tileset lacks");
    // The range above lets 0 through; it is refused here with a clearer message.
    if (!(frame.ms > 0)) fault("has a frame of no duration");
    out.push_back(frame);
  }
  if (out.empty()) fault("has no frames");
  return out;
}

// Serves both tilesets embedded in the map and those in files of their own. firstgid is passed in
// because it belongs to the map: the same tileset file may start at another number in another map.
void read_tileset(const json& ts, std::uint32_t firstgid, const MapFiles& files, TilesetDef& out) {
  if (!ts.is_object()) fault("is not a tileset");
  out.firstgid = firstgid;
  out.name = text(ts, "name");
  out.tile_width = whole(ts, "tilewidth", 16, 1, limits::kTileSize);
  out.tile_height = whole(ts, "tileheight", 16, 1, limits::kTileSize);
  // Tiled writes 0 columns for a tileset made of separate images; that is raised to 1.
  out.columns = std::max(1, whole(ts, "columns", 1, 0, limits::kTilesetTiles));
  out.count = whole(ts, "tilecount", 0, 0, limits::kTilesetTiles);
  out.image = picture(ts, files);
  for (const auto& t : list(ts, "tiles", limits::kTilesetTiles, "tiles")) {
    if (!member(t, "id")) fault("a tile has no id");
    const int id = whole(t, "id", 0, 0, limits::kTilesetTiles - 1);
    std::string kind = class_of(t);
    const Properties props = read_properties(t);
    const std::string k2 = text_prop(props, "kind");
    if (k2.size() > limits::kNameBytes) fault("property kind is not a kind's name");
    // A "kind" property overrides the tile's class.
    if (!k2.empty()) kind = k2;
    // Tiles merge unless the property says otherwise. With merge set to false, kind "spike" is
    // stored as "!spike", and tiles_to_instances() then makes one instance for each such cell.
    const bool merge = num(props, "merge", 1, -1e300, 1e300) != 0;
    if (!kind.empty()) out.tile_kinds[id] = merge ? kind : "!" + kind;  // '!' = one per cell
    if (member(t, "animation")) {
      try {
        out.animations[id] = read_animation(t, out, id);
      } catch (const Fault& f) {
        fault("tileset " + out.name + ", tile " + std::to_string(id) + ": animation " + f.text);
      }
    }
  }
}

// State shared by the whole walk through the layers, nested groups included. index and total count
// layers that aren't groups; seen_objects turns true at the first object layer and stays so. The
// references must outlive the walk.
struct LayerWalk {
  const std::string& file;
  const MapFiles& files;
  RoomDef& room;
  int tile_width = 16, tile_height = 16;
  int total = 0;
  int index = 0;
  int objects = 0;
  bool seen_objects = false;
};

// Call before adding an instance: it faults once the room is full, so the list can reach the limit
// but not pass it.
void count_instance(const RoomDef& room) {
  if (room.instances.size() >= static_cast<std::size_t>(limits::kRoomInstances))
    fault("makes more than " + std::to_string(limits::kRoomInstances) +
          " instances (objects and terrain together)");
}

// Lower layers get larger depths. index has already been advanced for this layer, so the topmost
// gets from_top 0. With a tile layer, an object layer and another tile layer, the first tile layer
// gets 1000 + 2 = 1002 and the last -1000 + 0 = -1000.
int default_depth(LayerWalk& w, const std::string& type) {
  const int from_top = w.total - w.index;
  if (type == "imagelayer") return 10000 + from_top;
  return (w.seen_objects ? -1000 : 1000) + from_top;
}

// Turns the cells of one tile layer into instances in two passes: first find the kind of each
// cell, then cover the cells with rectangles. Needs gids to hold exactly width * height entries
// and the room's tilesets to be sorted by firstgid.
void tiles_to_instances(const TileLayerDef& L, RoomDef& room, const std::string& file) {
  std::vector<InstanceDef>& out = room.instances;
  // Kind of each cell ("" when the tile creates nothing).
  const int W = L.width, H = L.height;
  std::vector<std::string> kind(static_cast<std::size_t>(W) * H);
  std::vector<std::uint32_t> flags(kind.size(), 0);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const std::uint32_t raw = L.gids[static_cast<std::size_t>(r) * W + c];
      const std::uint32_t gid = raw & kTileIdMask;
      if (!gid) continue;
      // The tileset with the last firstgid not above gid (they are sorted).
      const auto after =
          std::upper_bound(room.tilesets.begin(), room.tilesets.end(), gid,
                           [](std::uint32_t g, const TilesetDef& t) { return g < t.firstgid; });
      if (after == room.tilesets.begin()) continue;
      // With tilesets starting at 1 and 101, gid 100 falls in the first as local tile 99 and gid
      // 101 in the second as local tile 0.
      const TilesetDef* ts = &*(after - 1);
      auto it = ts->tile_kinds.find(static_cast<int>(gid - ts->firstgid));
      if (it == ts->tile_kinds.end()) continue;
      kind[static_cast<std::size_t>(r) * W + c] = it->second;
      flags[static_cast<std::size_t>(r) * W + c] = raw & ~kTileIdMask;
    }
  auto where = [&](int c, int r) {
    return file + ": layer " + L.name + ", cell (" + std::to_string(c) + ", " + std::to_string(r) +
           ")";
  };
  // Cells that merge: greedy rectangles, rows first, then grown downward.
  std::vector<bool> used(kind.size(), false);
  // Scanning row by row means that the first unused cell met is the top left corner of its
  // rectangle. A 3 x 2 block of one kind with 16 pixel cells becomes a single instance of 48 x 32.
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const std::size_t at = static_cast<std::size_t>(r) * W + c;
      if (used[at] || kind[at].empty()) continue;
      count_instance(room);
      InstanceDef d;
      d.where = where(c, r);
      // Cells marked '!' stay single and keep their own flips. Merged rectangles ignore the flip
      // flags, as their cells may differ in them.
      if (kind[at][0] == '!') {
        used[at] = true;
        d.kind = kind[at].substr(1);
        d.x = L.offset_x + c * L.cell_width, d.y = L.offset_y + r * L.cell_height;
        d.has_size = true, d.width = L.cell_width, d.height = L.cell_height;
        if (flags[at] & kTileFlipH) d.xscale = -1;
        if (flags[at] & kTileFlipV) d.yscale = -1;
        out.push_back(d);
        continue;
      }
      // Grows to the right over cells of the same kind. The used test matters here: a neighbour in
      // this row may already belong to a rectangle begun in a row above.
      int c1 = c;
      while (c1 + 1 < W && !used[at + (c1 + 1 - c)] && kind[at + (c1 + 1 - c)] == kind[at]) ++c1;
      int r1 = r;
      // Grows downward only while the full span c to c1 matches. For rows "WW" and "W." the result
      // is one rectangle of two cells and a second of one, not an L shape.
      for (;;) {
        if (r1 + 1 >= H) break;
        bool row_ok = true;
        for (int cc = c; cc <= c1 && row_ok; ++cc) {
          const std::size_t k = static_cast<std::size_t>(r1 + 1) * W + cc;
          row_ok = !used[k] && kind[k] == kind[at];
        }
        if (!row_ok) break;
        ++r1;
      }
      for (int rr = r; rr <= r1; ++rr)
        for (int cc = c; cc <= c1; ++cc) used[static_cast<std::size_t>(rr) * W + cc] = true;
      d.kind = kind[at];
      d.x = L.offset_x + c * L.cell_width, d.y = L.offset_y + r * L.cell_height;
      d.has_size = true;
      d.width = (c1 - c + 1) * L.cell_width, d.height = (r1 - r + 1) * L.cell_height;
      out.push_back(d);
    }
}

// Builds the place shown in error messages, such as: file: object 12 "door". It is also called
// while handling a fault, on objects that may be malformed, so it tests types itself and uses "?"
// or no label instead of raising another fault.
std::string object_where(const LayerWalk& w, const json& o) {
  const json* id = member(o, "id");
  const std::string number =
      id && id->is_number_unsigned() && id->get<std::uint64_t>() <= 0x7FFFFFFF
          ? std::to_string(id->get<std::uint64_t>())
          : "?";
  const json* name = member(o, "name");
  const std::string label = name && name->is_string() &&
                                    !name->get_ref<const std::string&>().empty() &&
                                    name->get_ref<const std::string&>().size() <= limits::kNameBytes
                                ? " \"" + name->get<std::string>() + "\""
                                : "";
  return w.file + ": object " + number + label;
}

void read_object(const json& o, LayerWalk& w, double lx, double ly, bool layer_depth, int depth) {
  if (!o.is_object()) fault("is not an object");
  // Counts across the whole map, while the limit in list() applies to a single layer. Paths count
  // here too, but not as instances.
  if (++w.objects > limits::kObjects)
    fault("the map has more than " + std::to_string(limits::kObjects) + " objects");
  // number() would quietly use 0 for a missing coordinate; an object without a position is refused
  // instead.
  need(o, "x"), need(o, "y");
  const double x = lx + number(o, "x", 0, -limits::kCoordinate, limits::kCoordinate);
  const double y = ly + number(o, "y", 0, -limits::kCoordinate, limits::kCoordinate);
  if (member(o, "polyline") || member(o, "polygon")) {
    const bool closed = member(o, "polygon") != nullptr;
    std::vector<PathPoint> pts;
    // Points are stored relative to the object, so its position is added: an object at (100, 50)
    // with a point (8, 0) gives (108, 50). The shape becomes a path of the room and no instance.
    for (const auto& p : list(o, closed ? "polygon" : "polyline", limits::kPathPoints, "points"))
      pts.push_back({x + number(p, "x", 0, -limits::kCoordinate, limits::kCoordinate),
                     y + number(p, "y", 0, -limits::kCoordinate, limits::kCoordinate)});
    w.room.paths.emplace_back(text(o, "name"), std::move(pts), closed);
    return;
  }
  count_instance(w.room);
  InstanceDef d;
  d.where = object_where(w, o);
  d.kind = class_of(o);
  Properties oprops = read_properties(o);
  const json* gid = member(o, "gid");
  const std::uint32_t raw = gid ? tile_id(*gid) : 0;
  if (d.kind.empty()) {
    // A tile object may take its kind from the tile's class.
    if (gid) {
      const std::uint32_t id = raw & kTileIdMask;
      const TilesetDef* ts = nullptr;
      // Keeps the last tileset starting at or below the id, which is the right one only because
      // they are sorted. Id 0 matches none, since firstgid is at least 1.
      for (const auto& t : w.room.tilesets)
        if (t.firstgid <= id) ts = &t;
      if (ts) {
        auto it = ts->tile_kinds.find(static_cast<int>(id - ts->firstgid));
        // The '!' mark matters for merging cells only, so it is removed from the kind here.
        if (it != ts->tile_kinds.end())
          d.kind = it->second[0] == '!' ? it->second.substr(1) : it->second;
      }
    }
    if (d.kind.empty()) fault("has no class (the kind to create)");
  }
  d.x = x, d.y = y;
  d.angle = -number(o, "rotation", 0, -limits::kDepth, limits::kDepth);  // Tiled turns clockwise
  const double width = number(o, "width", 0, 0, limits::kObjectSize);
  const double height = number(o, "height", 0, 0, limits::kObjectSize);
  // A tile object takes flips from its gid and gets no size. Other objects get one only if both
  // sides are above zero and they aren't marked as points.
  if (gid) {
    if (raw & kTileFlipH) d.xscale = -1;
    if (raw & kTileFlipV) d.yscale = -1;
  } else if (!flag(o, "point", false) && width > 0 && height > 0) {
    d.has_size = true;
    d.width = width, d.height = height;
  }
  // Properties that set a field are erased, so they don't turn up again among the instance's own
  // properties. An explicit scale replaces the flip set above.
  if (oprops.count("xscale"))
    d.xscale = num(oprops, "xscale", 1, -limits::kScale, limits::kScale), oprops.erase("xscale");
  if (oprops.count("yscale"))
    d.yscale = num(oprops, "yscale", 1, -limits::kScale, limits::kScale), oprops.erase("yscale");
  if (oprops.count("sprite")) d.sprite = text_prop(oprops, "sprite"), oprops.erase("sprite");
  if (oprops.count("depth")) {
    d.has_depth = true, d.depth = whole_prop(oprops, "depth", 0, limits::kDepth);
    // The object's own depth comes before the layer's. With neither, has_depth isn't set here.
    oprops.erase("depth");
  } else if (layer_depth) {
    d.has_depth = true, d.depth = depth;
  }
  d.properties = std::move(oprops);
  w.room.instances.push_back(std::move(d));
}

// Walks the layers in file order and calls itself for groups, passing the summed offsets down.
// count_layers() must have run before: it sets the total for default depths and bounds how deep
// this recursion goes.
void read_layers(const json& layers, LayerWalk& w, double ox, double oy) {
  for (const auto& layer : layers) {
    if (!layer.is_object()) fault("a layer is not an object");
    std::string type, name;
    // Read in a separate step because the place used in later messages needs the name.
    try {
      type = text(layer, "type"), name = text(layer, "name");
    } catch (const Fault& f) {
      fault("a layer's " + f.text);
    }
    const std::string where = w.file + ": layer " + name;
    try {
      const double lx = ox + number(layer, "offsetx", 0, -limits::kCoordinate, limits::kCoordinate);
      const double ly = oy + number(layer, "offsety", 0, -limits::kCoordinate, limits::kCoordinate);
      const Properties props = read_properties(layer);
      const bool visible = flag(layer, "visible", true);
      if (type == "group") {
        read_layers(list(layer, "layers", limits::kLayers, "layers"), w, lx, ly);
        continue;
      }
      // Groups have left the loop above, so index counts the same layers as count_layers() and
      // reaches total at the last one. It must advance before default_depth() is called.
      ++w.index;
      if (type == "tilelayer") {
        TileLayerDef L;
        L.name = name;
        L.visible = visible;
        L.width = whole(layer, "width", 0, 0, limits::kMapTiles);
        L.height = whole(layer, "height", 0, 0, limits::kMapTiles);
        // Widened before multiplying so that the product isn't computed in int.
        const std::size_t cells = static_cast<std::size_t>(L.width) * L.height;
        if (cells > limits::kLayerCells)
          fault("has more than " + std::to_string(limits::kLayerCells) + " cells");
        L.offset_x = lx, L.offset_y = ly;
        L.cell_width = w.tile_width, L.cell_height = w.tile_height;
        const json& data = need(layer, "data");
        if (!data.is_array()) fault("tile data must be saved as CSV (not base64)");
        // tiles_to_instances() indexes gids by row and column without a bounds test, so the length
        // must match exactly.
        if (data.size() != cells)
          fault("holds " + std::to_string(data.size()) + " cells, expected " +
                std::to_string(cells));
        L.gids.reserve(cells);
        for (const auto& g : data) L.gids.push_back(tile_id(g));
        L.depth = whole_prop(props, "depth", default_depth(w, type), limits::kDepth);
        L.alpha = number(layer, "opacity", 1, 0, 1);
        L.front_alpha = num(props, "front_opacity", 0, 0, 1);
        L.front_depth = whole_prop(props, "front_depth", L.front_depth, limits::kDepth);
        // Must come before the layer is moved into the room. A hidden layer makes its instances
        // too, as visible isn't looked at here.
        tiles_to_instances(L, w.room, w.file);
        w.room.tile_layers.push_back(std::move(L));
      } else if (type == "imagelayer") {
        BackgroundDef b;
        b.name = name;
        b.visible = visible;
        b.sprite = picture(layer, w.files);
        b.x = lx, b.y = ly;
        b.htiled = flag(layer, "repeatx", false), b.vtiled = flag(layer, "repeaty", false);
        b.alpha = number(layer, "opacity", 1, 0, 1);
        b.hspeed = num(props, "hspeed", 0, -limits::kCoordinate, limits::kCoordinate);
        b.vspeed = num(props, "vspeed", 0, -limits::kCoordinate, limits::kCoordinate);
        b.depth = whole_prop(props, "depth", default_depth(w, type), limits::kDepth);
        w.room.backgrounds.push_back(std::move(b));
      } else if (type == "objectgroup") {
        // Set even for an empty object layer; tile layers after this one get default depths from
        // -1000 instead of 1000.
        w.seen_objects = true;
        // Passed on only when the map sets it, so objects don't inherit a computed default depth
        // as tile layers do.
        const bool layer_depth = props.count("depth") > 0;
        const int depth = layer_depth ? whole_prop(props, "depth", 0, limits::kDepth) : 0;
        for (const auto& o : list(layer, "objects", limits::kObjects, "objects")) {
          try {
            read_object(o, w, lx, ly, layer_depth, depth);
          } catch (const Fault& f) {
            throw Fault{object_where(w, o) + ": " + f.text};
          }
        }
      } else {
        fault("unknown layer type " + type);
      }
    } catch (const Fault& f) {
      // Text that already starts with the file name was given its place by an object or an inner
      // layer, and passes unchanged; otherwise this layer's name is put in front.
      throw Fault{f.text.rfind(w.file, 0) == 0 ? f.text : where + ": " + f.text};
    }
  }
}

// Counts the layers that are not groups, refusing maps with too many layers or
// groups nested too deep before any of them is read.
int count_layers(const json& layers, int depth, int& all) {
  if (depth > limits::kGroupDepth)
    fault("groups are nested more than " + std::to_string(limits::kGroupDepth) + " deep");
  int n = 0;
  for (const auto& l : layers) {
    if (++all > limits::kLayers)
      fault("has more than " + std::to_string(limits::kLayers) + " layers");
    const json* type = member(l, "type");
    if (type && *type == "group")
      n += count_layers(list(l, "layers", limits::kLayers, "layers"), depth + 1, all);
    else
      ++n;
  }
  return n;
}

}  // namespace

// Returns false with error set on failure. By then out may be partly filled, so the caller must
// discard it, as load_file() does.
bool parse_tiled_map(const std::string& text_in, const std::string& file, const MapFiles* files_in,
                     RoomDef& out, std::string& error) {
  // Used when the caller gives no MapFiles: the map may then name files in its own folder only.
  const MapFiles own(file, {});
  const MapFiles& files = files_in ? *files_in : own;
  json doc;
  std::string why;
  std::size_t line = 0;
  if (!read_json(text_in, {limits::kJsonDepth, limits::kJsonValues}, doc, why, line)) {
    error = file + (line ? ":" + std::to_string(line) : std::string()) + ": " + why;
    return false;
  }
  try {
    if (!doc.is_object() || !doc.contains("layers") || !doc.contains("width"))
      fault("not a Tiled map (no layers or size)");
    if (flag(doc, "infinite", false))
      fault("infinite maps are not supported; untick Infinite in Tiled");
    out = RoomDef{};
    out.file = file;
    out.name = fs::path(file).stem().string();
    const int tw = whole(doc, "tilewidth", 16, 1, limits::kTileSize);
    const int th = whole(doc, "tileheight", 16, 1, limits::kTileSize);
    const int cols = whole(doc, "width", 0, 1, limits::kMapTiles);
    const int rows = whole(doc, "height", 0, 1, limits::kMapTiles);
    // A missing height gives rows = 0, since fallbacks skip the range test; it is caught here,
    // while width was tested above.
    if (!member(doc, "height")) fault("not a Tiled map (no layers or size)");
    // Computed as double so that large sizes can't overflow before they are compared; the casts to
    // int below come after the limits have been checked.
    const double pw = static_cast<double>(cols) * tw, ph = static_cast<double>(rows) * th;
    if (pw > limits::kRoomPixels || ph > limits::kRoomPixels || pw * ph > limits::kRoomArea)
      fault("the room is " + show(pw) + " x " + show(ph) + " pixels; at most " +
            std::to_string(limits::kRoomPixels) + " on a side and " + show(limits::kRoomArea) +
            " in all");
    out.width = static_cast<int>(pw);
    out.height = static_cast<int>(ph);
    out.properties = read_properties(doc);
    const std::string name = text_prop(out.properties, "name");
    if (name.size() > limits::kNameBytes) fault("property name is too long for a room name");
    // The "name" property replaces the name taken from the file. RoomLibrary::add() treats rooms
    // with equal names as the same room.
    if (!name.empty()) out.name = name;
    // The default of -1 keeps a map without this property out of the next and previous sequence.
    out.order = whole_prop(out.properties, "order", -1, limits::kRoomOrder);
    out.speed = num(out.properties, "speed", 60, -1e300, 1e300);
    if (out.speed <= 0 || out.speed > limits::kRoomSpeed)
      fault("property speed must be between 1 and 1000");
    if (member(doc, "backgroundcolor")) out.background = parse_color(text(doc, "backgroundcolor"));
    for (const auto& ts : list(doc, "tilesets", limits::kTilesets, "tilesets")) {
      need(ts, "firstgid");
      const auto firstgid = static_cast<std::uint32_t>(whole(ts, "firstgid", 1, 1, kTileIdMask));
      TilesetDef def;
      if (member(ts, "source")) {
        const std::string src = text(ts, "source", limits::kTextBytes);
        std::string body;
        if (!files.read(src, body, why)) fault("tileset " + src + ": " + why);
        json tj;
        if (!read_json(body, {limits::kJsonDepth, limits::kJsonValues}, tj, why, line))
          fault("tileset " + src + (line ? ":" + std::to_string(line) : std::string()) + ": " +
                why + " (save it as .tsj)");
        try {
          read_tileset(tj, firstgid, files, def);
        } catch (const Fault& f) {
          fault("tileset " + src + ": " + f.text);
        }
      } else {
        read_tileset(ts, firstgid, files, def);
      }
      out.tilesets.push_back(std::move(def));
    }
    // The tile lookups in tiles_to_instances() and read_object() rely on ascending firstgid, and
    // the file need not list them so. This has to happen before any layer is read.
    std::sort(out.tilesets.begin(), out.tilesets.end(),
              [](const TilesetDef& a, const TilesetDef& b) { return a.firstgid < b.firstgid; });
    LayerWalk walk{file, files, out};
    walk.tile_width = tw, walk.tile_height = th;
    const json& layers = list(doc, "layers", limits::kLayers, "layers");
    int all = 0;
    // Runs over the whole tree first, because a default depth depends on how many layers lie
    // above.
    walk.total = count_layers(layers, 0, all);
    read_layers(layers, walk, 0, 0);
  } catch (const Fault& f) {
    // Adds the file name unless a layer or object has already put it there, so it doesn't appear
    // twice.
    error = f.text.rfind(file, 0) == 0 ? f.text : file + ": " + f.text;
    return false;
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
