#pragma once
// PNG reading and writing through libpng: the art build needs no display or
// SDL, and writes the same bytes for the same pixels.
#include <optional>
#include <string>

#include "pixels.hpp"

namespace art {

std::optional<Pixels> read_png(const std::string& path, std::string& error);

// Writes 8-bit RGBA. Leaves the file alone when it already holds these exact
// bytes, so tools watching it (the map editor) see no change.
bool write_png(const Pixels& pixels, const std::string& path, std::string& error);

}  // namespace art
