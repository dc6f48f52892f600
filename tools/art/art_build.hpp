#pragma once
// The whole art build: reads the palette and every sprite, font and tileset
// source, and writes their pictures and art.index.json for the runtime. Nothing
// is written when any source has a fault; every fault is reported.
#include <filesystem>
#include <vector>

#include "diagnostic.hpp"

namespace art {

struct ArtFolders {
  std::filesystem::path source;  // palette.txt, sprites/, fonts/, tilesets/
  std::filesystem::path output;  // the folder the runtime loads
  std::filesystem::path tiled;   // copies of the tileset pictures for the map editor; empty: none
};

struct ArtReport {
  std::vector<Diagnostic> errors;
  int sprites = 0, fonts = 0, tilesets = 0;
};

ArtReport build_art(const ArtFolders& folders);

}  // namespace art
