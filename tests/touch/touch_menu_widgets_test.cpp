// The touch menus' two widgets: a button keeps a new touch until its menu
// clears it; a slider follows the first finger down, in tenths along its strip.
#include <gtest/gtest.h>

#include "game/touch/touch_menu_widgets.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::obj_mobilebutton_yes;
using gemlash::obj_touch_menu_button;
using gemlash::obj_touch_sound_slider;

struct Widgets : ::testing::Test {
  std::unique_ptr<Menus> m;
  void SetUp() override {
    m = std::make_unique<Menus>("rm_start", MenuOptions{.extra_rooms = {"rm_start"}});
  }
  void touches(std::initializer_list<std::pair<double, double>> points) {
    engine::InputFrame f{};
    int n = 0;
    for (auto [x, y] : points) f.touch[n++] = {true, x, y};
    m->frame(f);
  }
  void lift() { m->frame({}); }
};

TEST_F(Widgets, AButtonTakesOnlyNewTouchesAndKeepsThemUntilCleared) {
  // A labelled button, 112 x 24 about its centre, and a plain one scaled 28 x 28.
  auto* yes = m->game().create<obj_mobilebutton_yes>(100, 100);
  auto* area = m->game().create<obj_touch_menu_button>(200, 100);
  area->image_xscale = area->image_yscale = 28;
  touches({{300, 150}});  // elsewhere, then sliding onto both
  touches({{100, 100}});
  EXPECT_EQ(yes->touched, 0) << "a finger that slides on does not count";
  lift();
  touches({{150, 105}, {214, 114}});  // two new touches, one on each
  EXPECT_EQ(yes->touched, 1);
  EXPECT_EQ(area->touched, 1);
  EXPECT_EQ(yes->image_index, 1) << "shows its touched frame";
  lift();
  m->step(5);
  EXPECT_EQ(yes->touched, 1) << "kept until the menu acts";
  yes->handler(1);  // inactive
  yes->handler(0);
  EXPECT_EQ(yes->touched, 0);
  touches({{100, 100}});
  EXPECT_EQ(yes->touched, 0) << "an inactive button ignores touches";
  lift();
  yes->handler(2);
  yes->visible = false;
  touches({{100, 100}});
  EXPECT_EQ(yes->touched, 1) << "a hidden button still takes touches; its menu ignores them";
  lift();
  touches({{228, 100}});  // just past the scaled area's right edge
  area->handler(0);
  EXPECT_EQ(area->touched, 0);
}

TEST_F(Widgets, ASliderGivesTenthsAlongItsStripAndHoldsOnceTaken) {
  gemlash::create_menu_slider(221, 146, 0, 0.3);
  auto* s = m->first<obj_touch_sound_slider>();
  ASSERT_NE(s, nullptr);
  s->active = 1;
  const struct {
    double x;
    double value;
  } taps[] = {{221, 0}, {313.9, 1}, {221 + 46.5 + 2, 0.5}, {240, 0.2}};
  for (const auto& t : taps) {
    touches({{t.x, 150}});
    EXPECT_EQ(s->touched, 1);
    EXPECT_DOUBLE_EQ(s->value, t.value) << t.x;
    lift();
    EXPECT_EQ(s->touched, 0);
    EXPECT_DOUBLE_EQ(s->value, t.value) << "lifting keeps the value";
  }
  touches({{250, 120}});  // beside the strip, then onto it, then far past its end
  EXPECT_EQ(s->touched, 0);
  touches({{250, 150}});
  EXPECT_EQ(s->touched, 1);
  touches({{380, 20}});
  EXPECT_EQ(s->value, 1) << "a finger that has taken it steers it off the strip";
  lift();
  touches({{380, 20}, {230, 150}});  // only the first finger down counts
  EXPECT_EQ(s->touched, 0);
}

}  // namespace
}  // namespace menu_test
