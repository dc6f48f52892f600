// The window as the options keep it: how a run starts with and without a
// saved choice, and the full-screen keys that work anywhere.
#include <gtest/gtest.h>

#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

// Starts the game with or without a saved options.ini and compares three things that have to
// agree: the platform's window, the fullscreen global and the text of the file. Saved options
// decide the window at the start, a first run leaves the file unwritten, and the full-screen keys
// change the window and the file together.
TEST(WindowOptions, ARunStartsWithTheWindowTheOptionsKept) {
  const struct {
    const char* options;
    bool fullscreen;
    int width, height;
  } cases[] = {
      {"[options.ini]\nfullscreen = 0\nscale = 2\n", false, 768, 432},
      {"[options.ini]\nfullscreen = 0\nscale = 3\n", false, 1152, 648},
      {"[options.ini]\nfullscreen = 1\nscale = 3\n", true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    Menus m("rm_title_screen", MenuOptions{.files = {{"options.ini", c.options}}});
    EXPECT_EQ(m.platform().fullscreen(), c.fullscreen);
    EXPECT_EQ(m.global().fullscreen, c.fullscreen ? 1 : 0);
    // The zero sizes of the full-screen case are placeholders, so no window size or position is
    // checked for it.
    if (c.fullscreen) continue;
    EXPECT_EQ(m.platform().window_size().width, c.width);
    EXPECT_EQ(m.platform().window_size().height, c.height);
    // Centred on a display 1920 wide: scale 2 gives 384 * 2 = 768, so x is 576.
    EXPECT_EQ(m.platform().window_x(), (1920 - c.width) / 2);
  }
}

TEST(WindowOptions, AFirstRunKeepsTheWindowOfTheDisplaySetUpAndSaysSo) {
  Menus m("rm_title_screen");
  EXPECT_FALSE(m.platform().fullscreen());
  EXPECT_EQ(m.global().fullscreen, 0) << "the video panel reads FULLSCREEN OFF";
  const engine::Size w = m.platform().window_size();
  EXPECT_EQ(w.width, 384 * m.global().game_scale) << "the resolution shown is the window's";
  EXPECT_FALSE(m.data_file_exists("options.ini")) << "starting writes nothing";
}

TEST(WindowOptions, F11AndAltEnterSwitchFullScreenAnywhereAndKeepTheChoice) {
  Menus m("rm_playground");
  m.press({Key::f11});
  EXPECT_TRUE(m.platform().fullscreen());
  EXPECT_NE(m.data_file("options.ini").find("fullscreen = 1"), std::string::npos);
  m.step();
  engine::InputFrame alt{};
  alt.held.set(static_cast<int>(Key::alt));
  m.frame(alt);
  // Copied from the Alt frame so that Alt is still held when Enter goes down; F11 left the game in
  // full screen, so this press has to switch it back.
  engine::InputFrame enter = alt;
  enter.held.set(static_cast<int>(Key::enter));
  enter.pressed.set(static_cast<int>(Key::enter));
  m.frame(enter);
  EXPECT_FALSE(m.platform().fullscreen());
  EXPECT_EQ(m.global().pause, 0) << "Alt+Enter is no pause";
  EXPECT_NE(m.data_file("options.ini").find("fullscreen = 0"), std::string::npos);
}

}  // namespace
}  // namespace menu_test
