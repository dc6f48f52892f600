// Where the frame lands in the window, and how window points map back into
// the GUI layer.
#include "platform/sdl/present_layout.hpp"

#include <gtest/gtest.h>

namespace {

using platform::ScreenRect;

TEST(Letterbox, LargestWholeFactorCentred) {
  struct Case {
    engine::Size window, world;
    ScreenRect want;
  } cases[] = {
      {{1152, 648}, {384, 216}, {0, 0, 1152, 648, 3}},
      {{1000, 700}, {384, 216}, {116, 134, 768, 432, 2}},
      {{384, 216}, {384, 216}, {0, 0, 384, 216, 1}},
      {{1151, 648}, {384, 216}, {191, 108, 768, 432, 2}},  // one pixel short of 3
      {{3840, 2160}, {384, 216}, {0, 0, 3840, 2160, 10}},
      {{1920, 1080}, {288, 216}, {240, 0, 1440, 1080, 5}},  // a 4:3 view
      {{300, 200}, {384, 216}, {-42, -8, 384, 216, 1}},     // smaller: cropped evenly
  };
  for (const Case& c : cases) {
    const ScreenRect r = platform::letterbox(c.window, c.world);
    EXPECT_EQ(r.factor, c.want.factor) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.x, c.want.x) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.y, c.want.y) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.w, c.want.w) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.h, c.want.h) << c.window.width << "x" << c.window.height;
  }
}

TEST(Letterbox, WindowPointsMapThroughTheShownRectangle) {
  const engine::Size window{1000, 700}, gui{432, 216};
  const ScreenRect shown = platform::letterbox(window, {384, 216});  // 116,134 768x432
  struct Case {
    double nx, ny, gx, gy;
  } cases[] = {
      {0.116, 134.0 / 700, 0, 0},                      // top-left corner of the picture
      {0.5, 0.5, 216, 108},                            // the middle
      {884.0 / 1000, 566.0 / 700, 432, 216},           // bottom-right corner
      {0, 0, -116 * 432.0 / 768, -134 * 216.0 / 432},  // on the bars: outside the GUI
  };
  for (const Case& c : cases) {
    const platform::GuiPoint p = platform::window_to_gui(c.nx, c.ny, window, shown, gui);
    EXPECT_NEAR(p.x, c.gx, 1e-9) << c.nx << "," << c.ny;
    EXPECT_NEAR(p.y, c.gy, 1e-9) << c.nx << "," << c.ny;
  }
}

}  // namespace
