/*
 * Holds the game still around a menu, once for the keyboard and once for touch. Each step a menu
 * reads its input and asks stays_paused, which calls the menu's handler to pause or resume, or
 * lets paused_input run. Pausing copies the last frame, puts the other instances to sleep and sets
 * global.pause; resuming undoes this and writes the options. global.pause is the shared switch: at
 * 0 the menus reset their selections and draw nothing.
 */
#include "game/menus/pause_menus.hpp"

#include <cmath>

#include "game/audio/obj_music.hpp"
#include "game/audio/obj_sound_effect.hpp"
#include "game/core/end_game.hpp"
#include "game/core/kind_by_name.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/core/transitions.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/save/save.hpp"
#include "game/touch/touch_menu_widgets.hpp"

namespace gemlash {

namespace {

const KindByName kVirtualPause("obj_virtual_pause");  // the on-screen pause button resumes too

constexpr double kImageX = 38, kImageY = 22;  // ui_pause_image in the panel
constexpr const char* kMainEntries[] = {"RESUME", "OPTIONS", "TITLE SCREEN", "QUIT"};
constexpr double kTouchButtonX = 268;
// Three rows 36 apart. Exit, back and no share the bottom row, options and yes the middle one,
// which works because their groups are never shown together.
constexpr double kResumeY = 68, kOptionsY = 104, kExitY = 140;
constexpr double kSliderX = 221, kMusicSliderY = 51, kSoundSliderY = 79;
constexpr double kTouchTextY = 35;
constexpr int kWidgetDepth = -100;

// What leave_to_title destroys outright, listed for both the keyboard and the touch counters.
bool is_heads_up_display(const engine::Instance& i) {
  return i.is<ui_player_control>() || i.is<obj_ui_gem_counter>() ||
         i.is<obj_ui_gem_counter_mobile>() || i.is<obj_ui_lives_counter>() ||
         i.is<obj_ui_lives_counter_mobile>();
}

// Copies the last finished frame into the menu's own picture.
void capture_frame(engine::SurfaceId& surf, int width, int height) {
  engine::Game& g = engine::Game::current();
  // A surface from an earlier pause is reused at its old size; width and height count only when
  // one has to be made.
  if (!engine::surface_exists(surf)) surf = engine::surface_create(width, height);
  const engine::SurfaceId frame = g.last_frame_copy();
  // Without a target or a frame nothing is copied, yet the pause goes ahead, since no result is
  // reported.
  if (!engine::surface_exists(surf) || !engine::surface_exists(frame)) return;
  engine::surface_set_target(surf);
  // Clearing removes the previous pause's picture, also where the new frame does not reach: 384 x
  // 216 leaves much of a 512 square untouched.
  engine::draw_clear_alpha(engine::c_black, 0);
  engine::draw_surface(frame, 0, 0);
  engine::surface_reset_target();
}

// The frozen picture over the whole GUI layer: one frame pixel is one world
// pixel, which the window shows as large as the GUI's share of it.
void draw_frozen(engine::SurfaceId surf) {
  engine::Game& g = engine::Game::current();
  // The size check keeps the divisions below from a zero world. A GUI 480 wide over a world 384
  // wide scales the picture by 1.25.
  if (!engine::surface_exists(surf) || g.world_width() <= 0 || g.world_height() <= 0) return;
  engine::draw_surface_ext(surf, 0, 0, g.gui_width() / g.world_width(),
                           g.gui_height() / g.world_height(), engine::c_white, 1);
}

}  // namespace

// ---------------------------------------------------------------- both

void PauseControl::pause_game(Object& menu, const std::vector<engine::Instance*>& own) {
  engine::Game& g = menu.game();
  pause_sound_effects(g);
  // The menu has to be on the list itself: asleep, it could not take the input that resumes.
  std::vector<engine::Instance*> keep = own;
  keep.push_back(&menu);
  if (kVirtualPause.get() != engine::kNoKind)
    for (engine::Instance* b : g.all(kVirtualPause.get())) keep.push_back(b);
  for (engine::Instance* i : g.all(engine::kind_of<obj_global_control>())) keep.push_back(i);
  for (engine::Instance* i : g.all(engine::kind_of<obj_music>())) keep.push_back(i);
  g.deactivate_all_except(keep);
  menu.global.pause = 1;
}

void PauseControl::resume_game(Object& menu) {
  engine::Game& g = menu.game();
  // Wakes every instance, including ones that slept before the pause, so a menu with hidden
  // buttons must put them back to sleep afterwards.
  g.activate_all();
  resume_sound_effects(g);
  menu.global.pause = 0;
  // The touch menu's back button does not save, so volumes changed there are written here.
  SaveOptions();
}

bool PauseControl::stays_paused(Object& menu, bool pause_pressed) {
  if (menu.global.pause != 1) {
    if ((pause_pressed && menu.global.frozen == 0) || menu.game().input().suspend_notice())
      menu.handler(0);
    // Also false in the step that pauses, so the press that opened the menu is not read as a
    // choice in it.
    return false;
  }
  if (pause_pressed) {
    menu.handler(1);
    // The handler has just cleared global.pause, so paused_input must not run any more.
    return false;
  }
  return true;
}

void PauseControl::leave_to_title(Object& menu) {
  engine::Game& g = menu.game();
  // Saved first, while the level's instances are still untouched.
  SaveFile();
  // The panel and counters would be carried along asleep, and the held
  // effects would never end: the level goes as a whole.
  for (engine::Instance* i : g.all_instances()) {
    if (is_heads_up_display(*i))
      i->instance_destroy();
    else if (auto* e = i->as<obj_sound_effect>())
      e->handler(3);
  }
  // global.pause stays 1, which keeps the frozen picture up during the transition; the menu's step
  // returns early meanwhile, and room_end clears the flag.
  menu.instance_create<obj_custom_room_transition>(menu.x, menu.y)->destination = "rm_title_screen";
}

// ---------------------------------------------------------------- keyboard

obj_pause_menu::obj_pause_menu() : KeyboardOptionsMenu(3) {
  sprite_index = engine::sprite("ui_pause_menu");
  depth = kDepth;
  text_y_origin = 55;
}

// The menu owns its picture: capture_frame makes it on the first pause, later pauses reuse it, and
// it goes with the menu.
obj_pause_menu::~obj_pause_menu() { engine::surface_free(pause_surf); }

void obj_pause_menu::create() {
  if (make_way_for<obj_pause_menu_mobile>()) return;  // its buttons are made over it
  KeyboardOptionsMenu::create();
  global.pause = 0;
  x += gui_offset_x();
  y += gui_offset_y();
}

void obj_pause_menu::handler(int n) {
  if (n == 0) {
    capture_frame(pause_surf, kFrameSize, kFrameSize);
    PauseControl::pause_game(*this, {});
    // Played after pause_game has held the running effects, so this sound is not among them.
    restart_sound("sd_pause");
  } else if (n == 1) {
    PauseControl::resume_game(*this);
    restart_sound("sd_resume");
  } else {
    KeyboardOptionsMenu::handler(n);
  }
}

void obj_pause_menu::step() {
  player_input();
  if (room_transition_running()) return;
  // Reset before stays_paused is asked, so a pause beginning in this very step already opens on
  // RESUME with no panel open.
  if (global.pause != 1) {
    pause_selection = 0;
    in_options = in_video = in_audio = 0;
    options_selection = 0, video_selection = 1, audio_selection = 1;
  }
  if (PauseControl::stays_paused(*this, key_pause_pressed)) paused_input();
}

void obj_pause_menu::paused_input() {
  // Decided before the confirm is read, so the press that opens the options is not also taken as a
  // confirm inside them.
  if (in_panels()) {
    panels_input();
  } else {
    // Adding 3 modulo 4 steps back without going negative: 0 becomes 3, 3 becomes 2.
    if (key_up_pressed) pause_selection = (pause_selection + 3) % 4;
    if (key_down_pressed) pause_selection = (pause_selection + 1) % 4;
    if (key_jump_pressed) {
      if (pause_selection == 0)
        handler(1);
      else if (pause_selection == 1)
        open_options();
      else if (pause_selection == 2)
        PauseControl::leave_to_title(*this);
      else
        EndGame();
    }
  }
  if (key_up_pressed || key_down_pressed) handler(4);
  // The back input closes a panel, or resumes from the main panel; not once
  // the confirm of this step has resumed or left.
  if (!key_attack_pressed || global.pause != 1 || room_transition_running()) return;
  // Asked afresh after the confirm: if that opened the options in this step, back closes them
  // instead of resuming.
  if (in_panels())
    panels_back();
  else
    handler(1);
}

// Leaving for the title ends the room while paused; without this the flag would still be 1 in the
// next room.
void obj_pause_menu::room_end() { global.pause = 0; }

void obj_pause_menu::draw_gui() {
  if (global.pause != 1) return;
  // The sleeping instances no longer draw, so the picture stands in for them and has to come
  // first, beneath the panel.
  draw_frozen(pause_surf);
  engine::draw_sprite(sprite_index, 0, x, y);
  engine::draw_sprite(engine::sprite("ui_pause_image"), 0, x + kImageX, y + kImageY);
  if (in_panels())
    draw_panels(x, y);
  else
    draw_main_entries(x, y, kMainEntries, pause_selection);
}

// ---------------------------------------------------------------- touch

obj_pause_menu_mobile::obj_pause_menu_mobile() {
  sprite_index = engine::sprite("ui_pause_menu_mobile");
  depth = obj_pause_menu::kDepth;
}

obj_pause_menu_mobile::~obj_pause_menu_mobile() { engine::surface_free(pause_surf); }

void obj_pause_menu_mobile::create() {
  MenuObject::create();
  global.pause = 0;
  const double ox = gui_offset_x(), oy = gui_offset_y();
  x += ox, y += oy;
  const int wd = depth + kWidgetDepth;
  const double bx = kTouchButtonX + ox;
  resume_ = create_menu_button<obj_mobilebutton_resume>(bx, kResumeY + oy, wd);
  options_ = create_menu_button<obj_mobilebutton_options>(bx, kOptionsY + oy, wd);
  exit_ = create_menu_button<obj_mobilebutton_exit>(bx, kExitY + oy, wd);
  back_ = create_menu_button<obj_mobilebutton_back>(bx, kExitY + oy, wd);
  yes_ = create_menu_button<obj_mobilebutton_yes>(bx, kOptionsY + oy, wd);
  no_ = create_menu_button<obj_mobilebutton_no>(bx, kExitY + oy, wd);
  music_slider_ = create_menu_slider(kSliderX + ox, kMusicSliderY + oy, wd, global.music_volume);
  sound_slider_ = create_menu_slider(kSliderX + ox, kSoundSliderY + oy, wd, global.sfx_volume);
  deactivate_buttons();  // asleep during play: they neither react nor draw
}

void obj_pause_menu_mobile::deactivate_buttons() {
  // Works by kind, so it reaches every touch menu button, not just the six made in create.
  game().deactivate_kind(engine::kind_of<obj_touch_menu_button>());
}

std::vector<engine::Instance*> obj_pause_menu_mobile::own_widgets() const {
  std::vector<engine::Instance*> out;
  for (engine::Instance* i : game().all_instances())
    if (i->is<obj_touch_menu_button>()) out.push_back(i);
  // The sliders are fetched by id; one that is not found is left out, so the list holds no null
  // pointer.
  for (engine::InstanceId s : {music_slider_, sound_slider_})
    if (engine::Instance* i = game().find(s)) out.push_back(i);
  return out;
}

void obj_pause_menu_mobile::show_main() {
  show_buttons({resume_, options_, exit_}, true);
  show_buttons({back_, yes_, no_}, false);
}

void obj_pause_menu_mobile::handler(int n) {
  if (n == 0) {
    // Rounded up so that a fractional world size loses no edge: 383.5 gives a surface 384 wide.
    const int w = static_cast<int>(std::ceil(game().world_width()));
    const int h = static_cast<int>(std::ceil(game().world_height()));
    capture_frame(pause_surf, w, h);
    PauseControl::pause_game(*this, own_widgets());
    show_main();
    restart_sound("sd_pause");
  } else if (n == 1) {
    PauseControl::resume_game(*this);
    // Has to follow resume_game, which wakes all instances and with them the buttons.
    deactivate_buttons();
    restart_sound("sd_resume");
  } else {
    MenuObject::handler(n);
  }
}

void obj_pause_menu_mobile::step() {
  player_input();
  if (room_transition_running()) return;
  if (global.pause != 1) {
    pause_selection = 0;
    in_options = in_video = in_audio = in_exit = 0;
    options_selection = 0, video_selection = 1, audio_selection = 1;
  }
  if (PauseControl::stays_paused(*this, key_pause_pressed)) paused_input();
}

void obj_pause_menu_mobile::paused_input() {
  // One branch at most acts per step, and an open question or panel is tested first, so the main
  // buttons count only when neither is up.
  if (in_exit) {
    if (button_touched(yes_)) {
      handler(2);
      EndGame();
    } else if (button_touched(no_)) {
      handler(2);
      in_exit = 0;
      show_main();
    }
  } else if (in_options) {
    if (button_touched(back_)) {
      handler(3);
      in_options = in_audio = 0;
      show_main();
    }
  } else if (button_touched(resume_)) {
    handler(2);
    handler(1);
  } else if (button_touched(options_)) {
    // Both flags change together because the touch options are the volume panel itself, with no
    // list in between.
    in_options = in_audio = 1;
    handler(2);
    show_buttons({resume_, options_, exit_}, false);
    show_buttons({back_}, true);
  } else if (button_touched(exit_)) {
    in_exit = 1;
    handler(2);
    show_buttons({resume_, options_, exit_, back_}, false);
    show_buttons({yes_, no_}, true);
  }

  // Called after the branches, so it gets in_audio as this step's touch left it.
  read_volume_sliders(music_slider_, sound_slider_, in_audio);
  // Drops touches that no branch used. If resume and exit are touched in one step, resume wins and
  // exit is not acted on later.
  clear_touched({resume_, options_, exit_, back_, yes_, no_});
}

void obj_pause_menu_mobile::room_end() { global.pause = 0; }

void obj_pause_menu_mobile::draw_gui() {
  if (global.pause != 1) return;
  draw_frozen(pause_surf);
  engine::draw_sprite(sprite_index, 0, x, y);
  engine::draw_sprite(engine::sprite("ui_pause_image"), 0, x + kImageX, y + kImageY);
  const double cx = x + text_x_origin, top = y + kTouchTextY;
  if (in_exit) {
    // The question takes the resume button's place in the top row (68), above yes (104) and no
    // (140); if the button is not found, nothing is written.
    if (const engine::Instance* r = game().find(resume_))
      draw_menu_line(r->x, r->y, "QUIT GAME?", font_color);
  } else if (in_audio) {
    draw_touch_volumes(cx, top, text_y_offset, cx + slider_x_offset, font_color);
  }
}

}  // namespace gemlash
