/*
 * Waits for a start input with a blinking prompt, then passes control to the title menu in the
 * room through its handler 0. Each step merges keys, pad and touch into global.keyPausePressed
 * before testing it. canProceed then drops to 0, which ends the blinking and keeps the hand-over
 * from happening twice, while the logo is still drawn.
 */
#include "game/menus/obj_title_screen.hpp"

#include "game/menus/title_menus.hpp"

namespace gemlash {

void obj_title_screen::step() {
  const engine::Input& in = game().input();
  if (!gamepad_found)  // the first pad plugged in stays the title's pad
    for (int s = 0; s < engine::kPadSlots; ++s)
      if (in.pad_connected(s)) {
        gamepad = s, gamepad_found = 1;
        break;
      }
  const bool tap = global.mobile == 1 && in.touch_pressed(0);
  global.keyPausePressed =
      in.any_key_pressed() || in.pad_button_pressed(gamepad, engine::PadButton::start) || tap;

  if (canProceed) {
    if (++drawTextTimer >= drawTextTimerMax) {
      // With the limit at 15 the prompt flips every 15 steps, so a full blink takes 30.
      drawTextTimer = 0;
      drawText = !drawText;
    }
  }
  if (global.keyPausePressed && canProceed) {
    canProceed = 0;
    drawText = 0;
    hand_over();
  }
}

// Whichever title menu the room holds takes over.
void obj_title_screen::hand_over() {
  if (auto* m = engine::instance_first<obj_title_menu>())
    m->handler(0);
  else if (auto* t = engine::instance_first<obj_title_menu_mobile>())
    t->handler(0);
}

void obj_title_screen::draw_gui() {
  // The prompt moves down by what the GUI layer is taller than the room: 240 against 216 puts the
  // key prompt at 125 + 24 = 149.
  const double gw = game().gui_width(), below = game().gui_height() - game().room_height();
  engine::draw_sprite(engine::sprite("sp_logo"), 0, gw / 2, kLogoY);
  if (!drawText) return;
  engine::draw_set_font(engine::font("pombi_font"));
  engine::draw_set_color(engine::c_white);
  engine::draw_set_halign(engine::HAlign::center);
  if (global.mobile == 1)
    engine::draw_text(gw / 2, kTouchPromptY + below, "TAP TO START");
  else
    engine::draw_text(gw / 2, kPromptY + below, gamepad_found ? "PRESS START" : "PRESS ANY KEY");
  engine::draw_set_halign(engine::HAlign::left);
}

}  // namespace gemlash
