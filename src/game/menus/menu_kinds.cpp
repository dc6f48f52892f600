/*
 * Adds the title, file select, world map, pause and level select object types, with the touch
 * variants of the first, second and fourth, to the engine's one registry of kinds.
 */
#include "game/menus/menu_kinds.hpp"

#include "game/menus/file_select.hpp"
#include "game/menus/level_select.hpp"
#include "game/menus/obj_title_screen.hpp"
#include "game/menus/obj_world_map.hpp"
#include "game/menus/pause_menus.hpp"
#include "game/menus/title_menus.hpp"

namespace gemlash {

void register_menu_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_title_screen>();
  k.add<obj_title_menu>();
  k.add<obj_title_menu_mobile>();
  k.add<obj_fileselect_menu>();
  k.add<obj_fileselect_menu_mobile>();
  k.add<obj_world_map>();
  k.add<obj_pause_menu>();
  k.add<obj_pause_menu_mobile>();
  k.add<obj_level_select_screen>();
  k.add<objLevelSelectButton>();
}

}  // namespace gemlash
