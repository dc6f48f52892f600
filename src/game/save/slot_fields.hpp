#pragma once
// The fields the two loaders fill on their caller: the file-select menu's
// summary of the three slots and the world map's five world flags. A menu
// kind holds one of these and lists it from its visit_fields, so dumps and
// traces show the fields under their own names.
#include "engine/fields.hpp"

namespace gemlash {

// One slot as saves.ini holds it, already in range.
struct SlotSummary {
  double gems = 0, lives = 5, intro_cutscene = 0, ending_cutscene = 0;
  double forest = 0, desert = 0, snow = 0, castle = 0;
};

struct FileSelectFields {
  SlotSummary slot[3];  // slot[0] is file 1
  // file_1_gems, file_1_lives, file_1_intro_cutscene, file_1_ending_cutscene,
  // file_1_forest, file_1_desert, file_1_snow, file_1_castle, then file_2_...
  // and file_3_...
  void list_fields(engine::FieldVisitor& v);
};

// The map's own start values are all 1: every world is open without a slot.
struct WorldFlags {
  double beach_unlocked = 1, forest_unlocked = 1, desert_unlocked = 1, snow_unlocked = 1,
         castle_unlocked = 1;
  void list_fields(engine::FieldVisitor& v);
};

}  // namespace gemlash
