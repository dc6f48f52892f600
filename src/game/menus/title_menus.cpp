/*
 * Runs the title screen's menu for keyboard and touch. Both variants wait below the screen until
 * handler(0) sets active, then slide up, and only on arrival set draw_menu, which lets them take
 * input and draw their entries. The keyboard variant moves a selection and passes open panels to
 * the shared options code. The touch variant creates its buttons and sliders once, shows one group
 * at a time and acts on touches. Starting the game hands over to a fade or a room transition,
 * during which input is ignored.
 */
#include "game/menus/title_menus.hpp"

#include <algorithm>

#include "game/core/end_game.hpp"
#include "game/core/transitions.hpp"
#include "game/save/save.hpp"
#include "game/touch/touch_menu_widgets.hpp"

namespace gemlash {

namespace {

constexpr int kStartSoundPriority = 20;
constexpr const char* kMainEntries[] = {"START GAME", "OPTIONS", "QUIT"};

// The added 3 keeps the operand from going negative, as % keeps the sign in C++: -1 gives 2, and 3
// gives 0. Valid for v from -3 up.
int wrap3(int v) { return (v + 3) % 3; }

// Slides y a fifth of the way to the target; true once it is there.
bool slide(double& y, double target) {
  // Moves upward only; a y less than one pixel below the target, or above it, snaps to it, as
  // easing alone would never quite arrive. From 216 towards 84 the first step covers 26.4 and
  // gives 189.6.
  if (y - target >= 1) {
    y += (target - y) * TitleSlide::kEase;
    return false;
  }
  y = target;
  return true;
}

void hand_over(MenuObject& menu, int& active) {
  // Until this is set, step returns right after reading the input and the menu stays where create
  // put it.
  active = 1;
  menu.PlaySound(engine::sound("sd_ui_start"), kStartSoundPriority, 0);
}

}  // namespace

// ---------------------------------------------------------------- keyboard

obj_title_menu::obj_title_menu() : KeyboardOptionsMenu(2) {
  sprite_index = engine::sprite("ui_title_menu");
}

void obj_title_menu::create() {
  if (make_way_for<obj_title_menu_mobile>()) return;
  KeyboardOptionsMenu::create();
  // Below the screen until the title screen hands over, whatever its height.
  x += gui_offset_x();
  y = std::max<double>(game().room_height(), game().gui_height());
  target_y = TitleSlide::keyboard_target(game().gui_height());
}

void obj_title_menu::handler(int n) {
  if (n == 0)
    hand_over(*this, active);
  else
    KeyboardOptionsMenu::handler(n);
}

void obj_title_menu::step() {
  player_input();
  if (!active) return;
  // Once draw_menu is set, slide is no longer called. The step that arrives goes straight on to
  // take input.
  if (!draw_menu && slide(y, target_y)) draw_menu = 1;
  if (!draw_menu || engine::instance_exists<obj_fade>()) return;
  // Chosen before the confirm is read, so the press that opens the options does not also act
  // inside them.
  if (in_panels())
    panels_input();
  else
    main_input();
  if (key_up_pressed || key_down_pressed) handler(4);
  if (key_attack_pressed) panels_back();  // after the confirm; nothing in the main panel
}

void obj_title_menu::main_input() {
  if (key_up_pressed) title_selection = wrap3(title_selection - 1);
  if (key_down_pressed) title_selection = wrap3(title_selection + 1);
  if (!key_jump_pressed) return;
  if (title_selection == 0) {
    if (!engine::instance_exists<obj_fade>()) instance_create<obj_fade>(x, y);
  } else if (title_selection == 1) {
    open_options();
  } else {
    EndGame();
  }
}

void obj_title_menu::draw_gui() {
  engine::draw_sprite(sprite_index, 0, x, y);
  // While sliding, only the empty panel is drawn; the entries appear once it is in place.
  if (!draw_menu) return;
  if (in_panels())
    draw_panels(x, y);
  else
    draw_main_entries(x, y, kMainEntries, title_selection);
}

// ---------------------------------------------------------------- touch

namespace {

constexpr double kTouchTargetY = 112;  // above the bottom of the room's area
constexpr int kButtonDepth = -10, kSliderDepth = -100;

struct ButtonPlace {
  double x, y;
};
// Places for a GUI of kBaseHeight; create adds the horizontal offset and the extra height. Back
// may overlap the quit button because the two are never shown together.
constexpr ButtonPlace kPlay{272, 152}, kSettings{232, 192}, kQuit{272, 192}, kPublisher{312, 192},
    kBack{272, 202};
constexpr double kSliderX = 221, kMusicSliderY = 34, kSoundSliderY = 62;  // y below target_y

}  // namespace

obj_title_menu_mobile::obj_title_menu_mobile() {
  sprite_index = engine::sprite("ui_title_menu_mobile");
}

void obj_title_menu_mobile::create() {
  MenuObject::create();
  // Extra GUI height moves everything down by the same amount: with 72 more than kBaseHeight, play
  // goes from 152 to 224.
  const double below = game().gui_height() - kBaseHeight;  // the room's height
  const double ox = gui_offset_x();
  x += ox;
  y = game().gui_height();
  target_y = kTouchTargetY + below;
  const int bd = depth + kButtonDepth;
  // Buttons and sliders are made at their resting places, since the slide moves only the panel's
  // own y.
  play_ = create_menu_button<obj_mobilebutton_play>(kPlay.x + ox, kPlay.y + below, bd);
  settings_ =
      create_menu_button<obj_mobilebutton_settings>(kSettings.x + ox, kSettings.y + below, bd);
  quit_ = create_menu_button<obj_mobilebutton_quit>(kQuit.x + ox, kQuit.y + below, bd);
  publisher_ =
      create_menu_button<obj_mobilebutton_quorvel>(kPublisher.x + ox, kPublisher.y + below, bd);
  back_ = create_menu_button<obj_mobilebutton_back>(kBack.x + ox, kBack.y + below, bd);
  const int sd = depth + kSliderDepth;
  // Measured from target_y, not from y, which is still below the screen here. Without extra height
  // the sliders lie at 146 and 174.
  music_slider_ =
      create_menu_slider(kSliderX + ox, target_y + kMusicSliderY, sd, global.music_volume);
  sound_slider_ =
      create_menu_slider(kSliderX + ox, target_y + kSoundSliderY, sd, global.sfx_volume);
}

void obj_title_menu_mobile::handler(int n) {
  if (n == 0)
    hand_over(*this, active);
  else
    MenuObject::handler(n);
}

// Back is the exact opposite of the other four, so false means the settings panel.
void obj_title_menu_mobile::show_main(bool on) {
  show_buttons({play_, settings_, quit_, publisher_}, on);
  show_buttons({back_}, !on);
}

void obj_title_menu_mobile::step() {
  player_input();
  if (!active) return;
  if (!draw_menu && slide(y, target_y)) {
    draw_menu = 1;
    show_main(true);
  }
  if (draw_menu && !room_transition_running()) act();
  // Every tap acts once, and one that landed before the menu was in place not at all.
  clear_touched({play_, settings_, quit_, publisher_, back_});
}

void obj_title_menu_mobile::act() {
  // While the settings are open only back is tested, so the main buttons cannot act beneath them.
  if (in_options) {
    if (button_touched(back_)) {
      handler(2);
      in_options = in_audio = 0;
      title_selection = 0;
      show_main(true);
      SaveOptions();  // a change is kept even if the game is closed right after
    }
  } else if (button_touched(play_)) {
    // Makes step return early from now on, so no later touch can start the game twice or open the
    // settings.
    active = 0;
    if (!engine::instance_exists<obj_custom_room_transition>()) {
      const int next = game().room_next(game().room_find("rm_title_screen"));
      auto* t = instance_create<obj_custom_room_transition>(x, y);
      // With no room after the title, the transition keeps the destination it was created with.
      if (next >= 0) t->destination = game().rooms()[next].name;
    }
    handler(2);
  } else if (button_touched(settings_)) {
    in_options = in_audio = 1;
    handler(2);
    show_main(false);
  } else if (button_touched(quit_)) {
    handler(4);
    EndGame();
  } else if (button_touched(publisher_)) {
    handler(4);
    open_publisher_page();
  }

  // Runs after the branches, so opening or closing the settings reaches the sliders in the same
  // step.
  read_volume_sliders(music_slider_, sound_slider_, in_options);
}

void obj_title_menu_mobile::open_publisher_page() {
  const std::string& url = global.publisher_url;
  // Only an address that passes this check goes to the platform; otherwise a debug message is left
  // and the menu carries on.
  if (!engine::is_safe_web_address(url)) {
    game().debug_message(url.empty() ? "The publisher's page is not set in this build"
                                     : "The publisher's page is no web address: " + url);
    return;
  }
  game().platform().open_url(url);
}

void obj_title_menu_mobile::draw_gui() {
  engine::draw_sprite(sprite_index, 0, x, y);
  if (!draw_menu || !in_options) return;
  // The first line lies 33 - 8 = 25 below the panel's top, the text at x + 250 and the sliders'
  // column at x + 205.
  const double cx = x + text_x_origin, top = y + text_y_origin + audio_y_offset;
  draw_touch_volumes(cx, top, text_y_offset, cx + slider_x_offset, font_color);
}

}  // namespace gemlash
