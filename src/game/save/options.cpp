/*
 * Copies the option globals to and from one section of the options file. A single table pairs each
 * stored value with the Globals member that holds it, and SaveOptions and LoadOptions walk that
 * same table, so an option added there is both written and read. OptionSaved looks at the file
 * directly and leaves the globals alone.
 */
#include <cmath>

#include "game/core/globals.hpp"
#include "game/save/save.hpp"
#include "game/save/stored_value.hpp"

namespace gemlash {

namespace {

// Every option with the global that holds it, in the order they are written.
struct Option {
  const StoredValue& value;
  double Globals::*global;
};
const Option kOptions[] = {
    {kMusicToggle, &Globals::music_on},   {kMusicVolume, &Globals::music_volume},
    {kSoundToggle, &Globals::sfx_on},     {kSoundVolume, &Globals::sfx_volume},
    {kLeftHanded, &Globals::left_handed}, {kFullscreen, &Globals::fullscreen},
    {kScale, &Globals::game_scale},
};

}  // namespace

void SaveOptions() {
  const Globals& g = global_state();
  engine::IniFile ini(data_file_path(g.options_file_name));
  const std::string& s = g.options_file_name;  // the section is named after the file
  for (const Option& o : kOptions) write_value(ini, s, o.value, g.*o.global);
  ini.save();
}

void LoadOptions() {
  Globals& g = global_state();
  const engine::IniFile ini(data_file_path(g.options_file_name));
  const std::string& s = g.options_file_name;
  // A missing key reads as its fallback, so a first run with no file sets game_scale to 3.
  for (const Option& o : kOptions) g.*o.global = read_value(ini, s, o.value);
}

bool OptionSaved(const char* key) {
  const Globals& g = global_state();
  const engine::IniFile ini(data_file_path(g.options_file_name));
  // Not a number serves as the default because no real entry equals it; read_value would hide a
  // missing key behind its fallback.
  return !std::isnan(ini.get(g.options_file_name, key, std::nan("")));
}

}  // namespace gemlash
