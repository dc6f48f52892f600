#pragma once
// Reading JSON that comes from outside (rooms, tilesets) within limits: the
// nesting and the number of values are checked while the text is read, before
// anything bigger is built, and every fault says on which line it lies.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  int depth;           // objects and arrays inside each other
  std::size_t values;  // values of any kind, containers included
};

// Parses text into out. On a fault returns false with what was wrong and the
// line it lies on (0 when the fault has no line, such as too many values).
bool read_json(const std::string& text, const JsonLimits& limits, nlohmann::json& out,
               std::string& why, std::size_t& line);

}  // namespace engine
