#pragma once
// Room sketches: a room written as text, one character per 16 x 16 cell,
// turned into a Tiled map whose tiles are chosen by their neighbours from the
// world's tileset (docs/LEVELS.md has the format and an example).
//
//   world beach                  # the world's tileset and backgrounds
//   order 103                    # optional map properties
//   section 0 0 31 13            # optional: cells of a camera section
//   legend
//   o obj_orb at 8 16            # a kind placed in each cell of the letter
//   P deco palm                  # a decoration of the world
//   map
//   ....o...
//   ..P.....
//   @.......
//   ########
//   end
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sketch {

// What the tool needs to know of a world: read from its tileset source.
struct World {
  std::string tileset;                  // ts_beach: the map refers to tilesets/ts_beach.tsj
  std::string colour;                   // the map's background colour, "#rrggbb"; "" none
  std::map<char, std::string> palette;  // the shared palette: key -> "#rrggbb"
  struct Background {
    std::string sprite;
    int y = 0;  // the picture's top relative to the horizon
    double hspeed = 0;
    bool repeaty = false;
  };
  std::vector<Background> backgrounds;      // far to near
  std::map<std::string, std::string> deco;  // the world's names of its decorations -> roles
  // Roles the world has drawn; variants that are not drawn are never chosen.
  // None: every role counts as drawn (a drop-in picture).
  std::optional<std::set<std::string>> drawn;
};

// Finds a world by its name in a sketch's `world` line; nullopt with a reason.
using WorldLookup = std::function<std::optional<World>(const std::string& name, std::string& why)>;

struct Fault {
  int line = 0, column = 0;  // column 0: the whole line
  std::string message;
};

struct Result {
  nlohmann::ordered_json map;  // empty when there are faults
  std::vector<Fault> faults;
  bool ok() const { return faults.empty(); }
};

Result build_map(const std::string& text, const WorldLookup& worlds);

// The map as text in the layout Tiled itself writes, but with one row of
// cells per line.
std::string map_text(const nlohmann::ordered_json& map);

// "file:line:column: message".
std::string describe(const std::string& file, const Fault& f);

}  // namespace sketch
