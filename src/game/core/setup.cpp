/*
 * Assembles a runnable game: the kind registry is filled first, then an engine::Game is made and
 * handed a fresh Globals. The Globals must be in place before instances are created, because the
 * Object constructor fetches them through global_state(), which throws if the game has none. The
 * two settings a build chooses, touch and the publisher address, are written straight into that
 * Globals, where the controller's create() finds them.
 */
#include "game/core/setup.hpp"

#include "game/audio/obj_music.hpp"
#include "game/bosses/boss_frame.hpp"
#include "game/camera/obj_screenshake.hpp"
#include "game/camera/sections.hpp"
#include "game/core/death.hpp"
#include "game/core/globals.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/core/obj_portal.hpp"
#include "game/core/transitions.hpp"
#include "game/enemies/cacti_spike.hpp"
#include "game/enemies/effects.hpp"
#include "game/enemies/enemy_parents.hpp"
#include "game/enemies/hazards.hpp"
#include "game/enemies/hermit.hpp"
#include "game/enemies/jumpers.hpp"
#include "game/enemies/shooters.hpp"
#include "game/enemies/swimmers.hpp"
#include "game/enemies/walkers.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/level/carriers.hpp"
#include "game/level/decoration.hpp"
#include "game/level/terrain.hpp"
#include "game/menus/menu_kinds.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/pickups/obj_orb.hpp"
#include "game/pickups/obj_potion.hpp"
#include "game/player/obj_player.hpp"
#include "game/presentation/cinematics.hpp"
#include "game/presentation/parallax.hpp"
#include "game/presentation/snow.hpp"
#include "game/touch/touch_menu_widgets.hpp"
#include "game/touch/virtual_buttons.hpp"

namespace gemlash {

// A new kind needs an add here or in its subsystem's register function; a KindByName for a kind
// left out stays at kNoKind.
void register_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_global_control>();
  k.add<sys_transition>();
  k.add<sys_map_transition>();
  k.add<sys_ending_transition>();
  k.add<obj_fade>();
  k.add<obj_custom_room_transition>();
  k.add<obj_portal>();
  k.add<obj_death_control>();
  k.add<obj_game_over_transition>();
  register_terrain_kinds();
  register_carrier_kinds();
  register_decoration_kinds();
  k.add<objSectionBorderLeft>();
  k.add<objSectionBorderRight>();
  k.add<objSectionBorderTop>();
  k.add<objSectionBorderBottom>();
  k.add<objSectionArrowLeft>();
  k.add<objSectionArrowRight>();
  k.add<objSectionArrowDown>();
  k.add<objSectionArrowUp>();
  k.add<obj_screenshake>();
  k.add<oParEntity>();
  k.add<obj_enemy_parent>();
  k.add<obj_bounceoff>();
  k.add<obj_skeleton>();
  register_effect_kinds();
  register_walker_kinds();
  register_hermit_kinds();
  register_shooter_kinds();
  register_swimmer_kinds();
  register_jumper_kinds();
  register_hazard_kinds();
  k.add<obj_cacti_spike>();
  register_boss_kinds();
  register_player_kinds();
  register_touch_kinds();
  k.add<obj_gem>();
  k.add<obj_potion>();
  k.add<obj_orb>();
  k.add<ui_player_control>();
  k.add<obj_ui_gem_counter>();
  k.add<obj_ui_lives_counter>();
  k.add<obj_ui_gem_counter_mobile>();
  k.add<obj_ui_lives_counter_mobile>();
  register_audio_kinds();
  register_touch_menu_kinds();
  register_menu_kinds();
  register_presentation_kinds();
  register_parallax_kinds();
  register_snow_kinds();
}

// The caller owns the returned game, which in turn takes over the Globals.
std::unique_ptr<engine::Game> make_game(engine::Platform& platform, engine::RoomLibrary& rooms,
                                        const GameOptions& options) {
  register_kinds();
  auto game = std::make_unique<engine::Game>(platform, rooms, options.seed);
  auto globals = std::make_unique<Globals>();
  // The controller's create() later resets the Globals to their defaults and carries over only
  // mobile and publisher_url, so another value set here would be lost unless create() keeps it
  // too.
  globals->mobile = options.touch ? 1 : 0;
  game->set_state(std::move(globals));
  return game;
}

// Expects a game from make_game, whose state is already a Globals, since the cast does not check.
// A later call replaces the earlier address.
void set_publisher_url(engine::Game& game, const std::string& url) {
  static_cast<Globals*>(game.state())->publisher_url = url;
}

}  // namespace gemlash
