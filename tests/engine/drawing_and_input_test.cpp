// What is drawn in which order, taps on instances, screen rectangles acting as
// keys, and assets that do not exist.
#include <gtest/gtest.h>

#include "support/fixture.hpp"

using namespace engine;

namespace {

// Steps a game with queued input and checks the order of drawing and how touches, sticks and
// missing sprites are treated. Painters add their tag to one shared list as they are drawn, so the
// list is the draw order; it outlives a test, and the fixture therefore clears it first. Input
// frames are queued on the platform and used up one per step, so a test queues them before it
// steps. The circle test builds its own game on a recording renderer instead.
std::vector<std::string> g_drawn;

class t_painter : public Instance {
  GEM_KIND(t_painter, Instance)
 public:
  std::string tag;
  int tapped = 0;
  void draw() override { g_drawn.push_back(tag); }
  void tap() override { ++tapped; }
};

struct Drawing : ::testing::Test {
  testing_support::World w;
  void SetUp() override {
    g_drawn.clear();
    testing_support::box_sprite("t_paint16", 16, 16);
    w.add_room("r", 1000, 1000);
    w.make_engine_game();
    w.game->start(0);
  }
  t_painter* put(const std::string& tag, int depth, double x = 0, double y = 0) {
    auto* p = w.game->create<t_painter>(x, y);
    p->tag = tag, p->depth = depth;
    p->sprite_index = sprite("t_paint16");
    return p;
  }
};

TEST_F(Drawing, LargerDepthIsDrawnFirstAndEqualDepthsByAge) {
  put("front", -10);
  put("back", 100);
  put("middle-old", 0);
  put("middle-new", 0);
  // Its depth would put it between "back" and "middle-old", so its absence from the list is due to
  // visible alone.
  put("hidden", 50)->visible = false;
  w.step();
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"back", "middle-old", "middle-new", "front"}));
}

TEST_F(Drawing, ATapOnAnInstanceReachesItInRoomCoordinates) {
  w.game->set_gui_size(384, 216);
  w.game->view() = {200, 100, 384, 216};
  auto* button = put("b", 0, 210, 110);  // covers room pixels 210..225, 110..125
  // Far from the touch, this one would show a tap that is sent to more than the painter under the
  // finger.
  auto* other = put("o", 0, 600, 600);
  InputFrame f{};
  f.touch[0] = {true, 15, 15};  // GUI (15, 15) is room (215, 115)
  w.platform.queue(f);
  w.platform.queue(f);  // still held: no second tap
  w.step(2);
  EXPECT_EQ(button->tapped, 1);
  EXPECT_EQ(other->tapped, 0);
}

TEST_F(Drawing, ScreenRectanglesHoldTheirKeyWhileTouched) {
  Input& in = w.game->input();
  in.add_screen_key(0, 100, 50, 50, Key::left);
  InputFrame touching{};
  // Slot 2 is used so that a rectangle cannot pass by watching the first finger alone. (20, 120)
  // lies inside x 0 to 50 and y 100 to 150; (80, 120) lies to the right of it.
  touching.touch[2] = {true, 20, 120};
  InputFrame outside{};
  outside.touch[2] = {true, 80, 120};
  w.platform.queue(touching);
  w.platform.queue(touching);
  w.platform.queue(outside);
  w.step();
  // The key is pressed only in the step where the touch begins and released in the step where it
  // ends, while key() stays true in between.
  EXPECT_TRUE(in.key(Key::left));
  EXPECT_TRUE(in.key_pressed(Key::left));
  w.step();
  EXPECT_TRUE(in.key(Key::left));
  EXPECT_FALSE(in.key_pressed(Key::left));
  w.step();
  EXPECT_FALSE(in.key(Key::left));
  EXPECT_TRUE(in.key_released(Key::left));
}

// The dead zone goes by magnitude, so -0.49 reads 0 as well. Beyond it the axis keeps its own
// value: 0.6 reads 0.6 and is not stretched from the edge of the zone.
TEST_F(Drawing, SticksReadZeroBelowTheDeadZone) {
  Input& in = w.game->input();
  in.set_deadzone(0, 0.5);
  struct Case {
    double axis, reads;
  } cases[] = {{0.4, 0}, {-0.49, 0}, {0.6, 0.6}, {-1, -1}};
  for (auto c : cases) {
    InputFrame f{};
    f.pads[0].connected = true;
    f.pads[0].axis_lx = c.axis;
    w.platform.queue(f);
    w.step();
    EXPECT_DOUBLE_EQ(in.pad_axis_lx(0), c.reads) << c.axis;
  }
}

TEST_F(Drawing, AMissingAssetIsReportedOnceAndIsHarmless) {
  std::vector<std::string> reported;
  Assets::get().set_missing_handler([&](const std::string& what) { reported.push_back(what); });
  Sprite s = sprite("sp_not_drawn_yet");
  // The same miss a second time, which must not lead to a second report.
  sprite("sp_not_drawn_yet");
  EXPECT_FALSE(s);
  EXPECT_EQ(reported, (std::vector<std::string>{"sprite sp_not_drawn_yet"}));
  auto* p = put("p", 0);
  p->sprite_index = s;
  EXPECT_FALSE(p->place_meeting<t_painter>(0, 0));
  EXPECT_EQ(p->image_number(), 0);
  w.step();  // draws nothing, breaks nothing
  // The handler holds a reference to the local list, and the assets are shared beyond this test,
  // so it has to be taken off before the list goes.
  Assets::get().set_missing_handler(nullptr);
}

TEST_F(Drawing, SubtractedCirclesEraseSpanByScanline) {
  auto rec = std::make_unique<RecordingRenderer>();
  // Taken before the renderer is moved into the platform, which owns it from then on; the pointer
  // is good while p lives.
  RecordingRenderer* r = rec.get();
  platform::HeadlessPlatform p({1920, 1080}, "", std::move(rec));
  RoomLibrary rooms;
  RoomDef d;
  d.name = "r";
  rooms.add(d);
  Game g(p, rooms);
  g.start(0);
  // The free drawing functions are given no game, so the scope has to make g the current one in
  // place of the fixture's.
  CurrentGameScope scope(g);
  r->calls.clear();
  gpu_set_blendmode(BlendMode::subtract);
  draw_circle(10, 10, 2, false);
  // The spans fit the circle measured at each row's middle. Row 8 is 1.5 from the centre, so its
  // half-width is sqrt(4 - 2.25), about 1.32, and it runs from 9 to 11 once rounded; row 9 gives
  // about 1.94 and runs from 8 to 12. The rectangles are one pixel high and do not overlap, so no
  // pixel is erased twice.
  EXPECT_EQ(r->calls, (std::vector<std::string>{
                          "rect 9,8,11,9 rgb(255,255,255)*1 subtract",
                          "rect 8,9,12,10 rgb(255,255,255)*1 subtract",
                          "rect 8,10,12,11 rgb(255,255,255)*1 subtract",
                          "rect 9,11,11,12 rgb(255,255,255)*1 subtract",
                      }));
}

}  // namespace
