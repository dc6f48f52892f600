#pragma once
// Room data: what a room file (a Tiled map) or a test fixture describes, and
// the live layers of the current room.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/path.hpp"
#include "engine/types.hpp"

namespace engine {

class Game;

using PropertyValue = std::variant<double, bool, std::string>;
using Properties = std::map<std::string, PropertyValue>;

struct InstanceDef {
  std::string kind;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  bool has_depth = false;
  int depth = 0;
  // Tiled rectangle: the instance is scaled to cover it (origin top-left).
  bool has_size = false;
  double width = 0, height = 0;
  std::string sprite;     // made with this sprite instead of its kind's ("" the kind's)
  Properties properties;  // per-instance room settings, by field name
  std::string where;      // "file: object 12" for messages
};

// One frame of a tile's animation: the tile shown and for how long.
struct TileFrame {
  int tile = 0;
  double ms = 0;
};

struct TilesetDef {
  std::string name;
  std::uint32_t firstgid = 1;
  std::string image;  // sprite holding the whole tileset picture
  int tile_width = 16, tile_height = 16, columns = 1, count = 0;
  std::map<int, std::string> tile_kinds;  // tile index -> kind its cells create
  // tile index -> the frames it plays (Tiled's per-tile animation)
  std::map<int, std::vector<TileFrame>> animations;
};

// Tiled's flip flags on a global tile id.
inline constexpr std::uint32_t kTileFlipH = 0x80000000u, kTileFlipV = 0x40000000u,
                               kTileFlipD = 0x20000000u, kTileIdMask = 0x1FFFFFFFu;

struct TileLayerDef {
  std::string name;
  int depth = 0;
  bool visible = true;
  double alpha = 1;  // Tiled's layer opacity
  // Drawn a second time at front_depth with this opacity (0: not at all):
  // water that the hero swims in shows over the hero as well as behind it.
  double front_alpha = 0;
  int front_depth = -5;
  int width = 0, height = 0;  // in cells
  int cell_width = 16, cell_height = 16;
  double offset_x = 0, offset_y = 0;
  std::vector<std::uint32_t> gids;  // global tile ids with flip flags; 0 empty
};

struct BackgroundDef {
  std::string name;
  int depth = 0;
  std::string sprite;
  double x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool htiled = false, vtiled = false, visible = true;
  double alpha = 1;
};

struct RoomDef {
  std::string name;
  std::string file;  // where it came from ("" for rooms built in code)
  int order = -1;    // place in the room order; -1: outside the order
  int width = 384, height = 216;
  double speed = 60;  // steps per second
  Color background = c_black;
  std::vector<InstanceDef> instances;  // created in this order
  std::vector<TilesetDef> tilesets;
  std::vector<TileLayerDef> tile_layers;
  std::vector<BackgroundDef> backgrounds;
  std::vector<Path> paths;
  Properties properties;
  // Extra set-up run after the room's instances are created (tests).
  std::function<void(Game&)> build;
};

// A background layer of the live room; gameplay may move and change it.
struct BackgroundLayer {
  std::string name;
  int depth = 0;
  Sprite sprite;
  double x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool htiled = false, vtiled = false, visible = true;
  double alpha = 1;
  Color blend = c_white;
};

struct TileLayer {
  const TileLayerDef* def = nullptr;
  bool visible = true;
};

// The files a map may reach, named relative to its own folder: tilesets, which
// are read, and pictures, which are only named (the asset store holds them). A
// name must lead into the map's own folder tree or one of the game's folders
// (its rooms and assets); absolute names, and names that climb out of those
// folders, never serve.
class MapFiles {
 public:
  MapFiles(const std::string& map_file, const std::vector<std::string>& game_folders);
  // The path a name stands for; false with why when it leads elsewhere.
  bool resolve(const std::string& name, std::string& path, std::string& why) const;
  // Reads a tileset: a regular file of at most limits::kTilesetBytes, reached
  // without a link out of the allowed folders.
  bool read(const std::string& name, std::string& text, std::string& why) const;

 private:
  std::vector<std::string> roots_;       // the map's folder first, each absolute
  std::vector<std::string> real_roots_;  // the same with links resolved
};

// The library of rooms: loaded from a folder of .tmj maps, or filled in code.
class RoomLibrary {
 public:
  // A folder of the game's own (its built assets) that maps may name files in
  // besides their own folder. A folder of rooms loaded with load_folder, and
  // the asset sources beside it, are such folders already.
  void add_game_folder(const std::string& folder) { game_folders_.push_back(folder); }
  // Adds or replaces a room by name.
  int add(RoomDef def);
  // Loads every *.tmj in the folder. Returns false with a message on the first
  // faulty file (file, and the object or layer).
  bool load_folder(const std::string& dir, std::string& error);
  // Loads one map file (a room of one's own); returns its index or -1.
  int load_file(const std::string& path, std::string& error);

  int find(const std::string& name) const;
  const RoomDef& operator[](int index) const { return rooms_[index]; }
  int size() const { return static_cast<int>(rooms_.size()); }
  // The room order: rooms with order >= 0, by order.
  const std::vector<int>& order() const { return order_; }
  int next(int room) const;
  int previous(int room) const;
  int first() const { return order_.empty() ? -1 : order_.front(); }

 private:
  void rebuild_order();
  std::vector<RoomDef> rooms_;
  std::vector<int> order_;
  std::vector<std::string> game_folders_;
};

// Parses a Tiled map (JSON) within the limits of engine/limits.hpp. On failure
// returns false with a message naming the file and the offending line, object
// or layer. Without files no tileset can be read, and picture names must stay
// in the map's own folder.
bool parse_tiled_map(const std::string& text, const std::string& file, const MapFiles* files,
                     RoomDef& out, std::string& error);

}  // namespace engine
