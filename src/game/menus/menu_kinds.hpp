#pragma once
// The menus' kinds, registered with the game's other kinds.

namespace gemlash {

void register_menu_kinds();

}  // namespace gemlash
