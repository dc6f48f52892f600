/*
 * The panel draws health and counts, and doubles as the watcher for the hero's death. When no hero
 * exists, step() starts timer 0 once, and the timer creates the death control if lives remain. The
 * flag set_death_alarm links the two: without it, each step without a hero would restart the
 * countdown and it would never run out.
 */
#include "game/hud/ui_player_control.hpp"

#include <cmath>

#include "game/core/death.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

std::string count_text(double value) {
  // Going through a whole number avoids the six decimals std::to_string gives a double: 3.0
  // becomes "3", not "3.000000".
  return std::to_string(static_cast<long long>(std::floor(value)));
}

ui_player_control::ui_player_control() {
  sprite_index = engine::sprite("ui_player_hud");
  health_piece_ = engine::sprite("sp_player_health_piece");
  font_ = engine::font("fnt_nes");
  persistent = true;
}

void ui_player_control::create() {
  // Adding the sprite's origin offsets places the panel's left edge at 0 and its top at -4,
  // wherever the origin lies.
  x = sprite_xoffset();
  y = sprite_yoffset() - kTopMargin;
  set_death_alarm = 1;
  font_color = kShadow;
  image_speed = 0;
  global.life = kFullHealth;
  global.room_to_go = 0;
  create_popup_counters(*this);
}

void ui_player_control::step() {
  if (engine::instance_exists<obj_player>()) return;
  if (set_death_alarm == 1) {  // once per death: the restart re-arms it
    timer[0] = kDeathDelay;
    set_death_alarm = 0;
  }
}

// Lives are read when the timer fires, not when the hero vanishes, and an existing death control
// prevents a second one.
void ui_player_control::timer_event(int n) {
  if (n != 0) return;
  // With the last life spent the hero has already started the game over.
  if (global.oneups > 0 && !engine::instance_exists<obj_death_control>())
    instance_create<obj_death_control>(x, y);
}

// Expects the caller to have set the font and the right and bottom alignment; leaves the colour
// white.
void ui_player_control::draw_count(double value, double right, double bottom) const {
  const std::string text = count_text(value);
  engine::draw_set_color(font_color);
  engine::draw_text(right + 1, bottom + 1, text);
  engine::draw_set_color(engine::c_white);
  engine::draw_text(right, bottom, text);
}

void ui_player_control::draw_gui() {
  engine::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, engine::c_white, 1);
  const engine::SpriteData* piece = engine::sprite_info(health_piece_);
  const double w = piece ? piece->width : 0;
  // Pieces sit side by side, one width apart: with life 3 they are at x, x + w and x + 2w. Zero or
  // less draws none.
  for (int i = 1; i <= global.life; ++i) engine::draw_sprite(health_piece_, 0, x + (i - 1) * w, y);

  engine::draw_set_font(font_);
  engine::draw_set_halign(engine::HAlign::right);
  engine::draw_set_valign(engine::VAlign::bottom);
  draw_count(global.gems, x + kGemsRight, y + kCountsBottom);
  draw_count(global.oneups, x + kLivesRight, y + kCountsBottom);
  engine::draw_set_color(engine::c_white);
  engine::draw_set_halign(engine::HAlign::left);
  engine::draw_set_valign(engine::VAlign::top);
}

}  // namespace gemlash
