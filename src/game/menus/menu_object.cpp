/*
 * Holds what the menus have in common: sounds, centring on the GUI layer, drawing of lines,
 * cursors and volume bars, and changes of volume. The drawing functions build on each other, an
 * entry being a line with a cursor and the touch volumes being lines with bars. Those that change
 * colour or alignment put back white, left and top, but the font stays fnt_nes. Volumes are kept
 * in the global state as 0 to 1, and a new music volume is passed on through apply_music_volume().
 */
#include "game/menus/menu_object.hpp"

#include <algorithm>

#include "engine/math.hpp"
#include "game/audio/obj_music.hpp"
#include "game/core/death.hpp"
#include "game/core/transitions.hpp"
#include "game/touch/touch_menu_widgets.hpp"

namespace gemlash {

namespace {
constexpr double kBracketGap = 3;  // between a bar's end and its bracket
}  // namespace

void MenuObject::handler(int n) {
  const char* name = n == 2   ? "sd_ui_select"
                     : n == 3 ? "sd_ui_back"
                     : n == 4 ? "sd_ui_move_selection"
                              : nullptr;
  // Numbers other than 2, 3 and 4 have no sound and end here.
  if (!name) return;
  const Sound s = engine::sound(name);
  if (!game().audio().is_playing(s)) PlaySound(s, kSoundPriority, 0);
}

void MenuObject::restart_sound(const char* name) {
  const Sound s = engine::sound(name);
  if (game().audio().is_playing(s)) StopSound(s);
  PlaySound(s, kSoundPriority, 0);
}

// A GUI layer 400 wide gives 8. A narrower one gives a negative offset, so the menu loses the same
// amount on both sides.
double MenuObject::gui_offset_x() const { return (game().gui_width() - kBaseWidth) / 2; }
double MenuObject::gui_offset_y() const { return (game().gui_height() - kBaseHeight) / 2; }

bool room_transition_running() {
  return engine::instance_exists<sys_transition>() || engine::instance_exists<obj_fade>() ||
         engine::instance_exists<obj_custom_room_transition>() ||
         engine::instance_exists<obj_death_control>() ||
         engine::instance_exists<obj_game_over_transition>();
}

void draw_menu_line(double cx, double y, std::string_view text, engine::Color color,
                    bool selected) {
  engine::draw_set_font(engine::font("fnt_nes"));
  engine::draw_set_halign(engine::HAlign::center);
  engine::draw_set_valign(engine::VAlign::middle);
  engine::draw_set_color(color);
  engine::draw_text(cx, y, text);
  if (selected) {
    engine::draw_set_color(engine::c_white);
    engine::draw_text(cx, y - 1, text);
  }
  engine::draw_set_color(engine::c_white);
  engine::draw_set_halign(engine::HAlign::left);
  engine::draw_set_valign(engine::VAlign::top);
}

void draw_menu_cursor(double cx, double y, std::string_view text) {
  // The font must be set before string_width(), which measures in the current font. A text 40 wide
  // centred on 192 puts the cursor at 192 - 20 - 3 = 169.
  engine::draw_set_font(engine::font("fnt_nes"));
  engine::draw_sprite(engine::sprite("ui_cursor"), 0, cx - engine::string_width(text) / 2 - 3, y);
}

void draw_menu_entry(double cx, double y, std::string_view text, engine::Color color,
                     bool selected) {
  draw_menu_line(cx, y, text, color, selected);
  if (selected) draw_menu_cursor(cx, y, text);
}

void draw_volume_bar(double x, double y, double volume) {
  const Sprite full = engine::sprite("bar_full");
  const engine::SpriteData* f = engine::sprite_info(full);
  // Without sprite data the width counts as 0: the filled part is left out and the marker stands
  // at x.
  const double w = f ? f->width : 0, h = f ? f->height : 0;
  engine::draw_sprite(engine::sprite("bar_empty"), 0, x, y);
  // The filled part is cut to whole pixels: a bar 75 wide at volume 0.5 shows 38 of them, while
  // the marker stands at x + 37.5. Taking off the origin puts the part's corner where the whole
  // sprite drawn at (x, y) would have it.
  if (f)
    engine::draw_sprite_part(full, 0, 0, 0, engine::round_half_up(volume * w), h, x - f->xorigin,
                             y - f->yorigin);
  engine::draw_sprite(engine::sprite("marcador"), 0, x + volume * w, y);
}

void draw_value_brackets(double cx, double y, engine::Color color) {
  draw_menu_line(cx, y, "<             >", color);
}

void draw_bar_brackets(double x, double y, engine::Color color) {
  const engine::SpriteData* f = engine::sprite_info(engine::sprite("bar_full"));
  const double w = f ? f->width : 0;
  engine::draw_set_font(engine::font("fnt_nes"));
  engine::draw_set_valign(engine::VAlign::middle);
  engine::draw_set_color(color);
  // Right alignment makes the left bracket end 3 pixels before the bar; the right one is aligned
  // left and starts 3 pixels after it.
  engine::draw_set_halign(engine::HAlign::right);
  engine::draw_text(x - kBracketGap, y, "<");
  engine::draw_set_halign(engine::HAlign::left);
  engine::draw_text(x + w + kBracketGap, y, ">");
  engine::draw_set_color(engine::c_white);
  engine::draw_set_valign(engine::VAlign::top);
}

void draw_touch_volumes(double cx, double top, double line, double bar_x, engine::Color color) {
  const Globals& g = global_state();
  draw_menu_line(cx, top, "MUSIC VOLUME", color);
  draw_volume_bar(bar_x, top + line, g.music_volume);
  draw_menu_line(cx, top + 2 * line, "SFX VOLUME", color);
  draw_volume_bar(bar_x, top + 3 * line, g.sfx_volume);
}

void apply_music_volume() {
  // With no music object there is nothing to tell, and the volume just stays in the global state.
  if (obj_music* m = engine::instance_first<obj_music>()) m->handler(15);
}

void read_volume_sliders(engine::InstanceId music_id, engine::InstanceId sound_id, bool active) {
  engine::Game& game = engine::Game::current();
  Globals& g = global_state();
  auto* music = game.find<obj_touch_sound_slider>(music_id);
  auto* sound = game.find<obj_touch_sound_slider>(sound_id);
  // Both sliders get the flag before the early return below, so a call with active false also puts
  // them to sleep. A slider that is not found is skipped.
  for (obj_touch_sound_slider* s : {music, sound})
    if (s) s->active = active;
  if (!active) return;
  if (sound && sound->touched) g.sfx_volume = sound->value;
  if (music && music->touched) {
    g.music_volume = music->value;
    apply_music_volume();
  }
}

double volume_step(double volume, int direction) {
  // Tenths are counted as whole numbers, so ten steps from 1 reach 0 exactly.
  const double tenths = engine::round_half_up(volume * 10) + direction;
  // A volume between two tenths is rounded first: 0.25 counts as 3 tenths, so a step up gives 0.4
  // and a step down 0.2. A step down from 0 gives -1, which the clamp brings back to 0.
  return std::clamp(tenths, 0.0, 10.0) / 10;
}

}  // namespace gemlash
