#pragma once
// What the game accepts from the files a player hands it: rooms (Tiled maps and
// their tilesets), replays, input scripts and the save files. Every limit lies
// far above anything a real room or run needs, and each is checked before
// anything of that size is allocated, so a faulty or hostile file is refused
// with a clear message instead of exhausting memory or time.
// docs/ROBUSTNESS.md lists them with their reasons.
#include <cstddef>
#include <cstdint>

namespace engine::limits {

// ---- files ----
inline constexpr std::size_t kMapBytes = 32u << 20;     // a room's .tmj
inline constexpr std::size_t kTilesetBytes = 4u << 20;  // an external .tsj
inline constexpr std::size_t kScriptBytes = 16u << 20;  // a replay or an input script

// ---- JSON, for maps and tilesets ----
inline constexpr int kJsonDepth = 64;                 // nesting of objects and arrays
inline constexpr std::size_t kJsonValues = 4u << 20;  // values in one file

// ---- rooms ----
inline constexpr int kMapTiles = 65536;               // map width or height, in tiles
inline constexpr int kTileSize = 1024;                // tile width or height, in pixels
inline constexpr int kRoomPixels = 1 << 20;           // room width or height, in pixels
inline constexpr double kRoomArea = 4294967296.0;     // width x height, in pixels (2^32)
inline constexpr std::size_t kLayerCells = 4u << 20;  // cells of one tile layer
inline constexpr int kLayers = 1000;                  // layers of every type, groups included
inline constexpr int kGroupDepth = 16;                // groups inside groups
inline constexpr int kTilesets = 256;
inline constexpr int kTilesetTiles = 65536;    // tiles of one tileset
inline constexpr int kAnimationFrames = 4096;  // frames of one tile's animation
inline constexpr double kFrameMs = 3600000;    // one animation frame, in milliseconds
inline constexpr int kObjects = 20000;         // objects of the object layers
inline constexpr int kRoomInstances = 100000;  // objects plus terrain made from tiles
inline constexpr int kPathPoints = 10000;      // points of one polyline or polygon
inline constexpr int kProperties = 256;  // custom properties of one map, layer, object or tile
inline constexpr std::size_t kNameBytes = 256;   // names: kinds, layers, objects, properties
inline constexpr std::size_t kTextBytes = 4096;  // text property values, file names
inline constexpr double kCoordinate =
    2097152.0;  // |x|, |y| and offsets, in pixels (2 x kRoomPixels)
inline constexpr double kObjectSize = 1048576.0;  // object width or height, in pixels
inline constexpr double kScale = 65536.0;         // |xscale|, |yscale| set by a room
inline constexpr double kDepth = 1e9;             // |depth|
inline constexpr double kRoomOrder = 1e6;         // |order|
inline constexpr double kRoomSpeed = 1000;        // steps per second
inline constexpr double kFieldNumber = 1e9;       // |a number a room sets on a field|

// ---- runs: replays, input scripts, --steps ----
inline constexpr long long kRunSteps = 100000000;   // about 19 days of play at 60 steps per second
inline constexpr int kDisplaySide = 100000;         // display width or height, in pixels
inline constexpr double kTouchCoordinate = 100000;  // touch positions, in GUI pixels

// ---- INI files (saves.ini, options.ini) ----
inline constexpr std::size_t kIniBytes = 1u << 20;
inline constexpr std::size_t kIniNameBytes = 128;  // section and key names

}  // namespace engine::limits
