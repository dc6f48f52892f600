#include <cmath>

#include "game/core/globals.hpp"
#include "game/save/save.hpp"
#include "game/save/stored_value.hpp"

namespace gemlash {

void SaveOptions() {
  const Globals& g = global_state();
  engine::IniFile ini(data_file_path(g.options_file_name));
  const std::string& s = g.options_file_name;  // the section is named after the file
  write_value(ini, s, kMusicToggle, g.music_on);
  write_value(ini, s, kMusicVolume, g.music_volume);
  write_value(ini, s, kSoundToggle, g.sfx_on);
  write_value(ini, s, kSoundVolume, g.sfx_volume);
  write_value(ini, s, kLeftHanded, g.left_handed);
  write_value(ini, s, kFullscreen, g.fullscreen);
  write_value(ini, s, kScale, g.game_scale);
  ini.save();
}

void LoadOptions() {
  Globals& g = global_state();
  const engine::IniFile ini(data_file_path(g.options_file_name));
  const std::string& s = g.options_file_name;
  g.music_on = read_value(ini, s, kMusicToggle);
  g.music_volume = read_value(ini, s, kMusicVolume);
  g.sfx_on = read_value(ini, s, kSoundToggle);
  g.sfx_volume = read_value(ini, s, kSoundVolume);
  g.left_handed = read_value(ini, s, kLeftHanded);
  g.fullscreen = read_value(ini, s, kFullscreen);
  g.game_scale = read_value(ini, s, kScale);
}

bool OptionSaved(const char* key) {
  const Globals& g = global_state();
  const engine::IniFile ini(data_file_path(g.options_file_name));
  return !std::isnan(ini.get(g.options_file_name, key, std::nan("")));
}

}  // namespace gemlash
