// The circular wipe as pixels on the SDL software renderer: a black disc that
// covers every GUI shape, full black on the step the room changes, then a hole
// cut out of the black (subtractive drawing erases it back to transparent).
#include <gtest/gtest.h>

#include <cmath>

#include "flow/flow_fixture.hpp"
#include "game/core/transitions.hpp"

namespace flow_test {
namespace {

using gemlash::sys_transition;

struct Shot {
  engine::Image img;
  bool black(double x, double y) const { return at(x, y)[3] == 255 && at(x, y)[0] == 0; }
  bool clear(double x, double y) const { return at(x, y)[3] == 0; }
  const std::uint8_t* at(double x, double y) const {
    const int i = std::clamp(static_cast<int>(x), 0, img.width - 1);
    const int j = std::clamp(static_cast<int>(y), 0, img.height - 1);
    return &img.rgba[(static_cast<std::size_t>(j) * img.width + i) * 4];
  }
};

Shot gui(Flow& f) {
  Shot s;
  EXPECT_TRUE(f.game().renderer().read_pixels(f.game().gui_surface(), s.img));
  return s;
}

TEST(Wipe, CoversEveryGuiShapeIsBlackWhenTheRoomChangesThenOpensFromTheMiddle) {
  struct Shape {
    engine::Size display;
    int gui_w, gui_h;
  } shapes[] = {{{1920, 1080}, 384, 216}, {{1024, 768}, 384, 288}, {{2160, 1080}, 432, 216}};
  for (const Shape& s : shapes) {
    Flow f({{"rm_one", {"........"}, 10}, {"rm_two", {"........"}, 11}},
           {.display = s.display, .offscreen = true});
    f.step(1);
    ASSERT_EQ(f.game().gui_width(), s.gui_w);
    ASSERT_EQ(f.game().gui_height(), s.gui_h);
    const double cx = s.gui_w / 2.0, cy = s.gui_h / 2.0, w = s.gui_w - 1, h = s.gui_h - 1;
    f.game().create<sys_transition>(0, 0);
    f.step(7);  // half-way: radius 7/15 of the width
    Shot half = gui(f);
    EXPECT_TRUE(half.black(cx, cy)) << s.gui_w;
    EXPECT_TRUE(half.black(cx + 0.45 * s.gui_w, cy)) << "inside the disc's radius";
    EXPECT_TRUE(half.clear(0, 0)) << "the corners still show the room";
    EXPECT_TRUE(half.clear(w, h));
    f.step(7);
    Shot covered = gui(f);
    EXPECT_EQ(f.room(), "rm_one");
    for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}, {cx, cy}})
      EXPECT_TRUE(covered.black(x, y)) << s.gui_w << "x" << s.gui_h << " at " << x << "," << y;
    f.step(1);  // the room changes at the end of this step
    Shot change = gui(f);
    for (int y = 0; y < s.gui_h; y += 9)
      for (int x = 0; x < s.gui_w; x += 9) ASSERT_TRUE(change.black(x, y)) << x << "," << y;
    EXPECT_EQ(f.room(), "rm_two");
    f.step(7);
    Shot opening = gui(f);
    EXPECT_TRUE(opening.clear(cx, cy)) << "a hole at the middle";
    EXPECT_TRUE(opening.black(0, 0)) << "black left at the corners";
    EXPECT_TRUE(opening.black(w, h));
    f.step(7);
    Shot open = gui(f);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}, {cx, cy}})
      EXPECT_TRUE(open.clear(x, y)) << s.gui_w << "x" << s.gui_h << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace flow_test
