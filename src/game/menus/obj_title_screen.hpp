#pragma once
// The title screen: the logo and a blinking prompt, waiting for a start input
// (any key, the start button of the first pad found, or a tap).
#include "game/core/object.hpp"

namespace gemlash {

class obj_title_screen : public Object {
  GEM_KIND(obj_title_screen, Object)
 public:
  static constexpr double kLogoY = 16;
  static constexpr double kPromptY = 125, kTouchPromptY = 184;  // above the room's bottom edge

  int drawText = 0;
  int drawTextTimer = 0;
  int drawTextTimerMax = 15;
  int canProceed = 1;
  int gamepad = 0;
  int gamepad_found = 0;

  void step() override;
  void draw_gui() override;
  GEM_FIELDS(drawText, drawTextTimer, drawTextTimerMax, canProceed, gamepad, gamepad_found)

 private:
  void hand_over();
};

}  // namespace gemlash
