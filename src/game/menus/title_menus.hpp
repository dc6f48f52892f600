#pragma once
// The title menu, which slides up under the logo once the title screen has
// handed over. The keyboard variant lists START GAME, OPTIONS and QUIT with
// the shared options panels; the touch variant has play, settings, quit and
// publisher buttons and a settings panel of two volume sliders. The room
// holds the keyboard variant, which makes way for the touch one in the touch
// build.
#include <cmath>
#include <string>

#include "game/menus/options_panels.hpp"

namespace gemlash {

// Where a title menu slides to and how it moves there.
struct TitleSlide {
  static constexpr double kEase = 0.2;  // a fifth of the remaining way each step
  static constexpr double kLogoBottom = 64;
  static constexpr double kPanelHeight = 112;
  // Keyboard: the panel's top, halfway between the logo's bottom and the
  // highest top that keeps the whole panel on screen (84 at 216 GUI pixels,
  // 120 at 288).
  static double keyboard_target(double gui_height) {
    return std::floor((kLogoBottom + gui_height - kPanelHeight) / 2);
  }
};

class obj_title_menu : public KeyboardOptionsMenu {
  GEM_KIND(obj_title_menu, KeyboardOptionsMenu)
 public:
  int active = 0;
  int draw_menu = 0;
  double target_y = 0;
  int title_selection = 0;  // START GAME, OPTIONS, QUIT

  obj_title_menu();
  void create() override;
  void step() override;
  void draw_gui() override;
  void handler(int n) override;  // 0: the title screen hands over
  GEM_FIELDS(active, draw_menu, target_y, title_selection)

 private:
  void main_input();
};

class obj_title_menu_mobile : public MenuObject {
  GEM_KIND(obj_title_menu_mobile, MenuObject)
 public:
  int active = 0;
  int draw_menu = 0;
  double target_y = 0;
  int title_selection = 0;
  int options_selection = 0, video_selection = 1, audio_selection = 1;
  int in_options = 0, in_video = 0, in_audio = 0;
  double text_x_origin = 250, text_y_origin = 33, text_y_offset = 14;
  double audio_y_offset = -8;
  double slider_x_offset = -45;
  engine::Color font_color = kTouchColor;

  obj_title_menu_mobile();
  void create() override;
  void step() override;
  void draw_gui() override;
  void handler(int n) override;  // 0: the title screen hands over
  GEM_FIELDS(active, draw_menu, target_y, title_selection, options_selection, video_selection,
             audio_selection, in_options, in_video, in_audio, text_x_origin, text_y_origin,
             text_y_offset, audio_y_offset, slider_x_offset)

 private:
  void act();
  void show_main(bool on);
  void open_publisher_page();
  engine::InstanceId play_ = engine::kNoone, settings_ = engine::kNoone, quit_ = engine::kNoone,
                     publisher_ = engine::kNoone, back_ = engine::kNoone;
  engine::InstanceId music_slider_ = engine::kNoone, sound_slider_ = engine::kNoone;
};

}  // namespace gemlash
