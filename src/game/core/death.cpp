#include "game/core/death.hpp"

#include "game/core/transitions.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/save/save.hpp"

namespace gemlash {

// ---------------------------------------------------------------- restart

void obj_death_control::create() { global.left_room = 1; }

void obj_death_control::draw_gui() {
  a = step_opacity(a, fade * kSpeed);
  if (a == 1) {
    // The room is built afresh at the end of this step and runs under the
    // clearing black; the display and its counters are carried over.
    game().room_restart();
    fade = -1;
    global.life = kRefill;
    for (ui_player_control* hud : game().all<ui_player_control>()) hud->set_death_alarm = 1;
  }
  if (a == 0 && fade == -1) instance_destroy();
  cover_gui(game(), a);
}

// ---------------------------------------------------------------- game over

obj_game_over_transition::obj_game_over_transition() {
  persistent = true;
  depth = kDepth;
}

void obj_game_over_transition::create() {
  global.left_room = 1;
  depth = kDepth;
}

void obj_game_over_transition::draw_gui() {
  a = step_opacity(a, fade * kSpeed);
  if (a == 1) {
    game().room_goto("rm_map");
    fade = -1;
    global.life = kRefill;
    global.oneups = kRefill;
    SaveFile();
    for (ui_player_control* hud : game().all<ui_player_control>()) hud->set_death_alarm = 1;
    remove_heads_up_display(game());
  }
  if (a == 0 && fade == -1) instance_destroy();
  cover_gui(game(), a);
}

}  // namespace gemlash
