/*
 * Presents the save menus' fields to a visitor, each under a fixed name. The three slots share one
 * struct, so their names come from a table that runs parallel to it.
 */
#include "game/save/slot_fields.hpp"

namespace gemlash {

void FileSelectFields::list_fields(engine::FieldVisitor& v) {
  // Written out in full so that every name can be searched for.
  static constexpr const char* kNames[3][8] = {
      {"file_1_gems", "file_1_lives", "file_1_intro_cutscene", "file_1_ending_cutscene",
       "file_1_forest", "file_1_desert", "file_1_snow", "file_1_castle"},
      {"file_2_gems", "file_2_lives", "file_2_intro_cutscene", "file_2_ending_cutscene",
       "file_2_forest", "file_2_desert", "file_2_snow", "file_2_castle"},
      {"file_3_gems", "file_3_lives", "file_3_intro_cutscene", "file_3_ending_cutscene",
       "file_3_forest", "file_3_desert", "file_3_snow", "file_3_castle"},
  };
  // Row n of kNames belongs to slot[n]: kNames[1][4], file_2_forest, goes with slot[1].forest.
  for (int n = 0; n < 3; ++n) {
    SlotSummary& s = slot[n];
    // The order must match the columns of kNames. All eight are doubles, so a swapped pair would
    // still compile and show values under the wrong names.
    double* values[8] = {&s.gems,   &s.lives,  &s.intro_cutscene, &s.ending_cutscene,
                         &s.forest, &s.desert, &s.snow,           &s.castle};
    for (int f = 0; f < 8; ++f) v(kNames[n][f], *values[f]);
  }
}

void WorldFlags::list_fields(engine::FieldVisitor& v) {
  v("beach_unlocked", beach_unlocked);
  v("forest_unlocked", forest_unlocked);
  v("desert_unlocked", desert_unlocked);
  v("snow_unlocked", snow_unlocked);
  v("castle_unlocked", castle_unlocked);
}

}  // namespace gemlash
