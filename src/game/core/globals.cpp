/*
 * Lists the globals by name for a field visitor and finds the running game's Globals. Each Object
 * binds its reference through global_state() when constructed, so the state must exist before the
 * first Object and be changed in place, not swapped.
 */
#include "game/core/globals.hpp"

namespace gemlash {

// Nothing collects the fields automatically: a global added to the struct reaches visitors only
// through a line here.
void Globals::visit_fields(engine::FieldVisitor& v) {
  v("debug", debug);
  v("mobile", mobile);
  v("frozen", frozen);
  v("pause", pause);
  v("snap_camera", snap_camera);
  v("view", view);
  v("viewX", viewX);
  v("viewY", viewY);
  v("viewWidth", viewWidth);
  v("viewHeight", viewHeight);
  v("game_width", game_width);
  v("game_height", game_height);
  v("game_scale", game_scale);
  v("fullscreen", fullscreen);
  v("music_on", music_on);
  v("sfx_on", sfx_on);
  v("music_volume", music_volume);
  v("sfx_volume", sfx_volume);
  v("left_handed", left_handed);
  v("gems", gems);
  v("oneups", oneups);
  v("life", life);
  v("file", file);
  v("save_file_name", save_file_name);
  v("options_file_name", options_file_name);
  v("intro", intro);
  v("ending", ending);
  v("boss_health", boss_health);
  v("jelly_health", jelly_health);
  v("spiko_health", spiko_health);
  v("cactus_health", cactus_health);
  v("jack_health", jack_health);
  v("mage_health", mage_health);
  v("left_room", left_room);
  v("room_to_go", room_to_go);
  v("keyPausePressed", keyPausePressed);
  v("spawn_spiko_rock", spawn_spiko_rock);
  v("whomp_1", whomp_1);
  v("whomp_2", whomp_2);
  v("publisher_url", publisher_url);
}

Globals& global_state() {
  // The cast is unchecked, so the installed state must be a Globals; null throws below.
  auto* g = static_cast<Globals*>(engine::Game::current().state());
  if (!g) throw std::logic_error("the game's globals are not set up");
  return *g;
}

}  // namespace gemlash
