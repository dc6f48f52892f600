#pragma once
// What the art build adds to a world's tileset: the blob tiles composed from
// the drawn ones, and the Tiled tileset (.tsj) that gives every tile its role,
// its terrain kind and its animation.
#include <nlohmann/json.hpp>

#include "pixels.hpp"
#include "tileset_source.hpp"

namespace art {

// Fills every empty blob tile of both materials from 8 x 8 quarters of the
// drawn ones (the island and the cross); tiles drawn by hand are kept.
void compose_blob_tiles(Pixels& sheet);

// The Tiled tileset of a world's sheet, named after the tileset, whose image
// is <name>.png beside it.
nlohmann::json tiled_tileset(const TilesetSource& tileset);

}  // namespace art
