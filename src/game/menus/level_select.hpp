#pragma once
// The level select: a developer's shortcut into the worlds, reached only with
// --room level_select. Each button jumps straight to its room when tapped
// (or clicked); a button whose room this build does not hold yet is shown
// locked and says so when tapped.
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

class obj_level_select_screen : public Object {
  GEM_KIND(obj_level_select_screen, Object)
 public:
  static constexpr double kLogoY = 16;
  static constexpr int kMessageSteps = 120;
  static constexpr double kMessageAbove = 24;  // the message's top, above the GUI's bottom

  std::string message;  // the line under the buttons, for a while after a locked tap

  void room_start() override;
  void timer_event(int n) override;
  void draw() override {}
  void draw_gui() override;
  GEM_FIELDS(message)
};

class objLevelSelectButton : public Object {
  GEM_KIND(objLevelSelectButton, Object)
 public:
  static constexpr double kNameBelow = 15;

  std::string destination;  // a room name, from the room's settings
  std::string text;
  int canProceed = 1;

  objLevelSelectButton();
  void draw() override;
  void tap() override;
  GEM_FIELDS(destination, text, canProceed)

  bool built() const;
};

}  // namespace gemlash
