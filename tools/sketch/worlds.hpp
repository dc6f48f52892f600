#pragma once
// Worlds as the asset sources describe them: the world `beach` is the tileset
// assets/tilesets/ts_beach.tileset, its roles, names, backgrounds and colour.
#include <filesystem>

#include "sketch.hpp"

namespace sketch {

WorldLookup asset_worlds(const std::filesystem::path& assets);

}  // namespace sketch
