/*
 * Looks up a sound by name, checking for an empty store first.
 */
#include "game/core/sound_names.hpp"

namespace gemlash {

engine::Sound sound_named(std::string_view name) {
  if (engine::Assets::get().sounds().empty()) return {};
  return engine::sound(name);
}

}  // namespace gemlash
