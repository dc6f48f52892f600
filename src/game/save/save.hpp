#pragma once
// The only ways to saves.ini and options.ini, both in the game's data folder
// under the names the globals save_file_name and options_file_name hold. Each
// call opens its file, reads or changes it and closes it again: nothing is
// kept between calls, and every change is on disk when the call returns.
// Values read are brought into the ranges of stored_value.hpp; see
// docs/SAVES.md for the formats.
#include "game/save/slot_fields.hpp"

namespace gemlash {

// The current slot (global file 1 to 3) from the globals gems, oneups, intro
// and ending; its world keys are not touched. Without a slot nothing is opened.
void SaveFile();
// Unlocks a world in the current slot: 1 forest, 2 desert, 3 snow, 4 castle.
// Any other world, or no slot, writes nothing; nothing ever locks a world again.
void SaveLevelUnlock(int world);
// The last boss has fallen: the global ending becomes 1 and the current slot
// keeps it, so a finished slot stays finished from one run to the next.
void SaveEnding();
// Removes the current slot's section; a slot never saved leaves the file as it was.
void DeleteFile();

// All three slots into the menu's summary, whatever the global file holds.
void LoadFileSelect(FileSelectFields& caller);
// Makes slot 1 to 3 current: the global file, and gems, oneups, intro and
// ending from the slot's summary, so no slot inherits another's ending.
void MakeSlotCurrent(const FileSelectFields& menu, int slot);
// With a current slot: the beach open and the other four worlds from the
// slot. Without one the caller's flags stay as they were.
void LoadWorldMap(WorldFlags& caller);

// The seven option globals, to and from the file's one section, named like
// the file itself.
void SaveOptions();
void LoadOptions();
// Whether options.ini holds the key at all: a first run's has none, and then
// the window stays as the display set-up made it.
bool OptionSaved(const char* key);

}  // namespace gemlash
