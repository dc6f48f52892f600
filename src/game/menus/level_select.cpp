/*
 * Lets a room of buttons be used by keys or by taps. The screen object keeps an index into the
 * list of button instances and calls take() on the chosen one, while a tap reaches take() through
 * the button itself. take() either changes the room or writes a message on the screen object and
 * starts its timer 0, whose event clears the message. The index only means the same button in
 * step() and draw() as long as the list comes in the same order.
 */
#include "game/menus/level_select.hpp"

#include <algorithm>

namespace gemlash {

namespace {

constexpr engine::Color kLocked{46, 41, 66};    // shadow, on the grey of a room still to come
constexpr engine::Color kChosen{255, 210, 63};  // gold
constexpr double kLayoutWidth = 384, kLayoutHeight = 216;

void centred_text(double x, double y, const std::string& text, engine::Color c) {
  engine::draw_set_font(engine::font("pombi_font"));
  engine::draw_set_halign(engine::HAlign::center);
  engine::draw_set_color(c);
  engine::draw_text(x, y, text);
  engine::draw_set_color(engine::c_white);
  engine::draw_set_halign(engine::HAlign::left);
}

}  // namespace

// The buttons are placed for a 384 x 216 view; a narrower or lower view (a
// display of another shape) sees the middle of that layout.
void obj_level_select_screen::room_start() {
  // Half the difference is added to each button: a view 320 wide gives dx = -32, and one of 384 x
  // 216 moves nothing. The shift adds to the present position, so a second run on the same buttons
  // would move them again.
  const engine::View& v = game().view();
  const double dx = (v.width - kLayoutWidth) / 2, dy = (v.height - kLayoutHeight) / 2;
  for (objLevelSelectButton* b : game().all<objLevelSelectButton>()) b->x += dx, b->y += dy;
}

void obj_level_select_screen::step() {
  player_input();
  const std::vector<objLevelSelectButton*> buttons = game().all<objLevelSelectButton>();
  const int n = static_cast<int>(buttons.size());
  if (n == 0) return;
  // The presses are summed and then checked once. With five buttons and selected at 4, down gives
  // 6, which is outside 0..4, so the choice stays; right from 1 gives 2, the start of the next
  // row.
  int to = selected;
  if (key_right_pressed) to += 1;
  if (key_left_pressed) to -= 1;
  if (key_down_pressed) to += kColumns;
  if (key_up_pressed) to -= kColumns;
  if (to != selected && to >= 0 && to < n) selected = to;
  // The minimum keeps the index in the list if buttons have gone since the choice was made; n is
  // at least 1 here.
  if (key_jump_pressed || key_pause_pressed) buttons[std::min(selected, n - 1)]->take();
}

void obj_level_select_screen::timer_event(int n) {
  if (n == 0) message.clear();
}

void obj_level_select_screen::draw() {
  const std::vector<objLevelSelectButton*> buttons = game().all<objLevelSelectButton>();
  if (selected < 0 || selected >= static_cast<int>(buttons.size())) return;
  const objLevelSelectButton* b = buttons[selected];
  engine::draw_set_color(kChosen);
  for (int ring = 1; ring <= 2; ++ring)
    engine::draw_rectangle(b->bbox_left() - ring, b->bbox_top() - ring, b->bbox_right() + ring,
                           b->bbox_bottom() + ring, true);
  engine::draw_set_color(engine::c_white);
}

void obj_level_select_screen::draw_gui() {
  const double gw = game().gui_width();
  engine::draw_sprite(engine::sprite("sp_logo"), 0, gw / 2, kLogoY);
  if (!message.empty())
    centred_text(gw / 2, game().gui_height() - kMessageAbove, message, engine::c_white);
}

objLevelSelectButton::objLevelSelectButton() {
  sprite_index = engine::sprite("sp_level_select_button");
  image_speed = 0;
}

bool objLevelSelectButton::built() const {
  // An empty destination counts as locked, without a room lookup.
  return !destination.empty() && game().room_find(destination) >= 0;
}

void objLevelSelectButton::draw() {
  const bool open = built();
  image_index = open ? 0 : 1;  // frame 1: locked
  draw_self();
  if (destination.empty()) {
    centred_text(x, y, "No destination set in creation code", engine::c_white);
    return;
  }
  centred_text(x, y, text, open ? engine::c_white : kLocked);
  centred_text(x, y + kNameBelow, destination, open ? engine::c_white : kLocked);
}

void objLevelSelectButton::tap() {
  global.keyPausePressed = 1;
  take();
}

void objLevelSelectButton::take() {
  // canProceed falls to 0 once a room change is asked for, so later calls do nothing. A locked
  // button keeps it at 1, and taking it again sets the message's timer back to its full 120 steps.
  if (!canProceed || destination.empty()) return;
  if (!built()) {
    if (auto* screen = engine::instance_first<obj_level_select_screen>()) {
      screen->message = destination + " is not in this build yet";
      screen->timer[0] = obj_level_select_screen::kMessageSteps;
    }
    return;
  }
  canProceed = 0;
  game().room_goto(destination);
}

}  // namespace gemlash
