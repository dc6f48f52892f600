/*
 * Each counter is a two-state slide: handler 0 raises reveal and arms timer 0, step() eases x
 * toward the matching end, and the timer lowers reveal again. The constructors fix what is shown
 * and where it slides, while create() resets the timing and must run before handler 0, or it would
 * cancel the showing. The number is read from the globals at drawing time, so callers announce a
 * change without passing a value.
 */
#include "game/hud/popup_counters.hpp"

#include "game/hud/ui_player_control.hpp"

namespace gemlash {

PopupCounter::PopupCounter(const Shows& shows)
    : value_(shows.value),
      icon_(engine::sprite(shows.icon)),
      icon_dx_(shows.icon_dx),
      icon_dy_(shows.icon_dy) {
  sprite_index = engine::sprite(shows.box);
  persistent = true;
}

void PopupCounter::create() {
  reveal = 0;
  // At 60 steps per second this gives 240 steps.
  duration = kSeconds * game().room_speed();
  reveal_speed = kRevealSpeed;
  font_color = kShadow;
  font_ = engine::font("fnt_nes");
  default_font_ = engine::font("fnt_default");
}

void PopupCounter::set_slide(double shown_x, double hidden_x) {
  target_x = shown_x;
  hide_x = hidden_x;
}

void PopupCounter::step() {
  // A locked counter ignores reveal and keeps its x, so handler 0 has no visible effect on it.
  if (lock_position == 1) {
    y = target_y;
    return;
  }
  // Covers 40% of the remaining distance per step, fast at first and then settling: from -10
  // toward 64, x goes to 19.6, then 37.36.
  x = engine::lerp(x, reveal == 1 ? target_x : hide_x, reveal_speed);
}

void PopupCounter::handler(int n) {
  if (n != 0) return;
  reveal = 1;
  timer[0] = static_cast<int>(engine::round_half_up(duration));
}

void PopupCounter::timer_event(int n) {
  if (n == 0) reveal = 0;
}

void PopupCounter::draw_gui() {
  draw_self();
  engine::draw_sprite(icon_, 0, x + icon_dx_, y + icon_dy_);
  const std::string text = count_text(global.*value_);
  engine::draw_set_font(font_);
  engine::draw_set_halign(engine::HAlign::right);
  engine::draw_set_valign(engine::VAlign::middle);
  engine::draw_set_color(font_color);
  engine::draw_text(x + 1, y + 1, text);
  engine::draw_set_color(engine::c_white);
  engine::draw_text(x, y, text);
  // Alignment and font are shared drawing state, so they are put back for whatever draws next.
  engine::draw_set_halign(engine::HAlign::left);
  engine::draw_set_valign(engine::VAlign::top);
  engine::draw_set_font(default_font_);
}

// Sprites, fonts and the colour are left out because the constructor and create() set them.
void PopupCounter::visit_fields(engine::FieldVisitor& v) {
  v("reveal", reveal);
  v("duration", duration);
  v("reveal_speed", reveal_speed);
  v("lock_position", lock_position);
  v("target_x", target_x);
  v("hide_x", hide_x);
  v("target_y", target_y);
}

// ---------------------------------------------------------------- scripts

namespace {

// Both variants are notified, so callers need not know which one exists; with none, nothing
// happens.
template <class Desktop, class Mobile>
void show(engine::Game& game) {
  for (Desktop* c : game.all<Desktop>()) c->handler(0);
  for (Mobile* c : game.all<Mobile>()) c->handler(0);
}

template <class T>
void create_if_missing(Object& panel, double x, double y) {
  if (panel.game().exists<T>()) return;
  // In front of the restart fade, so a lost life is seen sliding in over the black.
  panel.instance_create_depth<T>(x, y, panel.depth - 1);
}

}  // namespace

void show_gem_counters(engine::Game& game) {
  show<obj_ui_gem_counter, obj_ui_gem_counter_mobile>(game);
}

void show_lives_counters(engine::Game& game) {
  show<obj_ui_lives_counter, obj_ui_lives_counter_mobile>(game);
}

void create_popup_counters(Object& panel) {
  create_if_missing<obj_ui_gem_counter_mobile>(panel, obj_ui_gem_counter_mobile::kHiddenX,
                                               obj_ui_gem_counter_mobile::kY);
  create_if_missing<obj_ui_lives_counter_mobile>(panel, obj_ui_lives_counter_mobile::kHiddenX,
                                                 obj_ui_lives_counter_mobile::kY);
}

}  // namespace gemlash
