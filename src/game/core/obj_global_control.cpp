#include "game/core/obj_global_control.hpp"

#include <string>

#include "game/audio/obj_music.hpp"
#include "game/core/display.hpp"
#include "game/core/transitions.hpp"
#include "game/core/window_options.hpp"
#include "game/player/obj_player.hpp"
#include "game/save/save.hpp"

namespace gemlash {

namespace {
constexpr double kBaseWidth = 384, kBaseHeight = 216;

std::string number_text(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

obj_global_control::obj_global_control() { persistent = true; }

void obj_global_control::create() {
  // Start values: the globals' own initialisers, boss_health before the five
  // boss healths that copy it.
  const Globals build = global;  // the build's choices are kept
  global = Globals{};
  global.mobile = build.mobile;
  global.publisher_url = build.publisher_url;
  global.jelly_health = global.spiko_health = global.cactus_health = global.jack_health =
      global.mage_health = global.boss_health;
  if (!engine::instance_exists<obj_music>()) instance_create_depth<obj_music>(x, y, depth);

  // Display set-up.
  const engine::Size disp = game().platform().display_size();
  const DisplaySetup d = compute_display_setup(kBaseWidth, kBaseHeight, disp.width, disp.height);
  game().debug_message("Device AR: " + number_text(d.device_ratio));
  game().debug_message("Game AR: " + number_text(d.game_ratio));
  global.game_width = d.game_width, global.game_height = d.game_height;
  global.game_scale = d.game_scale;
  game().set_gui_size(d.gui_width, d.gui_height);
  game().view().width = d.game_width, game().view().height = d.game_height;
  game().set_world_size(d.game_width, d.game_height);
  game().platform().set_window_size(static_cast<int>(d.window_width),
                                    static_cast<int>(d.window_height));
  game().platform().set_window_position(static_cast<int>(d.window_x), static_cast<int>(d.window_y));
}

// The window comes back as the player left it, full screen or a window of
// the chosen scale. On a first run, with nothing chosen yet, it stays the
// window the display set-up made, and the options say so.
void obj_global_control::game_start() {
  const double display_scale = global.game_scale;
  LoadOptions();
  if (!OptionSaved("scale")) global.game_scale = display_scale;
  if (!OptionSaved("fullscreen")) global.fullscreen = 0;
  if (global.fullscreen == 1)
    apply_fullscreen();
  else if (OptionSaved("scale"))
    apply_window_scale();
}

void obj_global_control::room_start() {
  ++global.view;
  engine::View& v = game().view();
  v.x = 0, v.y = 0, v.width = kBaseWidth, v.height = kBaseHeight;
  global.viewX = 0, global.viewY = 0;
  global.viewWidth = v.width, global.viewHeight = v.height;
  v.width = global.game_width, v.height = global.game_height;
  if (obj_player* hero = engine::instance_first<obj_player>()) {
    global.snap_camera = 1;
    hero->playerCamera();
    global.snap_camera = 0;
  }
}

void obj_global_control::late_step() {
  game().view().x = global.viewX;
  game().view().y = global.viewY;
  if (game().room_name() == "rm_preload") {
    if (global.mobile == 1)
      game().room_goto("rm_splash_screen");
    else
      game().room_goto_next();
  }
}

void obj_global_control::game_end() { SaveFile(); }

void obj_global_control::key_press(engine::Key key) {
  // Alt+Enter and F11 switch full screen anywhere, as on any desktop game;
  // the choice is kept at once.
  const bool alt = game().input().key(engine::Key::alt);
  if (key == engine::Key::f11 || (key == engine::Key::enter && alt)) {
    toggle_fullscreen();
    SaveOptions();
  }
  if (global.debug != 1) return;
  if (key == engine::Key::n) {
    if (game().room_next(game().room()) >= 0 && !engine::instance_exists<obj_fade>())
      instance_create<obj_fade>(x, y);
  } else if (key == engine::Key::escape) {
    game().end_game();
  }
}

}  // namespace gemlash
