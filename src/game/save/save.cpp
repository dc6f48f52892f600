/*
 * Keeps the progress of three slots, one ini section each. The menu path is LoadFileSelect, which
 * fills the summaries, then MakeSlotCurrent, which copies one of them into the globals; from then
 * on the global file decides which section the other calls use. World unlocks have no global here:
 * they are written one at a time and read back by LoadWorldMap.
 */
#include "game/save/save.hpp"

#include <string>

#include "game/core/globals.hpp"
#include "game/save/stored_value.hpp"

namespace gemlash {

namespace {

// Also the bounds check for menu.slot, which is indexed with the slot number less one.
bool is_slot(int file) { return file >= 1 && file <= 3; }
std::string slot_section(int file) { return "file" + std::to_string(file); }
std::string saves_path() { return data_file_path(global_state().save_file_name); }

// Writes one value of the current slot, keeping the rest of the file.
void write_slot_value(const StoredValue& v, double value) {
  const Globals& g = global_state();
  // The existing file is loaded first, so that saving it again keeps the other slots and the other
  // keys of this one.
  engine::IniFile ini(saves_path());
  write_value(ini, slot_section(g.file), v, value);
  ini.save();
}

}  // namespace

void SaveFile() {
  const Globals& g = global_state();
  if (!is_slot(g.file)) return;
  engine::IniFile ini(saves_path());
  const std::string s = slot_section(g.file);
  write_value(ini, s, kGems, g.gems);
  write_value(ini, s, kLives, g.oneups);
  write_value(ini, s, kIntro, g.intro);
  write_value(ini, s, kEnding, g.ending);
  ini.save();
}

void SaveLevelUnlock(int world) {
  static constexpr const StoredValue* kWorlds[] = {&kForest, &kDesert, &kSnow, &kCastle};
  // The world must be tested before it is used as an index: world 1 takes entry 0, kForest, and
  // world 4 takes entry 3, kCastle.
  if (!is_slot(global_state().file) || world < 1 || world > 4) return;
  write_slot_value(*kWorlds[world - 1], 1);
}

void SaveEnding() {
  Globals& g = global_state();
  // Set even without a current slot, so the running game knows of the ending although nothing is
  // written.
  g.ending = 1;
  if (is_slot(g.file)) write_slot_value(kEnding, 1);
}

void DeleteFile() {
  const Globals& g = global_state();
  if (!is_slot(g.file)) return;
  engine::IniFile ini(saves_path());
  if (ini.remove_section(slot_section(g.file))) ini.save();
}

void LoadFileSelect(FileSelectFields& caller) {
  const engine::IniFile ini(saves_path());
  for (int n = 1; n <= 3; ++n) {
    // A slot with no section reads as fallbacks: 0 gems, 5 lives and every world locked.
    const std::string s = slot_section(n);
    SlotSummary& f = caller.slot[n - 1];
    f.gems = read_value(ini, s, kGems);
    f.lives = read_value(ini, s, kLives);
    f.intro_cutscene = read_value(ini, s, kIntro);
    f.ending_cutscene = read_value(ini, s, kEnding);
    f.forest = read_value(ini, s, kForest);
    f.desert = read_value(ini, s, kDesert);
    f.snow = read_value(ini, s, kSnow);
    f.castle = read_value(ini, s, kCastle);
  }
}

void MakeSlotCurrent(const FileSelectFields& menu, int slot) {
  if (!is_slot(slot)) return;
  Globals& g = global_state();
  // Taken from the summary, not from the file, so LoadFileSelect must have filled the menu first;
  // otherwise the slot starts from SlotSummary's defaults.
  const SlotSummary& s = menu.slot[slot - 1];
  g.file = slot;
  g.gems = s.gems;
  g.oneups = s.lives;
  g.intro = s.intro_cutscene;
  g.ending = s.ending_cutscene;
}

void LoadWorldMap(WorldFlags& caller) {
  const Globals& g = global_state();
  if (!is_slot(g.file)) return;
  const engine::IniFile ini(saves_path());
  const std::string s = slot_section(g.file);
  // The beach has no key in the file, so it is opened here rather than read.
  caller.beach_unlocked = 1;
  caller.forest_unlocked = read_value(ini, s, kForest);
  caller.desert_unlocked = read_value(ini, s, kDesert);
  caller.snow_unlocked = read_value(ini, s, kSnow);
  caller.castle_unlocked = read_value(ini, s, kCastle);
}

}  // namespace gemlash
