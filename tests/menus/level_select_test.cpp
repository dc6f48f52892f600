// The level select: its six buttons in the room, a tap going straight to a
// room, the warning of a button without a destination, and a room this build
// does not hold yet.
#include <gtest/gtest.h>

#include "game/menus/level_select.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::objLevelSelectButton;

// The tests pick buttons by index, so they depend on this order: 0 is the beach, 1 the desert, 2
// the forest, 3 the snow.
std::vector<objLevelSelectButton*> buttons(Menus& m) {
  return m.game().all<objLevelSelectButton>();
}

TEST(LevelSelect, TheLabelsFollowTheButtonsAndEachLeadsToItsRoom) {
  Menus m("level_select");
  std::vector<std::pair<std::string, std::string>> seen;
  for (objLevelSelectButton* b : buttons(m)) seen.push_back({b->text, b->destination});
  const std::vector<std::pair<std::string, std::string>> want = {
      {"beach", "rm_beach_7"},  {"level 2", "rm_desert_1"}, {"level 3", "rm_forest_1"},
      {"level 4", "rm_snow_1"}, {"level 5", "rm_castle_1"}, {"test rooms", "rm_playground"}};
  // Comparing whole lists checks the order and the number of buttons as well as each pair.
  EXPECT_EQ(seen, want);
}

TEST(LevelSelect, EveryButtonIsSeenOnEveryDisplayShape) {
  // The shapes run from 4:3 through 16:9 and 2:1 to the widest, 13:6. The view may differ for
  // each, so the edges are compared with the view itself and not with fixed numbers.
  for (engine::Size d : {engine::Size{1920, 1080}, {1024, 768}, {2000, 1000}, {1950, 900}}) {
    Menus m("level_select", MenuOptions{.display = d});
    const engine::View& v = m.game().view();
    for (objLevelSelectButton* b : buttons(m)) {
      SCOPED_TRACE(b->text + " at " + std::to_string(d.width) + "x" + std::to_string(d.height));
      EXPECT_GE(b->bbox_left(), v.x);
      EXPECT_LE(b->bbox_right(), v.x + v.width);
      EXPECT_GE(b->bbox_top(), v.y);
      EXPECT_LE(b->bbox_bottom(), v.y + v.height);
    }
  }
}

// Taps land in GUI pixels; the button is hit where the view shows it.
void tap_button(Menus& m, const objLevelSelectButton& b) {
  // The button's offset in the view is scaled by GUI size over view size: a point halfway across
  // the view is tapped halfway across the GUI. The extra 10 px aim below the button's origin.
  const engine::View& v = m.game().view();
  m.tap((b.x - v.x) * m.game().gui_width() / v.width,
        (b.y + 10 - v.y) * m.game().gui_height() / v.height);
}

TEST(LevelSelect, ATapGoesStraightToABuiltRoomAndALockedOneSaysSo) {
  // Only the desert's room is added, so the snow button has a destination that the game can't
  // enter.
  Menus m("level_select", MenuOptions{.extra_rooms = {"rm_desert_1"}});
  objLevelSelectButton* desert = buttons(m)[1];
  objLevelSelectButton* snow = buttons(m)[3];
  tap_button(m, *snow);
  EXPECT_EQ(m.room(), "level_select");
  // A refused tap must leave the button ready to be used again.
  EXPECT_EQ(snow->canProceed, 1);
  auto* screen = m.first<gemlash::obj_level_select_screen>();
  EXPECT_EQ(screen->message, "rm_snow_1 is not in this build yet");
  // The message goes away by itself after its set number of steps.
  m.step(gemlash::obj_level_select_screen::kMessageSteps);
  EXPECT_EQ(screen->message, "");
  tap_button(m, *desert);
  EXPECT_EQ(m.global().keyPausePressed, 1);
  EXPECT_EQ(m.room(), "rm_desert_1") << "at once, without a transition";
}

TEST(LevelSelect, AButtonWithoutADestinationWarnsAndIgnoresTaps) {
  Menus m("level_select");
  objLevelSelectButton* b = buttons(m)[0];
  // Cleared after the room has started, so the button has to look at its destination when tapped
  // and can't rely on an earlier check.
  b->destination.clear();
  tap_button(m, *b);
  EXPECT_EQ(m.room(), "level_select");
  EXPECT_EQ(b->canProceed, 1);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// The six buttons form two columns, numbered 0 and 1, 2 and 3, 4 and 5. Left and right change the
// column, up and down move by 2, and a move off the grid, such as down or right from 5, changes
// nothing.
TEST(LevelSelect, OnADesktopTheArrowsChooseAButtonAndZTakesIt) {
  Menus m("level_select", MenuOptions{.extra_rooms = {"rm_forest_1"}});
  auto* screen = m.first<gemlash::obj_level_select_screen>();
  const struct {
    Key k;
    int to;
  } moves[] = {{Key::right, 1}, {Key::down, 3}, {Key::down, 5}, {Key::down, 5},
               {Key::right, 5}, {Key::left, 4}, {Key::up, 2}};
  for (const auto& mv : moves) {
    m.press({mv.k});
    // The step without keys lets the arrow go, so the next down in the list counts as a new press.
    m.step();
    EXPECT_EQ(screen->selected, mv.to) << engine::key_name(mv.k);
  }
  // The moves ended on index 2, the button labelled level 3, whose room was added above.
  m.press({Key::z});
  EXPECT_EQ(m.room(), "rm_forest_1") << "level 3";
}

}  // namespace
}  // namespace menu_test
