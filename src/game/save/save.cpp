#include "game/save/save.hpp"

#include "engine/ini.hpp"

namespace gemlash {

namespace {

std::string path_of(const std::string& name) {
  return engine::Game::current().platform().data_dir() + "/" + name;
}

bool slot_ok(int file) { return file >= 1 && file <= 3; }
std::string section_of(int file) { return "file" + std::to_string(file); }

}  // namespace

void SaveFile() {
  Globals& g = global_state();
  if (!slot_ok(g.file)) return;
  engine::IniFile ini(path_of(g.save_file_name));
  const std::string s = section_of(g.file);
  ini.set(s, "gems", g.gems);
  ini.set(s, "lives", g.oneups);
  ini.set(s, "intro", g.intro);
  ini.set(s, "ending", g.ending);
  ini.save();
}

void SaveLevelUnlock(int world) {
  Globals& g = global_state();
  static const char* kKeys[] = {nullptr, "forest", "desert", "snow", "castle"};
  if (!slot_ok(g.file) || world < 1 || world > 4) return;
  engine::IniFile ini(path_of(g.save_file_name));
  ini.set(section_of(g.file), kKeys[world], 1);
  ini.save();
}

void DeleteFile() {
  Globals& g = global_state();
  if (!slot_ok(g.file)) return;
  engine::IniFile ini(path_of(g.save_file_name));
  ini.remove_section(section_of(g.file));
  ini.save();
}

void LoadFileSelect(FileSelectFields& caller) {
  Globals& g = global_state();
  engine::IniFile ini(path_of(g.save_file_name));
  for (int n = 1; n <= 3; ++n) {
    const std::string s = section_of(n);
    SlotSummary& f = caller.slot[n - 1];
    f.gems = ini.get(s, "gems", 0);
    f.lives = ini.get(s, "lives", 5);
    f.intro_cutscene = ini.get(s, "intro", 0);
    f.ending_cutscene = ini.get(s, "ending", 0);
    f.forest = ini.get(s, "forest", 0);
    f.desert = ini.get(s, "desert", 0);
    f.snow = ini.get(s, "snow", 0);
    f.castle = ini.get(s, "castle", 0);
  }
}

void LoadWorldMap(WorldFlags& caller) {
  Globals& g = global_state();
  if (!slot_ok(g.file)) return;
  engine::IniFile ini(path_of(g.save_file_name));
  const std::string s = section_of(g.file);
  caller.beach_unlocked = 1;
  caller.forest_unlocked = ini.get(s, "forest", 0);
  caller.desert_unlocked = ini.get(s, "desert", 0);
  caller.snow_unlocked = ini.get(s, "snow", 0);
  caller.castle_unlocked = ini.get(s, "castle", 0);
}

void SaveOptions() {
  Globals& g = global_state();
  engine::IniFile ini(path_of(g.options_file_name));
  const std::string s = g.options_file_name;
  ini.set(s, "music_toggle", g.music_on);
  ini.set(s, "music_volume", g.music_volume);
  ini.set(s, "sound_toggle", g.sfx_on);
  ini.set(s, "sound_volume", g.sfx_volume);
  ini.set(s, "left_handed", g.left_handed);
  ini.set(s, "fullscreen", g.fullscreen);
  ini.set(s, "scale", g.game_scale);
  ini.save();
}

void LoadOptions() {
  Globals& g = global_state();
  engine::IniFile ini(path_of(g.options_file_name));
  const std::string s = g.options_file_name;
  g.music_on = ini.get(s, "music_toggle", 1);
  g.music_volume = ini.get(s, "music_volume", 1);
  g.sfx_on = ini.get(s, "sound_toggle", 1);
  g.sfx_volume = ini.get(s, "sound_volume", 1);
  g.left_handed = ini.get(s, "left_handed", 0);
  g.fullscreen = ini.get(s, "fullscreen", 1);
  g.game_scale = ini.get(s, "scale", 3);
}

}  // namespace gemlash
