#pragma once
// The pause menu, made by the hero with every level room. It waits for the
// pause input (or the system's suspend notice); then the whole game stands
// still under a picture of its last frame — every other instance
// deactivated, the sound effects held, the music playing on — and the menu
// offers to resume, change the options, go back to the title screen
// (keyboard) or quit. Resuming wakes the game exactly where it stood and
// writes the options.
#include "game/menus/options_panels.hpp"

namespace gemlash {

// What both variants do to pause and resume the game.
class PauseControl {
 public:
  // The menu's own instances stay awake (its buttons and sliders).
  static void pause_game(Object& menu, const std::vector<engine::Instance*>& keep);
  static void resume_game(Object& menu);
  // Leaves the level for the title screen with nothing of it carried along.
  static void leave_to_title(Object& menu);
  // The pause input pauses (unless the hero is frozen) and resumes; the
  // system's suspend notice pauses, frozen or not (a window that lost the
  // focus, a phone sending the game to the background), and only the player
  // resumes. True while the game stays paused: the menu takes its own input.
  static bool stays_paused(Object& menu, bool pause_pressed);
};

class obj_pause_menu : public KeyboardOptionsMenu {
  GEM_KIND(obj_pause_menu, KeyboardOptionsMenu)
 public:
  static constexpr int kFrameSize = 512;  // holds the largest view, 384 x 216
  static constexpr int kDepth = -200;     // over everything that is still drawn

  int pause_selection = 0;  // RESUME, OPTIONS, TITLE SCREEN, QUIT
  engine::SurfaceId pause_surf = engine::kNoSurface;

  obj_pause_menu();
  ~obj_pause_menu() override;
  void create() override;
  void step() override;
  void room_end() override;
  void draw_gui() override;
  void handler(int n) override;  // 0 pause, 1 resume
  GEM_FIELDS(pause_selection)

 private:
  void paused_input();
};

class obj_pause_menu_mobile : public MenuObject {
  GEM_KIND(obj_pause_menu_mobile, MenuObject)
 public:
  engine::SurfaceId pause_surf = engine::kNoSurface;
  double text_x_origin = 250, text_y_origin = 55, text_y_offset = 15;
  double slider_x_offset = -45;
  int pause_selection = 0;
  int options_selection = 0, video_selection = 1, audio_selection = 1;
  int in_options = 0, in_video = 0, in_audio = 0;
  int in_exit = 0;
  engine::Color font_color = kTouchColor;

  obj_pause_menu_mobile();
  ~obj_pause_menu_mobile() override;
  void create() override;
  void step() override;
  void room_end() override;
  void draw_gui() override;
  void handler(int n) override;  // 0 pause, 1 resume
  GEM_FIELDS(text_x_origin, text_y_origin, text_y_offset, slider_x_offset, pause_selection,
             options_selection, video_selection, audio_selection, in_options, in_video, in_audio,
             in_exit)

 private:
  void paused_input();
  void show_main();
  void deactivate_buttons();
  std::vector<engine::Instance*> own_widgets() const;
  engine::InstanceId resume_ = engine::kNoone, options_ = engine::kNoone, exit_ = engine::kNoone,
                     back_ = engine::kNoone, yes_ = engine::kNoone, no_ = engine::kNoone;
  engine::InstanceId music_slider_ = engine::kNoone, sound_slider_ = engine::kNoone;
};

}  // namespace gemlash
