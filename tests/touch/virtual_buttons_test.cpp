// The on-screen buttons: where they stand, what they publish per step, and
// how they fade.
#include <gtest/gtest.h>

#include "game/touch/virtual_buttons.hpp"
#include "touch_fixture.hpp"

namespace touch_test {
namespace {

using namespace gemlash;

// A button's centre and the radius of its touch circle, in GUI pixels; it serves both as the
// expected value in the tables and as the result of place().
struct Placed {
  double x, y, radius;
};

// Makes a T and copies its numbers before any step has run. The fixture creates at (0, 0), so the
// position read back is the one the button gave itself on creation.
template <class T>
Placed place(TouchRoom& room) {
  T* b = room.make<T>();
  return {b->x, b->y, b->radius};
}

// Left-handed play mirrors x across the GUI layer: 32 becomes 384 - 32 = 352 at 16:9, and 432 - 32
// = 400 at 2:1.
TEST(VirtualButtons, StandForTheScreenShapeAndTheHand) {
  // The play buttons are 44 pixels wide, drawn at 1.25; pause is 32 at 0.6.
  const double play = 44 * 1.25 / 2, pause = 32 * 0.6 * 0.65;
  struct Case {
    const char* what;
    engine::Size display;
    bool left_handed;
    // Extra height moves the play buttons down (184 + 72 = 256) while pause keeps y 16. Extra
    // width moves the right-hand group by all 48 pixels (292 to 340) and pause by half of it (190
    // to 214).
    Placed left, right, attack, jump, pause;
  } cases[] = {
      {"16:9",
       {1920, 1080},
       false,
       {32, 184, play},
       {104, 184, play},
       {292, 184, play},
       {351, 156, play},
       {190, 16, pause}},
      {"16:9 left-handed",
       {1920, 1080},
       true,
       {352, 184, play},
       {280, 184, play},
       {92, 184, play},
       {33, 156, play},
       {194, 16, pause}},
      {"4:3: the GUI layer is 72 pixels taller",
       {1024, 768},
       false,
       {32, 256, play},
       {104, 256, play},
       {292, 256, play},
       {351, 228, play},
       {190, 16, pause}},
      {"2:1: the GUI layer is 48 pixels wider",
       {2000, 1000},
       false,
       {32, 184, play},
       {104, 184, play},
       {340, 184, play},
       {399, 156, play},
       {214, 16, pause}},
      {"2:1 left-handed",
       {2000, 1000},
       true,
       {400, 184, play},
       {328, 184, play},
       {92, 184, play},
       {33, 156, play},
       {218, 16, pause}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own room: the display size and options.ini are both set up in the
    // constructor, before the game starts.
    TouchRoom room({c.display, c.left_handed});
    const std::pair<Placed, Placed> got[] = {
        {place<obj_virtual_left>(room), c.left},     {place<obj_virtual_right>(room), c.right},
        {place<obj_virtual_attack>(room), c.attack}, {place<obj_virtual_jump>(room), c.jump},
        {place<obj_virtual_pause>(room), c.pause},
    };
    for (const auto& [g, want] : got) {
      EXPECT_DOUBLE_EQ(g.x, want.x);
      EXPECT_DOUBLE_EQ(g.y, want.y);
      // The radius is a product of decimal fractions, so it is compared with a tolerance, unlike
      // the positions.
      EXPECT_NEAR(g.radius, want.radius, 1e-9);
    }
  }
}

TEST(VirtualButtons, ShopStandsLeftOfTheRoomsMiddleAtTheTop) {
  // A room of 640 on a 384-wide view tells the two apart: half the view would put the shop at 144
  // and not at 272.
  TouchRoom room({{1920, 1080}, false, 640});
  const Placed shop = place<obj_virtual_shop>(room);
  EXPECT_DOUBLE_EQ(shop.x, 320 - 48);  // half the room, less the 48-pixel sprite
  EXPECT_DOUBLE_EQ(shop.y, 16);
  EXPECT_NEAR(shop.radius, 48 * 0.4 * 0.65, 1e-9);
}

// held, pressed, released, previous in one step
struct Fields {
  int held, pressed, released, previous;
  // EXPECT_EQ on whole Fields values needs this.
  bool operator==(const Fields&) const = default;
};
// Lets gtest print the four numbers in a failure message.
std::ostream& operator<<(std::ostream& o, const Fields& f) {
  return o << "{" << f.held << "," << f.pressed << "," << f.released << "," << f.previous << "}";
}
Fields fields(const VirtualButton& b) { return {b.held, b.pressed, b.released, b.previous}; }

// The table follows one rule: previous is held from the step before, pressed is held without
// previous, and released is previous without held.
TEST(VirtualButtons, APressAndAReleaseEachLastOneStep) {
  TouchRoom room;
  auto* jump = room.make<obj_virtual_jump>();
  // The radius is 27.5, so 27 pixels off the centre is still on the button.
  const Point on{351, 156}, near_edge{351 + 27, 156};
  struct Step {
    std::vector<Point> down;
    Fields want;
  } steps[] = {
      {{}, {0, 0, 0, 0}},          {{on}, {1, 1, 0, 0}}, {{on}, {1, 0, 0, 1}},
      {{near_edge}, {1, 0, 0, 1}},  // the finger wanders, still on it
      {{}, {0, 0, 1, 1}},          {{}, {0, 0, 0, 0}},   {{on}, {1, 1, 0, 0}},
  };
  int n = 0;
  for (const Step& s : steps) {
    room.step(s.down);
    EXPECT_EQ(fields(*jump), s.want) << "step " << n++;
  }
}

TEST(VirtualButtons, TwoAndThreeFingersHoldTheirButtonsTogether) {
  TouchRoom room;
  auto* left = room.make<obj_virtual_left>();
  auto* right = room.make<obj_virtual_right>();
  auto* jump = room.make<obj_virtual_jump>();
  auto* attack = room.make<obj_virtual_attack>();
  room.step({{32, 184}, {351, 156}});  // run left while jumping
  EXPECT_EQ(fields(*left), (Fields{1, 1, 0, 0}));
  EXPECT_EQ(fields(*jump), (Fields{1, 1, 0, 0}));
  EXPECT_EQ(attack->held, 0);
  // A third finger whips; the first two keep holding.
  room.step({{32, 184}, {351, 156}, {292, 184}});
  EXPECT_EQ(fields(*left), (Fields{1, 0, 0, 1}));
  EXPECT_EQ(fields(*jump), (Fields{1, 0, 0, 1}));
  EXPECT_EQ(fields(*attack), (Fields{1, 1, 0, 0}));
  EXPECT_EQ(right->held, 0);
  // A later touch point alone is as good as the first.
  room.step();
  // The empty step before this lifted every finger, so this counts as a new press; slots 0 to 3
  // stay up.
  room.step_slot(4, {104, 184});
  EXPECT_EQ(fields(*right), (Fields{1, 1, 0, 0}));
}

TEST(VirtualButtons, AFingerSlidingOntoTheNextButtonReleasesOneAndPressesTheOther) {
  TouchRoom room;
  auto* left = room.make<obj_virtual_left>();
  auto* right = room.make<obj_virtual_right>();
  room.step({{32, 184}});
  // 68 is 36 pixels from both centres, beyond the 27.5 radius of each.
  room.step({{68, 184}});  // between the two: on neither
  EXPECT_EQ(fields(*left), (Fields{0, 0, 1, 1}));
  room.step({{32, 184}});
  room.step({{104, 184}});  // straight across in one step
  // The release and the other button's press fall in the same step, with no step between in which
  // neither is reported.
  EXPECT_EQ(fields(*left), (Fields{0, 0, 1, 1}));
  EXPECT_EQ(fields(*right), (Fields{1, 1, 0, 0}));
}

// The test is strictly less than the radius, and by straight distance: 19 pixels off on both axes
// is on the button although 20 on both is not.
TEST(VirtualButtons, ATouchExactlyAtTheRadiusIsNotOnTheButton) {
  TouchRoom room;
  auto* left = room.make<obj_virtual_left>();
  struct Case {
    Point p;
    int held;
  } cases[] = {
      {{32 + 27.5, 184}, 0},    {{32 + 27.49, 184}, 1},
      {{32, 184 - 27.5}, 0},    {{32 - 19, 184 + 19}, 1},  // 26.9 away on the diagonal
      {{32 - 20, 184 + 20}, 0},                            // 28.3 away
  };
  for (const Case& c : cases) {
    room.step({c.p});
    EXPECT_EQ(left->held, c.held) << c.p.first << "," << c.p.second;
    // Lifts the finger so that each case starts from an untouched button.
    room.step();
  }
}

TEST(VirtualButtons, ShowWhileAnyFingerIsDownAndFadeTwoSecondsAfterTheLast) {
  TouchRoom room;
  auto* pause = room.make<obj_virtual_pause>();
  auto* jump = room.make<obj_virtual_jump>();
  room.step(std::vector<Point>{}, 10);
  EXPECT_EQ(jump->fading, 1);
  EXPECT_EQ(jump->fade_alpha, 0) << "invisible until the screen is touched";

  // A finger resting away from every control shows them all.
  room.step({{200, 100}});
  EXPECT_EQ(jump->is_being_touched, 1);
  EXPECT_EQ(pause->is_being_touched, 1);
  EXPECT_EQ(jump->held, 0);
  EXPECT_EQ(jump->fading, 0);
  // Alpha moves from 0 towards 0.5 by 0.3 of the gap, giving 0.15.
  EXPECT_NEAR(jump->fade_alpha, 0.5 * 0.3, 1e-12) << "30 percent of the way in the first step";
  room.step({{200, 100}}, 30);
  // After 31 steps the gap is 0.5 * 0.7^31, about 0.000008.
  EXPECT_NEAR(jump->fade_alpha, 0.5, 1e-4);

  // Lifted: shown for 2 seconds (120 steps at 60 per second), then fading
  // by a tenth of what is left per step.
  room.step();
  EXPECT_EQ(jump->is_being_touched, 0);
  EXPECT_EQ(jump->begin_fade, 1);
  // The lifting step counts as the first of the 120, so these 118 make 119 and the next step is
  // the first to fade.
  room.step(std::vector<Point>{}, 118);
  EXPECT_EQ(jump->fading, 0);
  const double shown = jump->fade_alpha;
  room.step();
  EXPECT_EQ(jump->fading, 1);
  EXPECT_NEAR(jump->fade_alpha, shown * 0.9, 1e-12);
  room.step(std::vector<Point>{}, 60);
  // 61 fading steps leave about 0.5 * 0.9^61, or 0.0008.
  EXPECT_LT(jump->fade_alpha, 0.001);

  // A touch while waiting to fade keeps them up: the wait starts again.
  room.step({{10, 10}});
  room.step(std::vector<Point>{}, 100);
  room.step({{10, 10}});
  EXPECT_EQ(jump->begin_fade, 0);
  // One step short of the full wait. Had the earlier 100 steps still counted, fading would have
  // begun long before.
  room.step(std::vector<Point>{}, 119);
  EXPECT_EQ(jump->fading, 0);
  EXPECT_EQ(pause->fading, 0);
}

TEST(VirtualButtons, PauseAndShopShowTheirSecondPictureWhilePaused) {
  RoomOptions o;
  // sources() reads the recorded draw calls, and the fixture records none by default.
  o.record_drawing = true;
  TouchRoom room(o);
  room.make<obj_virtual_pause>();
  room.make<obj_virtual_shop>();
  room.make<obj_virtual_jump>();
  // The source rectangle of each control's picture, in the order drawn.
  auto sources = [&] {
    std::vector<std::string> out;
    // Keeps the calls that start with "image" and cuts out the text from "src(" up to and
    // including its closing bracket.
    for (const std::string& c : room.scene->recording->calls)
      if (c.rfind("image", 0) == 0)
        out.push_back(c.substr(c.find("src("), c.find(") at") - c.find("src(") + 1));
    return out;
  };
  room.step({{200, 100}});
  EXPECT_EQ(sources(),
            (std::vector<std::string>{"src(0,0,32,32)", "src(0,0,48,48)", "src(0,0,44,44)"}));
  room.global().pause = 1;
  // Drops the first step's calls, so that the next list holds the paused pictures alone.
  room.scene->recording->calls.clear();
  room.step({{200, 100}});
  // The source x moves on by one picture width for pause and shop, while jump keeps its first
  // picture.
  EXPECT_EQ(sources(),
            (std::vector<std::string>{"src(32,0,32,32)", "src(48,0,48,48)", "src(0,0,44,44)"}));
}

TEST(VirtualButtons, TheShopOpensItsPageOncePerTouch) {
  TouchRoom room({{1920, 1080}, false, 384});
  room.make<obj_virtual_shop>();
  const Point on{192 - 48, 16};
  room.step({on});
  room.step({on}, 90);  // held: nothing more
  EXPECT_EQ(room.scene->platform.opened_urls(),
            std::vector<std::string>{obj_virtual_shop::kAddress});
  // The finger has to lift before the next touch can count as a new press.
  room.step();
  room.step({on});
  EXPECT_EQ(room.scene->platform.opened_urls().size(), 2u);
}

}  // namespace
}  // namespace touch_test
