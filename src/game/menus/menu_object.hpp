#pragma once
// What every menu shares: the hero's merged input read on its own instance,
// the three menu sounds (handlers 2 select, 3 back, 4 move), and the way a
// menu draws its lines, its cursor and a volume bar on the GUI layer.
#include <string_view>

#include "game/core/object.hpp"
#include "game/player/player_input.hpp"

namespace gemlash {

class MenuObject : public Object, public PlayerInput {
 public:
  static constexpr int kSoundPriority = 20;
  static constexpr engine::Color kKeyboardColor{92, 45, 44};  // bark brown
  static constexpr engine::Color kTouchColor{130, 60, 61};    // maroon

  void create() override { player_declare_input(); }
  void draw() override {}  // menus draw on the GUI layer only
  // 2 select, 3 back, 4 move: each plays unless a copy of it still plays.
  void handler(int n) override;

 protected:
  // Stops a sound if it plays and starts it again (the pause and resume sounds).
  void restart_sound(const char* name);
  // In the touch build a keyboard menu makes way for its touch variant: it
  // makes one at its own depth, unless there is one, and goes. True when it
  // did.
  template <class Touch>
  bool make_way_for() {
    if (global.mobile != 1) return false;
    if (!engine::instance_exists<Touch>()) instance_create_depth<Touch>(x, y, depth);
    instance_destroy();
    return true;
  }
  // Menus are laid out for a GUI layer of 384 x 216; these are half of what a
  // GUI layer of another shape has more, so that a menu stands in its middle.
  static constexpr double kBaseWidth = 384, kBaseHeight = 216;
  double gui_offset_x() const;
  double gui_offset_y() const;
};

// A door wipe, a fade, a custom fade or a death fade is on the way.
bool room_transition_running();

// Menu lines in fnt_nes, centred on cx and vertically on y: the base colour,
// and the selected line again in white one pixel higher, so its brown copy
// shows beneath it as a shadow.
void draw_menu_line(double cx, double y, std::string_view text, engine::Color color,
                    bool selected = false);
// The cursor ui_cursor just left of a centred line.
void draw_menu_cursor(double cx, double y, std::string_view text);
// A line of a list: the selected one with its cursor.
void draw_menu_entry(double cx, double y, std::string_view text, engine::Color color,
                     bool selected);
// A volume bar with its left end at (x, y): bar_empty, the filled part of
// bar_full, and the marker marcador at the filled part's end.
void draw_volume_bar(double x, double y, double volume);
// The angle brackets around a selected value: the text "<             >"
// centred under a value line, or one bracket at each end of a volume bar.
void draw_value_brackets(double cx, double y, engine::Color color);
void draw_bar_brackets(double x, double y, engine::Color color);
// The touch settings: MUSIC VOLUME at top with its bar a line below, SFX
// VOLUME two lines below with its bar; the bars' left ends at bar_x.
void draw_touch_volumes(double cx, double top, double line, double bar_x, engine::Color color);
// The music manager takes the music volume at once (handler 15).
void apply_music_volume();
// The touch menus' two volume sliders: awake while `active`; a touched one
// sets its volume, the music's at once.
void read_volume_sliders(engine::InstanceId music, engine::InstanceId sound, bool active);
// A whole volume step up or down, staying in 0..1 in tenths; repeated tenths
// reach the ends exactly.
double volume_step(double volume, int direction);

}  // namespace gemlash
