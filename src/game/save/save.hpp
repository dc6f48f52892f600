#pragma once
// The only ways to saves.ini and options.ini. Each call opens its file, reads
// or changes it, and has every change on disk when it returns.
#include "game/core/object.hpp"

namespace gemlash {

void SaveFile();
void SaveLevelUnlock(int world);
void DeleteFile();
void SaveOptions();
void LoadOptions();

// Fields the loaders fill on their caller.
struct SlotSummary {
  double gems = 0, lives = 5, intro_cutscene = 0, ending_cutscene = 0;
  double forest = 0, desert = 0, snow = 0, castle = 0;
};
struct FileSelectFields {
  SlotSummary slot[3];
};
struct WorldFlags {
  double beach_unlocked = 1, forest_unlocked = 0, desert_unlocked = 0, snow_unlocked = 0,
         castle_unlocked = 0;
};
void LoadFileSelect(FileSelectFields& caller);
void LoadWorldMap(WorldFlags& caller);

}  // namespace gemlash
