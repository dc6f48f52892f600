// The room reader on any bytes, read as a map beside the game's own rooms, so
// that a tileset named relative to it is found and read as in the game.
#include <cstdint>
#include <string>

#include "engine/limits.hpp"
#include "engine/room.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace limits = engine::limits;
  static const std::string file = GEMLASH_SOURCE_DIR "/rooms/fuzz.tmj";
  static const engine::MapFiles files(file, {GEMLASH_SOURCE_DIR "/assets"});
  engine::RoomDef room;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!engine::parse_tiled_map(text, file, &files, room, error)) {
    fuzz::require_one_line_naming(error, file);
    return 0;
  }
  fuzz::require(room.width >= 1 && room.width <= limits::kRoomPixels, "room width in range");
  fuzz::require(room.height >= 1 && room.height <= limits::kRoomPixels, "room height in range");
  fuzz::require(room.instances.size() <= static_cast<std::size_t>(limits::kRoomInstances),
                "instances within the limit");
  for (const auto& layer : room.tile_layers)
    fuzz::require(layer.gids.size() == static_cast<std::size_t>(layer.width) * layer.height,
                  "a tile layer holds its cells");
  return 0;
}
