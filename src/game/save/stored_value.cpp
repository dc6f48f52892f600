/*
 * Every number passes through normalise on its way in and on its way out, and data_file_path
 * decides where the files may be.
 */
#include "game/save/stored_value.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/math.hpp"

namespace gemlash {

// With kMusicVolume, 0.34 becomes 3.4, rounds to 3 and gives 0.3; with kScale, 7 stays 7 and is
// clamped to 4.
double normalise(const StoredValue& v, double value) {
  if (std::isnan(value)) return v.fallback;
  // Divides rather than multiplying by the step, so 3 tenths is exactly 0.3.
  return engine::clamp(engine::round_half_up(value * v.per_unit) / v.per_unit, v.low, v.high);
}

double read_value(const engine::IniFile& ini, const std::string& section, const StoredValue& v) {
  return normalise(v, ini.get(section, v.key, v.fallback));
}

void write_value(engine::IniFile& ini, const std::string& section, const StoredValue& v,
                 double value) {
  ini.set(section, v.key, normalise(v, value));
}

std::string data_file_path(const std::string& name) {
  const std::string dir = engine::Game::current().platform().data_dir();
  if (dir.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return {};
  // back() needs a folder name that is not empty, which the test above ensures.
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace gemlash
