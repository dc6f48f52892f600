/*
 * Runs and draws the keyboard options: a first panel with video and audio panels beneath it.
 * in_options stays 1 while a lower panel is open, so input, back and drawing all test video and
 * audio first, and closing one of them shows the options again. Changes go into the global
 * settings at once, and SaveOptions() is called when the options panel itself is left.
 */
#include "game/menus/options_panels.hpp"

#include <string>

#include "game/core/window_options.hpp"
#include "game/save/save.hpp"

namespace gemlash {

namespace {

// Steps past one end land on the other: in 0..2, -1 gives 2 and 3 gives 0. This is no modulo; a
// value further out also lands on the opposite end.
int wrap(int value, int low, int high) {
  if (value < low) return high;
  if (value > high) return low;
  return value;
}

std::string window_size_text() {
  const engine::Size s = scaled_window_size();
  return std::to_string(s.width) + " x " + std::to_string(s.height);
}

}  // namespace

void KeyboardOptionsMenu::visit_fields(engine::FieldVisitor& v) {
  v("options_selection", options_selection);
  v("video_selection", video_selection);
  v("audio_selection", audio_selection);
  v("in_options", in_options);
  v("in_video", in_video);
  v("in_audio", in_audio);
  v("text_x_origin", text_x_origin);
  v("text_y_origin", text_y_origin);
  v("text_y_offset", text_y_offset);
  v("audio_y_offset", audio_y_offset);
  v("slider_x_offset", slider_x_offset);
}

void KeyboardOptionsMenu::open_options() {
  in_options = 1;
  options_selection = 0;
  handler(2);
}

void KeyboardOptionsMenu::panels_input() {
  if (in_video)
    video_input();
  else if (in_audio)
    audio_input();
  else if (in_options)
    options_input();
}

void KeyboardOptionsMenu::panels_back() {
  if (in_video)
    leave_video();
  else if (in_audio)
    leave_audio();
  else if (in_options)
    leave_options();
}

void KeyboardOptionsMenu::options_input() {
  // Lines count from 0 here, but from 1 in the video and audio panels. Up and down pressed
  // together cancel out, as the second wrap undoes the first.
  if (key_up_pressed) options_selection = wrap(options_selection - 1, 0, 2);
  if (key_down_pressed) options_selection = wrap(options_selection + 1, 0, 2);
  if (!key_jump_pressed) return;
  if (options_selection == 0) {
    in_video = 1;
    video_selection = 1;
    handler(2);
  } else if (options_selection == 1) {
    in_audio = 1;
    audio_selection = 1;
    handler(2);
  } else {
    leave_options();
  }
}

void KeyboardOptionsMenu::video_input() {
  if (key_up_pressed) video_selection = wrap(video_selection - 1, 1, 3);
  if (key_down_pressed) video_selection = wrap(video_selection + 1, 1, 3);
  if (video_selection == 2) {  // RESOLUTION; left wins over right
    // The old scale is kept so that the window is touched only after a real change: a right press
    // at kMaxScale alters nothing and skips apply_window_scale().
    const double was = global.game_scale;
    if (key_left_pressed && global.game_scale > kMinScale)
      --global.game_scale;
    else if (!key_left_pressed && key_right_pressed && global.game_scale < kMaxScale)
      ++global.game_scale;
    if (global.game_scale != was) apply_window_scale();
  }
  if (!key_jump_pressed) return;
  if (video_selection == 1) {
    toggle_fullscreen();
    handler(2);
  } else if (video_selection == 3) {
    leave_video();
  }
}

void KeyboardOptionsMenu::audio_input() {
  if (key_up_pressed) audio_selection = wrap(audio_selection - 1, 1, 3);
  if (key_down_pressed) audio_selection = wrap(audio_selection + 1, 1, 3);
  // Left wins when both are pressed, and 0 means neither. At a music volume of 0.5 a left press
  // gives 0.4.
  const int direction = key_left_pressed ? -1 : key_right_pressed ? 1 : 0;
  if (direction != 0 && audio_selection == 1) {
    global.music_volume = volume_step(global.music_volume, direction);
    apply_music_volume();  // after every press, changed or not
  } else if (direction != 0 && audio_selection == 2) {
    global.sfx_volume = volume_step(global.sfx_volume, direction);
  }
  if (key_jump_pressed && audio_selection == 3) leave_audio();
}

void KeyboardOptionsMenu::leave_options() {
  in_options = 0;
  options_selection = 0;
  // One call here covers changes from both lower panels, since leave_video() and leave_audio() do
  // not save. Another way out of the options would need its own call.
  SaveOptions();
  handler(3);
}

void KeyboardOptionsMenu::leave_video() {
  in_video = 0;
  // The choice goes back to the panel's first line. options_selection is left alone, so the
  // options come back with VIDEO still chosen.
  video_selection = 1;
  handler(3);
}

void KeyboardOptionsMenu::leave_audio() {
  in_audio = 0;
  audio_selection = 1;
  handler(3);
}

void KeyboardOptionsMenu::draw_panels(double left, double top) const {
  const double cx = left + text_x_origin;
  const engine::Color c = font_color;
  // Takes a line counted from 0 for the place, while the caller decides whether it is selected.
  auto entry = [&](int line, const std::string& text, bool selected) {
    draw_menu_entry(cx, line_y(top, line), text, c, selected);
  };
  if (in_video) {
    entry(0, global.fullscreen == 1 ? "FULLSCREEN ON" : "FULLSCREEN OFF", video_selection == 1);
    entry(1, "RESOLUTION", video_selection == 2);
    draw_menu_line(cx, line_y(top, 2), window_size_text(), c);
    if (video_selection == 2) draw_value_brackets(cx, line_y(top, 2) + 2, c);
    entry(3, "BACK", video_selection == 3);
  } else if (in_audio) {
    const double a = audio_y_offset, bar_x = cx + slider_x_offset;
    const double music_bar = line_y(top, 1) + a, sfx_bar = line_y(top, 3) + a;
    auto audio_entry = [&](int line, const char* text, bool selected) {
      draw_menu_entry(cx, line_y(top, line) + a, text, c, selected);
    };
    audio_entry(0, "MUSIC VOLUME", audio_selection == 1);
    draw_volume_bar(bar_x, music_bar, global.music_volume);
    audio_entry(2, "SFX VOLUME", audio_selection == 2);
    draw_volume_bar(bar_x, sfx_bar, global.sfx_volume);
    audio_entry(4, "BACK", audio_selection == 3);
    if (audio_selection == 1) draw_bar_brackets(bar_x, music_bar + 2, c);
    if (audio_selection == 2) draw_bar_brackets(bar_x, sfx_bar + 2, c);
  } else if (in_options) {
    entry(0, "VIDEO", options_selection == 0);
    entry(1, "AUDIO", options_selection == 1);
    // The line for BACK is a member, so it can stand lower than right under AUDIO; its selection
    // number is 2 wherever it is drawn.
    entry(options_back_line_, "BACK", options_selection == 2);
  }
}

void KeyboardOptionsMenu::draw_main_entries(double left, double top,
                                            std::span<const char* const> entries,
                                            int selected) const {
  const double cx = left + text_x_origin;
  // A selected value outside the list marks no entry, and an empty list draws nothing.
  for (int line = 0; line < static_cast<int>(entries.size()); ++line)
    draw_menu_entry(cx, line_y(top, line), entries[line], font_color, line == selected);
}

}  // namespace gemlash
