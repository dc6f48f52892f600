#pragma once
// The game's global state. Every global of the design, with the value the
// controller gives it at its creation (obj_global_control::create).
#include <string>

#include "engine/game.hpp"

namespace gemlash {

struct Globals : engine::GlobalState {
  // Flags and gates
  int debug = 0;   // no code sets it: debug keys only in a debug build
  int mobile = 0;  // 1: the touch build (--touch)
  int frozen = 0;  // holds the hero still; see the design of the two gates
  int pause = 0;   // 1 while the pause menu is open
  int snap_camera = 0;

  // View and display
  int view = 0;  // the current room's camera (a new one each room start)
  double viewX = 0, viewY = 0;
  double viewWidth = 384, viewHeight = 216;
  double game_width = 384, game_height = 216;
  double game_scale = 3;

  // Options
  double fullscreen = 1;
  double music_on = 1, sfx_on = 1;
  double music_volume = 1, sfx_volume = 1;
  double left_handed = 0;

  // The current slot
  double gems = 0;
  double oneups = 5;
  double life = 0;  // set to 5 by the heads-up display
  int file = 0;
  std::string save_file_name = "saves.ini";
  std::string options_file_name = "options.ini";
  double intro = 0;
  double ending = 0;

  // Bosses
  double boss_health = 20;
  double jelly_health = 20, spiko_health = 20, cactus_health = 20, jack_health = 20,
         mage_health = 20;

  // Set by the Parts that own them
  int left_room = 0;
  int room_to_go = 0;  // cleared by the heads-up display's creation
  int keyPausePressed = 0;
  int spawn_spiko_rock = 0;
  int whomp_1 = 0, whomp_2 = 0;

  // A setting the build ships, not an option of the player's: the address the
  // touch title menu's publisher button opens (an http or https address; empty
  // in a build without one).
  std::string publisher_url;

  void visit_fields(engine::FieldVisitor& v) override;
};

// The globals of the running game.
Globals& global_state();

}  // namespace gemlash
