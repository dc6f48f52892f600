#pragma once
// The level select: a developer's shortcut into the worlds, reached only with
// --room level_select. Each button jumps straight to its room when tapped;
// on a desktop the arrows choose a button and Z or Enter takes it. A button
// whose room this build does not hold yet is shown locked and says so.
#include <string>

#include "game/menus/menu_object.hpp"

namespace gemlash {

class objLevelSelectButton;

class obj_level_select_screen : public MenuObject {
  GEM_KIND(obj_level_select_screen, MenuObject)
 public:
  static constexpr double kLogoY = 16;
  static constexpr int kMessageSteps = 120;
  static constexpr double kMessageAbove = 24;  // the message's top, above the GUI's bottom
  static constexpr int kColumns = 2;           // the buttons' grid, in the room's order

  std::string message;  // the line under the buttons, for a while after a locked one is taken
  int selected = 0;     // the button the keys choose

  void room_start() override;
  void step() override;
  void timer_event(int n) override;
  void draw() override;  // the chosen button's frame, in the room
  void draw_gui() override;
  GEM_FIELDS(message, selected)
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
  // Goes to the destination, or says it is not in this build.
  void take();
};

}  // namespace gemlash
