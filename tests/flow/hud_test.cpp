// The heads-up display: made by the first hero with its two sliding counters,
// the health pieces and the two counts as drawn, and the counters popping up.
#include <gtest/gtest.h>

#include <regex>

#include "flow/flow_fixture.hpp"
#include "game/core/transitions.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/pickups/obj_gem.hpp"

namespace flow_test {
namespace {

using gemlash::obj_ui_gem_counter;
using gemlash::obj_ui_gem_counter_mobile;
using gemlash::obj_ui_lives_counter_mobile;
using gemlash::ui_player_control;

const std::vector<std::string> kFloor = {"................", "................", "................",
                                         "..P.............", "################"};

// One recorded draw: its position, and its colour kept as the recorder's text, such as
// rgb(255,255,255).
struct Draw {
  double x, y;
  std::string color;
};

// The recorded draws of one image, in order.
std::vector<Draw> draws_of(const engine::RecordingRenderer& r, int image) {
  // The groups are the image index, x, y and the colour that stands before a literal star. The
  // pattern is compiled once and shared by later calls.
  static const std::regex re(
      R"(^image (\d+) src\([^)]*\) at\(([-\d.]+),([-\d.]+)\).* (rgb\([^)]*\))\*)");
  std::vector<Draw> out;
  std::smatch m;
  // Calls of another form don't match and are skipped; the index is converted only after a match.
  for (const std::string& call : r.calls)
    if (std::regex_search(call, m, re) && std::stoi(m[1]) == image)
      out.push_back({std::stod(m[2]), std::stod(m[3]), m[4]});
  return out;
}

// No step runs before the first checks, so they see the display as it was when the room was
// entered.
TEST(Hud, TheFirstHeroMakesThePanelWithFullHealthAndItsTwoCounters) {
  Flow f({{"rm_level", kFloor, 10}});
  ASSERT_EQ(f.game().count<ui_player_control>(), 1);
  const auto* hud = f.game().first<ui_player_control>();
  EXPECT_EQ(hud->x, 0);
  EXPECT_EQ(hud->y, -4) << "its top-left corner 4 px above the screen";
  EXPECT_EQ(hud->depth, f.hero()->depth - 1000);
  EXPECT_EQ(hud->set_death_alarm, 1);
  EXPECT_EQ(f.global().life, 5);
  EXPECT_EQ(f.global().room_to_go, 0);
  EXPECT_EQ(f.game().count<obj_ui_gem_counter_mobile>(), 1);
  EXPECT_EQ(f.game().count<obj_ui_lives_counter_mobile>(), 1);
  EXPECT_EQ(f.game().first<obj_ui_gem_counter_mobile>()->x, -10) << "hidden";
  // A restart makes a new hero but no second panel or counter, and keeps
  // the health the restart gave.
  f.global().life = 1;
  // With one piece of health left, this call ends in the hero's death and a restart. Two waits are
  // needed: the old hero is still there at first, so waiting only for a hero would end at once.
  f.hero()->handler(3);
  f.steps_until([&] { return f.hero() == nullptr; });
  f.steps_until([&] { return f.hero() != nullptr; });
  EXPECT_EQ(f.game().count<ui_player_control>(), 1);
  EXPECT_EQ(f.game().count<obj_ui_gem_counter_mobile>(), 1);
  EXPECT_EQ(f.game().count<obj_ui_lives_counter_mobile>(), 1);
  // Health was 1 before the death, so 5 here comes from the restart.
  EXPECT_EQ(f.global().life, 5);
}

TEST(Hud, ThePanelAndCountersAreDrawnOnTheGuiLayerOnly) {
  Flow f({{"rm_level", kFloor, 10}}, {.record_drawing = true});
  f.step(1);
  // Emptying the list after a first step leaves the calls of exactly one step. A panel drawn on a
  // second layer too would then be counted twice.
  f.recording()->calls.clear();
  f.step(1);
  EXPECT_EQ(draws_of(*f.recording(), image_of("ui_player_hud")).size(), 1u);
  EXPECT_EQ(draws_of(*f.recording(), image_of("ui_gem_counter")).size(), 1u);
  EXPECT_EQ(draws_of(*f.recording(), image_of("ui_lives_counter")).size(), 1u);
}

TEST(Hud, HealthPiecesSideBySideFromThePanelsPosition) {
  // Zero is included to show that an empty bar draws no pieces at all.
  for (int life : {0, 1, 3, 5}) {
    Flow f({{"rm_level", kFloor, 10}}, {.record_drawing = true});
    // Health is set after the room is entered, because the first hero starts with 5.
    f.global().life = life;
    f.recording()->calls.clear();
    f.step(1);
    const auto pieces = draws_of(*f.recording(), image_of("sp_player_health_piece"));
    ASSERT_EQ(static_cast<int>(pieces.size()), life);
    for (int i = 0; i < life; ++i) {
      // Pieces are 10 pixels apart, so health 3 gives x = 0, 10 and 20, at the panel's own height
      // of -4.
      EXPECT_EQ(pieces[i].x, 10 * i) << life;
      EXPECT_EQ(pieces[i].y, -4) << life;
    }
  }
}

// The right edges are fixed at x = 70 for gems and 25 for lives. 123 is 4 + 1 + 6 + 1 + 6 = 18
// pixels wide and starts at 70 - 18 = 52; 12 is 4 + 1 + 6 = 11 wide and starts at 25 - 11 = 14.
TEST(Hud, CountsGrowLeftwardFromTheirRightEdgesOverAPinkShadow) {
  struct Case {
    double gems, oneups;
    double gems_left, lives_left;  // where the white count starts
  } cases[] = {
      // glyphs of 6 px ('1' of 4) with 1 px between them
      {7, 5, 64, 19},
      {42, 12, 57, 14},
      {123, 99, 52, 12},
  };
  for (const Case& c : cases) {
    Flow f({{"rm_level", kFloor, 10}}, {.record_drawing = true});
    f.step(1);
    f.global().gems = c.gems, f.global().oneups = c.oneups;
    f.recording()->calls.clear();
    f.step(1);
    std::vector<Draw> white, shadow;
    // The panel's text lies at y = 10 and its shadow at 11, well above the limit of 30. What isn't
    // white is filed as shadow, and its colour is checked further down.
    for (const Draw& d : draws_of(*f.recording(), font_image("fnt_nes")))
      if (d.y < 30)  // the panel's, not the hidden counters' further down
        (d.color == "rgb(255,255,255)" ? white : shadow).push_back(d);
    // Each digit is one draw, so 123 gems and 99 lives make five white glyphs and five shadow
    // ones.
    const std::size_t digits =
        gemlash::count_text(c.gems).size() + gemlash::count_text(c.oneups).size();
    ASSERT_EQ(white.size(), digits);
    ASSERT_EQ(shadow.size(), digits);
    for (const Draw& d : shadow) EXPECT_EQ(d.color, "rgb(255,119,168)");
    // Gems first, then lives; the text's bottom at y + 22 (glyphs 8 tall).
    const std::size_t g = gemlash::count_text(c.gems).size();
    EXPECT_EQ(white[0].x, c.gems_left) << c.gems;
    // The lives begin right after the g glyphs of the gem count.
    EXPECT_EQ(white[g].x, c.lives_left) << c.oneups;
    EXPECT_EQ(white[0].y, -4 + 22 - 8);
    EXPECT_EQ(shadow[0].x, c.gems_left + 1);
    EXPECT_EQ(shadow[0].y, white[0].y + 1);
  }
}

TEST(Hud, TheMapAndEndingWipesTakeTheDisplayAwayWhenTheScreenIsCovered) {
  for (bool ending : {false, true}) {
    // Neither destination has a hero, so no new panel is made there and the checks after the wipe
    // see only what was removed. The map is the one the fixture adds.
    Flow f({{"rm_level", kFloor, 10}, {"rm_ending_cinematic", {"."}}});
    f.step(1);
    // The standing gem counter is added by hand so that its removal is covered too.
    f.game().create<obj_ui_gem_counter>(208, 24);
    if (ending)
      f.game().create<gemlash::sys_ending_transition>(0, 0);
    else
      f.game().create<gemlash::sys_map_transition>(0, 0);
    // After 193 steps the display must still exist; the 194th changes the room and takes it away.
    f.step(180 + 13);  // the 3-second pause, then 14 steps of cover
    EXPECT_TRUE(f.game().exists<ui_player_control>()) << "still there under the black";
    f.step(1);
    EXPECT_EQ(f.room(), ending ? "rm_ending_cinematic" : "rm_map");
    EXPECT_FALSE(f.game().exists<ui_player_control>());
    EXPECT_FALSE(f.game().exists<obj_ui_gem_counter>());
    EXPECT_FALSE(f.game().exists<obj_ui_gem_counter_mobile>());
    EXPECT_FALSE(f.game().exists<obj_ui_lives_counter_mobile>());
  }
}

// The three gems are taken 60 steps apart, well inside the 240 steps for which the counter stays
// out, so each collection has to start the countdown anew.
TEST(PopupCounter, QuickCollectionsKeepTheGemCountShownUntilFourSecondsAfterTheLast) {
  Flow f({{"rm_level", kFloor, 10}});
  f.step(1);
  auto* counter = f.game().first<obj_ui_gem_counter_mobile>();
  for (int i = 0; i < 3; ++i) {
    f.game().create<gemlash::obj_gem>(f.hero()->x, f.hero()->y);
    f.step(1);  // taken in this step
    EXPECT_EQ(f.global().gems, i + 1);
    f.step(59);
    EXPECT_EQ(counter->reveal, 1);
    EXPECT_NEAR(counter->x, obj_ui_gem_counter_mobile::kShownX, 0.5) << "slid in";
  }
  // Hidden 4 seconds (240 steps) after the step of the last collection.
  EXPECT_EQ(f.steps_until([&] { return counter->reveal == 0; }), 240 - 59);
  f.step(30);
  EXPECT_NEAR(counter->x, obj_ui_gem_counter_mobile::kHiddenX, 0.5) << "slid out";
}

TEST(PopupCounter, SlidesFourTenthsOfTheWayEachStep) {
  Flow f({{"rm_level", kFloor, 10}});
  f.step(1);
  auto* lives = f.game().first<obj_ui_lives_counter_mobile>();
  // This call reveals the counter without a life being won or lost.
  lives->handler(0);
  std::vector<double> xs;
  for (int i = 0; i < 3; ++i) f.step(1), xs.push_back(lives->x);
  // From -10 toward 64 the distance is 74, so x goes to 19.6, then 37.36, then about 48.02. Each
  // step covers 0.4 of what is left, so the slide slows as it nears its place.
  EXPECT_DOUBLE_EQ(xs[0], -10 + 0.4 * 74);
  EXPECT_DOUBLE_EQ(xs[1], xs[0] + 0.4 * (64 - xs[0]));
  EXPECT_DOUBLE_EQ(xs[2], xs[1] + 0.4 * (64 - xs[1]));
}

TEST(PopupCounter, TheDesktopGemCounterStandsStillAtItsHeight) {
  Flow f({{"rm_level", kFloor, 10}});
  auto* fixed = f.game().create<obj_ui_gem_counter>(208, 24);
  // The counter is moved off its height on purpose: after the steps it must be back at 24, and the
  // reveal must not have slid its x.
  fixed->y = 90;
  fixed->handler(0);
  f.step(5);
  EXPECT_EQ(fixed->x, 208);
  EXPECT_EQ(fixed->y, 24);
}

TEST(PopupCounter, ALostLifeShowsTheLivesCounter) {
  Flow f({{"rm_level", kFloor, 10}});
  f.step(1);
  f.global().life = 1;
  f.hero()->handler(3);
  // The wait stops on the step where the hero is gone, so the counter is read before its time to
  // hide. One of the 5 lives has been taken by then.
  f.steps_until([&] { return f.hero() == nullptr; });
  EXPECT_EQ(f.game().first<obj_ui_lives_counter_mobile>()->reveal, 1);
  EXPECT_EQ(f.global().oneups, 4);
}

}  // namespace
}  // namespace flow_test
