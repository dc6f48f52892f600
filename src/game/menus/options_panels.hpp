#pragma once
// The options, video and audio panels that the keyboard title menu and the
// keyboard pause menu share: their entries, their moves, what confirming and
// the back input do, and how they are drawn.
//
//   options  VIDEO (0), AUDIO (1), BACK (2)            options_selection
//   video    FULLSCREEN (1), RESOLUTION (2), BACK (3)  video_selection
//   audio    MUSIC VOLUME (1), SFX VOLUME (2), BACK (3) audio_selection
//
// in_options stays 1 while the video or audio panel is open over it.
#include <span>

#include "game/menus/menu_object.hpp"

namespace gemlash {

class KeyboardOptionsMenu : public MenuObject {
 public:
  int options_selection = 0;
  int video_selection = 1;
  int audio_selection = 1;
  int in_options = 0, in_video = 0, in_audio = 0;
  double text_x_origin = 250, text_y_origin = 33, text_y_offset = 15;
  double audio_y_offset = 0;
  double slider_x_offset = -45;
  engine::Color font_color = kKeyboardColor;

  void visit_fields(engine::FieldVisitor& v) override;

 protected:
  // back_line: the options panel's line for BACK (2 on the title, 3 in the pause).
  explicit KeyboardOptionsMenu(int back_line) : options_back_line_(back_line) {}

  bool in_panels() const { return in_options || in_video || in_audio; }
  // OPTIONS confirmed in the main panel: VIDEO selected, the select sound.
  void open_options();
  // Up, down, left, right and confirm of the open panel.
  void panels_input();
  // The back input: closes the open panel (the options panel writes the options).
  void panels_back();
  // The open panel, relative to the menu's top left.
  void draw_panels(double left, double top) const;
  // The main panel's entries from its first line, the selected one with its
  // cursor.
  void draw_main_entries(double left, double top, std::span<const char* const> entries,
                         int selected) const;
  double line_y(double top, int line) const { return top + text_y_origin + line * text_y_offset; }

 private:
  void options_input();
  void video_input();
  void audio_input();
  void leave_options();
  void leave_video();
  void leave_audio();
  int options_back_line_;
};

}  // namespace gemlash
